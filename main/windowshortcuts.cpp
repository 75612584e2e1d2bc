#include "windowshortcuts.h"

#include "toolkit/handlers.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

TWindowShortcuts::TWindowShortcuts(QWidget& window, QMenu& menu, std::function<void()> refresh,
                                   std::function<void()> popup)
    : QObject(&window)
    , window(window)
    , menu(menu)
    , refresh(std::move(refresh))
    , popup(std::move(popup))
{
    for (QAction* action : menu.actions())
        shortcutsfor(action);
    menu.installEventFilter(this);
    window.installEventFilter(this);
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        field->installEventFilter(this);
}

// A field claims some keys as its own before any shortcut is looked up: on
// X11, Ctrl+E moves to the end of the line. The menu's keys are the
// window's wherever the focus is, so a field never sees them claimed.
bool TWindowShortcuts::menukey(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : menu.actions()) {
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    }
    return false;
}

// The entry is put on the window too, where its shortcut then works whichever
// control has the focus.
void TWindowShortcuts::shortcutsfor(QAction* action)
{
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    window.addAction(action);
}

bool TWindowShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    bool taken = false;
    shielded([&] {
        if (watched == &menu && event->type() == QEvent::ActionAdded)
            shortcutsfor(static_cast<QActionEvent*>(event)->action());
        if (watched != &window && watched != &menu && event->type() == QEvent::ShortcutOverride &&
            menukey(*static_cast<QKeyEvent*>(event))) {
            refresh();
            taken = true;
        }
        if (watched != &window)
            return;
        // Sent before any shortcut is looked up.
        if (event->type() == QEvent::ShortcutOverride)
            refresh();
        if (event->type() == QEvent::KeyPress && opensmenu(*static_cast<QKeyEvent*>(event))) {
            popup();
            taken = true;
        }
    });
    return taken;
}

bool TWindowShortcuts::opensmenu(const QKeyEvent& key)
{
    const bool menukey = key.key() == Qt::Key_Menu && key.modifiers() == Qt::NoModifier;
    const bool shiftf10 = key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
    return (menukey || shiftf10) && !qobject_cast<QLineEdit*>(QApplication::focusWidget());
}
