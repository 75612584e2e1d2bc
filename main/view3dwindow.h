#pragma once

#include "solid/shape.h"
#include "toolkit/handlers.h"
#include "view3d/isometric.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class TCellStore;
class TSaveFolders;
class TShapeRows;
class TSolidCells;
class TView3DPicture;

// The 3D view: a window of its own showing, as unit cubes seen from above at
// one corner, every block of the layers up to the one the drawing area shows,
// that layer highlighted. It is told which solid and layer are drawn, and
// takes that solid's cells from the window's store of cells only while it is
// open, so it never reads the live models and costs nothing while closed. A
// shape of the Shapes page it reads from its solved rows' runs instead, which
// the page has made already, so that no byte-a-cell copy of up to 57 MB is
// made for it. It can be turned a quarter at a time, show the whole solid,
// and step the layer with the wheel as the drawing area does; its picture
// can be copied or saved.
class TView3DWindow : public QWidget
{
    Q_OBJECT

public:
    // It opens beside window, takes the cells it shows from store and saves
    // its pictures where the window's are; all three must outlive the view.
    TView3DWindow(TSaveFolders& folders, TCellStore& store, const QWidget& window);
    ~TView3DWindow() override;

    // What the drawing area now shows. A failure here, memory running out
    // above all, leaves the view saying that nothing is drawn.
    void follow(const TShape& shape, std::int32_t layer);
    // The layers of the solid followed that are marked built, drawn in a
    // shade of their own.
    void showbuilt(const std::set<std::int32_t>& layers);
    // A quarter turn of the solid to the left for each quarter, to the right
    // for a negative one.
    void turn(int quarters);
    // The cells the view holds, taken only while it is open; null for none
    // and for a shape of the Shapes page, whose rows it holds instead.
    const TSolidCells* heldcells() const { return cells.get(); }
    const TShapeRows* heldrows() const { return rows.get(); }
    // The quarter turns to the left from the first corner, 0 to 3.
    std::int32_t turned() const { return turns; }
    // Shows the view, beside the main window at its first opening.
    void openbeside();
    QImage picture() const;
    QString picturename() const;
    // The view's own entries "Copy Picture" and "Save Picture…", on the
    // picture it shows.
    void copyviewpicture();
    void saveviewpicture();

    TView3DPicture* Picture;
    QLabel* Line;
    QPushButton* TurnLeft;
    QPushButton* TurnRight;
    QCheckBox* WholeSolid;
    QMenu* menu;
    QAction* copyaction;
    QAction* saveaction;

    TNotifyEvent OnMouseWheelUp;   // one notch of the wheel away from the person
    TNotifyEvent OnMouseWheelDown; // one notch towards the person

signals:
    // The window was closed, by its title bar or otherwise.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QAction* entry(const QString& text, void (TView3DWindow::*chosen)());
    void draw(TCanvas& canvas, TIsoArea area) const;
    // Takes the cells of the solid followed, unless they are at hand.
    void takecells();
    void showline();

    // The solid and layer the drawing area shows.
    TShape followed;
    // The cells shown, or the rows of a shape of the Shapes page; none
    // while closed since the solid changed.
    std::shared_ptr<const TSolidCells> cells;
    std::shared_ptr<const TShapeRows> rows;
    // The solid of the cells or rows held; nothing for none.
    TShape heldshape() const;
    TCellStore& store;
    std::int32_t layer = 0;
    std::int32_t turns = 0;
    std::vector<bool> built;
    // Fitted to the screen, and placed beside the window, at its first
    // opening; after that it keeps the place it was given.
    bool opened = false;
    TSaveFolders& folders;
    const QWidget& beside;
};
