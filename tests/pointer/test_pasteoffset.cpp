// A block's place from the paste point and in the game world, for cells of
// an odd and an even sphere, a dome and sponges, worked out by hand.

#include <QTest>

#include "pointer/pasteoffset.h"

class TestPasteOffset : public QObject
{
    Q_OBJECT

private slots:
    void offsetsFromThePastePoint_data();
    void offsetsFromThePastePoint();
    void worldCoordinates_data();
    void worldCoordinates();
};

void TestPasteOffset::offsetsFromThePastePoint_data()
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

void TestPasteOffset::offsetsFromThePastePoint()
{
    QFETCH(int, across);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, layer);
    QFETCH(QString, words);
    const TPasteOffset offset = offsetfrompaste(across, {column, row}, layer);
    QCOMPARE(QString::fromStdString(offsetwords(offset)), words);
}

void TestPasteOffset::worldCoordinates_data()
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
void TestPasteOffset::worldCoordinates()
{
    QFETCH(int, across);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, layer);
    QFETCH(QString, words);
    const TWorldPlace place{100, 64, -193, true};
    QCOMPARE(QString::fromStdString(worldwords(place, offsetfrompaste(across, {column, row}, layer))), words);
}

QTEST_APPLESS_MAIN(TestPasteOffset)
#include "test_pasteoffset.moc"
