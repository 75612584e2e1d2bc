// Memory running out at every allocation of every handler at its largest
// size: each handler is run through the real widgets with its k-th allocation
// failing, for k = 1, 2, ... until a run no longer reaches k. After every
// failed run the program goes on, the failure was shown once (the "Show
// Layer:" handler ends quietly instead), the models are whole, and the next
// handlers answer by the digit rule and the shell rule.

#include "digitrule.h"
#include "offsetrule.h"
#include "failingnew.h"
#include "main/drawingmenu.h"
#include "main/planwriter.h"
#include "picture.h"
#include "shellrule.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "testmain.h"
#include "toolkit/application.h"
#include "windowtest.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace windowtest;

namespace {

enum class Handler { Iterate, ShowLayer, Reset, Diameter, Layer };
// An entry of the drawing area's menu, and the part of it that runs short of
// memory: choosing it (up to the open dialog), or writing the file chosen.
enum class Entry { CopyPicture, SavePicture, SavePlan };
enum class Phase { Choosing, Writing };

// Every k up to a few hundred, then k grows by a tenth each run.
std::uint64_t nextK(std::uint64_t k)
{
    return k < 300 ? k + 1 : k + k / 10;
}

// The allocations the runs fail. Every allocation, as above, unless
// QUARRYMATE_ALLOCATIONS is "sites" (the sanitizer pass, where a run costs
// far more): then one run with nothing failing notes each allocation's site,
// the test program's frames on its stack, and only the first allocation of
// each site is failed, then one k past the last, which no run reaches.
class TAllocations
{
public:
    explicit TAllocations(std::uint64_t (*every)(std::uint64_t))
        : every(every)
        , bysite(qEnvironmentVariable("QUARRYMATE_ALLOCATIONS") == QStringLiteral("sites"))
    {
    }
    // Whether a first run must note the sites, with arm() and disarm().
    bool noting() const { return bysite && !noted; }
    void arm(std::uint64_t k) const
    {
        if (noting())
            failingnew::record();
        else
            failingnew::arm(long(k));
    }
    void disarm()
    {
        failingnew::disarm();
        if (!noting())
            return;
        const std::vector<const void*> sites = failingnew::recorded();
        std::vector<const void*> seen;
        for (std::size_t i = 0; i < sites.size(); ++i) {
            if (sites[i] && std::find(seen.begin(), seen.end(), sites[i]) == seen.end()) {
                seen.push_back(sites[i]);
                chosen.push_back(i + 1);
            }
        }
        chosen.push_back(sites.size() + 1);
        noted = true;
    }
    std::uint64_t first() const { return bysite ? chosen.front() : 1; }
    std::uint64_t after(std::uint64_t k) const
    {
        if (!bysite)
            return every(k);
        const auto later = std::upper_bound(chosen.begin(), chosen.end(), k);
        return later != chosen.end() ? *later : k + k / 10 + 1;
    }

private:
    std::uint64_t (*every)(std::uint64_t);
    bool bysite;
    bool noted = false;
    std::vector<std::uint64_t> chosen;
};

// Walks the whole tree once: every leaf lies at depth `depth`, and the leaves
// of each layer number what the digit rule says.
bool wholeSponge(const TMengerCube& root, int depth)
{
    std::vector<std::int64_t> perLayer(static_cast<std::size_t>(digitrule::layers(depth)), 0);
    bool even = true;
    auto walk = [&](auto& self, const TMengerCube& cube, int level) -> void {
        if (!cube.iterated) {
            even = even && level == depth && cube.height >= 0 && cube.height < std::ssize(perLayer);
            if (even)
                ++perLayer[static_cast<std::size_t>(cube.height)];
            return;
        }
        for (int s = 0; s < 27; ++s) {
            if (const TMengerCube* sub = cube.sub(s))
                self(self, *sub, level + 1);
        }
    };
    walk(walk, root, 0);
    if (!even)
        return false;
    for (std::int64_t layer = 0; layer < std::ssize(perLayer); ++layer) {
        if (perLayer[static_cast<std::size_t>(layer)] != digitrule::blocks(layer, depth))
            return false;
    }
    return true;
}

// Closes every error box on the screen and returns how many there were.
int closeErrorBoxes(QStringList& texts)
{
    const auto boxes = errorBoxes();
    for (QMessageBox* box : boxes) {
        texts << box->windowTitle() + u'|' + box->text();
        box->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(boxes.size());
}

} // namespace

Q_DECLARE_METATYPE(Handler)
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Phase)

class TestOutOfMemory : public QObject
{
    Q_OBJECT

private slots:
    void everyAllocationOfEveryHandler_data();
    void everyAllocationOfEveryHandler();
    void everyAllocationOfEveryMenuEntry_data();
    void everyAllocationOfEveryMenuEntry();
    void failedRebuildThenEveryReader();
    void failureOutsideAnyHandler();

private:
    void setUp(Handler handler);
    void act(Handler handler);
    TNotifyEvent& handlerOf(Handler handler);
    void checkSponge(Handler handler);
    void checkSphere();
    std::int64_t shownCells(int d, int layer) const;
    void checkShownAgrees();
    TDrawingMenu* planmenu() { return form->drawingmenu; }
    QAction* actionOf(Entry entry);
    void choose(Entry entry, TAllocations& allocations, std::uint64_t k);
    QFileDialog* openDialog();
    void write(Entry entry, const QString& path, TAllocations& allocations, std::uint64_t k);
    void checkWritten(Entry entry, const QString& path, bool sponge, int diameter = 64);

    std::unique_ptr<TForm1> form;
    // The layers "Show Layer:" and "Layer:" show.
    int spongeLayer = 0;
    int sphereLayer = 0;
};

void TestOutOfMemory::everyAllocationOfEveryHandler_data()
{
    QTest::addColumn<Handler>("handler");
    QTest::newRow("the fourth Iterate") << Handler::Iterate;
    QTest::newRow("Show Layer: at level 4") << Handler::ShowLayer;
    QTest::newRow("Reset at level 4") << Handler::Reset;
    QTest::newRow("Diameter: 64") << Handler::Diameter;
    QTest::newRow("Layer: at diameter 64") << Handler::Layer;
}

TNotifyEvent& TestOutOfMemory::handlerOf(Handler handler)
{
    switch (handler) {
    case Handler::Iterate: return form->AdvGlowButton1->OnClick;
    case Handler::ShowLayer: return form->AdvSpinEdit1->OnChange;
    case Handler::Reset: return form->AdvGlowButton2->OnClick;
    case Handler::Diameter: return form->AdvSpinEdit2->OnChange;
    case Handler::Layer: break;
    }
    return form->AdvSpinEdit3->OnChange;
}

// Brings a new window to the moment just before the handler runs. The pointer
// rests on the drawing, so that every handler also rewrites its read-out.
void TestOutOfMemory::setUp(Handler handler)
{
    form = open();
    quarrymatetest::movePointer(form->PaintBox1, QPoint(100, 100));
    spongeLayer = 0;
    sphereLayer = 0;
    switch (handler) {
    case Handler::Iterate:
        for (int i = 0; i < 3; ++i)
            click(form->AdvGlowButton1);
        break;
    case Handler::ShowLayer:
    case Handler::Reset:
        for (int i = 0; i < 4; ++i)
            click(form->AdvGlowButton1);
        break;
    case Handler::Diameter:
        showPage(*form, 1);
        break;
    case Handler::Layer:
        showPage(*form, 1);
        paste(form->AdvSpinEdit2, QStringLiteral("64"));
        break;
    }
}

void TestOutOfMemory::act(Handler handler)
{
    switch (handler) {
    case Handler::Iterate: click(form->AdvGlowButton1); break;
    case Handler::Reset: click(form->AdvGlowButton2); break;
    case Handler::ShowLayer:
        paste(form->AdvSpinEdit1, QStringLiteral("40"));
        spongeLayer = 40;
        break;
    case Handler::Diameter:
        paste(form->AdvSpinEdit2, QStringLiteral("64"));
        break;
    case Handler::Layer:
        paste(form->AdvSpinEdit3, QStringLiteral("32"));
        sphereLayer = 32;
        break;
    }
}

// The sponge is whole at the level the window shows, exactly one of "Iterate"
// and "Reset" shows, and the next handlers answer right: "Reset" if it shows,
// "Iterate", and a new layer. A "Reset" that failed after the sponge was gone
// may still show; clicking it again finishes it.
void TestOutOfMemory::checkSponge(Handler handler)
{
    const int level = form->iteration;
    QVERIFY(level >= 0 && level <= 4);
    if (form->meng) {
        QVERIFY2(wholeSponge(*form->meng, level), "the tree is not the sponge of the level shown");
        QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: %1").arg(level));
    } else {
        QCOMPARE(level, 0);
    }
    QVERIFY(form->AdvGlowButton1->isVisible() != form->AdvGlowButton2->isVisible());
    if (level == 4)
        QVERIFY(form->AdvGlowButton2->isVisible());
    else if (form->AdvGlowButton2->isVisible())
        QCOMPARE(handler, Handler::Reset);
    int next = level + 1;
    if (form->AdvGlowButton2->isVisible()) {
        click(form->AdvGlowButton2);
        QVERIFY(!form->meng);
        QVERIFY(form->AdvGlowButton1->isVisible());
        next = 1;
    }
    click(form->AdvGlowButton1);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: %1").arg(next));
    QVERIFY(wholeSponge(*form->meng, next));
    for (int layer : {spongeLayer, 1}) {
        if (layer != spongeLayer)
            paste(form->AdvSpinEdit1, QString::number(layer));
        const std::int64_t size = digitrule::layers(next);
        QCOMPARE(readout(*form), expected(digitrule::blocks(layer, next), digitrule::rest(layer, size, next)));
        QCOMPARE(picture::countAreas(form->PaintBox1->picture(), picture::black), digitrule::blocks(layer, next));
    }
}

// The black squares of a sphere's layer that the drawing area has room for.
std::int64_t TestOutOfMemory::shownCells(int d, int layer) const
{
    const int side = form->drawsize;
    const QSize area = form->PaintBox1->size();
    std::int64_t n = 0;
    for (int i = 0; i < d; ++i) {
        for (int j = 0; j < d; ++j)
            n += side >= 3 && i * side + 1 < area.width() && j * side + 1 < area.height() && shellrule::inShell(d, i, j, layer);
    }
    return n;
}

// The next diameter and layer answer right, whatever the failed handler left.
void TestOutOfMemory::checkSphere()
{
    type(form->AdvSpinEdit2, QStringLiteral("63"));
    for (int layer : {sphereLayer, 20}) {
        if (layer != sphereLayer)
            paste(form->AdvSpinEdit3, QString::number(layer));
        QCOMPARE(form->AdvSpinEdit3->MaxValue, 62);
        QCOMPARE(readout(*form), expected(shellrule::cells(63, layer), shellrule::rest(63, layer, 63)));
        QCOMPARE(picture::countAreas(form->PaintBox1->picture(), picture::black), shownCells(63, layer));
    }
}

// The record of what the drawing shows, which names the pictures and the
// side panel's line, says what the window says: the sponge's level that
// "Iterations: " reads, or the sphere's grid.
void TestOutOfMemory::checkShownAgrees()
{
    const TDrawnLayer& shown = form->shown;
    const QString name = form->picturename();
    // The line's words for a solid of `layers` layers, drawn at `layer`.
    const auto line = [&](const QString& solid, std::int64_t layers) {
        if (shown.layer() >= layers)
            return QStringLiteral("%1: layer %2 is past the last layer, %3").arg(solid).arg(shown.layer()).arg(layers - 1);
        return QStringLiteral("%1: layer %2 of %3").arg(solid).arg(shown.layer()).arg(layers);
    };
    switch (shown.shape().kind()) {
    case TShape::TKind::sponge:
        QCOMPARE(shown.shape().level(), form->Label1->Caption().mid(12).toInt());
        QCOMPARE(drawnline(*form), line(QStringLiteral("Menger sponge, level %1").arg(shown.shape().level()),
                                        digitrule::layers(shown.shape().level())));
        QCOMPARE(name, QStringLiteral("menger-sponge-level-%1-layer-%2.png").arg(shown.shape().level()).arg(shown.layer()));
        QCOMPARE(picture::countAreas(form->PaintBox1->picture(), picture::black),
                 digitrule::blocks(shown.layer(), shown.shape().level()));
        break;
    case TShape::TKind::sphere:
        QCOMPARE(shown.shape().diameter(), form->sphere->heldside());
        QCOMPARE(drawnline(*form),
                 line(QStringLiteral("Sphere, diameter %1").arg(shown.shape().diameter()), shown.shape().diameter()));
        QCOMPARE(name, QStringLiteral("sphere-%1-layer-%2.png").arg(shown.shape().diameter()).arg(shown.layer()));
        break;
    case TShape::TKind::none:
        QCOMPARE(drawnline(*form), QStringLiteral("Nothing drawn yet"));
        QCOMPARE(name, QStringLiteral("quarrymate.png"));
        QCOMPARE(picture::countAreas(form->PaintBox1->picture(), picture::black), 0);
        break;
    case TShape::TKind::ellipsoid:
    case TShape::TKind::cylinder:
    case TShape::TKind::cone:
    case TShape::TKind::torus:
        QFAIL(qPrintable(QStringLiteral("the drawing shows a solid of the Shapes page, which none of these handlers draws: ") + drawnline(*form)));
    }
}

void TestOutOfMemory::everyAllocationOfEveryHandler()
{
    QFETCH(Handler, handler);
    const bool quiet = handler == Handler::ShowLayer;
    const bool sponge = handler == Handler::Iterate || handler == Handler::ShowLayer || handler == Handler::Reset;

    TAllocations allocations(nextK);
    auto run = [&](std::uint64_t k) {
        setUp(handler);
        TNotifyEvent& slot = handlerOf(handler);
        const TNotifyEvent original = slot;
        slot = [original, k, &allocations](QObject* sender) {
            allocations.arm(k);
            try {
                original(sender);
            } catch (...) {
                allocations.disarm();
                throw;
            }
            allocations.disarm();
        };
        act(handler);
        slot = original;
    };
    if (allocations.noting()) {
        run(0);
        QVERIFY(!allocations.noting());
        QStringList texts;
        QCOMPARE(closeErrorBoxes(texts), 0);
    }
    std::uint64_t runs = 0;
    for (std::uint64_t k = allocations.first();; k = allocations.after(k)) {
        run(k);
        const bool failed = failingnew::failed();
        failingnew::disarm();
        ++runs;

        QStringList texts;
        const int boxes = closeErrorBoxes(texts);
        if (!failed) {
            QCOMPARE(boxes, 0);
            if (sponge)
                checkSponge(handler);
            else
                checkSphere();
            break;
        }
        const QString where = QStringLiteral("allocation %1 failing").arg(k);
        QVERIFY2(boxes == (quiet ? 0 : 1), qPrintable(where + QStringLiteral(": %1 error boxes").arg(boxes)));
        if (!quiet)
            QCOMPARE(texts.front(), QStringLiteral("Quarrymate|Out of memory."));
        checkShownAgrees();
        if (sponge)
            checkSponge(handler);
        else
            checkSphere();
        if (QTest::currentTestFailed()) {
            qWarning("%s", qPrintable(where));
            return;
        }
    }
    qInfo("%llu runs", static_cast<unsigned long long>(runs));
    form.reset();
}

void TestOutOfMemory::everyAllocationOfEveryMenuEntry_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("sponge");
    for (bool sponge : {true, false}) {
        const char* solid = sponge ? "sponge at level 4" : "sphere at 64";
        QTest::addRow("Copy Picture, %s", solid) << Entry::CopyPicture << Phase::Choosing << sponge;
        QTest::addRow("Save Picture\u2026 chosen, %s", solid) << Entry::SavePicture << Phase::Choosing << sponge;
        QTest::addRow("Save Picture\u2026 written, %s", solid) << Entry::SavePicture << Phase::Writing << sponge;
        QTest::addRow("Save Plan\u2026 chosen, %s", solid) << Entry::SavePlan << Phase::Choosing << sponge;
        QTest::addRow("Save Plan\u2026 written, %s", solid) << Entry::SavePlan << Phase::Writing << sponge;
    }
}

QAction* TestOutOfMemory::actionOf(Entry entry)
{
    switch (entry) {
    case Entry::CopyPicture: return planmenu()->copyaction;
    case Entry::SavePicture: return planmenu()->savepictureaction;
    case Entry::SavePlan: break;
    }
    return planmenu()->saveplanaction;
}

QFileDialog* TestOutOfMemory::openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The entry as the menu runs it, with the k-th allocation failing.
void TestOutOfMemory::choose(Entry entry, TAllocations& allocations, std::uint64_t k)
{
    QAction* action = actionOf(entry);
    allocations.arm(k);
    action->trigger();
    allocations.disarm();
}

// The file chosen in the dialog is written once the dialog has closed, by a
// call posted to the window: that call runs with the k-th allocation failing.
// A plan is written one page a layer, the same writing as its sheets in a
// tenth of the pages, for the table to stay short.
void TestOutOfMemory::write(Entry entry, const QString& path, TAllocations& allocations, std::uint64_t k)
{
    actionOf(entry)->trigger();
    QFileDialog* dialog = openDialog();
    QVERIFY(dialog);
    if (entry == Entry::SavePlan)
        dialog->selectNameFilter(QStringLiteral("One page per layer (*.pdf)"));
    dialog->selectFile(path);
    // The old file here raises the question about replacing it: yes.
    poll(dialog, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->text().contains(QStringLiteral("already exists")))
            return false;
        box->button(QMessageBox::Yes)->click();
        return true;
    });
    static_cast<QDialog*>(dialog)->accept();
    allocations.arm(k);
    QCoreApplication::sendPostedEvents(form.get(), QEvent::MetaCall);
    allocations.disarm();
}

// The file the last run wrote is whole: the picture the drawing shows, or a
// plan of the solid that a reader opens.
void TestOutOfMemory::checkWritten(Entry entry, const QString& path, bool sponge, int diameter)
{
    if (entry == Entry::SavePicture) {
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_ARGB32),
                 form->picture().convertToFormat(QImage::Format_ARGB32));
        return;
    }
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {path});
    QVERIFY(pdfinfo.waitForFinished(60000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    const QString title = sponge ? QStringLiteral("Menger sponge, level 4") : QStringLiteral("Sphere, diameter %1").arg(diameter);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+%1\\n").arg(title))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+[1-9]"))), qPrintable(info));
}

// Each entry of the menu, for the largest sponge and sphere, with its k-th
// allocation failing for k = 1, 2, ..., 60, then every fifth more. After each failed run at most one
// error box shows, the file chosen keeps its old bytes and no other file is
// left beside it, the window, the tree and the record agree, and the entry
// then works.
void TestOutOfMemory::everyAllocationOfEveryMenuEntry()
{
    QFETCH(Entry, entry);
    QFETCH(Phase, phase);
    QFETCH(bool, sponge);
    QTemporaryDir folder;
    const QString path = folder.filePath(entry == Entry::SavePlan ? "plan.pdf" : "picture.png");
    const QByteArray old("an older file, which must stay as it is");
    // Opening a file dialog takes thousands of allocations, most of them
    // Qt's own, which move the failure on to the next of ours: past the first
    // few dozen k grows by a fifth each run, for the table to stay short.
    TAllocations allocations([](std::uint64_t k) { return k < 60 ? k + 1 : k + k / 5; });
    std::uint64_t runs = 0;
    for (std::uint64_t k = 1;; k = allocations.after(k)) {
        setUp(sponge ? Handler::ShowLayer : Handler::Layer);
        if (!sponge)
            paste(form->AdvSpinEdit3, QStringLiteral("32"));
        QApplication::clipboard()->clear();
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const QImage shown = form->picture();
        const bool noting = allocations.noting();
        if (phase == Phase::Choosing)
            choose(entry, allocations, k);
        else
            write(entry, path, allocations, k);
        if (noting) {
            // The run that noted the sites failed nothing; the runs start over.
            QStringList texts;
            QCOMPARE(closeErrorBoxes(texts), 0);
            if (QFileDialog* dialog = openDialog())
                dialog->reject();
            k = 0;
            continue;
        }
        const bool failed = failingnew::failed();
        ++runs;
        QStringList texts;
        const int boxes = closeErrorBoxes(texts);
        if (QFileDialog* dialog = openDialog())
            dialog->reject();
        const QString where = QStringLiteral("allocation %1 failing: ").arg(k);
        QVERIFY2(boxes <= (failed ? 1 : 0), qPrintable(where + texts.join(u',')));
        if (boxes == 1)
            QCOMPARE(texts.front(), QStringLiteral("Quarrymate|Out of memory."));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
        const QByteArray bytes = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        if (failed && phase == Phase::Writing)
            QVERIFY2(bytes == old, qPrintable(where + "the old file was replaced"));
        if (entry == Entry::CopyPicture && failed) {
            const QImage copied = QApplication::clipboard()->image();
            QVERIFY2(copied.isNull() || copied.convertToFormat(QImage::Format_ARGB32) == shown.convertToFormat(QImage::Format_ARGB32),
                     qPrintable(where + "a picture other than the shown one was copied"));
        }
        checkShownAgrees();
        if (sponge)
            QVERIFY2(wholeSponge(*form->meng, form->iteration), qPrintable(where + "the tree is torn"));
        if (QTest::currentTestFailed()) {
            qWarning("%s", qPrintable(where));
            return;
        }
        if (failed)
            continue;
        // The run that no longer reached k: the entry did its whole work.
        if (entry == Entry::CopyPicture)
            QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32),
                     shown.convertToFormat(QImage::Format_ARGB32));
        else if (phase == Phase::Writing)
            checkWritten(entry, path, sponge);
        break;
    }
    qInfo("%llu runs", static_cast<unsigned long long>(runs));
    form.reset();
}

// A new diameter whose grid finds no memory: the sphere then holds the new
// diameter over its old grid. Before anything else happens, every reader asks
// the grid: the plan, the picture's name, the pointer, and the next layer.
void TestOutOfMemory::failedRebuildThenEveryReader()
{
    form = open();
    showPage(*form, 1);
    const int d = 12;
    paste(form->AdvSpinEdit2, QString::number(d));
    paste(form->AdvSpinEdit3, QStringLiteral("3"));
    const TNotifyEvent handler = form->AdvSpinEdit2->OnChange;
    form->AdvSpinEdit2->OnChange = [&](QObject* sender) {
        // The rows of the new grid, 64 of them, are the first to fail.
        failingnew::arm(1, 64 * sizeof(std::vector<std::uint8_t>));
        handler(sender);
    };
    paste(form->AdvSpinEdit2, QStringLiteral("64"));
    failingnew::disarm();
    form->AdvSpinEdit2->OnChange = handler;
    QVERIFY(failingnew::failed());
    QStringList texts;
    QCOMPARE(closeErrorBoxes(texts), 1);
    QCOMPARE(form->sphere->diameter, 64);
    QCOMPARE(form->sphere->heldside(), d);

    QCOMPARE(form->picturename(), QStringLiteral("sphere-%1-layer-3.png").arg(d));
    QTemporaryDir folder;
    const QString path = folder.filePath("plan.pdf");
    TAllocations none(nextK);
    write(Entry::SavePlan, path, none, 0);
    QCOMPARE(closeErrorBoxes(texts), 0);
    checkWritten(Entry::SavePlan, path, false, d);

    // A cell that holds a block in layers 3 and 4, by the shell rule.
    int cell = 0;
    while (cell < d * d && !(shellrule::inShell(d, cell % d, cell / d, 3) && shellrule::inShell(d, cell % d, cell / d, 4)))
        ++cell;
    QVERIFY(cell < d * d);
    const int column = cell % d;
    const int row = cell / d;
    const auto block = [&](int layer) {
        return QStringLiteral("Column %1, row %2: block").arg(column).arg(row) +
               QString::fromStdString(offsetrule::words(d, column, row, layer));
    };
    const int side = form->drawsize;
    quarrymatetest::movePointer(form->PaintBox1, QPoint(column * side + side / 2, row * side + side / 2));
    QTRY_COMPARE(form->Label15->Caption().replace(u'\n', u' '), block(3));
    paste(form->AdvSpinEdit3, QStringLiteral("4"));
    QCOMPARE(readout(*form), expected(shellrule::cells(d, 4), shellrule::rest(d, 4, d)));
    QCOMPARE(form->shown.shape().diameter(), d);
    QCOMPARE(form->shown.layer(), 4);
    QCOMPARE(form->Label15->Caption().replace(u'\n', u' '), block(4));
    form.reset();
}

// An object whose events fail: the application's own net catches what no
// widget caught, shows it once, and the window goes on.
class Failing : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::bad_alloc();
        return QObject::event(event);
    }
};

void TestOutOfMemory::failureOutsideAnyHandler()
{
    form = open();
    Failing failing;
    QEvent event(QEvent::User);
    QCOMPARE(QCoreApplication::sendEvent(&failing, &event), false);
    QStringList texts;
    QCOMPARE(closeErrorBoxes(texts), 1);
    QCOMPARE(texts, QStringList{QStringLiteral("Quarrymate|Out of memory.")});
    click(form->AdvGlowButton1);
    QCOMPARE(readout(*form), expected(digitrule::blocks(0, 1), digitrule::rest(0, 3, 1)));
    form.reset();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app;
    app.SetTitle(QStringLiteral("Quarrymate"));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestOutOfMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_outofmemory.moc"
