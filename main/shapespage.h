#pragma once

#include "solid/shape.h"

#include <QObject>

#include <cstdint>

class QCheckBox;
class QComboBox;
class TAdvOfficePage;
class TAdvSpinEdit;
class TForm1;
class TLabel;

// The "Shapes" page, the pager's third after "Sphere": an ellipsoid,
// cylinder, cone or torus in a box of "Width:" (east-west), "Depth:"
// (north-south) and "Height:" cells, its "Wall:", the choices the shape has
// ("Dome" for the ellipsoid; "Axis:" and "Open ends" for the cylinder) and
// the "Layer:" drawn. It holds the page's controls, their handlers and the
// shape they describe, and draws through the window's record of the
// drawing, so the figures, the line of what is drawn, the pointer, the
// cursor, the zoom and the 3D view follow it as they follow the other pages.
class TShapesPage : public QObject
{
    Q_OBJECT

public:
    // The page, added to the window's pager after "Sphere"; its handlers
    // are set by connecthandlers(), once every field holds its first value.
    explicit TShapesPage(TForm1& form);
    void connecthandlers();

    // A field or choice that changes the solid: rebuild, bound "Wall:" and
    // "Layer:", then clear, read-out, draw. "Layer:" only clears, reads out
    // and draws.
    void SolidChange(QObject* Sender);
    void LayerChange(QObject* Sender);

    // The shape the fields last described.
    const TShape& shape() const { return built; }
    // Whether the plan, which reads one square of cells a layer, holds the
    // shape whole: no deeper or higher than it is wide, and no wider than
    // 256. The models read any shape's box.
    bool cellsholdit() const;
    // The last control of the page in the keyboard's order.
    QWidget* lastcontrol() const;

    TAdvOfficePage* page;
    TLabel* ShapeCaption;  // "Shape:"
    QComboBox* ShapeBox;   // "Ellipsoid", "Cylinder", "Cone", "Torus"
    TLabel* WidthCaption;  // "Width:"
    TAdvSpinEdit* WidthField; // cells east-west, 1 to 384
    TLabel* DepthCaption;  // "Depth:"
    TAdvSpinEdit* DepthField; // cells north-south
    TLabel* HeightCaption; // "Height:"
    TAdvSpinEdit* HeightField; // layers
    TLabel* LayerCaption;  // "Layer:"
    TAdvSpinEdit* LayerField; // the layer drawn, from 0
    TLabel* WallCaption;   // "Wall:"
    TAdvSpinEdit* WallField; // 1 up to the shape's solid
    TLabel* wallnote;      // "solid" where the wall fills the shape
    QCheckBox* DomeBox;    // the ellipsoid's upper half
    TLabel* AxisCaption;   // "Axis:"
    QComboBox* AxisBox;    // the cylinder's: "Upright", "East–west", "North–south"
    QCheckBox* OpenEndsBox; // the cylinder without its end faces

private:
    void buildfirstrow();
    void buildsecondrow();
    // The shape the fields describe now, each held to its bounds.
    TShape described() const;
    // Only the choices the shape has show.
    void showchoices();
    void showlayer();

    TForm1& form;
    TShape built;
};
