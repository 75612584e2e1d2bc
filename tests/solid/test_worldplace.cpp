// The solid's place in the world: its paste point at each edge of the bounds
// the tests' own rule gives the solid (every block inside the world), and one
// block past it, for sponges and spheres odd and even, a dome and a sponge of
// level 4; a place refused names the highest y the solid allows.

#include "solid/worldplace.h"

#include "digitrule.h"
#include "shellrule.h"
#include "worldrule.h"

#include <QTest>

#include <limits>

namespace {

struct Solid {
    const char* name;
    TShape shape;
    std::int64_t across;
    std::int64_t layers;
};

const Solid solids[] = {
    {"sponge level 4", TShape::sponge(4), digitrule::layers(4), digitrule::layers(4)},
    {"sponge level 1", TShape::sponge(1), digitrule::layers(1), digitrule::layers(1)},
    {"dome 48", TShape::sphere(48, 3, true), 48, shellrule::layersOf(48, true)},
    {"dome 11", TShape::sphere(11, 1, true), 11, shellrule::layersOf(11, true)},
    {"sphere 10", TShape::sphere(10), 10, 10},
    {"sphere 1", TShape::sphere(1), 1, 1},
};

} // namespace

class TestWorldPlace : public QObject
{
    Q_OBJECT

private slots:
    void edges_data();
    void edges();
    void farBeyond();
    void pastePoint();
    void deeperThanWide();
};

void TestWorldPlace::edges_data()
{
    QTest::addColumn<int>("solid");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<qint64>("y");
    QTest::addColumn<qint64>("z");
    QTest::addColumn<QString>("refused");
    for (int i = 0; i < int(std::size(solids)); ++i) {
        const Solid& s = solids[i];
        const std::int64_t low = worldrule::lowestX(s.across);
        const std::int64_t high = worldrule::highestX(s.across);
        const std::int64_t top = worldrule::highestY(s.layers);
        const auto no = [&s](const char* axis, std::int64_t v) {
            return QString::fromStdString(
                worldrule::refusal(std::string(axis) + " " + offsetrule::signedWorld(v), s.across, s.layers));
        };
        const auto row = [&](const char* edge) -> QTestData& { return QTest::addRow("%s, %s", s.name, edge) << i; };
        row("the highest y") << qint64(5) << qint64(top) << qint64(-5) << QString();
        row("one above it") << qint64(5) << qint64(top + 1) << qint64(-5) << no("y", top + 1);
        row("the lowest y") << qint64(0) << qint64(worldrule::floor) << qint64(0) << QString();
        row("one below it") << qint64(0) << qint64(worldrule::floor - 1) << qint64(0) << no("y", worldrule::floor - 1);
        row("the west and north edges") << qint64(low) << qint64(0) << qint64(low) << QString();
        row("one past the west") << qint64(low - 1) << qint64(0) << qint64(low) << no("x", low - 1);
        row("one past the north") << qint64(low) << qint64(0) << qint64(low - 1) << no("z", low - 1);
        row("the east and south edges") << qint64(high) << qint64(top) << qint64(high) << QString();
        row("one past the east") << qint64(high + 1) << qint64(top) << qint64(high) << no("x", high + 1);
        row("one past the south") << qint64(high) << qint64(top) << qint64(high + 1) << no("z", high + 1);
    }
}

// At each edge the place is taken; one block past it, it is refused with the
// solid's own bounds, and nothing set.
void TestWorldPlace::edges()
{
    QFETCH(int, solid);
    QFETCH(qint64, x);
    QFETCH(qint64, y);
    QFETCH(qint64, z);
    QFETCH(QString, refused);
    std::string words;
    const TWorldPlace place = TWorldPlace::at(solids[solid].shape, x, y, z, words);
    QCOMPARE(QString::fromStdString(words), refused);
    QCOMPARE(QString::fromStdString(TWorldPlace::refusal(solids[solid].shape, x, y, z)), refused);
    if (refused.isEmpty())
        QCOMPARE(place, (TWorldPlace{int(x), int(y), int(z), true}));
    else
        QCOMPARE(place, TWorldPlace());
}

// Numbers far past 32 bits, the most negative one too, are named as given.
void TestWorldPlace::farBeyond()
{
    const std::int64_t least = std::numeric_limits<std::int64_t>::min();
    const TShape dome = TShape::sphere(48, 3, true);
    QCOMPARE(TWorldPlace::refusal(dome, least, 0, 0),
             worldrule::refusal("x \u22129223372036854775808", 48, shellrule::layersOf(48, true)));
    QCOMPARE(TWorldPlace::refusal(dome, 0, std::numeric_limits<std::int64_t>::max(), 0),
             worldrule::refusal("y 9223372036854775807", 48, shellrule::layersOf(48, true)));
}

// The paste point is the middle cell of an odd grid and the first cell of
// the second half of an even one.
void TestWorldPlace::pastePoint()
{
    for (std::int32_t across = 1; across <= 81; ++across)
        QCOMPARE(pastecell(across), std::int32_t(offsetrule::middle(across)));
}

// A shape deeper than it is wide reaches farther north and south than east
// and west: z is bounded by its rows, x by its columns.
void TestWorldPlace::deeperThanWide()
{
    const TShape tunnel = TShape::cylinder(9, 40, 9, TShape::TAxis::northsouth, true);
    const std::int64_t north = worldrule::lowestX(40);
    const std::int64_t south = worldrule::highestX(40);
    const std::int64_t west = worldrule::lowestX(9);
    const std::int64_t east = worldrule::highestX(9);
    const auto no = [](const std::string& what) { return "The place " + worldrule::outside(what, 9, 40, 9) + "."; };
    QCOMPARE(TWorldPlace::refusal(tunnel, west, 0, north), std::string());
    QCOMPARE(TWorldPlace::refusal(tunnel, east, 0, south), std::string());
    QCOMPARE(TWorldPlace::refusal(tunnel, 0, 0, north - 1), no("z " + offsetrule::signedWorld(north - 1)));
    QCOMPARE(TWorldPlace::refusal(tunnel, 0, 0, south + 1), no("z " + offsetrule::signedWorld(south + 1)));
    QCOMPARE(TWorldPlace::refusal(tunnel, east + 1, 0, 0), no("x " + offsetrule::signedWorld(east + 1)));
}

QTEST_APPLESS_MAIN(TestWorldPlace)
#include "test_worldplace.moc"
