#pragma once

#include "sheetsplit.h"

#include <cstdint>
#include <string>
#include <vector>

class TCanvas;
struct TPlanSolid;

// The pages of a printed plan and how each is drawn, laid out in canvas units
// of a tenth of a millimetre. The first page holds the solid's totals. Then,
// in the sheets layout, each layer comes on as many sheets as its cells need
// to be at least 5 mm across, each sheet with rulers on all four edges in the
// solid's numbering, a faint outline on every cell and a small map of the
// layer's sheets; after them the layer's blocks written out row by row. In the
// compact layout each layer is one page, drawn as large as the page allows.
// The totals page shows the whole solid in 3D; every page of a layer's grid
// shows, in the corner below it, the layers up to it in 3D, that layer
// highlighted.

// A sheet of paper, in tenths of a millimetre.
struct TPaper {
    std::int32_t width = 2100;
    std::int32_t height = 2970;
};

enum class TPlanLayout { sheets, compact };

// What one page shows.
struct TPlanPage {
    enum class TKind { totals, layer, sheet, rows };
    TKind kind = TKind::totals;
    std::int32_t layer = 0;
    // Which of the layer's sheets, on a sheet page.
    std::int32_t sheet = 0;
    // On a page of rows: its first line of the layer's row lines, and how many.
    std::int32_t firstline = 0;
    std::int32_t lines = 0;
};

class TPlanPages
{
public:
    // The solid must outlive the pages.
    TPlanPages(const TPlanSolid& solid, TPaper paper, TPlanLayout layout);

    std::int32_t count() const { return static_cast<std::int32_t>(list.size()); }
    const TPlanPage& at(std::int32_t page) const { return list.at(static_cast<std::size_t>(page)); }
    // How the sheets layout cuts every layer.
    const TSheetSplit& split() const { return cut; }
    // Draws one page onto a blank white sheet; a page beyond the last draws nothing.
    void draw(TCanvas& canvas, std::int32_t page) const;

private:
    void addlayer(std::int32_t layer);
    void drawsheet(TCanvas& canvas, const TPlanPage& page) const;
    void drawrows(TCanvas& canvas, const TPlanPage& page) const;
    // The pieces, wrapped to the width of the page, of a layer's row lines.
    std::vector<std::vector<std::string>> wrappedrows(std::int32_t layer) const;

    const TPlanSolid& solid;
    TPaper paper;
    TPlanLayout layout;
    TSheetSplit cut;
    std::vector<TPlanPage> list;
};

// Blocks in the stacks a builder fetches: "2 stacks + 32", "1 stack + 0".
std::string stackstext(std::int64_t blocks);
// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string ordinal(std::int64_t n);
// "Menger sponge, level 3: layer 5 (6th of 27)", layers counted from 0.
std::string layerheading(const TPlanSolid& solid, std::int32_t layer);
// "…, sheet 2 of 9: columns 27–53, rows 0–26".
std::string sheetheading(const TPlanSolid& solid, std::int32_t layer, std::int32_t sheet,
                         const TSheetSplit& split);
