// The blocks for huge pages, seen from outside: where a block lies, the bytes
// it holds, and the advice the kernel took for it, read back from the
// process's own memory map (/proc/self/smaps, whose VmFlags name "hg" for a
// range advised for huge pages and "nh" for one that refuses them).

#include "core/hugeblocks.h"
#include "failingnew.h"

#include <QFile>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

constexpr std::size_t mib = std::size_t{1} << 20;
constexpr std::size_t page = 2 * mib;

// The bytes a block of bytes must span: whole 2 MiB pages from one page on.
std::size_t spanned(std::size_t bytes)
{
    if (bytes < page)
        return bytes;
    return (bytes / page + (bytes % page != 0)) * page;
}

struct TRange {
    std::uintptr_t from;
    std::uintptr_t to;
    QByteArrayList flags;
};

QList<TRange> memorymap()
{
    QFile file(QStringLiteral("/proc/self/smaps"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<TRange> ranges;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmFlags:") && !ranges.isEmpty()) {
            ranges.last().flags = line.mid(8).simplified().split(' ');
            continue;
        }
        const int dash = line.indexOf('-');
        const int blank = line.indexOf(' ');
        if (dash <= 0 || blank < dash)
            continue;
        bool fromok = false;
        bool took = false;
        const auto from = line.left(dash).toULongLong(&fromok, 16);
        const auto to = line.mid(dash + 1, blank - dash - 1).toULongLong(&took, 16);
        if (fromok && took)
            ranges.append({from, to, {}});
    }
    return ranges;
}

// Whether every byte from memory to memory + bytes lies in mapped ranges
// that all carry flag.
bool advised(const void* memory, std::size_t bytes, const QByteArray& flag)
{
    const auto from = reinterpret_cast<std::uintptr_t>(memory);
    std::uintptr_t reached = from;
    for (const TRange& range : memorymap()) {
        if (range.to <= from || range.from >= from + bytes)
            continue;
        if (range.from > reached || !range.flags.contains(flag))
            return false;
        reached = range.to;
    }
    return reached >= from + bytes;
}

bool aligned(const void* memory)
{
    return reinterpret_cast<std::uintptr_t>(memory) % page == 0;
}

} // namespace

class TestHugeBlocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void smallBlocksAreOrdinary();
    void largeBlocksTakeWholeAlignedPages_data();
    void largeBlocksTakeWholeAlignedPages();
    void theSwitchRefusesHugePages_data();
    void theSwitchRefusesHugePages();
    void aSizeBeyondWholePagesIsRefused();
};

void TestHugeBlocks::initTestCase()
{
    // The advice needs a kernel with transparent huge pages; say so plainly
    // where there are none, rather than fail on the map's missing flags.
    if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
        QSKIP("this kernel has no transparent huge pages, so no block is advised");
    qunsetenv("QUARRYMATE_HUGEPAGES");
    QVERIFY(!memorymap().isEmpty());
}

void TestHugeBlocks::cleanup()
{
    qunsetenv("QUARRYMATE_HUGEPAGES");
}

// Run first, before any block was advised: a range advised once may be
// handed out again by the heap with its advice.
void TestHugeBlocks::smallBlocksAreOrdinary()
{
    const std::size_t bytes = page - 1;
    void* memory = allocatehuge(bytes);
    const bool hg = advised(memory, bytes, "hg");
    const bool nh = advised(memory, bytes, "nh");
    freehuge(memory, bytes);
    QVERIFY(!hg);
    QVERIFY(!nh);
}

void TestHugeBlocks::largeBlocksTakeWholeAlignedPages_data()
{
    QTest::addColumn<qulonglong>("bytes");
    QTest::newRow("one page") << qulonglong(page);
    QTest::newRow("a byte over one page") << qulonglong(page + 1);
    QTest::newRow("two and a half pages") << qulonglong(5 * mib);
    QTest::newRow("a byte short of eight pages") << qulonglong(16 * mib - 1);
}

void TestHugeBlocks::largeBlocksTakeWholeAlignedPages()
{
    QFETCH(qulonglong, bytes);
    const std::size_t whole = spanned(bytes);
    const std::size_t before = failingnew::heldbytes();
    void* memory = allocatehuge(bytes);
    const std::size_t held = failingnew::heldbytes() - before;
    const bool isaligned = aligned(memory);
    const bool hg = advised(memory, whole, "hg");
    // The whole pages are the block's own to write.
    static_cast<volatile char*>(memory)[whole - 1] = 1;
    freehuge(memory, bytes);
    QVERIFY(isaligned);
    QVERIFY2(held >= whole, qPrintable(QStringLiteral("%1 bytes held").arg(held)));
    QVERIFY(hg);
    QCOMPARE(failingnew::heldbytes(), before);
}

void TestHugeBlocks::theSwitchRefusesHugePages_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("flag");
    QTest::newRow("unset") << QByteArray() << QByteArray("hg");
    QTest::newRow("1") << QByteArray("1") << QByteArray("hg");
    QTest::newRow("0") << QByteArray("0") << QByteArray("nh");
}

void TestHugeBlocks::theSwitchRefusesHugePages()
{
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, flag);
    if (!setting.isNull())
        qputenv("QUARRYMATE_HUGEPAGES", setting);
    const std::size_t bytes = 3 * mib;
    void* memory = allocatehuge(bytes);
    const bool flagged = advised(memory, spanned(bytes), flag);
    const bool other = advised(memory, spanned(bytes), flag == "hg" ? "nh" : "hg");
    freehuge(memory, bytes);
    QVERIFY(flagged);
    QVERIFY(!other);
}

// Rounded up to whole pages such a size would pass the largest one: it
// would wrap round to a tiny block, or be rounded down.
void TestHugeBlocks::aSizeBeyondWholePagesIsRefused()
{
    const std::size_t largest = std::numeric_limits<std::size_t>::max();
    for (const std::size_t bytes : {largest, largest - mib, largest - page + 1}) {
        bool refused = false;
        try {
            freehuge(allocatehuge(bytes), bytes);
        } catch (const std::bad_array_new_length&) {
            refused = true;
        } catch (const std::bad_alloc&) {
        }
        QVERIFY2(refused, qPrintable(QString::number(bytes)));
    }
}

QTEST_APPLESS_MAIN(TestHugeBlocks)
#include "test_hugeblocks.moc"
