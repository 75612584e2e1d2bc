#include "drawnpicture.h"

#include "core/canvas.h"
#include "sphere/sphere.h"

void paintdrawn(TCanvas& canvas, const TDrawnLayer& drawn)
{
    const std::int32_t across = drawn.across();
    const auto pass = [&](TCellShown kind, TColor fill) {
        for (std::int32_t column = 0; column < across; ++column) {
            const TSpan x = drawn.columnSpan(column);
            for (std::int32_t row = 0; row < across; ++row) {
                if (drawn.at({column, row}) != kind)
                    continue;
                const TSpan y = drawn.rowSpan(row);
                canvas.Brush.Color = fill;
                canvas.Pen.Color = clWhite;
                canvas.Rectangle(x.from, y.from, x.to, y.to);
            }
        }
    };
    pass(TCellShown::below, previousLayerGray);
    pass(TCellShown::block, clBlack);
}
