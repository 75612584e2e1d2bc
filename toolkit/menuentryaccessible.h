#pragma once

#include <QAccessible>
#include <QPointer>

class QAction;
class QMenu;

// What a screen reader meets for an entry of a popup menu that has a
// shortcut: the entry as Qt presents it (name, state, place, a press), and
// its shortcut as the key binding of that press, which Qt's own entry
// leaves empty over AT-SPI.
class TMenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TMenuEntryAccessible(QMenu* menu, QAction* action);

    // The entry of the action, when a menu holds it and it has a shortcut.
    static QAccessibleInterface* create(QObject* object);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<QMenu> menu;
    QPointer<QAction> action;
};
