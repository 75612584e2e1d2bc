#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QImage;
class QMenu;
class QPoint;
class TForm1;
class TView3DWindow;
struct TPlanSolid;
struct TSaveResult;

// The drawing area's menu: copy or save the picture it shows, and save the
// plan of the current page's solid as a PDF, one page a layer. It keeps a
// record of what the last handler drew, for the picture's name.
class TPlanMenu : public QObject
{
    Q_OBJECT

public:
    explicit TPlanMenu(TForm1& form);

    // What the drawing area shows, as the last handler left it.
    struct TShown {
        enum class TSolid { none, sponge, sphere } solid = TSolid::none;
        std::int32_t size = 0; // the sponge's level or the sphere's diameter
        std::int32_t layer = 0;
    };
    const TShown& shown() const { return what; }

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

private:
    void addview();
    QAction* entry(const QString& text, void (TPlanMenu::*chosen)());
    void follow();
    void popup(const QPoint& place);
    bool hasplan() const;
    void asksave(const QString& caption, const QString& folder, const QString& name, const QString& filter,
                 void (TPlanMenu::*save)(const QString&));
    void writepicture(const QString& path);
    void writeplan(const QString& path);
    // Writes the plan page by page, showing progress when it takes a while.
    TSaveResult printplan(const QString& path, const TPlanSolid& solid);

    TForm1& form;
    TShown what;
    // The solid being saved, taken when "Save Plan…" was chosen.
    std::shared_ptr<const TPlanSolid> plan;
    bool writing = false;
};
