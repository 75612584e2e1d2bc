#include "planpages.h"

#include "pagemeasures.h"
#include "pagepainters.h"
#include "plansolid.h"
#include "planwords.h"
#include "rowlines.h"

#include <algorithm>
#include <vector>

using namespace pagemeasures;

namespace {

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
    std::int32_t left = solid.columns(), right = -1, top = solid.rows(), bottom = -1;
    for (std::int32_t row = 0; row < solid.rows(); ++row) {
        for (std::int32_t column = 0; column < solid.columns(); ++column) {
            if (!solid.solid(layer, column, row))
                continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < 0)
        return TSheetSplit::TPart{0, solid.columns(), 0, solid.rows()};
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
    for (std::int32_t layer = solid.firstprinted(); layer <= solid.lastprinted(); ++layer)
        addlayer(layer);
    endrows();
}

// Only the layers printed are cut; the others keep no sheet.
void TPlanPages::cutlayers(std::int32_t width, std::int32_t height)
{
    cuts.resize(static_cast<std::size_t>(solid.layers()));
    filled.resize(static_cast<std::size_t>(solid.layers()));
    for (std::int32_t layer = solid.firstprinted(); layer <= solid.lastprinted(); ++layer) {
        const TSheetSplit split(extentof(solid, layer), width, height, smallestCell);
        std::vector<bool> holds(static_cast<std::size_t>(split.sheets()));
        for (std::int32_t sheet = 0; sheet < split.sheets(); ++sheet)
            holds[static_cast<std::size_t>(sheet)] = anyblock(solid, layer, split.part(sheet));
        cuts[static_cast<std::size_t>(layer)] = split;
        filled[static_cast<std::size_t>(layer)] = std::move(holds);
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
    const std::int32_t end = solid.lastprinted() + 1;
    for (std::int32_t first = solid.firstprinted(); first < end; first += perpage) {
        TPlanPage page = pageof(TPlanPage::TKind::materials, first);
        page.lines = std::min(perpage, end - first);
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
        painttotals(canvas, solid, layout, paper);
        break;
    case TPlanPage::TKind::materials:
        painttable(canvas, tablewords(solid, layout, what.layer, what.lines, firstsheet, firstrows), paper);
        break;
    case TPlanPage::TKind::layer:
        paintcompact(canvas, solid, what.layer, paper);
        break;
    case TPlanPage::TKind::sheet:
        paintsheet(canvas, solid, what, split(what.layer), filled[static_cast<std::size_t>(what.layer)], paper);
        break;
    case TPlanPage::TKind::rows:
        paintrows(canvas, solid, what, paper);
        break;
    }
    paintpagenumber(canvas, page, count(), paper);
}
