// The drawing area at any size: the layer shown is drawn again whenever the
// area changes size, by the same rule for the squares' size and place that
// the handlers apply, so the whole layer is always in the area.

#include "main/form1.h"
#include "pointer/drawnpicture.h"
#include "toolkit/paintbox.h"

// Drawn from the record of what is shown, not from the models: after "Reset"
// or a refused diameter the model no longer holds the layer, but the
// drawing goes on showing it. A failure keeps the picture and its record,
// or, once the area is cleared, leaves it cleared with nothing recorded.
void TForm1::PaintBox1Resize(QObject*)
{
    TDrawnLayer source = shown.nothing() ? hidden : shown;
    if (source.nothing())
        return;
    bool cleared = false;
    try {
        TDrawnLayer drawn = TDrawnLayer::fitted(source.shape(), source.layer(), getlength());
        const TShownLine line = shownline(drawn);
        PaintBox1->Refresh();
        cleared = true;
        paintdrawn(PaintBox1->Canvas(), drawn);
        const bool gone = drawn.nothing();
        noteshown(std::move(drawn), line);
        if (gone)
            hidden = std::move(source);
    } catch (...) {
        if (cleared)
            noteshown(TDrawnLayer(), nothingline);
    }
}
