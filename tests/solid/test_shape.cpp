// The description of a solid against the tests' own rules: the base-3 digit
// rule for the sponge, the whole-number shell rule for the sphere.

#include "solid/shape.h"

#include "digitrule.h"
#include "shellrule.h"

#include <QTest>

#include <functional>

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

class TestShape : public QObject
{
    Q_OBJECT

private slots:
    void cellsCountsAndNamesFollowTheRules_data();
    void cellsCountsAndNamesFollowTheRules();
    void outsideTheSolidIsEmpty();
    void nothingIsMeantOutsideTheBounds();
    void equalWhenTheSameSolidIsMeant();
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

QTEST_APPLESS_MAIN(TestShape)
#include "test_shape.moc"
