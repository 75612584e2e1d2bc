#include "sphere/sphere.h"

#include "core/canvas.h"
#include "failingnew.h"
#include "recordingcanvas.h"
#include "shellrule.h"
#include <QTest>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr TColor gray = 0x878787;
constexpr TColor sentinel = 0x123456;

TSphere sphereOf(std::int32_t d)
{
    TSphere sphere;
    sphere.calculate(d);
    return sphere;
}

// The squares a drawing should issue, from the shell rule: layer - 1 in gray
// when layer > 0, then layer in black, column by column, each with a white pen.
std::vector<Square> expectedDrawing(int d, std::int32_t layer, int size)
{
    std::vector<Square> squares;
    auto pass = [&](long long k, TColor fill) {
        if (k < 0 || k >= d)
            return;
        for (int i = 0; i < d; ++i) {
            for (int j = 0; j < d; ++j) {
                if (shellrule::inShell(d, i, j, int(k)))
                    squares.push_back(Square{fill, clWhite, i * size, j * size, (i + 1) * size, (j + 1) * size});
            }
        }
    };
    if (layer > 0)
        pass(layer - 1LL, gray);
    pass(layer, clBlack);
    return squares;
}

std::vector<Square> drawing(const TSphere& sphere, std::int32_t layer, std::int32_t size)
{
    RecordingCanvas canvas;
    sphere.draw(canvas, layer, size);
    return canvas.squares;
}

// A canvas that spoils the colours after every square, so a square only gets
// its colours if they are set again before it.
class ScribblingCanvas : public RecordingCanvas {
public:
    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        RecordingCanvas::Rectangle(X1, Y1, X2, Y2);
        Brush.Color = sentinel;
        Pen.Color = sentinel;
    }
};

// The layer as text, one string per row j, '#' for a set cell in column i.
QStringList picture(const TSphere& sphere, int layer)
{
    QStringList rows;
    for (int j = 0; j < sphere.diameter; ++j) {
        QString row;
        for (int i = 0; i < sphere.diameter; ++i)
            row += sphere.grid[i][j][layer] ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

bool hasShape(const TSphere& sphere, int d)
{
    if (int(sphere.grid.size()) != d)
        return false;
    for (const auto& column : sphere.grid) {
        if (int(column.size()) != d)
            return false;
        for (const auto& row : column) {
            if (int(row.size()) != d)
                return false;
        }
    }
    return true;
}

Square sq(TColor fill, int x1, int y1, int x2, int y2)
{
    return Square{fill, clWhite, x1, y1, x2, y2};
}

} // namespace

class TestSphere : public QObject {
    Q_OBJECT

private slots:
    void newSphereIsEmpty();
    void layerCounts_data();
    void layerCounts();
    void largestDiameterEndLayers();
    void layerPictures_data();
    void layerPictures();
    void gridFollowsShellRule_data();
    void gridFollowsShellRule();
    void gridIsSymmetric_data();
    void gridIsSymmetric();
    void recalculateReplacesGrid();
    void drawSquares_data();
    void drawSquares();
    void drawFollowsGrid_data();
    void drawFollowsGrid();
    void layersOutsideGrid_data();
    void layersOutsideGrid();
    void negativeDiameterIsRefused_data();
    void negativeDiameterIsRefused();
    void rebuildWithoutMemoryReadsTheGridHeld_data();
    void rebuildWithoutMemoryReadsTheGridHeld();
    void getdis_data();
    void getdis();
    void wallAndDomeFollowTheRule_data();
    void wallAndDomeFollowTheRule();
    void domeDrawsNoGrayUnderItsBase();
    void refusedRebuildKeepsTheSolidHeld();
};

void TestSphere::newSphereIsEmpty()
{
    const TSphere sphere;
    QCOMPARE(sphere.diameter, 0);
    QVERIFY(sphere.grid.empty());
    QCOMPARE(sphere.countlayer(0), 0);
    QVERIFY(drawing(sphere, 0, 10).empty());
    QVERIFY(drawing(sphere, 1, 10).empty());
}

void TestSphere::layerCounts_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("total");

    QTest::newRow("0") << 0 << QList<int>{} << 0;
    QTest::newRow("1") << 1 << QList<int>{1} << 1;
    QTest::newRow("2") << 2 << QList<int>{4, 4} << 8;
    QTest::newRow("3") << 3 << QList<int>{5, 8, 5} << 18;
    QTest::newRow("4") << 4 << QList<int>{4, 8, 8, 4} << 24;
    QTest::newRow("5") << 5 << QList<int>{9, 16, 12, 16, 9} << 62;
    QTest::newRow("6") << 6 << QList<int>{12, 20, 20, 20, 20, 12} << 104;
    QTest::newRow("7") << 7 << QList<int>{9, 16, 16, 16, 16, 16, 9} << 98;
    QTest::newRow("10") << 10 << QList<int>{16, 32, 28, 32, 28, 28, 32, 28, 32, 16} << 272;
}

void TestSphere::layerCounts()
{
    QFETCH(int, diameter);
    QFETCH(QList<int>, counts);
    QFETCH(int, total);

    const TSphere sphere = sphereOf(diameter);
    QCOMPARE(sphere.diameter, diameter);
    QList<int> actual;
    int sum = 0;
    for (int layer = 0; layer < diameter; ++layer) {
        actual << sphere.countlayer(layer);
        sum += actual.last();
    }
    QCOMPARE(actual, counts);
    QCOMPARE(sum, total);
}

void TestSphere::largestDiameterEndLayers()
{
    const TSphere sphere = sphereOf(64);
    QCOMPARE(sphere.countlayer(0), 96);
    QCOMPARE(sphere.countlayer(63), 96);
}

void TestSphere::layerPictures_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("1, layer 0") << 1 << 0 << QStringList{"#"};
    QTest::newRow("2, layer 0") << 2 << 0 << QStringList{"##", "##"};
    QTest::newRow("3, layer 0") << 3 << 0 << QStringList{".#.", "###", ".#."};
    QTest::newRow("3, layer 1") << 3 << 1 << QStringList{"###", "#.#", "###"};
    QTest::newRow("5, layer 0") << 5 << 0 << QStringList{".....", ".###.", ".###.", ".###.", "....."};
    QTest::newRow("5, layer 1") << 5 << 1 << QStringList{".###.", "##.##", "#...#", "##.##", ".###."};
    QTest::newRow("5, layer 2") << 5 << 2 << QStringList{".###.", "#...#", "#...#", "#...#", ".###."};
    QTest::newRow("10, layer 0") << 10 << 0
                                 << QStringList{"..........", "..........", "..........", "...####...",
                                                "...####...", "...####...", "...####...", "..........",
                                                "..........", ".........."};
}

void TestSphere::layerPictures()
{
    QFETCH(int, diameter);
    QFETCH(int, layer);
    QFETCH(QStringList, expected);
    QCOMPARE(picture(sphereOf(diameter), layer), expected);
}

void TestSphere::gridFollowsShellRule_data()
{
    QTest::addColumn<int>("diameter");
    for (int d = 0; d <= 64; ++d)
        QTest::addRow("%d", d) << d;
}

void TestSphere::gridFollowsShellRule()
{
    QFETCH(int, diameter);
    const TSphere sphere = sphereOf(diameter);
    QCOMPARE(sphere.diameter, diameter);
    QVERIFY(hasShape(sphere, diameter));
    for (int i = 0; i < diameter; ++i) {
        for (int j = 0; j < diameter; ++j) {
            for (int k = 0; k < diameter; ++k) {
                if (bool(sphere.grid[i][j][k]) != shellrule::inShell(diameter, i, j, k))
                    QFAIL(qPrintable(QStringLiteral("cell (%1, %2, %3) is wrong").arg(i).arg(j).arg(k)));
                if (bool(sphere.grid[i][j][k]) != TShape::sphere(diameter).block(i, j, k))
                    QFAIL(qPrintable(QStringLiteral("cell (%1, %2, %3) is not the description's").arg(i).arg(j).arg(k)));
            }
        }
    }
}

void TestSphere::gridIsSymmetric_data()
{
    gridFollowsShellRule_data();
}

void TestSphere::gridIsSymmetric()
{
    QFETCH(int, diameter);
    const TSphere sphere = sphereOf(diameter);
    QVERIFY(hasShape(sphere, diameter));
    const int m = diameter - 1;
    for (int k = 0; k < diameter; ++k)
        QCOMPARE(sphere.countlayer(k), sphere.countlayer(m - k));

    const auto& g = sphere.grid;
    for (int i = 0; i < diameter; ++i) {
        for (int j = 0; j < diameter; ++j) {
            for (int k = 0; k < diameter; ++k) {
                const auto cell = g[i][j][k];
                const bool symmetric = cell == g[m - i][j][k] && cell == g[i][m - j][k] && cell == g[i][j][m - k]
                                       && cell == g[j][i][k] && cell == g[i][k][j] && cell == g[k][j][i];
                if (!symmetric)
                    QFAIL(qPrintable(QStringLiteral("cell (%1, %2, %3) has no mirror").arg(i).arg(j).arg(k)));
            }
        }
    }
}

void TestSphere::recalculateReplacesGrid()
{
    TSphere sphere;
    for (int d : {10, 3, 0, 5, 64, 1}) {
        sphere.calculate(d);
        QCOMPARE(sphere.diameter, d);
        QVERIFY(hasShape(sphere, d));
        for (int k = 0; k < d; ++k) {
            int expected = 0;
            for (int i = 0; i < d; ++i) {
                for (int j = 0; j < d; ++j)
                    expected += shellrule::inShell(d, i, j, k);
            }
            QCOMPARE(sphere.countlayer(k), expected);
        }
    }
}

void TestSphere::drawSquares_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<std::int32_t>("layer");
    QTest::addColumn<std::int32_t>("size");
    QTest::addColumn<std::vector<Square>>("expected");

    QTest::newRow("3, layer 1, size 10")
        << 3 << 1 << 10
        << std::vector<Square>{sq(gray, 0, 10, 10, 20),    sq(gray, 10, 0, 20, 10),    sq(gray, 10, 10, 20, 20),
                               sq(gray, 10, 20, 20, 30),   sq(gray, 20, 10, 30, 20),   sq(clBlack, 0, 0, 10, 10),
                               sq(clBlack, 0, 10, 10, 20), sq(clBlack, 0, 20, 10, 30), sq(clBlack, 10, 0, 20, 10),
                               sq(clBlack, 10, 20, 20, 30), sq(clBlack, 20, 0, 30, 10), sq(clBlack, 20, 10, 30, 20),
                               sq(clBlack, 20, 20, 30, 30)};
    QTest::newRow("3, layer 0, size 10")
        << 3 << 0 << 10
        << std::vector<Square>{sq(clBlack, 0, 10, 10, 20), sq(clBlack, 10, 0, 20, 10), sq(clBlack, 10, 10, 20, 20),
                               sq(clBlack, 10, 20, 20, 30), sq(clBlack, 20, 10, 30, 20)};
    QTest::newRow("3, layer 1, size 0")
        << 3 << 1 << 0
        << std::vector<Square>{sq(gray, 0, 0, 0, 0),    sq(gray, 0, 0, 0, 0),    sq(gray, 0, 0, 0, 0),
                               sq(gray, 0, 0, 0, 0),    sq(gray, 0, 0, 0, 0),    sq(clBlack, 0, 0, 0, 0),
                               sq(clBlack, 0, 0, 0, 0), sq(clBlack, 0, 0, 0, 0), sq(clBlack, 0, 0, 0, 0),
                               sq(clBlack, 0, 0, 0, 0), sq(clBlack, 0, 0, 0, 0), sq(clBlack, 0, 0, 0, 0),
                               sq(clBlack, 0, 0, 0, 0)};
    // A layer one past the last still shows the last one in gray.
    QTest::newRow("3, layer 3, size 10")
        << 3 << 3 << 10
        << std::vector<Square>{sq(gray, 0, 10, 10, 20), sq(gray, 10, 0, 20, 10), sq(gray, 10, 10, 20, 20),
                               sq(gray, 10, 20, 20, 30), sq(gray, 20, 10, 30, 20)};
    QTest::newRow("1, layer 0, size 7") << 1 << 0 << 7 << std::vector<Square>{sq(clBlack, 0, 0, 7, 7)};
    QTest::newRow("0, layer 0") << 0 << 0 << 10 << std::vector<Square>{};
    QTest::newRow("0, layer 1") << 0 << 1 << 10 << std::vector<Square>{};
}

void TestSphere::drawSquares()
{
    QFETCH(int, diameter);
    QFETCH(std::int32_t, layer);
    QFETCH(std::int32_t, size);
    QFETCH(std::vector<Square>, expected);

    const TSphere sphere = sphereOf(diameter);
    QCOMPARE(drawing(sphere, layer, size), expected);

    ScribblingCanvas scribbled;
    sphere.draw(scribbled, layer, size);
    QCOMPARE(scribbled.squares, expected);
}

void TestSphere::drawFollowsGrid_data()
{
    QTest::addColumn<int>("diameter");
    for (int d = 0; d <= 12; ++d)
        QTest::addRow("%d", d) << d;
    QTest::newRow("64") << 64;
}

void TestSphere::drawFollowsGrid()
{
    QFETCH(int, diameter);
    const TSphere sphere = sphereOf(diameter);
    for (std::int32_t layer = -1; layer <= diameter + 1; ++layer) {
        const std::vector<Square> squares = drawing(sphere, layer, 7);
        if (squares != expectedDrawing(diameter, layer, 7))
            QFAIL(qPrintable(QStringLiteral("layer %1 is drawn wrong").arg(layer)));
    }
}

void TestSphere::layersOutsideGrid_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<std::int32_t>("layer");

    for (int d : {0, 1, 3, 10, 64}) {
        QTest::addRow("%d, layer -1", d) << d << -1;
        QTest::addRow("%d, layer diameter", d) << d << d;
        QTest::addRow("%d, layer diameter+1", d) << d << d + 1;
        QTest::addRow("%d, INT32_MIN", d) << d << int32Min;
        QTest::addRow("%d, INT32_MAX", d) << d << int32Max;
    }
}

// The grid holds no such layer: the count is 0 and the black pass draws
// nothing; only layer == diameter leaves the gray pass a real layer to show.
void TestSphere::layersOutsideGrid()
{
    QFETCH(int, diameter);
    QFETCH(std::int32_t, layer);

    const TSphere sphere = sphereOf(diameter);
    QCOMPARE(sphere.countlayer(layer), 0);
    const std::vector<Square> squares = drawing(sphere, layer, 10);
    for (const Square& square : squares)
        QCOMPARE(square.fill, gray);
    if (layer == diameter && diameter > 0)
        QCOMPARE(int(squares.size()), sphere.countlayer(diameter - 1));
    else
        QVERIFY(squares.empty());
    QCOMPARE(squares, expectedDrawing(diameter, layer, 10));
}

void TestSphere::negativeDiameterIsRefused_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<std::int32_t>("negative");

    QTest::newRow("5 then -1") << 5 << -1;
    QTest::newRow("5 then -17") << 5 << -17;
    QTest::newRow("3 then INT32_MIN") << 3 << int32Min;
    QTest::newRow("0 then -4") << 0 << -4;
}

void TestSphere::negativeDiameterIsRefused()
{
    QFETCH(int, before);
    QFETCH(std::int32_t, negative);

    TSphere sphere = sphereOf(before);
    const auto oldGrid = sphere.grid;

    bool thrown = false;
    try {
        sphere.calculate(negative);
    } catch (const std::invalid_argument& error) {
        thrown = true;
        const QString message = QString::fromUtf8(error.what());
        const QRegularExpression number(QStringLiteral("(^|[^0-9])%1($|[^0-9])").arg(negative));
        QVERIFY2(number.match(message).hasMatch(), qPrintable(message));
    } catch (...) {
        QFAIL("calculate threw something other than std::invalid_argument");
    }
    QVERIFY(thrown);

    QCOMPARE(sphere.diameter, negative);
    QVERIFY(sphere.grid == oldGrid);
    for (std::int32_t layer : {-1, 0, 1, before - 1, before, before + 1, int32Min, int32Max}) {
        QCOMPARE(sphere.countlayer(layer), 0);
        QVERIFY(drawing(sphere, layer, 10).empty());
    }

    sphere.calculate(before);
    QCOMPARE(sphere.diameter, before);
    QVERIFY(sphere.grid == oldGrid);
}

void TestSphere::rebuildWithoutMemoryReadsTheGridHeld_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("10 then 64") << 10 << 64;
    QTest::newRow("0 then 64") << 0 << 64;
    QTest::newRow("64 then 10") << 64 << 10;
}

// calculate stores the diameter before it builds the grid. The k-th
// allocation of the rebuild fails, for k = 1, 2, ... (every one up to 300,
// then a quarter further each time) until a rebuild gets through: after each
// failure every count and drawing is still the old sphere's, by the shell
// rule, and never reads past the grid held.
void TestSphere::rebuildWithoutMemoryReadsTheGridHeld()
{
    QFETCH(int, before);
    QFETCH(int, after);

    TSphere sphere = sphereOf(before);
    int failures = 0;
    for (long k = 1;; k = k < 300 ? k + 1 : k + k / 4) {
        failingnew::arm(k);
        bool refused = false;
        try {
            sphere.calculate(after);
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        failingnew::disarm();
        if (!refused)
            break;
        ++failures;
        for (std::int32_t layer = -1; layer <= std::max(before, after) + 1; ++layer) {
            if (sphere.countlayer(layer) != shellrule::cells(before, layer)
                || drawing(sphere, layer, 5) != expectedDrawing(before, layer, 5))
                QFAIL(qPrintable(QStringLiteral("allocation %1 failed: layer %2 is not the old sphere's").arg(k).arg(layer)));
        }
    }
    QVERIFY(failures > 0);
    QCOMPARE(sphere.diameter, after);
    for (std::int32_t layer = -1; layer <= after + 1; ++layer) {
        QCOMPARE(sphere.countlayer(layer), std::int32_t(shellrule::cells(after, layer)));
        QCOMPARE(drawing(sphere, layer, 5), expectedDrawing(after, layer, 5));
    }
}

void TestSphere::getdis_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("z");
    QTest::addColumn<double>("expected");

    QTest::newRow("1, the one cell") << 1 << 0 << 0 << 0 << 0.0;
    QTest::newRow("2, a corner") << 2 << 0 << 0 << 0 << std::sqrt(3.0) / 2;
    QTest::newRow("3, centre") << 3 << 1 << 1 << 1 << 0.0;
    QTest::newRow("3, face centre") << 3 << 0 << 1 << 1 << 1.0;
    QTest::newRow("3, edge centre") << 3 << 2 << 0 << 1 << std::sqrt(2.0);
    QTest::newRow("3, corner") << 3 << 2 << 2 << 0 << std::sqrt(3.0);
    QTest::newRow("3, outside the grid") << 3 << -1 << 1 << 1 << 2.0;
    QTest::newRow("10, corner") << 10 << 0 << 0 << 0 << std::sqrt(3 * 4.5 * 4.5);
    QTest::newRow("10, near a face") << 10 << 9 << 4 << 5 << std::sqrt(20.75);
    QTest::newRow("64, corner") << 64 << 63 << 0 << 63 << std::sqrt(3 * 31.5 * 31.5);
}

void TestSphere::getdis()
{
    QFETCH(int, diameter);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, z);
    QFETCH(double, expected);
    QCOMPARE(sphereOf(diameter).getdis(x, y, z), expected);
}

void TestSphere::wallAndDomeFollowTheRule_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("wall");
    QTest::addColumn<bool>("dome");
    for (auto [d, t] : shellrule::wallcases()) {
        for (bool dome : {false, true})
            QTest::addRow("%s %d, wall %d", dome ? "dome" : "sphere", d, t) << d << t << dome;
    }
}

// The grid holds the solid's own layers and no more, one byte a cell, each
// set as the rule says; the counts and the solid it says it holds follow.
void TestSphere::wallAndDomeFollowTheRule()
{
    QFETCH(int, d);
    QFETCH(int, wall);
    QFETCH(bool, dome);
    TSphere sphere;
    sphere.wall = wall;
    sphere.dome = dome;
    sphere.calculate(d);
    const int layers = int(shellrule::layersOf(d, dome));
    QCOMPARE(sphere.heldside(), d);
    QCOMPARE(sphere.heldlayers(), layers);
    QVERIFY(sphere.heldshape() == TShape::sphere(d, wall, dome));
    QCOMPARE(int(sphere.grid.size()), d);
    for (int i = 0; i < d; ++i) {
        QCOMPARE(int(sphere.grid[i].size()), d);
        for (int j = 0; j < d; ++j) {
            QCOMPARE(int(sphere.grid[i][j].size()), layers);
            for (int k = 0; k < layers; ++k) {
                if (bool(sphere.grid[i][j][k]) != shellrule::inSolid(d, wall, dome, i, j, k))
                    QFAIL(qPrintable(QString("cell %1, %2, %3").arg(i).arg(j).arg(k)));
            }
        }
    }
    for (int k = -1; k <= d; ++k)
        QCOMPARE(sphere.countlayer(k), shellrule::cellsOf(d, wall, dome, k));
}

// The squares of the layer below in gray, then the layer's in black; the
// dome's base has nothing below it.
void TestSphere::domeDrawsNoGrayUnderItsBase()
{
    TSphere sphere;
    sphere.dome = true;
    sphere.wall = 2;
    sphere.calculate(10);
    QCOMPARE(sphere.countlayer(0), shellrule::cellsOf(10, 2, false, 5));
    for (int layer : {0, 1, 4, 5}) {
        std::vector<Square> want;
        for (auto [k, fill] : {std::pair{layer - 1, gray}, std::pair{layer, TColor(clBlack)}}) {
            for (int i = 0; i < 10; ++i) {
                for (int j = 0; j < 10; ++j) {
                    if (shellrule::inSolid(10, 2, true, i, j, k))
                        want.push_back(sq(fill, i * 7, j * 7, i * 7 + 7, j * 7 + 7));
                }
            }
        }
        QCOMPARE(drawing(sphere, layer, 7), want);
    }
    QVERIFY(!drawing(sphere, 0, 7).empty());
}

// A rebuild that finds no memory leaves the grid and the solid it holds as
// they were, whatever the wall and the dome now say.
void TestSphere::refusedRebuildKeepsTheSolidHeld()
{
    TSphere sphere;
    sphere.wall = 3;
    sphere.calculate(20);
    sphere.wall = 1;
    sphere.dome = true;
    int failures = 0;
    for (long k = 1;; k = k < 300 ? k + 1 : k + k / 4) {
        failingnew::arm(k);
        bool refused = false;
        try {
            sphere.calculate(24);
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        failingnew::disarm();
        if (!refused)
            break;
        ++failures;
        QVERIFY(sphere.heldshape() == TShape::sphere(20, 3, false));
        QCOMPARE(sphere.heldlayers(), 20);
        QCOMPARE(sphere.countlayer(19), shellrule::cellsOf(20, 3, false, 19));
    }
    QVERIFY(failures > 0);
    QVERIFY(sphere.heldshape() == TShape::sphere(24, 1, true));
    QCOMPARE(sphere.heldlayers(), 12);
    // Set back, it builds the designed shell again.
    sphere.dome = false;
    sphere.calculate(20);
    QVERIFY(sphere.heldshape() == TShape::sphere(20));
    QCOMPARE(sphere.countlayer(10), shellrule::cells(20, 10));
}

QTEST_GUILESS_MAIN(TestSphere)
#include "test_sphere.moc"
