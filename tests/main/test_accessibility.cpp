// What a screen reader finds in the window: the fields named after their
// labels, the buttons after their captions, and the read-out's figures.

#include "testmain.h"
#include "windowtest.h"

#include <QAccessible>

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
        {form->Label10, "Materials needed for the rest, in stacks"}};
    for (const auto& [label, what] : figures) {
        QVERIFY2(found.contains(label), qPrintable(what));
        QCOMPARE(found[label].name, label->Caption());
        QCOMPARE(found[label].description, what);
    }
    QCOMPARE(found[form->Label4].name, QStringLiteral("8"));
    QCOMPARE(found[form->Label6].name, QStringLiteral("20"));
}

QUARRYMATE_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
