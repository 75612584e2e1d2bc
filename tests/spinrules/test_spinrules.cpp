#include <QTest>
#include "spinrules/spinrules.h"

#include <QObject>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

class TestSpinRules : public QObject
{
    Q_OBJECT

private slots:
    void trimmed_data();
    void trimmed();
    void read_data();
    void read();
    void readThousandDigits();
    void isNumber_data();
    void isNumber();
    void bound_data();
    void bound();
    void step_data();
    void step();
};

void TestSpinRules::trimmed_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("blanks only") << QByteArray(" \t ") << QByteArray("");
    QTest::newRow("spaces around") << QByteArray("  12 ") << QByteArray("12");
    QTest::newRow("control characters") << QByteArray("\x01\n12\r\x1f") << QByteArray("12");
    QTest::newRow("inner blank kept") << QByteArray(" 1 2 ") << QByteArray("1 2");
    // A no-break space is UTF-8 \xC2\xA0: not a blank here.
    QTest::newRow("no-break space kept") << QByteArray("\xC2\xA0" "1") << QByteArray("\xC2\xA0" "1");
}

void TestSpinRules::trimmed()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const std::string_view result = spinrules::trimmed(view(text));
    QCOMPARE(QByteArray(result.data(), static_cast<qsizetype>(result.size())), expected);
}

void TestSpinRules::read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected");

    // minValue is 7 throughout, so that "not a number" cannot pass for 0.
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("blanks") << QByteArray(" \t\n") << 0;
    QTest::newRow("plain") << QByteArray("42") << 42;
    QTest::newRow("trimmed") << QByteArray(" 12 ") << 12;
    QTest::newRow("plus") << QByteArray("+7") << 7;
    QTest::newRow("minus") << QByteArray("-12") << -12;
    QTest::newRow("minus zero") << QByteArray("-0") << 0;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("int32 max") << QByteArray("2147483647") << int32Max;
    QTest::newRow("int32 min") << QByteArray("-2147483648") << int32Min;
    QTest::newRow("just above max") << QByteArray("2147483648") << 7;
    QTest::newRow("just below min") << QByteArray("-2147483649") << 7;
    QTest::newRow("zeros then max") << QByteArray("0000000000002147483647") << int32Max;
    QTest::newRow("fraction") << QByteArray("3.5") << 7;
    QTest::newRow("whole with point") << QByteArray("3.") << 7;
    QTest::newRow("exponent") << QByteArray("1e3") << 7;
    QTest::newRow("hex") << QByteArray("0x10") << 7;
    QTest::newRow("sign only") << QByteArray("-") << 7;
    QTest::newRow("two signs") << QByteArray("--1") << 7;
    QTest::newRow("inner blank") << QByteArray("1 2") << 7;
    QTest::newRow("sign then blank") << QByteArray("- 1") << 7;
    QTest::newRow("letters") << QByteArray("abc") << 7;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662").toUtf8() << 7;
    QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF15").toUtf8() << 7;
}

void TestSpinRules::read()
{
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    QCOMPARE(spinrules::read(view(text), 7), expected);
}

void TestSpinRules::readThousandDigits()
{
    const std::string nines(1000, '9');
    QCOMPARE(spinrules::read(nines, -3), -3);
    QCOMPARE(spinrules::read("-" + nines, -3), -3);
    // Zeros alone never overflow, however many.
    QCOMPARE(spinrules::read(std::string(1000, '0') + "5", -3), 5);
}

void TestSpinRules::isNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("digits") << QByteArray("12") << true;
    QTest::newRow("minus") << QByteArray("-5") << true;
    QTest::newRow("plus") << QByteArray("+7") << true;
    QTest::newRow("fraction") << QByteArray("3.5") << true;
    QTest::newRow("leading point") << QByteArray(".5") << true;
    QTest::newRow("trailing point") << QByteArray("12.") << true;
    QTest::newRow("signed fraction") << QByteArray("-0.25") << true;
    QTest::newRow("blanks around") << QByteArray(" 8\n") << true;
    QTest::newRow("beyond int32") << QByteArray("99999999999") << true;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("blanks") << QByteArray("  ") << false;
    QTest::newRow("sign only") << QByteArray("-") << false;
    QTest::newRow("point only") << QByteArray(".") << false;
    QTest::newRow("sign and point") << QByteArray("+.") << false;
    QTest::newRow("two points") << QByteArray("1.2.3") << false;
    QTest::newRow("two signs") << QByteArray("+-1") << false;
    QTest::newRow("sign after digits") << QByteArray("5-3") << false;
    QTest::newRow("exponent") << QByteArray("1e3") << false;
    QTest::newRow("hex") << QByteArray("0x1F") << false;
    QTest::newRow("separator") << QByteArray("1,000") << false;
    QTest::newRow("inner blank") << QByteArray("1 000") << false;
    QTest::newRow("nan") << QByteArray("NaN") << false;
    QTest::newRow("inf") << QByteArray("inf") << false;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0663").toUtf8() << false;
}

void TestSpinRules::isNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, expected);
    QCOMPARE(spinrules::isNumber(view(text)), expected);
}

void TestSpinRules::bound_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("expected");

    QTest::newRow("no bounds, large") << int32Max << 0 << 0 << int32Max;
    QTest::newRow("no bounds, negative") << -5 << 0 << 0 << -5;
    QTest::newRow("inside") << 5 << 0 << 10 << 5;
    QTest::newRow("at lower") << 0 << 0 << 10 << 0;
    QTest::newRow("at upper") << 10 << 0 << 10 << 10;
    QTest::newRow("below") << -1 << 0 << 10 << 0;
    QTest::newRow("above") << 40 << 0 << 26 << 26;
    QTest::newRow("upper only nonzero") << 5 << 0 << 3 << 3;
    QTest::newRow("only lower nonzero, below") << 1 << 4 << 0 << 4;
    QTest::newRow("only lower nonzero, above") << 6 << 4 << 0 << 0;
    QTest::newRow("crossed, at lower") << 0 << 0 << -1 << -1;
    QTest::newRow("crossed, above lower") << 5 << 0 << -1 << -1;
    QTest::newRow("crossed, below lower") << -5 << 0 << -1 << 0;
    QTest::newRow("crossed, between") << 4 << 5 << 3 << 5;
}

void TestSpinRules::bound()
{
    QFETCH(int, value);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, expected);
    QCOMPARE(spinrules::bound(value, minValue, maxValue), expected);
}

void TestSpinRules::step_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("by");
    QTest::addColumn<int>("expected");

    QTest::newRow("up") << 3 << 1 << 4;
    QTest::newRow("down through zero") << 3 << -10 << -7;
    QTest::newRow("up at max") << int32Max << 1 << int32Max;
    QTest::newRow("page up near max") << int32Max - 3 << 10 << int32Max;
    QTest::newRow("down at min") << int32Min << -1 << int32Min;
    QTest::newRow("page down near min") << int32Min + 3 << -10 << int32Min;
    QTest::newRow("full span up") << int32Min << int32Max << -1;
    QTest::newRow("max plus max") << int32Max << int32Max << int32Max;
}

void TestSpinRules::step()
{
    QFETCH(int, value);
    QFETCH(int, by);
    QFETCH(int, expected);
    QCOMPARE(spinrules::step(value, by), expected);
}

QTEST_GUILESS_MAIN(TestSpinRules)

#include "test_spinrules.moc"
