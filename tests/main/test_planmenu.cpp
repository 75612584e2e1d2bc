// The drawing area's menu: copying and saving the picture, and the plan saved
// as a PDF, read back by poppler's own tools and checked against the digit
// rule and the shell rule; every way writing a file can fail.

#include "digitrule.h"
#include "main/planmenu.h"
#include "picture.h"
#include "shellrule.h"
#include "testmain.h"
#include "toolkit/savefile.h"
#include "windowtest.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/mount.h>
#include <unistd.h>

#include <functional>

using namespace windowtest;

namespace {

QString stacks(qint64 n)
{
    const qint64 whole = n / 64;
    return QStringLiteral("%1 %2 + %3").arg(whole).arg(whole == 1 ? "stack" : "stacks").arg(n % 64);
}

QString blocks(qint64 n)
{
    return QStringLiteral("%1 %2 (%3)").arg(n).arg(n == 1 ? "block" : "blocks", stacks(n));
}

// Runs a program of poppler-utils and gives its output.
QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning() << program << arguments << "failed:" << process.readAllStandardError();
    return process.readAllStandardOutput();
}

// The text of every page, as a reader extracts it.
QStringList pagetexts(const QString& pdf)
{
    QStringList pages = QString::fromUtf8(run("pdftotext", {"-enc", "UTF-8", pdf, "-"})).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// One page drawn by poppler at 300 dots an inch, without smoothing.
QImage render(const QString& pdf, int page, const QString& folder)
{
    const QString stem = folder + QStringLiteral("/page");
    run("pdftoppm", {"-png", "-r", "300", "-aa", "no", "-aaVector", "no", "-singlefile", "-f",
                     QString::number(page), "-l", QString::number(page), pdf, stem});
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

// Solid squares of one colour at least 10 pixels across: each is a square of
// the plan, told apart from the letters by its shape.
int squares(const QImage& image, QRgb colour)
{
    const int width = image.width();
    std::vector<char> seen(static_cast<size_t>(width) * image.height(), 0);
    auto matches = [&](int x, int y) { return image.pixel(x, y) == colour; };
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (seen[y * width + x] || !matches(x, y))
                continue;
            std::vector<QPoint> pending{{x, y}};
            seen[y * width + x] = 1;
            int pixels = 0;
            QRect box(x, y, 1, 1);
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                ++pixels;
                box = box.united(QRect(p, QSize(1, 1)));
                for (QPoint n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (n.x() < 0 || n.y() < 0 || n.x() >= width || n.y() >= image.height())
                        continue;
                    if (!seen[n.y() * width + n.x()] && matches(n.x(), n.y())) {
                        seen[n.y() * width + n.x()] = 1;
                        pending.push_back(n);
                    }
                }
            }
            const bool square = std::abs(box.width() - box.height()) <= 2 && box.width() >= 10;
            found += square && pixels == box.width() * box.height();
        }
    }
    return found;
}

// Runs step every few milliseconds while the test waits, until it returns
// true, for answering what opens in a loop of its own.
void poll(QObject* owner, const std::function<bool()>& step)
{
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        timer->stop();
        if (step())
            timer->deleteLater();
        else
            timer->start();
    });
    timer->start(10);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QByteArray bytesof(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class TestPlanMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuOffersFourEntries();
    void saveplanOnlyWithLayers();
    void dialogsOfferTheirFolderAndName();
    void spongePlanReadsRightInAReader_data();
    void spongePlanReadsRightInAReader();
    void spherePlanReadsRightInAReader_data();
    void spherePlanReadsRightInAReader();
    void planFiguresAreTheSolidsOwn();
    void renderedPagesShowTheSquares();
    void renderedPagesShowThe3dPictures();
    void copiedPictureIsTheShownOne();
    void savedPictureIsTheShownOne();
    void failuresLeaveEverythingAsItWas_data();
    void failuresLeaveEverythingAsItWas();
    void aNameThatIsAFolderOpensIt();
    void cancellingTheProgressWritesNothing();
    void dialogsKeepNoSettings();

private:
    TPlanMenu* planmenu() { return form->findChild<TPlanMenu*>(); }
    QMenu* rightclick();
    void choose(QAction* action);
    QFileDialog* savedialog();
    void typename_(QFileDialog* dialog, const QString& name);
    void pressSave(QFileDialog* dialog, bool confirmReplace = false, const QString& label = "Save");
    QString saveplanas(const QString& path, bool confirmReplace = false);
    void iterate(int times);
    void diameter(int d);

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> scratch;
    // A small file system mounted for one case, taken away after it.
    QByteArray mounted;
};

void TestPlanMenu::init()
{
    // The menu and the file dialogs are worked by keyboard and pointer.
    QUARRYMATE_SKIP_ON_WAYLAND(QUARRYMATE_NEEDS_FOCUS);
    form = open();
    scratch = std::make_unique<QTemporaryDir>();
}

void TestPlanMenu::cleanup()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != form.get() && widget->isVisible() && qobject_cast<QDialog*>(widget))
            widget->close();
    }
    form.reset();
    if (!mounted.isEmpty() && ::umount(mounted.constData()) != 0)
        qWarning("could not unmount %s", mounted.constData());
    mounted.clear();
    scratch.reset();
}

// A right click as the window system delivers it, which is what opens a menu.
QMenu* TestPlanMenu::rightclick()
{
    const QPoint place = form->PaintBox1->mapTo(form.get(), form->PaintBox1->rect().center());
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, place);
    QMenu* menu = planmenu()->menu;
    if (!QTest::qWaitFor([&] { return menu->isVisible(); }))
        qWarning("no menu opened");
    return menu;
}

void TestPlanMenu::choose(QAction* action)
{
    QMenu* menu = rightclick();
    QVERIFY(action->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(!menu->isVisible());
}

QFileDialog* TestPlanMenu::savedialog()
{
    QFileDialog* found = nullptr;
    QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                found = dialog;
        }
        return found != nullptr;
    });
    return found;
}

// Replaces the name field's text by typing, as a person does.
void TestPlanMenu::typename_(QFileDialog* dialog, const QString& name)
{
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, name);
}

// Clicks Save; the dialog asks before it replaces a file, and then Yes is clicked.
void TestPlanMenu::pressSave(QFileDialog* dialog, bool confirmReplace, const QString& label)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* save = nullptr;
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            save = qobject_cast<QPushButton*>(button);
    }
    QVERIFY(save);
    QCOMPARE(save->text().remove('&'), label);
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
}

QString TestPlanMenu::saveplanas(const QString& path, bool confirmReplace)
{
    choose(planmenu()->saveplanaction);
    QFileDialog* dialog = savedialog();
    if (!dialog)
        return QString();
    typename_(dialog, path);
    pressSave(dialog, confirmReplace);
    return path;
}

void TestPlanMenu::iterate(int times)
{
    showPage(*form, 0);
    for (int i = 0; i < times; ++i)
        click(form->AdvGlowButton1);
}

void TestPlanMenu::diameter(int d)
{
    showPage(*form, 1);
    type(form->AdvSpinEdit2, QString::number(d));
}

void TestPlanMenu::menuOffersFourEntries()
{
    QMenu* menu = rightclick();
    QVERIFY(menu->isVisible());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{"Copy Picture", "Save Picture\u2026", "Save Plan\u2026", "3D View"}));
    QTest::keyClick(menu, Qt::Key_Escape);
}

void TestPlanMenu::saveplanOnlyWithLayers()
{
    QAction* saveplan = planmenu()->saveplanaction;
    auto enabled = [&] {
        QMenu* menu = rightclick();
        const bool on = saveplan->isEnabled();
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::qWaitFor([&] { return !menu->isVisible(); });
        return on;
    };
    QVERIFY2(!enabled(), "no sponge yet");
    iterate(1);
    QVERIFY(enabled());
    iterate(3);
    click(form->AdvGlowButton2);
    QVERIFY2(!enabled(), "after Reset");
    diameter(0);
    QVERIFY2(!enabled(), "diameter 0");
    diameter(1);
    QVERIFY(enabled());
}

void TestPlanMenu::dialogsOfferTheirFolderAndName()
{
    iterate(3);
    type(form->AdvSpinEdit1, QStringLiteral("5"));
    struct Row {
        QAction* action;
        QStandardPaths::StandardLocation folder;
        QString name;
    };
    diameter(20);
    type(form->AdvSpinEdit3, QStringLiteral("5"));
    const Row rows[] = {
        {planmenu()->savepictureaction, QStandardPaths::PicturesLocation, "sphere-20-layer-5.png"},
        {planmenu()->saveplanaction, QStandardPaths::DocumentsLocation, "sphere-20.pdf"},
    };
    for (const Row& row : rows) {
        choose(row.action);
        QFileDialog* dialog = savedialog();
        QVERIFY(dialog);
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), row.name);
        const QString folder = QStandardPaths::writableLocation(row.folder);
        QCOMPARE(dialog->directory().absolutePath(), QDir(folder).exists() ? folder : QDir::homePath());
        dialog->reject();
    }
    // The sphere page in front, the sponge's picture still shown after a page switch.
    showPage(*form, 0);
    type(form->AdvSpinEdit1, QStringLiteral("7"));
    showPage(*form, 1);
    choose(planmenu()->savepictureaction);
    QFileDialog* dialog = savedialog();
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
             QStringLiteral("menger-sponge-level-3-layer-7.png"));
    dialog->reject();
    showPage(*form, 0);
    choose(planmenu()->saveplanaction);
    dialog = savedialog();
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
             QStringLiteral("menger-sponge-level-3.pdf"));
    dialog->reject();
}

void TestPlanMenu::spongePlanReadsRightInAReader_data()
{
    QTest::addColumn<int>("splits");
    QTest::newRow("level 1") << 1;
    QTest::newRow("level 3") << 3;
    QTest::newRow("level 4") << 4;
}

void TestPlanMenu::spongePlanReadsRightInAReader()
{
    QFETCH(int, splits);
    iterate(splits);
    const QString pdf = saveplanas(scratch->filePath("plan.pdf"));
    QTRY_VERIFY(QFile::exists(pdf));
    QTRY_VERIFY(!planmenu()->findChild<QProgressDialog*>() || !planmenu()->findChild<QProgressDialog*>()->isVisible());
    const int layers = static_cast<int>(digitrule::layers(splits));
    const QString info = QString::fromUtf8(run("pdfinfo", {pdf}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(layers + 1))), qPrintable(info));
    const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    QVERIFY2(info.contains(us ? "612 x 792 pts (letter)" : "595 x 842 pts (A4)"), qPrintable(info));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Menger sponge, level %1\n").arg(splits))));
    QCOMPARE(entries(scratch->path()), QStringList{"plan.pdf"});

    const QStringList pages = pagetexts(pdf);
    QCOMPARE(pages.size(), layers + 1);
    const QString name = QStringLiteral("Menger sponge, level %1").arg(splits);
    QVERIFY(pages[0].contains(name));
    QVERIFY(pages[0].contains("Blocks: " + blocks(digitrule::rest(0, layers, splits))));
    QVERIFY(pages[0].contains(QStringLiteral("Layers: %1, numbered 0 to %2").arg(layers).arg(layers - 1)));
    QVERIFY(pages[0].contains("Fullest layer: layer 0, " + blocks(digitrule::blocks(0, splits))));
    for (int layer = 0; layer < layers; ++layer) {
        const QString& page = pages[layer + 1];
        QVERIFY2(page.contains(QStringLiteral("%1: layer %2 of %3").arg(name).arg(layer).arg(layers)), qPrintable(page));
        QVERIFY2(page.contains("This layer: " + blocks(digitrule::blocks(layer, splits))), qPrintable(page));
        QVERIFY2(page.contains("The rest, this layer and every later one: " +
                               blocks(digitrule::rest(layer, layers, splits))),
                 qPrintable(page));
    }
}

void TestPlanMenu::spherePlanReadsRightInAReader_data()
{
    QTest::addColumn<int>("d");
    QTest::newRow("1") << 1;
    QTest::newRow("20") << 20;
    QTest::newRow("64") << 64;
}

void TestPlanMenu::spherePlanReadsRightInAReader()
{
    QFETCH(int, d);
    diameter(d);
    const QString pdf = saveplanas(scratch->filePath("sphere.pdf"));
    QTRY_VERIFY(QFile::exists(pdf));
    const QStringList pages = pagetexts(pdf);
    QCOMPARE(pages.size(), d + 1);
    QVERIFY(pages[0].contains("Blocks: " + blocks(shellrule::rest(d, 0, d))));
    for (int layer = 0; layer < d; ++layer) {
        const QString& page = pages[layer + 1];
        QVERIFY2(page.contains(QStringLiteral("Sphere, diameter %1: layer %2 of %1").arg(d).arg(layer)), qPrintable(page));
        QVERIFY2(page.contains("This layer: " + blocks(shellrule::cells(d, layer))), qPrintable(page));
        QVERIFY2(page.contains("The rest, this layer and every later one: " + blocks(shellrule::rest(d, layer, d))),
                 qPrintable(page));
    }
}

// The window's rest runs to its shared number of layers; the plan's to the
// solid's own last layer.
void TestPlanMenu::planFiguresAreTheSolidsOwn()
{
    iterate(2);
    diameter(5);
    showPage(*form, 0);
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    QCOMPARE(readout(*form), expected(32, 144));
    const QString pdf = saveplanas(scratch->filePath("plan.pdf"));
    QTRY_VERIFY(QFile::exists(pdf));
    const QStringList pages = pagetexts(pdf);
    QCOMPARE(pages.size(), 10);
    QVERIFY2(pages[2].contains("The rest, this layer and every later one: " + blocks(336)), qPrintable(pages[2]));
}

void TestPlanMenu::renderedPagesShowTheSquares()
{
    iterate(3);
    const QString sponge = saveplanas(scratch->filePath("sponge.pdf"));
    QTRY_VERIFY(QFile::exists(sponge));
    diameter(20);
    const QString sphere = saveplanas(scratch->filePath("sphere.pdf"));
    QTRY_VERIFY(QFile::exists(sphere));
    QTemporaryDir pictures;
    for (int layer : {0, 1, 13}) {
        const QImage page = render(sponge, layer + 2, pictures.path());
        QCOMPARE(squares(page, picture::black), int(digitrule::blocks(layer, 3)));
        QCOMPARE(squares(page, picture::gray), 0);
    }
    for (int layer : {0, 5, 19}) {
        const QImage page = render(sphere, layer + 2, pictures.path());
        int below = 0;
        for (int i = 0; i < 20; ++i) {
            for (int j = 0; j < 20; ++j)
                below += shellrule::inShell(20, i, j, layer - 1) && !shellrule::inShell(20, i, j, layer);
        }
        QCOMPARE(squares(page, picture::black), int(shellrule::cells(20, layer)));
        QCOMPARE(squares(page, picture::gray), below);
    }
}

// The 3D pictures as a reader draws them: the dark background, the gray
// blue of the blocks below, and on a layer's page the light yellow of its
// layer, told apart by wide margins, since the pictures are kept as JPEG.
void TestPlanMenu::renderedPagesShowThe3dPictures()
{
    iterate(3);
    const QString sponge = saveplanas(scratch->filePath("sponge.pdf"));
    QTRY_VERIFY(QFile::exists(sponge));
    diameter(20);
    const QString sphere = saveplanas(scratch->filePath("sphere.pdf"));
    QTRY_VERIFY(QFile::exists(sphere));
    QTemporaryDir pictures;
    auto count = [](const QImage& page, const std::function<bool(int, int, int)>& kind) {
        int n = 0;
        for (int y = 0; y < page.height(); y += 2) {
            for (int x = 0; x < page.width(); x += 2) {
                const QRgb p = page.pixel(x, y);
                n += kind(qRed(p), qGreen(p), qBlue(p));
            }
        }
        return n;
    };
    auto dark = [](int r, int g, int b) { return r < 40 && g < 40 && b < 45 && std::max({r, g, b}) > 3; };
    auto blue = [](int r, int g, int b) { return b > r + 15 && b > 90 && b < 175 && r > 50; };
    auto yellow = [](int r, int g, int b) { return r > 220 && g > 180 && b < r - 25; };
    for (const QString& pdf : {sponge, sphere}) {
        const int pages = pdf == sponge ? 28 : 21;
        for (int page : {1, 2, pages / 2, pages}) {
            const QImage image = render(pdf, page, pictures.path());
            QVERIFY(!image.isNull());
            QVERIFY2(count(image, dark) > 2000, qPrintable(QStringLiteral("%1 page %2").arg(pdf).arg(page)));
            QVERIFY2(count(image, blue) > 200 || page == 2, qPrintable(QStringLiteral("%1 page %2").arg(pdf).arg(page)));
            QCOMPARE(count(image, yellow) > 50, page > 1);
        }
    }
}

void TestPlanMenu::copiedPictureIsTheShownOne()
{
    diameter(20);
    type(form->AdvSpinEdit3, QStringLiteral("5"));
    choose(planmenu()->copyaction);
    const QImage shown = form->PaintBox1->picture().convertToFormat(QImage::Format_ARGB32);
    auto sameAsShown = [&](const QImage& copied) {
        QCOMPARE(copied.size(), shown.size());
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb drawn = shown.pixel(x, y);
                if (qAlpha(drawn) == 255)
                    QCOMPARE(copied.pixel(x, y) | 0xFF000000, drawn);
                else
                    QVERIFY2(qBlue(copied.pixel(x, y)) > 200 && qBlue(copied.pixel(x, y)) > qRed(copied.pixel(x, y)),
                             "the panel's light blue shows between the squares");
            }
        }
        QCOMPARE(picture::countAreas(copied, picture::black), int(shellrule::cells(20, 5)));
    };
    sameAsShown(QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32));
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Reading the clipboard from another program (xclip) needs a real X server; run under xvfb-run with QT_QPA_PLATFORM=xcb");
    if (QStandardPaths::findExecutable("xclip").isEmpty())
        QSKIP("xclip is not installed (scripts/deps.sh installs it)");
    // xclip asks this program for the picture, so the event loop must keep running.
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    QTRY_VERIFY_WITH_TIMEOUT(xclip.state() == QProcess::NotRunning, 10000);
    QCOMPARE(xclip.exitCode(), 0);
    sameAsShown(QImage::fromData(xclip.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_ARGB32));
}

void TestPlanMenu::savedPictureIsTheShownOne()
{
    iterate(2);
    choose(planmenu()->savepictureaction);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    typename_(dialog, scratch->filePath("layer"));
    pressSave(dialog);
    const QString png = scratch->filePath("layer.png");
    QTRY_VERIFY(QFile::exists(png));
    const QImage saved(png);
    QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32), planmenu()->picture().convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(picture::countAreas(saved.convertToFormat(QImage::Format_ARGB32), picture::black), 64);
}

// Each row prepares a folder, names the file to type, and says what the
// error box must say; "" for a cancel, which writes nothing and says nothing.
void TestPlanMenu::failuresLeaveEverythingAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unwritable folder") << "unwritable" << "cannot be written to";
    QTest::newRow("missing folder") << "missing" << "does not exist";
    QTest::newRow("read-only file") << "readonly" << "the file is read-only";
    QTest::newRow("full disk") << "full" << "the disk is full";
    QTest::newRow("cancel") << "cancel" << "";
}

void TestPlanMenu::failuresLeaveEverythingAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString folder = scratch->filePath("target");
    QDir().mkpath(folder);
    QString typed = folder + "/plan.pdf";
    const QByteArray old("an older plan, which must stay as it is");
    auto mount = [&](const char* options) {
        if (::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options) != 0)
            return false;
        mounted = folder.toLocal8Bit();
        return true;
    };
    if (kind == "unwritable") {
        if (geteuid() == 0 ? !mount("size=64k,mode=0555") || ::mount(nullptr, folder.toLocal8Bit().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0
                           : !QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
            QSKIP("cannot make a folder that is not writable here (a read-only mount needs root)");
    } else if (kind == "missing") {
        typed = folder + "/missing/plan.pdf";
    } else if (kind == "full") {
        if (geteuid() != 0 || !mount("size=16k"))
            QSKIP("no small file system to fill: mounting a 16 KB tmpfs needs root");
    }
    const bool keepsOld = kind == "readonly" || kind == "full" || kind == "cancel";
    if (keepsOld) {
        QFile file(typed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        if (kind == "readonly")
            QVERIFY(QFile::setPermissions(typed, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    const QStringList before = entries(folder);

    iterate(3);
    choose(planmenu()->saveplanaction);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    if (kind == "cancel") {
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
    } else {
        typename_(dialog, typed);
        pressSave(dialog, keepsOld);
    }
    if (reason.isEmpty()) {
        QTest::qWait(200);
        QVERIFY(errorBoxes().empty());
    } else {
        QTRY_COMPARE(errorBoxes().size(), size_t(1));
        QMessageBox* box = errorBoxes().front();
        QCOMPARE(box->windowTitle(), QStringLiteral("Quarrymate"));
        QVERIFY2(box->text().contains(typed), qPrintable(box->text()));
        QVERIFY2(box->text().contains(reason), qPrintable(box->text()));
        box->close();
    }
    QCOMPARE(entries(folder), before);
    if (keepsOld)
        QCOMPARE(bytesof(typed), old);
    // The window goes on.
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    QCOMPARE(readout(*form), expected(digitrule::blocks(1, 3), digitrule::rest(1, 27, 3)));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The dialog opens a folder whose name is typed, as file dialogs do; nothing
// is written. Should the name still reach the writing, it is refused.
void TestPlanMenu::aNameThatIsAFolderOpensIt()
{
    const QString folder = scratch->filePath("plan.pdf");
    QDir().mkpath(folder);
    iterate(1);
    choose(planmenu()->saveplanaction);
    QFileDialog* dialog = savedialog();
    typename_(dialog, folder);
    pressSave(dialog, false, "Open");
    QTRY_COMPARE(dialog->directory().absolutePath(), folder);
    QVERIFY(dialog->isVisible());
    QVERIFY(entries(folder).isEmpty());
    dialog->reject();

    bool wrote = false;
    const TSaveResult result = savefile(folder, [&](QIODevice&) { return wrote = true; });
    QVERIFY(!result.saved && !wrote);
    QCOMPARE(result.reason, QStringLiteral("that name belongs to a folder"));
    QCOMPARE(entries(scratch->path()), QStringList{"plan.pdf"});
}

void TestPlanMenu::cancellingTheProgressWritesNothing()
{
    const QString path = scratch->filePath("plan.pdf");
    iterate(4);
    planmenu()->progressdelay = 0;
    bool cancelled = false;
    poll(form.get(), [&] {
        auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("planProgress"));
        if (!progress || !progress->isVisible() || progress->value() < 3)
            return false;
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        return cancelled = true;
    });
    saveplanas(path);
    QTRY_VERIFY(cancelled);
    QTest::qWait(300);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(entries(scratch->path()), QStringList{});
    QVERIFY(errorBoxes().empty());
}

// Saving leaves nothing behind but the file chosen: the dialog's history goes
// into no settings file.
void TestPlanMenu::dialogsKeepNoSettings()
{
    iterate(1);
    const QString pdf = saveplanas(scratch->filePath("plan.pdf"));
    QTRY_VERIFY(QFile::exists(pdf));
    choose(planmenu()->savepictureaction);
    savedialog()->reject();
    QTest::qWait(100);
    form.reset();
    // The file Qt's dialogs would keep their history in.
    const QString kept = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    QVERIFY2(!QFile::exists(kept), qPrintable(kept));
}

QUARRYMATE_TEST_MAIN(TestPlanMenu)
#include "test_planmenu.moc"
