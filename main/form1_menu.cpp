// The drawing area's menu, which takes the picture and the plan out of the
// window, and the 3D view beside the window, which follows what is drawn.

#include "main/buildkeeper.h"
#include "main/drawingmenu.h"
#include "main/form1.h"
#include "main/modelwriter.h"
#include "main/placedialog.h"
#include "main/planwriter.h"
#include "main/shapespage.h"
#include "main/view3dwindow.h"
#include "plan/plansolid.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "toolkit/drawingzoom.h"
#include "toolkit/handlers.h"
#include "toolkit/paintbox.h"
#include "toolkit/panels.h"
#include "toolkit/picturefile.h"
#include "toolkit/texts.h"

#include <QAction>
#include <QImage>

void TForm1::buildmenu()
{
    planwriter = new TPlanWriter(*this, folders);
    modelwriter = new TModelWriter(*this, folders, cellstore);
    drawingmenu = new TDrawingMenu(*this, *PaintBox1);
    drawingmenu->OnCopyPicture = [this] { copypictureorsay(picture()); };
    drawingmenu->OnSavePicture = [this] { folders.askpicture(*this, picturename(), picture()); };
    drawingmenu->OnSavePlan = [this] { saveplan(); };
    drawingmenu->OnSaveModel = [this] { savemodel(); };
    // The focus goes back to where it was in the window, wherever the key
    // that closed the view was pressed.
    drawingmenu->OnView = [this](bool open) {
        if (open) {
            view3d->openbeside();
            return;
        }
        view3d->close();
        activateWindow();
    };
    drawingmenu->OnPlace = [this] { askworldplace(); };
    drawingmenu->OnRefresh = [this] {
        drawingmenu->placeaction->setEnabled(!shown.nothing());
        drawingmenu->saveplanaction->setEnabled(hasplan() && !planwriter->writing());
        drawingmenu->savemodelaction->setEnabled(hasmodel() && !planwriter->writing());
        drawingmenu->savepictureaction->setEnabled(!planwriter->writing());
    };
    QAction* viewaction = drawingmenu->viewaction;
    // Its key closes the view from inside the view too.
    view3d->addAction(viewaction);
    connect(view3d.get(), &TView3DWindow::closed, viewaction, [viewaction] { viewaction->setChecked(false); });
}

void TForm1::askworldplace()
{
    const TShape shape = shown.shape();
    if (shape.nothing())
        return;
    const TWorldPlace now = buildkeeper->records.place(shape);
    const auto text = [&now](std::int32_t n) { return now.set ? QString::number(n) : QString(); };
    askplace(*this, text(now.x), text(now.y), text(now.z), [this, shape](const QString& x, const QString& y, const QString& z) {
        if (x.trimmed().isEmpty() && y.trimmed().isEmpty() && z.trimmed().isEmpty()) {
            buildkeeper->setplace(shape, TWorldPlace{});
            return true;
        }
        bool whole = true;
        const auto number = [&whole](QString field) {
            bool ok = false;
            const qint64 n = field.trimmed().replace(QChar(0x2212), u'-').toLongLong(&ok);
            whole = whole && ok;
            return n;
        };
        const qint64 xn = number(x);
        const qint64 yn = number(y);
        const qint64 zn = number(z);
        if (!whole) {
            showErrorBox(QStringLiteral("The place was not changed: give x, y and z each as a whole number, "
                                        "or clear all three."));
            return false;
        }
        std::string refused;
        const TWorldPlace place = TWorldPlace::at(shape, xn, yn, zn, refused);
        if (!place.set) {
            showErrorBox(fromUtf8(refused) + QStringLiteral(" The place was not changed."));
            return false;
        }
        buildkeeper->setplace(shape, place);
        return true;
    });
}

// The view follows inside the handler that drew; a failure there leaves it
// saying that nothing is drawn, and is shown in the error box without
// unwinding through the signal.
void TForm1::buildview3d()
{
    view3d = std::make_unique<TView3DWindow>(folders, cellstore, *this);
    view3d->OnMouseWheelUp = [this](QObject*) { fire(PaintBox1->OnMouseWheelUp, PaintBox1); };
    view3d->OnMouseWheelDown = [this](QObject*) { fire(PaintBox1->OnMouseWheelDown, PaintBox1); };
    connect(this, &TForm1::shownChanged, view3d.get(),
            [this] { shielded([this] { view3d->follow(shown.shape(), shown.layer()); }); });
}

QImage TForm1::picture() const
{
    const TDrawingZoom::TPlain asdrawn(*zoom);
    return AdvSmoothPanel1->grab(PaintBox1->geometry()).toImage();
}

QString TForm1::picturename() const
{
    if (shown.nothing())
        return QStringLiteral("quarrymate.png");
    return QString::fromStdString(shown.shape().filestem()) + QStringLiteral("-layer-%1.png").arg(shown.layer());
}

// A shape's plan reads the cells the store makes as squares, which hold
// only some shapes whole.
bool TForm1::hasplan() const
{
    if (AdvOfficePager1->currentWidget() == shapespage->page)
        return shapespage->cellsholdit();
    if (AdvOfficePager1->currentWidget() == AdvOfficePager11)
        return meng != nullptr;
    return sphere->heldside() > 0;
}

// The solid is copied now, as the person chose to save it.
void TForm1::saveplan()
{
    if (!hasplan() || planwriter->writing())
        return;
    planwriter->save(std::make_shared<const TPlanSolid>(planinfront()));
}

bool TForm1::hasmodel() const
{
    if (AdvOfficePager1->currentWidget() == shapespage->page)
        return !shapespage->shape().nothing();
    return hasplan();
}

void TForm1::savemodel()
{
    if (!hasmodel() || planwriter->writing())
        return;
    // The place of the solid shown, which is the one in front.
    const TShape shape = shapeinfront();
    modelwriter->save(shape, shape == shown.shape() ? worldplace() : TWorldPlace{});
}

// The solid of the page in front, as it is now: the sponge as built, the
// sphere as its grid holds it.
TPlanSolid TForm1::planinfront()
{
    TPlanSolid solid = plansolid(cellstore.of(shapeinfront()));
    solid.built = buildkeeper->records.marks(solid.shape());
    solid.place = buildkeeper->records.place(solid.shape());
    return solid;
}

TShape TForm1::shapeinfront() const
{
    if (AdvOfficePager1->currentWidget() == shapespage->page)
        return shapespage->shape();
    if (AdvOfficePager1->currentWidget() == AdvOfficePager11)
        return meng ? spongeshape(*meng) : TShape();
    return sphere->heldside() > 0 ? sphere->heldshape() : TShape();
}
