#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QEvent;
class QFileDialog;
class QKeyEvent;
class QImage;
class QMenu;
class QPoint;
class TForm1;
class TView3DWindow;
struct TPlanSolid;
struct TSaveResult;

// The drawing area's menu: copy or save the picture it shows, and save the
// plan of the current page's solid as a PDF, in the layout chosen in the
// save dialog: sheets with large cells, or one page a layer. The picture is
// named after the window's record of what the drawing area shows.
class TPlanMenu : public QObject
{
    Q_OBJECT

public:
    explicit TPlanMenu(TForm1& form);

    // The picture as the screen shows it: the gradient and the squares.
    QImage picture() const;
    QString picturename() const;
    void copypicture();
    void savepicture();
    void saveplan();

    QMenu* menu;
    QAction* copyaction;
    QAction* savepictureaction;
    QAction* saveplanaction;
    // The 3D view's entry, checked while the view is open, and the view.
    QAction* viewaction;
    TView3DWindow* view;
    // How long writing a plan runs before its progress shows, in milliseconds.
    int progressdelay = 500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every entry given a shortcut works from anywhere in the window; the
    // entries' enabled state is brought up to date before a shortcut is
    // looked up.
    void shortcutsfor(QAction* action);
    void setupshortcuts();
    void refresh();
    // Shift+F10 or the Menu key outside a field: the menu at the drawing's
    // top-left corner, its first entry selected.
    bool opensbykeyboard(const QKeyEvent& key) const;
    void keyboardpopup();

    void addview();
    QAction* entry(const QString& text, void (TPlanMenu::*chosen)());
    void popup(const QPoint& place);
    bool hasplan() const;
    QFileDialog* asksave(const QString& caption, const QString& folder, const QString& name, const QString& filter,
                         void (TPlanMenu::*save)(const QString&));
    void writepicture(const QString& path);
    void writeplan(const QString& path);
    // Writes the plan page by page, showing progress when it takes a while.
    TSaveResult printplan(const QString& path, const TPlanSolid& solid);

    TForm1& form;
    // The solid being saved, taken when "Save Plan…" was chosen.
    std::shared_ptr<const TPlanSolid> plan;
    // The layout chosen in the plan's save dialog: its sheets with large
    // cells unless "One page per layer" was chosen there.
    bool compact = false;
    bool writing = false;
};
