// "Place in the World…" worked through the real window: the cell's line under
// the pointer from the paste point and then in world coordinates, against
// the tests' own offset rule and the digit and shell rules; the dialog's
// bounds and refusals for each solid at the edges of the world, its cleared
// fields, and a place kept for each solid.

#include "digitrule.h"
#include "main/buildkeeper.h"
#include "offsetrule.h"
#include "pointerrule.h"
#include "shellrule.h"
#include "testmain.h"
#include "worldrule.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

using namespace windowtest;

namespace {

struct Solid {
    bool sponge;
    int size; // the level or the diameter
    bool dome;
    int layer;
    std::int64_t across() const { return sponge ? digitrule::layers(size) : size; }
    QString shown(std::int64_t c, std::int64_t r) const
    {
        if (sponge)
            return digitrule::solid(c, r, layer, size) ? "block" : "no block";
        if (shellrule::inSolid(size, 1, dome, c, r, layer))
            return "block";
        return shellrule::inSolid(size, 1, dome, c, r, layer - 1) ? "block of the layer below" : "no block";
    }
    QString head(std::int64_t c, std::int64_t r) const
    {
        return QStringLiteral("Column %1, row %2: %3").arg(c).arg(r).arg(shown(c, r));
    }
};

} // namespace

Q_DECLARE_METATYPE(Solid)

class TestPlaceInTheWorld : public QObject
{
    Q_OBJECT

private slots:
    void init() { form = open(); }
    void cleanup()
    {
        for (QMessageBox* box : errorBoxes())
            box->close();
        form.reset();
    }
    void entryFollowsThe3DView();
    void offsetsThenWorldCoordinates_data();
    void offsetsThenWorldCoordinates();
    void placesOutsideTheWorldAreRefused_data();
    void placesOutsideTheWorldAreRefused();
    void aRefusedPlaceIsMendedInItsDialog();
    void clearedFieldsGoBackToOffsets();
    void placeBelongsToItsSolid();

private:
    void show(const Solid& s);
    QString lineAt(const Solid& s, std::int64_t c, std::int64_t r);

    std::unique_ptr<TForm1> form;
};

void TestPlaceInTheWorld::show(const Solid& s)
{
    if (s.sponge) {
        for (int i = 0; i < s.size; ++i)
            click(form->AdvGlowButton1);
        type(form->AdvSpinEdit1, QString::number(s.layer));
        return;
    }
    showPage(*form, 1);
    type(form->AdvSpinEdit2, QString::number(s.size));
    if (form->CheckBox1->isChecked() != s.dome)
        click(form->CheckBox1);
    type(form->AdvSpinEdit3, QString::number(s.layer));
}

// The first line under the pointer resting on the middle of the cell's square.
QString TestPlaceInTheWorld::lineAt(const Solid& s, std::int64_t c, std::int64_t r)
{
    const std::int64_t length = form->getlength();
    QPoint at;
    if (s.sponge) {
        const auto middle = [&](std::int64_t i) {
            return static_cast<int>((pointerrule::spongeEdge(i, length, s.across()) +
                                     pointerrule::spongeEdge(i + 1, length, s.across()) - 1) / 2);
        };
        at = QPoint(middle(c), middle(r));
    } else {
        const std::int64_t side = pointerrule::nearest(length, s.size + 1);
        at = QPoint(static_cast<int>(c * side + side / 2), static_cast<int>(r * side + side / 2));
    }
    quarrymatetest::movePointer(form->PaintBox1, at + QPoint(1, 1));
    if (!QTest::qWaitFor([&] { return form->PaintBox1->pointer() == std::optional<QPoint>(at + QPoint(1, 1)); }))
        qWarning("the pointer never came near the square");
    quarrymatetest::movePointer(form->PaintBox1, at);
    if (!QTest::qWaitFor([&] { return form->PaintBox1->pointer() == std::optional<QPoint>(at); }))
        qWarning("the pointer never came to rest on the square");
    return pointerlines(*form).at(0);
}

void TestPlaceInTheWorld::entryFollowsThe3DView()
{
    const QList<QAction*> entries = form->drawingmenu->menu->actions();
    const qsizetype view = entries.indexOf(form->drawingmenu->viewaction);
    QVERIFY(view >= 0 && view + 1 < entries.size());
    QCOMPARE(entries.at(view + 1)->text(), QStringLiteral("Place in the World\u2026"));
    QVERIFY(entries.at(view + 1)->shortcut().isEmpty());
}

void TestPlaceInTheWorld::offsetsThenWorldCoordinates_data()
{
    QTest::addColumn<Solid>("solid");
    QTest::newRow("sphere 5, layer 2") << Solid{false, 5, false, 2};
    QTest::newRow("sphere 10, layer 4") << Solid{false, 10, false, 4};
    QTest::newRow("dome 10, its layer 2") << Solid{false, 10, true, 2};
    QTest::newRow("dome 11, its layer 0") << Solid{false, 11, true, 0};
    QTest::newRow("sponge level 2, layer 4") << Solid{true, 2, false, 4};
    QTest::newRow("sponge level 1, layer 1") << Solid{true, 1, false, 1};
}

// Cells at the corners, beside the middle and in it, each first from the
// paste point and then in the world, the place given through the dialog.
void TestPlaceInTheWorld::offsetsThenWorldCoordinates()
{
    QFETCH(Solid, solid);
    show(solid);
    const std::int64_t n = solid.across() - 1;
    const std::int64_t m = solid.across() / 2;
    const std::pair<std::int64_t, std::int64_t> cells[] = {{0, 0}, {m, m}, {n, 1 % (n + 1)}, {1 % (n + 1), n},
                                                           {m - 1 < 0 ? 0 : m - 1, m}};
    for (auto [c, r] : cells)
        QCOMPARE(lineAt(solid, c, r),
                 solid.head(c, r) + QString::fromStdString(offsetrule::words(solid.across(), c, r, solid.layer)));
    QVERIFY(placeintheworld(*form, "103", "69", "-195"));
    QVERIFY(errorBoxes().empty());
    for (auto [c, r] : cells)
        QCOMPARE(lineAt(solid, c, r),
                 solid.head(c, r) +
                     QString::fromStdString(offsetrule::world(103, 69, -195, solid.across(), c, r, solid.layer)));
    // The line of what is drawn names the layer's height in the world.
    const QString kind = QString(solid.sponge ? "Menger sponge, level %1" : solid.dome ? "Dome, diameter %1"
                                                                                      : "Sphere, diameter %1")
                             .arg(solid.size);
    const std::int64_t layers = solid.sponge ? digitrule::layers(solid.size) : shellrule::layersOf(solid.size, solid.dome);
    QCOMPARE(drawnline(*form),
             QStringLiteral("%1: layer %2 of %3, y %4").arg(kind).arg(solid.layer).arg(layers).arg(69 + solid.layer));
    // The cell cursor's square is said in the same words.
    form->PaintBox1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->PaintBox1, Qt::Key_Right);
    QTRY_COMPARE(form->PaintBox1->accessibleDescription(), pointerlines(*form).at(0));
    QVERIFY(form->PaintBox1->accessibleDescription().contains(QStringLiteral(" at x ")));
}

void TestPlaceInTheWorld::placesOutsideTheWorldAreRefused_data()
{
    QTest::addColumn<Solid>("solid");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("refusal");
    const QString notWhole = QStringLiteral("The place was not changed: give x, y and z each as a whole number, or "
                                            "clear all three.");
    const auto text = [](std::int64_t n) { return QString::number(n); };
    // Each solid at the edges of the bounds the tests' own rule gives it, and
    // one block past them.
    const std::pair<const char*, Solid> solids[] = {
        {"sphere 9", Solid{false, 9, false, 3}},
        {"dome 48", Solid{false, 48, true, 3}},
        {"sponge level 4", Solid{true, 4, false, 3}},
    };
    for (const auto& [name, solid] : solids) {
        const std::int64_t across = solid.across();
        const std::int64_t layers = solid.sponge ? across : shellrule::layersOf(solid.size, solid.dome);
        const auto refused = [&](const char* axis, std::int64_t v) {
            return QString::fromStdString(worldrule::refusal(std::string(axis) + " " + offsetrule::signedWorld(v),
                                                             across, layers)) +
                   QStringLiteral(" The place was not changed.");
        };
        const std::int64_t top = worldrule::highestY(layers);
        const std::int64_t low = worldrule::lowestX(across);
        const std::int64_t high = worldrule::highestX(across);
        const auto row = [&](const char* edge) -> QTestData& { return QTest::addRow("%s, %s", name, edge) << solid; };
        row("the highest y") << "0" << text(top) << "0" << "";
        row("y one above it") << "0" << text(top + 1) << "0" << refused("y", top + 1);
        row("y at the world's top") << "0" << "319" << "0" << refused("y", 319);
        row("y one below the bottom") << "0" << "-65" << "0" << refused("y", -65);
        row("the lowest corner") << text(low) << "-64" << text(low) << "";
        row("the highest corner") << text(high) << text(top) << text(high) << "";
        row("x one past the west") << text(low - 1) << "0" << "0" << refused("x", low - 1);
        row("x one past the east") << text(high + 1) << "0" << "0" << refused("x", high + 1);
        row("z one past the north") << "5" << "70" << text(low - 1) << refused("z", low - 1);
        row("z one past the south") << "5" << "70" << text(high + 1) << refused("z", high + 1);
    }
    const Solid nine{false, 9, false, 3};
    QTest::newRow("z far past the south") << nine << "5" << "70" << "9999999999"
                                          << QString::fromStdString(worldrule::refusal("z 9999999999", 9, 9)) +
                                                 QStringLiteral(" The place was not changed.");
    QTest::newRow("y missing") << nine << "5" << "" << "7" << notWhole;
    QTest::newRow("a sign alone") << nine << "-" << "1" << "7" << notWhole;
}

// A refused place names the solid's bounds and changes nothing: the solid
// keeps the place it had, and the first line under the pointer reads as
// before.
void TestPlaceInTheWorld::placesOutsideTheWorldAreRefused()
{
    QFETCH(Solid, solid);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, z);
    QFETCH(QString, refusal);
    show(solid);
    const std::int64_t across = solid.across();
    QVERIFY(placeintheworld(*form, "10", "20", "30"));
    const QString before = lineAt(solid, 2, 6);
    QCOMPARE(before, solid.head(2, 6) + QString::fromStdString(offsetrule::world(10, 20, 30, across, 2, 6, 3)));
    const bool closed = placeintheworld(*form, x, y, z);
    if (refusal.isEmpty()) {
        QVERIFY(closed);
        QVERIFY(errorBoxes().empty());
        const auto number = [](const QString& t) { return t.toLongLong(); };
        QCOMPARE(lineAt(solid, 2, 6),
                 solid.head(2, 6) +
                     QString::fromStdString(offsetrule::world(number(x), number(y), number(z), across, 2, 6, 3)));
        QCOMPARE(form->worldplace(), (TWorldPlace{int(number(x)), int(number(y)), int(number(z)), true}));
        return;
    }
    QVERIFY(!closed);
    QTRY_COMPARE(errorBoxes().size(), std::size_t(1));
    QCOMPARE(errorBoxes().front()->text(), refusal);
    errorBoxes().front()->close();
    // The dialog waits, as typed, for the place to be mended or let go.
    QDialog* dialog = form->findChild<QDialog*>(QStringLiteral("placeDialog"));
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("placeX"))->text(), x);
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("placeY"))->text(), y);
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("placeZ"))->text(), z);
    QCOMPARE(form->worldplace(), (TWorldPlace{10, 20, 30, true}));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(lineAt(solid, 2, 6), before);
    QCOMPARE(form->worldplace(), (TWorldPlace{10, 20, 30, true}));
}

// A refused place is mended in the dialog that refused it: OK again takes it.
void TestPlaceInTheWorld::aRefusedPlaceIsMendedInItsDialog()
{
    const Solid solid{false, 9, false, 3};
    show(solid);
    QVERIFY(!placeintheworld(*form, "1", "400", "2"));
    QTRY_COMPARE(errorBoxes().size(), std::size_t(1));
    errorBoxes().front()->close();
    QDialog* dialog = form->findChild<QDialog*>(QStringLiteral("placeDialog"));
    QVERIFY(dialog && dialog->isVisible());
    QLineEdit* y = dialog->findChild<QLineEdit*>(QStringLiteral("placeY"));
    y->setFocus(Qt::TabFocusReason);
    QTest::keyClick(y, Qt::Key_Backspace);
    QTest::keyClick(y, Qt::Key_Backspace);
    QTest::keyClick(y, Qt::Key_Backspace);
    // The minus of the window's own lines, as a paste or a compose key types it.
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u2212"));
    QApplication::sendEvent(y, &minus);
    QTest::keyClicks(y, QStringLiteral("63"));
    QTest::keyClick(y, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(errorBoxes().empty());
    QCOMPARE(form->worldplace(), (TWorldPlace{1, -63, 2, true}));
}

void TestPlaceInTheWorld::clearedFieldsGoBackToOffsets()
{
    const Solid solid{true, 2, false, 0};
    show(solid);
    QVERIFY(placeintheworld(*form, "-7", "100", "8"));
    QCOMPARE(lineAt(solid, 8, 0), solid.head(8, 0) + QString::fromStdString(offsetrule::world(-7, 100, 8, 9, 8, 0, 0)));
    QVERIFY(placeintheworld(*form, "", "", ""));
    QVERIFY(errorBoxes().empty());
    QCOMPARE(lineAt(solid, 8, 0), solid.head(8, 0) + QString::fromStdString(offsetrule::words(9, 8, 0, 0)));
    QVERIFY(!form->worldplace().set);
}

// Another diameter has no place of its own; back to the first, its place is
// there again.
void TestPlaceInTheWorld::placeBelongsToItsSolid()
{
    const Solid ten{false, 10, false, 5};
    show(ten);
    QVERIFY(placeintheworld(*form, "1", "2", "3"));
    const Solid eleven{false, 11, false, 5};
    show(eleven);
    QVERIFY(!form->worldplace().set);
    QCOMPARE(lineAt(eleven, 0, 5), eleven.head(0, 5) + QString::fromStdString(offsetrule::words(11, 0, 5, 5)));
    const Solid domed{false, 10, true, 1};
    show(domed);
    QVERIFY(!form->worldplace().set);
    show(ten);
    QCOMPARE(form->worldplace(), (TWorldPlace{1, 2, 3, true}));
    QCOMPARE(lineAt(ten, 0, 5), ten.head(0, 5) + QString::fromStdString(offsetrule::world(1, 2, 3, 10, 0, 5, 5)));
}

QUARRYMATE_TEST_MAIN(TestPlaceInTheWorld)
#include "test_placeintheworld.moc"
