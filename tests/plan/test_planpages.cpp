// The plan's pages as drawn through the canvas: which squares go where, the
// rulers along the top and the left, and the texts, against the digit rule
// and the shell rule.

#include "digitrule.h"
#include "plan/planpages.h"
#include "plan/plansolid.h"
#include "recordingcanvas.h"
#include "shellrule.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "view3d/isometric.h"

#include <QRect>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <utility>

Q_DECLARE_METATYPE(TPaper)

namespace {

constexpr TColor gray = 0x878787;
constexpr TPaper a4{2100, 2970};

using Cells = std::set<std::pair<int, int>>;

std::unique_ptr<TMengerCube> sponge(int splits, double side = 546)
{
    auto root = std::make_unique<TMengerCube>(0, 0, 0, side, 0);
    for (int i = 0; i < splits; ++i)
        root->iterate();
    return root;
}

// The drawn grid, found from the two frame lines at its top and left edges.
struct Frame {
    int left = 0;
    int top = 0;
    int side = 0;
};

Frame frameof(const RecordingCanvas& canvas)
{
    Frame frame;
    for (const Stroke& s : canvas.strokes) {
        if (s.y1 == s.y2 && s.x2 - s.x1 > frame.side)
            frame = Frame{s.x1, s.y1, s.x2 - s.x1};
    }
    return frame;
}

// The cells of the squares of one colour; every square must lie inside its
// cell, clear of the cell's edges, so that white shows between neighbours.
Cells cellsof(const RecordingCanvas& canvas, TColor colour, int across)
{
    const Frame frame = frameof(canvas);
    const int pitch = frame.side / across;
    Cells cells;
    for (const Square& s : canvas.squares) {
        if (s.fill != colour)
            continue;
        const int column = (s.x1 - frame.left) / pitch;
        const int row = (s.y1 - frame.top) / pitch;
        const int x = frame.left + column * pitch;
        const int y = frame.top + row * pitch;
        if (s.x1 <= x || s.y1 <= y || s.x2 >= x + pitch || s.y2 >= y + pitch)
            qWarning("square %d,%d-%d,%d touches the edge of its cell", s.x1, s.y1, s.x2, s.y2);
        else
            cells.insert({column, row});
    }
    return cells;
}

Cells expected(int across, const std::function<bool(int, int)>& solid)
{
    Cells cells;
    for (int row = 0; row < across; ++row) {
        for (int column = 0; column < across; ++column) {
            if (solid(column, row))
                cells.insert({column, row});
        }
    }
    return cells;
}

std::vector<std::string> textsof(const RecordingCanvas& canvas)
{
    std::vector<std::string> texts;
    for (const Text& t : canvas.texts)
        texts.push_back(t.text);
    return texts;
}

bool has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string stacks(std::int64_t n)
{
    const std::int64_t whole = n / 64;
    return std::to_string(whole) + (whole == 1 ? " stack + " : " stacks + ") + std::to_string(n % 64);
}

} // namespace

class TestPlanPages : public QObject
{
    Q_OBJECT

private slots:
    void stacksAreWholeStacksAndTheRest_data();
    void stacksAreWholeStacksAndTheRest();
    void spongeLayerPagesFollowTheDigitRule_data();
    void spongeLayerPagesFollowTheDigitRule();
    void spongeOfNoSizeStillHasItsCells();
    void sphereLayerPagesShowTheLayerBelowInGray_data();
    void sphereLayerPagesShowTheLayerBelowInGray();
    void rulersNumberEveryFifthCell();
    void firstPageHoldsTheTotals();
    void everyPageShowsTheSolidIn3d_data();
    void everyPageShowsTheSolidIn3d();
    void layerFillsThePage();
};

void TestPlanPages::stacksAreWholeStacksAndTheRest_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0 stacks + 0";
    QTest::newRow("8") << 8 << "0 stacks + 8";
    QTest::newRow("63") << 63 << "0 stacks + 63";
    QTest::newRow("64") << 64 << "1 stack + 0";
    QTest::newRow("160") << 160 << "2 stacks + 32";
    QTest::newRow("160000") << 160000 << "2500 stacks + 0";
}

void TestPlanPages::stacksAreWholeStacksAndTheRest()
{
    QFETCH(int, blocks);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(stackstext(blocks)), text);
}

void TestPlanPages::spongeLayerPagesFollowTheDigitRule_data()
{
    QTest::addColumn<int>("splits");
    QTest::addColumn<int>("layer");
    QTest::newRow("level 1, layer 1") << 1 << 1;
    QTest::newRow("level 2, layer 4") << 2 << 4;
    QTest::newRow("level 3, layer 13") << 3 << 13;
    QTest::newRow("level 4, layer 0") << 4 << 0;
    QTest::newRow("level 4, layer 40") << 4 << 40;
    QTest::newRow("level 4, layer 80") << 4 << 80;
}

void TestPlanPages::spongeLayerPagesFollowTheDigitRule()
{
    QFETCH(int, splits);
    QFETCH(int, layer);
    const TPlanSolid plan = plansponge(*sponge(splits));
    const int across = static_cast<int>(digitrule::layers(splits));
    QCOMPARE(planpages(plan), across + 1);
    RecordingCanvas canvas;
    drawplanpage(canvas, plan, layer + 1, a4);
    QVERIFY(cellsof(canvas, gray, across).empty());
    QCOMPARE(cellsof(canvas, clBlack, across),
             expected(across, [&](int x, int y) { return digitrule::solid(x, y, layer, splits); }));
    const std::int64_t blocks = digitrule::blocks(layer, splits);
    const std::int64_t rest = digitrule::rest(layer, across, splits);
    const auto texts = textsof(canvas);
    const std::string level = std::to_string(splits);
    QVERIFY(has(texts, "Menger sponge, level " + level + ": layer " + std::to_string(layer) + " of " +
                           std::to_string(across)));
    QVERIFY(has(texts, "This layer: " + std::to_string(blocks) + " blocks (" + stacks(blocks) + ")"));
    QVERIFY(has(texts, "The rest, this layer and every later one: " + std::to_string(rest) + " blocks (" +
                           stacks(rest) + ")"));
}

// A sponge built while the drawing area had no size has squares of no size,
// yet its plan shows every cell where the digit rule puts it.
void TestPlanPages::spongeOfNoSizeStillHasItsCells()
{
    const TPlanSolid plan = plansponge(*sponge(2, 0));
    RecordingCanvas canvas;
    drawplanpage(canvas, plan, 1 + 3, a4);
    QCOMPARE(cellsof(canvas, clBlack, 9), expected(9, [](int x, int y) { return digitrule::solid(x, y, 3, 2); }));
}

void TestPlanPages::sphereLayerPagesShowTheLayerBelowInGray_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("layer");
    QTest::newRow("1, layer 0") << 1 << 0;
    QTest::newRow("3, layer 1") << 3 << 1;
    QTest::newRow("10, layer 0") << 10 << 0;
    QTest::newRow("20, layer 5") << 20 << 5;
    QTest::newRow("64, layer 63") << 64 << 63;
    QTest::newRow("64, layer 20") << 64 << 20;
}

void TestPlanPages::sphereLayerPagesShowTheLayerBelowInGray()
{
    QFETCH(int, diameter);
    QFETCH(int, layer);
    TSphere sphere;
    sphere.calculate(diameter);
    const TPlanSolid plan = plansphere(sphere);
    QCOMPARE(planpages(plan), diameter + 1);
    RecordingCanvas canvas;
    drawplanpage(canvas, plan, layer + 1, a4);
    QCOMPARE(cellsof(canvas, clBlack, diameter),
             expected(diameter, [&](int x, int y) { return shellrule::inShell(diameter, x, y, layer); }));
    QCOMPARE(cellsof(canvas, gray, diameter), expected(diameter, [&](int x, int y) {
                 return shellrule::inShell(diameter, x, y, layer - 1) && !shellrule::inShell(diameter, x, y, layer);
             }));
    const std::int64_t blocks = shellrule::cells(diameter, layer);
    const std::int64_t rest = shellrule::rest(diameter, layer, diameter);
    const auto texts = textsof(canvas);
    QVERIFY(has(texts, "Sphere, diameter " + std::to_string(diameter) + ": layer " + std::to_string(layer) +
                           " of " + std::to_string(diameter)));
    QVERIFY(has(texts, "This layer: " + std::to_string(blocks) + (blocks == 1 ? " block (" : " blocks (") +
                           stacks(blocks) + ")"));
    QVERIFY(has(texts, "The rest, this layer and every later one: " + std::to_string(rest) +
                           (rest == 1 ? " block (" : " blocks (") + stacks(rest) + ")"));
}

// Column numbers stand centred above their column, row numbers end left of
// their row, at 0, 5, 10 and on.
void TestPlanPages::rulersNumberEveryFifthCell()
{
    TSphere sphere;
    sphere.calculate(23);
    RecordingCanvas canvas;
    drawplanpage(canvas, plansphere(sphere), 1, a4);
    const Frame frame = frameof(canvas);
    const int pitch = frame.side / 23;
    std::vector<std::string> top;
    std::vector<std::string> left;
    for (const Text& t : canvas.texts) {
        if (t.font.Alignment == TAlignment::taCenter && t.y + t.font.Height <= frame.top) {
            const int column = std::stoi(t.text);
            QCOMPARE(t.x, frame.left + column * pitch + pitch / 2);
            top.push_back(t.text);
        }
        if (t.font.Alignment == TAlignment::taRightJustify && t.x < frame.left) {
            const int row = std::stoi(t.text);
            QVERIFY(std::abs(t.y + t.font.Height / 2 - (frame.top + row * pitch + pitch / 2)) <= 1);
            left.push_back(t.text);
        }
    }
    const std::vector<std::string> numbers{"0", "5", "10", "15", "20"};
    QCOMPARE(top, numbers);
    QCOMPARE(left, numbers);
}

void TestPlanPages::everyPageShowsTheSolidIn3d_data()
{
    QTest::addColumn<bool>("isSponge");
    QTest::addColumn<int>("size");
    QTest::addColumn<TPaper>("paper");
    const TPaper letter{2159, 2794};
    for (int level : {1, 3, 4})
        QTest::addRow("level %d", level) << true << level << a4;
    QTest::addRow("level 4 on letter") << true << 4 << letter;
    for (int d : {1, 20, 64})
        QTest::addRow("diameter %d", d) << false << d << a4;
    QTest::addRow("diameter 64 on letter") << false << 64 << letter;
}

// The first page shows the whole solid with no highlight; every layer's page
// the layers up to it, its own highlighted, in a picture that covers neither
// the layer's squares nor the rulers and stays on the paper.
void TestPlanPages::everyPageShowsTheSolidIn3d()
{
    QFETCH(bool, isSponge);
    QFETCH(int, size);
    QFETCH(TPaper, paper);
    TSphere sphere;
    sphere.calculate(size);
    const TPlanSolid solid = isSponge ? plansponge(*sponge(size)) : plansphere(sphere);
    auto highlighted = [](const Shape& shape) {
        return std::find(isoPalette.highlight.begin(), isoPalette.highlight.end(), shape.fill) !=
               isoPalette.highlight.end();
    };
    for (int page = 0; page < planpages(solid); ++page) {
        RecordingCanvas canvas;
        drawplanpage(canvas, solid, page, paper);
        const auto background = std::find_if(canvas.squares.begin(), canvas.squares.end(),
                                             [](const Square& s) { return s.fill == isoPalette.background; });
        QVERIFY2(background != canvas.squares.end(), qPrintable(QString::number(page)));
        const QRect picture(QPoint(background->x1, background->y1), QPoint(background->x2 - 1, background->y2 - 1));
        QVERIFY(QRect(0, 0, paper.width, paper.height).contains(picture));
        QVERIFY(!canvas.shapes.empty());
        for (const Shape& shape : canvas.shapes) {
            for (const TPointF& corner : shape.corners)
                QVERIFY(corner.X >= picture.left() - 0.01 && corner.X <= picture.right() + 1.01 &&
                        corner.Y >= picture.top() - 0.01 && corner.Y <= picture.bottom() + 1.01);
        }
        const bool anyHighlight = std::any_of(canvas.shapes.begin(), canvas.shapes.end(), highlighted);
        QCOMPARE(anyHighlight, page > 0);
        if (page == 0)
            continue;
        const Frame frame = frameof(canvas);
        const QRect grid(frame.left - 100, frame.top - 100, frame.side + 100, frame.side + 100);
        QVERIFY2(!grid.intersects(picture), qPrintable(QStringLiteral("page %1").arg(page)));
        for (const Square& square : canvas.squares) {
            if (square.fill != isoPalette.background)
                QVERIFY(!picture.intersects(QRect(QPoint(square.x1, square.y1), QPoint(square.x2 - 1, square.y2 - 1))));
        }
    }
}

void TestPlanPages::firstPageHoldsTheTotals()
{
    RecordingCanvas canvas;
    drawplanpage(canvas, plansponge(*sponge(3)), 0, a4);
    // No layer's squares: only the 3D picture's background.
    QCOMPARE(canvas.squares.size(), std::size_t{1});
    QCOMPARE(canvas.squares.front().fill, isoPalette.background);
    const auto texts = textsof(canvas);
    QVERIFY(has(texts, "Menger sponge, level 3"));
    QVERIFY(has(texts, "Blocks: 8000 blocks (125 stacks + 0)"));
    QVERIFY(has(texts, "Layers: 27, numbered 0 to 26"));
    QVERIFY(has(texts, "Fullest layer: layer 0, 512 blocks (8 stacks + 0)"));

    TSphere sphere;
    sphere.calculate(10);
    RecordingCanvas round;
    drawplanpage(round, plansphere(sphere), 0, a4);
    const auto sphereTexts = textsof(round);
    QVERIFY(has(sphereTexts, "Blocks: 272 blocks (4 stacks + 16)"));
    QVERIFY(has(sphereTexts, "Fullest layer: layer 1, 32 blocks (0 stacks + 32)"));
}

// The drawing takes the room the page leaves it, up to the margins, on A4 and on Letter.
void TestPlanPages::layerFillsThePage()
{
    for (const TPaper paper : {a4, TPaper{2159, 2794}}) {
        RecordingCanvas canvas;
        drawplanpage(canvas, plansponge(*sponge(4)), 1, paper);
        const Frame frame = frameof(canvas);
        QVERIFY(frame.left + frame.side <= paper.width - 150);
        QVERIFY(frame.top + frame.side <= paper.height - 150);
        QVERIFY(frame.left + frame.side + 81 > paper.width - 150);
    }
}

QTEST_APPLESS_MAIN(TestPlanPages)
#include "test_planpages.moc"
