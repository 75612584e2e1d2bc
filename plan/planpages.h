#pragma once

#include "sheetsplit.h"

#include <cstdint>
#include <string>
#include <vector>

class TCanvas;
struct TPlanSolid;

// The pages of a printed plan and how each is drawn, laid out in canvas units
// of a tenth of a millimetre, each numbered at its foot. The first page holds
// the solid's totals, the next ones a table of materials, one line a layer.
// Then, in the sheets layout, each layer comes on as many sheets as the part
// of it that holds its blocks needs for its cells to be at least 5 mm across;
// a sheet that would hold no block is left out, and keeps its number on the
// others' map. Each sheet has rulers on all four edges in the solid's
// numbering, a faint outline on every cell and a small map of the layer's
// sheets. The layers' blocks written out row by row follow their sheets, the
// short lists of neighbouring layers on one page. In the compact layout each
// layer is one page, drawn as large as the page allows. The totals page shows
// the whole solid in 3D; every page of a layer's grid shows, in the corner
// below it, the layers up to it in 3D, that layer highlighted.

// A sheet of paper, in tenths of a millimetre.
struct TPaper {
    std::int32_t width = 2100;
    std::int32_t height = 2970;
};

enum class TPlanLayout { sheets, compact };

// One layer's list of rows, or the part of it that one page holds.
struct TRowsPart {
    std::int32_t layer = 0;
    std::int32_t firstline = 0;
    std::int32_t lines = 0;
};

// What one page shows.
struct TPlanPage {
    enum class TKind { totals, materials, layer, sheet, rows };
    TKind kind = TKind::totals;
    // The page's layer; on a page of the table its first line's, on a page of
    // rows its first list's.
    std::int32_t layer = 0;
    // Which of the layer's sheets, on a sheet page.
    std::int32_t sheet = 0;
    // On a page of the table: how many layers it lists.
    std::int32_t lines = 0;
    // On a page of rows: the lists it holds, in order.
    std::vector<TRowsPart> rows;
};

class TPlanPages
{
public:
    // The solid must outlive the pages.
    TPlanPages(const TPlanSolid& solid, TPaper paper, TPlanLayout layout);

    std::int32_t count() const { return static_cast<std::int32_t>(list.size()); }
    const TPlanPage& at(std::int32_t page) const { return list.at(static_cast<std::size_t>(page)); }
    // How the sheets layout cuts a layer.
    const TSheetSplit& split(std::int32_t layer) const { return cuts.at(static_cast<std::size_t>(layer)); }
    // Whether that sheet of the layer holds a block, and so is printed.
    bool holdsblocks(std::int32_t layer, std::int32_t sheet) const;
    // The page, counted from 0, where a layer's sheets (or its one page)
    // begin, and where its rows do; -1 where it has none.
    std::int32_t sheetspage(std::int32_t layer) const { return firstsheet.at(static_cast<std::size_t>(layer)); }
    std::int32_t rowspage(std::int32_t layer) const { return firstrows.at(static_cast<std::size_t>(layer)); }
    // Draws one page onto a blank white sheet; a page beyond the last draws nothing.
    void draw(TCanvas& canvas, std::int32_t page) const;

private:
    void cutlayers(std::int32_t width, std::int32_t height);
    void addtable();
    void addlayer(std::int32_t layer);
    void addrows(std::int32_t layer, const std::vector<std::vector<std::string>>& rows);
    void endrows();
    void drawsheet(TCanvas& canvas, const TPlanPage& page) const;
    void drawrows(TCanvas& canvas, const TPlanPage& page) const;
    void drawtable(TCanvas& canvas, const TPlanPage& page) const;
    // The pieces, wrapped to the width of the page, of a layer's row lines.
    std::vector<std::vector<std::string>> wrappedrows(std::int32_t layer) const;

    const TPlanSolid& solid;
    TPaper paper;
    TPlanLayout layout;
    std::vector<TSheetSplit> cuts;
    // Per layer, one flag a sheet.
    std::vector<std::vector<bool>> filled;
    std::vector<std::int32_t> firstsheet;
    std::vector<std::int32_t> firstrows;
    std::vector<TPlanPage> list;
    // The page of rows still taking lists, and the room it has left.
    TPlanPage pending;
    std::int32_t pendingroom = 0;
};

// Blocks in the stacks a builder fetches: "2 stacks + 32", "1 stack + 0".
std::string stackstext(std::int64_t blocks);
// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string ordinal(std::int64_t n);
// "Menger sponge, level 3: layer 5 (6th of 27)", layers counted from 0.
std::string layerheading(const TPlanSolid& solid, std::int32_t layer);
// "…, sheet 2 of 9: columns 27–53, rows 0–26"; a layer of one sheet that
// shows a part of it: "…: columns 16–23, rows 16–23".
std::string sheetheading(const TPlanSolid& solid, std::int32_t layer, std::int32_t sheet,
                         const TSheetSplit& split);
