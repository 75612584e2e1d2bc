// The store of cells against the tests' own rules: one set of cells a solid,
// shared by every reader that asks, made anew only for a new solid, and
// kept whole when memory runs out.

#include "solid/cellstore.h"
#include "solid/solidcells.h"

#include "digitrule.h"
#include "failingnew.h"
#include "shellrule.h"

#include <QTest>

#include <new>

class TestCellStore : public QObject
{
    Q_OBJECT

private slots:
    void readersOfOneSolidShareItsCells();
    void cellsAreTheSolidsOwnLayers();
    void cellsGivenOneByOneAreBounded();
    void aFailedMakingKeepsWhatWasHeld();
    void theLastShapeIsKeptBesideTheOthers();
};

// The sponge and the sphere are kept apart, so that turning from one page
// to the other and back makes nothing anew; a new solid of either replaces
// that kind's cells.
void TestCellStore::readersOfOneSolidShareItsCells()
{
    TCellStore store;
    const auto sponge = store.of(TShape::sponge(2));
    const auto sphere = store.of(TShape::sphere(10, 2, true));
    QCOMPARE(store.of(TShape::sponge(2)).get(), sponge.get());
    QCOMPARE(store.of(TShape::sphere(10, 2, true)).get(), sphere.get());

    const auto deeper = store.of(TShape::sponge(3));
    QVERIFY(deeper.get() != sponge.get());
    QCOMPARE(deeper->shape(), TShape::sponge(3));
    QCOMPARE(sponge->shape(), TShape::sponge(2));
    QCOMPARE(store.of(TShape::sphere(10, 2, true)).get(), sphere.get());
    const auto shell = store.of(TShape::sphere(10, 1, true));
    QVERIFY(shell.get() != sphere.get());

    const auto none = store.of(TShape());
    QVERIFY(none && none->nothing());
    QCOMPARE(none->side(), 0);
    QCOMPARE(none->layers(), 0);
}

// Each cell and each layer's count against the digit rule and the shell
// rule; a dome holds its own layers only, its upper half read as empty.
void TestCellStore::cellsAreTheSolidsOwnLayers()
{
    TCellStore store;
    for (int level = 0; level <= 3; ++level) {
        const auto cells = store.of(TShape::sponge(level));
        const int n = static_cast<int>(digitrule::layers(level));
        QCOMPARE(cells->side(), n);
        QCOMPARE(cells->layers(), n);
        for (int z = 0; z < n; ++z) {
            QCOMPARE(cells->blocks(z), digitrule::blocks(z, level));
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    QCOMPARE(cells->filled(x, y, z), digitrule::solid(x, y, z, level));
        }
    }
    for (const auto [d, wall] : {std::pair{1, 1}, {2, 1}, {7, 2}, {20, 3}, {21, 11}}) {
        const auto cells = store.of(TShape::sphere(d, wall, true));
        const int layers = static_cast<int>(shellrule::layersOf(d, true));
        QCOMPARE(cells->layers(), layers);
        QCOMPARE(cells->cells().size(), static_cast<std::size_t>(d) * d * layers);
        for (int z = 0; z < d; ++z) {
            QCOMPARE(cells->blocks(z), shellrule::cellsOf(d, wall, true, z));
            for (int y = 0; y < d; ++y)
                for (int x = 0; x < d; ++x)
                    QCOMPARE(cells->filled(x, y, z), z < layers && shellrule::inSolid(d, wall, true, x, y, z));
        }
    }
}

// A model file's solid may be wider than any the window builds; the cells
// given one by one hold it, within bounds that keep their memory small.
void TestCellStore::cellsGivenOneByOneAreBounded()
{
    const auto every = [](int, int, int) { return true; };
    const TSolidCells wide("Wide", 300, 2, every);
    QCOMPARE(wide.side(), 300);
    QCOMPARE(wide.layers(), 2);
    QCOMPARE(wide.total(), 300 * 300 * 2);
    QCOMPARE(wide.name(), std::string("Wide"));
    QVERIFY(wide.nothing());
    const TSolidCells tall("Tall", 3, 9, every);
    QCOMPARE(tall.layers(), 3);
    const TSolidCells huge("Huge", 100000, 100000, every);
    QCOMPARE(huge.side(), 1024);
    QCOMPARE(huge.layers(), 256);
}

// The cells are made before the old ones are let go: a failure leaves the
// store holding the solid it held, and every reader of it goes on.
void TestCellStore::aFailedMakingKeepsWhatWasHeld()
{
    TCellStore store;
    const TSolidCells* held = store.of(TShape::sponge(2)).get();
    failingnew::arm(1, 10000);
    bool threw = false;
    try {
        store.of(TShape::sponge(4));
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    failingnew::disarm();
    QVERIFY(threw);
    QCOMPARE(store.of(TShape::sponge(2)).get(), held);
    QCOMPARE(store.of(TShape::sponge(4))->blocks(40), digitrule::blocks(40, 4));
}

// A shape of the Shapes page has its own place: turning to it and back
// leaves the sponge's and the sphere's cells as they were, and a new shape
// replaces the last.
void TestCellStore::theLastShapeIsKeptBesideTheOthers()
{
    TCellStore store;
    const auto sponge = store.of(TShape::sponge(2));
    const auto sphere = store.of(TShape::sphere(10));
    const auto torus = store.of(TShape::torus(30, 20, 6, 2));
    QCOMPARE(torus->shape(), TShape::torus(30, 20, 6, 2));
    QCOMPARE(torus->columns(), 30);
    QCOMPARE(torus->rows(), 20);
    QCOMPARE(store.of(TShape::torus(30, 20, 6, 2)).get(), torus.get());
    QCOMPARE(store.of(TShape::sponge(2)).get(), sponge.get());
    QCOMPARE(store.of(TShape::sphere(10)).get(), sphere.get());
    const auto cone = store.of(TShape::cone(9, 9, 9));
    QVERIFY(cone.get() != torus.get());
    QCOMPARE(cone->shape(), TShape::cone(9, 9, 9));
    QCOMPARE(store.of(TShape::sphere(10)).get(), sphere.get());
}

QTEST_APPLESS_MAIN(TestCellStore)
#include "test_cellstore.moc"
