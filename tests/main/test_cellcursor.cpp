// The cell cursor over the drawing area, worked from the keyboard: its place
// after every key against the digit and shell rules, the group under the
// pointer and the description a screen reader reads; the keys that step the layer;
// the read-out following whatever moved last; its outline, which changes no
// square's colour; the zoomed view scrolling to keep it in sight; a step
// painting the two squares' outlines and nothing of the 3D view.

#include "digitrule.h"
#include "offsetrule.h"
#include "picture.h"
#include "pointerrule.h"
#include "shellrule.h"
#include "testmain.h"
#include "main/view3dpicture.h"
#include "toolkit/drawingzoom.h"
#include "windowtest.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPaintEvent>
#include <QScrollBar>

using namespace windowtest;

namespace {

const QRgb ring = qRgb(0xFF, 0x8C, 0x00);

// The sponge's cells of layer `layer`, level `splits`, by the digit rule.
struct Grid {
    int splits;
    int layer;
    qint64 across() const { return digitrule::layers(splits); }
    bool block(qint64 c, qint64 r) const { return digitrule::solid(c, r, layer, splits); }
    QString cellLine(qint64 c, qint64 r) const
    {
        return QStringLiteral("Column %1, row %2: %3%4")
            .arg(c)
            .arg(r)
            .arg(block(c, r) ? "block" : "no block")
            .arg(QString::fromStdString(offsetrule::words(across(), c, r, layer)));
    }
};

int countOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// The paint events of a widget and every widget in it, and what they cover
// in the widget's own coordinates.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget& widget)
        : top(widget)
    {
        widget.installEventFilter(this);
        for (QWidget* inside : widget.findChildren<QWidget*>())
            inside->installEventFilter(this);
    }
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QPoint offset = static_cast<QWidget*>(watched)->mapTo(&top, QPoint(0, 0));
            painted += static_cast<QPaintEvent*>(event)->region().translated(offset);
        }
        return false;
    }

private:
    QWidget& top;
};

} // namespace

class TestCellCursor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabReachesTheDrawingAfterTheFields();
    void everyKeyMovesTheCursorAsTheRuleSays();
    void arrowsWalkEverySquareOfARowAndColumn();
    void pageKeysStepTheLayer();
    void readingFollowsWhatMovedLast();
    void outlineChangesNoSquaresColour();
    void zoomedViewKeepsTheCursorInSight();
    void zoomedViewKeepsTheCursorOutFromUnderTheBars();
    void aStepPaintsTheOutlinesAndNotTheView_data();
    void aStepPaintsTheOutlinesAndNotTheView();

private:
    void focusDrawing();
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void drawSponge(int splits, int layer);

    std::unique_ptr<TForm1> form;
};

void TestCellCursor::init()
{
    form = open();
}

void TestCellCursor::cleanup()
{
    form.reset();
}

void TestCellCursor::focusDrawing()
{
    form->AdvSpinEdit1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
}

void TestCellCursor::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form->PaintBox1, key, modifiers);
}

void TestCellCursor::drawSponge(int splits, int layer)
{
    for (int i = 0; i < splits; ++i)
        click(form->AdvGlowButton1);
    type(form->AdvSpinEdit1, QString::number(layer));
}

// After the page's fields, with a frame in the highlight colour, named
// after what it shows.
void TestCellCursor::tabReachesTheDrawingAfterTheFields()
{
    drawSponge(2, 1);
    const QImage before = form->PaintBox1->grab().toImage();
    focusDrawing();
    const QImage framed = form->PaintBox1->grab().toImage();
    QCOMPARE(framed.pixel(0, 300), form->PaintBox1->palette().color(QPalette::Highlight).rgb());
    QVERIFY(before.pixel(0, 300) != framed.pixel(0, 300));
    QCOMPARE(form->PaintBox1->accessibleName(), QStringLiteral("Menger sponge, level 2: layer 1 of 9"));
    QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(form->PaintBox1);
    QCOMPARE(drawing->role(), QAccessible::Graphic);
    QCOMPARE(drawing->text(QAccessible::Name), form->PaintBox1->accessibleName());
}

// A table of keys from the first square: where the cursor goes by the
// digit rule, what the group reads and what a screen reader hears.
void TestCellCursor::everyKeyMovesTheCursorAsTheRuleSays()
{
    drawSponge(2, 1);
    const Grid grid{2, 1};
    focusDrawing();
    press(Qt::Key_Right);
    qint64 c = 0;
    qint64 r = 0;
    const auto nextBlock = [&](qint64 dc, qint64 dr) {
        for (qint64 i = c + dc, j = r + dr; i >= 0 && j >= 0 && i < grid.across() && j < grid.across(); i += dc, j += dr) {
            if (grid.block(i, j)) {
                c = i;
                r = j;
                return;
            }
        }
    };
    const auto rowEnd = [&](bool first) {
        std::vector<qint64> blocks;
        for (qint64 i = 0; i < grid.across(); ++i)
            if (grid.block(i, r))
                blocks.push_back(i);
        if (!blocks.empty())
            c = first ? blocks.front() : blocks.back();
    };
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> rule;
    };
    const std::vector<Step> steps{
        {Qt::Key_Right, Qt::NoModifier, [&] { c = std::min<qint64>(c + 1, 8); }},
        {Qt::Key_Down, Qt::NoModifier, [&] { r = std::min<qint64>(r + 1, 8); }},
        {Qt::Key_Down, Qt::NoModifier, [&] { r = std::min<qint64>(r + 1, 8); }},
        {Qt::Key_Right, Qt::ControlModifier, [&] { nextBlock(1, 0); }},
        {Qt::Key_Right, Qt::ControlModifier, [&] { nextBlock(1, 0); }},
        {Qt::Key_Down, Qt::ControlModifier, [&] { nextBlock(0, 1); }},
        {Qt::Key_End, Qt::NoModifier, [&] { rowEnd(false); }},
        {Qt::Key_Home, Qt::NoModifier, [&] { rowEnd(true); }},
        {Qt::Key_Left, Qt::NoModifier, [&] { c = std::max<qint64>(c - 1, 0); }},
        {Qt::Key_Up, Qt::ControlModifier, [&] { nextBlock(0, -1); }},
        {Qt::Key_Left, Qt::ControlModifier, [&] { nextBlock(-1, 0); }},
        {Qt::Key_Up, Qt::NoModifier, [&] { r = std::max<qint64>(r - 1, 0); }},
    };
    QCOMPARE(pointerlines(*form).at(0), grid.cellLine(0, 0));
    for (const Step& step : steps) {
            press(step.key, step.modifiers);
        step.rule();
        const QString line = grid.cellLine(c, r);
        QCOMPARE(pointerlines(*form).at(0), line);
        const auto inRow = [&](qint64 i) { return grid.block(i, r); };
        QCOMPARE(pointerlines(*form).at(1), QString::fromStdString(pointerrule::blocksLine("Row", r, 9, inRow)));
        QCOMPARE(form->PaintBox1->accessibleDescription(), line);
    }
}

// One square a key, none skipped, and no further than the edge.
void TestCellCursor::arrowsWalkEverySquareOfARowAndColumn()
{
    drawSponge(3, 4);
    const Grid grid{3, 4};
    focusDrawing();
    press(Qt::Key_Down);
    for (qint64 c = 1; c < 30; ++c) {
        press(Qt::Key_Right);
        QCOMPARE(pointerlines(*form).at(0), grid.cellLine(std::min<qint64>(c, 26), 0));
    }
    for (qint64 r = 1; r < 30; ++r) {
        press(Qt::Key_Down);
        QCOMPARE(pointerlines(*form).at(0), grid.cellLine(26, std::min<qint64>(r, 26)));
    }
}

void TestCellCursor::pageKeysStepTheLayer()
{
    drawSponge(2, 4);
    focusDrawing();
    press(Qt::Key_PageUp);
    QCOMPARE(form->AdvSpinEdit1->Value(), 5);
    QCOMPARE(readout(*form), expected(digitrule::blocks(5, 2), digitrule::rest(5, 9, 2)));
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    QCOMPARE(form->AdvSpinEdit1->Value(), 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
}

// The group speaks of the cursor's square after a key, of the pointer's
// after the mouse moved, and of the cursor's again after the next key.
void TestCellCursor::readingFollowsWhatMovedLast()
{
    drawSponge(2, 0);
    const Grid grid{2, 0};
    focusDrawing();
    const QPoint at(5 * 546 / 9 + 30, 7 * 546 / 9 + 30);
    QMouseEvent move(QEvent::MouseMove, at, form->PaintBox1->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form->PaintBox1, &move);
    QCOMPARE(pointerlines(*form).at(0), grid.cellLine(5, 7));
    // The first key starts from the pointer's square.
    press(Qt::Key_Right);
    QCOMPARE(pointerlines(*form).at(0), grid.cellLine(5, 7));
    press(Qt::Key_Right);
    QCOMPARE(pointerlines(*form).at(0), grid.cellLine(6, 7));
    press(Qt::Key_PageUp);
    QCOMPARE(pointerlines(*form).at(0), (Grid{2, 1}).cellLine(6, 7));
    QMouseEvent again(QEvent::MouseMove, at, form->PaintBox1->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(form->PaintBox1, &again);
    QCOMPARE(pointerlines(*form).at(0), (Grid{2, 1}).cellLine(5, 7));
    press(Qt::Key_Up);
    QCOMPARE(pointerlines(*form).at(0), (Grid{2, 1}).cellLine(6, 6));
}

// Over black, gray and clear squares the outline shows, and the screen
// shows as many black and gray squares, of as many pixels, as without it.
void TestCellCursor::outlineChangesNoSquaresColour()
{
    showPage(*form, 1);
    type(form->AdvSpinEdit2, "12");
    type(form->AdvSpinEdit3, "4");
    const QImage plain = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int blacks = picture::countAreas(plain, picture::black);
    const int grays = picture::countAreas(plain, picture::gray);
    QVERIFY(grays > 0);
    form->CheckBox1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->CheckBox1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
    press(Qt::Key_Right);
    const qint64 d = 12;
    // The first black, gray and clear squares of the layer, in row order.
    std::vector<std::pair<qint64, qint64>> cells;
    for (int kind = 0; kind < 3; ++kind) {
        for (qint64 i = 0; i < d * d; ++i) {
            const qint64 c = i % d;
            const qint64 r = i / d;
            const bool black = shellrule::inShell(d, c, r, 4);
            const bool gray = !black && shellrule::inShell(d, c, r, 3);
            if ((kind == 0 && black) || (kind == 1 && gray) || (kind == 2 && !black && !gray)) {
                cells.emplace_back(c, r);
                break;
            }
        }
    }
    QCOMPARE(int(cells.size()), 3);
    for (const auto& [c, r] : cells) {
        for (int i = 0; i < d; ++i) {
            press(Qt::Key_Up);
            press(Qt::Key_Left);
        }
        for (qint64 i = 0; i < r; ++i)
            press(Qt::Key_Down);
        for (qint64 i = 0; i < c; ++i)
            press(Qt::Key_Right);
        QVERIFY(pointerlines(*form).at(0).startsWith(QStringLiteral("Column %1, row %2:").arg(c).arg(r)));
        const QImage ringed = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(countOf(ringed, ring) > 0);
        QCOMPARE(picture::countAreas(ringed, picture::black), blacks);
        QCOMPARE(picture::countAreas(ringed, picture::gray), grays);
        QCOMPARE(countOf(ringed, picture::black), countOf(plain, picture::black));
        QCOMPARE(countOf(ringed, picture::gray), countOf(plain, picture::gray));
    }
}

void TestCellCursor::zoomedViewKeepsTheCursorInSight()
{
    drawSponge(4, 0);
    focusDrawing();
    press(Qt::Key_Right);
    form->zoom->ZoomAt(100, QPointF(0, 0));
    QScrollBar* across = nullptr;
    for (QScrollBar* bar : form->PaintBox1->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Horizontal)
            across = bar;
    QCOMPARE(across->value(), 0);
    press(Qt::Key_End);
    QCOMPARE(pointerlines(*form).at(0), (Grid{4, 0}).cellLine(80, 0));
    QVERIFY(across->value() > 0);
    const QImage shown = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The ring lies round the square at the right edge of the magnified picture.
    QVERIFY(countOf(shown, ring) > 0);
    press(Qt::Key_Home);
    QCOMPARE(across->value(), 0);
}

// At the right and the bottom edge of the magnified picture the cursor's
// square comes out from under the bar there: its edges, the designed ones
// times the zoom less the bars' scroll, lie inside what the bars leave, and
// its ring shows there.
void TestCellCursor::zoomedViewKeepsTheCursorOutFromUnderTheBars()
{
    drawSponge(4, 0);
    const Grid grid{4, 0};
    focusDrawing();
    press(Qt::Key_Right);
    const qint64 side = std::min(form->PaintBox1->width(), form->PaintBox1->height());
    const auto edge = [&](qint64 c) { return pointerrule::spongeEdge(c, side, 81); };
    // As far as it goes: squares of 64 pixels.
    const double z = 64.0 / (double(edge(81)) / 81);
    form->zoom->ZoomAt(100, QPointF(0, 0));
    QScrollBar* across = nullptr;
    QScrollBar* down = nullptr;
    for (QScrollBar* bar : form->PaintBox1->findChildren<QScrollBar*>())
        (bar->orientation() == Qt::Horizontal ? across : down) = bar;
    QVERIFY(across && down && across->isVisible() && down->isVisible());
    const QRect seen(QPoint(0, 0), QPoint(down->x() - 1, across->y() - 1));
    struct Stop {
        Qt::Key key;
        int presses;
        qint64 column;
        qint64 row;
    };
    const Stop stops[] = {{Qt::Key_End, 1, 80, 0}, {Qt::Key_Down, 80, 80, 80}, {Qt::Key_Left, 1, 79, 80},
                          {Qt::Key_Home, 1, 0, 80}, {Qt::Key_Up, 80, 0, 0}, {Qt::Key_End, 1, 80, 0}};
    for (const Stop& stop : stops) {
        for (int i = 0; i < stop.presses; ++i)
            press(stop.key);
        QCOMPARE(pointerlines(*form).at(0), grid.cellLine(stop.column, stop.row));
        const auto at = [&](qint64 c, int scrolled) { return std::lround(edge(c) * z) - scrolled; };
        const QRect square(QPoint(int(at(stop.column, across->value())), int(at(stop.row, down->value()))),
                           QPoint(int(at(stop.column + 1, across->value())) - 1, int(at(stop.row + 1, down->value())) - 1));
        const QString where = QStringLiteral("cell %1, %2 at %3, %4 to %5, %6")
                                  .arg(stop.column)
                                  .arg(stop.row)
                                  .arg(square.left())
                                  .arg(square.top())
                                  .arg(square.right())
                                  .arg(square.bottom());
        QVERIFY2(seen.contains(square), qPrintable(where));
        const QImage shown = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(countOf(shown.copy(square.adjusted(-1, -1, 1, 1) & seen), ring) > 0, qPrintable(where));
    }
}

void TestCellCursor::aStepPaintsTheOutlinesAndNotTheView_data()
{
    QTest::addColumn<bool>("viewActive");
    QTest::newRow("the window active again") << false;
    // Keys handed to the area while the view, which turns on the same
    // arrows, is the active window.
    QTest::newRow("the view active") << true;
}

// The cursor changes neither the solid nor the layer: the view beside the
// window paints nothing, and the drawing area only round the two squares.
void TestCellCursor::aStepPaintsTheOutlinesAndNotTheView()
{
    QFETCH(bool, viewActive);
    drawSponge(2, 1);
    const Grid grid{2, 1};
    TView3DWindow* view = form->view3d.get();
    if (!view->isVisible()) {
        form->drawingmenu->viewaction->trigger();
        QVERIFY(windowtest::waitForViewOpened(view));
    }
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTRY_VERIFY(view->Picture->picturesmade() > 0);
    if (viewActive) {
        form->PaintBox1->setFocus(Qt::TabFocusReason);
        view->activateWindow();
        QVERIFY(quarrymatetest::waitForActive(view));
    } else {
        form->activateWindow();
        QVERIFY(quarrymatetest::waitForActive(form.get()));
        focusDrawing();
    }
    press(Qt::Key_Right);
    QCOMPARE(pointerlines(*form).at(0), grid.cellLine(0, 0));
    QApplication::processEvents();

    const int pictures = view->Picture->picturesmade();
    PaintCount drawing(*form->PaintBox1);
    PaintCount beside(*view);
    press(Qt::Key_Right);
    QCOMPARE(pointerlines(*form).at(0), grid.cellLine(1, 0));
    QTRY_VERIFY(drawing.paints > 0);
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    QCOMPARE(beside.paints, 0);
    QCOMPARE(view->Picture->picturesmade(), pictures);
    QCOMPARE(view->turned(), 0);
    // Squares of a ninth of the area's shorter side from its top-left
    // corner; the ring reaches a pixel or two past their edges.
    const QSize area = form->PaintBox1->size();
    const double side = std::min(area.width(), area.height()) / 9.0;
    const QRect twoSquares = QRect(QPoint(0, 0), QPoint(int(std::ceil(2 * side)), int(std::ceil(side)))).adjusted(-4, -4, 4, 4);
    QVERIFY2(twoSquares.contains(drawing.painted.boundingRect()),
             qPrintable(QStringLiteral("painted %1, %2, %3 x %4")
                            .arg(drawing.painted.boundingRect().x())
                            .arg(drawing.painted.boundingRect().y())
                            .arg(drawing.painted.boundingRect().width())
                            .arg(drawing.painted.boundingRect().height())));
}

QUARRYMATE_TEST_MAIN(TestCellCursor)
#include "test_cellcursor.moc"
