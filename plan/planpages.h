#pragma once

#include "planpage.h"
#include "sheetsplit.h"

#include <cstdint>
#include <string>
#include <vector>

class TCanvas;
struct TPlanSolid;

// The pages of a printed plan, in order and numbered, laid out in canvas
// units of a tenth of a millimetre; each is painted by plan/pagepainters.h in
// the words of plan/planwords.h. The first page holds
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
