/*
 * Describes one menu action to assistive technology, shortcut included. create() returns an entry
 * for a suitable action and null for other objects. The entry holds guarded pointers, which turn
 * null when the menu or the action is destroyed, so the methods that read through them check them
 * first. Name, state and position come from the live objects at each call.
 */
#include "menuentryaccessible.h"

#include <QAction>
#include <QMenu>

TMenuEntryAccessible::TMenuEntryAccessible(QMenu* menu, QAction* action)
    : menu(menu)
    , action(action)
{
}

QAccessibleInterface* TMenuEntryAccessible::create(QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    // Separators, actions that open a submenu and actions without a shortcut are turned down.
    if (!action || action->shortcut().isEmpty() || action->menu() || action->isSeparator())
        return nullptr;
    // An action can belong to several widgets; the first menu found becomes the entry's parent.
    for (QObject* holder : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return new TMenuEntryAccessible(menu, action);
    }
    return nullptr;
}

bool TMenuEntryAccessible::isValid() const
{
    return menu && action;
}

QObject* TMenuEntryAccessible::object() const
{
    return action;
}

QWindow* TMenuEntryAccessible::window() const
{
    return menu ? menu->windowHandle() : nullptr;
}

QAccessibleInterface* TMenuEntryAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface* TMenuEntryAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(menu);
}

QAccessibleInterface* TMenuEntryAccessible::child(int) const
{
    return nullptr;
}

int TMenuEntryAccessible::childCount() const
{
    return 0;
}

int TMenuEntryAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QString TMenuEntryAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    // The mnemonic marker is dropped, so "&Open" is reported as "Open".
    if (t == QAccessible::Name)
        return QString(action->text()).remove(QLatin1Char('&'));
    if (t == QAccessible::Accelerator)
        return action->shortcut().toString(QKeySequence::NativeText);
    return QString();
}

void TMenuEntryAccessible::setText(QAccessible::Text, const QString&)
{
}

QRect TMenuEntryAccessible::rect() const
{
    if (!isValid())
        return QRect();
    // actionGeometry() is relative to the menu, while accessibility clients expect screen
    // coordinates.
    return menu->actionGeometry(action).translated(menu->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role TMenuEntryAccessible::role() const
{
    return QAccessible::MenuItem;
}

QAccessible::State TMenuEntryAccessible::state() const
{
    QAccessible::State s;
    if (!isValid())
        return s;
    s.invisible = !menu->isVisible() || !action->isVisible();
    s.disabled = !action->isEnabled();
    s.focusable = true;
    s.focused = menu->activeAction() == action;
    s.checkable = action->isCheckable();
    s.checked = action->isChecked();
    return s;
}

void* TMenuEntryAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the action interface is the second base class, so its address differs from
    // the object's, and a void pointer cannot be adjusted later.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList TMenuEntryAccessible::actionNames() const
{
    return {pressAction()};
}

void TMenuEntryAccessible::doAction(const QString& actionName)
{
    // A disabled entry or an unknown action name is ignored.
    if (isValid() && action->isEnabled() && actionName == pressAction())
        action->trigger();
}

QStringList TMenuEntryAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (!isValid() || actionName != pressAction())
        return QStringList();
    return {action->shortcut().toString(QKeySequence::NativeText)};
}
