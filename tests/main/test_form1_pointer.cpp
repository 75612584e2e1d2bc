// The group "Under the pointer:" and the wheel over the drawing area, worked
// through the real window: the pointer moved over the drawing, the texts
// checked against the digit rule and the shell rule; the reading after
// "Reset", a page switch, a resize and a drawing of nothing; the wheel stepping
// the layer field of the page in front.

#include "digitrule.h"
#include "offsetrule.h"
#include "pointerrule.h"
#include "shellrule.h"
#include "testmain.h"
#include "windowtest.h"

#include <QMouseEvent>
#include <QWheelEvent>

using namespace windowtest;

namespace {

QStringList lines(const TForm1& form)
{
    return pointerlines(form);
}

const QStringList headingOnly{QString(), QString(), QString()};

// On a real X server the pointer moves and its event arrives later. QTest
// takes the point (0, 0) for "the middle of the widget": there the pointer is
// brought next to it, and the last step is sent as the event Qt would deliver.
// False when the pointer never got there: the reading then says nothing.
[[nodiscard]] bool pointAt(TForm1& form, QPoint at)
{
    const QPoint first = at.isNull() ? QPoint(1, 1) : at;
    quarrymatetest::movePointer(form.PaintBox1, first);
    static_cast<void>(QTest::qWaitFor([&] { return form.PaintBox1->pointer() == std::optional<QPoint>(first); }, 2000));
    if (at.isNull()) {
        QMouseEvent move(QEvent::MouseMove, at, form.PaintBox1->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(form.PaintBox1, &move);
    }
    if (form.PaintBox1->pointer() == std::optional<QPoint>(at))
        return true;
    qWarning() << "the pointer did not reach" << at;
    return false;
}

void turnWheel(TForm1& form, int angle, QPoint at = QPoint(5, 5))
{
    QWheelEvent event(at, form.PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.PaintBox1, &event);
}

// The lines for the cell (c, r) of a grid of `across` cells, from a rule that
// says what each cell of this layer and the layer below holds.
QStringList expectedLines(std::int64_t c, std::int64_t r, std::int64_t across, std::int64_t layer,
                          const std::function<bool(std::int64_t, std::int64_t)>& block,
                          const std::function<bool(std::int64_t, std::int64_t)>& below)
{
    if (c < 0 || r < 0)
        return headingOnly;
    const QString cell = QString("Column %1, row %2: ").arg(c).arg(r)
        + (block(c, r) ? "block" : below(c, r) ? "block of the layer below" : "no block")
        + QString::fromStdString(offsetrule::words(across, c, r, layer));
    const auto inRow = [&](std::int64_t i) { return block(i, r); };
    const auto inColumn = [&](std::int64_t i) { return block(c, i); };
    return {cell, QString::fromStdString(pointerrule::blocksLine("Row", r, across, inRow)),
            QString::fromStdString(pointerrule::blocksLine("Column", c, across, inColumn))};
}

// Counts the change events of a field, the handler still running after each.
struct ChangeCounter {
    explicit ChangeCounter(TAdvSpinEdit* field)
    {
        TNotifyEvent handler = field->OnChange;
        field->OnChange = [this, handler](QObject* sender) {
            ++changes;
            handler(sender);
        };
    }
    int changes = 0;
};

} // namespace

class TestPointerGroup : public QObject
{
    Q_OBJECT

private slots:
    void init() { form = open(); }
    void cleanup() { form.reset(); }

    void headingBelowTheReadout();
    void spongeCellsUnderThePointer_data();
    void spongeCellsUnderThePointer();
    void sphereCellsUnderThePointer_data();
    void sphereCellsUnderThePointer();
    void handWorkedReadings();
    void resetKeepsWhatTheSquaresRead();
    void pageSwitchKeepsTheReading();
    void resizeReadsTheSquaresDrawnAtTheNewSize();
    void drawingOfNothingReadsNothing();
    void wheelStepsTheLayerLikeTheButtons();
    void wheelStepsThePageInFront();
    void highResolutionWheelStepsPer120();

private:
    std::unique_ptr<TForm1> form;
};

void TestPointerGroup::headingBelowTheReadout()
{
    QCOMPARE(form->Label14->Caption(), QStringLiteral("Under the pointer:"));
    QCOMPARE(form->Label14->parentWidget(), form->AdvSmoothPanel2);
    QCOMPARE(form->Label14->x(), form->Label3->x());
    QVERIFY(form->Label14->y() > form->Label10->geometry().bottom());
    QCOMPARE(form->Label14->font(), form->Label3->font());
    QCOMPARE(form->Label14->palette().color(QPalette::WindowText), form->Label3->palette().color(QPalette::WindowText));
    QCOMPARE(lines(*form), headingOnly);
    QVERIFY(pointAt(*form, QPoint(100, 100)));
    QCOMPARE(lines(*form), headingOnly);
}

void TestPointerGroup::spongeCellsUnderThePointer_data()
{
    QTest::addColumn<int>("level");
    for (int level = 1; level <= 4; ++level)
        QTest::addRow("level %d", level) << level;
}

// Cells at the corners of the grid, holes and blocks, each at its square's
// first and last pixel, on four layers; and a point below the grid.
void TestPointerGroup::spongeCellsUnderThePointer()
{
    QFETCH(int, level);
    const std::int64_t side = form->getlength();
    for (int i = 0; i < level; ++i)
        click(form->AdvGlowButton1);
    const std::int64_t across = digitrule::layers(level);
    const auto edge = [&](std::int64_t c) { return static_cast<int>(pointerrule::spongeEdge(c, side, across)); };
    for (std::int64_t layer : {std::int64_t{0}, std::int64_t{1}, across / 2, across - 1}) {
        type(form->AdvSpinEdit1, QString::number(layer));
        const auto block = [&](std::int64_t c, std::int64_t r) { return digitrule::solid(c, r, layer, level); };
        const auto below = [](std::int64_t, std::int64_t) { return false; };
        const std::int64_t n = across - 1;
        for (auto [c, r] : {std::pair{0LL, 0LL}, {1LL, 1LL}, {n, n}, {across / 2, across / 3}, {2LL, n}, {n, 1LL}}) {
            for (QPoint at : {QPoint(edge(c), edge(r)), QPoint(edge(c + 1) - 1, edge(r + 1) - 1)}) {
                QVERIFY(pointAt(*form, at));
                const std::int64_t column = pointerrule::spongeCell(at.x(), side, across);
                const std::int64_t row = pointerrule::spongeCell(at.y(), side, across);
                QCOMPARE(QPoint(column, row), QPoint(c, r));
                QCOMPARE(lines(*form), expectedLines(column, row, across, layer, block, below));
            }
        }
        QVERIFY(pointAt(*form, QPoint(10, static_cast<int>(side))));
        QCOMPARE(lines(*form), headingOnly);
    }
}

void TestPointerGroup::sphereCellsUnderThePointer_data()
{
    QTest::addColumn<int>("diameter");
    for (int d : {1, 2, 5, 10, 33, 64})
        QTest::addRow("diameter %d", d) << d;
}

// Black and gray squares, cells without either, at both ends of their squares,
// on the first, second, middle and last layer and the one past the last,
// which shows only the gray of the last; and points beside the grid.
void TestPointerGroup::sphereCellsUnderThePointer()
{
    QFETCH(int, diameter);
    showPage(*form, 1);
    type(form->AdvSpinEdit2, QString::number(diameter));
    const std::int64_t size = pointerrule::nearest(form->getlength(), diameter + 1);
    const std::int64_t n = diameter - 1;
    const std::int64_t middle = diameter / 2;
    for (std::int64_t layer : {std::int64_t{0}, std::int64_t{1}, middle, n, std::int64_t{diameter}}) {
        type(form->AdvSpinEdit3, QString::number(layer));
        const auto block = [&](std::int64_t c, std::int64_t r) { return shellrule::inShell(diameter, c, r, layer); };
        const auto below = [&](std::int64_t c, std::int64_t r) {
            return shellrule::inShell(diameter, c, r, layer - 1);
        };
        for (auto [c, r] : {std::pair{0LL, 0LL}, {0LL, middle}, {middle, middle}, {n, n}, {middle, 1LL % diameter}}) {
            for (QPoint at : {QPoint(c * size, r * size), QPoint(c * size + size - 1, r * size + size - 1)}) {
                QVERIFY(pointAt(*form, at));
                const std::int64_t column = pointerrule::sphereCell(at.x(), size, diameter);
                const std::int64_t row = pointerrule::sphereCell(at.y(), size, diameter);
                QCOMPARE(QPoint(column, row), QPoint(c, r));
                QCOMPARE(lines(*form), expectedLines(column, row, diameter, layer, block, below));
            }
        }
        QVERIFY(pointAt(*form, QPoint(static_cast<int>(diameter * size), 0)));
        QCOMPARE(lines(*form), headingOnly);
        QVERIFY(pointAt(*form, QPoint(0, static_cast<int>(diameter * size))));
        QCOMPARE(lines(*form), headingOnly);
    }
}

// A few readings worked out by hand, in the words a person reads.
void TestPointerGroup::handWorkedReadings()
{
    click(form->AdvGlowButton1);
    QVERIFY(pointAt(*form, QPoint(182, 363)));
    QCOMPARE(lines(*form), (QStringList{"Column 1, row 1: no block, at the centre, 0 up", "Row 1: 2 blocks at 0, 2",
                                        "Column 1: 2 blocks at 0, 2"}));
    QVERIFY(pointAt(*form, QPoint(364, 0)));
    QCOMPARE(lines(*form), (QStringList{"Column 2, row 0: block, 1 east and 1 north of the centre, 0 up", "Row 0: 3 blocks at 0\u20132",
                                        "Column 2: 3 blocks at 0\u20132"}));
    click(form->AdvGlowButton1);
    QVERIFY(pointAt(*form, QPoint(200, 61 * 3 + 1)));
    QCOMPARE(lines(*form).at(1), QStringLiteral("Row 3: 6 blocks at 0\u20132, 6\u20138"));

    showPage(*form, 1);
    type(form->AdvSpinEdit2, "5"); // squares of 91
    type(form->AdvSpinEdit3, "1");
    QVERIFY(pointAt(*form, QPoint(2 * 91 + 45, 2 * 91 + 45)));
    QCOMPARE(lines(*form), (QStringList{"Column 2, row 2: block of the layer below, at the centre, 1 up", "Row 2: 2 blocks at 0, 4",
                                        "Column 2: 2 blocks at 0, 4"}));
    type(form->AdvSpinEdit2, "3"); // squares of 136
    type(form->AdvSpinEdit3, "0");
    QVERIFY(pointAt(*form, QPoint(136, 0)));
    QCOMPARE(lines(*form), (QStringList{"Column 1, row 0: block, 1 north of the centre, 0 up", "Row 0: 1 block at 1", "Column 1: 3 blocks at 0\u20132"}));
}

void TestPointerGroup::resetKeepsWhatTheSquaresRead()
{
    for (int i = 0; i < 4; ++i)
        click(form->AdvGlowButton1);
    const QPoint square(24 * 546 / 81 + 3, 38 * 546 / 81 + 3);
    QVERIFY(pointAt(*form, square));
    const QStringList before = lines(*form);
    QCOMPARE(before.at(0), QStringLiteral("Column 24, row 38: block, 16 west and 2 north of the centre, 0 up"));
    click(form->AdvGlowButton2);
    QVERIFY(!form->meng);
    QVERIFY(pointAt(*form, square + QPoint(1, 1)));
    QCOMPARE(lines(*form), before);
    type(form->AdvSpinEdit1, "1");
    QCOMPARE(lines(*form), headingOnly);
    QCOMPARE(form->Label14->Caption(), QStringLiteral("Under the pointer:"));
}

void TestPointerGroup::pageSwitchKeepsTheReading()
{
    click(form->AdvGlowButton1);
    click(form->AdvGlowButton1);
    QVERIFY(pointAt(*form, QPoint(70, 10)));
    const QStringList sponge = lines(*form);
    QCOMPARE(sponge.at(0), QStringLiteral("Column 1, row 0: block, 3 west and 4 north of the centre, 0 up"));
    showPage(*form, 1);
    QVERIFY(pointAt(*form, QPoint(71, 11)));
    QCOMPARE(lines(*form), sponge);
    type(form->AdvSpinEdit2, "10");
    QVERIFY(pointAt(*form, QPoint(175, 175)));
    const QStringList sphere = lines(*form);
    QCOMPARE(sphere.at(0), QStringLiteral("Column 3, row 3: block, 2 west and 2 north of the centre, 0 up"));
    showPage(*form, 0);
    QVERIFY(pointAt(*form, QPoint(176, 176)));
    QCOMPARE(lines(*form), sphere);
}

// A resize draws the layer again at the new size, and the group reads the
// squares where they now lie.
void TestPointerGroup::resizeReadsTheSquaresDrawnAtTheNewSize()
{
    click(form->AdvGlowButton1);
    const QStringList hole{"Column 1, row 1: no block, at the centre, 0 up", "Row 1: 2 blocks at 0, 2", "Column 1: 2 blocks at 0, 2"};
    const QStringList corner{"Column 2, row 2: block, 1 east and 1 south of the centre, 0 up", "Row 2: 3 blocks at 0\u20132",
                             "Column 2: 3 blocks at 0\u20132"};
    const QSize small(300, 300);
    // On Wayland the compositor's answer to the window's activation comes
    // with the size it keeps for the window, which would undo a resize made
    // before it.
    QVERIFY(quarrymatetest::waitForActive(form.get()));
    form->resize(small + QSize(236, 87));
    QTRY_COMPARE(form->PaintBox1->size(), small);
    // Squares of 100 pixels now.
    QVERIFY(pointAt(*form, QPoint(250, 250)));
    QCOMPARE(lines(*form), corner);
    QVERIFY(pointAt(*form, QPoint(150, 150)));
    QCOMPARE(lines(*form), hole);

    form->resize(QSize(546, 616) + QSize(236, 87));
    QTRY_COMPARE(form->PaintBox1->size(), QSize(546, 616));
    QVERIFY(pointAt(*form, QPoint(400, 10)));
    QCOMPARE(lines(*form), (QStringList{"Column 2, row 0: block, 1 east and 1 north of the centre, 0 up", "Row 0: 3 blocks at 0\u20132",
                                        "Column 2: 3 blocks at 0\u20132"}));
    QVERIFY(pointAt(*form, QPoint(250, 250)));
    QCOMPARE(lines(*form), hole);

    // Drawn on the small area, the layer grows with it.
    form->resize(small + QSize(236, 87));
    QTRY_COMPARE(form->PaintBox1->size(), small);
    type(form->AdvSpinEdit1, "2");
    QVERIFY(pointAt(*form, QPoint(299, 0)));
    QCOMPARE(lines(*form), (QStringList{"Column 2, row 0: block, 1 east and 1 north of the centre, 2 up", "Row 0: 3 blocks at 0\u20132",
                                        "Column 2: 3 blocks at 0\u20132"}));
    form->resize(QSize(546, 616) + QSize(236, 87));
    QTRY_COMPARE(form->PaintBox1->size(), QSize(546, 616));
    QVERIFY(pointAt(*form, QPoint(30, 600)));
    QCOMPARE(lines(*form), headingOnly);
    QVERIFY(pointAt(*form, QPoint(500, 200)));
    QCOMPARE(lines(*form), (QStringList{"Column 2, row 1: block, 1 east of the centre, 2 up", "Row 1: 2 blocks at 0, 2",
                                        "Column 2: 3 blocks at 0\u20132"}));
}

void TestPointerGroup::drawingOfNothingReadsNothing()
{
    click(form->AdvGlowButton1);
    QVERIFY(pointAt(*form, QPoint(10, 10)));
    QCOMPARE(lines(*form).at(0), QStringLiteral("Column 0, row 0: block, 1 west and 1 north of the centre, 0 up"));
    type(form->AdvSpinEdit1, "5");
    QCOMPARE(lines(*form), headingOnly);

    showPage(*form, 1);
    type(form->AdvSpinEdit2, "10");
    QCOMPARE(lines(*form).at(0), QStringLiteral("Column 0, row 0: no block, 5 west and 5 north of the centre, 0 up"));
    type(form->AdvSpinEdit3, "12");
    QCOMPARE(lines(*form), headingOnly);
    type(form->AdvSpinEdit2, "0");
    QCOMPARE(lines(*form), headingOnly);
}

// One notch is one click on a button: bounded, one change event, nothing at a
// bound, the read-out and the pointer's lines following; the focus stays.
void TestPointerGroup::wheelStepsTheLayerLikeTheButtons()
{
    click(form->AdvGlowButton1);
    form->AdvGlowButton1->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), form->AdvGlowButton1);
    ChangeCounter counter(form->AdvSpinEdit1);
    const QPoint hole(273, 273);
    QVERIFY(pointAt(*form, hole));
    QCOMPARE(lines(*form).at(0), QStringLiteral("Column 1, row 1: no block, at the centre, 0 up"));

    turnWheel(*form, 120, hole);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("1"));
    QCOMPARE(counter.changes, 1);
    QCOMPARE(readout(*form), expected(4, 12));
    QCOMPARE(lines(*form), (QStringList{"Column 1, row 1: no block, at the centre, 1 up", "Row 1: no blocks", "Column 1: no blocks"}));
    turnWheel(*form, 120, hole);
    turnWheel(*form, 120, hole);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("2"));
    QCOMPARE(counter.changes, 2);
    QCOMPARE(readout(*form), expected(8, 8));

    for (int i = 0; i < 3; ++i)
        turnWheel(*form, -120, hole);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("0"));
    QCOMPARE(counter.changes, 4);
    QCOMPARE(readout(*form), expected(8, 20));
    QCOMPARE(lines(*form).at(1), QStringLiteral("Row 1: 2 blocks at 0, 2"));
    QCOMPARE(QApplication::focusWidget(), form->AdvGlowButton1);
}

void TestPointerGroup::wheelStepsThePageInFront()
{
    click(form->AdvGlowButton1);
    showPage(*form, 1);
    ChangeCounter sponge(form->AdvSpinEdit1);
    ChangeCounter sphere(form->AdvSpinEdit3);
    QWidget* focused = QApplication::focusWidget();
    turnWheel(*form, 120);
    QCOMPARE(form->AdvSpinEdit3->text(), QStringLiteral("1"));
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("0"));
    QCOMPARE(sphere.changes, 1);
    QCOMPARE(sponge.changes, 0);
    QCOMPARE(QApplication::focusWidget(), focused);
}

void TestPointerGroup::highResolutionWheelStepsPer120()
{
    click(form->AdvGlowButton1);
    click(form->AdvGlowButton1);
    ChangeCounter counter(form->AdvSpinEdit1);
    for (int i = 0; i < 7; ++i)
        turnWheel(*form, 15);
    QCOMPARE(counter.changes, 0);
    turnWheel(*form, 15);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("1"));
    turnWheel(*form, 360);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("4"));
    turnWheel(*form, -60);
    turnWheel(*form, -200);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("2"));
    QCOMPARE(counter.changes, 6);
}

QUARRYMATE_TEST_MAIN(TestPointerGroup)
#include "test_form1_pointer.moc"
