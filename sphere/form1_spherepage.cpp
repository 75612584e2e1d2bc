// The handlers of the "Sphere" page: "Diameter:" rebuilds the sphere and
// redraws; "Layer:" picks the layer drawn in black over the previous one.

#include "core/round.h"
#include "main/form1.h"
#include "main/restrule.h"
#include "sphere/sphere.h"
#include "toolkit/paintbox.h"
#include "toolkit/spinedit.h"

#include <algorithm>

void TForm1::createsphere()
{
    sphere = std::make_unique<TSphere>();
    sphere->calculate(AdvSpinEdit2->Value());
}

// A diameter typed digit by digit can pass the field's upper bound before the
// field is left; it is held to that bound here, so the grid never grows past
// the largest sphere the field allows.
void TForm1::AdvSpinEdit2Change(QObject*)
{
    const std::int32_t d = std::min(AdvSpinEdit2->Value(), AdvSpinEdit2->MaxValue);
    sphere->calculate(d);
    changesize(*AdvSpinEdit3, d);
    drawsize = Round(getlength() / (d + 1.0));
    PaintBox1->Refresh();
    noteshown(TDrawnLayer());
    const std::int32_t layer = AdvSpinEdit3->Value();
    writereadout(sphere->countlayer(layer), gettherestsphere(layer));
    TDrawnLayer drawn = TDrawnLayer::sphere(*sphere, layer, drawsize);
    sphere->draw(PaintBox1->Canvas(), layer, drawsize);
    noteshown(std::move(drawn));
}

// The record of the squares is made before they are drawn: if making it
// fails, the area stays as clear as the record says.
void TForm1::AdvSpinEdit3Change(QObject*)
{
    PaintBox1->Refresh();
    noteshown(TDrawnLayer());
    const std::int32_t layer = AdvSpinEdit3->Value();
    writereadout(sphere->countlayer(layer), gettherestsphere(layer));
    TDrawnLayer drawn = TDrawnLayer::sphere(*sphere, layer, drawsize);
    sphere->draw(PaintBox1->Canvas(), layer, drawsize);
    noteshown(std::move(drawn));
}

// The rest runs over the layers the sphere's grid holds: its diameter, and
// none after a negative one.
std::int32_t TForm1::gettherestsphere(std::int32_t layer) const
{
    return restrule(layer, sphere->heldside(), [this](std::int32_t l) { return sphere->countlayer(l); });
}
