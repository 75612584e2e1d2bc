#pragma once

#include <QObject>

#include <functional>

class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QWidget;

// The keys of a window's menu: every entry of the menu that has a shortcut
// works wherever the focus is in the window, and is shown beside its entry;
// the entries' state is brought up to date at the moment of a key, before a
// shortcut is looked up, so that a disabled entry's key does nothing; and
// Shift+F10 or the Menu key, outside a field, open the menu from the keyboard.
// An entry added to the menu later gets the same.
class TWindowShortcuts : public QObject
{
    Q_OBJECT

public:
    // refresh brings the entries' state up to date; popup opens the menu
    // from the keyboard.
    TWindowShortcuts(QWidget& window, QMenu& menu, std::function<void()> refresh, std::function<void()> popup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shortcutsfor(QAction* action);
    // In a field these keys are the field's own, for its edit menu.
    static bool opensmenu(const QKeyEvent& key);
    // Whether the key is one of the menu's shortcuts.
    bool menukey(const QKeyEvent& key) const;

    QWidget& window;
    QMenu& menu;
    std::function<void()> refresh;
    std::function<void()> popup;
};
