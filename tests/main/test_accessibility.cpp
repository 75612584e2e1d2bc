// What a screen reader finds in the window: the fields named after their
// labels, the buttons after their captions, and the read-out's figures.

#include "digitrule.h"
#include "offsetrule.h"
#include "testmain.h"
#include "windowtest.h"

#include "solid/shape.h"
#include "toolkit/drawingzoom.h"
#include "toolkit/panels.h"

#include <QAccessible>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

#include <vector>

using namespace windowtest;

namespace {

struct Found {
    QString name;
    QString description;
    QAccessible::Role role;
};

// Everything reachable from the window's accessible interface, by object.
void collect(QAccessibleInterface* node, QHash<QObject*, Found>& found)
{
    if (!node)
        return;
    if (QObject* object = node->object())
        found.insert(object, {node->text(QAccessible::Name), node->text(QAccessible::Description), node->role()});
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), found);
}

// A sponge's cell line in the group's words, by the digit and offset rules,
// its place from the centre or, given one, in the world.
QString cellLine(int splits, int layer, qint64 column, qint64 row, const std::string& where = {})
{
    return QStringLiteral("Column %1, row %2: %3%4")
        .arg(column)
        .arg(row)
        .arg(digitrule::solid(column, row, layer, splits) ? "block" : "no block")
        .arg(QString::fromStdString(
            where.empty() ? offsetrule::words(digitrule::layers(splits), column, row, layer) : where));
}

QScrollBar* barOf(QWidget* area, Qt::Orientation orientation)
{
    for (QScrollBar* bar : area->findChildren<QScrollBar*>()) {
        if (bar->orientation() == orientation)
            return bar;
    }
    return nullptr;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form = open();
        collect(QAccessible::queryAccessibleInterface(form.get()), found);
    }
    void cleanup()
    {
        found.clear();
        form.reset();
    }

    void fieldsAreNamedAfterTheirLabels();
    void buttonsAreNamedAfterTheirCaptions();
    void readoutIsReachable();
    void arrowButtonsAreNamedAfterTheirFields();
    void everyPartHasANameOrIsHidden();
    void windowIsAWindowNamedAfterItsCaption();
    void menuEntriesTellTheirShortcuts();
    void cursorsSquareFollowsTheLayerAndThePlace();
    void drawingsScrollBarsAreItsChildren();
    void cursorsSquareComesBesideTheBars();
    void cursorsSquareMovesWithTheScroll();

private:
    void focusDrawing();

    std::unique_ptr<TForm1> form;
    QHash<QObject*, Found> found;
};

void TestAccessibility::fieldsAreNamedAfterTheirLabels()
{
    const QList<QPair<QObject*, QString>> fields{
        {form->AdvSpinEdit1, "Show Layer:"}, {form->AdvSpinEdit2, "Diameter:"}, {form->AdvSpinEdit3, "Layer:"}};
    for (const auto& [field, name] : fields) {
        QVERIFY2(found.contains(field), qPrintable(name));
        QCOMPARE(found[field].name, name);
        QCOMPARE(found[field].role, QAccessible::EditableText);
    }
}

void TestAccessibility::buttonsAreNamedAfterTheirCaptions()
{
    QVERIFY(found.contains(form->AdvGlowButton1));
    QCOMPARE(found[form->AdvGlowButton1].name, QStringLiteral("Iterate"));
    QCOMPARE(found[form->AdvGlowButton1].role, QAccessible::Button);

    // "Reset" is hidden until the fourth level; then it is there by its caption.
    for (int i = 0; i < 4; ++i)
        click(form->AdvGlowButton1);
    found.clear();
    collect(QAccessible::queryAccessibleInterface(form.get()), found);
    QVERIFY(found.contains(form->AdvGlowButton2));
    QCOMPARE(found[form->AdvGlowButton2].name, QStringLiteral("Reset"));
}

void TestAccessibility::readoutIsReachable()
{
    click(form->AdvGlowButton1);
    collect(QAccessible::queryAccessibleInterface(form.get()), found);
    const QList<QPair<TLabel*, QString>> figures{
        {form->Label4, "Materials needed for that layer"},
        {form->Label9, "Materials needed for that layer, in stacks"},
        {form->Label6, "Materials needed for the rest"},
        {form->Label10, "Materials needed for the rest, in stacks"},
        {form->LayerStacks, "Materials needed for that layer, in whole stacks and blocks left over"},
        {form->RestStacks, "Materials needed for the rest, in whole stacks and blocks left over"}};
    for (const auto& [label, what] : figures) {
        QVERIFY2(found.contains(label), qPrintable(what));
        QCOMPARE(found[label].name, label->Caption());
        QCOMPARE(found[label].description, what);
    }
    QCOMPARE(found[form->Label4].name, QStringLiteral("8"));
    QCOMPARE(found[form->Label6].name, QStringLiteral("20"));
    QCOMPARE(found[form->LayerStacks].name, "That layer: " + fetched(8));
    QCOMPARE(found[form->RestStacks].name, "The rest: " + fetched(20));
    // Whose figures these are is read among them, in the same panel, as one
    // line however it wraps on the screen.
    QVERIFY(found.contains(form->DrawnLine));
    QCOMPARE(found[form->DrawnLine].name, QStringLiteral("Menger sponge, level 1: layer 0 of 3"));
    QCOMPARE(found[form->DrawnLine].description, QStringLiteral("What the drawing and the figures belong to"));
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(form->DrawnLine);
    QVERIFY(line && line->parent());
    QCOMPARE(line->parent()->object(), form->AdvSmoothPanel2);
}

void TestAccessibility::arrowButtonsAreNamedAfterTheirFields()
{
    const QList<QPair<QObject*, QString>> buttons{
        {form->AdvSpinEdit1->upButton(), "Show Layer: up"}, {form->AdvSpinEdit1->downButton(), "Show Layer: down"},
        {form->AdvSpinEdit2->upButton(), "Diameter: up"},   {form->AdvSpinEdit2->downButton(), "Diameter: down"},
        {form->AdvSpinEdit3->upButton(), "Layer: up"},      {form->AdvSpinEdit3->downButton(), "Layer: down"}};
    for (const auto& [button, name] : buttons) {
        QVERIFY2(found.contains(button), qPrintable(name));
        QCOMPARE(found[button].name, name);
        QCOMPARE(found[button].role, QAccessible::Button);
    }
}

// On either page, whatever a screen reader can reach has a name; what it
// cannot (the other page, "Reset", the tab bar's scroll buttons) is marked
// invisible. A figure of the read-out that is still empty is told by its
// description.
void TestAccessibility::everyPartHasANameOrIsHidden()
{
    const QHash<QObject*, QString> containers{
        {form->AdvSmoothPanel1, "Drawing"}, {form->PaintBox1, "Nothing drawn yet"}, {form->AdvSmoothPanel2, "Data"},
        {form->AdvSmoothPanel3, "Pages"},   {form->AdvOfficePager1, "Solids"},
        {form->AdvOfficePager11, "Menger Sponge"}, {form->AdvOfficePager12, "Sphere"}};
    for (int page : {0, 1}) {
        showPage(*form, page);
        std::vector<QAccessibleInterface*> nodes{QAccessible::queryAccessibleInterface(form.get())};
        while (!nodes.empty()) {
            QAccessibleInterface* node = nodes.back();
            nodes.pop_back();
            for (int i = 0; i < node->childCount(); ++i)
                nodes.push_back(node->child(i));
            if (node->state().invisible)
                continue;
            const QString name = node->text(QAccessible::Name);
            const QByteArray what = node->object() ? QByteArray(node->object()->metaObject()->className())
                                                   : QByteArray("a part without an object");
            if (node->role() == QAccessible::StaticText && name.isEmpty())
                QVERIFY2(!node->text(QAccessible::Description).isEmpty(), what);
            else
                QVERIFY2(!name.isEmpty(), what + " has no name");
            if (containers.contains(node->object()))
                QCOMPARE(name, containers[node->object()]);
        }
    }
}

void TestAccessibility::windowIsAWindowNamedAfterItsCaption()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Quarrymate"));
}

// The menu's entries, as a screen reader reads them: the name and the keys.
void TestAccessibility::menuEntriesTellTheirShortcuts()
{
    form->AdvGlowButton1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = form->findChild<QMenu*>(QStringLiteral("drawingMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(node->role(), QAccessible::PopupMenu);
    const QList<QPair<QString, QString>> entries{
        {"Copy Picture", "Ctrl+Shift+C"}, {"Save Picture\u2026", "Ctrl+Shift+S"}, {"Save Plan\u2026", "Ctrl+P"},
        {"Save Model\u2026", "Ctrl+E"},
        {"3D View", "F3"}, {"Place in the World\u2026", ""}, {"Layer Built", "Ctrl+B"}, {"Open Build\u2026", "Ctrl+O"},
        {"Save Build\u2026", "Ctrl+S"}};
    QCOMPARE(node->childCount(), int(entries.size()));
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* entry = node->child(i);
        QCOMPARE(entry->role(), QAccessible::MenuItem);
        QCOMPARE(entry->text(QAccessible::Name), entries[i].first);
        QCOMPARE(entry->text(QAccessible::Accelerator), entries[i].second);
        QAccessibleActionInterface* press = entry->actionInterface();
        QVERIFY(press);
        const QStringList keys = entries[i].second.isEmpty() ? QStringList{} : QStringList{entries[i].second};
        QCOMPARE(press->keyBindingsForAction(QAccessibleActionInterface::pressAction()), keys);
    }
    QVERIFY(node->child(0)->state().focused);
    QTest::keyClick(menu, Qt::Key_Escape);
}

void TestAccessibility::focusDrawing()
{
    QVERIFY(quarrymatetest::waitForActive(form.get()));
    form->AdvSpinEdit1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
}

// Page Up and Page Down with the cursor on a square, and a place in the
// world given: the square a screen reader finds the focus on, and the
// drawing's description, say the new layer and the new place at once, in
// the words the group under the pointer reads. (test_atspi hears the focus
// come to the new square.)
void TestAccessibility::cursorsSquareFollowsTheLayerAndThePlace()
{
    for (int i = 0; i < 2; ++i)
        click(form->AdvGlowButton1);
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    quarrymatetest::movePointer(form->AdvGlowButton1, form->AdvGlowButton1->rect().center());
    QTRY_VERIFY(!form->PaintBox1->pointer());
    focusDrawing();
    QTest::keyClick(form->PaintBox1, Qt::Key_Right);
    QTest::keyClick(form->PaintBox1, Qt::Key_Down);
    QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(form->PaintBox1);
    const auto check = [&](const QString& line) {
        QCOMPARE(pointerlines(*form).at(0), line);
        QCOMPARE(drawing->text(QAccessible::Description), line);
        QAccessibleInterface* square = drawing->focusChild();
        QVERIFY(square && square->parent() == drawing);
        QCOMPARE(square->role(), QAccessible::Cell);
        QCOMPARE(square->text(QAccessible::Name), line);
    };
    check(cellLine(2, 1, 0, 1));
    if (QTest::currentTestFailed())
        return;
    struct Step {
        Qt::Key key;
        int layer;
    };
    for (const Step step : {Step{Qt::Key_PageUp, 2}, Step{Qt::Key_PageDown, 1}, Step{Qt::Key_PageDown, 0}}) {
        QTest::keyClick(form->PaintBox1, step.key);
        QCOMPARE(form->AdvSpinEdit1->Value(), step.layer);
        const QString line = cellLine(2, step.layer, 0, 1);
        check(line);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(placeintheworld(*form, "103", "69", "-195"));
    form->activateWindow();
    QVERIFY(quarrymatetest::waitForActive(form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
    const QString placed = cellLine(2, 0, 0, 1, offsetrule::world(103, 69, -195, 9, 0, 1, 0));
    check(placed);
    if (QTest::currentTestFailed())
        return;
    // Cleared, the place is from the centre again.
    QVERIFY(placeintheworld(*form, "", "", ""));
    form->activateWindow();
    QVERIFY(quarrymatetest::waitForActive(form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
    check(cellLine(2, 0, 0, 1));
}

// The drawing area's accessible children, each giving the area as its
// parent and its own place among them; none where one does not.
QList<QAccessibleInterface*> childrenOf(QAccessibleInterface* drawing)
{
    QList<QAccessibleInterface*> found;
    for (int i = 0; i < drawing->childCount(); ++i) {
        QAccessibleInterface* child = drawing->child(i);
        if (!child || child->parent() != drawing || drawing->indexOfChild(child) != i)
            return {};
        found << child;
    }
    return found;
}

// The zoom's two scroll bars are the drawing area's children, hidden while
// the whole layer shows and there by name once it is magnified; each is
// found where it lies, over the squares under it.
void TestAccessibility::drawingsScrollBarsAreItsChildren()
{
    // Level 3: squares small enough to magnify.
    for (int i = 0; i < 3; ++i)
        click(form->AdvGlowButton1);
    QScrollBar* across = barOf(form->PaintBox1, Qt::Horizontal);
    QScrollBar* down = barOf(form->PaintBox1, Qt::Vertical);
    QVERIFY(across && down);
    QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(form->PaintBox1);
    const QList<QAccessibleInterface*> held = childrenOf(drawing);
    QCOMPARE(held.size(), 2);
    const QList<std::pair<QScrollBar*, QString>> bars{{across, "Across the drawing"}, {down, "Down the drawing"}};
    for (const auto& [bar, name] : bars) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(bar);
        QVERIFY2(held.contains(node), qPrintable(name));
        QCOMPARE(node->role(), QAccessible::ScrollBar);
        QCOMPARE(node->text(QAccessible::Name), name);
        QVERIFY(node->state().invisible);
        const QPoint on = bar->mapToGlobal(bar->rect().center());
        QVERIFY(drawing->childAt(on.x(), on.y()) != node);
    }
    form->zoom->ZoomAt(3, QPointF(0, 0));
    for (const auto& [bar, name] : bars) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(bar->isVisible());
        QVERIFY2(!node->state().invisible, qPrintable(name));
        const QPoint on = bar->mapToGlobal(bar->rect().center());
        QCOMPARE(drawing->childAt(on.x(), on.y()), node);
    }
}

// The cursor's square is a child beside the bars, and the one the focus
// goes to.
void TestAccessibility::cursorsSquareComesBesideTheBars()
{
    // Level 3: squares small enough to magnify.
    for (int i = 0; i < 3; ++i)
        click(form->AdvGlowButton1);
    form->zoom->ZoomAt(3, QPointF(0, 0));
    focusDrawing();
    QTest::keyClick(form->PaintBox1, Qt::Key_Right);
    QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(form->PaintBox1);
    const QList<QAccessibleInterface*> held = childrenOf(drawing);
    QCOMPARE(held.size(), 3);
    QAccessibleInterface* square = drawing->focusChild();
    QVERIFY(square && held.contains(square));
    QCOMPARE(square->role(), QAccessible::Cell);
    QCOMPARE(square->text(QAccessible::Name), cellLine(3, 0, 0, 0));
    for (Qt::Orientation way : {Qt::Horizontal, Qt::Vertical})
        QVERIFY(held.contains(QAccessible::queryAccessibleInterface(barOf(form->PaintBox1, way))));
}

// A magnifier follows the square: scrolled by its bar, the square is where
// it now shows, as far across as the bar moved.
void TestAccessibility::cursorsSquareMovesWithTheScroll()
{
    for (int i = 0; i < 3; ++i)
        click(form->AdvGlowButton1);
    form->zoom->ZoomAt(3, QPointF(0, 0));
    focusDrawing();
    QTest::keyClick(form->PaintBox1, Qt::Key_Right);
    QAccessibleInterface* square = QAccessible::queryAccessibleInterface(form->PaintBox1)->focusChild();
    QVERIFY(square);
    const QRect before = square->rect();
    QVERIFY(!before.isEmpty());
    QScrollBar* across = barOf(form->PaintBox1, Qt::Horizontal);
    const int from = across->value();
    // The bar's arrow at its right end steps it once.
    QTest::mouseClick(across, Qt::LeftButton, {}, QPoint(across->width() - 3, across->height() / 2));
    const int moved = across->value() - from;
    QVERIFY(moved > 0);
    const qreal ratio = form->PaintBox1->devicePixelRatioF();
    QCOMPARE(square->rect(), before.translated(-qRound(moved / ratio), 0));
}

QUARRYMATE_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
