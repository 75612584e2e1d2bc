// Every solid's record of the run: marks and place kept together with the
// solid's description, what is unsaved kept solid by solid against what its
// file holds, and the words that name what would be lost.

#include "buildfile/buildrecords.h"

#include <QTest>

namespace {

const TShape dome = TShape::sphere(48, 3, true);

TBuild spongebuild(std::int32_t level, std::set<std::int32_t> built, std::int32_t layer)
{
    TBuild build;
    build.level = level;
    build.built = std::move(built);
    build.layer = layer;
    return build;
}

} // namespace

class TestBuildRecords : public QObject
{
    Q_OBJECT

private slots:
    // Marks belong to a solid's description: the sponge of a level, the
    // sphere of a diameter, wall and dome; a wall past the ball's is the
    // ball. What is unsaved is kept solid by solid.
    void marks()
    {
        TBuildRecords records;
        QVERIFY(records.marks(dome).empty());
        QVERIFY(records.unsaved().empty());
        records.toggle(dome, 5);
        records.toggle(dome, 0);
        records.toggle(dome, 24);
        records.toggle(dome, -1);
        QCOMPARE(records.marks(dome), (std::set<std::int32_t>{0, 5}));
        QVERIFY(records.marks(TShape::sphere(48, 3, false)).empty());
        QVERIFY(records.marks(TShape::sphere(48, 4, true)).empty());
        QVERIFY(records.marks(TShape::sphere(47, 3, true)).empty());
        QVERIFY(records.unsaved(dome));

        records.toggle(TShape::sphere(20, 12), 3);
        QVERIFY(records.built(TShape::sphere(20, 10), 3));
        QVERIFY(records.built(TShape::sphere(20, 32), 3));
        QVERIFY(!records.built(TShape::sphere(20, 9), 3));
        records.toggle(TShape::sponge(4), 80);
        QVERIFY(records.built(TShape::sponge(4), 80));
        QVERIFY(!records.built(TShape::sponge(3), 80));
        QCOMPARE(records.unsaved(), (std::vector<TShape>{TShape::sponge(4), TShape::sphere(20, 10), dome}));

        records.saved(dome, "/a/dome.quarrymate");
        QCOMPARE(records.unsaved().size(), std::size_t(2));
        records.saved(TShape::sphere(20, 10), "/a/ball.quarrymate");
        records.saved(TShape::sponge(4), "/a/sponge.quarrymate");
        QVERIFY(records.unsaved().empty());
        records.toggle(dome, 5);
        QCOMPARE(records.marks(dome), (std::set<std::int32_t>{0}));
        QVERIFY(records.unsaved(dome));
        // Marked again, the dome is as its file holds it.
        records.toggle(dome, 5);
        QVERIFY(!records.unsaved(dome));
        QCOMPARE(records.of(dome).file, std::string("/a/dome.quarrymate"));
    }

    // A shape's record belongs to its whole description: every side, the
    // wall and each choice; the question names it by its name.
    void shapesKeepApart()
    {
        TBuildRecords records;
        const TShape ellipsoid = TShape::ellipsoid(30, 20, 12, 2);
        records.toggle(ellipsoid, 6);
        const TShape others[] = {TShape::ellipsoid(30, 21, 12, 2), TShape::ellipsoid(31, 20, 12, 2),
                                 TShape::ellipsoid(30, 20, 13, 2), TShape::ellipsoid(30, 20, 12, 3),
                                 TShape::ellipsoid(30, 20, 12, 2, true), TShape::cone(30, 20, 12, 2),
                                 TShape::torus(30, 20, 12, 2), TShape::cylinder(30, 20, 12, TShape::TAxis::upright, false, 2)};
        for (const TShape& other : others)
            QVERIFY2(records.marks(other).empty(), other.name().c_str());
        const TShape tunnel = TShape::cylinder(40, 9, 9, TShape::TAxis::eastwest, true);
        records.toggle(tunnel, 1);
        QVERIFY(records.marks(TShape::cylinder(40, 9, 9, TShape::TAxis::northsouth, true)).empty());
        QVERIFY(records.marks(TShape::cylinder(40, 9, 9, TShape::TAxis::eastwest, false)).empty());
        QVERIFY(records.marks(TShape::cylinder(40, 8, 9, TShape::TAxis::eastwest, true)).empty());
        QCOMPARE(records.marks(ellipsoid), std::set<std::int32_t>{6});
        QCOMPARE(records.marks(tunnel), std::set<std::int32_t>{1});
        QCOMPARE(records.unsaved(), (std::vector<TShape>{ellipsoid, tunnel}));
        QCOMPARE(records.changewords(ellipsoid), std::string("Ellipsoid, 30 \u00D7 20 \u00D7 12, wall 2: layer 6 marked built"));

        // Its build keeps every field of the description.
        const TBuild build = records.build(tunnel);
        QCOMPARE(build.kind, TShape::TKind::cylinder);
        QCOMPARE(build.width, 40);
        QCOMPARE(build.depth, 9);
        QCOMPARE(build.height, 9);
        QCOMPARE(build.axis, TShape::TAxis::eastwest);
        QVERIFY(build.openends);
        QCOMPARE(build.wall, 1);
        QCOMPARE(build.layer, 1);
        QVERIFY(build.shape() == tunnel);

        // A file's shape opened takes its own record, the others left alone.
        TBuild opened = records.build(ellipsoid);
        opened.depth = 21;
        opened.built = {0};
        records.opened(opened, "/a/deeper.quarrymate");
        QCOMPARE(records.marks(TShape::ellipsoid(30, 21, 12, 2)), std::set<std::int32_t>{0});
        QCOMPARE(records.marks(ellipsoid), std::set<std::int32_t>{6});
    }

    // A solid's marks and its place are one record: placed, saved, opened
    // and discarded together.
    void placeGoesWithTheMarks()
    {
        TBuildRecords records;
        const TWorldPlace here{-12, 64, 7, true};
        records.setplace(dome, here);
        QVERIFY(records.unsaved(dome));
        QCOMPARE(records.place(dome), here);
        QVERIFY(!records.place(TShape::sphere(48, 3, false)).set);
        records.toggle(dome, 2);
        records.saved(dome, "/a/dome.quarrymate");
        QVERIFY(!records.unsaved(dome));
        records.setplace(dome, here);
        QVERIFY(!records.unsaved(dome));
        records.setplace(dome, TWorldPlace{1, 2, 3, true});
        records.toggle(dome, 3);
        QVERIFY(records.unsaved(dome));
        records.discard(dome);
        QVERIFY(!records.unsaved(dome));
        QCOMPARE(records.place(dome), here);
        QCOMPARE(records.marks(dome), (std::set<std::int32_t>{2}));

        const TBuild build = records.build(dome);
        QCOMPARE(build.shape(), dome);
        QCOMPARE(build.built, (std::set<std::int32_t>{2}));
        QCOMPARE(build.place, here);
        // The layer last shown, where the last mark was made.
        QCOMPARE(build.layer, 3);
    }

    // A build file opened is its own solid's record; every other solid keeps
    // its marks, its place and its unsaved changes.
    void openingKeepsTheOtherSolids()
    {
        TBuildRecords records;
        records.toggle(dome, 6);
        records.toggle(TShape::sponge(2), 1);
        records.opened(spongebuild(2, {3, 4}, 4), "/a/sponge.quarrymate");
        QCOMPARE(records.marks(TShape::sponge(2)), (std::set<std::int32_t>{3, 4}));
        QVERIFY(!records.unsaved(TShape::sponge(2)));
        QCOMPARE(records.of(TShape::sponge(2)).file, std::string("/a/sponge.quarrymate"));
        QCOMPARE(records.marks(dome), (std::set<std::int32_t>{6}));
        QCOMPARE(records.unsaved(), std::vector<TShape>{dome});
        QVERIFY(records.of(dome).file.empty());
        records.discard(dome);
        QVERIFY(records.marks(dome).empty());
        QVERIFY(records.unsaved().empty());
    }

    void changewords_data()
    {
        QTest::addColumn<QList<int>>("saved");
        QTest::addColumn<QList<int>>("now");
        QTest::addColumn<int>("placed");
        QTest::addColumn<QString>("words");
        const QString name = QStringLiteral("Dome, diameter 48, wall 3");
        QTest::addRow("one marked") << QList<int>{} << QList<int>{6} << 0 << name + ": layer 6 marked built";
        QTest::addRow("runs of layers") << QList<int>{} << QList<int>{0, 1, 2, 3, 4, 6, 9, 10} << 0
                                        << name + ": layers 0\u20134, 6, 9\u201310 marked built";
        QTest::addRow("one taken away") << QList<int>{2, 5} << QList<int>{5} << 0
                                        << name + ": layer 2 no longer marked built";
        QTest::addRow("both ways") << QList<int>{2} << QList<int>{7, 8} << 0
                                   << name + ": layers 7\u20138 marked built, layer 2 no longer marked built";
        QTest::addRow("a place given") << QList<int>{} << QList<int>{} << 1 << name + ": place in the world given";
        QTest::addRow("a place changed") << QList<int>{1} << QList<int>{1, 3} << 2
                                         << name + ": layer 3 marked built, place in the world changed";
        QTest::addRow("a place taken away") << QList<int>{} << QList<int>{} << 3
                                            << name + ": place in the world taken away";
    }

    // What would be lost of a solid, named after it.
    void changewords()
    {
        QFETCH(QList<int>, saved);
        QFETCH(QList<int>, now);
        QFETCH(int, placed);
        QFETCH(QString, words);
        TBuildRecords records;
        if (placed >= 2)
            records.setplace(dome, TWorldPlace{0, 0, 0, true});
        for (const int layer : saved)
            records.toggle(dome, layer);
        records.saved(dome, "/a/dome.quarrymate");
        for (const int layer : saved)
            records.toggle(dome, layer);
        for (const int layer : now)
            records.toggle(dome, layer);
        if (placed == 1 || placed == 2)
            records.setplace(dome, TWorldPlace{5, 6, 7, true});
        if (placed == 3)
            records.setplace(dome, TWorldPlace{});
        QCOMPARE(QString::fromStdString(records.changewords(dome)), words);
    }
};

QTEST_APPLESS_MAIN(TestBuildRecords)
#include "test_buildrecords.moc"
