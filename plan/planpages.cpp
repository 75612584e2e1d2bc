#include "planpages.h"

#include "plansolid.h"

#include "core/canvas.h"
#include "view3d/isometric.h"

#include <algorithm>
#include <vector>

namespace {

constexpr TColor gray = 0x878787;
constexpr std::int32_t blocksPerStack = 64;
constexpr std::int32_t margin = 150;
constexpr std::int32_t headingHeight = 60;
constexpr std::int32_t lineHeight = 40;
constexpr std::int32_t lineSpacing = 60;
constexpr std::int32_t rulerHeight = 30;
constexpr std::int32_t rulerGap = 15;
constexpr std::int32_t rulerStep = 5;

// The solid in 3D, layers 0 to layer with that layer highlighted (the whole
// solid for a layer past the last), as large as fits the room from (left,
// top), placed at the room's right and bottom ends when it is to go there.
void draw3d(TCanvas& canvas, const TPlanSolid& solid, std::int32_t layer, TIsoArea room, bool toright)
{
    const std::int32_t height = std::min(room.height, room.width * 2 * 1000 / 1732);
    const std::int32_t width = height * 1732 / 2000 + 1;
    const TIsoArea area{toright ? room.left + room.width - width : room.left,
                        toright ? room.top + room.height - height : room.top, width, height};
    drawisometric(canvas, solid.across, solid.cells.data(), TIsoSetting{layer, false, 0}, area);
}

std::string blockstext(std::int64_t blocks)
{
    return std::to_string(blocks) + (blocks == 1 ? " block (" : " blocks (") + stackstext(blocks) + ")";
}

void write(TCanvas& canvas, std::int32_t x, std::int32_t y, const std::string& text, std::int32_t height,
           bool bold = false, TAlignment alignment = TAlignment::taLeftJustify)
{
    canvas.Font.Color = clBlack;
    canvas.Font.Height = height;
    canvas.Font.Bold = bold;
    canvas.Font.Alignment = alignment;
    canvas.TextOut(x, y, text);
}

// The page's lines of text from its top margin; returns where the next one goes.
std::int32_t writelines(TCanvas& canvas, const std::string& heading, const std::vector<std::string>& lines)
{
    write(canvas, margin, margin, heading, headingHeight, true);
    std::int32_t y = margin + headingHeight + lineSpacing;
    for (const std::string& line : lines) {
        write(canvas, margin, y, line, lineHeight);
        y += lineSpacing;
    }
    return y;
}

void drawtotals(TCanvas& canvas, const TPlanSolid& solid, TPaper paper)
{
    std::int32_t fullest = 0;
    for (std::int32_t layer = 1; layer < solid.layers(); ++layer) {
        if (solid.counts[layer] > solid.counts[fullest])
            fullest = layer;
    }
    const std::int32_t last = solid.layers() - 1;
    const std::int32_t below = writelines(
        canvas, solid.name,
        {"Blocks: " + blockstext(solid.total()),
         "Layers: " + std::to_string(solid.layers()) + ", numbered 0 to " + std::to_string(last),
         "Fullest layer: layer " + std::to_string(fullest) + ", " + blockstext(solid.counts[fullest]),
         "A stack holds 64 blocks. Each of the following pages shows one layer, from layer 0 up."});
    const std::int32_t top = below + lineSpacing;
    draw3d(canvas, solid, solid.layers(),
           TIsoArea{margin, top, std::min(paper.width - 2 * margin, 1500), paper.height - margin - top}, false);
}

// Squares of one colour: each is drawn a line's width inside its cell on every
// side, so the white paper between them makes the thin white lines of the
// window's drawing, and every square is one plain fill.
struct Grid {
    std::int32_t left;
    std::int32_t top;
    std::int32_t cell;
    std::int32_t inset;

    void square(TCanvas& canvas, std::int32_t column, std::int32_t row, TColor colour) const
    {
        canvas.Brush.Color = colour;
        canvas.Pen.Color = colour;
        const std::int32_t x = left + column * cell;
        const std::int32_t y = top + row * cell;
        canvas.Rectangle(x + inset, y + inset, x + cell - inset, y + cell - inset);
    }
};

void drawrulers(TCanvas& canvas, const Grid& grid, std::int32_t across)
{
    const std::int32_t side = grid.cell * across;
    canvas.Pen.Color = clBlack;
    canvas.Line(grid.left, grid.top, grid.left + side, grid.top);
    canvas.Line(grid.left, grid.top, grid.left, grid.top + side);
    for (std::int32_t n = 0; n < across; n += rulerStep) {
        const std::int32_t middle = n * grid.cell + grid.cell / 2;
        const std::string number = std::to_string(n);
        canvas.Pen.Color = clBlack;
        canvas.Line(grid.left + middle, grid.top - rulerGap, grid.left + middle, grid.top);
        canvas.Line(grid.left - rulerGap, grid.top + middle, grid.left, grid.top + middle);
        write(canvas, grid.left + middle, grid.top - rulerGap - rulerHeight, number, rulerHeight, false,
              TAlignment::taCenter);
        write(canvas, grid.left - rulerGap - 5, grid.top + middle - rulerHeight / 2, number, rulerHeight, false,
              TAlignment::taRightJustify);
    }
}

void drawlayer(TCanvas& canvas, const TPlanSolid& solid, std::int32_t layer, TPaper paper)
{
    std::vector<std::string> lines{
        "This layer: " + blockstext(solid.counts[layer]),
        "The rest, this layer and every later one: " + blockstext(solid.rest(layer))};
    if (solid.showsbelow)
        lines.push_back("Gray: the blocks of the layer below, for orientation.");
    const std::int32_t below = writelines(canvas, layerheading(solid, layer), lines);

    const std::int32_t across = std::max(solid.across, 1);
    const std::int32_t left = margin + 2 * rulerHeight + rulerGap;
    const std::int32_t top = below + rulerHeight + rulerGap;
    const std::int32_t room = std::min(paper.width - margin - left, paper.height - margin - top);
    const std::int32_t cell = std::max(room / across, 1);
    const Grid grid{left, top, cell, std::clamp(cell / 20, 1, 3)};
    drawrulers(canvas, grid, solid.across);
    // Where the layer leaves the page free below it, in the corner.
    const std::int32_t free = top + cell * across + 2 * rulerGap;
    draw3d(canvas, solid, layer, TIsoArea{left, free, paper.width - margin - left, std::min(paper.height - margin - free, 500)},
           true);
    // Gray first, where only the layer below has a block; then the layer.
    for (TColor colour : {gray, clBlack}) {
        for (std::int32_t row = 0; row < solid.across; ++row) {
            for (std::int32_t column = 0; column < solid.across; ++column) {
                const bool here = solid.solid(layer, column, row);
                const bool under = solid.showsbelow && solid.solid(layer - 1, column, row);
                if ((colour == clBlack && here) || (colour == gray && under && !here))
                    grid.square(canvas, column, row, colour);
            }
        }
    }
}

} // namespace

std::int32_t planpages(const TPlanSolid& solid)
{
    return solid.layers() + 1;
}

void drawplanpage(TCanvas& canvas, const TPlanSolid& solid, std::int32_t page, TPaper paper)
{
    if (page == 0)
        drawtotals(canvas, solid, paper);
    else if (page > 0 && page <= solid.layers())
        drawlayer(canvas, solid, page - 1, paper);
}

std::string stackstext(std::int64_t blocks)
{
    const std::int64_t stacks = blocks / blocksPerStack;
    return std::to_string(stacks) + (stacks == 1 ? " stack + " : " stacks + ") +
           std::to_string(blocks % blocksPerStack);
}

std::string layerheading(const TPlanSolid& solid, std::int32_t layer)
{
    return solid.name + ": layer " + std::to_string(layer) + " of " + std::to_string(solid.layers());
}
