// The window as a screen reader meets it over AT-SPI, read by another
// process (tests/main/atspi_tree.py) on the accessibility bus: the main
// window a frame named "Quarrymate", the drawing area's menu and its
// entries with their shortcuts, the drawing area's scroll bars; and the
// events a screen reader hears (tests/main/atspi_events.py) as the cell
// cursor moves and the layer changes under it. Run by ctest under Xvfb in a
// D-Bus session of its own.

#include "digitrule.h"
#include "offsetrule.h"
#include "testmain.h"
#include "toolkit/drawingzoom.h"
#include "windowtest.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

using namespace windowtest;

namespace {

// The nodes of the tree, depth first.
void flatten(const QJsonObject& node, QList<QJsonObject>& nodes)
{
    nodes << node;
    for (const QJsonValue& child : node.value(QStringLiteral("children")).toArray())
        flatten(child.toObject(), nodes);
}

// A sponge's cell line in the group's words, by the digit and offset rules.
QString cellLine(int splits, int layer, qint64 column, qint64 row)
{
    return QStringLiteral("Column %1, row %2: %3%4")
        .arg(column)
        .arg(row)
        .arg(digitrule::solid(column, row, layer, splits) ? "block" : "no block")
        .arg(QString::fromStdString(offsetrule::words(digitrule::layers(splits), column, row, layer)));
}

// The events a listener on the bus has printed.
class Listener
{
public:
    Listener()
    {
        process.start(QStringLiteral(QUARRYMATE_ATSPI_EVENTS), {QString::number(QCoreApplication::applicationPid())});
    }
    ~Listener()
    {
        process.kill();
        process.waitForFinished();
    }
    bool ready()
    {
        if (QTest::qWaitFor([&] { return read(), said.contains(QStringLiteral("ready")); }, 30000))
            return true;
        qWarning() << "the AT-SPI listener did not start:" << process.readAllStandardError();
        return false;
    }
    // Every event read so far, the ones before taken away.
    QList<QJsonObject> take()
    {
        read();
        return std::exchange(events, {});
    }
    // Waits for an event that `wanted` takes.
    bool heard(const std::function<bool(const QJsonObject&)>& wanted)
    {
        return QTest::qWaitFor([&] {
            read();
            return std::any_of(events.begin(), events.end(), wanted);
        }, 10000);
    }

private:
    void read()
    {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith('{'))
                events << QJsonDocument::fromJson(line).object();
            else
                said << QString::fromUtf8(line);
        }
    }

    QProcess process;
    QStringList said;
    QList<QJsonObject> events;
};

// The focus coming to an object named `name`, a child of `parent`.
std::function<bool(const QJsonObject&)> focusOn(const QString& parent, const QString& name)
{
    return [=](const QJsonObject& event) {
        return event.value("event").toString() == QLatin1String("StateChanged") &&
               event.value("kind").toString() == QLatin1String("focused") && event.value("detail").toInt() == 1 &&
               event.value("parent").toString() == parent && event.value("name").toString() == name;
    };
}

} // namespace

class TestAtspi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowIsAFrameNamedQuarrymate();
    void menuEntriesTellTheirShortcuts();
    void cursorStepTellsItsSquareAlone();
    void newLayerIsSaidAtOnce();
    void drawingsScrollBarsAreInTheTree();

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

// Each step of the cursor moves the focus to its square, a child of the
// drawing area named in the group's words, which a screen reader says as it
// says any control the focus comes to; nothing the area or its square sends
// carries the lines of the square's row and column.
void TestAtspi::cursorStepTellsItsSquareAlone()
{
    for (int i = 0; i < 2; ++i)
        click(form->AdvGlowButton1);
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    // Off the drawing area, so that the first key puts the cursor on the first square.
    QTest::mouseMove(form->AdvGlowButton1);
    QTRY_VERIFY(!form->PaintBox1->pointer());

    Listener listener;
    QVERIFY(listener.ready());
    const QString drawing = QStringLiteral("/org/a11y/atspi/accessible/%1")
                                .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(form->PaintBox1)));
    // The program sends events once it has heard from the registry that
    // someone listens: until then a focus change of its own.
    bool listened = false;
    for (int i = 0; i < 20 && !listened; ++i) {
        form->AdvGlowButton1->setFocus(Qt::TabFocusReason);
        form->AdvSpinEdit1->setFocus(Qt::TabFocusReason);
        listened = listener.heard([](const QJsonObject& event) {
            return event.value("event").toString() == QLatin1String("StateChanged") &&
                   event.value("kind").toString() == QLatin1String("focused") && event.value("detail").toInt() == 1;
        });
    }
    QVERIFY(listened);

    // Once someone listens, each key goes by way of the registry, which hands
    // it back to the program a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
    QVERIFY(listener.heard([&](const QJsonObject& event) {
        return event.value("kind").toString() == QLatin1String("focused") && event.value("path").toString() == drawing;
    }));
    listener.take();
    const QString first = cellLine(2, 1, 0, 0);
    const QString next = cellLine(2, 1, 1, 0);
    QTest::keyClick(form->PaintBox1, Qt::Key_Right);
    QTRY_COMPARE(pointerlines(*form).at(0), first);
    QVERIFY2(listener.heard(focusOn(drawing, first)), qPrintable(first));
    QTest::keyClick(form->PaintBox1, Qt::Key_Right);
    QTRY_COMPARE(pointerlines(*form).at(0), next);
    QVERIFY2(listener.heard(focusOn(drawing, next)), qPrintable(next));

    const QRegularExpression runs(QStringLiteral("^(Row|Column) \\d+: "));
    QStringList focused;
    for (const QJsonObject& event : listener.take()) {
        const bool ours = event.value("path").toString() == drawing || event.value("parent").toString() == drawing;
        if (!ours)
            continue;
        for (const char* field : {"value", "name", "description"})
            QVERIFY2(!runs.match(event.value(field).toString()).hasMatch(), qPrintable(event.value(field).toString()));
        if (focusOn(drawing, event.value("name").toString())(event)) {
            focused << event.value("name").toString();
            QCOMPARE(event.value("role").toString(), QStringLiteral("cell"));
        }
    }
    // Once a step, in the order the cursor went; the area's description
    // gives the square it is on.
    QCOMPARE(focused, (QStringList{first, next}));
    QCOMPARE(QAccessible::queryAccessibleInterface(form->PaintBox1)->text(QAccessible::Description), next);
}

// With the cursor on a square, Page Up moves the focus to a square named in
// the new layer's words, and the area's description follows it.
void TestAtspi::newLayerIsSaidAtOnce()
{
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
    const QString was = cellLine(2, 1, 1, 0);
    QCOMPARE(pointerlines(*form).at(0), was);
    Listener listener;
    QVERIFY(listener.ready());
    const QString drawing = QStringLiteral("/org/a11y/atspi/accessible/%1")
                                .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(form->PaintBox1)));
    const QString above = cellLine(2, 2, 1, 0);
    // The description as the listener read it back.
    const auto described = [&](const QJsonObject& event) {
        return event.value("event").toString() == QLatin1String("PropertyChange") &&
               event.value("kind").toString() == QLatin1String("accessible-description") &&
               event.value("path").toString() == drawing && event.value("description").toString() == above;
    };
    QTest::keyClick(form->PaintBox1, Qt::Key_PageUp);
    QTRY_COMPARE(form->AdvSpinEdit1->Value(), 2);
    QTRY_COMPARE(pointerlines(*form).at(0), above);
    QVERIFY2(listener.heard(focusOn(drawing, above)), qPrintable(above));
    // A change of the description comes after the focus.
    QList<QJsonObject> events;
    QVERIFY(QTest::qWaitFor([&] {
        events += listener.take();
        const auto focus = std::find_if(events.begin(), events.end(), focusOn(drawing, above));
        return focus != events.end() && std::find_if(focus, events.end(), described) != events.end();
    }, 10000));
    QVERIFY(std::none_of(events.begin(), events.end(), focusOn(drawing, was)));
    QCOMPARE(QAccessible::queryAccessibleInterface(form->PaintBox1)->text(QAccessible::Description), above);
}

// Magnified, the drawing area holds its two scroll bars, by name, as a
// screen reader walks the tree.
void TestAtspi::drawingsScrollBarsAreInTheTree()
{
    form->zoom->ZoomAt(3, QPointF(0, 0));
    QVERIFY(form->zoom->zoomed());
    QList<QJsonObject> nodes;
    for (const QJsonValue& app : readTree())
        flatten(app.toObject(), nodes);
    const QString name = form->PaintBox1->accessibleName();
    const auto area = std::find_if(nodes.begin(), nodes.end(), [&](const QJsonObject& node) {
        return node.value("name").toString() == name && node.value("role").toString() == QLatin1String("graphic");
    });
    QVERIFY2(area != nodes.end(), qPrintable(name));
    QStringList bars;
    for (const QJsonValue& child : area->value("children").toArray()) {
        if (child.toObject().value("role").toString() == QLatin1String("scroll bar"))
            bars << child.toObject().value("name").toString();
    }
    QCOMPARE(bars, (QStringList{"Across the drawing", "Down the drawing"}));
}

QUARRYMATE_TEST_MAIN(TestAtspi)
#include "test_atspi.moc"
