// The description of a solid against the tests' own rules: the base-3 digit
// rule for the sponge, the distances of the cells' centres for the sphere.

#include "solid/shape.h"

#include "digitrule.h"
#include "shellrule.h"

#include <QTest>

#include <array>
#include <functional>
#include <tuple>
#include <vector>

namespace {

using Rule = std::function<bool(int, int, int)>;

struct Expected {
    TShape shape;
    int side;
    Rule rule;
    std::string name;
    std::string stem;
};

Expected sponge(int level)
{
    return {TShape::sponge(level), static_cast<int>(digitrule::layers(level)),
            [level](int x, int y, int z) { return digitrule::solid(x, y, z, level); },
            "Menger sponge, level " + std::to_string(level), "menger-sponge-level-" + std::to_string(level)};
}

Expected sphere(int d)
{
    return {TShape::sphere(d), d, [d](int x, int y, int z) { return shellrule::inShell(d, x, y, z); },
            "Sphere, diameter " + std::to_string(d), "sphere-" + std::to_string(d)};
}

} // namespace

Q_DECLARE_METATYPE(std::vector<std::int64_t>)

class TestShape : public QObject
{
    Q_OBJECT

private slots:
    void cellsCountsAndNamesFollowTheRules_data();
    void cellsCountsAndNamesFollowTheRules();
    void outsideTheSolidIsEmpty();
    void nothingIsMeantOutsideTheBounds();
    void equalWhenTheSameSolidIsMeant();
    void wallsAndDomesFollowTheRule_data();
    void wallsAndDomesFollowTheRule();
    void wallsAndDomesWorkedByHand();
    void wallsAndDomesOfEverySizeFollowTheRule();
    void layersCountedByHand_data();
    void layersCountedByHand();
    void theThinnestWallThatFillsAnOddBall_data();
    void theThinnestWallThatFillsAnOddBall();
    void wallsAndDomesKeepTheirSymmetry();
    void wallsAndDomesAreNamedAsBuilt();
    void equalWhenTheSameWallAndDomeAreMeant();
    void oneDescriptionForTheSameCells_data();
    void oneDescriptionForTheSameCells();
};

void TestShape::cellsCountsAndNamesFollowTheRules_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    for (int level = 0; level <= TShape::deepestLevel; ++level)
        QTest::addRow("sponge level %d", level) << "sponge" << level;
    for (int d : {1, 2, 3, 5, 10, 20, 21, 63, 64})
        QTest::addRow("sphere %d", d) << "sphere" << d;
}

void TestShape::cellsCountsAndNamesFollowTheRules()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    const Expected want = kind == "sponge" ? sponge(size) : sphere(size);
    const TShape& shape = want.shape;
    QCOMPARE(shape.across(), want.side);
    QCOMPARE(shape.layers(), want.side);
    QCOMPARE(shape.name(), want.name);
    QCOMPARE(shape.filestem(), want.stem);
    std::int64_t total = 0;
    std::int64_t most = -1;
    int fullest = -1;
    for (int z = 0; z < want.side; ++z) {
        std::int64_t layer = 0;
        for (int y = 0; y < want.side; ++y) {
            for (int x = 0; x < want.side; ++x) {
                const bool expected = want.rule(x, y, z);
                if (shape.block(x, y, z) != expected)
                    QFAIL(qPrintable(QString("cell %1, %2, %3").arg(x).arg(y).arg(z)));
                layer += expected;
            }
        }
        QCOMPARE(shape.blocks(z), layer);
        QCOMPARE(shape.blocks(z, want.side - 1), want.side == 0 ? 0 : [&] {
            std::int64_t rest = 0;
            for (int l = z; l < want.side; ++l)
                rest += kind == "sponge" ? digitrule::blocks(l, size) : shellrule::cells(size, l);
            return rest;
        }());
        if (layer > most) {
            most = layer;
            fullest = z;
        }
        total += layer;
    }
    QCOMPARE(shape.total(), total);
    QCOMPARE(shape.fullestlayer(), fullest);
}

void TestShape::outsideTheSolidIsEmpty()
{
    for (const TShape& shape : {TShape::sponge(2), TShape::sphere(5)}) {
        const int n = shape.across();
        for (auto [x, y, z] : {std::tuple{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {n, 0, 0}, {0, n, 0}, {0, 0, n}})
            QVERIFY(!shape.block(x, y, z));
        QCOMPARE(shape.blocks(-1), 0);
        QCOMPARE(shape.blocks(n), 0);
        QCOMPARE(shape.blocks(-5, n + 5), shape.total());
    }
}

void TestShape::nothingIsMeantOutsideTheBounds()
{
    for (const TShape& shape : {TShape(), TShape::sponge(-1), TShape::sponge(TShape::deepestLevel + 1),
                                TShape::sphere(0), TShape::sphere(-3)}) {
        QVERIFY(shape.nothing());
        QCOMPARE(shape.layers(), 0);
        QCOMPARE(shape.total(), 0);
        QCOMPARE(shape.fullestlayer(), 0);
        QVERIFY(!shape.block(0, 0, 0));
        QCOMPARE(shape.name(), std::string());
        QCOMPARE(shape.filestem(), std::string("quarrymate"));
    }
}

void TestShape::equalWhenTheSameSolidIsMeant()
{
    QVERIFY(TShape::sponge(3) == TShape::sponge(3));
    QVERIFY(TShape::sponge(3) != TShape::sponge(2));
    QVERIFY(TShape::sponge(1) != TShape::sphere(1));
    QVERIFY(TShape::sphere(0) == TShape());
}

// Diameters, walls and dome on or off; walls under 1 (half of 1) are not
// asked for, as no field gives them.
void TestShape::wallsAndDomesFollowTheRule_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("wall");
    QTest::addColumn<bool>("dome");
    for (auto [d, t] : shellrule::wallcases()) {
        for (bool dome : {false, true})
            QTest::addRow("%s %d, wall %d", dome ? "dome" : "sphere", d, t) << d << t << dome;
    }
}

void TestShape::wallsAndDomesFollowTheRule()
{
    QFETCH(int, d);
    QFETCH(int, wall);
    QFETCH(bool, dome);
    const TShape shape = TShape::sphere(d, wall, dome);
    const std::int64_t layers = shellrule::layersOf(d, dome);
    QCOMPARE(shape.nothing(), d == 0);
    QCOMPARE(shape.across(), d);
    QCOMPARE(shape.layers(), layers);
    QCOMPARE(shape.dome(), dome && d > 0);
    std::int64_t total = 0;
    std::int64_t most = -1;
    int fullest = 0;
    for (int z = -1; z <= layers; ++z) {
        const std::int64_t here = shellrule::cellsOf(d, wall, dome, z);
        if (z >= 0 && z < layers && here > most) {
            most = here;
            fullest = z;
        }
        for (int y = -1; y <= d; ++y) {
            for (int x = -1; x <= d; ++x) {
                if (shape.block(x, y, z) != shellrule::inSolid(d, wall, dome, x, y, z))
                    QFAIL(qPrintable(QString("cell %1, %2, %3").arg(x).arg(y).arg(z)));
            }
        }
        QCOMPARE(shape.blocks(z), shellrule::cellsOf(d, wall, dome, z));
        total += shellrule::cellsOf(d, wall, dome, z);
    }
    QCOMPARE(shape.total(), total);
    // The first of the layers that hold the most blocks.
    QCOMPARE(shape.fullestlayer(), fullest);
    if (d > 0) {
        QCOMPARE(shape.name(), shellrule::titleOf(d, wall, dome));
        QCOMPARE(shape.filestem(), shellrule::stemOf(d, wall, dome));
    }
}

void TestShape::wallsAndDomesWorkedByHand()
{
    QCOMPARE(TShape::sphere(5, 2).blocks(2), 20);
    QCOMPARE(TShape::sphere(5).blocks(2), 12);
    QCOMPARE(TShape::sphere(3, 2).total(), 27 - 8);
    const TShape dome = TShape::sphere(10, 1, true);
    const TShape sphere = TShape::sphere(10);
    QCOMPARE(dome.layers(), 5);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            QCOMPARE(dome.block(x, y, 0), sphere.block(x, y, 5));
            QCOMPARE(dome.block(x, y, 4), sphere.block(x, y, 9));
        }
    }
    // An odd diameter's dome starts at its middle layer.
    QCOMPARE(TShape::sphere(21, 1, true).layers(), 11);
    QCOMPARE(TShape::sphere(21, 1, true).blocks(0), TShape::sphere(21).blocks(10));
    QCOMPARE(TShape::sphere(20, 1, true).blocks(9), TShape::sphere(20).blocks(19));
}

// Every diameter the field gives with every wall it gives, the ball and the
// dome, cell by cell.
void TestShape::wallsAndDomesOfEverySizeFollowTheRule()
{
    for (int d = 1; d <= 64; ++d) {
        for (int wall = 1; wall <= 32; ++wall) {
            for (bool dome : {false, true}) {
                const TShape shape = TShape::sphere(d, wall, dome);
                const int layers = int(shellrule::layersOf(d, dome));
                for (int z = 0; z < layers; ++z) {
                    for (int y = 0; y < d; ++y) {
                        for (int x = 0; x < d; ++x) {
                            if (shape.block(x, y, z) != shellrule::inSolid(d, wall, dome, x, y, z))
                                QFAIL(qPrintable(QString("%1 %2, wall %3: cell %4, %5, %6")
                                                     .arg(dome ? "dome" : "sphere").arg(d).arg(wall)
                                                     .arg(x).arg(y).arg(z)));
                        }
                    }
                }
            }
        }
    }
}

// Layer by layer, counted on paper from the cells' centres: a cell's centre
// lies x, y, z from the ball's centre, each a whole or half number, and the
// cell is a block when x² + y² + z² is below (d / 2)² and above (d / 2 - t)².
// Diameter 5: x, y, z in -2..2; in layer 0 (z² = 4) the blocks have x² + y²
// of 0, 1 or 2 (9 cells), in layer 1 (z² = 1) of 2, 4 or 5 (4 + 4 + 8), in
// the middle 4 or 5 (4 + 8). Diameter 4: x, y, z in ±1/2, ±3/2. Diameter 6,
// wall 1: between 4 and 9, in layer 0 (z² = 25/4) x² + y² of 1/2 or 5/2 (4 +
// 8), in layer 1 of 5/2, 9/2 or 13/2 (8 + 4 + 8), in layer 2 of 9/2, 13/2 or
// 17/2 (4 + 8 + 8).
void TestShape::layersCountedByHand_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("wall");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<std::vector<std::int64_t>>("counts");
    QTest::newRow("sphere 1") << 1 << 1 << false << std::vector<std::int64_t>{1};
    QTest::newRow("sphere 2") << 2 << 1 << false << std::vector<std::int64_t>{4, 4};
    QTest::newRow("sphere 3") << 3 << 1 << false << std::vector<std::int64_t>{5, 8, 5};
    QTest::newRow("sphere 3, wall 2") << 3 << 2 << false << std::vector<std::int64_t>{5, 9, 5};
    QTest::newRow("sphere 4") << 4 << 1 << false << std::vector<std::int64_t>{4, 8, 8, 4};
    QTest::newRow("sphere 4, wall 2") << 4 << 2 << false << std::vector<std::int64_t>{4, 12, 12, 4};
    QTest::newRow("sphere 5") << 5 << 1 << false << std::vector<std::int64_t>{9, 16, 12, 16, 9};
    QTest::newRow("sphere 5, wall 2") << 5 << 2 << false << std::vector<std::int64_t>{9, 21, 20, 21, 9};
    QTest::newRow("sphere 5, wall 3") << 5 << 3 << false << std::vector<std::int64_t>{9, 21, 21, 21, 9};
    QTest::newRow("dome 5") << 5 << 1 << true << std::vector<std::int64_t>{12, 16, 9};
    QTest::newRow("dome 5, wall 3") << 5 << 3 << true << std::vector<std::int64_t>{21, 21, 9};
    QTest::newRow("sphere 6") << 6 << 1 << false << std::vector<std::int64_t>{12, 20, 20, 20, 20, 12};
    QTest::newRow("dome 6") << 6 << 1 << true << std::vector<std::int64_t>{20, 20, 12};
}

void TestShape::layersCountedByHand()
{
    QFETCH(int, d);
    QFETCH(int, wall);
    QFETCH(bool, dome);
    QFETCH(std::vector<std::int64_t>, counts);
    const TShape shape = TShape::sphere(d, wall, dome);
    QCOMPARE(shape.layers(), int(counts.size()));
    std::vector<std::int64_t> rule;
    std::vector<std::int64_t> built;
    for (int z = 0; z < int(counts.size()); ++z) {
        rule.push_back(shellrule::cellsOf(d, wall, dome, z));
        built.push_back(shape.blocks(z));
    }
    QCOMPARE(rule, counts);
    QCOMPARE(built, counts);
}

// An odd ball has a middle cell; the wall of (d - 1) / 2 leaves it, alone,
// hollow, and (d + 1) / 2 is the first wall to fill the ball, which any
// thicker one only repeats. Diameter 3 filled is its 27 cells but the 8
// corners, 5 filled is 81 (9 + 21 + 21 + 21 + 9).
void TestShape::theThinnestWallThatFillsAnOddBall_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<std::int64_t>("ball");
    QTest::newRow("1") << 1 << std::int64_t(1);
    QTest::newRow("3") << 3 << std::int64_t(27 - 8);
    QTest::newRow("5") << 5 << std::int64_t(81);
    QTest::newRow("21") << 21 << std::int64_t(-1);
    QTest::newRow("63") << 63 << std::int64_t(-1);
}

void TestShape::theThinnestWallThatFillsAnOddBall()
{
    QFETCH(int, d);
    QFETCH(std::int64_t, ball);
    const int fills = (d + 1) / 2;
    const int middle = d / 2;
    std::int64_t inball = 0;
    for (int z = 0; z < d; ++z)
        inball += shellrule::cellsOf(d, 64, false, z);
    if (ball >= 0)
        QCOMPARE(inball, ball);
    const TShape filled = TShape::sphere(d, fills);
    QCOMPARE(filled.wall(), fills);
    QCOMPARE(filled.total(), inball);
    QVERIFY(filled.block(middle, middle, middle));
    QCOMPARE(filled.name(), d == 1 ? std::string("Sphere, diameter 1")
                                   : "Sphere, diameter " + std::to_string(d) + ", solid");
    // Diameter 1 is filled by its designed shell, which stays a wall of 1.
    QVERIFY(filled == TShape::sphere(d, 32) || d == 1);
    const TShape dome = TShape::sphere(d, fills, true);
    QCOMPARE(dome.total(), [&] {
        std::int64_t n = 0;
        for (int z = middle; z < d; ++z)
            n += shellrule::cellsOf(d, 64, false, z);
        return n;
    }());
    QVERIFY(dome.block(middle, middle, 0));
    if (d < 3)
        return;
    const TShape hollow = TShape::sphere(d, fills - 1);
    QCOMPARE(hollow.wall(), fills - 1);
    QCOMPARE(hollow.total(), inball - 1);
    QVERIFY(!hollow.block(middle, middle, middle));
    QVERIFY(hollow != filled);
    QCOMPARE(hollow.name(), shellrule::titleOf(d, fills - 1, false));
    QVERIFY(!TShape::sphere(d, fills - 1, true).block(middle, middle, 0));
}

// Every axis swapped with every other and each mirrored or not: 48 ways for
// the ball and its walls; a dome only turns and mirrors in its layers.
void TestShape::wallsAndDomesKeepTheirSymmetry()
{
    const std::array<std::array<int, 3>, 6> orders{{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    for (int d : {10, 21}) {
        for (int wall : {1, 2, 3, d / 2, 32}) {
            for (bool dome : {false, true}) {
                const TShape shape = TShape::sphere(d, wall, dome);
                const int layers = shape.layers();
                for (const auto& order : orders) {
                    if (dome && order[2] != 2)
                        continue;
                    for (int mirror = 0; mirror < (dome ? 4 : 8); ++mirror) {
                        for (int z = 0; z < layers; ++z) {
                            for (int y = 0; y < d; ++y) {
                                for (int x = 0; x < d; ++x) {
                                    const std::array<int, 3> at{x, y, z};
                                    std::array<int, 3> to{at[order[0]], at[order[1]], at[order[2]]};
                                    for (int axis = 0; axis < 3; ++axis) {
                                        if (mirror & (1 << axis))
                                            to[axis] = (axis == 2 ? layers : d) - 1 - to[axis];
                                    }
                                    if (shape.block(x, y, z) != shape.block(to[0], to[1], to[2]))
                                        QFAIL(qPrintable(QString("%1, wall %2: cell %3, %4, %5")
                                                             .arg(d).arg(wall).arg(x).arg(y).arg(z)));
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

void TestShape::wallsAndDomesAreNamedAsBuilt()
{
    const std::vector<std::tuple<TShape, std::string, std::string>> named{
        {TShape::sphere(20), "Sphere, diameter 20", "sphere-20"},
        {TShape::sphere(20, 3), "Sphere, diameter 20, wall 3", "sphere-20-wall-3"},
        {TShape::sphere(20, 10), "Sphere, diameter 20, solid", "sphere-20-solid"},
        {TShape::sphere(20, 32), "Sphere, diameter 20, solid", "sphere-20-solid"},
        {TShape::sphere(20, 9), "Sphere, diameter 20, wall 9", "sphere-20-wall-9"},
        {TShape::sphere(20, 1, true), "Dome, diameter 20", "dome-20"},
        {TShape::sphere(20, 3, true), "Dome, diameter 20, wall 3", "dome-20-wall-3"},
        {TShape::sphere(20, 10, true), "Dome, diameter 20, solid", "dome-20-solid"},
        {TShape::sphere(48, 3, true), "Dome, diameter 48, wall 3", "dome-48-wall-3"},
    };
    for (const auto& [shape, name, stem] : named) {
        QCOMPARE(shape.name(), name);
        QCOMPARE(shape.filestem(), stem);
    }
}

void TestShape::equalWhenTheSameWallAndDomeAreMeant()
{
    QVERIFY(TShape::sphere(20, 1, false) == TShape::sphere(20));
    QVERIFY(TShape::sphere(20, 3) != TShape::sphere(20));
    QVERIFY(TShape::sphere(20, 3) != TShape::sphere(20, 4));
    QVERIFY(TShape::sphere(20, 3, true) != TShape::sphere(20, 3));
    QVERIFY(TShape::sphere(20, 10) == TShape::sphere(20, 32));
    QVERIFY(TShape::sphere(20, 0) == TShape::sphere(20));
    QCOMPARE(TShape::sphere(20, 3).wall(), 3);
    QCOMPARE(TShape::sponge(2).wall(), 0);
    QVERIFY(!TShape::sponge(2).dome());
}

void TestShape::oneDescriptionForTheSameCells_data()
{
    QTest::addColumn<int>("d");
    for (int d : {1, 2, 3, 4, 5, 6, 10, 11, 20, 21, 63, 64})
        QTest::addRow("%d", d) << d;
}

// Each wall holds the cells of the wall one thinner, so two walls hold the
// same cells exactly when they hold as many; those must be one description
// with one name, and the thickest wall worth asking for is the first that
// holds every cell of the ball.
void TestShape::oneDescriptionForTheSameCells()
{
    QFETCH(int, d);
    const std::int64_t ball = shellrule::restOf(d, d, false, 0);
    std::int64_t thinner = shellrule::restOf(d, 1, false, 0);
    int filling = thinner == ball ? 1 : 0;
    for (int t = 2; t <= d / 2 + 3; ++t) {
        const std::int64_t cells = shellrule::restOf(d, t, false, 0);
        for (bool dome : {false, true}) {
            const TShape wider = TShape::sphere(d, t, dome);
            const TShape narrower = TShape::sphere(d, t - 1, dome);
            QCOMPARE(wider == narrower, cells == thinner);
            QCOMPARE(wider.name() == narrower.name(), cells == thinner);
            QCOMPARE(wider.filestem() == narrower.filestem(), cells == thinner);
        }
        if (cells == ball && filling == 0)
            filling = t;
        thinner = cells;
    }
    QCOMPARE(TShape::ballwall(d), filling);
}

QTEST_APPLESS_MAIN(TestShape)
#include "test_shape.moc"
