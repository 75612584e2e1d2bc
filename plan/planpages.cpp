#include "planpages.h"

#include "buildstanding.h"
#include "plansolid.h"
#include "rowlines.h"

#include "core/canvas.h"
#include "view3d/isometric.h"

#include <algorithm>
#include <vector>

namespace {

constexpr TColor gray = 0x878787;
// The outlines of the cells, and the lines every five cells, faint enough to
// leave the squares standing out.
constexpr TColor faint = 0xC8C8C8;
constexpr TColor fifth = 0xA0A0A0;
constexpr TColor mapfill = 0xC0C0C0;
constexpr std::int32_t blocksPerStack = 64;
constexpr std::int32_t margin = 150;
constexpr std::int32_t headingHeight = 60;
constexpr std::int32_t sheetHeadingHeight = 40;
constexpr std::int32_t lineHeight = 40;
constexpr std::int32_t lineSpacing = 60;
constexpr std::int32_t rowSpacing = 50;
constexpr std::int32_t rowIndent = 60;
// The font's size is three quarters of its line's height.
constexpr std::int32_t rowFontSize = lineHeight * 3 / 4;
constexpr std::int32_t rulerHeight = 30;
constexpr std::int32_t rulerGap = 15;
constexpr std::int32_t rulerStep = 5;
// Room for the numbers on each edge of a sheet's grid.
constexpr std::int32_t rulerRoom = 60;
// What a sheet's grid leaves above it: its heading and up to three lines.
constexpr std::int32_t sheetTop = margin + sheetHeadingHeight + lineSpacing + 3 * lineSpacing;
// 5 mm.
constexpr std::int32_t smallestCell = 50;
constexpr std::int32_t mapCell = 40;
// A list of rows on a page: its heading, then its pieces; between two lists
// a blank piece.
constexpr std::int32_t rowsHeading = sheetHeadingHeight + lineSpacing;
// The page's number, in the bottom margin.
constexpr std::int32_t footerGap = 40;

const char* const enDash = "\xE2\x80\x93";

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
    drawisometric(canvas, solid.across, solid.cells.data(), TIsoSetting{layer, false, 0}, area, key, printPalette);
}

// The small picture of a layer page, in the corner the layer's grid leaves
// free below it.
void drawcorner3d(TCanvas& canvas, const TPlanSolid& solid, std::int32_t layer, std::int32_t left,
                  std::int32_t free, TPaper paper)
{
    draw3d(canvas, solid, layer,
           TIsoArea{left, free, paper.width - margin - left, std::min(paper.height - margin - free, 500)}, true);
}

std::string blockstext(std::int64_t blocks)
{
    return std::to_string(blocks) + (blocks == 1 ? " block (" : " blocks (") + stackstext(blocks) + ")";
}

std::string span(std::int32_t first, std::int32_t count)
{
    return std::to_string(first) + enDash + std::to_string(first + count - 1);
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
std::int32_t writelines(TCanvas& canvas, const std::string& heading, const std::vector<std::string>& lines,
                        std::int32_t height = headingHeight)
{
    write(canvas, margin, margin, heading, height, true);
    std::int32_t y = margin + height + lineSpacing;
    for (const std::string& line : lines) {
        write(canvas, margin, y, line, lineHeight);
        y += lineSpacing;
    }
    return y;
}

std::vector<std::string> figures(const TPlanSolid& solid, std::int32_t layer)
{
    std::vector<std::string> lines{
        "This layer: " + blockstext(solid.counts[layer]),
        "The rest, this layer and every later one: " + blockstext(solid.rest(layer))};
    if (solid.showsbelow)
        lines.push_back("Gray: the blocks of the layer below, for orientation.");
    return lines;
}

void drawtotals(TCanvas& canvas, const TPlanSolid& solid, TPlanLayout layout, TPaper paper)
{
    const std::int32_t fullest = solid.shape.fullestlayer();
    const std::int32_t last = solid.layers() - 1;
    const std::string follows =
        layout == TPlanLayout::compact
            ? "After the table of materials each page shows one layer, from layer 0 up."
            : "After the table of materials the layers follow from layer 0 up, each on its sheets, then its blocks "
              "row by row.";
    std::vector<std::string> lines{
        "Blocks: " + blockstext(solid.total()),
        "Layers: " + std::to_string(solid.layers()) + ", numbered 0 to " + std::to_string(last),
        "Layers are counted from 0, as in the window: layer 0 is the bottom one, the 1st.",
        "Fullest layer: layer " + std::to_string(fullest) + ", " + blockstext(solid.counts[fullest]),
        "A stack holds 64 blocks. " + follows};
    if (!solid.built.empty())
        lines.insert(lines.begin() + 1, buildstanding(solid.shape, solid.built));
    const std::int32_t below = writelines(canvas, solid.name, lines);
    const std::int32_t top = below + lineSpacing;
    draw3d(canvas, solid, solid.layers(),
           TIsoArea{margin, top, std::min(paper.width - 2 * margin, 1500), paper.height - margin - top}, false);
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
                const bool under = solid.showsbelow && solid.solid(layer - 1, c, r);
                if ((colour == clBlack && here) || (colour == gray && under && !here))
                    grid.square(canvas, column, row, colour);
            }
        }
    }
}

void drawrulers(TCanvas& canvas, const Grid& grid, std::int32_t across)
{
    const std::int32_t side = grid.cell * across;
    canvas.Pen.Color = clBlack;
    canvas.Line(grid.left, grid.top, grid.left + side, grid.top);
    canvas.Line(grid.left, grid.top, grid.left, grid.top + side);
    for (std::int32_t n = 0; n < across; n += rulerStep) {
        const std::int32_t middle = grid.middle(n);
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

void drawcompact(TCanvas& canvas, const TPlanSolid& solid, std::int32_t layer, TPaper paper)
{
    const std::int32_t below = writelines(canvas, layerheading(solid, layer), figures(solid, layer));
    const std::int32_t across = std::max(solid.across, 1);
    const std::int32_t left = margin + 2 * rulerHeight + rulerGap;
    const std::int32_t top = below + rulerHeight + rulerGap;
    const std::int32_t room = std::min(paper.width - margin - left, paper.height - margin - top);
    const Grid grid = gridat(left, top, std::max(room / across, 1));
    drawrulers(canvas, grid, solid.across);
    drawsquares(canvas, solid, layer, grid, TSheetSplit::TPart{0, solid.across, 0, solid.across});
    drawcorner3d(canvas, solid, layer, left, top + grid.cell * across + 2 * rulerGap, paper);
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
    const std::int32_t cell = std::min(mapCell, 240 / std::max(along, down));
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
            write(canvas, nx + cell / 2, ny + (cell - rulerHeight) / 2, std::to_string(n + 1), rulerHeight, n == sheet,
                  TAlignment::taCenter);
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

// The room a page has for lists of rows.
std::int32_t rowsroom(TPaper paper)
{
    return std::max(paper.height - 2 * margin, rowsHeading + rowSpacing);
}

// The room a list of so many pieces takes, its heading with it.
std::int32_t listheight(std::size_t pieces)
{
    return rowsHeading + static_cast<std::int32_t>(pieces) * rowSpacing;
}

std::size_t piecesof(const std::vector<std::vector<std::string>>& rows, std::size_t first, std::size_t end)
{
    std::size_t pieces = 0;
    for (std::size_t i = first; i < end; ++i)
        pieces += rows[i].size();
    return pieces;
}

// The smallest rectangle that holds a layer's blocks; the whole layer where
// it has none.
TSheetSplit::TPart extentof(const TPlanSolid& solid, std::int32_t layer)
{
    std::int32_t left = solid.across, right = -1, top = solid.across, bottom = -1;
    for (std::int32_t row = 0; row < solid.across; ++row) {
        for (std::int32_t column = 0; column < solid.across; ++column) {
            if (!solid.solid(layer, column, row))
                continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < 0)
        return TSheetSplit::TPart{0, solid.across, 0, solid.across};
    return TSheetSplit::TPart{left, right - left + 1, top, bottom - top + 1};
}

bool anyblock(const TPlanSolid& solid, std::int32_t layer, const TSheetSplit::TPart& part)
{
    for (std::int32_t row = part.firstrow; row < part.firstrow + part.rows; ++row) {
        for (std::int32_t column = part.firstcolumn; column < part.firstcolumn + part.columns; ++column) {
            if (solid.solid(layer, column, row))
                return true;
        }
    }
    return false;
}

TPlanPage pageof(TPlanPage::TKind kind, std::int32_t layer, std::int32_t sheet = 0)
{
    TPlanPage page;
    page.kind = kind;
    page.layer = layer;
    page.sheet = sheet;
    return page;
}

// The table of materials: under its heading two lines that say what its
// columns are, then the columns' names; where its lines begin, and how many a
// page holds.
constexpr std::int32_t tableTop = margin + headingHeight + lineSpacing + 3 * lineSpacing;

std::int32_t tablelines(TPaper paper)
{
    return std::max((paper.height - margin - tableTop - lineHeight) / rowSpacing + 1, 1);
}

// The width of a line of rows, in thousandths of its font's size.
std::size_t rowroom(TPaper paper)
{
    return static_cast<std::size_t>(std::max(paper.width - 2 * margin - rowIndent, rowFontSize)) * 1000 / rowFontSize;
}

} // namespace

TPlanPages::TPlanPages(const TPlanSolid& solid, TPaper paper, TPlanLayout layout)
    : solid(solid)
    , paper(paper)
    , layout(layout)
    , firstsheet(static_cast<std::size_t>(solid.layers()), -1)
    , firstrows(static_cast<std::size_t>(solid.layers()), -1)
{
    cutlayers(paper.width - 2 * margin - 2 * rulerRoom, paper.height - sheetTop - margin - 2 * rulerRoom);
    list.push_back(TPlanPage{});
    addtable();
    for (std::int32_t layer = 0; layer < solid.layers(); ++layer)
        addlayer(layer);
    endrows();
}

void TPlanPages::cutlayers(std::int32_t width, std::int32_t height)
{
    for (std::int32_t layer = 0; layer < solid.layers(); ++layer) {
        const TSheetSplit split(extentof(solid, layer), width, height, smallestCell);
        std::vector<bool> holds(static_cast<std::size_t>(split.sheets()));
        for (std::int32_t sheet = 0; sheet < split.sheets(); ++sheet)
            holds[static_cast<std::size_t>(sheet)] = anyblock(solid, layer, split.part(sheet));
        cuts.push_back(split);
        filled.push_back(std::move(holds));
    }
}

bool TPlanPages::holdsblocks(std::int32_t layer, std::int32_t sheet) const
{
    const std::vector<bool>& holds = filled.at(static_cast<std::size_t>(layer));
    return sheet >= 0 && sheet < static_cast<std::int32_t>(holds.size()) && holds[static_cast<std::size_t>(sheet)];
}

void TPlanPages::addtable()
{
    const std::int32_t perpage = tablelines(paper);
    for (std::int32_t first = 0; first < solid.layers(); first += perpage) {
        TPlanPage page = pageof(TPlanPage::TKind::materials, first);
        page.lines = std::min(perpage, solid.layers() - first);
        list.push_back(page);
    }
}

void TPlanPages::addlayer(std::int32_t layer)
{
    const auto here = static_cast<std::size_t>(layer);
    if (layout == TPlanLayout::compact) {
        firstsheet[here] = count();
        list.push_back(pageof(TPlanPage::TKind::layer, layer));
        return;
    }
    // The page of rows waiting for more lists comes before this layer's
    // sheets unless this layer's list joins it.
    const std::vector<std::vector<std::string>> rows = wrappedrows(layer);
    if (pending.rows.empty() || rowSpacing + listheight(piecesof(rows, 0, rows.size())) > pendingroom)
        endrows();
    for (std::int32_t sheet = 0; sheet < cuts[here].sheets(); ++sheet) {
        if (!holdsblocks(layer, sheet))
            continue;
        if (firstsheet[here] < 0)
            firstsheet[here] = count();
        list.push_back(pageof(TPlanPage::TKind::sheet, layer, sheet));
    }
    addrows(layer, rows);
}

// A list that fits a page goes whole onto the page of rows still open, or
// opens one; a longer one takes pages of its own, a row's pieces together.
void TPlanPages::addrows(std::int32_t layer, const std::vector<std::vector<std::string>>& rows)
{
    const std::int32_t room = rowsroom(paper);
    const std::int32_t height = listheight(piecesof(rows, 0, rows.size()));
    if (height <= room) {
        if (pending.rows.empty()) {
            pending = pageof(TPlanPage::TKind::rows, layer);
            pendingroom = room;
        } else {
            pendingroom -= rowSpacing;
        }
        pending.rows.push_back(TRowsPart{layer, 0, static_cast<std::int32_t>(rows.size())});
        pendingroom -= height;
        return;
    }
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first + 1;
        while (end < rows.size() && listheight(piecesof(rows, first, end + 1)) <= room)
            ++end;
        TPlanPage page = pageof(TPlanPage::TKind::rows, layer);
        page.rows.push_back(TRowsPart{layer, static_cast<std::int32_t>(first), static_cast<std::int32_t>(end - first)});
        pending = page;
        endrows();
        first = end;
    }
}

void TPlanPages::endrows()
{
    if (pending.rows.empty())
        return;
    for (const TRowsPart& part : pending.rows) {
        if (part.firstline == 0)
            firstrows[static_cast<std::size_t>(part.layer)] = count();
    }
    list.push_back(std::move(pending));
    pending = TPlanPage{};
    pendingroom = 0;
}

std::vector<std::vector<std::string>> TPlanPages::wrappedrows(std::int32_t layer) const
{
    std::vector<std::vector<std::string>> rows;
    for (const rowlines::TRowLine& line : rowlines::layerrows(solid, layer))
        rows.push_back(rowlines::wrap(line.text, rowroom(paper)));
    return rows;
}

void TPlanPages::draw(TCanvas& canvas, std::int32_t page) const
{
    if (page < 0 || page >= count())
        return;
    const TPlanPage& what = at(page);
    switch (what.kind) {
    case TPlanPage::TKind::totals:
        drawtotals(canvas, solid, layout, paper);
        break;
    case TPlanPage::TKind::materials:
        drawtable(canvas, what);
        break;
    case TPlanPage::TKind::layer:
        drawcompact(canvas, solid, what.layer, paper);
        break;
    case TPlanPage::TKind::sheet:
        drawsheet(canvas, what);
        break;
    case TPlanPage::TKind::rows:
        drawrows(canvas, what);
        break;
    }
    write(canvas, paper.width / 2, paper.height - margin + footerGap,
          "Page " + std::to_string(page + 1) + " of " + std::to_string(count()), rulerHeight, false,
          TAlignment::taCenter);
}

void TPlanPages::drawsheet(TCanvas& canvas, const TPlanPage& page) const
{
    const TSheetSplit& cut = split(page.layer);
    writelines(canvas, sheetheading(solid, page.layer, page.sheet, cut), figures(solid, page.layer),
               sheetHeadingHeight);
    if (cut.sheets() > 1)
        drawmap(canvas, cut, filled[static_cast<std::size_t>(page.layer)], page.sheet, paper);
    const TSheetSplit::TPart part = cut.part(page.sheet);
    const Grid grid = gridat(margin + rulerRoom, sheetTop + rulerRoom, cut.cell());
    drawoutlines(canvas, grid, part);
    drawsheetrulers(canvas, grid, part);
    drawsquares(canvas, solid, page.layer, grid, part);
    // Below the bottom ruler's numbers.
    const std::int32_t bottom = grid.top + part.rows * grid.cell + rulerGap + rulerHeight + rulerGap;
    drawcorner3d(canvas, solid, page.layer, grid.left, bottom, paper);
}

void TPlanPages::drawrows(TCanvas& canvas, const TPlanPage& page) const
{
    std::int32_t y = margin;
    for (const TRowsPart& part : page.rows) {
        const std::vector<rowlines::TRowLine> lines = rowlines::layerrows(solid, part.layer);
        const std::int32_t first = lines[part.firstline].firstrow;
        const std::int32_t last = lines[part.firstline + part.lines - 1].lastrow;
        const std::string rows =
            first == last ? "row " + std::to_string(first) : "rows " + span(first, last - first + 1);
        write(canvas, margin, y, layerheading(solid, part.layer) + ", blocks row by row: " + rows, sheetHeadingHeight,
              true);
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
void TPlanPages::drawtable(TCanvas& canvas, const TPlanPage& page) const
{
    const bool compact = layout == TPlanLayout::compact;
    const std::int32_t last = page.layer + page.lines - 1;
    const std::string layers = page.lines == solid.layers() ? "" : ", layers " + span(page.layer, page.lines);
    writelines(canvas, solid.name + ": materials, layer by layer" + layers,
               {compact ? "Page: the page the layer is drawn on." : "Sheets, Rows: the pages its sheets and its rows begin on.",
                "The rest: the blocks of that layer and every later one."});
    std::vector<std::vector<std::string>> cells{compact ? std::vector<std::string>{"Layer", "Blocks", "In stacks",
                                                                                   "The rest", "Page"}
                                                        : std::vector<std::string>{"Layer", "Blocks", "In stacks",
                                                                                   "The rest", "Sheets", "Rows"}};
    if (!solid.built.empty())
        cells.front().push_back("Built");
    auto number = [](std::int32_t page) { return page < 0 ? std::string(enDash) : std::to_string(page + 1); };
    for (std::int32_t layer = page.layer; layer <= last; ++layer) {
        std::vector<std::string> line{std::to_string(layer) + " (" + ordinal(layer + 1) + " of " +
                                          std::to_string(solid.layers()) + ")",
                                      std::to_string(solid.counts[static_cast<std::size_t>(layer)]),
                                      stackstext(solid.counts[static_cast<std::size_t>(layer)]),
                                      std::to_string(solid.rest(layer)), number(sheetspage(layer))};
        if (!compact)
            line.push_back(number(rowspage(layer)));
        if (!solid.built.empty())
            line.push_back(solid.built.count(layer) ? "built" : "");
        cells.push_back(std::move(line));
    }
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

std::string stackstext(std::int64_t blocks)
{
    const std::int64_t stacks = blocks / blocksPerStack;
    return std::to_string(stacks) + (stacks == 1 ? " stack + " : " stacks + ") +
           std::to_string(blocks % blocksPerStack);
}

std::string ordinal(std::int64_t n)
{
    const std::int64_t tens = n % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (n % 10 == 1)
            suffix = "st";
        else if (n % 10 == 2)
            suffix = "nd";
        else if (n % 10 == 3)
            suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

std::string layerheading(const TPlanSolid& solid, std::int32_t layer)
{
    return solid.name + ": layer " + std::to_string(layer) + " (" + ordinal(layer + 1) + " of " +
           std::to_string(solid.layers()) + ")";
}

std::string sheetheading(const TPlanSolid& solid, std::int32_t layer, std::int32_t sheet, const TSheetSplit& split)
{
    const TSheetSplit::TPart part = split.part(sheet);
    const bool whole = part.columns == solid.across && part.rows == solid.across;
    if (split.sheets() == 1 && whole)
        return layerheading(solid, layer);
    const std::string which =
        split.sheets() == 1 ? "" : ", sheet " + std::to_string(sheet + 1) + " of " + std::to_string(split.sheets());
    return layerheading(solid, layer) + which + ": columns " + span(part.firstcolumn, part.columns) + ", rows " +
           span(part.firstrow, part.rows);
}
