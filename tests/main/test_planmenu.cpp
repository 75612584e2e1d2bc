// The drawing area's menu: copying and saving the picture, and the plan saved
// as a PDF, read back by poppler's own tools and checked against the digit
// rule and the shell rule; every way writing a file can fail.

#include "countrule.h"
#include "desktopfolders.h"
#include "digitrule.h"
#include "main/drawingmenu.h"
#include "offsetrule.h"
#include "main/planwriter.h"
#include "main/view3dpicture.h"
#include "picture.h"
#include "main/shapespage.h"
#include "pointerrule.h"
#include "shapesrule.h"
#include "shellrule.h"
#include "testmain.h"
#include "toolkit/application.h"
#include "toolkit/savefile.h"
#include "windowtest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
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
#include <QSpinBox>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <sys/mount.h>
#include <unistd.h>

#include <functional>

using namespace windowtest;

namespace {

// Made before the application: the save dialogs' folders, Pictures and
// Documents each its own.
const DesktopFolders desktop;

// A count as the plan's words write it: "160,000".
QString grouped(qint64 n)
{
    return QString::fromStdString(countrule::grouped(n));
}

// Stacks as a builder counts them: take 64 away while 64 are left; what
// remains is the blocks left over.
QString stacks(qint64 n)
{
    qint64 whole = 0;
    for (; n >= 64; n -= 64)
        ++whole;
    return QStringLiteral("%1 %2 + %3").arg(grouped(whole)).arg(whole == 1 ? "stack" : "stacks").arg(n);
}

QString blocks(qint64 n)
{
    return QStringLiteral("%1 %2 (%3)").arg(grouped(n)).arg(n == 1 ? "block" : "blocks", stacks(n));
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

// 15 mm in points, the plan's margin on every side.
constexpr double marginPoints = 15 / 25.4 * 72;

// The words a reader finds outside the page's margins, each with its page and
// its box in points; the page's number stands in the bottom margin, below
// the rest.
QStringList wordsoutside(const QString& pdf)
{
    const QString boxes = QString::fromUtf8(run("pdftotext", {"-enc", "UTF-8", "-bbox", pdf, "-"}));
    static const QRegularExpression pageexp(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression wordexp(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QStringList outside;
    int page = 0;
    double width = 0, height = 0;
    // A glyph's box may reach a hair past where its text was set.
    const double slack = 0.5;
    for (const QString& line : boxes.split('\n')) {
        if (const QRegularExpressionMatch m = pageexp.match(line); m.hasMatch()) {
            ++page;
            width = m.captured(1).toDouble();
            height = m.captured(2).toDouble();
            continue;
        }
        const QRegularExpressionMatch w = wordexp.match(line);
        if (!w.hasMatch())
            continue;
        const double x0 = w.captured(1).toDouble(), y0 = w.captured(2).toDouble();
        const double x1 = w.captured(3).toDouble(), y1 = w.captured(4).toDouble();
        const bool footer = y0 >= height - marginPoints;
        if (x0 < marginPoints - slack || x1 > width - marginPoints + slack || y0 < marginPoints - slack ||
            y1 > (footer ? height : height - marginPoints + slack))
            outside << QStringLiteral("page %1: \"%2\" at %3,%4–%5,%6").arg(page).arg(w.captured(5)).arg(x0).arg(y0).arg(x1).arg(y1);
    }
    return outside;
}

// The text of every page, as a reader extracts it. Every plan a test reads
// is held to its margins here: a word outside them fails the test.
QStringList pagetexts(const QString& pdf)
{
    const QStringList outside = wordsoutside(pdf);
    if (!outside.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("%1 word(s) outside the margins, the first %2")
                                    .arg(outside.size()).arg(outside.first())), __FILE__, __LINE__);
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

QString ordinalof(int n)
{
    static const char* const suffixes[] = {"th", "st", "nd", "rd", "th", "th", "th", "th", "th", "th"};
    const bool teen = n % 100 >= 11 && n % 100 <= 13;
    return QString::number(n) + (teen ? "th" : suffixes[n % 10]);
}

// "Sphere, diameter 20: layer 5 (6th of 20)".
QString layerheading(const QString& name, int layer, int layers)
{
    return QStringLiteral("%1: layer %2 (%3 of %4)").arg(name).arg(layer).arg(ordinalof(layer + 1)).arg(layers);
}

// The plan's pages, found by their headings: the totals, the table of
// materials, then each layer's sheets and the pages of rows, a page of rows
// holding the lists of one or more layers, the rows' lines joined where they
// were wrapped. Every page is numbered at its foot.
struct PlanRead {
    QStringList pages;
    // Each layer's sheets as page indices, and by their numbers; its row
    // lines; its line of the table, cell by cell.
    std::vector<std::vector<int>> sheets;
    std::vector<std::map<int, int>> numbered;
    std::vector<QStringList> rows;
    std::vector<int> rowsfrom;
    std::vector<QStringList> table;
    int pagesread = 0;
};

PlanRead readplan(const QStringList& pages, const QString& name, int layers)
{
    PlanRead plan;
    plan.pages = pages;
    plan.sheets.resize(layers);
    plan.numbered.resize(layers);
    plan.rows.resize(layers);
    plan.rowsfrom.resize(layers, -1);
    const QString layer = QRegularExpression::escape(name) + QStringLiteral(": layer (\\d+) \\(\\d+\\w\\w of %1\\)").arg(layers);
    const QRegularExpression sheet(QStringLiteral("^") + layer +
                                   QStringLiteral("(?:, sheet (\\d+) of \\d+)?(?:: columns \\d+–\\d+, rows \\d+–\\d+)?$"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpression rowsheading(QStringLiteral("^") + layer + QStringLiteral(", blocks row by row: rows? \\d+"));
    const QRegularExpression tableline(QStringLiteral("^\\d+ \\(\\d+\\w\\w of \\d+\\)$"));
    const QString tableheading = name + ": materials, layer by layer";
    int page = 1;
    for (; page < pages.size(); ++page) {
        const QString foot = QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size());
        QStringList lines;
        for (const QString& raw : pages[page].split('\n')) {
            if (!raw.trimmed().isEmpty() && raw.trimmed() != foot)
                lines << raw.trimmed();
        }
        if (!pages[page].contains(foot) || lines.isEmpty()) {
            qWarning() << "page" << page << "has no number at its foot:" << pages[page].left(200);
            break;
        }
        if (lines[0].startsWith(tableheading)) {
            // The columns' names head every page of the table.
            bool listed = false;
            for (const QString& line : lines.mid(3)) {
                if (tableline.match(line).hasMatch()) {
                    plan.table.emplace_back();
                    listed = true;
                }
                if (listed)
                    plan.table.back() << line;
            }
            continue;
        }
        const QRegularExpressionMatch heading = sheet.match(lines[0]);
        if (heading.hasMatch()) {
            const int at = heading.captured(1).toInt();
            plan.sheets[at].push_back(page);
            plan.numbered[at][heading.captured(2).isEmpty() ? 1 : heading.captured(2).toInt()] = page;
            continue;
        }
        if (!rowsheading.match(lines[0]).hasMatch()) {
            qWarning() << "page" << page << "is neither a sheet, nor rows, nor the table:" << lines[0];
            break;
        }
        QStringList* list = nullptr;
        for (const QString& line : lines) {
            const QRegularExpressionMatch starts = rowsheading.match(line);
            if (starts.hasMatch()) {
                const int at = starts.captured(1).toInt();
                list = &plan.rows[at];
                if (plan.rowsfrom[at] < 0)
                    plan.rowsfrom[at] = page;
            }
            else if (line.startsWith("Row ") || line.startsWith("No blocks in row"))
                *list << line;
            else if (!list->isEmpty())
                list->back() += " " + line;
        }
    }
    plan.pagesread = page;
    return plan;
}

// The row lines of a layer by the pointer's rule, neighbouring empty rows in one.
QStringList rowlines(int across, const std::function<bool(int, int)>& solid)
{
    QStringList lines;
    int emptyfrom = -1;
    auto endempty = [&](int row) {
        if (emptyfrom >= 0)
            lines << (row - 1 == emptyfrom ? QStringLiteral("No blocks in row %1").arg(emptyfrom)
                                           : QStringLiteral("No blocks in rows %1\u2013%2").arg(emptyfrom).arg(row - 1));
        emptyfrom = -1;
    };
    for (int row = 0; row < across; ++row) {
        bool any = false;
        for (int column = 0; column < across; ++column)
            any = any || solid(column, row);
        if (!any) {
            emptyfrom = emptyfrom < 0 ? row : emptyfrom;
            continue;
        }
        endempty(row);
        lines << QString::fromStdString(
            pointerrule::blocksLine("Row", row, across, [&](std::int64_t c) { return solid(int(c), row); }));
    }
    endempty(across);
    return lines;
}

// Pixel columns (or rows) of an image's faint gray outlines that run at least
// length pixels: one for each line between two cells of a grid.
int outlines(const QImage& image, bool vertical, int length)
{
    auto faint = [](QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) >= 150 && qRed(p) <= 230; };
    const int lines = vertical ? image.width() : image.height();
    const int along = vertical ? image.height() : image.width();
    int found = 0;
    bool inside = false;
    for (int i = 0; i < lines; ++i) {
        int run = 0;
        int longest = 0;
        for (int j = 0; j < along; ++j) {
            run = faint(vertical ? image.pixel(i, j) : image.pixel(j, i)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool line = longest >= length;
        found += line && !inside;
        inside = line;
    }
    return found;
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
    void planHeadingsGiveTheWorldHeight_data();
    void planHeadingsGiveTheWorldHeight();
    void stacksReadAsWorkedByHand_data();
    void stacksReadAsWorkedByHand();
    void renderedPagesShowTheSquares();
    void sheetsShowTheirPartOutlined();
    void theDialogOffersBothLayouts();
    void renderedPagesShowThe3dPictures();
    void copiedPictureIsTheShownOne();
    void savedPictureIsTheShownOne();
    void savedPictureIsTheOneChosen();
    void failuresLeaveEverythingAsItWas_data();
    void failuresLeaveEverythingAsItWas();
    void savedPictureTakesTheFormatOfItsName_data();
    void savedPictureTakesTheFormatOfItsName();
    void noFileIsReplacedWithoutAQuestion_data();
    void noFileIsReplacedWithoutAQuestion();
    void theNameWrittenSaysWhatTheFileIs_data();
    void theNameWrittenSaysWhatTheFileIs();
    void savedModelTakesTheTypeChosen_data();
    void savedModelTakesTheTypeChosen();
    void modelKeyWorksFromAField();
    void aNameThatIsAFolderOpensIt();
    void cancellingTheProgressWritesNothing();
    void dialogsKeepNoSettings();
    void someLayersOfAShapeChosenByKeys();
    void cancellingSomeLayersOfTheLargestShape();

private:
    TDrawingMenu* planmenu() { return form->drawingmenu; }
    QMenu* rightclick();
    void choose(QAction* action);
    QFileDialog* savedialog();
    void typename_(QFileDialog* dialog, const QString& name);
    void pressSave(QFileDialog* dialog, bool confirmReplace = false, const QString& label = "Save");
    QString saveplanas(const QString& path, bool confirmReplace = false);
    void iterate(int times);
    void diameter(int d);
    void shape(int kind, int width, int depth, int height, int wall);
    void chooselayers(QFileDialog* dialog, int from, int to);

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> scratch;
    // A small file system mounted for one case, taken away after it.
    QByteArray mounted;
};

void TestPlanMenu::init()
{
    // The menu and the file dialogs are worked by keyboard and pointer.
    form = open();
    scratch = std::make_unique<QTemporaryDir>();
}

void TestPlanMenu::cleanup()
{
    endcase(form, mounted);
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
    // Null when none shows: the callers check.
    static_cast<void>(QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                found = dialog;
        }
        return found != nullptr;
    }));
    return found;
}

// Replaces the name field's text by typing, as a person does.
void TestPlanMenu::typename_(QFileDialog* dialog, const QString& name)
{
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    dialog->activateWindow();
    QVERIFY(quarrymatetest::waitForActive(dialog));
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
    QCOMPARE(texts, (QStringList{"Copy Picture", "Save Picture\u2026", "Save Plan\u2026", "Save Model\u2026", "3D View",
                                   "Place in the World\u2026", "Layer Built", "Open Build\u2026", "Save Build\u2026"}));
    QCOMPARE(planmenu()->savemodelaction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QVERIFY(planmenu()->savemodelaction->isShortcutVisibleInContextMenu());
    QTest::keyClick(menu, Qt::Key_Escape);
}

void TestPlanMenu::saveplanOnlyWithLayers()
{
    QAction* saveplan = planmenu()->saveplanaction;
    // A model is saved of the same solid as a plan.
    int disagree = 0;
    auto enabled = [&] {
        QMenu* menu = rightclick();
        const bool on = saveplan->isEnabled();
        disagree += planmenu()->savemodelaction->isEnabled() != on;
        QTest::keyClick(menu, Qt::Key_Escape);
        disagree += !QTest::qWaitFor([&] { return !menu->isVisible(); });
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
    QCOMPARE(disagree, 0);
}

void TestPlanMenu::dialogsOfferTheirFolderAndName()
{
    QVERIFY2(desktop.inplace(), "the desktop's folders were not read as written");
    iterate(3);
    type(form->AdvSpinEdit1, QStringLiteral("5"));
    struct Row {
        QAction* action;
        QString folder;
        QString name;
    };
    diameter(20);
    type(form->AdvSpinEdit3, QStringLiteral("5"));
    const Row rows[] = {
        {planmenu()->savepictureaction, desktop.pictures(), "sphere-20-layer-5.png"},
        {planmenu()->saveplanaction, desktop.documents(), "sphere-20.pdf"},
        {planmenu()->savemodelaction, desktop.documents(), "sphere-20.obj"},
    };
    for (const Row& row : rows) {
        choose(row.action);
        QFileDialog* dialog = savedialog();
        QVERIFY(dialog);
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), row.name);
        QCOMPARE(dialog->directory().absolutePath(), row.folder);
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
    QTest::addColumn<int>("side");
    QTest::newRow("level 1") << 1 << 1;
    QTest::newRow("level 3") << 3 << 1;
    QTest::newRow("level 4") << 4 << 3;
}

void TestPlanMenu::spongePlanReadsRightInAReader()
{
    QFETCH(int, splits);
    QFETCH(int, side);
    iterate(splits);
    const QString pdf = saveplanas(scratch->filePath("plan.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 30000);
    QTRY_VERIFY(!form->findChild<QProgressDialog*>() || !form->findChild<QProgressDialog*>()->isVisible());
    const int layers = static_cast<int>(digitrule::layers(splits));
    const QString info = QString::fromUtf8(run("pdfinfo", {pdf}));
    const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    QVERIFY2(info.contains(us ? "612 x 792 pts (letter)" : "595 x 842 pts (A4)"), qPrintable(info));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Menger sponge, level %1\n").arg(splits))));
    QCOMPARE(entries(scratch->path()), QStringList{"plan.pdf"});

    const QStringList pages = pagetexts(pdf);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pages.size()))), qPrintable(info));
    const QString name = QStringLiteral("Menger sponge, level %1").arg(splits);
    QVERIFY(pages[0].contains(name));
    QVERIFY(pages[0].contains("Blocks: " + blocks(digitrule::rest(0, layers, splits))));
    QVERIFY(pages[0].contains(QStringLiteral("Layers: %1, numbered 0 to %2").arg(layers).arg(layers - 1)));
    QVERIFY(pages[0].contains("Layers are counted from 0"));
    QVERIFY(pages[0].contains("Fullest layer: layer 0, " + blocks(digitrule::blocks(0, splits))));
    const PlanRead plan = readplan(pages, name, layers);
    QCOMPARE(plan.pagesread, pages.size());
    QCOMPARE(int(plan.rows.size()), layers);
    for (int layer = 0; layer < layers; ++layer) {
        for (int page : plan.sheets[layer]) {
            QVERIFY2(pages[page].contains("This layer: " + blocks(digitrule::blocks(layer, splits))), qPrintable(pages[page]));
            QVERIFY2(pages[page].contains("The rest, this layer and every later one: " +
                                          blocks(digitrule::rest(layer, layers, splits))),
                     qPrintable(pages[page]));
        }
    }
    for (int layer : {0, layers / 2, layers - 1, 5 % layers})
        QCOMPARE(plan.rows[layer],
                 rowlines(layers, [&](int x, int y) { return digitrule::solid(x, y, layer, splits); }));
    // The sheets are the parts of side x side that hold a block, by number;
    // the table's line of every layer finds its first sheet and its rows.
    QCOMPARE(int(plan.table.size()), layers);
    const int part = layers / side;
    for (int layer = 0; layer < layers; ++layer) {
        std::vector<int> holding;
        for (int k = 0; k < side * side; ++k) {
            bool any = false;
            for (int x = k % side * part; x < (k % side + 1) * part; ++x) {
                for (int y = k / side * part; y < (k / side + 1) * part; ++y)
                    any = any || digitrule::solid(x, y, layer, splits);
            }
            if (any)
                holding.push_back(k + 1);
        }
        std::vector<int> numbers;
        for (const auto& [number, page] : plan.numbered[layer])
            numbers.push_back(number);
        QCOMPARE(numbers, holding);
        const std::int64_t count = digitrule::blocks(layer, splits);
        QStringList line;
        line << QStringLiteral("%1 (%2 of %3)").arg(layer).arg(ordinalof(layer + 1)).arg(layers)
             << grouped(count) << stacks(qint64(count)) << grouped(digitrule::rest(layer, layers, splits))
             << QString::number(plan.sheets[layer].front() + 1) << QString::number(plan.rowsfrom[layer] + 1);
        QCOMPARE(plan.table[layer], line);
    }
}

void TestPlanMenu::spherePlanReadsRightInAReader_data()
{
    QTest::addColumn<int>("d");
    // side: the sheets along each side of the middle layer; the bottom one
    // is always small enough for one.
    QTest::addColumn<int>("side");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("20") << 20 << 1;
    QTest::newRow("64") << 64 << 2;
}

void TestPlanMenu::spherePlanReadsRightInAReader()
{
    QFETCH(int, d);
    QFETCH(int, side);
    diameter(d);
    const QString pdf = saveplanas(scratch->filePath("sphere.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 30000);
    const QStringList pages = pagetexts(pdf);
    QVERIFY(pages[0].contains("Blocks: " + blocks(shellrule::rest(d, 0, d))));
    const PlanRead plan = readplan(pages, QStringLiteral("Sphere, diameter %1").arg(d), d);
    QCOMPARE(plan.pagesread, pages.size());
    QCOMPARE(int(plan.rows.size()), d);
    for (int layer = 0; layer < d; ++layer) {
        for (int page : plan.sheets[layer]) {
            QVERIFY2(pages[page].contains("This layer: " + blocks(shellrule::cells(d, layer))), qPrintable(pages[page]));
            QVERIFY2(pages[page].contains("The rest, this layer and every later one: " + blocks(shellrule::rest(d, layer, d))),
                     qPrintable(pages[page]));
        }
    }
    for (int layer : {0, d / 2, d - 1})
        QCOMPARE(plan.rows[layer], rowlines(d, [&](int x, int y) { return shellrule::inShell(d, x, y, layer); }));
    QCOMPARE(int(plan.sheets[d / 2].size()), side * side);
    QCOMPARE(int(plan.sheets[0].size()), 1);
    QCOMPARE(int(plan.table.size()), d);
    for (int layer = 0; layer < d; ++layer)
    {
        QStringList figures;
        figures << grouped(shellrule::cells(d, layer)) << stacks(qint64(shellrule::cells(d, layer)))
                << grouped(shellrule::rest(d, layer, d));
        QCOMPARE(plan.table[layer].mid(1, 3), figures);
    }
}

// The window's rest and the plan's both run to the solid's own last layer,
// whatever the other page did.
void TestPlanMenu::planFiguresAreTheSolidsOwn()
{
    iterate(2);
    diameter(5);
    showPage(*form, 0);
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    QCOMPARE(readout(*form), expected(digitrule::blocks(1, 2), digitrule::rest(1, 9, 2)));
    const QString pdf = saveplanas(scratch->filePath("plan.pdf"));
    QTRY_VERIFY(QFile::exists(pdf));
    const PlanRead plan = readplan(pagetexts(pdf), QStringLiteral("Menger sponge, level 2"), 9);
    QCOMPARE(plan.pagesread, plan.pages.size());
    const QString& page = plan.pages[plan.sheets[1][0]];
    QVERIFY2(page.contains("The rest, this layer and every later one: " + blocks(digitrule::rest(1, 9, 2))), qPrintable(page));
}

void TestPlanMenu::planHeadingsGiveTheWorldHeight_data()
{
    QTest::addColumn<int>("splits");
    QTest::addColumn<int>("diameter");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("layers");
    QTest::newRow("sponge level 2 at 100") << 2 << 0 << false << 100 << "Menger sponge, level 2" << 9;
    QTest::newRow("dome 10 on the world's floor") << 0 << 10 << true << -64 << "Dome, diameter 10" << 5;
    QTest::newRow("dome 11 below sea level") << 0 << 11 << true << -3 << "Dome, diameter 11" << 6;
    QTest::newRow("sphere 7 near the top") << 0 << 7 << false << 312 << "Sphere, diameter 7" << 7;
}

// Given a place through "Place in the World…", a plan saved through the
// menu heads every page of each layer with the layer's height in the world:
// the place's y and the layer counted up from the solid's own base, a dome's
// from the dome's.
void TestPlanMenu::planHeadingsGiveTheWorldHeight()
{
    QFETCH(int, splits);
    QFETCH(int, diameter);
    QFETCH(bool, dome);
    QFETCH(int, y);
    QFETCH(QString, name);
    QFETCH(int, layers);
    if (splits > 0) {
        iterate(splits);
    } else {
        this->diameter(diameter);
        if (form->CheckBox1->isChecked() != dome)
            click(form->CheckBox1);
    }
    QVERIFY(placeintheworld(*form, "12", QString::number(y), "-34"));
    QVERIFY(errorBoxes().empty());
    const QString pdf = saveplanas(scratch->filePath("placed.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 30000);

    const QRegularExpression heading(QStringLiteral("^(.+): layer (\\d+) \\((\\d+)\\w\\w of (\\d+)\\)(.*)$"));
    std::vector<int> headed(layers);
    int read = 0;
    for (const QString& page : pagetexts(pdf)) {
        for (const QString& raw : page.split('\n')) {
            const QRegularExpressionMatch m = heading.match(raw.trimmed());
            if (!m.hasMatch())
                continue;
            ++read;
            QCOMPARE(m.captured(1), name);
            const int layer = m.captured(2).toInt();
            QCOMPARE(m.captured(3).toInt(), layer + 1);
            QCOMPARE(m.captured(4).toInt(), layers);
            QVERIFY(layer >= 0 && layer < layers);
            // The height, then the end of the heading, the sheet or the rows.
            const QString height = QStringLiteral(", y ") + QString::fromStdString(offsetrule::signedWorld(y + layer));
            const QString after = m.captured(5);
            QVERIFY2(after == height || after.startsWith(height + u',') || after.startsWith(height + u':'),
                     qPrintable(raw));
            ++headed[std::size_t(layer)];
        }
    }
    // Every layer has its sheets and its rows, each headed.
    for (int layer = 0; layer < layers; ++layer)
        QVERIFY2(headed[std::size_t(layer)] >= 2, qPrintable(QStringLiteral("layer %1").arg(layer)));
    QVERIFY(read >= 2 * layers);
}

void TestPlanMenu::stacksReadAsWorkedByHand_data()
{
    QTest::addColumn<int>("splits");
    QTest::addColumn<int>("diameter");
    QTest::addColumn<QString>("line");
    QTest::newRow("1 block") << 0 << 1 << "This layer: 1 block (0 stacks + 1)";
    QTest::newRow("64 blocks") << 2 << 0 << "This layer: 64 blocks (1 stack + 0)";
    QTest::newRow("160 blocks") << 2 << 0 << "The rest, this layer and every later one: 160 blocks (2 stacks + 32)";
    QTest::newRow("160000 blocks") << 4 << 0 << "Blocks: 160,000 blocks (2,500 stacks + 0)";
}

// A few figures of the plans worked out by hand, found in the PDF as a reader
// extracts it.
void TestPlanMenu::stacksReadAsWorkedByHand()
{
    QFETCH(int, splits);
    QFETCH(int, diameter);
    QFETCH(QString, line);
    if (splits > 0)
        iterate(splits);
    else
        this->diameter(diameter);
    const QString pdf = saveplanas(scratch->filePath("plan.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 30000);
    QVERIFY2(pagetexts(pdf).join(u'\n').contains(line), qPrintable(line));
}

void TestPlanMenu::renderedPagesShowTheSquares()
{
    iterate(3);
    const QString sponge = saveplanas(scratch->filePath("sponge.pdf"));
    QTRY_VERIFY(QFile::exists(sponge));
    diameter(20);
    const QString sphere = saveplanas(scratch->filePath("sphere.pdf"));
    QTRY_VERIFY(QFile::exists(sphere));
    const PlanRead spongeplan = readplan(pagetexts(sponge), QStringLiteral("Menger sponge, level 3"), 27);
    const PlanRead sphereplan = readplan(pagetexts(sphere), QStringLiteral("Sphere, diameter 20"), 20);
    QTemporaryDir pictures;
    for (int layer : {0, 1, 13}) {
        const QImage page = render(sponge, spongeplan.sheets[layer][0] + 1, pictures.path());
        QCOMPARE(squares(page, picture::black), int(digitrule::blocks(layer, 3)));
        QCOMPARE(squares(page, picture::gray), 0);
    }
    for (int layer : {0, 5, 19}) {
        const QImage page = render(sphere, sphereplan.sheets[layer][0] + 1, pictures.path());
        // The sheet shows the smallest rectangle around the layer's blocks,
        // and the gray of the layer below within it.
        int left = 20, right = -1, top = 20, bottom = -1;
        for (int i = 0; i < 20; ++i) {
            for (int j = 0; j < 20; ++j) {
                if (shellrule::inShell(20, i, j, layer)) {
                    left = std::min(left, i);
                    right = std::max(right, i);
                    top = std::min(top, j);
                    bottom = std::max(bottom, j);
                }
            }
        }
        int below = 0;
        for (int i = left; i <= right; ++i) {
            for (int j = top; j <= bottom; ++j)
                below += shellrule::inShell(20, i, j, layer - 1) && !shellrule::inShell(20, i, j, layer);
        }
        QCOMPARE(squares(page, picture::black), int(shellrule::cells(20, layer)));
        QCOMPARE(squares(page, picture::gray), below);
    }
}

// A four-level sponge's sheets as poppler draws them: the squares of the part
// each shows, and the outlines of all its cells, the empty ones too.
void TestPlanMenu::sheetsShowTheirPartOutlined()
{
    iterate(4);
    const QString pdf = saveplanas(scratch->filePath("sponge.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 60000);
    const PlanRead plan = readplan(pagetexts(pdf), QStringLiteral("Menger sponge, level 4"), 81);
    QCOMPARE(plan.pagesread, plan.pages.size());
    QTemporaryDir pictures;
    struct Row {
        int layer;
        int sheet;
    };
    // Layer 40 has blocks only in its four corner sheets; the others are left out.
    QCOMPARE(int(plan.numbered[40].size()), 4);
    QVERIFY(!plan.numbered[40].count(5));
    for (const Row row : {Row{5, 1}, Row{40, 2}, Row{80, 8}}) {
        QVERIFY(plan.numbered[row.layer].count(row.sheet + 1));
        const QImage page = render(pdf, plan.numbered[row.layer].at(row.sheet + 1) + 1, pictures.path());
        int blocks = 0;
        for (int x = row.sheet % 3 * 27; x < row.sheet % 3 * 27 + 27; ++x) {
            for (int y = row.sheet / 3 * 27; y < row.sheet / 3 * 27 + 27; ++y)
                blocks += digitrule::solid(x, y, row.layer, 4);
        }
        QCOMPARE(squares(page, picture::black), blocks);
        // 27 cells of at least 5 mm are at least 1594 pixels at 300 dots an inch.
        QCOMPARE(outlines(page, true, 1594), 26);
        QCOMPARE(outlines(page, false, 1594), 26);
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
    // The pictures are gray on the paper's white; the text, drawn without
    // smoothing, is pure black.
    auto level = [](int shade) {
        return [shade](int r, int g, int b) {
            return std::abs(r - shade) <= 3 && std::abs(g - shade) <= 3 && std::abs(b - shade) <= 3;
        };
    };
    auto neutraltop = level(0xD8);
    // The highlight's two sides, darker than any other face.
    auto highlight = [](int r, int g, int b) { return r == g && g == b && r >= 0x1E && r <= 0x2A; };
    auto faces = [&](int r, int g, int b) {
        return neutraltop(r, g, b) || level(0x76)(r, g, b) || highlight(r, g, b);
    };
    const PlanRead plans[] = {readplan(pagetexts(sponge), QStringLiteral("Menger sponge, level 3"), 27),
                              readplan(pagetexts(sphere), QStringLiteral("Sphere, diameter 20"), 20)};
    for (const PlanRead& plan : plans) {
        const QString& pdf = &plan == &plans[0] ? sponge : sphere;
        const int layers = static_cast<int>(plan.sheets.size());
        // The totals, then the sheets of the first, a middle and the last layer.
        const int pages[] = {1, plan.sheets[0][0] + 1, plan.sheets[layers / 2][0] + 1, plan.sheets[layers - 1][0] + 1};
        for (int page : pages) {
            const QImage image = render(pdf, page, pictures.path());
            QVERIFY(!image.isNull());
            const QByteArray where = QStringLiteral("%1 page %2").arg(pdf).arg(page).toUtf8();
            QVERIFY2(count(image, neutraltop) > 2000 || page == pages[1], where);
            QCOMPARE(count(image, highlight) > 50, page > 1);
            // The picture's box: white at its corners, beside the solid's
            // hexagon, and no dark square under it.
            QRect box;
            for (int y = 0; y < image.height(); y += 2) {
                for (int x = 0; x < image.width(); x += 2) {
                    const QRgb p = image.pixel(x, y);
                    if (faces(qRed(p), qGreen(p), qBlue(p)))
                        box |= QRect(x, y, 1, 1);
                }
            }
            QVERIFY2(box.width() > 20 && box.height() > 20, where);
            const QRect inside = box.adjusted(3, 3, -3, -3);
            for (QPoint corner : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()})
                QVERIFY2(qGray(image.pixel(corner)) >= 0xF0, where);
            int white = 0;
            int all = 0;
            for (int y = box.top(); y <= box.bottom(); y += 2) {
                for (int x = box.left(); x <= box.right(); x += 2) {
                    white += qGray(image.pixel(x, y)) >= 0xF0;
                    ++all;
                }
            }
            QVERIFY2(white * 8 > all, where);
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
    QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32), form->picture().convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(picture::countAreas(saved.convertToFormat(QImage::Format_ARGB32), picture::black), 64);
}

// The picture is the one the drawing showed when the entry was chosen: the
// wheel over the 3D view, which the dialog over the window leaves live,
// steps the layer behind the dialog, and the file still holds layer 5,
// as its name says.
void TestPlanMenu::savedPictureIsTheOneChosen()
{
    iterate(3);
    type(form->AdvSpinEdit1, QStringLiteral("5"));
    const QImage chosen = form->picture().convertToFormat(QImage::Format_ARGB32);
    form->view3d->openbeside();
    QVERIFY(windowtest::waitForViewOpened(form->view3d.get()));
    form->activateWindow();
    QVERIFY(quarrymatetest::waitForActive(form.get()));
    choose(planmenu()->savepictureaction);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->selectedFiles().value(0).section('/', -1), QStringLiteral("menger-sponge-level-3-layer-5.png"));
    QWidget* picture = form->view3d->Picture;
    QWheelEvent notch(QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(picture, &notch);
    QCOMPARE(form->AdvSpinEdit1->Value(), 6);
    QVERIFY(form->picture().convertToFormat(QImage::Format_ARGB32) != chosen);
    typename_(dialog, scratch->filePath("menger-sponge-level-3-layer-5.png"));
    pressSave(dialog);
    const QString png = scratch->filePath("menger-sponge-level-3-layer-5.png");
    QTRY_VERIFY(QFile::exists(png));
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_ARGB32), chosen);
}

// Each row names the save, prepares a folder, names the file to type, and
// says the reason the error box must give (%F the folder, %E the system's
// words for a folder that cannot be written to); "" for a cancel, which
// writes nothing and says nothing.
void TestPlanMenu::failuresLeaveEverythingAsItWas_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    for (const char* save : {"plan", "picture", "model"}) {
        QTest::addRow("%s: unwritable folder", save) << save << "unwritable"
                                                     << "the folder \u201C%F\u201D cannot be written to (%E)";
        QTest::addRow("%s: missing folder", save) << save << "missing" << "the folder \u201C%F/missing\u201D does not exist";
        QTest::addRow("%s: read-only file", save) << save << "readonly" << "the file is read-only";
        QTest::addRow("%s: full disk", save) << save << "full" << "the disk is full (No space left on device)";
        QTest::addRow("%s: cancel", save) << save << "cancel" << "";
    }
    // The drawing area has no width left when the entry is chosen.
    QTest::addRow("picture: no picture to take") << "picture" << "untaken" << "the picture could not be taken";
}

void TestPlanMenu::failuresLeaveEverythingAsItWas()
{
    QFETCH(QString, save);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const bool plan = save == "plan";
    const bool model = save == "model";
    const QString folder = scratch->filePath("target");
    QDir().mkpath(folder);
    QString typed = folder + (plan ? "/plan.pdf" : model ? "/model.obj" : "/picture.png");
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
    const bool keepsOld = kind == "readonly" || kind == "full" || kind == "cancel" || kind == "untaken";
    if (keepsOld) {
        QFile file(typed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        if (kind == "readonly")
            QVERIFY(QFile::setPermissions(typed, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    if (kind == "full") {
        // Whatever room is left is taken, so that even a small picture finds none.
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(QStorageInfo(folder).bytesAvailable(), 'x'));
        filler.close();
    }
    const QStringList before = entries(folder);

    // A level-4 layer 0 makes a picture too large for the small disk.
    const int splits = plan ? 3 : 4;
    iterate(splits);
    // The picture is taken as the entry is chosen.
    if (kind == "untaken") {
        form->resize(200, windowSize(*form).height());
        QTRY_COMPARE(form->PaintBox1->width(), 0);
    }
    // No right click reaches a drawing area with no width: its entry is
    // chosen as its key would choose it.
    if (kind == "untaken")
        planmenu()->savepictureaction->trigger();
    else
        choose(plan ? planmenu()->saveplanaction : model ? planmenu()->savemodelaction : planmenu()->savepictureaction);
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
        // The whole text: the file, and the reason the system gave in plain
        // words, never a cancel nobody asked for.
        const QString written = kind == "missing" && !plan ? typed + (model ? ".obj" : ".png") : typed;
        const QString why = QString(reason)
                                .replace(QStringLiteral("%F"), folder)
                                .replace(QStringLiteral("%E"), geteuid() == 0 ? QStringLiteral("Read-only file system")
                                                                              : QStringLiteral("Permission denied"));
        QCOMPARE(box->text(), QStringLiteral("Could not save the %1 as \u201C%2\u201D: %3. Nothing was written.")
                                  .arg(save, written, why));
        box->close();
    }
    QCOMPARE(entries(folder), before);
    if (keepsOld)
        QCOMPARE(bytesof(typed), old);
    // The window goes on.
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    QCOMPARE(readout(*form), expected(digitrule::blocks(1, splits), digitrule::rest(1, digitrule::layers(splits), splits)));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A picture is written in the format its name asks for where there is a
// writer for it; any other name gets ".png" added, so that the bytes of every
// file match its name.
void TestPlanMenu::savedPictureTakesTheFormatOfItsName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("JPEG") << "layer.jpg" << "layer.jpg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("BMP") << "layer.bmp" << "layer.bmp" << QByteArray("BM");
    QTest::newRow("capital PNG") << "layer.PNG" << "layer.PNG" << QByteArray("\x89PNG\r\n");
    QTest::newRow("no picture format") << "layer.txt" << "layer.txt.png" << QByteArray("\x89PNG\r\n");
}

void TestPlanMenu::savedPictureTakesTheFormatOfItsName()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, signature);
    iterate(2);
    choose(planmenu()->savepictureaction);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    typename_(dialog, scratch->filePath(typed));
    pressSave(dialog);
    const QString path = scratch->filePath(written);
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(entries(scratch->path()), QStringList{written});
    QVERIFY2(bytesof(path).startsWith(signature), qPrintable(bytesof(path).left(8).toHex()));
    const QImage saved(path);
    QCOMPARE(saved.size(), form->picture().size());
    if (signature != "\xFF\xD8\xFF")
        QCOMPARE(picture::countAreas(saved.convertToFormat(QImage::Format_ARGB32), picture::black), 64);
}

// The type chosen in "Files of type" writes a name without one of the four
// endings; a name with one is written as that type. The next dialog offers
// the type chosen last.
void TestPlanMenu::savedModelTakesTheTypeChosen_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("OBJ, as offered") << "Wavefront OBJ (*.obj)" << "ball" << "ball.obj" << QByteArray("# Sphere, diameter 5\n");
    QTest::newRow("STL") << "STL (*.stl)" << "ball" << "ball.stl" << QByteArray("Quarrymate");
    QTest::newRow("VOX") << "MagicaVoxel (*.vox)" << "ball" << "ball.vox" << QByteArray("VOX \x96\0\0\0", 8);
    QTest::newRow("block list") << "Block list (*.csv)" << "ball" << "ball.csv" << QByteArray("column,row,layer\n");
    QTest::newRow("a block list named as OBJ") << "Block list (*.csv)" << "ball.obj" << "ball.obj" << QByteArray("# Sphere");
    QTest::newRow("another ending") << "Block list (*.csv)" << "ball.v2" << "ball.v2.csv" << QByteArray("column,row,layer\n");
}

void TestPlanMenu::savedModelTakesTheTypeChosen()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, signature);
    diameter(5);
    choose(planmenu()->savemodelaction);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Wavefront OBJ (*.obj)"));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    // Chosen from the keyboard, as a person steps down the list.
    types->setFocus();
    for (int i = 0; i < types->findText(filter); ++i)
        QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(dialog->selectedNameFilter(), filter);
    typename_(dialog, scratch->filePath(typed));
    pressSave(dialog);
    const QString path = scratch->filePath(written);
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(entries(scratch->path()), QStringList{written});
    const QByteArray bytes = bytesof(path);
    QVERIFY2(bytes.startsWith(signature), qPrintable(bytes.left(24).toHex()));
    if (signature.startsWith("column")) {
        // Every block of the shell rule, one a line, by layer, row and column.
        QStringList lines{"column,row,layer"};
        for (int k = 0; k < 5; ++k)
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 5; ++i)
                    if (shellrule::inShell(5, i, j, k))
                        lines << QStringLiteral("%1,%2,%3").arg(i).arg(j).arg(k);
        QCOMPARE(QString::fromLatin1(bytes).split('\n', Qt::SkipEmptyParts), lines);
    }
    // Offered first the next time, the name with its ending.
    choose(planmenu()->savemodelaction);
    dialog = savedialog();
    QVERIFY(dialog);
    const QString suffix = QFileInfo(written).suffix();
    QCOMPARE(dialog->selectedFiles().value(0).section('/', -1), QStringLiteral("sphere-5.") + suffix);
    QVERIFY2(dialog->selectedNameFilter().endsWith(QStringLiteral("(*.%1)").arg(suffix)),
             qPrintable(dialog->selectedNameFilter()));
    dialog->reject();
}

// Ctrl+E from a field opens the model's dialog; with no sponge it does nothing.
void TestPlanMenu::modelKeyWorksFromAField()
{
    QVERIFY(quarrymatetest::waitForActive(form.get()));
    form->AdvSpinEdit1->setFocus();
    QTRY_VERIFY(form->AdvSpinEdit1->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    QTest::qWait(200);
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<QFileDialog*>(widget) && widget->isVisible()));
    iterate(2);
    form->AdvSpinEdit1->setFocus();
    QTRY_VERIFY(form->AdvSpinEdit1->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Save Model"));
    QCOMPARE(dialog->selectedFiles().value(0).section('/', -1), QStringLiteral("menger-sponge-level-2.obj"));
    QCOMPARE(form->AdvSpinEdit1->Value(), 0);
    dialog->reject();
    QTRY_VERIFY(form->AdvSpinEdit1->hasFocus());
}

// Each row names the file typed and the file written; the files marked exist
// beforehand. A question must come for every one that is replaced, and a
// "no" leaves every byte of every file.
void TestPlanMenu::noFileIsReplacedWithoutAQuestion_data()
{
    QTest::addColumn<bool>("model");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("yes");
    // Pictures as PNG unless named JPEG; models in the type offered (OBJ)
    // unless named as another one.
    const struct {
        bool model;
        const char* typed;
        const char* written;
    } names[] = {{false, "x.png", "x.png"}, {false, "x", "x.png"},        {false, "x.jpg", "x.jpg"},
                 {false, "x.svg", "x.svg.png"}, {false, "x.v2", "x.v2.png"}, {false, "x.pdf", "x.pdf.png"},
                 {true, "x.obj", "x.obj"},     {true, "x", "x.obj"},         {true, "x.stl", "x.stl"},
                 {true, "x.v2", "x.v2.obj"}};
    for (const auto& name : names) {
        const char* kind = name.model ? "model" : "picture";
        for (bool yes : {true, false}) {
            const char* answer = yes ? "yes" : "no";
            QTest::addRow("%s %s over %s, %s", kind, name.typed, name.written, answer)
                << name.model << name.typed << name.written << QStringList{name.written} << yes;
            if (QString(name.typed) != QString(name.written) && QString(name.typed).contains('.'))
                QTest::addRow("%s %s over both, %s", kind, name.typed, answer)
                    << name.model << name.typed << name.written << QStringList{name.typed, name.written} << yes;
        }
    }
}

void TestPlanMenu::noFileIsReplacedWithoutAQuestion()
{
    QFETCH(bool, model);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QStringList, existing);
    QFETCH(bool, yes);
    for (const QString& name : existing) {
        QFile file(scratch->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("older " + name.toUtf8());
    }
    QStringList asked;
    bool answering = true;
    poll(form.get(), [&] {
        if (!answering)
            return true;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->text().contains(QStringLiteral("already exists"))) {
            asked << box->text().section(QStringLiteral(" already exists"), 0, 0);
            QTest::mouseClick(box->button(yes ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
        }
        return false;
    });
    iterate(2);
    choose(model ? planmenu()->savemodelaction : planmenu()->savepictureaction);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    typename_(dialog, scratch->filePath(typed));
    pressSave(dialog);
    const QString path = scratch->filePath(written);
    const QByteArray signature = model ? (written.endsWith(".stl") ? QByteArray("Quarrymate")
                                                                  : QByteArray("# Menger sponge, level 2\n"))
                                       : typed.endsWith(".jpg") ? QByteArray("\xFF\xD8\xFF")
                                                                : QByteArray("\x89PNG");
    if (yes) {
        QTRY_VERIFY(bytesof(path).startsWith(signature));
    } else {
        // A "no" goes back to the dialog, the name as typed.
        QTRY_VERIFY(!asked.isEmpty());
        QTest::qWait(300);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), scratch->filePath(typed));
        dialog->reject();
    }
    answering = false;
    for (const QString& name : existing) {
        const bool replaced = yes && name == written;
        QVERIFY2(asked.contains(name) || !replaced, qPrintable(name + " replaced unasked; asked: " + asked.join(", ")));
        if (!replaced)
            QCOMPARE(bytesof(scratch->filePath(name)), "older " + name.toUtf8());
    }
    // One question, about the file that is written, whatever else exists.
    QCOMPARE(asked, QStringList{written});
    QCOMPARE(errorBoxes().size(), size_t(0));
}

// Whatever ending is typed, the file written is named for what it holds:
// a plan is a PDF, a picture the format its ending names or else a PNG, a
// model the type its ending names or else the type chosen; a name ending in
// a dot takes the ending in place of that dot.
void TestPlanMenu::theNameWrittenSaysWhatTheFileIs_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("starts");
    const QByteArray pdf("%PDF-"), png("\x89PNG"), obj("# ");
    QTest::newRow("plan.txt") << "plan" << "plan.txt" << "plan.txt.pdf" << pdf;
    QTest::newRow("plan g.") << "plan" << "g." << "g.pdf" << pdf;
    QTest::newRow("plan g..") << "plan" << "g.." << "g.pdf" << pdf;
    QTest::newRow("plan p") << "plan" << "p" << "p.pdf" << pdf;
    QTest::newRow("plan P.PDF") << "plan" << "P.PDF" << "P.PDF" << pdf;
    QTest::newRow("picture g.") << "picture" << "g." << "g.png" << png;
    QTest::newRow("model g.") << "model" << "g." << "g.obj" << obj;
    QTest::newRow("model g.stl") << "model" << "g.stl" << "g.stl" << QByteArray("Quarrymate");
}

void TestPlanMenu::theNameWrittenSaysWhatTheFileIs()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, starts);
    iterate(1);
    choose(entry == "plan" ? planmenu()->saveplanaction
                           : entry == "picture" ? planmenu()->savepictureaction : planmenu()->savemodelaction);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    typename_(dialog, scratch->filePath(typed));
    pressSave(dialog);
    const QString path = scratch->filePath(written);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 10000);
    QTRY_VERIFY(!form->planwriter->writing());
    QCOMPARE(entries(scratch->path()), QStringList{written});
    QVERIFY2(bytesof(path).startsWith(starts), bytesof(path).left(16).constData());
    if (entry == "plan")
        QVERIFY(pagetexts(path).value(0).contains(QStringLiteral("Menger sponge, level 1")));
    QCOMPARE(errorBoxes().size(), size_t(0));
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
    const TWriteResult result = savefile(folder, [&](QIODevice&) {
        wrote = true;
        return TWriteResult::done();
    });
    QVERIFY(!result.wrote && !wrote);
    QCOMPARE(result.reason, QStringLiteral("that name belongs to a folder"));
    QCOMPARE(entries(scratch->path()), QStringList{"plan.pdf"});
}

// The plan's dialog offers the two layouts as its kinds of file, sheets first;
// the one chosen is the one written, and the next dialog offers sheets again.
void TestPlanMenu::theDialogOffersBothLayouts()
{
    iterate(3);
    const QString sheets = QStringLiteral("Sheets with large cells (*.pdf)");
    const QString compact = QStringLiteral("One page per layer (*.pdf)");
    const QString name = QStringLiteral("Menger sponge, level 3");
    for (const bool choosecompact : {true, false}) {
        choose(planmenu()->saveplanaction);
        QFileDialog* dialog = savedialog();
        QVERIFY(dialog);
        auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(kinds && kinds->isVisible() && kinds->isEnabled());
        QCOMPARE(kinds->count(), 2);
        QCOMPARE(kinds->itemText(0), sheets);
        QCOMPARE(kinds->itemText(1), compact);
        QCOMPARE(kinds->currentText(), sheets);
        if (choosecompact) {
            QTest::mouseClick(kinds, Qt::LeftButton);
            QTRY_VERIFY(kinds->view()->isVisible());
            QTest::keyClick(kinds->view(), Qt::Key_Down);
            QTest::keyClick(kinds->view(), Qt::Key_Return);
            QTRY_VERIFY(!kinds->view()->isVisible());
            QCOMPARE(kinds->currentText(), compact);
            // The other layout is another plan, offered under another name.
            QCOMPARE(dialog->selectedFiles().value(0).section('/', -1),
                     QStringLiteral("menger-sponge-level-3-one-page-per-layer.pdf"));
        } else {
            QCOMPARE(dialog->selectedFiles().value(0).section('/', -1), QStringLiteral("menger-sponge-level-3.pdf"));
        }
        const QString path = scratch->filePath(choosecompact ? "compact.pdf" : "sheets.pdf");
        typename_(dialog, path);
        pressSave(dialog);
        QTRY_VERIFY(QFile::exists(path));
        const QStringList pages = pagetexts(path);
        if (choosecompact) {
            // The totals, the table on one page, and a page a layer.
            QCOMPARE(pages.size(), 29);
            QVERIFY(pages[1].startsWith(name + ": materials, layer by layer\n"));
            for (int layer = 0; layer < 27; ++layer) {
                QVERIFY2(pages[layer + 2].startsWith(layerheading(name, layer, 27) + "\n"), qPrintable(pages[layer + 2]));
                QVERIFY(!pages[layer + 2].contains("row by row"));
            }
        } else {
            const PlanRead plan = readplan(pages, name, 27);
            QCOMPARE(plan.pagesread, pages.size());
            for (int layer = 0; layer < 27; ++layer)
                QVERIFY(!plan.sheets[layer].empty() && !plan.rows[layer].isEmpty());
        }
    }
}

void TestPlanMenu::cancellingTheProgressWritesNothing()
{
    const QString path = scratch->filePath("plan.pdf");
    iterate(4);
    form->planwriter->progressdelay = 0;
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
// The Shapes page set by keys: the shape's choice, then its fields.
void TestPlanMenu::shape(int kind, int width, int depth, int height, int wall)
{
    showPage(*form, 2);
    TShapesPage* page = form->shapespage;
    page->ShapeBox->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(page->ShapeBox, Qt::Key_Home);
    for (int i = 0; i < kind; ++i)
        QTest::keyClick(page->ShapeBox, Qt::Key_Down);
    type(page->WidthField, QString::number(width));
    type(page->DepthField, QString::number(depth));
    type(page->HeightField, QString::number(height));
    type(page->WallField, QString::number(wall));
    leave(page->WallField);
}

// The layers typed into the save dialog's fields: Alt+Y goes to the first,
// Tab to the second.
void TestPlanMenu::chooselayers(QFileDialog* dialog, int from, int to)
{
    auto* first = dialog->findChild<QSpinBox*>(QStringLiteral("planFirstLayer"));
    auto* last = dialog->findChild<QSpinBox*>(QStringLiteral("planLastLayer"));
    QVERIFY(first && last && first->isVisible() && last->isVisible());
    dialog->activateWindow();
    QVERIFY(quarrymatetest::waitForActive(dialog));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Y, Qt::AltModifier);
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(first, QString::number(from));
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(last->hasFocus());
    QTest::keyClick(last, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(last, QString::number(to));
}

// Layers 2 to 4 of a torus, typed the other way round: the name offered
// says so, in both layouts, and the plan read back by pdftotext holds
// those layers alone, its blocks counted by the tests' rule of the shapes,
// its pages numbered among themselves.
void TestPlanMenu::someLayersOfAShapeChosenByKeys()
{
    shape(3, 48, 36, 6, 2);
    const QString name = QStringLiteral("Torus, 48 \u00d7 36 \u00d7 6, wall 2");
    choose(planmenu()->saveplanaction);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    auto shown = [dialog] { return dialog->selectedFiles().value(0).section('/', -1); };
    QCOMPARE(shown(), QStringLiteral("torus-48x36x6-wall-2.pdf"));
    QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("planLastLayer"))->value(), 5);
    chooselayers(dialog, 4, 2);
    QCOMPARE(shown(), QStringLiteral("torus-48x36x6-wall-2-layers-2-4.pdf"));
    auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    kinds->setFocus(Qt::TabFocusReason);
    QTest::keyClick(kinds, Qt::Key_Down);
    QCOMPARE(shown(), QStringLiteral("torus-48x36x6-wall-2-layers-2-4-one-page-per-layer.pdf"));
    QTest::keyClick(kinds, Qt::Key_Up);
    QCOMPARE(shown(), QStringLiteral("torus-48x36x6-wall-2-layers-2-4.pdf"));
    const QString path = scratch->filePath(QStringLiteral("part.pdf"));
    typename_(dialog, path);
    pressSave(dialog);
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY(errorBoxes().empty());

    const shapesrule::Shape rule{shapesrule::Kind::torus, 48, 36, 6, 2, false, shapesrule::Axis::upright, false};
    std::int64_t total = 0;
    for (int l = 2; l <= 4; ++l) {
        for (int r = 0; r < 36; ++r) {
            for (int c = 0; c < 48; ++c) {
                const shapesrule::Cell cell = shapesrule::cell(rule, c, r, l);
                QVERIFY(!shapesrule::nearboundary(rule, cell));
                total += shapesrule::block(rule, cell);
            }
        }
    }
    const QStringList pages = pagetexts(path);
    QVERIFY(pages.size() > 3);
    QVERIFY2(pages[0].contains(QStringLiteral("Blocks of these layers: %1 blocks")
                                   .arg(QString::fromStdString(countrule::grouped(total)))),
             qPrintable(pages[0]));
    QVERIFY(pages[0].contains(QStringLiteral("Layers: 3 of 6, layers 2 to 4")));
    QVERIFY(pages[1].startsWith(name + QStringLiteral(": materials, layer by layer, layers 2\u20134\n")));
    std::set<int> layers;
    for (int page = 0; page < pages.size(); ++page) {
        QVERIFY(pages[page].contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size())));
        for (int l = 0; l < 6; ++l) {
            if (pages[page].startsWith(layerheading(name, l, 6)))
                layers.insert(l);
        }
    }
    QCOMPARE(layers, (std::set<int>{2, 3, 4}));
}

// Ten layers of the largest ellipsoid, chosen by keys: the progress counts
// their pages, and a cancel between two of them writes nothing.
void TestPlanMenu::cancellingSomeLayersOfTheLargestShape()
{
    shape(0, 384, 384, 384, 1);
    QTRY_COMPARE(form->shapespage->shape().name(), std::string("Ellipsoid, 384 \u00d7 384 \u00d7 384, wall 1"));
    const QString path = scratch->filePath(QStringLiteral("ten.pdf"));
    form->planwriter->progressdelay = 0;
    bool cancelled = false;
    int pages = 0;
    poll(form.get(), [&] {
        auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("planProgress"));
        if (!progress || !progress->isVisible() || progress->value() < 3)
            return false;
        pages = progress->maximum();
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        return cancelled = true;
    });
    choose(planmenu()->saveplanaction);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    chooselayers(dialog, 187, 196);
    QCOMPARE(dialog->selectedFiles().value(0).section('/', -1),
             QStringLiteral("ellipsoid-384x384x384-wall-1-layers-187-196.pdf"));
    typename_(dialog, path);
    pressSave(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(cancelled, 30000);
    QTest::qWait(300);
    // The totals, the table, and the sheets and rows of ten layers.
    QVERIFY2(pages > 10 * 2 + 2, qPrintable(QString::number(pages)));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(entries(scratch->path()), QStringList{});
    QVERIFY(errorBoxes().empty());
    QVERIFY(!form->planwriter->writing());
}

#include "test_planmenu.moc"
