// A count as every sentence writes it, against the C++ library's own digit
// grouping; the noun's singular for 1 alone; the stacks by the same rule.

#include "core/builderwords.h"
#include "countrule.h"

#include <QTest>

#include <limits>

class TestBuilderWords : public QObject
{
    Q_OBJECT

private slots:
    void countsGroupThousands()
    {
        const std::int64_t most = std::numeric_limits<std::int64_t>::max();
        const std::int64_t least = std::numeric_limits<std::int64_t>::min();
        for (const std::int64_t n : {std::int64_t(0), std::int64_t(7), std::int64_t(999), std::int64_t(1000),
                                     std::int64_t(2528), std::int64_t(-2528), std::int64_t(160000),
                                     std::int64_t(999999), std::int64_t(1000000), std::int64_t(-100), most, least})
            QCOMPARE(countwords(n), countrule::grouped(n));
        for (std::int64_t n = -20000; n <= 20000; n += 7)
            QCOMPARE(countwords(n), countrule::grouped(n));
        QCOMPARE(countwords(2528), std::string("2,528"));
    }

    void countsWithTheirNoun_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("stacks");
        QTest::addRow("none") << qint64(0) << "0 blocks" << "0 stacks + 0";
        QTest::addRow("one") << qint64(1) << "1 block" << "0 stacks + 1";
        QTest::addRow("one stack") << qint64(64) << "64 blocks" << "1 stack + 0";
        QTest::addRow("thousands") << qint64(2528) << "2,528 blocks" << "39 stacks + 32";
        QTest::addRow("a four-level sponge") << qint64(160000) << "160,000 blocks" << "2,500 stacks + 0";
        QTest::addRow("a thousand stacks and one") << qint64(64 * 1001 + 1) << "64,065 blocks" << "1,001 stacks + 1";
    }

    void countsWithTheirNoun()
    {
        QFETCH(qint64, n);
        QFETCH(QString, words);
        QFETCH(QString, stacks);
        QCOMPARE(QString::fromStdString(counted(n, "block", "blocks")), words);
        QCOMPARE(QString::fromStdString(stackstext(n)), stacks);
    }
};

QTEST_APPLESS_MAIN(TestBuilderWords)
#include "test_builderwords.moc"
