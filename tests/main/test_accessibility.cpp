// What a screen reader finds in the window: the fields named after their
// labels, the buttons after their captions, and the read-out's figures.

#include "testmain.h"
#include "windowtest.h"

#include "solid/shape.h"
#include "toolkit/panels.h"

#include <QAccessible>
#include <QMenu>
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

private:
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
    QCOMPARE(found[form->DrawnLine].name, drawnlineOf(form->shown));
    QCOMPARE(found[form->DrawnLine].name, QString::fromStdString(TShape::sponge(1).name()) + ": layer 0 of 3");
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

QUARRYMATE_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
