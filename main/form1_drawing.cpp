// The drawing area at any size and magnified: the layer shown is drawn again
// whenever the area changes size, by the same rule for the squares' size and
// place that the handlers apply, so the whole layer is always in the area;
// the zoom magnifies what the screen shows of it, and the pointer reads the
// square it rests on through the zoom.

#include "main/cellcursor.h"
#include "main/form1.h"
#include "main/shapespage.h"
#include "pointer/drawnpicture.h"
#include "toolkit/drawingzoom.h"
#include "toolkit/paintbox.h"

#include <QAction>
#include <QCheckBox>
#include <QKeySequence>

#include <cmath>

namespace {

// The largest a square is magnified to, in device-independent pixels.
constexpr double largestSquare = 64;

TScaledView viewOf(TDrawingZoom::TFrame frame)
{
    return {frame.scale, frame.left, frame.top};
}

} // namespace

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

// Through the zoom, the pointer's logical pixel is read at its middle, in
// device pixels, and stands for the top-left pixel of the square there.
std::optional<QPoint> TForm1::drawnpoint(std::optional<QPoint> at) const
{
    if (!at)
        return std::nullopt;
    QPoint on = *at;
    if (zoom && zoom->zoomed()) {
        if (shown.nothing())
            return std::nullopt;
        const double ratio = PaintBox1->devicePixelRatioF();
        const auto x = static_cast<std::int32_t>(std::floor((at->x() + 0.5) * ratio));
        const auto y = static_cast<std::int32_t>(std::floor((at->y() + 0.5) * ratio));
        const std::optional<TCellPlace> cell = cellunder(shown, viewOf(zoom->frame()), x, y);
        if (!cell)
            return std::nullopt;
        on = QPoint(shown.columnSpan(cell->column).from, shown.rowSpan(cell->row).from);
    }
    if (!PaintBox1->keptArea().contains(on))
        return std::nullopt;
    return on;
}

double TForm1::largestzoom() const
{
    const std::int32_t across = shown.across();
    if (across == 0)
        return 1;
    const double square = (shown.columnSpan(across - 1).to - shown.columnSpan(0).from) / double(across);
    return square > 0 ? largestSquare / square : 1;
}

// The zoom's keys work wherever the focus is in the window, as the drawing
// menu's do; the cursor's only while the drawing area has it. A drawing of nothing, which every handler makes for a moment,
// leaves the zoom's bound as it was.
void TForm1::buildzoom()
{
    zoom = new TDrawingZoom(*PaintBox1);
    zoom->OnPaint = [this](TCanvas& canvas, TDrawingZoom::TFrame frame) { paintdrawn(canvas, shown, viewOf(frame)); };
    zoom->OnChange = [this](QObject*) { showpointer(); };
    cellcursor = new TCellCursor(*this);
    // The drawing area comes after the fields of either page.
    setTabOrder(CheckBox1, PaintBox1);
    setTabOrder(shapespage->lastcontrol(), PaintBox1);
    connect(this, &TForm1::shownChanged, zoom, [this] {
        if (!shown.nothing())
            zoom->SetLargest(largestzoom());
        zoom->Redraw();
        cellcursor->shownchanged();
    });
    const auto key = [this](const QList<QKeySequence>& keys, void (TDrawingZoom::*work)()) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        TDrawingZoom* magnifier = zoom;
        TPaintBox* box = PaintBox1;
        connect(action, &QAction::triggered, zoom, [magnifier, box, work] {
            fire([magnifier, work](QObject*) { (magnifier->*work)(); }, box);
        });
        addAction(action);
    };
    key({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, &TDrawingZoom::ZoomIn);
    key({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &TDrawingZoom::ZoomOut);
    key({QKeySequence(Qt::CTRL | Qt::Key_0)}, &TDrawingZoom::Reset);
}
