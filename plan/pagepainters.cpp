#include "pagepainters.h"

#include "pagemeasures.h"
#include "plansolid.h"
#include "planwords.h"
#include "rowlines.h"

#include "core/canvas.h"
#include "solid/solidcells.h"
#include "view3d/isometric.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace pagemeasures;

namespace {

constexpr TColor gray = 0x878787;
// The outlines of the cells, and the lines every five cells, faint enough to
// leave the squares standing out.
constexpr TColor faint = 0xC8C8C8;
constexpr TColor fifth = 0xA0A0A0;
constexpr TColor mapfill = 0xC0C0C0;
// The solid in 3D, layers 0 to layer with that layer highlighted (the whole
// solid for a layer past the last), as large as fits the room from (left,
// top), placed at the room's right and bottom ends when it is to go there.
// The sheets of one layer show the same picture: it is named after its
// layer, so that a canvas may paint it once for all of them.
void draw3d(TCanvas& canvas, const TPlanSolid& solid, std::int32_t layer, TIsoArea room, bool toright)
{
    const std::int32_t height = std::min(room.height, room.width * 2 * 1000 / 1732);
    const std::int32_t width = height * 1732 / 2000 + 1;
    const TIsoArea area{toright ? room.left + room.width - width : room.left,
                        toright ? room.top + room.height - height : room.top, width, height};
    const auto key = static_cast<std::uint64_t>(layer) + 2;
    if (canvas.ShowPictureAgain(area.left, area.top, area.left + area.width, area.top + area.height, key))
        return;
    drawisometric(canvas, *solid.cells, TIsoSetting{layer, false, 0}, area, key, printPalette);
}

// The small picture of a layer page, in the corner the layer's grid leaves
// free below it.
void drawcorner3d(TCanvas& canvas, const TPlanSolid& solid, std::int32_t layer, std::int32_t left,
                  std::int32_t free, TPaper paper)
{
    draw3d(canvas, solid, layer,
           TIsoArea{left, free, paper.width - margin - left, std::min(paper.height - margin - free, 500)}, true);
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
// A line too long for the page goes on below it, cut at a blank.
std::int32_t writelines(TCanvas& canvas, TPaper paper, const std::string& heading,
                        const std::vector<std::string>& lines, std::int32_t height = headingHeight)
{
    write(canvas, margin, margin, heading, height, true);
    std::int32_t y = margin + height + lineSpacing;
    for (const std::string& line : lines) {
        for (const std::string& piece : rowlines::wrap(line, lineroom(paper, lineHeight))) {
            write(canvas, margin, y, piece, lineHeight);
            y += lineSpacing;
        }
    }
    return y;
}

// Squares of one colour: each is drawn a line's width inside its cell on every
// side, so the white paper between them makes the thin white lines of the
// window's drawing, and every square is one plain fill. Cells count from the
// grid's own top-left one.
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
    std::int32_t middle(std::int32_t n) const { return n * cell + cell / 2; }
};

Grid gridat(std::int32_t left, std::int32_t top, std::int32_t cell)
{
    return Grid{left, top, cell, std::clamp(cell / 20, 1, 3)};
}

// Gray first, where only the layer below has a block; then the layer.
void drawsquares(TCanvas& canvas, const TPlanSolid& solid, std::int32_t layer, const Grid& grid,
                 const TSheetSplit::TPart& part)
{
    for (TColor colour : {gray, clBlack}) {
        for (std::int32_t row = 0; row < part.rows; ++row) {
            for (std::int32_t column = 0; column < part.columns; ++column) {
                const std::int32_t c = part.firstcolumn + column;
                const std::int32_t r = part.firstrow + row;
                const bool here = solid.solid(layer, c, r);
                const bool under = solid.showsbelow() && solid.solid(layer - 1, c, r);
                if ((colour == clBlack && here) || (colour == gray && under && !here))
                    grid.square(canvas, column, row, colour);
            }
        }
    }
}

// Every fifth cell numbered, or every tenth, fifteenth and so on where the
// cells are too small for the numbers to stand apart.
std::int32_t rulerstep(std::int32_t cell, std::int32_t across)
{
    const auto widest = static_cast<std::int32_t>(rowlines::textwidth(std::to_string(std::max(across - 1, 0))) *
                                                  (rulerHeight * 3 / 4) / 1000);
    const std::int32_t room = std::max(widest, rulerHeight) + rulerGap;
    std::int32_t step = rulerStep;
    while (step * std::max(cell, 1) < room)
        step += rulerStep;
    return step;
}

void drawrulers(TCanvas& canvas, const Grid& grid, std::int32_t columns, std::int32_t rows)
{
    canvas.Pen.Color = clBlack;
    canvas.Line(grid.left, grid.top, grid.left + grid.cell * columns, grid.top);
    canvas.Line(grid.left, grid.top, grid.left, grid.top + grid.cell * rows);
    const std::int32_t step = rulerstep(grid.cell, std::max(columns, rows));
    for (std::int32_t n = 0; n < std::max(columns, rows); n += step) {
        const std::int32_t middle = grid.middle(n);
        const std::string number = std::to_string(n);
        canvas.Pen.Color = clBlack;
        if (n < columns) {
            canvas.Line(grid.left + middle, grid.top - rulerGap, grid.left + middle, grid.top);
            write(canvas, grid.left + middle, grid.top - rulerGap - rulerHeight, number, rulerHeight, false,
                  TAlignment::taCenter);
        }
        if (n < rows) {
            canvas.Line(grid.left - rulerGap, grid.top + middle, grid.left, grid.top + middle);
            write(canvas, grid.left - rulerGap - 5, grid.top + middle - rulerHeight / 2, number, rulerHeight, false,
                  TAlignment::taRightJustify);
        }
    }
}

// A faint line between every two neighbouring cells, a darker one where the
// solid's count reaches a fifth cell, and a black frame: a few long lines
// for the whole grid.
void drawoutlines(TCanvas& canvas, const Grid& grid, const TSheetSplit::TPart& part)
{
    const std::int32_t right = grid.left + part.columns * grid.cell;
    const std::int32_t bottom = grid.top + part.rows * grid.cell;
    for (std::int32_t i = 1; i < part.columns; ++i) {
        canvas.Pen.Color = (part.firstcolumn + i) % rulerStep == 0 ? fifth : faint;
        canvas.Line(grid.left + i * grid.cell, grid.top, grid.left + i * grid.cell, bottom);
    }
    for (std::int32_t i = 1; i < part.rows; ++i) {
        canvas.Pen.Color = (part.firstrow + i) % rulerStep == 0 ? fifth : faint;
        canvas.Line(grid.left, grid.top + i * grid.cell, right, grid.top + i * grid.cell);
    }
    canvas.Pen.Color = clBlack;
    canvas.Line(grid.left, grid.top, right, grid.top);
    canvas.Line(grid.left, bottom, right, bottom);
    canvas.Line(grid.left, grid.top, grid.left, bottom);
    canvas.Line(right, grid.top, right, bottom);
}

// Numbers every five cells of the solid's own count, on all four edges.
void drawsheetrulers(TCanvas& canvas, const Grid& grid, const TSheetSplit::TPart& part)
{
    const std::int32_t right = grid.left + part.columns * grid.cell;
    const std::int32_t bottom = grid.top + part.rows * grid.cell;
    canvas.Pen.Color = clBlack;
    for (std::int32_t i = 0; i < part.columns; ++i) {
        const std::int32_t column = part.firstcolumn + i;
        if (column % rulerStep != 0)
            continue;
        const std::int32_t x = grid.left + grid.middle(i);
        const std::string number = std::to_string(column);
        canvas.Line(x, grid.top - rulerGap, x, grid.top);
        canvas.Line(x, bottom, x, bottom + rulerGap);
        write(canvas, x, grid.top - rulerGap - rulerHeight, number, rulerHeight, false, TAlignment::taCenter);
        write(canvas, x, bottom + rulerGap, number, rulerHeight, false, TAlignment::taCenter);
    }
    for (std::int32_t i = 0; i < part.rows; ++i) {
        const std::int32_t row = part.firstrow + i;
        if (row % rulerStep != 0)
            continue;
        const std::int32_t y = grid.top + grid.middle(i);
        const std::string number = std::to_string(row);
        canvas.Line(grid.left - rulerGap, y, grid.left, y);
        canvas.Line(right, y, right + rulerGap, y);
        write(canvas, grid.left - rulerGap - 5, y - rulerHeight / 2, number, rulerHeight, false,
              TAlignment::taRightJustify);
        write(canvas, right + rulerGap + 5, y - rulerHeight / 2, number, rulerHeight, false);
    }
}

// The layer's sheets as a small grid in the top right corner, this one
// filled; a sheet left out for holding no block is crossed and unnumbered.
void drawmap(TCanvas& canvas, const TSheetSplit& split, const std::vector<bool>& filled, std::int32_t sheet,
             TPaper paper)
{
    const std::int32_t along = split.along();
    const std::int32_t down = split.down();
    // A map of many sheets keeps clear of the grid's ruler below it, and
    // its cells, too small for a number, are told by the heading.
    const std::int32_t cell = std::min(mapCell, 180 / std::max(along, down));
    const bool numbered = cell >= 30;
    const std::int32_t left = paper.width - margin - along * cell;
    const std::int32_t top = margin + sheetHeadingHeight + lineSpacing / 2;
    canvas.Brush.Color = mapfill;
    canvas.Pen.Color = mapfill;
    const std::int32_t x = left + sheet % along * cell;
    const std::int32_t y = top + sheet / along * cell;
    canvas.Rectangle(x, y, x + cell, y + cell);
    canvas.Pen.Color = clBlack;
    for (std::int32_t i = 0; i <= along; ++i)
        canvas.Line(left + i * cell, top, left + i * cell, top + down * cell);
    for (std::int32_t i = 0; i <= down; ++i)
        canvas.Line(left, top + i * cell, left + along * cell, top + i * cell);
    bool crossed = false;
    for (std::int32_t n = 0; n < split.sheets(); ++n) {
        const std::int32_t nx = left + n % along * cell;
        const std::int32_t ny = top + n / along * cell;
        if (filled[static_cast<std::size_t>(n)]) {
            if (numbered)
                write(canvas, nx + cell / 2, ny + (cell - rulerHeight) / 2, std::to_string(n + 1), rulerHeight,
                      n == sheet, TAlignment::taCenter);
            continue;
        }
        canvas.Pen.Color = gray;
        canvas.Line(nx, ny, nx + cell, ny + cell);
        canvas.Line(nx + cell, ny, nx, ny + cell);
        crossed = true;
    }
    if (crossed)
        write(canvas, paper.width - margin, top + down * cell + rulerGap, "Crossed: no block", rulerHeight, false,
              TAlignment::taRightJustify);
}

} // namespace

void painttotals(TCanvas& canvas, const TPlanSolid& solid, TPlanLayout layout, TPaper paper)
{
    const std::int32_t below = writelines(canvas, paper, solid.name(), totalslines(solid, layout));
    const std::int32_t top = below + lineSpacing;
    draw3d(canvas, solid, solid.layers(),
           TIsoArea{margin, top, std::min(paper.width - 2 * margin, 1500), paper.height - margin - top}, false);
}

void paintcompact(TCanvas& canvas, const TPlanSolid& solid, std::int32_t layer, TPaper paper)
{
    const std::int32_t below = writelines(canvas, paper, layerheading(solid, layer), layerfigures(solid, layer));
    const std::int32_t columns = std::max(solid.columns(), 1);
    const std::int32_t rows = std::max(solid.rows(), 1);
    const std::int32_t left = margin + 2 * rulerHeight + rulerGap;
    const std::int32_t top = below + rulerHeight + rulerGap;
    const std::int32_t width = paper.width - margin - left;
    const std::int32_t height = paper.height - margin - top;
    const Grid grid = gridat(left, top, std::max(std::min(width / columns, height / rows), 1));
    drawrulers(canvas, grid, solid.columns(), solid.rows());
    drawsquares(canvas, solid, layer, grid, TSheetSplit::TPart{0, solid.columns(), 0, solid.rows()});
    drawcorner3d(canvas, solid, layer, left, top + grid.cell * rows + 2 * rulerGap, paper);
}

void paintsheet(TCanvas& canvas, const TPlanSolid& solid, const TPlanPage& page, const TSheetSplit& cut,
                const std::vector<bool>& filled, TPaper paper)
{
    writelines(canvas, paper, sheetheading(solid, page.layer, page.sheet, cut), layerfigures(solid, page.layer),
               sheetHeadingHeight);
    if (cut.sheets() > 1)
        drawmap(canvas, cut, filled, page.sheet, paper);
    const TSheetSplit::TPart part = cut.part(page.sheet);
    const Grid grid = gridat(margin + rulerRoom, sheetTop + rulerRoom, cut.cell());
    drawoutlines(canvas, grid, part);
    drawsheetrulers(canvas, grid, part);
    drawsquares(canvas, solid, page.layer, grid, part);
    // Below the bottom ruler's numbers.
    const std::int32_t bottom = grid.top + part.rows * grid.cell + rulerGap + rulerHeight + rulerGap;
    drawcorner3d(canvas, solid, page.layer, grid.left, bottom, paper);
}

void paintrows(TCanvas& canvas, const TPlanSolid& solid, const TPlanPage& page, TPaper paper)
{
    std::int32_t y = margin;
    for (const TRowsPart& part : page.rows) {
        const std::vector<rowlines::TRowLine> lines = rowlines::layerrows(solid, part.layer);
        const std::int32_t first = lines[part.firstline].firstrow;
        const std::int32_t last = lines[part.firstline + part.lines - 1].lastrow;
        write(canvas, margin, y, rowsheading(solid, part.layer, first, last), sheetHeadingHeight, true);
        y += rowsHeading;
        for (std::int32_t i = part.firstline; i < part.firstline + part.lines; ++i) {
            const std::vector<std::string> pieces = rowlines::wrap(lines[i].text, rowroom(paper));
            for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
                write(canvas, margin + (piece == 0 ? 0 : rowIndent), y, pieces[piece], lineHeight);
                y += rowSpacing;
            }
        }
        y += rowSpacing;
    }
}

// One line a layer; each column as wide as its widest text, the room left
// over shared out between them.
void painttable(TCanvas& canvas, const TTableWords& words, TPaper paper)
{
    writelines(canvas, paper, words.heading, words.explained);
    const std::vector<std::vector<std::string>>& cells = words.cells;
    std::vector<std::int32_t> widths(cells.front().size(), 0);
    for (const std::vector<std::string>& line : cells) {
        for (std::size_t column = 0; column < line.size(); ++column)
            widths[column] = std::max(widths[column], static_cast<std::int32_t>(rowlines::textwidth(line[column]) *
                                                                                lineHeight / 1000));
    }
    std::int32_t used = 0;
    for (std::int32_t width : widths)
        used += width;
    const auto columns = static_cast<std::int32_t>(widths.size());
    const std::int32_t gap = std::max((paper.width - 2 * margin - used) / std::max(columns - 1, 1), rowSpacing);
    std::int32_t y = tableTop - lineSpacing;
    for (std::size_t line = 0; line < cells.size(); ++line) {
        std::int32_t x = margin;
        for (std::size_t column = 0; column < cells[line].size(); ++column) {
            write(canvas, x, y, cells[line][column], lineHeight, line == 0);
            x += widths[column] + gap;
        }
        y += line == 0 ? lineSpacing : rowSpacing;
    }
}

void paintpagenumber(TCanvas& canvas, std::int32_t page, std::int32_t pages, TPaper paper)
{
    write(canvas, paper.width / 2, paper.height - margin + footerGap,
          "Page " + std::to_string(page + 1) + " of " + std::to_string(pages), rulerHeight, false,
          TAlignment::taCenter);
}
