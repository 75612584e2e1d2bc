// A block's place from the paste point and in the game world, for cells of
// an odd and an even sphere, a dome and sponges, worked out by hand; and the
// world's bounds, which a place must keep.

#include <QTest>

#include "pointer/worldplace.h"

class TestWorldPlace : public QObject
{
    Q_OBJECT

private slots:
    void offsetsFromThePastePoint_data();
    void offsetsFromThePastePoint();
    void worldCoordinates_data();
    void worldCoordinates();
    void bounds_data();
    void bounds();
};

void TestWorldPlace::offsetsFromThePastePoint_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("words");
    // An odd grid's paste point is its middle cell, 5 of 0..10.
    QTest::addRow("sphere 11") << 11 << 8 << 3 << 5 << "3 east and 2 north of the centre, 5 up";
    QTest::addRow("sphere 11, the middle") << 11 << 5 << 5 << 0 << "at the centre, 0 up";
    // An even grid's is the cell after its middle line, 5 of 0..9.
    QTest::addRow("sphere 10, the paste point") << 10 << 5 << 5 << 0 << "at the centre, 0 up";
    QTest::addRow("sphere 10") << 10 << 4 << 7 << 2 << "1 west and 2 south of the centre, 2 up";
    QTest::addRow("sphere 10, the first cell") << 10 << 0 << 0 << 9 << "5 west and 5 north of the centre, 9 up";
    QTest::addRow("dome 48, its layer 5") << 48 << 27 << 22 << 5 << "3 east and 2 north of the centre, 5 up";
    QTest::addRow("sponge level 2") << 9 << 4 << 0 << 8 << "4 north of the centre, 8 up";
    QTest::addRow("sponge level 4") << 81 << 24 << 38 << 5 << "16 west and 2 north of the centre, 5 up";
    QTest::addRow("sponge level 4, east only") << 81 << 80 << 40 << 80 << "40 east of the centre, 80 up";
}

void TestWorldPlace::offsetsFromThePastePoint()
{
    QFETCH(int, across);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, layer);
    QFETCH(QString, words);
    const TOffset offset = offsetfrompaste(across, {column, row}, layer);
    QCOMPARE(QString::fromStdString(offsetwords(offset)), words);
}

void TestWorldPlace::worldCoordinates_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("words");
    QTest::addRow("sphere 11") << 11 << 8 << 3 << 5 << "at x 103, y 69, z \u2212195";
    QTest::addRow("sphere 10") << 10 << 0 << 9 << 0 << "at x 95, y 64, z \u2212189";
    QTest::addRow("sponge level 4") << 81 << 40 << 40 << 80 << "at x 100, y 144, z \u2212193";
}

// The paste point stands at x 100, y 64, z −193.
void TestWorldPlace::worldCoordinates()
{
    QFETCH(int, across);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, layer);
    QFETCH(QString, words);
    std::string refused;
    const TWorldPlace place = TWorldPlace::at(100, 64, -193, refused);
    QVERIFY(refused.empty());
    QVERIFY(place.set);
    QCOMPARE(QString::fromStdString(worldwords(place, offsetfrompaste(across, {column, row}, layer))), words);
}

void TestWorldPlace::bounds_data()
{
    QTest::addColumn<qint64>("x");
    QTest::addColumn<qint64>("y");
    QTest::addColumn<qint64>("z");
    QTest::addColumn<QString>("refused");
    const QString bounds = "x and z must lie between \u221230,000,000 and 30,000,000, y between \u221264 and 319.";
    QTest::addRow("the corners") << qint64(30000000) << qint64(319) << qint64(-30000000) << QString();
    QTest::addRow("the other corners") << qint64(-30000000) << qint64(-64) << qint64(30000000) << QString();
    QTest::addRow("x past the east") << qint64(30000001) << qint64(0) << qint64(0)
                                     << "The place x 30000001 is outside the world: " + bounds;
    QTest::addRow("y under the floor") << qint64(0) << qint64(-65) << qint64(0)
                                       << "The place y \u221265 is outside the world: " + bounds;
    QTest::addRow("y over the roof") << qint64(0) << qint64(320) << qint64(0)
                                     << "The place y 320 is outside the world: " + bounds;
    QTest::addRow("z past the north") << qint64(0) << qint64(0) << qint64(-30000001)
                                      << "The place z \u221230000001 is outside the world: " + bounds;
    QTest::addRow("far beyond") << qint64(-9000000000) << qint64(0) << qint64(0)
                                << "The place x \u22129000000000 is outside the world: " + bounds;
}

// A place outside the world is refused, naming the bounds, and nothing set.
void TestWorldPlace::bounds()
{
    QFETCH(qint64, x);
    QFETCH(qint64, y);
    QFETCH(qint64, z);
    QFETCH(QString, refused);
    std::string words;
    const TWorldPlace place = TWorldPlace::at(x, y, z, words);
    QCOMPARE(QString::fromStdString(words), refused);
    QCOMPARE(place.set, refused.isEmpty());
    if (place.set)
        QCOMPARE(place, (TWorldPlace{int(x), int(y), int(z), true}));
    else
        QCOMPARE(place, TWorldPlace());
}

QTEST_APPLESS_MAIN(TestWorldPlace)
#include "test_worldplace.moc"
