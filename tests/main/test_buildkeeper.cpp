// The build file from the window: "Layer Built" and its marks, "Save
// Build…" and "Open Build…", the command line and a dropped file, the
// question before closing, and bad files, each of which leaves the window
// exactly as it was. Files are read back with Qt's JSON reader; the figures
// come from the digit and shell rules.

#include "digitrule.h"
#include "domebuild.h"
#include "main/buildkeeper.h"
#include "main/shapespage.h"
#include "main/startup.h"
#include "main/view3dwindow.h"
#include "shellrule.h"
#include "testmain.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <fcntl.h>
#include <thread>

using namespace windowtest;

namespace {

// Blocks as the standing line words them: "2,040".
QString grouped(std::int64_t n)
{
    // The tests group figures by the same rule as the program, so a comparison of a whole line
    // checks the counts and the wording, not the place of the commas.
    return QString::fromStdString(countrule::grouped(n));
}

// The two layer counts fill %1 and %2, then the three texts fill %3 to %5 in one step. The blocks
// left are used twice: as a grouped figure and, through fetched, as the words in the brackets.
QString standing(std::int64_t builtlayers, std::int64_t layers, std::int64_t built, std::int64_t left)
{
    return QStringLiteral("Built: %1 of %2 layers, %3 blocks. Left: %4 blocks (%5)")
        .arg(builtlayers)
        .arg(layers)
        .arg(grouped(built), grouped(left), fetched(left));
}

// A file that is missing, cannot be read or holds no JSON object gives an empty object, so the
// values asked of it later come back undefined and the comparison fails with no crash. The closing
// tests also lean on this: a build that was never written reads as one without marks.
QJsonObject readjson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The list keeps the file's own order, so a comparison checks the order of the marks as well as
// their numbers.
QList<int> builtof(const QJsonObject& o)
{
    QList<int> layers;
    // An entry that is not a whole number becomes -1, which no layer has, so it shows up in the
    // comparison instead of passing for layer 0.
    for (const QJsonValue& v : o.value("built").toArray())
        layers << v.toInt(-1);
    return layers;
}

// The words in brackets stand for a file that could not be opened, so that it does not look like
// an empty one.
QByteArray readbytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The file is closed when the function returns, so its bytes can be read by whoever opens the path
// next. A failed write gives only a warning here; the test that needs the file then fails at its
// own checks.
void writebytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("could not write %s", qPrintable(path));
}

// What the tests expect of this build: a dome of diameter 48 and wall 3 at layer 5, layers 0 to 4
// marked, its base at y 64. Several tests make a variant with QByteArray::replace, which changes
// nothing when the text is not found, so the spacing in the build's text and in those patterns
// must stay alike.
const QByteArray domefile = domebuild;

// The 3D view opened beside the window, shown, and the window active again.
bool openViewBeside(TForm1& form)
{
    // Opening the view can take the activation away from the window, and press() sends its
    // shortcuts to the active window, so the window is made active again before this returns true.
    form.view3d->openbeside();
    if (!windowtest::waitForViewOpened(form.view3d.get()))
        return false;
    form.activateWindow();
    return quarrymatetest::waitForActive(&form);
}

// Whether some pixel of the 3D view's picture is of colour.
bool viewShows(TForm1& form, TColor colour)
{
    // In RGB32 each pixel has an alpha of 255, as qRgb gives it too, so the two values can be
    // compared whole.
    const QImage image = form.view3d->picture().convertToFormat(QImage::Format_RGB32);
    // A TColor keeps red in its lowest byte, while a QRgb keeps blue there. So 0x332211 is taken
    // apart as red 0x11, green 0x22 and blue 0x33. The match is exact: a pixel blended with its
    // neighbour's colour does not count.
    const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == wanted)
                return true;
        }
    }
    return false;
}

// The name written in the dialog's field and its accepting button pressed,
// as a person does.
void choosefile(QFileDialog* d, const QString& path)
{
    // These are the object names inside Qt's own file dialog. A dialog of the platform has no such
    // children, and the check below then fails.
    auto* field = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    // A check that fails in a helper leaves only the helper. The test that called it is marked as
    // failed but runs on, so callers still wait for what they need.
    QVERIFY(field && buttons);
    field->setText(path);
    for (QAbstractButton* button : buttons->buttons()) {
        // The accepting button is found by its role and not by its text, so the same helper serves
        // the dialog that opens and the one that saves.
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            button->click();
    }
}

// Everything a bad file must leave as it was: every field, label, button
// and the drawing, the page, the title and the marks.
struct TWindowState {
    int page = 0;
    // Each spin field as "text/maximum", so that a changed range is noticed even where the value
    // stayed the same.
    QStringList fields;
    // Each label as "text@y", so that a line that appeared and pushed the others down is noticed
    // too.
    QStringList labels;
    // The labels come first and then the buttons, in the order in which state() walks them.
    QList<bool> shown;
    bool dome = false;
    QImage picture;
    QString title;
    bool modified = false;
    QString path;
    // The marks of the solid shown at that moment, in rising order; marks of other solids are not
    // part of the snapshot.
    QList<int> marks;

    // Compares member by member, the picture by its pixels. A field added to the struct joins the
    // comparison by itself, but only tells something once state() fills it.
    bool operator==(const TWindowState&) const = default;
};

// Answers the question before closing with answer, once it shows.
void whenasked(QObject* owner, const std::function<void(QMessageBox&)>& answer)
{
    // The callback is copied, because whenasked returns before the question appears. Call it
    // before the step that brings the question up. Whatever the callback holds by reference must
    // still live when the question comes, which is why the tests keep those variables in their own
    // body.
    poll(owner, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Other modal widgets, such as a file dialog, are passed over until the question itself is
        // in front.
        if (!box || box->objectName() != QLatin1String("saveChangesBox"))
            return false;
        answer(*box);
        return true;
    });
}

// Looks once and does not wait, unlike dialog(). It is called from a timer's callback, where
// waiting would run another event loop inside the one already running.
QFileDialog* visibledialog(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QFileDialog*>(widget); d && d->isVisible() && d->objectName() == name)
            return d;
    }
    return nullptr;
}

// Lets a reader that waits on a pipe go after two seconds, by opening the
// pipe's other end, and tells whether one waited.
class TPipeWatch
{
public:
    // Begins the watch at once, so it is made just before the step that might wait on the pipe. An
    // empty name starts no thread, and letgo() then tells false, which lets a test with other
    // kinds of file use the same lines.
    explicit TPipeWatch(const QString& pipe)
    {
        if (pipe.isEmpty())
            return;
        // The name is turned into bytes on the calling thread and moved into the new one, so the
        // thread shares nothing with the test but the two atomic flags.
        watcher = std::thread([this, name = QFile::encodeName(pipe)] {
            // Twenty sleeps of 100 ms make the two seconds. Once done is set the loop ends within
            // a tenth of a second, and the pipe is still tried once after it, so a reader that is
            // waiting at that moment is found as well.
            for (int tenth = 0; tenth < 20 && !done; ++tenth)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Opens only while a reader has the pipe open.
            if (const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK); writer >= 0) {
                // With O_NONBLOCK, opening a pipe for writing fails at once when nobody reads it.
                // Success therefore proves a reader, and the same open sets that reader free;
                // closing the end again gives it the end of the file.
                waited = true;
                ::close(writer);
            }
        });
    }
    // A test that leaves early through a failed check still comes past here. The thread must be
    // joined first, since destroying a std::thread that is still joinable ends the program.
    ~TPipeWatch() { letgo(); }
    bool letgo()
    {
        // Set before the join, so that the thread does not sleep out its two seconds.
        done = true;
        // After the first call the thread is no longer joinable, so the destructor can call this
        // again after a test has done so.
        if (watcher.joinable())
            watcher.join();
        // Read after the join, when the thread can no longer change it.
        return waited;
    }

private:
    // Written by the test's thread and read by the watcher; waited goes the other way. Both are
    // atomic because the two threads run at the same time.
    std::atomic<bool> done = false;
    std::atomic<bool> waited = false;
    std::thread watcher;
};

// Runs one case of this program as the user nobody, on the offscreen
// platform, and passes where that case passed there: not skipped, not failed.
void runasnobody(const QString& testcase)
{
    // The child gets a home of its own, which is also its folder for temporary files, since the
    // caller's folders may be closed to nobody.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // QTemporaryDir makes a folder for its owner alone. The child runs as another user and must
    // create files in it, hence the rights for others.
    QVERIFY(QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    // The runtime folder named here belongs to the calling user, not to nobody.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(environment);
    // Both channels go into one text, so that a failure below can show the whole run.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The groups are cleared along with the user and group, or the child would keep the caller's
    // extra groups and what they may read. The test case is given as "function:row", as Qt Test
    // takes it.
    child.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                            QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                                            testcase});
    QVERIFY2(child.waitForStarted(), qPrintable(QStringLiteral("setpriv (util-linux) is needed: ") + child.errorString()));
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    // "badFilesChangeNothing:no permission" is cut at the colon and becomes "PASS   :
    // TestBuildKeeper::badFilesChangeNothing(no permission)", the line Qt Test prints for a row
    // that passed.
    const QString passed = QStringLiteral("PASS   : TestBuildKeeper::%1(%2)")
                               .arg(testcase.section(u':', 0, 0), testcase.section(u':', 1));
    // The exit code alone is not enough, as a skipped row leaves it at 0. Three passes are the one
    // row and Qt Test's own initTestCase and cleanupTestCase.
    QVERIFY2(output.contains(passed) && output.contains(QStringLiteral("Totals: 3 passed, 0 failed, 0 skipped")),
             qPrintable(output));
}

} // namespace

class TestBuildKeeper : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and, where there is a data table,
    // around each row. No test sees the window, files or marks of the one before.
    void init();
    void cleanup();
    void layerBuiltMarksAndUnmarks();
    void marksBelongToTheirSolid();
    void view3dShadesBuiltLayers();
    void view3dShadesHighBuiltLayers();
    void saveNamesTheWindowAndSavesAgain();
    void saveThatFailsKeepsTheOldFile();
    void placeIsSavedAndOpenedWithItsSolid();
    void openPutsTheWindowWhereTheFileSays();
    void commandLineAndDrop_data();
    void commandLineAndDrop();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void closingAsks_data();
    void closingAsks();
    void closingNamesWhatIsUnsaved_data();
    void closingNamesWhatIsUnsaved();
    void closingWithNothingUnsavedDoesNotAsk();
    void closingSavesABuildWithoutAFile();
    void closingAsksAboutEverySolid_data();
    void closingAsksAboutEverySolid();
    void openingAnotherKeepsEverySolid();
    void titleMarksOnlyTheFilesSolid();
    void openBuildRefusesAPipeAtOnce();
    void shapesLayerBuiltMarksTheLayerShown();
    void shapesBuildIsSavedAndOpened();
    void closingNamesTheShape();

private:
    void press(QKeyCombination key);
    void iterate(int times);
    QFileDialog* dialog(const char* name);
    void answerdialog(const char* name, const QString& path);
    QString saveas(const QString& name);
    TWindowState state() const;
    void domeandsponge();

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> scratch;
    // The folder a test mounted a file system on, empty when there is none. It is set as soon as
    // the mount has succeeded, so that cleanup knows of it even when the test stops early.
    QByteArray mounted;
};

// A check that fails here makes Qt Test leave out the test function itself, so the tests can rely
// on the scratch folder.
void TestBuildKeeper::init()
{
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch->isValid());
    form = open();
}

// The window and the mount are dealt with first and the scratch folder goes last, because the
// mount point and the window's open build lie inside it.
void TestBuildKeeper::cleanup()
{
    endcase(form, mounted);
    scratch.reset();
}

// The key goes to the native window and not to a widget, so it passes through Qt's shortcut
// handling as a real key does. That handling looks at the active window, hence the wait. If the
// window does not become active there is only a warning, and the check after the key tells what
// was missed.
void TestBuildKeeper::press(QKeyCombination key)
{
    if (!quarrymatetest::waitForActive(form.get()))
        qWarning("the window is not the active one for its shortcut");
    QTest::keyClick(form->windowHandle(), key.key(), key.keyboardModifiers());
}

// Which button is there is asked anew before each click. Every step makes the sponge three times
// as high: from a fresh window iterate(2) gives level 2 with 9 layers, and iterate(4) gives level
// 4 with 81.
void TestBuildKeeper::iterate(int times)
{
    for (int i = 0; i < times; ++i)
        click(form->AdvGlowButton1->isVisible() ? form->AdvGlowButton1 : form->AdvGlowButton2);
}

// Waits until a visible file dialog has this object name, and gives null when the time is up. A
// test that expects no dialog therefore waits the full time before it goes on.
QFileDialog* TestBuildKeeper::dialog(const char* name)
{
    QFileDialog* found = nullptr;
    const bool seen = QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(widget); d && d->isVisible() && d->objectName() == name)
                found = d;
        }
        return found != nullptr;
    });
    return seen ? found : nullptr;
}

void TestBuildKeeper::answerdialog(const char* name, const QString& path)
{
    QFileDialog* d = dialog(name);
    QVERIFY2(d, name);
    choosefile(d, path);
    // The dialog closes through the event loop, so the test goes on only after it is gone and the
    // window can take keys again.
    QTRY_VERIFY(!d->isVisible());
}

// "Save Build…" by its key, the dialog answered with a name in the scratch
// folder; the name the dialog offered is given back.
QString TestBuildKeeper::saveas(const QString& name)
{
    // Failures come back as words in brackets, which match no file name, so a test that compares
    // the name offered shows in its message where the saving stopped.
    press(Qt::CTRL | Qt::Key_S);
    QFileDialog* d = dialog("saveDialog");
    if (!d)
        return QStringLiteral("(no dialog)");
    // Read before choosefile writes over the field. The last part of the path is the name; an
    // empty selection gives an empty text.
    const QString offered = d->selectedFiles().value(0).section(u'/', -1);
    // The name may hold a folder below the scratch folder, as "small/sponge.quarrymate" does, but
    // that folder must exist already.
    choosefile(d, scratch->filePath(name));
    if (!QTest::qWaitFor([d] { return !d->isVisible(); }))
        return QStringLiteral("(the dialog stayed)");
    // The next shortcut of the test needs the window active, and the dialog had the activation
    // until now. That the dialog is gone does not yet prove the file is there, so the tests wait
    // for the file themselves.
    form->activateWindow();
    if (!quarrymatetest::waitForActive(form.get()))
        qWarning("the window did not become active again");
    return offered;
}

TWindowState TestBuildKeeper::state() const
{
    TWindowState s;
    s.page = form->AdvOfficePager1->currentIndex();
    // Two snapshots can be compared because findChildren walks the same tree in the same order
    // each time.
    for (TAdvSpinEdit* field : form->findChildren<TAdvSpinEdit*>())
        s.fields << field->text() + u'/' + QString::number(field->MaxValue);
    for (TLabel* label : form->findChildren<TLabel*>()) {
        s.labels << label->text() + u'@' + QString::number(label->y());
        // isHidden and not isVisible: a widget on a page that is not in front is not visible,
        // though nobody hid it. This way the list tells what was hidden on purpose, on all pages.
        s.shown << !label->isHidden();
    }
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
        s.shown << !button->isHidden();
    s.dome = form->CheckBox1->isChecked();
    // Both pictures are brought to one pixel format, so that a difference between them means
    // different pixels.
    s.picture = form->picture().convertToFormat(QImage::Format_ARGB32);
    s.title = form->windowTitle();
    s.modified = form->isWindowModified();
    s.path = form->buildkeeper->path();
    // The set is sorted, so the list made from it has a fixed order.
    const std::set<std::int32_t>& marks = form->buildkeeper->records.marks(form->shown.shape());
    s.marks = QList<int>(marks.begin(), marks.end());
    return s;
}

// Ctrl+B marks the shown layer, with a check mark in the menu, "built" in
// the line of what is drawn and the standing under the figures; again, it
// takes the mark away and the line below goes.
void TestBuildKeeper::layerBuiltMarksAndUnmarks()
{
    iterate(2);
    type(form->AdvSpinEdit1, QStringLiteral("4"));
    QVERIFY(!form->BuildStanding->isVisible());
    // The label below the figures is the measure of the layout: it moves down when the standing
    // line appears and must be back at this height once the last mark is gone.
    const int pointerTop = form->Label14->y();
    press(Qt::CTRL | Qt::Key_B);
    QCOMPARE(drawnline(*form), QStringLiteral("Menger sponge, level 2: layer 4 of 9, built"));
    // The menu is not opened in this test, so its refresh is called by hand to bring the check
    // mark up to date.
    form->drawingmenu->OnRefresh();
    QVERIFY(form->buildkeeper->builtaction->isChecked());
    // A level-2 sponge has 400 blocks. Layer 4 is 11 in base 3, two middle digits, and so has 4 ×
    // 4 = 16 blocks, which leaves 384.
    const std::int64_t total = digitrule::rest(0, 9, 2);
    const std::int64_t four = digitrule::blocks(4, 2);
    QVERIFY(form->BuildStanding->isVisible());
    QCOMPARE(form->BuildStanding->accessibleName(), standing(1, 9, four, total - four));
    QVERIFY(form->BuildStanding->y() > form->DrawnLine->y());
    // The last row of the standing line is y + height - 1, so the label must begin below it and
    // the two do not overlap.
    QVERIFY(form->Label14->y() > form->BuildStanding->y() + form->BuildStanding->height() - 1);

    type(form->AdvSpinEdit1, QStringLiteral("0"));
    press(Qt::CTRL | Qt::Key_B);
    QCOMPARE(drawnline(*form), QStringLiteral("Menger sponge, level 2: layer 0 of 9, built"));
    // Layer 0 has two outer digits and 8 × 8 = 64 blocks: with layer 4 that is 80 built and 320
    // left.
    const std::int64_t zero = digitrule::blocks(0, 2);
    QCOMPARE(form->BuildStanding->accessibleName(), standing(2, 9, four + zero, total - four - zero));
    press(Qt::CTRL | Qt::Key_B);
    QCOMPARE(drawnline(*form), QStringLiteral("Menger sponge, level 2: layer 0 of 9"));
    form->drawingmenu->OnRefresh();
    QVERIFY(!form->buildkeeper->builtaction->isChecked());
    type(form->AdvSpinEdit1, QStringLiteral("4"));
    press(Qt::CTRL | Qt::Key_B);
    // Layer 0 lost its mark above and layer 4 loses it here, so no layer is marked and the whole
    // line goes, instead of showing zero layers.
    QVERIFY(!form->BuildStanding->isVisible());
    QCOMPARE(form->Label14->y(), pointerTop);
    QCOMPARE(drawnline(*form), QStringLiteral("Menger sponge, level 2: layer 4 of 9"));
}

// A diameter changed and back, a "Reset" and the same iterations, a page
// switch: the marks come back with their solid, and no other solid has any.
void TestBuildKeeper::marksBelongToTheirSolid()
{
    showPage(*form, 1);
    type(form->AdvSpinEdit2, QStringLiteral("20"));
    type(form->AdvSpinEdit3, QStringLiteral("3"));
    press(Qt::CTRL | Qt::Key_B);
    QCOMPARE(drawnline(*form), QStringLiteral("Sphere, diameter 20: layer 3 of 20, built"));
    type(form->AdvSpinEdit2, QStringLiteral("21"));
    QCOMPARE(drawnline(*form), QStringLiteral("Sphere, diameter 21: layer 3 of 21"));
    QVERIFY(!form->BuildStanding->isVisible());
    // The dome is turned on while the diameter is 21, and the diameter goes back to 20 after that.
    // The dome of 20 is then shown without the sphere of 20 coming in between.
    form->CheckBox1->click();
    type(form->AdvSpinEdit2, QStringLiteral("20"));
    // The dome shares diameter and layer with the marked sphere but is half as high, 10 layers
    // against 20, and must not take over the sphere's mark.
    QCOMPARE(drawnline(*form), QStringLiteral("Dome, diameter 20: layer 3 of 10"));
    form->CheckBox1->click();
    QCOMPARE(drawnline(*form), QStringLiteral("Sphere, diameter 20: layer 3 of 20, built"));
    // The arguments are diameter, wall, dome and layer. Restarting from layer 0, restOf counts the
    // whole sphere, so taking layer 3 away gives what is left.
    const std::int64_t three = shellrule::cellsOf(20, 1, false, 3);
    QCOMPARE(form->BuildStanding->accessibleName(), standing(1, 20, three, shellrule::restOf(20, 1, false, 0) - three));

    showPage(*form, 0);
    iterate(4);
    type(form->AdvSpinEdit1, QStringLiteral("40"));
    press(Qt::CTRL | Qt::Key_B);
    QCOMPARE(drawnline(*form), QStringLiteral("Menger sponge, level 4: layer 40 of 81, built"));
    // At level 4 this button starts the sponge over; the three iterations after it make level 3,
    // which has no marks of its own.
    click(form->AdvGlowButton2);
    iterate(3);
    type(form->AdvSpinEdit1, QStringLiteral("4"));
    QCOMPARE(drawnline(*form), QStringLiteral("Menger sponge, level 3: layer 4 of 27"));
    iterate(1);
    type(form->AdvSpinEdit1, QStringLiteral("40"));
    QCOMPARE(drawnline(*form), QStringLiteral("Menger sponge, level 4: layer 40 of 81, built"));
    showPage(*form, 1);
    // The layer is changed away and back, so that the line compared below is written anew for the
    // sphere and is not one left over from the sponge page.
    type(form->AdvSpinEdit3, QStringLiteral("2"));
    type(form->AdvSpinEdit3, QStringLiteral("3"));
    QCOMPARE(drawnline(*form), QStringLiteral("Sphere, diameter 20: layer 3 of 20, built"));
}

// The 3D view draws a built layer below the highlight in the built green,
// and in the gray blue again once the mark is taken away.
void TestBuildKeeper::view3dShadesBuiltLayers()
{
    iterate(2);
    type(form->AdvSpinEdit1, QStringLiteral("0"));
    QVERIFY(openViewBeside(*form));
    press(Qt::CTRL | Qt::Key_B);
    // The highlight moves up to layer 1, so that the marked layer 0 lies below it and is shaded as
    // built.
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    // The view is drawn later than the key is handled, so the colour is waited for.
    QTRY_VERIFY(viewShows(*form, isoPalette.built[1]));
    type(form->AdvSpinEdit1, QStringLiteral("0"));
    press(Qt::CTRL | Qt::Key_B);
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    // Waited for as well, because the old picture stays until the view is drawn again. The gray
    // blue checked next proves that the green did not vanish with the whole drawing.
    QTRY_VERIFY(!viewShows(*form, isoPalette.built[1]));
    QVERIFY(viewShows(*form, isoPalette.neutral[1]));
}

namespace {
// Declared here because the next test uses it, and defined further down. Both parts of the unnamed
// namespace are the same one within a source file.
void choose(QComboBox* box, int index);
} // namespace

// On the Shapes page a solid is up to 384 layers high: a layer marked built
// far above the 128th is shaded in the built green below the highlight too.
void TestBuildKeeper::view3dShadesHighBuiltLayers()
{
    showPage(*form, 2);
    TShapesPage& page = *form->shapespage;
    // Entry 1 of the box is the cylinder.
    choose(page.ShapeBox, 1);
    type(page.WidthField, QStringLiteral("12"));
    type(page.DepthField, QStringLiteral("8"));
    type(page.HeightField, QStringLiteral("300"));
    type(page.WallField, QStringLiteral("1"));
    type(page.LayerField, QStringLiteral("250"));
    QVERIFY(openViewBeside(*form));
    // Neither of the two greens may be there before a layer is marked, or finding one later would
    // prove nothing.
    QVERIFY(!viewShows(*form, isoPalette.built[1]) && !viewShows(*form, isoPalette.built[2]));
    // Ten layers, so that their sides stand some pixels high.
    for (int layer = 240; layer < 250; ++layer) {
        type(page.LayerField, QString::number(layer));
        press(Qt::CTRL | Qt::Key_B);
    }
    // The loop ends on layer 249. One step up puts all ten marked layers, 240 to 249, below the
    // highlight.
    type(page.LayerField, QStringLiteral("250"));
    QTRY_VERIFY(viewShows(*form, isoPalette.built[1]) || viewShows(*form, isoPalette.built[2]));
}

// The first save asks where, offering the solid's name; the title names
// the file and marks what is not saved; Ctrl+S then saves again at once.
void TestBuildKeeper::saveNamesTheWindowAndSavesAgain()
{
    showPage(*form, 1);
    type(form->AdvSpinEdit2, QStringLiteral("48"));
    type(form->AdvSpinEdit4, QStringLiteral("3"));
    form->CheckBox1->click();
    for (int layer = 0; layer < 5; ++layer) {
        type(form->AdvSpinEdit3, QString::number(layer));
        press(Qt::CTRL | Qt::Key_B);
    }
    type(form->AdvSpinEdit3, QStringLiteral("5"));
    QCOMPARE(drawnline(*form), QStringLiteral("Dome, diameter 48, wall 3: layer 5 of 24"));
    std::int64_t built = 0;
    // The expected count is added up layer by layer from the shell rule, with diameter 48, wall 3
    // and the dome set, and not read from the window.
    for (int layer = 0; layer < 5; ++layer)
        built += shellrule::cellsOf(48, 3, true, layer);
    const std::int64_t total = shellrule::restOf(48, 3, true, 0);
    QCOMPARE(form->BuildStanding->accessibleName(), standing(5, 24, built, total - built));
    // Five marks are not saved yet, but without a file the title has no name and no marker to
    // show.
    QCOMPARE(form->windowTitle(), QStringLiteral("Quarrymate"));

    // The name offered comes from the solid, while the file is saved under another. The title
    // below must follow the name chosen.
    QCOMPARE(saveas(QStringLiteral("dome.quarrymate")), QStringLiteral("dome-48-wall-3.quarrymate"));
    const QString path = scratch->filePath("dome.quarrymate");
    QTRY_VERIFY(QFile::exists(path));
    QJsonObject o = readjson(path);
    QCOMPARE(o.value("format").toString(), QStringLiteral("Quarrymate build"));
    QCOMPARE(o.value("solid").toString(), QStringLiteral("sphere"));
    QCOMPARE(o.value("diameter").toInt(), 48);
    QCOMPARE(o.value("wall").toInt(), 3);
    QCOMPARE(o.value("dome").toBool(), true);
    QCOMPARE(o.value("layer").toInt(), 5);
    QCOMPARE(builtof(o), (QList<int>{0, 1, 2, 3, 4}));
    // windowTitle() gives the text with its "[*]" still in it. Qt replaces that by a marker on the
    // screen, so whether it shows is asked of isWindowModified().
    QCOMPARE(form->windowTitle(), QStringLiteral("dome.quarrymate[*] \u2013 Quarrymate"));
    QVERIFY(!form->isWindowModified());

    // Layer 5 is still the one shown, so this adds a sixth mark to the saved five.
    press(Qt::CTRL | Qt::Key_B);
    QVERIFY(form->isWindowModified());
    press(Qt::CTRL | Qt::Key_S);
    QTest::qWait(50);
    // This waits the full time for a dialog that must not come; by then the second save is on the
    // disk and can be read.
    QVERIFY(!dialog("saveDialog"));
    QCOMPARE(builtof(readjson(path)), (QList<int>{0, 1, 2, 3, 4, 5}));
    QVERIFY(!form->isWindowModified());
    QVERIFY(errorBoxes().empty());
}

// The solid's place in the world goes into its build file and comes back
// from one; a place changed is a change of the build, as a mark is.
void TestBuildKeeper::placeIsSavedAndOpenedWithItsSolid()
{
    iterate(2);
    QVERIFY(placeintheworld(*form, QStringLiteral("-12"), QStringLiteral("64"), QStringLiteral("7")));
    // The place was entered outside the main window's own shortcuts, so the window is made active
    // again before Ctrl+S.
    form->activateWindow();
    QVERIFY(quarrymatetest::waitForActive(form.get()));
    QCOMPARE(saveas(QStringLiteral("placed.quarrymate")), QStringLiteral("menger-sponge-level-2.quarrymate"));
    const QString path = scratch->filePath("placed.quarrymate");
    QTRY_VERIFY(QFile::exists(path));
    QJsonObject o = readjson(path);
    // The whole object is compared, so an extra key in the place would fail the test too.
    QCOMPARE(o.value("place").toObject(), (QJsonObject{{"x", -12}, {"y", 64}, {"z", 7}}));
    QVERIFY(!form->isWindowModified());

    QVERIFY(placeintheworld(*form, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")));
    QVERIFY(form->isWindowModified());
    form->activateWindow();
    QVERIFY(quarrymatetest::waitForActive(form.get()));
    press(Qt::CTRL | Qt::Key_S);
    QTRY_VERIFY(!form->isWindowModified());
    QCOMPARE(readjson(path).value("place").toObject(), (QJsonObject{{"x", 1}, {"y", 2}, {"z", 3}}));

    // Another diameter has no place of its own, and saves none.
    o["place"] = QJsonObject{{"x", 5}, {"y", -64}, {"z", -29999996}};
    // The second file is the object read after the first save with only its place changed. What
    // differs after opening it is therefore the place.
    const QString other = scratch->filePath("other.quarrymate");
    writebytes(other, QJsonDocument(o).toJson());
    QVERIFY(form->buildkeeper->openfile(other));
    QCOMPARE(form->worldplace(), (TWorldPlace{5, -64, -29999996, true}));
    QVERIFY(!form->isWindowModified());
    // One more iteration makes the level-3 sponge. It must show no place, and the build that would
    // be saved for it must hold none, although the level-2 sponge has one.
    iterate(1);
    QVERIFY(!form->worldplace().set);
    QVERIFY(!form->buildkeeper->buildinfront().place.set);
    QVERIFY(errorBoxes().empty());
}

// Ctrl+S onto a full disk: the box gives the system's reason, the file on
// the disk keeps every byte, and the marks are still not saved.
void TestBuildKeeper::saveThatFailsKeepsTheOldFile()
{
    const QString folder = scratch->filePath("small");
    QVERIFY(QDir().mkpath(folder));
    // The mount is tried only as root, since the check for the user stands first. A refused mount
    // also skips the test, because without a small file system there is nothing to fill up.
    if (geteuid() != 0 || ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0)
        QSKIP("no small file system to fill: mounting a 16 KB tmpfs needs root");
    // Noted before any further check can end the test, so that cleanup is told of the mount in
    // every case.
    mounted = folder.toLocal8Bit();
    iterate(3);
    type(form->AdvSpinEdit1, QStringLiteral("2"));
    press(Qt::CTRL | Qt::Key_B);
    saveas(QStringLiteral("small/sponge.quarrymate"));
    const QString path = folder + "/sponge.quarrymate";
    QTRY_VERIFY(QFile::exists(path));
    const QByteArray old = readbytes(path);
    // Fixes what the old file holds, one mark on layer 2, so that the comparison of bytes at the
    // end is about a real build.
    QVERIFY(old.contains("\"built\": [2]"));
    QFile filler(folder + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    // Takes up the bytes still free, so the next save finds no room for a new file beside the old
    // one.
    filler.write(QByteArray(QStorageInfo(folder).bytesAvailable(), 'x'));
    filler.close();

    // The level-3 sponge has layers 0 to 26, and 24 more of them are marked. The new build is thus
    // longer than the old, and its loss would be plain to see.
    for (int layer = 3; layer < 27; ++layer) {
        type(form->AdvSpinEdit1, QString::number(layer));
        press(Qt::CTRL | Qt::Key_B);
    }
    press(Qt::CTRL | Qt::Key_S);
    QTRY_COMPARE(errorBoxes().size(), std::size_t(1));
    const QString text = errorBoxes().front()->text();
    QVERIFY2(text.contains(QStringLiteral("sponge.quarrymate")) && text.contains(QStringLiteral("the disk is full")),
             qPrintable(text));
    errorBoxes().front()->close();
    QCOMPARE(readbytes(path), old);
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // found.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "sponge.quarrymate"}));
    QVERIFY(form->isWindowModified());
}

// "Open Build…" from another page and another solid: the page, the fields,
// the drawing, the marks and the title are the file's.
void TestBuildKeeper::openPutsTheWindowWhereTheFileSays()
{
    // The window starts on the sponge page with a level-1 sponge, so the page, the solid and the
    // layer all have to change.
    iterate(1);
    const QString path = scratch->filePath("dome-48-wall-3.quarrymate");
    writebytes(path, domefile);
    press(Qt::CTRL | Qt::Key_O);
    answerdialog("openDialog", path);
    // The file is read after the dialog has closed, so the first check waits; once the page is
    // there the others can look at once.
    QTRY_COMPARE(form->AdvOfficePager1->currentIndex(), 1);
    QCOMPARE(form->AdvSpinEdit2->Value(), 48);
    QCOMPARE(form->AdvSpinEdit4->Value(), 3);
    QVERIFY(form->CheckBox1->isChecked());
    QCOMPARE(form->AdvSpinEdit3->Value(), 5);
    // The file places the dome's base at y 64.
    QCOMPARE(drawnline(*form), QStringLiteral("Dome, diameter 48, wall 3: layer 5 of 24, y 69"));
    QCOMPARE(form->shown.shape(), TShape::sphere(48, 3, true));
    std::int64_t built = 0;
    for (int layer = 0; layer < 5; ++layer)
        built += shellrule::cellsOf(48, 3, true, layer);
    const std::int64_t left = shellrule::restOf(48, 3, true, 0) - built;
    QCOMPARE(form->BuildStanding->accessibleName(), standing(5, 24, built, left));
    // This label shows the blocks of the layer drawn, here layer 5.
    QCOMPARE(form->Label4->Caption(), QString::number(shellrule::cellsOf(48, 3, true, 5)));
    QCOMPARE(form->windowTitle(), QStringLiteral("dome-48-wall-3.quarrymate[*] \u2013 Quarrymate"));
    QVERIFY(!form->isWindowModified());
    type(form->AdvSpinEdit3, QStringLiteral("4"));
    // The height is the base plus the layer, 64 + 4 = 68, and layer 4 is one of the file's marks.
    // The layer the file opens on, 5, is not.
    QCOMPARE(drawnline(*form), QStringLiteral("Dome, diameter 48, wall 3: layer 4 of 24, y 68, built"));
    QVERIFY(errorBoxes().empty());
}

void TestBuildKeeper::commandLineAndDrop_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::addRow("command line") << false;
    QTest::addRow("dropped on the window") << true;
}

// A four-level sponge opened as the file manager opens it, or dropped.
void TestBuildKeeper::commandLineAndDrop()
{
    QFETCH(bool, dropped);
    const QString path = scratch->filePath("menger-sponge-level-4.quarrymate");
    writebytes(path, R"({"format": "Quarrymate build", "version": 1, "solid": "sponge", "level": 4,
                         "layer": 40, "built": [0, 1, 2, 40]})");
    // Starts on the sphere page, so that the page switch the file asks for can be seen.
    showPage(*form, 1);
    if (dropped) {
        // The events keep only a pointer to this object. It lives until both have been handled, as
        // sendEvent returns after the window has dealt with the event.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // The events are sent to the window itself, so the point on the drawing is turned into the
        // window's coordinates.
        const QPoint at = form->PaintBox1->mapTo(form.get(), QPoint(10, 10));
        // A drop is offered before it is made. The window must accept the offer first, or a real
        // drag would never lead to the drop sent below.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QVERIFY(drop.isAccepted());
    } else {
        // The list begins with the program's name, as the arguments of a real start do.
        openonstart(*form, readcommandline({QStringLiteral("quarrymate"), path}));
    }
    QTRY_COMPARE(form->AdvOfficePager1->currentIndex(), 0);
    QCOMPARE(form->iteration, 4);
    QCOMPARE(form->AdvSpinEdit1->Value(), 40);
    QCOMPARE(drawnline(*form), QStringLiteral("Menger sponge, level 4: layer 40 of 81, built"));
    QCOMPARE(form->Label4->Caption(), QString::number(digitrule::blocks(40, 4)));
    // Layers 0 and 2 have 8 × 8 × 8 × 8 = 4,096 blocks each, layer 1 has 8 × 8 × 8 × 4 = 2,048,
    // and layer 40, which is 1111 in base 3, has 256. That is 10,496 of 160,000, so 149,504 are
    // left.
    const std::int64_t built = digitrule::blocks(0, 4) + digitrule::blocks(1, 4) + digitrule::blocks(2, 4) +
                               digitrule::blocks(40, 4);
    QCOMPARE(form->BuildStanding->accessibleName(), standing(4, 81, built, digitrule::rest(0, 81, 4) - built));
    QCOMPARE(form->windowTitle(), QStringLiteral("menger-sponge-level-4.quarrymate[*] \u2013 Quarrymate"));
    QVERIFY(errorBoxes().empty());
}

void TestBuildKeeper::badFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // What is put at the path before the program opens it: a plain file, a file without read
    // permission, a folder, a pipe, a socket, a link to a device, or nothing for "missing".
    QTest::addColumn<QString>("kind");
    // A part of the text the box must show, not all of it; the name of the file is checked apart
    // from it.
    QTest::addColumn<QString>("reason");
    QByteArray newer = domefile;
    newer.replace("\"version\": 1", "\"version\": 2");
    QByteArray wide = domefile;
    wide.replace("\"diameter\": 48", "\"diameter\": 65");
    QByteArray twice = domefile;
    twice.replace("[0, 1, 2, 3, 4]", "[0, 1, 2, 1]");
    // The dome has 24 layers, numbered 0 to 23, so 24 is the first number past the end.
    QByteArray past = domefile;
    past.replace("\"layer\": 5", "\"layer\": 24");
    QTest::addRow("not JSON") << QByteArray("layers 0 to 4 done") << "file" << "not JSON";
    QTest::addRow("another program's") << QByteArray(R"({"name": "app"})") << "file" << "another program";
    QTest::addRow("a newer version") << newer << "file" << "made by a newer version of Quarrymate";
    QTest::addRow("a diameter of 65") << wide << "file" << "65";
    QTest::addRow("a layer past the last") << past << "file" << "24";
    QTest::addRow("a mark twice") << twice << "file" << "twice";
    QTest::addRow("cut short") << domefile.left(80) << "file" << "cut short";
    // One byte over the limit: 1,048,577 spaces.
    QTest::addRow("over 1 MB") << QByteArray(1024 * 1024 + 1, ' ') << "file" << "over 1 MB";
    QTest::addRow("missing") << QByteArray() << "missing" << "does not exist";
    QTest::addRow("a folder") << QByteArray() << "folder" << "is a folder";
    QTest::addRow("no permission") << domefile << "unreadable" << "cannot be read (Permission denied)";
    QTest::addRow("a pipe") << QByteArray() << "pipe" << "it is not an ordinary file";
    QTest::addRow("a socket") << QByteArray() << "socket" << "it is not an ordinary file";
    QTest::addRow("a device") << QByteArray() << "device" << "it is not an ordinary file";
}

// The window is on the sponge page with a mark of its own; each bad file
// is named in a box with what is wrong, and nothing else changes.
void TestBuildKeeper::badFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = scratch->filePath("bad.quarrymate");
    // Root reads every file: the case runs again as a user who cannot.
    if (kind == "unreadable" && geteuid() == 0) {
        // The child is not root and so takes the long way through this test; it does not start a
        // child of its own. Its outcome becomes the outcome of this row.
        runasnobody(QStringLiteral("badFilesChangeNothing:no permission"));
        return;
    }
    if (kind == "file" || kind == "unreadable")
        writebytes(path, bytes);
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    if (kind == "unreadable") {
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // Makes sure the file really cannot be read. Without this the row could pass or fail for a
        // reason that has nothing to do with permissions.
        QVERIFY2(!QFile(path).open(QIODevice::ReadOnly), "a file without read permission is still read here");
    }
    if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    int listening = -1;
    if (kind == "socket") {
        listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The path must be shorter than the field for it. The address starts out all zero, so a
        // shorter name is followed by the zero that ends it.
        QVERIFY(listening >= 0 && name.size() < qsizetype(sizeof(address.sun_path)));
        std::copy(name.begin(), name.end(), address.sun_path);
        QCOMPARE(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // The socket stays open and listening until the box has come, so the program meets a live
        // one and not a dead name.
        QCOMPARE(::listen(listening, 1), 0);
    }
    // /dev/zero never comes to an end, so a program that began to read it whole would not finish.
    // The link leads there from a path with an ordinary name.
    if (kind == "device")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    iterate(2);
    type(form->AdvSpinEdit1, QStringLiteral("3"));
    // The mark is set straight in the records, without the shortcut; noteshown then brings the
    // window's lines in step with it before the snapshot is taken.
    form->buildkeeper->records.toggle(TShape::sponge(2), 3);
    form->noteshown(form->shown);
    const TWindowState before = state();
    // The window must hold a mark to begin with, or "the marks stayed" would say nothing.
    QVERIFY(before.marks == QList<int>{3});

    // A pipe's reader that waits is let go after two seconds, so that the
    // case fails instead of hanging.
    TPipeWatch watch(kind == "pipe" ? path : QString());
    QElapsedTimer clock;
    clock.start();
    openonstart(*form, readcommandline({QStringLiteral("quarrymate"), path}));
    QTRY_COMPARE(errorBoxes().size(), std::size_t(1));
    // Taken as soon as the box is seen, before the text is read and the box closed.
    const qint64 took = clock.elapsed();
    const QString text = errorBoxes().front()->text();
    errorBoxes().front()->close();
    if (listening >= 0)
        ::close(listening);
    QVERIFY2(text.contains(QStringLiteral("bad.quarrymate")) && text.contains(reason), qPrintable(text));
    // One second lies well below the two after which the watch frees a waiting reader, so a file
    // opened by waiting cannot pass for one refused at once.
    QVERIFY2(took < 1000, qPrintable(QStringLiteral("%1 ms").arg(took)));
    // Tells false only if nobody had the pipe open for reading, neither in the time passed nor at
    // this moment.
    QVERIFY(!watch.letgo());
    // Lets events still queued by the refusal run, so that a late change of the window is in the
    // second snapshot.
    QTest::qWait(0);
    const TWindowState after = state();
    // The single comparisons name the part that differs; the whole state is compared last and
    // covers the rest, the picture among it.
    QCOMPARE(after.page, before.page);
    QCOMPARE(after.fields, before.fields);
    QCOMPARE(after.labels, before.labels);
    QCOMPARE(after.title, before.title);
    QCOMPARE(after.marks, before.marks);
    QVERIFY(after == before);
}

void TestBuildKeeper::closingAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    // The marks expected in the file afterwards. Layer 1 is saved before the question and layer 2
    // is marked after it, so only "Save" puts the 2 on the disk.
    QTest::addColumn<QList<int>>("ondisk");
    QTest::addRow("Save") << "Save" << true << QList<int>{1, 2};
    QTest::addRow("Discard") << "Discard" << true << QList<int>{1};
    QTest::addRow("Cancel") << "Cancel" << false << QList<int>{1};
}

// A mark made after the file was saved: closing asks, and the answer is
// what ends on the disk.
void TestBuildKeeper::closingAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(QList<int>, ondisk);
    iterate(1);
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    press(Qt::CTRL | Qt::Key_B);
    saveas(QStringLiteral("sponge.quarrymate"));
    const QString path = scratch->filePath("sponge.quarrymate");
    QTRY_VERIFY(QFile::exists(path));
    type(form->AdvSpinEdit1, QStringLiteral("2"));
    press(Qt::CTRL | Qt::Key_B);
    QVERIFY(form->isWindowModified());

    QString question;
    whenasked(form.get(), [&](QMessageBox& box) {
        question = box.text();
        for (QAbstractButton* button : box.buttons()) {
            // Qt marks a button's shortcut letter with "&", which is taken out before the text is
            // compared.
            if (button->text().remove(u'&') == answer)
                button->click();
        }
    });
    form->close();
    QTRY_VERIFY(!question.isEmpty());
    QCOMPARE(question, QStringLiteral("Save changes to the build?"));
    // Gives a window that must stay open the time to close by mistake, since on "Cancel" the check
    // below would otherwise be true straight away.
    QTest::qWait(20);
    QTRY_COMPARE(form->isVisible(), !closes);
    QCOMPARE(builtof(readjson(path)), ondisk);
}

void TestBuildKeeper::closingNamesWhatIsUnsaved_data()
{
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("place");
    QTest::addColumn<QString>("words");
    QTest::addRow("a layer marked") << true << false << "Menger sponge, level 1: layer 0 marked built";
    QTest::addRow("a place given") << false << true << "Menger sponge, level 1: place in the world given";
    QTest::addRow("both") << true << true
                          << "Menger sponge, level 1: layer 0 marked built, place in the world given";
}

// The question before closing names the solid and what would be lost of it.
void TestBuildKeeper::closingNamesWhatIsUnsaved()
{
    QFETCH(bool, mark);
    QFETCH(bool, place);
    QFETCH(QString, words);
    iterate(1);
    if (place)
        QVERIFY(placeintheworld(*form, QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")));
    if (mark) {
        form->activateWindow();
        QVERIFY(quarrymatetest::waitForActive(form.get()));
        press(Qt::CTRL | Qt::Key_B);
    }
    QString said;
    whenasked(form.get(), [&](QMessageBox& box) {
        said = box.informativeText();
        // "Cancel" ends the question without writing anything and keeps the window, so the test
        // needs no file.
        box.button(QMessageBox::Cancel)->click();
    });
    form->close();
    QTRY_VERIFY(!said.isEmpty());
    QCOMPARE(said, words);
    QVERIFY(form->isVisible());
}

void TestBuildKeeper::closingWithNothingUnsavedDoesNotAsk()
{
    // Iterating changes the solid shown but no build: with no mark and no place there is nothing
    // to lose.
    iterate(1);
    form->close();
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

// Save before the build has a file: the save dialog asks where, and the
// window closes once the file is written.
void TestBuildKeeper::closingSavesABuildWithoutAFile()
{
    iterate(2);
    type(form->AdvSpinEdit1, QStringLiteral("7"));
    press(Qt::CTRL | Qt::Key_B);
    bool asked = false;
    whenasked(form.get(), [&](QMessageBox& box) {
        asked = true;
        box.button(QMessageBox::Save)->click();
    });
    form->close();
    QTRY_VERIFY(asked);
    // The answer "Save" alone does not close the window; it stays until the dialog has given the
    // build a file.
    QVERIFY(form->isVisible());
    const QString path = scratch->filePath("level-2.quarrymate");
    answerdialog("saveDialog", path);
    // The window closes after the file is written, so the file can be read without another wait.
    QTRY_VERIFY(!form->isVisible());
    const QJsonObject o = readjson(path);
    QCOMPARE(o.value("level").toInt(), 2);
    QCOMPARE(o.value("layer").toInt(), 7);
    QCOMPARE(builtof(o), QList<int>{7});
}

// The dome's build opened and layer 6 marked; then on the sponge page a
// level-2 sponge with layer 1 marked, saved to a second file.
void TestBuildKeeper::domeandsponge()
{
    // Leaves the state the next two tests start from: the dome with layer 6 marked but not saved,
    // and the saved level-2 sponge in front, whose file the title names.
    writebytes(scratch->filePath("dome.quarrymate"), domefile);
    QVERIFY(form->buildkeeper->openfile(scratch->filePath("dome.quarrymate")));
    type(form->AdvSpinEdit3, QStringLiteral("6"));
    press(Qt::CTRL | Qt::Key_B);
    QCOMPARE(drawnline(*form), QStringLiteral("Dome, diameter 48, wall 3: layer 6 of 24, y 70, built"));
    showPage(*form, 0);
    iterate(2);
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    press(Qt::CTRL | Qt::Key_B);
    QCOMPARE(saveas(QStringLiteral("sponge.quarrymate")), QStringLiteral("menger-sponge-level-2.quarrymate"));
    QTRY_VERIFY(QFile::exists(scratch->filePath("sponge.quarrymate")));
    QCOMPARE(form->windowTitle(), QStringLiteral("sponge.quarrymate[*] \u2013 Quarrymate"));
}

void TestBuildKeeper::closingAsksAboutEverySolid_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QList<int>>("domeondisk");
    QTest::addColumn<QList<int>>("ballondisk");
    const QList<int> before{0, 1, 2, 3, 4};
    const QList<int> marked{0, 1, 2, 3, 4, 6};
    // An empty list for the ball means that its file was never written, which reads back as a
    // build without marks.
    QTest::addRow("Save All") << QStringList{"Save All"} << true << marked << QList<int>{2};
    QTest::addRow("Discard All") << QStringList{"Discard All"} << true << before << QList<int>{};
    QTest::addRow("Cancel") << QStringList{"Cancel"} << false << before << QList<int>{};
    // One by one, the ball comes first: the spheres by their size.
    QTest::addRow("one by one: the ball dropped, the dome kept")
        << QStringList{"One by One\u2026", "Discard", "Save"} << true << marked << QList<int>{};
    QTest::addRow("one by one: the ball kept, the dome dropped")
        << QStringList{"One by One\u2026", "Save", "Discard"} << true << before << QList<int>{2};
    // "Discard" for the ball comes before the "Cancel", and still the window stays open with both
    // files as they were.
    QTest::addRow("one by one, then cancelled")
        << QStringList{"One by One\u2026", "Discard", "Cancel"} << false << before << QList<int>{};
}

// The dome's mark is not lost when the sponge is saved last: closing names
// each solid with changes not saved, the dome with its file and a ball that
// has none; Save All writes each to its own file (asking where for the ball),
// and one by one the builder keeps or drops each.
void TestBuildKeeper::closingAsksAboutEverySolid()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, closes);
    QFETCH(QList<int>, domeondisk);
    QFETCH(QList<int>, ballondisk);
    domeandsponge();
    showPage(*form, 1);
    // The file opened before left the dome ticked and the wall at 3. Unticking it and setting the
    // wall to 1 gives a plain sphere, which has no file yet.
    form->CheckBox1->click();
    type(form->AdvSpinEdit2, QStringLiteral("10"));
    type(form->AdvSpinEdit4, QStringLiteral("1"));
    type(form->AdvSpinEdit3, QStringLiteral("2"));
    press(Qt::CTRL | Qt::Key_B);
    QCOMPARE(drawnline(*form), QStringLiteral("Sphere, diameter 10: layer 2 of 10, built"));
    showPage(*form, 0);
    // The sponge in front is saved, so the title shows no changes although two other solids have
    // some. The question on closing must not go by this marker.
    QVERIFY(!form->isWindowModified());

    // Each question answered as it comes, and the save dialog, for the
    // ball, given its name.
    const int questions = int(answers.size());
    QStringList asked;
    QStringList said;
    QTimer answering;
    // The questions follow one another while close() may still be running, so a timer answers them
    // from within whichever event loop is turning.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (QFileDialog* d = visibledialog("saveDialog"); d && !d->property("answered").toBool()) {
            // The timer comes back every 20 ms. The property keeps a dialog that is still on its
            // way out from being answered twice, which for a question would use up the next one's
            // answer.
            d->setProperty("answered", true);
            choosefile(d, scratch->filePath("ball.quarrymate"));
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool() || answers.isEmpty())
            return;
        box->setProperty("answered", true);
        asked << box->text();
        said << box->informativeText();
        const QString answer = answers.takeFirst();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove(u'&') == answer)
                QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        }
    });
    answering.start(20);
    form->close();
    QTRY_COMPARE(asked.size(), questions);
    const QString domewords = QStringLiteral("Dome, diameter 48, wall 3: layer 6 marked built");
    const QString ballwords = QStringLiteral("Sphere, diameter 10: layer 2 marked built");
    QCOMPARE(asked.front(), QStringLiteral("Save changes to the builds?"));
    // The ball of 10 comes before the dome of 48, the same order in which the questions are put
    // one by one.
    QCOMPARE(said.front(), QStringList({ballwords, domewords}).join(u'\n'));
    if (questions > 1) {
        QCOMPARE(asked.at(1), QStringLiteral("Save changes to Sphere, diameter 10?"));
        QCOMPARE(said.at(1), ballwords);
        QCOMPARE(asked.at(2), QStringLiteral("Save changes to Dome, diameter 48, wall 3?"));
        QCOMPARE(said.at(2), domewords);
    }
    QTRY_COMPARE(form->isVisible(), !closes);
    // Looked at again a little later: a window that must stay could still close after the first
    // look.
    QTest::qWait(50);
    QCOMPARE(form->isVisible(), !closes);
    QCOMPARE(builtof(readjson(scratch->filePath("dome.quarrymate"))), domeondisk);
    QCOMPARE(builtof(readjson(scratch->filePath("ball.quarrymate"))), ballondisk);
    // The sponge had nothing unsaved, so none of the answers may touch its file.
    QCOMPARE(builtof(readjson(scratch->filePath("sponge.quarrymate"))), QList<int>{1});
    QVERIFY(errorBoxes().empty());
}

// Opening another build asks about the solids not saved, by name; saved,
// they keep their marks beside the build opened.
void TestBuildKeeper::openingAnotherKeepsEverySolid()
{
    domeandsponge();
    // A second mark on the sponge, so that now both solids have changes: the sponge in front and
    // the dome behind it.
    type(form->AdvSpinEdit1, QStringLiteral("4"));
    press(Qt::CTRL | Qt::Key_B);
    QString said;
    whenasked(form.get(), [&](QMessageBox& box) {
        said = box.informativeText();
        box.button(QMessageBox::SaveAll)->click();
    });
    const QString other = scratch->filePath("other.quarrymate");
    QByteArray otherbytes = domefile;
    // The same dome with a diameter of 40, a different solid, so its marks 0 to 4 must not mix
    // with those of the dome of 48.
    otherbytes.replace("\"diameter\": 48", "\"diameter\": 40");
    writebytes(other, otherbytes);
    press(Qt::CTRL | Qt::Key_O);
    QTRY_VERIFY(!said.isEmpty());
    QCOMPARE(said, QStringLiteral("Menger sponge, level 2: layer 4 marked built\n"
                                  "Dome, diameter 48, wall 3: layer 6 marked built"));
    answerdialog("openDialog", other);
    // The new build is shown only after the others were saved, so once its diameter is there both
    // files can be read.
    QTRY_COMPARE(form->AdvSpinEdit2->Value(), 40);
    QCOMPARE(builtof(readjson(scratch->filePath("dome.quarrymate"))), (QList<int>{0, 1, 2, 3, 4, 6}));
    QCOMPARE(builtof(readjson(scratch->filePath("sponge.quarrymate"))), (QList<int>{1, 4}));
    // The build just opened has the same wall and is a dome too, so the diameter alone leads back
    // to the first dome. Its place is still known: 64 + 6 = 70.
    type(form->AdvSpinEdit2, QStringLiteral("48"));
    type(form->AdvSpinEdit3, QStringLiteral("6"));
    QCOMPARE(drawnline(*form), QStringLiteral("Dome, diameter 48, wall 3: layer 6 of 24, y 70, built"));
    showPage(*form, 0);
    type(form->AdvSpinEdit1, QStringLiteral("0"));
    type(form->AdvSpinEdit1, QStringLiteral("4"));
    QCOMPARE(drawnline(*form), QStringLiteral("Menger sponge, level 2: layer 4 of 9, built"));
    QVERIFY(errorBoxes().empty());
}

// The title's marker is the file's solid's: a mark of another solid leaves
// it, one of the file's solid sets it, and taking that mark away clears it.
void TestBuildKeeper::titleMarksOnlyTheFilesSolid()
{
    writebytes(scratch->filePath("dome.quarrymate"), domefile);
    QVERIFY(form->buildkeeper->openfile(scratch->filePath("dome.quarrymate")));
    showPage(*form, 0);
    iterate(1);
    press(Qt::CTRL | Qt::Key_B);
    QCOMPARE(drawnline(*form), QStringLiteral("Menger sponge, level 1: layer 0 of 3, built"));
    QVERIFY(!form->isWindowModified());
    showPage(*form, 1);
    // Layer 7 is not among the file's marks 0 to 4, so the key adds a mark.
    type(form->AdvSpinEdit3, QStringLiteral("7"));
    press(Qt::CTRL | Qt::Key_B);
    QVERIFY(form->isWindowModified());
    press(Qt::CTRL | Qt::Key_B);
    // With the mark taken away the build is again what the file holds. The marker thus follows the
    // difference from the file, not the fact that something was done.
    QVERIFY(!form->isWindowModified());
}

// "Open Build…" on a pipe: refused at once, the window as it was.
void TestBuildKeeper::openBuildRefusesAPipeAtOnce()
{
    const QString path = scratch->filePath("pipe.quarrymate");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    TPipeWatch watch(path);
    iterate(1);
    const TWindowState before = state();
    press(Qt::CTRL | Qt::Key_O);
    // The dialog is awaited before the clock starts, so the time measured runs from the choice to
    // the box.
    QFileDialog* d = dialog("openDialog");
    QVERIFY(d);
    QElapsedTimer clock;
    clock.start();
    choosefile(d, path);
    QTRY_COMPARE(errorBoxes().size(), std::size_t(1));
    const qint64 took = clock.elapsed();
    const QString text = errorBoxes().front()->text();
    errorBoxes().front()->close();
    // Here the whole sentence is compared, with the full path in curly quotes.
    QCOMPARE(text, QStringLiteral("Could not open \u201C%1\u201D: it is not an ordinary file.").arg(path));
    QVERIFY2(took < 1000, qPrintable(QStringLiteral("%1 ms").arg(took)));
    QVERIFY(!watch.letgo());
    QTest::qWait(0);
    QVERIFY(state() == before);
}

// The tests written below this line run as well: the meta-object in the moc file at the end lists
// them, since they are declared as private slots in the class.
QUARRYMATE_TEST_MAIN(TestBuildKeeper)

namespace {

// Chooses the box's entry by the keyboard, as a person does.
void choose(QComboBox* box, int index)
{
    // "Home" goes to the first entry and each "Down" one further, so the index counts from 0
    // whatever was chosen before: index 2 is Home, Down, Down.
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

} // namespace

// On the Shapes page "Layer Built" marks the layer its own field shows,
// whatever the sphere page's field holds, and only for the shape drawn.
void TestBuildKeeper::shapesLayerBuiltMarksTheLayerShown()
{
    showPage(*form, 1);
    // The sphere page's field holds 3 and the Shapes page's 6, so a mark on the wrong layer would
    // tell which field was read.
    type(form->AdvSpinEdit3, QStringLiteral("3"));
    showPage(*form, 2);
    TShapesPage& page = *form->shapespage;
    type(page.LayerField, QStringLiteral("6"));
    press(Qt::CTRL | Qt::Key_B);
    // No size was typed, so these are the values the page starts with: width 30, depth 20 and
    // height 12.
    const TShape shape = TShape::ellipsoid(30, 20, 12);
    QCOMPARE(page.shape(), shape);
    QCOMPARE(form->buildkeeper->records.marks(shape), std::set<std::int32_t>{6});
    QVERIFY(form->buildkeeper->builtaction->isChecked());
    QVERIFY(drawnline(*form).endsWith(QStringLiteral("layer 6 of 12, built")));
    // A shape one row deeper is another solid, with no marks.
    type(page.DepthField, QStringLiteral("21"));
    QVERIFY(form->buildkeeper->records.marks(page.shape()).empty());
    QVERIFY(!drawnline(*form).endsWith(QStringLiteral("built")));
    type(page.DepthField, QStringLiteral("20"));
    QVERIFY(drawnline(*form).endsWith(QStringLiteral("layer 6 of 12, built")));
    press(Qt::CTRL | Qt::Key_B);
    QVERIFY(form->buildkeeper->records.marks(shape).empty());
    // The mark must not have gone to a sphere either, though the sphere page was in use just
    // before.
    QVERIFY(form->buildkeeper->records.marks(TShape::sphere(10)).empty());
}

// A cylinder's build saved names the file after it and keeps its box, wall,
// axis and open ends; opened again with the page set to another shape, it
// puts every field, the layer and the marks back.
void TestBuildKeeper::shapesBuildIsSavedAndOpened()
{
    showPage(*form, 2);
    TShapesPage& page = *form->shapespage;
    choose(page.ShapeBox, 1);
    type(page.WidthField, QStringLiteral("40"));
    type(page.DepthField, QStringLiteral("9"));
    type(page.HeightField, QStringLiteral("9"));
    choose(page.AxisBox, 1);
    click(page.OpenEndsBox);
    type(page.WallField, QStringLiteral("2"));
    type(page.LayerField, QStringLiteral("0"));
    press(Qt::CTRL | Qt::Key_B);
    type(page.LayerField, QStringLiteral("4"));
    press(Qt::CTRL | Qt::Key_B);
    // Box 40 by 9 by 9, axis, open ends, wall. Entry 1 of the axis box is thus east-west.
    const TShape tunnel = TShape::cylinder(40, 9, 9, TShape::TAxis::eastwest, true, 2);
    QCOMPARE(page.shape(), tunnel);
    QCOMPARE(saveas(QStringLiteral("tunnel.quarrymate")),
             QStringLiteral("cylinder-east-west-40x9x9-open-ends-wall-2.quarrymate"));
    const QString path = scratch->filePath("tunnel.quarrymate");
    QTRY_VERIFY(QFile::exists(path));
    const QJsonObject o = readjson(path);
    QCOMPARE(o.value("solid").toString(), QStringLiteral("cylinder"));
    QCOMPARE(o.value("width").toInt(), 40);
    QCOMPARE(o.value("depth").toInt(), 9);
    QCOMPARE(o.value("height").toInt(), 9);
    QCOMPARE(o.value("wall").toInt(), 2);
    QCOMPARE(o.value("axis").toString(), QStringLiteral("east-west"));
    QCOMPARE(o.value("openends").toBool(false), true);
    // The file holds the keys of its own kind of solid; those of a sphere are left out, not
    // written as zero.
    QVERIFY(!o.contains("diameter") && !o.contains("dome"));
    QCOMPARE(o.value("layer").toInt(), 4);
    QCOMPARE(builtof(o), (QList<int>{0, 4}));

    // Shape, width and layer are changed and another page is brought to the front, so that the
    // values checked below must come from the file and are not those still in the fields.
    choose(page.ShapeBox, 2);
    type(page.WidthField, QStringLiteral("5"));
    type(page.LayerField, QStringLiteral("1"));
    showPage(*form, 0);
    QVERIFY(form->buildkeeper->openfile(path));
    QCOMPARE(form->AdvOfficePager1->currentWidget(), page.page);
    QCOMPARE(page.ShapeBox->currentIndex(), 1);
    QCOMPARE(page.WidthField->Value(), 40);
    QCOMPARE(page.DepthField->Value(), 9);
    QCOMPARE(page.HeightField->Value(), 9);
    QCOMPARE(page.AxisBox->currentIndex(), 1);
    QVERIFY(page.OpenEndsBox->isChecked());
    QCOMPARE(page.WallField->Value(), 2);
    QCOMPARE(page.LayerField->Value(), 4);
    QCOMPARE(page.shape(), tunnel);
    QCOMPARE(form->shown.shape(), tunnel);
    QCOMPARE(form->shown.layer(), 4);
    // The records held these marks already before the file was opened; they must come out the same
    // and not be toggled away or doubled.
    QCOMPARE(form->buildkeeper->records.marks(tunnel), (std::set<std::int32_t>{0, 4}));
    QVERIFY2(drawnline(*form).endsWith(QStringLiteral("layer 4 of 9, built")), qPrintable(drawnline(*form)));
    QVERIFY(!form->isWindowModified());
    QVERIFY(errorBoxes().empty());
}

// The question before closing names a shape by its name.
void TestBuildKeeper::closingNamesTheShape()
{
    showPage(*form, 2);
    TShapesPage& page = *form->shapespage;
    // The wall is typed so that the name must carry it; width, depth and height are the ones the
    // page starts with.
    type(page.WallField, QStringLiteral("2"));
    type(page.LayerField, QStringLiteral("6"));
    press(Qt::CTRL | Qt::Key_B);
    QString said;
    whenasked(form.get(), [&](QMessageBox& box) {
        said = box.informativeText();
        box.button(QMessageBox::Cancel)->click();
    });
    form->close();
    QTRY_VERIFY(!said.isEmpty());
    QCOMPARE(said, QStringLiteral("Ellipsoid, 30 \u00D7 20 \u00D7 12, wall 2: layer 6 marked built"));
    QVERIFY(form->isVisible());
}

#include "test_buildkeeper.moc"
