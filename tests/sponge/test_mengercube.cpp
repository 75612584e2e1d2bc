#include "sponge/mengercube.h"

#include "core/canvas.h"
#include "digitrule.h"
#include "failingnew.h"
#include "recordingcanvas.h"
#include <QTest>
#include "wholetreewalk.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr TColor sentinel = 0x123456;

// The seven sub-positions a split takes out: the centre and the six face centres.
bool isCutOut(int i, int j, int k)
{
    static const int cut[7][3] = {
        {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}, {1, 1, 2}, {1, 2, 1}, {2, 1, 1},
    };
    for (const auto& c : cut) {
        if (c[0] == i && c[1] == j && c[2] == k)
            return true;
    }
    return false;
}

long long power(long long base, int exponent)
{
    long long result = 1;
    while (exponent-- > 0)
        result *= base;
    return result;
}

std::unique_ptr<TMengerCube> sponge(double length, int splits, double x = 0, double y = 0, double z = 0)
{
    auto root = std::make_unique<TMengerCube>(x, y, z, length, 0);
    for (int s = 0; s < splits; ++s)
        root->iterate();
    return root;
}

struct Expected {
    double x, y, z, length;
    std::int32_t height;
};

struct TreeSize {
    long long cubes = 0;
    long long leaves = 0;
};

// Walks the subtree and returns the first fault found, or an empty string: a
// cube split splitsBelow more times must have exactly the 20 kept slots filled
// (or none, for a leaf), its expected corner, side and height. The lengths
// used are powers of 3 and the corners whole, so every value is exact.
QString checkSubtree(const TMengerCube& cube, const Expected& e, int splitsBelow, TreeSize& size)
{
    ++size.cubes;
    const QString where = QStringLiteral("cube at (%1, %2, %3) height %4").arg(e.x).arg(e.y).arg(e.z).arg(e.height);
    if (cube.x != e.x || cube.y != e.y || cube.z != e.z)
        return where + QStringLiteral(": corner is (%1, %2, %3)").arg(cube.x).arg(cube.y).arg(cube.z);
    if (cube.length != e.length)
        return where + QStringLiteral(": length %1, expected %2").arg(cube.length).arg(e.length);
    if (cube.height != e.height)
        return where + QStringLiteral(": height is %1").arg(cube.height);
    if (cube.iterated != (splitsBelow > 0))
        return where + QStringLiteral(": iterated is %1").arg(cube.iterated);
    if (splitsBelow == 0)
        ++size.leaves;
    const double side = e.length / 3;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                const TMengerCube* sub = cube.sub(i * 9 + j * 3 + k);
                const bool kept = splitsBelow > 0 && !isCutOut(i, j, k);
                if (bool(sub) != kept)
                    return where + QStringLiteral(": slot of (%1, %2, %3) is %4")
                                       .arg(i).arg(j).arg(k).arg(sub ? "filled" : "empty");
                if (!sub)
                    continue;
                const Expected child{e.x + i * side, e.y + j * side, e.z + k * side, side, e.height * 3 + k};
                const QString fault = checkSubtree(*sub, child, splitsBelow - 1, size);
                if (!fault.isEmpty())
                    return fault;
            }
        }
    }
    return {};
}

// A canvas that spoils the colours after every square, so a square only gets
// black and white if they are set again before it.
class ScribblingCanvas : public RecordingCanvas {
public:
    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        RecordingCanvas::Rectangle(X1, Y1, X2, Y2);
        Brush.Color = sentinel;
        Pen.Color = sentinel;
    }
};

Square block(int x1, int y1, int x2, int y2)
{
    return Square{clBlack, clWhite, x1, y1, x2, y2};
}

} // namespace

class TestMengerCube : public QObject {
    Q_OBJECT

private slots:
    void issolidKeepsTwentyOfTwentySeven_data();
    void issolidKeepsTwentyOfTwentySeven();
    void newCubeIsLeaf();
    void countFollowsDigitRule_data();
    void countFollowsDigitRule();
    void treeShape_data();
    void treeShape();
    void fourLevelTreeIsDiscardedWhole();
    void iterateWithoutMemoryLeavesTheTree_data();
    void iterateWithoutMemoryLeavesTheTree();
    void drawSquares_data();
    void drawSquares();
    void drawFollowsMengerRule_data();
    void drawFollowsMengerRule();
    void walksAgreeWithTheWholeTreeWalk_data();
    void walksAgreeWithTheWholeTreeWalk();
};

void TestMengerCube::issolidKeepsTwentyOfTwentySeven_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("solid");

    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k)
                QTest::addRow("%d,%d,%d", i, j, k) << i << j << k << !isCutOut(i, j, k);
        }
    }
}

void TestMengerCube::issolidKeepsTwentyOfTwentySeven()
{
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(int, k);
    QFETCH(bool, solid);
    QCOMPARE(issolid(i, j, k), solid);
}

void TestMengerCube::newCubeIsLeaf()
{
    const TMengerCube cube(1.5, -2.25, 3.0, 4.5, 7);
    QCOMPARE(cube.x, 1.5);
    QCOMPARE(cube.y, -2.25);
    QCOMPARE(cube.z, 3.0);
    QCOMPARE(cube.length, 4.5);
    QCOMPARE(cube.height, 7);
    QVERIFY(!cube.iterated);
    for (int s = 0; s < 27; ++s)
        QVERIFY(!cube.sub(s));
    QCOMPARE(cube.count(7), 1);
    QCOMPARE(cube.count(0), 0);
}

void TestMengerCube::countFollowsDigitRule_data()
{
    QTest::addColumn<int>("splits");
    for (int n = 0; n <= 4; ++n)
        QTest::addRow("%d splits", n) << n;
}

void TestMengerCube::countFollowsDigitRule()
{
    QFETCH(int, splits);
    const auto root = sponge(729, splits);
    const std::int32_t layers = std::int32_t(power(3, splits));

    long long total = 0;
    for (std::int32_t layer = 0; layer < layers; ++layer) {
        const std::int32_t blocks = root->count(layer);
        QCOMPARE(blocks, std::int32_t(digitrule::blocks(layer, splits)));
        total += blocks;
    }
    QCOMPARE(total, power(20, splits));
    QCOMPARE(root->count(0), std::int32_t(power(8, splits)));

    for (std::int32_t layer : {-1, -2, -layers, layers, layers + 1, 3 * layers, int32Min, int32Max})
        QCOMPARE(root->count(layer), 0);
}

void TestMengerCube::treeShape_data()
{
    QTest::addColumn<int>("splits");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<long long>("cubes");

    QTest::newRow("never split") << 0 << 5.0 << 7.0 << 11.0 << 1LL;
    QTest::newRow("split once") << 1 << 0.0 << 0.0 << 0.0 << 1 + 20LL;
    QTest::newRow("split once, offset") << 1 << 5.0 << -7.0 << 11.0 << 1 + 20LL;
    QTest::newRow("split twice") << 2 << 0.0 << 0.0 << 0.0 << 1 + 20 + 400LL;
    QTest::newRow("split twice, offset") << 2 << 5.0 << -7.0 << 11.0 << 1 + 20 + 400LL;
    QTest::newRow("split three times") << 3 << 0.0 << 0.0 << 0.0 << 1 + 20 + 400 + 8000LL;
}

void TestMengerCube::treeShape()
{
    QFETCH(int, splits);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(long long, cubes);

    const auto root = sponge(729, splits, x, y, z);
    TreeSize size;
    const QString fault = checkSubtree(*root, Expected{x, y, z, 729, 0}, splits, size);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(size.cubes, cubes);
    QCOMPARE(size.leaves, power(20, splits));
}

// Discarding the root must release the whole tree. The test program's
// allocation functions count what this thread holds: the tree takes at least
// the bytes of all its cubes, and the discard gives back every allocation it
// made. The sanitizer run checks the same with LeakSanitizer.
void TestMengerCube::fourLevelTreeIsDiscardedWhole()
{
    const long countBefore = failingnew::heldcount();
    const std::size_t bytesBefore = failingnew::heldbytes();
    auto root = sponge(729, 4);
    const long allocations = failingnew::heldcount() - countBefore;
    const std::size_t bytes = failingnew::heldbytes() - bytesBefore;
    TreeSize size;
    const QString fault = checkSubtree(*root, Expected{0, 0, 0, 729, 0}, 4, size);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(size.cubes, 1 + 20 + 400 + 8000 + 160000LL);
    QCOMPARE(size.leaves, 160000LL);

    QVERIFY(allocations > 0);
    QVERIFY(bytes >= std::size_t(size.cubes) * sizeof(TMengerCube));
    root.reset();
    QCOMPARE(failingnew::heldcount(), countBefore);
    QCOMPARE(failingnew::heldbytes(), bytesBefore);
}

void TestMengerCube::iterateWithoutMemoryLeavesTheTree_data()
{
    QTest::addColumn<int>("splits");
    for (int splits = 0; splits <= 3; ++splits)
        QTest::addRow("split %d to %d", splits, splits + 1) << splits;
}

// The k-th allocation of the split fails, for k = 1, 2, ... until a split
// gets through: after every failure the tree is the one before, cube for
// cube, and counts by the digit rule; the split that gets through gives the
// next level whole.
void TestMengerCube::iterateWithoutMemoryLeavesTheTree()
{
    QFETCH(int, splits);
    const auto root = sponge(729, splits);
    const std::int32_t layers = std::int32_t(power(3, splits + 1));
    int failures = 0;
    for (long k = 1;; ++k) {
        failingnew::arm(k);
        bool refused = false;
        try {
            root->iterate();
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        failingnew::disarm();
        QCOMPARE(refused, failingnew::failed());
        if (!refused)
            break;
        ++failures;
        TreeSize size;
        const QString fault = checkSubtree(*root, Expected{0, 0, 0, 729, 0}, splits, size);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("after failing allocation %1: ").arg(k) + fault));
        for (std::int32_t layer = -1; layer <= layers; ++layer)
            QCOMPARE(root->count(layer), std::int32_t(digitrule::blocks(layer, splits)));
    }
    // The new cubes cannot come without memory.
    QVERIFY(failures > 0);
    TreeSize size;
    const QString fault = checkSubtree(*root, Expected{0, 0, 0, 729, 0}, splits + 1, size);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(size.leaves, power(20, splits + 1));
    for (std::int32_t layer = -1; layer <= layers; ++layer)
        QCOMPARE(root->count(layer), std::int32_t(digitrule::blocks(layer, splits + 1)));
}

void TestMengerCube::drawSquares_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("splits");
    QTest::addColumn<std::int32_t>("layer");
    QTest::addColumn<std::vector<Square>>("expected");
    QTest::addColumn<int>("total");

    QTest::newRow("never split, layer 0") << 546.0 << 0.0 << 0.0 << 0 << 0
                                          << std::vector<Square>{block(0, 0, 546, 546)} << 1;
    QTest::newRow("never split, side 100.5") << 100.5 << 0.0 << 0.0 << 0 << 0
                                             << std::vector<Square>{block(0, 0, 100, 100)} << 1;
    QTest::newRow("never split, side 101.5") << 101.5 << 0.0 << 0.0 << 0 << 0
                                             << std::vector<Square>{block(0, 0, 102, 102)} << 1;
    // Each corner is rounded on its own, after x + length is formed.
    QTest::newRow("never split, offset 10.5,3.5 side 9")
        << 9.0 << 10.5 << 3.5 << 0 << 0 << std::vector<Square>{block(10, 4, 20, 12)} << 1;
    QTest::newRow("never split, layer 1") << 546.0 << 0.0 << 0.0 << 0 << 1 << std::vector<Square>{} << 0;
    QTest::newRow("never split, layer -1") << 546.0 << 0.0 << 0.0 << 0 << -1 << std::vector<Square>{} << 0;

    QTest::newRow("split once, layer 1")
        << 546.0 << 0.0 << 0.0 << 1 << 1
        << std::vector<Square>{block(0, 0, 182, 182), block(0, 364, 182, 546), block(364, 0, 546, 182),
                               block(364, 364, 546, 546)}
        << 4;
    QTest::newRow("split once, layer 0")
        << 546.0 << 0.0 << 0.0 << 1 << 0
        << std::vector<Square>{block(0, 0, 182, 182), block(0, 182, 182, 364), block(0, 364, 182, 546),
                               block(182, 0, 364, 182), block(182, 364, 364, 546), block(364, 0, 546, 182),
                               block(364, 182, 546, 364), block(364, 364, 546, 546)}
        << 8;
    QTest::newRow("split once, layer 2 equals layer 0")
        << 546.0 << 0.0 << 0.0 << 1 << 2
        << std::vector<Square>{block(0, 0, 182, 182), block(0, 182, 182, 364), block(0, 364, 182, 546),
                               block(182, 0, 364, 182), block(182, 364, 364, 546), block(364, 0, 546, 182),
                               block(364, 182, 546, 364), block(364, 364, 546, 546)}
        << 8;
    QTest::newRow("split once, layer 3") << 546.0 << 0.0 << 0.0 << 1 << 3 << std::vector<Square>{} << 0;
    QTest::newRow("split once, layer -1") << 546.0 << 0.0 << 0.0 << 1 << -1 << std::vector<Square>{} << 0;
    QTest::newRow("split once, INT32_MIN") << 546.0 << 0.0 << 0.0 << 1 << int32Min << std::vector<Square>{} << 0;
    QTest::newRow("split once, INT32_MAX") << 546.0 << 0.0 << 0.0 << 1 << int32Max << std::vector<Square>{} << 0;

    // Squares of 546/9 pixels come out 61 or 60 wide; only the first three are listed.
    QTest::newRow("split twice, layer 0")
        << 546.0 << 0.0 << 0.0 << 2 << 0
        << std::vector<Square>{block(0, 0, 61, 61), block(0, 61, 61, 121), block(0, 121, 61, 182)} << 64;
}

void TestMengerCube::drawSquares()
{
    QFETCH(double, length);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, splits);
    QFETCH(std::int32_t, layer);
    QFETCH(std::vector<Square>, expected);
    QFETCH(int, total);

    const auto root = sponge(length, splits, x, y);
    RecordingCanvas canvas;
    canvas.Brush.Color = sentinel;
    canvas.Pen.Color = sentinel;
    root->draw(canvas, layer);

    QCOMPARE(int(canvas.squares.size()), total);
    QCOMPARE(root->count(layer), total);
    const std::vector<Square> first(canvas.squares.begin(),
                                    canvas.squares.begin() + std::ptrdiff_t(expected.size()));
    QCOMPARE(first, expected);
    for (const Square& square : canvas.squares) {
        QCOMPARE(square.fill, clBlack);
        QCOMPARE(square.outline, clWhite);
    }
    if (total > 0) {
        // The canvas keeps the colours of the last square.
        QCOMPARE(canvas.Brush.Color, clBlack);
        QCOMPARE(canvas.Pen.Color, clWhite);
    }

    ScribblingCanvas scribbled;
    root->draw(scribbled, layer);
    QCOMPARE(scribbled.squares, canvas.squares);
}

void TestMengerCube::drawFollowsMengerRule_data()
{
    QTest::addColumn<std::int32_t>("layer");
    for (std::int32_t layer = -1; layer <= 27; ++layer)
        QTest::addRow("layer %d", layer) << layer;
}

// After three splits of a side of 729 every block is a 27-pixel square. Column
// (cx, cy) holds a block in layer z when no base-3 digit position (cx, cy, z)
// is cut out; the blocks come split cube by split cube, column by column.
void TestMengerCube::drawFollowsMengerRule()
{
    QFETCH(std::int32_t, layer);
    constexpr int splits = 3;
    constexpr int side = 27;
    const auto root = sponge(729, splits);

    std::vector<Square> expected;
    if (layer >= 0 && layer < 27) {
        for (int path = 0; path < 729; ++path) { // three base-9 digits, one (i, j) per split
            int cx = 0, cy = 0, z = layer;
            int zDigitWeight = 9;
            bool solid = true;
            for (int t = 2; t >= 0; --t) {
                const int q = path / int(power(9, t)) % 9;
                const int i = q / 3, j = q % 3, k = z / zDigitWeight % 3;
                solid = solid && !isCutOut(i, j, k);
                cx = cx * 3 + i;
                cy = cy * 3 + j;
                zDigitWeight /= 3;
            }
            if (solid)
                expected.push_back(block(cx * side, cy * side, cx * side + side, cy * side + side));
        }
    }

    RecordingCanvas canvas;
    root->draw(canvas, layer);
    QCOMPARE(int(canvas.squares.size()), root->count(layer));
    QCOMPARE(int(canvas.squares.size()), std::int32_t(digitrule::blocks(layer, splits)));
    QCOMPARE(canvas.squares, expected);
}

void TestMengerCube::walksAgreeWithTheWholeTreeWalk_data()
{
    QTest::addColumn<int>("splits");
    for (int splits = 1; splits <= 4; ++splits)
        QTest::addRow("%d splits", splits) << splits;
}

// count and draw skip the cubes that cannot reach the layer; they must give
// what a walk through every cube gives, square for square and in order.
void TestMengerCube::walksAgreeWithTheWholeTreeWalk()
{
    QFETCH(int, splits);
    const auto root = sponge(546, splits);
    const std::int32_t layers = std::int32_t(power(3, splits));
    for (std::int32_t layer = -1; layer <= layers; ++layer) {
        QCOMPARE(root->count(layer), wholetreewalk::count(*root, layer));
        RecordingCanvas sliced;
        RecordingCanvas whole;
        root->draw(sliced, layer);
        wholetreewalk::draw(*root, whole, layer);
        QCOMPARE(sliced.squares, whole.squares);
    }
}

QTEST_GUILESS_MAIN(TestMengerCube)
#include "test_mengercube.moc"
