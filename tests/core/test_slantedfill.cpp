// Filling a picture's slanted runs into pixels, against the rule worked out
// exactly: a pixel is filled when its centre lies at or right of the left
// edge and left of the right one, at or below the top and above the bottom.

#include "core/slantedfill.h"

#include <QTest>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::int32_t width = 12;
constexpr std::int32_t height = 10;
// Wider than the rows, so that a write past a row's end shows.
constexpr std::int32_t stride = 15;
constexpr std::uint32_t ink = 0xFF123456;

// A run in quarters of a pixel, the width a power of two of them, so that
// the filler's arithmetic is exact and centres on an edge are tested as such.
struct Quarters {
    std::int64_t left, right, topLeft, topRight, bottomLeft, bottomRight;
};

TSlantedRun inPixels(const Quarters& q)
{
    return TSlantedRun{q.left / 4.0,     q.right / 4.0,      q.topLeft / 4.0,
                       q.topRight / 4.0, q.bottomLeft / 4.0, q.bottomRight / 4.0};
}

// The rule in whole numbers: the centre (4x + 2, 4y + 2) in quarters, the
// edges' heights there scaled by the run's width to stay whole.
bool inside(const Quarters& q, std::int32_t x, std::int32_t y)
{
    if (x >= width || y >= height)
        return false;
    const std::int64_t cx = 4 * std::int64_t{x} + 2;
    const std::int64_t cy = 4 * std::int64_t{y} + 2;
    const std::int64_t w = q.right - q.left;
    if (w <= 0 || cx < q.left || cx >= q.right)
        return false;
    const std::int64_t along = cx - q.left;
    const std::int64_t top = q.topLeft * w + (q.topRight - q.topLeft) * along;
    const std::int64_t bottom = q.bottomLeft * w + (q.bottomRight - q.bottomLeft) * along;
    return top <= cy * w && cy * w < bottom;
}

std::vector<std::uint32_t> blank()
{
    return std::vector<std::uint32_t>(static_cast<std::size_t>(stride) * height, 0);
}

TPixelRows rowsOf(std::vector<std::uint32_t>& bits)
{
    return TPixelRows{bits.data(), stride, width, height};
}

} // namespace

Q_DECLARE_METATYPE(Quarters)

class TestSlantedFill : public QObject {
    Q_OBJECT

private slots:
    void followsTheRule_data();
    void followsTheRule();
    void runsTileWithoutGapsOrOverlaps_data();
    void runsTileWithoutGapsOrOverlaps();
    void edgesNotFiniteFillNothing();
};

void TestSlantedFill::followsTheRule_data()
{
    QTest::addColumn<Quarters>("run");
    QTest::addColumn<bool>("fills");
    QTest::addRow("square on the pixels' edges") << Quarters{0, 16, 0, 0, 12, 12} << true;
    QTest::addRow("edges through the centres") << Quarters{2, 18, 2, 2, 10, 10} << true;
    QTest::addRow("one pixel wide, as the lattice's columns") << Quarters{3, 7, 5, 7, 30, 32} << true;
    QTest::addRow("rising by a half, parallel") << Quarters{0, 32, 8, 24, 24, 40} << true;
    QTest::addRow("rising by one, through centres") << Quarters{0, 16, 0, 16, 20, 36} << true;
    QTest::addRow("top falling, bottom rising") << Quarters{4, 36, 20, 4, 22, 38} << true;
    QTest::addRow("falling by a half") << Quarters{8, 40, 30, 14, 38, 22} << true;
    QTest::addRow("over every edge of the rows") << Quarters{-20, 108, -30, -2, 200, 220} << true;
    QTest::addRow("past the right and the bottom") << Quarters{36, 68, 30, 34, 60, 64} << true;
    QTest::addRow("wholly left") << Quarters{-40, -8, 0, 0, 20, 20} << false;
    QTest::addRow("no width") << Quarters{8, 8, 0, 0, 20, 20} << false;
    QTest::addRow("its right left of its left") << Quarters{24, 8, 0, 0, 20, 20} << false;
    QTest::addRow("bottom above the top") << Quarters{0, 16, 20, 20, 4, 4} << false;
    QTest::addRow("top and bottom crossing") << Quarters{0, 32, 4, 36, 36, 4} << true;
}

void TestSlantedFill::followsTheRule()
{
    QFETCH(Quarters, run);
    std::vector<std::uint32_t> bits = blank();
    fillslanted(rowsOf(bits), inPixels(run), ink);
    int filled = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < stride; ++x) {
            const std::uint32_t expected = inside(run, x, y) ? ink : 0;
            filled += expected != 0;
            if (bits[static_cast<std::size_t>(y) * stride + x] != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 %3").arg(x).arg(y).arg(expected ? "left out" : "filled")));
        }
    }
    // The rule itself is not empty where the run lies on the rows.
    QFETCH(bool, fills);
    QCOMPARE(filled > 0, fills);
}

void TestSlantedFill::runsTileWithoutGapsOrOverlaps_data()
{
    QTest::addColumn<double>("origin");
    QTest::addColumn<double>("column");
    QTest::addColumn<double>("step");
    // The 3D view's lattice at a scale of 1.3: columns sqrt(3) / 2 of it wide.
    QTest::addRow("the lattice, columns about a pixel wide") << 0.3 << 1.3 * std::sqrt(3.0) / 2 << 0.65;
    QTest::addRow("the lattice, columns two and a half pixels wide") << 0.1 << 2.9 * std::sqrt(3.0) / 2 << 1.45;
    QTest::addRow("columns on the centres") << 0.5 << 1.0 << 0.5;
    QTest::addRow("columns two pixels wide, steps of one") << 0.0 << 2.0 << 1.0;
}

// Columns of the lattice cut into runs of one, two and three elements, whose
// edges slope one way at even steps and the other at odd ones, as the view's
// do: within what they cover together every pixel is filled exactly once,
// outside it none.
void TestSlantedFill::runsTileWithoutGapsOrOverlaps()
{
    QFETCH(double, origin);
    QFETCH(double, column);
    QFETCH(double, step);
    auto across = [&](int c) { return origin + c * column; };
    auto edge = [&](int c, int t, bool atRight) { return 0.2 + (t + c + (((t & 1) != 0) != atRight ? 1 : 0)) * step; };
    const int columns = static_cast<int>(width / column) + 1;
    const int last = static_cast<int>(height / step) + 1;
    std::vector<int> count(static_cast<std::size_t>(stride) * height, 0);
    for (int c = 0; c < columns; ++c) {
        int t = c % 2;
        for (int length = 1; t < last; t += length, length = length % 3 + 1) {
            const int to = std::min(t + length, last);
            std::vector<std::uint32_t> bits = blank();
            fillslanted(rowsOf(bits),
                        TSlantedRun{across(c), across(c + 1), edge(c, t, false), edge(c, t, true), edge(c, to, false),
                                    edge(c, to, true)},
                        ink);
            for (std::size_t i = 0; i < bits.size(); ++i)
                count[i] += bits[i] == ink;
        }
    }
    int compared = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < stride; ++x) {
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            const int c = static_cast<int>(std::floor((cx - origin) / column));
            const double along = (cx - across(c)) / column;
            auto edgeAt = [&](int t) { return edge(c, t, false) + (edge(c, t, true) - edge(c, t, false)) * along; };
            const double top = edgeAt(c % 2);
            const double bottom = edgeAt(last);
            constexpr double margin = 1e-9;
            const bool within = x < width && c >= 0 && c < columns && cy >= top;
            // Centres on the edges between runs are compared too: one of the
            // two runs fills each.
            const bool clear = std::abs(cx - across(0)) > margin && std::abs(cx - across(columns)) > margin &&
                               std::abs(cy - top) > margin && std::abs(cy - bottom) > margin;
            if (!clear)
                continue;
            ++compared;
            const int expected = within && cy < bottom ? 1 : 0;
            const int found = count[static_cast<std::size_t>(y) * stride + x];
            if (found != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 filled %3 times").arg(x).arg(y).arg(found)));
        }
    }
    QVERIFY(compared > width * height / 2);
}

void TestSlantedFill::edgesNotFiniteFillNothing()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const TSlantedRun runs[] = {{nan, 8, 0, 0, 8, 8}, {0, nan, 0, 0, 8, 8}, {0, 8, nan, 0, 8, 8},
                                {0, 8, 0, nan, 8, 8}, {0, 8, 0, 0, nan, 8}, {0, 8, 0, 0, 8, nan},
                                {0, inf, 0, 0, 8, 8},
                                {-inf, 8, 0, 0, 8, 8}, {0, 8, -inf, 0, 8, 8}, {0, 8, 0, 0, 8, inf}};
    for (const TSlantedRun& run : runs) {
        std::vector<std::uint32_t> bits = blank();
        fillslanted(rowsOf(bits), run, ink);
        QVERIFY(std::all_of(bits.begin(), bits.end(), [](std::uint32_t p) { return p == 0; }));
    }
    // Reaching out for ever, a run still keeps to the rows.
    std::vector<std::uint32_t> bits = blank();
    fillslanted(rowsOf(bits), TSlantedRun{-1e300, 1e300, -1e300, -1e300, 1e300, 1e300}, ink);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < stride; ++x)
            QCOMPARE(bits[static_cast<std::size_t>(y) * stride + x], x < width ? ink : 0u);
}

QTEST_GUILESS_MAIN(TestSlantedFill)
#include "test_slantedfill.moc"
