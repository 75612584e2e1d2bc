// The drawn grid and the texts under the pointer, without any window: every
// cell of every layer against the digit rule and the shell rule, the pixels at
// the squares' edges, and the way runs of blocks are written.

#include "digitrule.h"
#include "pointer/drawnlayer.h"
#include "pointer/pointertexts.h"
#include "pointerrule.h"
#include "shellrule.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"

#include <QTest>

#include <memory>

namespace {

std::unique_ptr<TMengerCube> spongeOf(int level, double side)
{
    auto root = std::make_unique<TMengerCube>(0, 0, 0, side, 0);
    for (int i = 0; i < level; ++i)
        root->iterate();
    return root;
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

class TestPointer : public QObject
{
    Q_OBJECT

private slots:
    void runsAreWrittenOut_data();
    void runsAreWrittenOut();
    void spongeCellsFollowTheDigitRule_data();
    void spongeCellsFollowTheDigitRule();
    void sphereCellsFollowTheShellRule_data();
    void sphereCellsFollowTheShellRule();
    void nothingDrawnReadsNothing();
};

void TestPointer::runsAreWrittenOut_data()
{
    QTest::addColumn<std::vector<std::int32_t>>("numbers");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << std::vector<std::int32_t>{} << "Row 4: no blocks";
    QTest::newRow("one") << std::vector<std::int32_t>{5} << "Row 4: 1 block at 5";
    QTest::newRow("two apart") << std::vector<std::int32_t>{0, 2} << "Row 4: 2 blocks at 0, 2";
    QTest::newRow("two runs") << std::vector<std::int32_t>{0, 1, 2, 6, 7, 8} << "Row 4: 6 blocks at 0\u20132, 6\u20138";
    QTest::newRow("run of two and single")
        << std::vector<std::int32_t>{3, 4, 9} << "Row 4: 3 blocks at 3\u20134, 9";
}

void TestPointer::runsAreWrittenOut()
{
    QFETCH(std::vector<std::int32_t>, numbers);
    QFETCH(QString, line);
    QCOMPARE(q(pointertexts::blocksLine("Row", 4, numbers)), line);
}

void TestPointer::spongeCellsFollowTheDigitRule_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("side");
    for (int level = 1; level <= 4; ++level) {
        QTest::addRow("level %d, side 546", level) << level << 546.0;
        QTest::addRow("level %d, side 301", level) << level << 301.0;
    }
}

// Every cell of every layer, and the first and last pixel of every square.
void TestPointer::spongeCellsFollowTheDigitRule()
{
    QFETCH(int, level);
    QFETCH(double, side);
    const auto root = spongeOf(level, side);
    const std::int64_t across = digitrule::layers(level);
    const auto length = static_cast<std::int64_t>(side);
    for (std::int32_t layer = 0; layer < across; ++layer) {
        const TDrawnLayer drawn = TDrawnLayer::sponge(*root, level, layer);
        QCOMPARE(drawn.shape().kind(), TShape::TKind::sponge);
        QCOMPARE(drawn.across(), across);
        for (std::int32_t c = 0; c < across; ++c) {
            const std::int64_t from = pointerrule::spongeEdge(c, length, across);
            const std::int64_t to = pointerrule::spongeEdge(c + 1, length, across);
            QCOMPARE(drawn.cellAt(from, from), (TCellPlace{c, c}));
            QCOMPARE(drawn.cellAt(to - 1, from), (TCellPlace{c, c}));
            for (std::int32_t r = 0; r < across; ++r) {
                const bool solid = digitrule::solid(c, r, layer, level);
                if ((drawn.at({c, r}) == TCellShown::block) != solid)
                    QFAIL(qPrintable(QString("layer %1, column %2, row %3").arg(layer).arg(c).arg(r)));
            }
        }
        QVERIFY(!drawn.cellAt(static_cast<std::int32_t>(length), 0));
        QVERIFY(!drawn.cellAt(0, -1));
    }
}

void TestPointer::sphereCellsFollowTheShellRule_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("size");
    for (int d : {1, 2, 5, 10, 33, 64})
        QTest::addRow("diameter %d", d) << d << (d > 33 ? 8 : 50);
}

// Black for the layer, gray where only the layer below holds a block, and the
// texts of a few cells of every layer, up to the one past the last.
void TestPointer::sphereCellsFollowTheShellRule()
{
    QFETCH(int, diameter);
    QFETCH(int, size);
    TSphere sphere;
    sphere.calculate(diameter);
    for (std::int32_t layer = 0; layer <= diameter; ++layer) {
        const TDrawnLayer drawn = TDrawnLayer::sphere(sphere, layer, size);
        QCOMPARE(drawn.shape().kind(), TShape::TKind::sphere);
        for (std::int32_t c = 0; c < diameter; ++c) {
            for (std::int32_t r = 0; r < diameter; ++r) {
                const TCellShown expected = shellrule::inShell(diameter, c, r, layer) ? TCellShown::block
                    : shellrule::inShell(diameter, c, r, layer - 1)                   ? TCellShown::below
                                                                                      : TCellShown::none;
                if (drawn.at({c, r}) != expected)
                    QFAIL(qPrintable(QString("layer %1, column %2, row %3").arg(layer).arg(c).arg(r)));
            }
        }
        const std::int32_t middle = diameter / 2;
        for (TCellPlace cell : {TCellPlace{0, middle}, TCellPlace{middle, middle}, TCellPlace{diameter - 1, 0}}) {
            const auto x = cell.column * size;
            const auto y = cell.row * size + size - 1;
            const pointertexts::TLines lines = pointertexts::at(drawn, x, y);
            const auto inRow = [&](std::int64_t i) { return shellrule::inShell(diameter, i, cell.row, layer); };
            const auto inColumn = [&](std::int64_t i) { return shellrule::inShell(diameter, cell.column, i, layer); };
            QCOMPARE(q(lines.row), q(pointerrule::blocksLine("Row", cell.row, diameter, inRow)));
            QCOMPARE(q(lines.column), q(pointerrule::blocksLine("Column", cell.column, diameter, inColumn)));
        }
        QCOMPARE(pointertexts::at(drawn, diameter * size, 0), pointertexts::TLines{});
    }
}

void TestPointer::nothingDrawnReadsNothing()
{
    const auto root = spongeOf(2, 546);
    TSphere sphere;
    sphere.calculate(10);
    TSphere none;
    none.calculate(0);
    const TDrawnLayer nothing[] = {
        TDrawnLayer(),
        TDrawnLayer::sponge(*root, 2, 9),
        TDrawnLayer::sponge(*root, 2, -1),
        TDrawnLayer::sponge(*spongeOf(1, 0.4), 1, 0),
        TDrawnLayer::sphere(sphere, 11, 50),
        TDrawnLayer::sphere(sphere, -1, 50),
        TDrawnLayer::sphere(sphere, 3, 0),
        TDrawnLayer::sphere(none, 0, 546),
    };
    for (const TDrawnLayer& drawn : nothing) {
        QVERIFY(drawn.nothing());
        QCOMPARE(pointertexts::at(drawn, 0, 0), pointertexts::TLines{});
    }
}

QTEST_APPLESS_MAIN(TestPointer)
#include "test_pointer.moc"
