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
