#pragma once

#include "view3d/isometric.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class TForm1;
class TSolidCells;
class TView3DPicture;

// The 3D view: a window of its own showing, as unit cubes seen from above at
// one corner, every block of the layers up to the one the drawing area shows,
// that layer highlighted. It follows the form's record of what is drawn and
// keeps its own copy of the solid's cells, taken when the layer was drawn,
// so it never reads the live models. It can be turned a quarter at a time,
// show the whole solid, and step the layer with the wheel as the drawing
// area does; its picture can be copied or saved.
class TView3DWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TView3DWindow(TForm1& form);
    ~TView3DWindow() override;

    // Takes what the drawing area now shows.
    void follow();
    // A quarter turn of the solid to the left for each quarter, to the right
    // for a negative one.
    void turn(int quarters);
    void open();
    QImage picture() const;
    QString picturename() const;
    void copypicture();
    void savepicture();

    TView3DPicture* Picture;
    QLabel* Line;
    QPushButton* TurnLeft;
    QPushButton* TurnRight;
    QCheckBox* WholeSolid;
    QMenu* menu;
    QAction* copyaction;
    QAction* saveaction;

signals:
    // The window was closed, by its title bar or otherwise.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QAction* entry(const QString& text, void (TView3DWindow::*chosen)());
    void draw(TCanvas& canvas, TIsoArea area) const;
    void showline();
    void writepicture(const QString& path);

    TForm1& form;
    // What is shown, and the last sponge and sphere taken, kept for the next
    // layer of the same solid.
    std::shared_ptr<const TSolidCells> cells;
    std::shared_ptr<const TSolidCells> sponges;
    std::shared_ptr<const TSolidCells> spheres;
    std::int32_t layer = 0;
    std::int32_t turns = 0;
};
