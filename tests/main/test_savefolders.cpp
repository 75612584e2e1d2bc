// The save dialogs remember, for this window only, where each kind of file
// was last saved: pictures, from the drawing and from the 3D view alike,
// plans and models each their own. A cancelled or failed save changes
// nothing, a folder that is gone gives way to the desktop's own, and a new
// window starts from the desktop's folders.

#include "main/drawingmenu.h"
#include "desktopfolders.h"
#include "main/view3dpicture.h"
#include "testmain.h"
#include "windowtest.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace windowtest;

namespace {

// The drawing's picture, plan and model, and the 3D view's picture.
enum class Kind { picture, plan, model, viewpicture };

const char* nameof(Kind kind)
{
    switch (kind) {
    case Kind::picture: return "picture";
    case Kind::plan: return "plan";
    case Kind::model: return "model";
    case Kind::viewpicture: break;
    }
    return "view's picture";
}

QString suffixof(Kind kind)
{
    return kind == Kind::plan ? ".pdf" : kind == Kind::model ? ".obj" : ".png";
}

// Made before the application, so that all of the run sees the same desktop.
const DesktopFolders desktop;

// The desktop's folder for the kind: pictures in one, plans and models in
// the other.
QString standard(Kind kind)
{
    return kind == Kind::plan || kind == Kind::model ? desktop.documents() : desktop.pictures();
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestSaveFolders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(desktop.inplace(), "the desktop's folders were not read as written");
        QVERIFY(desktop.pictures() != desktop.documents());
    }
    void init()
    {
        // The menus and the file dialogs are worked by keyboard and pointer.
        form = open();
        scratch = std::make_unique<QTemporaryDir>();
        showPage(*form, 0);
        click(form->AdvGlowButton1);
    }
    void cleanup();

    void eachKindOpensWhereItsLastFileWasSaved();
    void cancelledOrFailedSavesChangeNothing_data();
    void cancelledOrFailedSavesChangeNothing();
    void aFolderThatIsGoneGivesWayToTheDesktops();
    void aDesktopFolderThatIsMissingGivesWayToHome();
    void aNewWindowStartsFromTheDesktopsFolders();

private:
    QFileDialog* ask(Kind kind);
    QString opensin(Kind kind);
    void saveas(Kind kind, const QString& path, bool confirmReplace = false);
    void rightclick(QWidget* window, QWidget* at, QMenu* menu, QAction* entry);

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> scratch;
};

void TestSaveFolders::cleanup()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != form.get() && widget->isVisible() && qobject_cast<QDialog*>(widget))
            widget->close();
    }
    form.reset();
    scratch.reset();
}

// A right click as the window system delivers it, then the entry chosen.
void TestSaveFolders::rightclick(QWidget* window, QWidget* at, QMenu* menu, QAction* entry)
{
    // On Wayland a popup opens only over the window that has the focus.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        QVERIFY(quarrymatetest::waitForActive(window));
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at->mapTo(window, at->rect().center()));
    QVERIFY(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QVERIFY(entry->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QTRY_VERIFY(!menu->isVisible());
}

QFileDialog* TestSaveFolders::ask(Kind kind)
{
    TDrawingMenu* menu = form->drawingmenu;
    if (kind == Kind::viewpicture) {
        TView3DWindow* view = form->view3d.get();
        if (!view->isVisible()) {
            menu->viewaction->trigger();
            if (!QTest::qWaitForWindowExposed(view))
                return nullptr;
        }
        rightclick(view, view->Picture, view->menu, view->saveaction);
    } else {
        QAction* entry = kind == Kind::picture ? menu->savepictureaction
                         : kind == Kind::plan  ? menu->saveplanaction
                                               : menu->savemodelaction;
        rightclick(form.get(), form->PaintBox1, menu->menu, entry);
    }
    QFileDialog* found = nullptr;
    const bool opened = QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                found = dialog;
        }
        return found != nullptr;
    });
    return opened ? found : nullptr;
}

// The folder the kind's dialog opens in; the dialog is cancelled.
QString TestSaveFolders::opensin(Kind kind)
{
    QFileDialog* dialog = ask(kind);
    if (!dialog)
        return QStringLiteral("(no dialog)");
    const QString folder = dialog->directory().absolutePath();
    QTest::keyClick(dialog, Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !dialog->isVisible(); }))
        return QStringLiteral("(the dialog stayed)");
    return folder;
}

// Types the name and clicks Save, as a person does; Yes where the dialog
// asks before it replaces a file.
void TestSaveFolders::saveas(Kind kind, const QString& path, bool confirmReplace)
{
    QFileDialog* dialog = ask(kind);
    QVERIFY(dialog);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    dialog->activateWindow();
    QVERIFY(quarrymatetest::waitForActive(dialog));
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, path);
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QPushButton* save = nullptr;
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            save = qobject_cast<QPushButton*>(button);
    }
    QVERIFY(save);
    if (confirmReplace) {
        poll(dialog, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->text().contains(QStringLiteral("already exists")))
                return false;
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            return true;
        });
    }
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
}

// Each kind's first dialog opens in the desktop's folder, and every later
// one where that kind was last saved, whatever the other kinds did. The 3D
// view's pictures are pictures: its dialog and the drawing's share a folder.
void TestSaveFolders::eachKindOpensWhereItsLastFileWasSaved()
{
    const Kind kinds[] = {Kind::picture, Kind::plan, Kind::model};
    for (Kind kind : kinds)
        QCOMPARE(opensin(kind), standard(kind));
    for (Kind kind : kinds) {
        const QString folder = scratch->filePath(nameof(kind));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/saved" + suffixof(kind);
        saveas(kind, path);
        QTRY_VERIFY2(QFile::exists(path), nameof(kind));
    }
    for (Kind kind : kinds)
        QVERIFY2(opensin(kind) == scratch->filePath(nameof(kind)), nameof(kind));

    QCOMPARE(opensin(Kind::viewpicture), scratch->filePath("picture"));
    const QString fromview = scratch->filePath("fromview");
    QVERIFY(QDir().mkpath(fromview));
    saveas(Kind::viewpicture, fromview + "/view.png");
    QTRY_VERIFY(QFile::exists(fromview + "/view.png"));
    QCOMPARE(opensin(Kind::picture), fromview);
    QCOMPARE(opensin(Kind::viewpicture), fromview);
    QCOMPARE(opensin(Kind::plan), scratch->filePath("plan"));
    QCOMPARE(opensin(Kind::model), scratch->filePath("model"));
}

void TestSaveFolders::cancelledOrFailedSavesChangeNothing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("fails");
    for (Kind kind : {Kind::picture, Kind::plan, Kind::model, Kind::viewpicture}) {
        QTest::addRow("%s cancelled", nameof(kind)) << kind << false;
        QTest::addRow("%s failing", nameof(kind)) << kind << true;
    }
}

// A save that wrote nothing leaves its kind's folder where the last save
// that wrote put it. The failing one is refused a read-only file in another
// folder, and says so.
void TestSaveFolders::cancelledOrFailedSavesChangeNothing()
{
    QFETCH(Kind, kind);
    QFETCH(bool, fails);
    const QString first = scratch->filePath("first");
    const QString other = scratch->filePath("other");
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(other));
    saveas(kind, first + "/saved" + suffixof(kind));
    QTRY_VERIFY(QFile::exists(first + "/saved" + suffixof(kind)));
    QCOMPARE(opensin(kind), first);

    if (fails) {
        const QString readonly = other + "/kept" + suffixof(kind);
        QFile file(readonly);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();
        QVERIFY(QFile::setPermissions(readonly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        saveas(kind, readonly, true);
        QTRY_COMPARE(errorBoxes().size(), size_t(1));
        QVERIFY(errorBoxes().front()->text().contains(QStringLiteral("Nothing was written")));
        errorBoxes().front()->close();
        QTRY_VERIFY(errorBoxes().empty());
    } else {
        QFileDialog* dialog = ask(kind);
        QVERIFY(dialog);
        dialog->setDirectory(other);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
    }
    QCOMPARE(opensin(kind), first);
}

void TestSaveFolders::aFolderThatIsGoneGivesWayToTheDesktops()
{
    for (Kind kind : {Kind::picture, Kind::plan, Kind::model}) {
        const QString folder = scratch->filePath("gone");
        QVERIFY(QDir().mkpath(folder));
        saveas(kind, folder + "/saved" + suffixof(kind));
        QTRY_VERIFY(QFile::exists(folder + "/saved" + suffixof(kind)));
        QCOMPARE(opensin(kind), folder);
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY2(opensin(kind) == standard(kind), nameof(kind));
    }
}

// Without the desktop's folder of its kind a dialog opens in the home
// folder; the other kind keeps its own.
void TestSaveFolders::aDesktopFolderThatIsMissingGivesWayToHome()
{
    QVERIFY(QDir(desktop.documents()).removeRecursively());
    const QString plan = opensin(Kind::plan);
    const QString model = opensin(Kind::model);
    const QString picture = opensin(Kind::picture);
    QVERIFY(QDir().mkpath(desktop.documents()));
    QCOMPARE(plan, QDir::homePath());
    QCOMPARE(model, QDir::homePath());
    QCOMPARE(picture, desktop.pictures());
    QVERIFY(QDir(desktop.pictures()).removeRecursively());
    const QString view = opensin(Kind::viewpicture);
    const QString drawing = opensin(Kind::picture);
    QVERIFY(QDir().mkpath(desktop.pictures()));
    QCOMPARE(view, QDir::homePath());
    QCOMPARE(drawing, QDir::homePath());
    QCOMPARE(opensin(Kind::plan), desktop.documents());
}

// The folders go with the window: nothing of them is kept for the next.
void TestSaveFolders::aNewWindowStartsFromTheDesktopsFolders()
{
    for (Kind kind : {Kind::picture, Kind::plan, Kind::model}) {
        saveas(kind, scratch->filePath(QStringLiteral("saved") + suffixof(kind)));
        QTRY_VERIFY(QFile::exists(scratch->filePath(QStringLiteral("saved") + suffixof(kind))));
        QCOMPARE(opensin(kind), scratch->path());
    }
    form = open();
    click(form->AdvGlowButton1);
    for (Kind kind : {Kind::picture, Kind::plan, Kind::model, Kind::viewpicture})
        QVERIFY2(opensin(kind) == standard(kind), nameof(kind));
}

QUARRYMATE_TEST_MAIN(TestSaveFolders)
#include "test_savefolders.moc"
