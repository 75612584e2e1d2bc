#include "drawnpicture.h"

#include "core/canvas.h"
#include "core/round.h"
#include "sphere/sphere.h"


namespace {

std::int32_t scaled(std::int32_t pixel, double scale, std::int32_t offset)
{
    return Round(pixel * scale) - offset;
}

// The cell along one axis whose scaled span holds p; the spans lie in order.
std::optional<std::int32_t> spanUnder(const TDrawnLayer& drawn, bool columns, double scale, std::int32_t offset,
                                      std::int32_t p)
{
    const std::int32_t across = columns ? drawn.columnCount() : drawn.rowCount();
    std::int32_t low = 0;
    std::int32_t high = across;
    // The first cell whose span ends past p.
    while (low < high) {
        const std::int32_t mid = low + (high - low) / 2;
        const TSpan span = columns ? drawn.columnSpan(mid) : drawn.rowSpan(mid);
        if (scaled(span.to, scale, offset) <= p)
            low = mid + 1;
        else
            high = mid;
    }
    if (low >= across)
        return std::nullopt;
    const TSpan span = columns ? drawn.columnSpan(low) : drawn.rowSpan(low);
    if (scaled(span.from, scale, offset) > p)
        return std::nullopt;
    return low;
}

// A shape's layer, row by row from its runs: the layer below in gray, then
// the layer's blocks in black over it, each square outlined in white as the
// sphere's. Squares under 3 pixels would be all outline: they are filled
// whole, and a run of them is one rectangle.
void paintboxed(TCanvas& canvas, const TDrawnLayer& drawn, TScaledView view)
{
    const auto pass = [&](bool below, TColor fill) {
        canvas.Brush.Color = fill;
        for (std::int32_t row = 0; row < drawn.rowCount(); ++row) {
            const TSpan y = drawn.rowSpan(row);
            const std::int32_t y1 = scaled(y.from, view.scale, view.top);
            const std::int32_t y2 = scaled(y.to, view.scale, view.top);
            if (y2 <= y1)
                continue;
            for (const TShape::TRun run : below ? drawn.runsBelow(row) : drawn.runsOf(row)) {
                const std::int32_t first = scaled(drawn.columnSpan(run.from).from, view.scale, view.left);
                const std::int32_t last = scaled(drawn.columnSpan(run.to).to, view.scale, view.left);
                if (y2 - y1 < 3 || (last - first) / (run.to - run.from + 1) < 3) {
                    canvas.Pen.Color = fill;
                    canvas.Rectangle(first, y1, last, y2);
                    continue;
                }
                canvas.Pen.Color = clWhite;
                for (std::int32_t column = run.from; column <= run.to; ++column) {
                    const TSpan x = drawn.columnSpan(column);
                    canvas.Rectangle(scaled(x.from, view.scale, view.left), y1, scaled(x.to, view.scale, view.left), y2);
                }
            }
        }
    };
    pass(true, previousLayerGray);
    pass(false, clBlack);
}

} // namespace

void paintdrawn(TCanvas& canvas, const TDrawnLayer& drawn, TScaledView view)
{
    if (drawn.shape().boxed()) {
        paintboxed(canvas, drawn, view);
        return;
    }
    const std::int32_t across = drawn.across();
    const auto pass = [&](TCellShown kind, TColor fill) {
        for (std::int32_t column = 0; column < across; ++column) {
            const TSpan x = drawn.columnSpan(column);
            const std::int32_t x1 = scaled(x.from, view.scale, view.left);
            const std::int32_t x2 = scaled(x.to, view.scale, view.left);
            for (std::int32_t row = 0; row < across; ++row) {
                if (drawn.at({column, row}) != kind)
                    continue;
                const TSpan y = drawn.rowSpan(row);
                canvas.Brush.Color = fill;
                canvas.Pen.Color = clWhite;
                canvas.Rectangle(x1, scaled(y.from, view.scale, view.top), x2, scaled(y.to, view.scale, view.top));
            }
        }
    };
    pass(TCellShown::below, previousLayerGray);
    pass(TCellShown::block, clBlack);
}

std::optional<TCellPlace> cellunder(const TDrawnLayer& drawn, TScaledView view, std::int32_t x, std::int32_t y)
{
    const std::optional<std::int32_t> column = spanUnder(drawn, true, view.scale, view.left, x);
    const std::optional<std::int32_t> row = spanUnder(drawn, false, view.scale, view.top, y);
    if (!column || !row)
        return std::nullopt;
    return TCellPlace{*column, *row};
}
