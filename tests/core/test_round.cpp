#include "core/round.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

} // namespace

class TestRound : public QObject {
    Q_OBJECT

private slots:
    void roundsToNearest_data();
    void roundsToNearest();
    void halvesGoToEvenNeighbour();
    void saturatesOutsideInt32_data();
    void saturatesOutsideInt32();
};

void TestRound::roundsToNearest_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::int32_t>("expected");

    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("-0") << -0.0 << 0;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("0.49999") << 0.49999 << 0;
    // The largest double below 0.5: adding 0.5 and flooring would give 1.
    QTest::newRow("just below 0.5") << std::nextafter(0.5, 0.0) << 0;
    QTest::newRow("just above 0.5") << std::nextafter(0.5, 1.0) << 1;
    QTest::newRow("just below -0.5") << std::nextafter(-0.5, -1.0) << -1;
    QTest::newRow("just above -2.5") << std::nextafter(-2.5, 0.0) << -2;
    QTest::newRow("just below 2.5") << std::nextafter(2.5, 0.0) << 2;
    QTest::newRow("just above 2.5") << std::nextafter(2.5, 3.0) << 3;
    QTest::newRow("0.75") << 0.75 << 1;
    QTest::newRow("-0.75") << -0.75 << -1;
    QTest::newRow("546/9") << 546.0 / 9 << 61;
    QTest::newRow("2*546/9") << 2 * 546.0 / 9 << 121;
    QTest::newRow("1000000000.5") << 1000000000.5 << 1000000000;
    QTest::newRow("1000000001.5") << 1000000001.5 << 1000000002;
    QTest::newRow("-1000000001.5") << -1000000001.5 << -1000000002;
    QTest::newRow("2147483646.5") << 2147483646.5 << 2147483646;
    QTest::newRow("2147483645.5") << 2147483645.5 << 2147483646;
    QTest::newRow("-2147483647.5") << -2147483647.5 << int32Min;
    QTest::newRow("-2147483646.5") << -2147483646.5 << -2147483646;
    QTest::newRow("INT32_MAX") << double(int32Max) << int32Max;
    QTest::newRow("INT32_MIN") << double(int32Min) << int32Min;
}

void TestRound::roundsToNearest()
{
    QFETCH(double, value);
    QFETCH(std::int32_t, expected);
    QCOMPARE(Round(value), expected);
}

// Between two neighbours n and n + 1 the quarter goes down, three quarters go
// up and the half goes to whichever of the two is even.
void TestRound::halvesGoToEvenNeighbour()
{
    for (int n = -1000; n <= 1000; ++n) {
        const int even = n % 2 == 0 ? n : n + 1;
        QCOMPARE(Round(n + 0.25), n);
        QCOMPARE(Round(n + 0.5), even);
        QCOMPARE(Round(n + 0.75), n + 1);
    }
}

void TestRound::saturatesOutsideInt32_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::int32_t>("expected");

    QTest::newRow("INT32_MAX + 0.4") << int32Max + 0.4 << int32Max;
    QTest::newRow("INT32_MAX + 0.5") << int32Max + 0.5 << int32Max;
    QTest::newRow("INT32_MAX + 1") << int32Max + 1.0 << int32Max;
    QTest::newRow("INT32_MIN - 0.5") << int32Min - 0.5 << int32Min;
    QTest::newRow("INT32_MIN - 1") << int32Min - 1.0 << int32Min;
    QTest::newRow("1e18") << 1e18 << int32Max;
    QTest::newRow("-1e18") << -1e18 << int32Min;
    QTest::newRow("max double") << std::numeric_limits<double>::max() << int32Max;
    QTest::newRow("lowest double") << std::numeric_limits<double>::lowest() << int32Min;
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << int32Max;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << int32Min;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("-NaN") << -std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestRound::saturatesOutsideInt32()
{
    QFETCH(double, value);
    QFETCH(std::int32_t, expected);
    QCOMPARE(Round(value), expected);
}

QTEST_GUILESS_MAIN(TestRound)
#include "test_round.moc"
