#pragma once

#include "pointer/drawnlayer.h"
#include "solid/cellstore.h"
#include "solid/worldplace.h"
#include "toolkit/controls.h"
#include "toolkit/handlers.h"
#include "main/savefolders.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QImage;
class TAdvFormStyler;
class TAdvGlowButton;
class TAdvOfficePage;
class TAdvOfficePager;
class TAdvSmoothPanel;
class TAdvSpinEdit;
class TBuildKeeper;
class TDrawingMenu;
class TCellCursor;
class TDrawingZoom;
class TLabel;
class TModelWriter;
class TMengerCube;
class TPaintBox;
class TPlanWriter;
class TShapesPage;
struct TPlanSolid;
class TSphere;
class TView3DWindow;

// The main window: the drawing area, the side panel with the read-out, and
// the pager with one page for each solid. It holds the state of both pages;
// each counts its own solid's layers. The handlers of the "Menger Sponge"
// page live in form1_spongepage.cpp, those of the "Sphere" page in
// form1_spherepage.cpp, the third page, "Shapes", is a class of its own
// (shapespage.*), the line of what is drawn and the pointer's
// group in form1_pointer.cpp, and the drawing area's menu and the 3D view
// beside the window in form1_menu.cpp.
class TForm1 : public TForm
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's creation step, run once all controls hold their values.
    void FormCreate(QObject* Sender);

    // The shorter side of the drawing area, in pixels.
    std::int32_t getlength() const;
    // Bounds a page's layer field to the ns layers of that page's solid, 0 to
    // ns - 1, leaving the field's text alone. Each page counts its own
    // solid's layers: the other page's field keeps its bound.
    void changesize(TAdvSpinEdit& layerfield, std::int32_t ns);
    // Writes the count of the chosen layer and the rest, and both in stacks:
    // rounded, and in whole stacks and the blocks left over.
    void writereadout(std::int32_t n, std::int32_t r);

    // The "Menger Sponge" page.
    void AdvGlowButton1Click(QObject* Sender);
    void AdvGlowButton2Click(QObject* Sender);
    void AdvSpinEdit1Change(QObject* Sender);
    std::int32_t gettherest(std::int32_t layer, std::int32_t m) const;
    // The sponge's layers at its level: 3^iteration.
    std::int32_t spongelayers() const;
    void showlevelbuttons();

    // The "Sphere" page.
    void createsphere();
    void AdvSpinEdit2Change(QObject* Sender);
    void AdvSpinEdit3Change(QObject* Sender);
    // "Wall:" and "Dome" rebuild the sphere as "Diameter:" does.
    void AdvSpinEdit4Change(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    std::int32_t gettherestsphere(std::int32_t layer) const;

    // The group "Under the pointer:" and the wheel over the drawing area.
    void PaintBox1MouseMove(QObject* Sender);
    void PaintBox1MouseLeave(QObject* Sender);
    void PaintBox1MouseWheelUp(QObject* Sender);
    void PaintBox1MouseWheelDown(QObject* Sender);
    // The side panel's line naming what a record shows: wrapped to the
    // panel, and whole for a screen reader.
    struct TShownLine {
        QString caption;
        QString name;
        int height;
    };
    // Made before the squares are drawn, so that keeping it with the record
    // afterwards takes no memory.
    TShownLine shownline(const TDrawnLayer& drawn) const;
    // The place in the world of the solid shown; unset while it has none.
    TWorldPlace worldplace() const;
    // Keeps what the drawing area now shows, names it in the side panel with
    // line, reads it under the pointer and says it has changed. Nothing
    // drawn needs no line.
    void noteshown(TDrawnLayer drawn, TShownLine line = {});
    void showpointer();

    // The drawing area at any size: a resize draws the layer shown again
    // by the designed rule for the new size (form1_drawing.cpp).
    void PaintBox1Resize(QObject* Sender);
    // The point of the record of what is drawn that the pointer at rests
    // on, through the zoom; none off the grid or past what the area kept.
    std::optional<QPoint> drawnpoint(std::optional<QPoint> at) const;
    // The zoom at which the squares shown are 64 pixels across.
    double largestzoom() const;

    // The drawing area's menu: the picture as the screen shows it (the
    // gradient and the squares) and its file name after what is drawn, and
    // the solid of the page in front, which a plan is saved of.
    QImage picture() const;
    QString picturename() const;
    bool hasplan() const;
    // Whether a model can be saved of the solid of the page in front: of
    // every shape of the Shapes page, whose model files read its own box.
    bool hasmodel() const;
    // The solid of the page in front as a plan shows it, its cells those
    // every other reader of that solid shares.
    TPlanSolid planinfront();
    void saveplan();
    void savemodel();

    TPaintBox* PaintBox1;             // the drawing area: one layer's squares
    TLabel* Label1;                   // "Iterations: " and the sponge's level
    TLabel* Label2;                   // "Show Layer:", the caption of AdvSpinEdit1
    TAdvSpinEdit* AdvSpinEdit1;       // the sponge layer to show
    TLabel* Label3;                   // "Materials needed for that layer:"
    TLabel* Label4;                   // layer count in blocks
    TLabel* Label5;                   // "Materials needed for the rest: "
    TLabel* Label6;                   // rest count in blocks
    TLabel* Label7;                   // "in stacks:" beside the rest
    TLabel* Label8;                   // "in stacks:" beside the layer
    TLabel* Label9;                   // layer count in stacks
    TLabel* Label10;                  // rest count in stacks
    TAdvSmoothPanel* AdvSmoothPanel1; // drawing panel: holds PaintBox1
    TAdvSmoothPanel* AdvSmoothPanel2; // side panel "Data": the read-out
    TAdvSmoothPanel* AdvSmoothPanel3; // bottom panel: holds the pager
    TAdvFormStyler* AdvFormStyler1;   // one look for buttons and tabs
    TAdvGlowButton* AdvGlowButton1;   // "Iterate"
    TAdvGlowButton* AdvGlowButton2;   // "Reset", in Iterate's place at level 4
    TAdvOfficePager* AdvOfficePager1; // the pager of the two pages
    TAdvOfficePage* AdvOfficePager11; // page "Menger Sponge"
    TAdvOfficePage* AdvOfficePager12; // page "Sphere"
    TAdvSpinEdit* AdvSpinEdit2;       // the sphere's diameter
    TLabel* Label11;                  // "Diameter:", the caption of AdvSpinEdit2
    TLabel* Label12;                  // "Layer:", the caption of AdvSpinEdit3
    TAdvSpinEdit* AdvSpinEdit3;       // the sphere layer to show
    TLabel* Label13;                  // the legend of the gray squares
    TLabel* Label18;                  // "Wall:", the caption of AdvSpinEdit4
    TAdvSpinEdit* AdvSpinEdit4;       // the sphere's wall in blocks
    QCheckBox* CheckBox1;             // "Dome": only the sphere's upper half
    TLabel* wallnote;                 // says when the wall fills the ball
    TLabel* Label14;                  // "Under the pointer:"
    TLabel* Label15;                  // the cell under the pointer
    TLabel* Label16;                  // the blocks of that cell's row
    TLabel* Label17;                  // the blocks of that cell's column
    TLabel* DrawnLine;            // the solid and layer drawn, which the figures are of
    TLabel* LayerStacks;          // the layer count in whole stacks and blocks left over
    TLabel* RestStacks;           // the rest count in whole stacks and blocks left over
    TLabel* BuildStanding = nullptr;  // the build's standing: the layers built and the blocks left
    TShapesPage* shapespage = nullptr; // the page "Shapes": its controls, handlers and shape

    std::unique_ptr<TMengerCube> meng;
    std::unique_ptr<TSphere> sphere;
    std::int32_t drawsize = 0;
    // The diameter that last set the square size; until one has, the
    // squares have none, and "Layer:" keeps it so whatever the area's size.
    std::optional<std::int32_t> sizedfor;
    std::int32_t iteration = 0;
    // The grid of the layer on the drawing area, as it was drawn.
    TDrawnLayer shown;
    // What a resize left too small to show a square, drawn again when the
    // area grows; any other drawing or clearing forgets it.
    TDrawnLayer hidden;
    // The line for nothing drawn, made once, and the height of a line of
    // one row and of each row more.
    TShownLine nothingline{};
    int onerow = 0;
    int rowstep = 0;

    // Where each kind of file was last saved from this window or its view.
    TSaveFolders folders;
    // The cells of the solids shown, for the readers of every cell at once:
    // the 3D view, the plan and the model files.
    TCellStore cellstore;
    TDrawingMenu* drawingmenu = nullptr;
    TPlanWriter* planwriter = nullptr;
    TModelWriter* modelwriter = nullptr;
    // The drawing area magnified on the screen (form1_drawing.cpp).
    TDrawingZoom* zoom = nullptr;
    // The keyboard's cell cursor over the drawing area (cellcursor.*).
    TCellCursor* cellcursor = nullptr;
    // A window of its own, made with the form and going with it.
    std::unique_ptr<TView3DWindow> view3d;
    // The marks of the layers built and the build file.
    TBuildKeeper* buildkeeper = nullptr;

signals:
    // What the drawing area shows, noted in shown, has changed.
    void shownChanged();

private:
    friend class TBuildKeeper;
    void buildpanels();
    void buildreadout();
    void buildspongepage();
    void buildspherepage();
    void buildsolidrow();
    // The steps of a new diameter, wall or dome: rebuild, bound "Layer:",
    // the square size, clear, read-out, draw.
    void rebuildsphere();
    void notewall();
    // The steps every sphere handler ends with: clear, read-out, draw; and
    // the sponge's: draw, and the layer's figures for the read-out.
    void showspherelayer();
    struct TFigures {
        std::int32_t layer;
        std::int32_t rest;
    };
    TFigures drawspongelayer();
    void buildpointer();
    // The line of what is drawn, and under it the pointer's group.
    void placepointerlines();
    TAdvSpinEdit* layerfield() const;
    void connecthandlers();
    void buildmenu();
    // "Place in the World…": asks where the solid shown stands, and gives
    // it the place or takes it away; a place outside the world, or not in
    // whole numbers, is refused with the dialog left open as typed.
    void askworldplace();
    // The description of the same solid, without its cells.
    TShape shapeinfront() const;
    void buildview3d();
    void buildzoom();
};
