// The handlers of the "Menger Sponge" page: "Iterate" builds the sponge one
// level deeper, up to four; "Reset" discards it; "Show Layer:" picks the layer
// that is drawn and counted.

#include "main/form1.h"
#include "main/restrule.h"
#include "solid/shape.h"
#include "sponge/mengercube.h"
#include "toolkit/controls.h"
#include "toolkit/paintbox.h"
#include "toolkit/spinedit.h"

// Every failure of the click leaves the window, the tree and the record of
// the drawing telling one story. Until the split has been made, a failure
// puts back what the click had changed and shows the old level again; after
// it, the new level stands and is shown. Either way the failure then goes on
// to the error box.
void TForm1::AdvGlowButton1Click(QObject*)
{
    const bool hadSponge = meng != nullptr;
    const std::int32_t oldIteration = iteration;
    const std::int32_t oldBound = AdvSpinEdit1->MaxValue;
    bool cleared = false;
    try {
        if (!meng)
            meng = std::make_unique<TMengerCube>(0, 0, 0, getlength(), 0);
        ++iteration;
        changesize(*AdvSpinEdit1, spongelayers());
        PaintBox1->Refresh();
        cleared = true;
        noteshown(TDrawnLayer());
        meng->iterate();
    } catch (...) {
        iteration = oldIteration;
        AdvSpinEdit1->MaxValue = oldBound;
        if (!hadSponge)
            meng.reset();
        if (cleared)
            AdvSpinEdit1Change(nullptr);
        throw;
    }
    try {
        const auto [n, r] = drawspongelayer();
        Label1->SetCaption(QStringLiteral("Iterations: ") + QString::number(iteration));
        writereadout(n, r);
        showlevelbuttons();
    } catch (...) {
        // The new level stands: the window says so, and shows it, before the
        // failure goes on to the error box.
        Label1->SetCaption(QStringLiteral("Iterations: ") + QString::number(iteration));
        showlevelbuttons();
        AdvSpinEdit1Change(nullptr);
        throw;
    }
}

std::int32_t TForm1::spongelayers() const
{
    return spongeside(iteration);
}

// "Reset" takes the place of "Iterate" once the sponge is as deep as it goes.
void TForm1::showlevelbuttons()
{
    if (iteration == TShape::deepestLevel) {
        AdvGlowButton1->hide();
        AdvGlowButton2->show();
    }
}

void TForm1::AdvGlowButton2Click(QObject*)
{
    meng.reset();
    iteration = 0;
    AdvGlowButton2->hide();
    AdvGlowButton1->show();
}

// Whatever fails here ends the handler quietly; labels already written keep
// their new captions. The record of the squares and its line are made before
// they are drawn, so that a failure leaves the area as clear as the record says.
void TForm1::AdvSpinEdit1Change(QObject*)
{
    try {
        PaintBox1->Refresh();
        noteshown(TDrawnLayer());
        if (!meng)
            return;
        const auto [n, r] = drawspongelayer();
        writereadout(n, r);
    } catch (...) {
    }
}

// The record of the squares and its line come before the squares.
TForm1::TFigures TForm1::drawspongelayer()
{
    const std::int32_t layer = AdvSpinEdit1->Value();
    meng->fit(getlength());
    TDrawnLayer drawn = TDrawnLayer::sponge(*meng, iteration, layer);
    const TShownLine line = shownline(drawn);
    meng->draw(PaintBox1->Canvas(), layer);
    noteshown(std::move(drawn), line);
    return {meng->count(layer), gettherest(layer, spongelayers())};
}

std::int32_t TForm1::gettherest(std::int32_t layer, std::int32_t m) const
{
    return restrule(layer, m, [this](std::int32_t l) { return meng->count(l); });
}
