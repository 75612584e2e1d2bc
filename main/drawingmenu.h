#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// The drawing area's menu: "Copy Picture", "Save Picture…", "Save Plan…",
// "Save Model…", "3D View" and "Place in the World…", opened by a right click on the drawing, or from the keyboard at
// the drawing's top-left corner with its first entry selected. Every entry's
// shortcut works wherever the focus is in the window. What an entry does is
// the window's: each runs as a handler, so a failure ends in the error box.
class TDrawingMenu : public QObject
{
    Q_OBJECT

public:
    TDrawingMenu(QWidget& window, QWidget& drawing);

    QMenu* menu;
    QAction* copyaction;
    QAction* savepictureaction;
    QAction* saveplanaction;
    QAction* savemodelaction;
    // Checked while the 3D view is open.
    QAction* viewaction;
    QAction* placeaction;

    std::function<void()> OnCopyPicture;
    std::function<void()> OnSavePicture;
    std::function<void()> OnSavePlan;
    std::function<void()> OnSaveModel;
    // The 3D view's entry was checked (true) or unchecked.
    std::function<void(bool)> OnView;
    std::function<void()> OnPlace;
    // Brings the entries' state up to date: run before the menu opens and
    // before a shortcut is looked up.
    std::function<void()> OnRefresh;

private:
    QAction* entry(const QString& text, std::function<void()> TDrawingMenu::*chosen);
    void popup(const QPoint& place);
    void keyboardpopup();
    void refresh();

    QWidget& drawing;
};
