// The window as a screen reader meets it over AT-SPI, read by another
// process (tests/main/atspi_tree.py) on the accessibility bus: the main
// window a frame named "Quarrymate", the drawing area's menu and its
// entries with their shortcuts. Run by ctest under Xvfb in a D-Bus session of its own.

#include "testmain.h"
#include "windowtest.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>

using namespace windowtest;

namespace {

// The nodes of the tree, depth first.
void flatten(const QJsonObject& node, QList<QJsonObject>& nodes)
{
    nodes << node;
    for (const QJsonValue& child : node.value(QStringLiteral("children")).toArray())
        flatten(child.toObject(), nodes);
}

} // namespace

class TestAtspi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowIsAFrameNamedQuarrymate();
    void menuEntriesTellTheirShortcuts();

private:
    // The tree as read by the other process; the event loop runs meanwhile,
    // so that this process can answer it.
    QJsonArray readTree(const QStringList& paths = {});

    std::unique_ptr<TForm1> form;
};

void TestAtspi::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QFAIL("AT-SPI is read on a real X server: ctest runs this test under xvfb-run with QT_QPA_PLATFORM=xcb");
    form = open();
    // The registry learns of this program a moment after its window shows.
    QVERIFY(QTest::qWaitFor([&] { return !readTree().isEmpty(); }, 30000));
}

QJsonArray TestAtspi::readTree(const QStringList& paths)
{
    QProcess reader;
    reader.start(QStringLiteral(QUARRYMATE_ATSPI_TREE), QStringList{QString::number(QCoreApplication::applicationPid())} + paths);
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000))
        qWarning("the AT-SPI reader did not finish");
    if (reader.exitCode() != 0)
        qWarning() << reader.readAllStandardError();
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}

void TestAtspi::windowIsAFrameNamedQuarrymate()
{
    const QJsonArray apps = readTree();
    QCOMPARE(apps.size(), 1);
    const QJsonObject app = apps[0].toObject();
    QCOMPARE(app.value("role").toString(), QStringLiteral("application"));
    QList<QJsonObject> windows;
    for (const QJsonValue& child : app.value("children").toArray())
        windows << child.toObject();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows[0].value("role").toString(), QStringLiteral("frame"));
    QCOMPARE(windows[0].value("name").toString(), QStringLiteral("Quarrymate"));
}

void TestAtspi::menuEntriesTellTheirShortcuts()
{
    form->AdvGlowButton1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = form->findChild<QMenu*>(QStringLiteral("drawingMenu"));
    QTRY_VERIFY(menu->isVisible());
    // The object path that the focus event names.
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1")
                             .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(menu)));
    QList<QJsonObject> nodes;
    for (const QJsonValue& app : readTree({path}))
        flatten(app.toObject(), nodes);
    QTest::keyClick(menu, Qt::Key_Escape);
    QList<QJsonObject> entries;
    for (const QJsonObject& node : nodes) {
        if (node.value("role").toString() == QLatin1String("menu item"))
            entries << node;
    }
    const QList<QPair<QString, QString>> expected{
        {"Copy Picture", "Ctrl+Shift+C"}, {"Save Picture\u2026", "Ctrl+Shift+S"}, {"Save Plan\u2026", "Ctrl+P"},
        {"Save Model\u2026", "Ctrl+E"},
        {"3D View", "F3"}, {"Place in the World\u2026", ""}, {"Layer Built", "Ctrl+B"}, {"Open Build\u2026", "Ctrl+O"},
        {"Save Build\u2026", "Ctrl+S"}};
    QCOMPARE(entries.size(), expected.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i].value("name").toString(), expected[i].first);
        QCOMPARE(entries[i].value("keys").toArray(), QJsonArray{expected[i].second});
    }
}

QUARRYMATE_TEST_MAIN(TestAtspi)
#include "test_atspi.moc"
