// The handlers of the "Sphere" page: "Diameter:", "Wall:" and "Dome" rebuild
// the sphere and redraw; "Layer:" picks the layer drawn in black over the
// previous one.

#include "core/round.h"
#include "main/form1.h"
#include "main/restrule.h"
#include "sphere/sphere.h"
#include "toolkit/paintbox.h"
#include "toolkit/spinedit.h"

#include <QCheckBox>

#include <algorithm>

void TForm1::createsphere()
{
    sphere = std::make_unique<TSphere>();
    sphere->calculate(AdvSpinEdit2->Value());
}

void TForm1::AdvSpinEdit2Change(QObject*)
{
    rebuildsphere();
}

void TForm1::AdvSpinEdit4Change(QObject*)
{
    rebuildsphere();
}

void TForm1::CheckBox1Click(QObject*)
{
    rebuildsphere();
}

// A diameter typed digit by digit can pass the field's upper bound before the
// field is left; it is held to that bound here, so the grid never grows past
// the largest sphere the field allows. The wall is held to both its bounds,
// as an empty or pasted text can stand for any number until the field is
// left. "Layer:" is bounded to the layers of the solid built: a dome's.
void TForm1::rebuildsphere()
{
    const std::int32_t d = std::min(AdvSpinEdit2->Value(), AdvSpinEdit2->MaxValue);
    AdvSpinEdit4->MaxValue = TShape::ballwall(d);
    sphere->wall = std::clamp(AdvSpinEdit4->Value(), AdvSpinEdit4->MinValue, AdvSpinEdit4->MaxValue);
    sphere->dome = CheckBox1->isChecked();
    sphere->calculate(d);
    notewall();
    changesize(*AdvSpinEdit3, sphere->heldlayers());
    drawsize = Round(getlength() / (d + 1.0));
    sizedfor = d;
    showspherelayer();
}

void TForm1::AdvSpinEdit3Change(QObject*)
{
    showspherelayer();
}

// The record of the squares, and its line, are made before they are drawn:
// if making them fails, the area stays as clear as the record says.
void TForm1::showspherelayer()
{
    PaintBox1->Refresh();
    noteshown(TDrawnLayer());
    const std::int32_t layer = AdvSpinEdit3->Value();
    writereadout(sphere->countlayer(layer), gettherestsphere(layer));
    // The squares are sized for the area as it is now, for the diameter
    // last set; before the first, as the designed field leaves it.
    if (sizedfor)
        drawsize = Round(getlength() / (*sizedfor + 1.0));
    TDrawnLayer drawn = TDrawnLayer::sphere(*sphere, layer, drawsize);
    const TShownLine line = shownline(drawn);
    sphere->draw(PaintBox1->Canvas(), layer, drawsize);
    noteshown(std::move(drawn), line);
}

// A wall that fills the ball has no hollow left: the note beside the field
// says so, as the sphere's name does.
void TForm1::notewall()
{
    const TShape built = sphere->heldshape();
    const bool ball = built.solidball() || (!built.nothing() && built.wall() == TShape::ballwall(built.diameter()));
    wallnote->setText(ball ? QStringLiteral("solid") : QString());
}

// The rest runs over the layers the sphere's grid holds: its diameter, a
// dome's upper half, and none after a negative one.
std::int32_t TForm1::gettherestsphere(std::int32_t layer) const
{
    return restrule(layer, sphere->heldlayers(), [this](std::int32_t l) { return sphere->countlayer(l); });
}
