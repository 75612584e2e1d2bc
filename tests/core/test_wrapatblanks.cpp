// Cutting a line at its blanks, with each character one unit wide: the
// expected lines are worked by hand.

#include "core/wrapatblanks.h"

#include <QStringList>
#include <QTest>

namespace {

std::size_t characters(const std::string& text)
{
    return text.size();
}

QStringList wrapped(const QString& text, int room)
{
    QStringList lines;
    for (const std::string& line : wrapatblanks(text.toStdString(), static_cast<std::size_t>(room), characters))
        lines << QString::fromStdString(line);
    return lines;
}

} // namespace

class TestWrapAtBlanks : public QObject
{
    Q_OBJECT

private slots:
    void linesTakeAsManyWordsAsFit_data();
    void linesTakeAsManyWordsAsFit();
};

void TestWrapAtBlanks::linesTakeAsManyWordsAsFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "Row 3: 0-2" << 10 << QStringList{"Row 3: 0-2"};
    QTest::newRow("one short") << "Row 3: 0-2" << 9 << QStringList{"Row 3:", "0-2"};
    QTest::newRow("exactly full lines") << "aa bb cc dd" << 5 << QStringList{"aa bb", "cc dd"};
    QTest::newRow("a word wider than the room stands alone")
        << "a 0-2,6-8,18-20 b" << 4 << QStringList{"a", "0-2,6-8,18-20", "b"};
    QTest::newRow("a run is never cut") << "at 6\u20138, 10\u201312" << 6 << QStringList{"at", "6\u20138,", "10\u201312"};
    QTest::newRow("empty") << "" << 10 << QStringList{};
    QTest::newRow("no room") << "a b" << 0 << QStringList{"a", "b"};
}

void TestWrapAtBlanks::linesTakeAsManyWordsAsFit()
{
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(QStringList, lines);
    QCOMPARE(wrapped(text, room), lines);
}

QTEST_APPLESS_MAIN(TestWrapAtBlanks)
#include "test_wrapatblanks.moc"
