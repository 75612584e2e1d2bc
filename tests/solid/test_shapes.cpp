// The Shapes page's solids against the tests' own rule (shapesrule.h): cell
// by cell over a table of sizes and walls, the sphere's cells for equal
// sizes, their symmetry, watertight walls, counts worked by hand and names.

#include "solid/shape.h"
#include "solid/shaperows.h"
#include "solid/solidcells.h"

#include "shapesrule.h"
#include "shellrule.h"

#include <QTest>

#include <array>
#include <deque>
#include <tuple>
#include <vector>

namespace {

using shapesrule::Axis;
using shapesrule::Kind;
using Rule = shapesrule::Shape;

TShape described(const Rule& s)
{
    const auto axis = s.axis == Axis::upright    ? TShape::TAxis::upright
                      : s.axis == Axis::eastwest ? TShape::TAxis::eastwest
                                                 : TShape::TAxis::northsouth;
    switch (s.kind) {
    case Kind::ellipsoid:
        return TShape::ellipsoid(s.width, s.depth, s.height, s.wall, s.dome);
    case Kind::cylinder:
        return TShape::cylinder(s.width, s.depth, s.height, axis, s.open, s.wall);
    case Kind::cone:
        return TShape::cone(s.width, s.depth, s.height, s.wall);
    case Kind::torus:
        return TShape::torus(s.width, s.depth, s.height, s.wall);
    }
    return TShape();
}

QString named(const Rule& s)
{
    static const char* kinds[] = {"ellipsoid", "cylinder", "cone", "torus"};
    static const char* axes[] = {"upright", "east-west", "north-south"};
    QString name = QString("%1 %2x%3x%4 wall %5").arg(kinds[int(s.kind)]).arg(s.width).arg(s.depth).arg(s.height).arg(s.wall);
    if (s.kind == Kind::cylinder)
        name += QString(" %1%2").arg(axes[int(s.axis)]).arg(s.open ? " open" : "");
    if (s.dome)
        name += " dome";
    return name;
}

Rule ellipsoid(int w, int d, int h, int wall, bool dome = false)
{
    return {Kind::ellipsoid, w, d, h, wall, dome, Axis::upright, false};
}
Rule cylinder(int w, int d, int h, int wall, Axis axis = Axis::upright, bool open = false)
{
    return {Kind::cylinder, w, d, h, wall, false, axis, open};
}
Rule cone(int w, int d, int h, int wall)
{
    return {Kind::cone, w, d, h, wall, false, Axis::upright, false};
}
Rule torus(int w, int d, int h, int wall)
{
    return {Kind::torus, w, d, h, wall, false, Axis::upright, false};
}

// Odd and even, 1 and 2, thin and stretched, each shape with a thin and a
// thick wall and its choices.
std::vector<Rule> table()
{
    return {
        ellipsoid(1, 1, 1, 1), ellipsoid(2, 2, 2, 1), ellipsoid(2, 1, 3, 1), ellipsoid(30, 20, 12, 2),
        ellipsoid(31, 21, 13, 1), ellipsoid(17, 17, 9, 3), ellipsoid(40, 3, 2, 1), ellipsoid(24, 24, 24, 4),
        ellipsoid(25, 14, 19, 3, true), ellipsoid(12, 30, 7, 1, true), ellipsoid(33, 8, 33, 2),
        cylinder(1, 1, 1, 1), cylinder(2, 2, 5, 1), cylinder(9, 9, 9, 1), cylinder(21, 13, 10, 2),
        cylinder(40, 9, 9, 1, Axis::eastwest, true), cylinder(40, 9, 9, 2, Axis::eastwest), cylinder(10, 31, 8, 2, Axis::northsouth),
        cylinder(7, 25, 12, 1, Axis::northsouth, true), cylinder(16, 16, 30, 3, Axis::upright, true), cylinder(30, 4, 2, 1),
        cone(1, 1, 1, 1), cone(2, 2, 2, 1), cone(21, 21, 20, 2), cone(20, 14, 9, 1), cone(15, 28, 30, 3),
        cone(40, 3, 5, 1), cone(9, 9, 40, 2),
        torus(3, 3, 1, 1), torus(5, 5, 1, 1), torus(20, 20, 6, 1), torus(21, 15, 5, 2), torus(30, 30, 12, 2),
        torus(40, 25, 9, 3), torus(12, 12, 10, 2), torus(16, 11, 11, 1), torus(9, 9, 9, 2),
    };
}

// The solid's cells as the program gives them: from its rows.
struct Cells {
    TShape shape;
    std::shared_ptr<const TShapeRows> rows;
    bool at(int x, int y, int z) const { return rows->block(x, y, z); }
};

Cells cellsOf(const Rule& s)
{
    const TShape shape = described(s);
    return {shape, TShapeRows::of(shape)};
}

// The runs of a row against its cells: in order, apart, each a run of blocks.
bool runsMatch(const TShape& shape, const Cells& cells, int y, int z)
{
    std::vector<bool> fromRuns(static_cast<std::size_t>(shape.columns()), false);
    int last = -2;
    for (const TShape::TRun& run : shape.runs(y, z)) {
        if (run.from <= last + 1 || run.to < run.from || run.from < 0 || run.to >= shape.columns())
            return false;
        for (int x = run.from; x <= run.to; ++x)
            fromRuns[static_cast<std::size_t>(x)] = true;
        last = run.to;
    }
    for (int x = 0; x < shape.columns(); ++x) {
        if (fromRuns[static_cast<std::size_t>(x)] != cells.at(x, y, z))
            return false;
    }
    return true;
}

// Whether any air cell inside the shape is reached by a flood of the air
// from around the box through shared faces. Open ends and a dome's base are
// closed off for the flood, being openings by design.
bool leaks(const Rule& s, const TShape& shape)
{
    const int nx = shape.columns() + 2;
    const int ny = shape.rows() + 2;
    const int nz = shape.layers() + 2;
    const auto index = [&](int x, int y, int z) { return (static_cast<std::size_t>(z) * ny + y) * nx + x; };
    std::vector<std::uint8_t> state(static_cast<std::size_t>(nx) * ny * nz, 0);
    const TSolidCells cells = TSolidCells::of(shape);
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x) {
                const bool around = x == 0 || y == 0 || z == 0 || x == nx - 1 || y == ny - 1 || z == nz - 1;
                bool closed = false;
                if (around && s.open) {
                    closed = s.axis == Axis::upright    ? (z == 0 || z == nz - 1)
                             : s.axis == Axis::eastwest ? (x == 0 || x == nx - 1)
                                                        : (y == 0 || y == ny - 1);
                }
                if (around && s.dome && z == 0)
                    closed = true;
                if (closed || (!around && cells.filled(x - 1, y - 1, z - 1)))
                    state[index(x, y, z)] = 1;
            }
        }
    }
    // A corner of the padding, off the planes closed off.
    const bool open = s.open;
    std::deque<std::array<int, 3>> todo{{open && s.axis == Axis::eastwest ? 1 : 0, open && s.axis == Axis::northsouth ? 1 : 0,
                                         open && s.axis == Axis::upright ? 1 : s.dome ? nz - 1 : 0}};
    state[index(todo.front()[0], todo.front()[1], todo.front()[2])] = 2;
    while (!todo.empty()) {
        const auto [x, y, z] = todo.front();
        todo.pop_front();
        for (auto [dx, dy, dz] : {std::tuple{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}) {
            const int a = x + dx;
            const int b = y + dy;
            const int c = z + dz;
            if (a < 0 || b < 0 || c < 0 || a >= nx || b >= ny || c >= nz || state[index(a, b, c)] != 0)
                continue;
            state[index(a, b, c)] = 2;
            todo.push_back({a, b, c});
        }
    }
    for (int z = 1; z < nz - 1; ++z) {
        for (int y = 1; y < ny - 1; ++y) {
            for (int x = 1; x < nx - 1; ++x) {
                // Air the flood reached beside a block: the rule is asked of
                // those only, as any air inside that the flood reached has
                // some of them.
                if (state[index(x, y, z)] != 2)
                    continue;
                const bool besideablock = state[index(x + 1, y, z)] == 1 || state[index(x - 1, y, z)] == 1 ||
                                          state[index(x, y + 1, z)] == 1 || state[index(x, y - 1, z)] == 1 ||
                                          state[index(x, y, z + 1)] == 1 || state[index(x, y, z - 1)] == 1;
                if (besideablock && shapesrule::cell(s, x - 1, y - 1, z - 1).inside)
                    return true;
            }
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(shapesrule::Shape)

class TestShapes : public QObject
{
    Q_OBJECT

private slots:
    void cellsFollowTheRule_data();
    void cellsFollowTheRule();
    void largestShapesFollowTheRuleInAFewLayers_data();
    void largestShapesFollowTheRuleInAFewLayers();
    void equalSizesMakeTheSpheresCells();
    void shapesKeepTheirSymmetry_data();
    void shapesKeepTheirSymmetry();
    void wallsAreWatertight_data();
    void wallsAreWatertight();
    void layersCountedByHand_data();
    void layersCountedByHand();
    void shapesAreNamedAsThePageNamesThem();
    void sizesAndWallsAreBounded();
    void cellsOfAShapeAreItsBox();
};

void TestShapes::cellsFollowTheRule_data()
{
    QTest::addColumn<shapesrule::Shape>("rule");
    for (const Rule& s : table())
        QTest::newRow(qPrintable(named(s))) << s;
}

// Every cell, every row's runs and every layer's count; a cell the rule's
// own arithmetic cannot settle is reported and left out of the counts.
void TestShapes::cellsFollowTheRule()
{
    QFETCH(shapesrule::Shape, rule);
    const Cells cells = cellsOf(rule);
    const TShape& shape = cells.shape;
    QCOMPARE(shape.columns(), rule.width);
    QCOMPARE(shape.rows(), rule.depth);
    QCOMPARE(shape.layers(), shapesrule::layersOf(rule));
    QCOMPARE(shape.wall(), rule.wall);
    double deepest = 0.0;
    std::int64_t total = 0;
    int unsettled = 0;
    for (int z = 0; z < shape.layers(); ++z) {
        std::int64_t layer = 0;
        bool settled = true;
        for (int y = 0; y < shape.rows(); ++y) {
            for (int x = 0; x < shape.columns(); ++x) {
                const shapesrule::Cell c = shapesrule::cell(rule, x, y, z);
                if (c.inside)
                    deepest = std::max(deepest, c.distance);
                if (shapesrule::nearboundary(rule, c)) {
                    qInfo("unsettled by the rule: cell %d, %d, %d (distance %.9f)", x, y, z, c.distance);
                    settled = false;
                    ++unsettled;
                    continue;
                }
                const bool expected = shapesrule::block(rule, c);
                if (cells.at(x, y, z) != expected)
                    QFAIL(qPrintable(QString("cell %1, %2, %3: %4 (distance %5)")
                                         .arg(x).arg(y).arg(z).arg(expected ? "a block" : "no block").arg(c.distance)));
                layer += expected;
            }
            QVERIFY2(runsMatch(shape, cells, y, z), qPrintable(QString("row %1, layer %2").arg(y).arg(z)));
        }
        if (settled)
            QCOMPARE(shape.blocks(z), layer);
        total += layer;
    }
    QVERIFY2(unsettled == 0, "cells the rule cannot settle");
    QCOMPARE(shape.total(), total);
    // The thinnest wall to fill the shape: the first beyond its deepest cell
    // (a dome's deepest may lie in the half it lacks).
    if (!rule.dome)
        QCOMPARE(shape.solidwall(), std::max(1, int(std::floor(deepest)) + 1));
}

void TestShapes::largestShapesFollowTheRuleInAFewLayers_data()
{
    QTest::addColumn<shapesrule::Shape>("rule");
    QTest::addColumn<std::vector<int>>("layers");
    const int n = TShape::largestShape;
    QTest::newRow("ellipsoid 384, wall 1") << ellipsoid(n, n, n, 1) << std::vector<int>{0, 191};
    QTest::newRow("ellipsoid 384 x 250 x 101, wall 3") << ellipsoid(n, 250, 101, 3) << std::vector<int>{50};
    QTest::newRow("torus 384 x 300 x 64, wall 2") << torus(n, 300, 64, 2) << std::vector<int>{31, 5};
    QTest::newRow("cone 384, wall 1") << cone(n, n, n, 1) << std::vector<int>{0, 300};
    QTest::newRow("cylinder east-west 384 x 41 x 60, wall 2") << cylinder(n, 41, 60, 2, Axis::eastwest) << std::vector<int>{29};
}

Q_DECLARE_METATYPE(std::vector<int>)

// The rule's distances at this size cost a moment a cell: every fifth row
// of each layer and its middle rows, every cell of them, and the rows'
// counts.
void TestShapes::largestShapesFollowTheRuleInAFewLayers()
{
    QFETCH(shapesrule::Shape, rule);
    QFETCH(std::vector<int>, layers);
    const Cells cells = cellsOf(rule);
    const int rows = cells.shape.rows();
    for (int z : layers) {
        for (int y = 0; y < rows; y += (y >= rows / 2 - 2 && y <= rows / 2 + 1) ? 1 : 5) {
            std::int64_t count = 0;
            for (int x = 0; x < cells.shape.columns(); ++x) {
                const shapesrule::Cell c = shapesrule::cell(rule, x, y, z);
                QVERIFY2(!shapesrule::nearboundary(rule, c), qPrintable(QString("unsettled cell %1, %2").arg(x).arg(y)));
                const bool expected = shapesrule::block(rule, c);
                if (cells.at(x, y, z) != expected)
                    QFAIL(qPrintable(QString("cell %1, %2, %3").arg(x).arg(y).arg(z)));
                count += expected;
            }
            std::int64_t fromRuns = 0;
            for (const TShape::TRun& run : cells.shape.runs(y, z))
                fromRuns += run.to - run.from + 1;
            QCOMPARE(fromRuns, count);
        }
    }
}

// For every diameter the sphere page gives, every wall and the dome, the
// ellipsoid of three equal sizes has the sphere's very cells.
void TestShapes::equalSizesMakeTheSpheresCells()
{
    for (int d = 1; d <= TShape::widestDiameter; ++d) {
        for (int wall = 1; wall <= (d + 1) / 2 + 1; ++wall) {
            for (bool dome : {false, true}) {
                const TShape shape = TShape::ellipsoid(d, d, d, wall, dome);
                const auto rows = TShapeRows::of(shape);
                const int layers = int(shellrule::layersOf(d, dome));
                QCOMPARE(shape.layers(), layers);
                QCOMPARE(shape.solidwall(), TShape::ballwall(d));
                for (int z = 0; z < layers; ++z) {
                    for (int y = 0; y < d; ++y) {
                        for (int x = 0; x < d; ++x) {
                            if (rows->block(x, y, z) != shellrule::inSolid(d, wall, dome, x, y, z))
                                QFAIL(qPrintable(QString("diameter %1, wall %2%3: cell %4, %5, %6")
                                                     .arg(d).arg(wall).arg(dome ? ", dome" : "").arg(x).arg(y).arg(z)));
                        }
                    }
                    QCOMPARE(shape.blocks(z), shellrule::cellsOf(d, wall, dome, z));
                }
            }
        }
    }
}

void TestShapes::shapesKeepTheirSymmetry_data()
{
    QTest::addColumn<shapesrule::Shape>("rule");
    for (const Rule& s : table())
        QTest::newRow(qPrintable(named(s))) << s;
    for (const Rule& s : {ellipsoid(37, 37, 37, 2), ellipsoid(26, 26, 15, 3), ellipsoid(19, 30, 30, 2), cone(33, 33, 18, 2),
                          torus(44, 44, 14, 3), cylinder(20, 27, 27, 2, Axis::eastwest), cylinder(27, 20, 27, 1, Axis::northsouth),
                          cylinder(27, 27, 12, 2), ellipsoid(120, 120, 120, 1)})
        QTest::newRow(qPrintable(named(s))) << s;
}

// The mirror turns of the box: each axis mirrored, and where two sizes are
// equal and the shape is round about the third, the two swapped.
void TestShapes::shapesKeepTheirSymmetry()
{
    QFETCH(shapesrule::Shape, rule);
    const Cells cells = cellsOf(rule);
    const int w = rule.width;
    const int d = rule.depth;
    const int layers = cells.shape.layers();
    const bool upsidedown = rule.kind != Kind::cone && !rule.dome;
    // Pairs of axes whose swap is a turn of the shape.
    std::vector<std::pair<int, int>> swaps;
    const std::array<int, 3> sizes{w, d, rule.height};
    for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {1, 2}}) {
        if (sizes[a] != sizes[b] || (b == 2 && rule.dome))
            continue;
        const bool round = rule.kind == Kind::ellipsoid ||
                           (rule.kind == Kind::cylinder &&
                            ((rule.axis == Axis::upright && b == 1) || (rule.axis == Axis::eastwest && a == 1) ||
                             (rule.axis == Axis::northsouth && a == 0 && b == 2))) ||
                           ((rule.kind == Kind::cone || rule.kind == Kind::torus) && b == 1);
        if (round)
            swaps.emplace_back(a, b);
    }
    for (int z = 0; z < layers; ++z) {
        for (int y = 0; y < d; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool here = cells.at(x, y, z);
                bool same = here == cells.at(w - 1 - x, y, z) && here == cells.at(x, d - 1 - y, z);
                if (upsidedown)
                    same = same && here == cells.at(x, y, layers - 1 - z);
                for (auto [a, b] : swaps) {
                    std::array<int, 3> at{x, y, z};
                    std::swap(at[a], at[b]);
                    same = same && here == cells.at(at[0], at[1], at[2]);
                }
                if (!same)
                    QFAIL(qPrintable(QString("cell %1, %2, %3").arg(x).arg(y).arg(z)));
            }
        }
    }
}

void TestShapes::wallsAreWatertight_data()
{
    QTest::addColumn<shapesrule::Shape>("rule");
    for (const Rule& s : table())
        QTest::newRow(qPrintable(named(s))) << s;
    // Wall 1 over many sizes, where a gap would show first.
    for (int n : {3, 4, 7, 10, 15, 22, 33, 50, 64}) {
        for (const Rule& s : {ellipsoid(n, n + 3, n / 2 + 2, 1), ellipsoid(n, n, n, 1), cylinder(n, n / 2 + 3, n, 1, Axis::eastwest),
                              cone(n, n + 5, n, 1), torus(n + 10, n + 4, n / 3 + 3, 1), torus(n + 6, n + 6, n / 2 + 2, 1),
                              cylinder(n + 1, n, 9, 1, Axis::upright, true), ellipsoid(n + 2, n, n - 1, 1, true)})
            QTest::newRow(qPrintable(named(s))) << s;
    }
    QTest::newRow("ellipsoid 200 x 150 x 90, wall 1") << ellipsoid(200, 150, 90, 1);
    QTest::newRow("torus 160 x 130 x 40, wall 1") << torus(160, 130, 40, 1);
}

// No air cell inside the shape is reached by the air around it.
void TestShapes::wallsAreWatertight()
{
    QFETCH(shapesrule::Shape, rule);
    QVERIFY(!leaks(rule, described(rule)));
}

// Worked on paper from the cells' centres, offsets from the box's centre:
// Ellipsoid 5 x 3 x 1: x in -2..2, y in -1..1, z = 0; inside where x^2 /
// 6.25 + y^2 / 2.25 < 1: 5 in the middle row, 3 in each other; every one
// within half a cell of the top. Cylinder 5 x 5 x 5 upright: the section's
// radius 2.5 holds x^2 + y^2 of 0, 1, 2, 4, 5 (21 cells); the end layers lie
// half a cell from their caps, and in the others only x^2 + y^2 of 4 or 5
// (12 cells) lie less than 1 from the side. Cone 3 x 3 x 3: its radius at
// the layers' middles is 1.25, 0.75 and 0.25, holding 5, 1 and 1 cells, the
// middle one 0.75 / 1.118 from the side. Torus 7 x 7 x 3: ring radius 2,
// tube 1.5; in the middle layer |rho - 2| < 1.5 holds all but the middle and
// the 12 cells of x^2 + y^2 of 13 or 18 (36), of which those of 4 or 5 (12)
// lie at least 1 deep; above and below (rho - 2)^2 + 1 < 2.25 holds x^2 + y^2
// of 1, 2, 4, 5, 8, 9 (28), none 1 deep. Torus 5 x 5 x 1: |rho - 2| < 0.5
// holds x^2 + y^2 of 4 and 5.
void TestShapes::layersCountedByHand_data()
{
    QTest::addColumn<shapesrule::Shape>("rule");
    QTest::addColumn<std::vector<std::int64_t>>("counts");
    QTest::newRow("ellipsoid 5 x 3 x 1") << ellipsoid(5, 3, 1, 1) << std::vector<std::int64_t>{11};
    QTest::newRow("ellipsoid 3 x 1 x 1") << ellipsoid(3, 1, 1, 1) << std::vector<std::int64_t>{3};
    QTest::newRow("cylinder 3 x 3 x 2") << cylinder(3, 3, 2, 1) << std::vector<std::int64_t>{9, 9};
    QTest::newRow("cylinder 5 x 5 x 5") << cylinder(5, 5, 5, 1) << std::vector<std::int64_t>{21, 12, 12, 12, 21};
    QTest::newRow("cylinder 5 x 5 x 5, open") << cylinder(5, 5, 5, 1, Axis::upright, true)
                                              << std::vector<std::int64_t>{12, 12, 12, 12, 12};
    QTest::newRow("cylinder 5 x 5 x 5, solid") << cylinder(5, 5, 5, 3) << std::vector<std::int64_t>{21, 21, 21, 21, 21};
    QTest::newRow("cone 3 x 3 x 3") << cone(3, 3, 3, 1) << std::vector<std::int64_t>{5, 1, 1};
    QTest::newRow("torus 7 x 7 x 3") << torus(7, 7, 3, 1) << std::vector<std::int64_t>{28, 24, 28};
    QTest::newRow("torus 5 x 5 x 1") << torus(5, 5, 1, 1) << std::vector<std::int64_t>{12};
}

Q_DECLARE_METATYPE(std::vector<std::int64_t>)

void TestShapes::layersCountedByHand()
{
    QFETCH(shapesrule::Shape, rule);
    QFETCH(std::vector<std::int64_t>, counts);
    const TShape shape = described(rule);
    QCOMPARE(shape.layers(), int(counts.size()));
    std::vector<std::int64_t> byrule;
    std::vector<std::int64_t> built;
    for (int z = 0; z < shape.layers(); ++z) {
        std::int64_t n = 0;
        for (int y = 0; y < rule.depth; ++y) {
            for (int x = 0; x < rule.width; ++x)
                n += shapesrule::block(rule, shapesrule::cell(rule, x, y, z));
        }
        byrule.push_back(n);
        built.push_back(shape.blocks(z));
    }
    QCOMPARE(byrule, counts);
    QCOMPARE(built, counts);
}

void TestShapes::shapesAreNamedAsThePageNamesThem()
{
    using A = TShape::TAxis;
    const std::vector<std::tuple<TShape, std::string, std::string>> names{
        {TShape::ellipsoid(30, 20, 12, 2), "Ellipsoid, 30 \u00d7 20 \u00d7 12, wall 2", "ellipsoid-30x20x12-wall-2"},
        {TShape::ellipsoid(30, 20, 12, 2, true), "Ellipsoid, 30 \u00d7 20 \u00d7 12, dome, wall 2",
         "ellipsoid-30x20x12-dome-wall-2"},
        {TShape::cylinder(40, 9, 9, A::eastwest, true, 1), "Cylinder, east\u2013west, 40 \u00d7 9 \u00d7 9, open ends, wall 1",
         "cylinder-east-west-40x9x9-open-ends-wall-1"},
        {TShape::cylinder(9, 40, 9, A::northsouth, false, 2), "Cylinder, north\u2013south, 9 \u00d7 40 \u00d7 9, wall 2",
         "cylinder-north-south-9x40x9-wall-2"},
        {TShape::cylinder(9, 9, 40, A::upright, false, 9), "Cylinder, upright, 9 \u00d7 9 \u00d7 40, solid",
         "cylinder-upright-9x9x40-solid"},
        {TShape::cone(21, 21, 20, 50), "Cone, 21 \u00d7 21 \u00d7 20, solid", "cone-21x21x20-solid"},
        {TShape::torus(60, 60, 12, 2), "Torus, 60 \u00d7 60 \u00d7 12, wall 2", "torus-60x60x12-wall-2"},
    };
    for (const auto& [shape, name, stem] : names) {
        QCOMPARE(shape.name(), name);
        QCOMPARE(shape.filestem(), stem);
    }
}

// Sizes outside 1..384 mean nothing; a wall under 1 is 1 and one thicker
// than the solid shape's is the solid's, one solid one description; a torus's
// tube no thicker than its ring is narrow.
void TestShapes::sizesAndWallsAreBounded()
{
    const int n = TShape::largestShape;
    QCOMPARE(n, 384);
    for (const TShape& shape : {TShape::ellipsoid(0, 5, 5), TShape::cone(5, 5, n + 1), TShape::torus(5, -1, 2),
                                TShape::cylinder(n + 1, 3, 3)}) {
        QVERIFY(shape.nothing());
        QCOMPARE(shape.total(), 0);
        QCOMPARE(shape.name(), std::string());
    }
    QVERIFY(!TShape::ellipsoid(n, n, n).nothing());
    QCOMPARE(TShape::ellipsoid(30, 20, 12, 0).wall(), 1);
    const TShape thick = TShape::ellipsoid(30, 20, 12, 99);
    QVERIFY(thick.filled());
    QVERIFY(thick == TShape::ellipsoid(30, 20, 12, thick.solidwall()));
    QVERIFY(thick != TShape::ellipsoid(30, 20, 12, thick.solidwall() - 1));
    QCOMPARE(TShape::torus(20, 14, 30).height(), 14);
    QVERIFY(TShape::cylinder(9, 9, 9, TShape::TAxis::eastwest) != TShape::cylinder(9, 9, 9, TShape::TAxis::northsouth));
    QVERIFY(TShape::cylinder(9, 9, 9) != TShape::cylinder(9, 9, 9, TShape::TAxis::upright, true));
    // The sponge and the sphere answer as they did.
    QCOMPARE(TShape::sphere(20).columns(), 20);
    QCOMPARE(TShape::sphere(20).rows(), 20);
    QCOMPARE(TShape::sponge(2).rows(), 9);
    const TShape shape = TShape::cylinder(30, 12, 7, TShape::TAxis::eastwest, false, 2);
    QCOMPARE(shape.across(), 30);
    QCOMPARE(shape.columns(), 30);
    QCOMPARE(shape.rows(), 12);
    QCOMPARE(shape.layers(), 7);
    QCOMPARE(TShape::ellipsoid(30, 20, 13, 1, true).layers(), 7);
    QVERIFY(!shape.block(-1, 0, 3) && !shape.block(30, 6, 3) && !shape.block(15, 12, 3) && !shape.block(15, 6, 7));
    QCOMPARE(shape.runs(12, 3).size(), std::size_t(0));
    QCOMPARE(shape.blocks(-1, 100), shape.total());
}

// The cells made for the readers of every cell are the rows' blocks, in a
// box of columns by rows by layers.
void TestShapes::cellsOfAShapeAreItsBox()
{
    const TShape shape = TShape::torus(41, 26, 9, 2);
    const TSolidCells cells = TSolidCells::of(shape);
    QCOMPARE(cells.columns(), 41);
    QCOMPARE(cells.rows(), 26);
    QCOMPARE(cells.layers(), 9);
    QCOMPARE(cells.side(), 41);
    QCOMPARE(cells.name(), shape.name());
    for (int z = 0; z < 9; ++z) {
        for (int y = 0; y < 27; ++y) {
            for (int x = 0; x < 42; ++x)
                QCOMPARE(cells.filled(x, y, z), shape.block(x, y, z));
        }
        QCOMPARE(cells.blocks(z), shape.blocks(z));
    }
}

QTEST_APPLESS_MAIN(TestShapes)
#include "test_shapes.moc"
