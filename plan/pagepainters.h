#pragma once

#include "planpage.h"
#include "sheetsplit.h"

#include <cstdint>
#include <vector>

class TCanvas;
struct TPlanSolid;
struct TTableWords;

// Painting each kind of a plan's page onto a blank white sheet, in canvas
// units of a tenth of a millimetre: the totals with the whole solid in 3D,
// a page of the table, a layer on one page, a sheet of a layer with its
// rulers, outlines and map, a page of rows, and every page's number. Every
// line of text stays inside the page's margins.

void painttotals(TCanvas& canvas, const TPlanSolid& solid, TPlanLayout layout, TPaper paper);
void painttable(TCanvas& canvas, const TTableWords& words, TPaper paper);
// A layer of the compact layout, as large as the page allows.
void paintcompact(TCanvas& canvas, const TPlanSolid& solid, std::int32_t layer, TPaper paper);
// One sheet of a layer as split cuts it; filled says, one flag a sheet,
// which of the layer's sheets hold a block.
void paintsheet(TCanvas& canvas, const TPlanSolid& solid, const TPlanPage& page, const TSheetSplit& split,
                const std::vector<bool>& filled, TPaper paper);
void paintrows(TCanvas& canvas, const TPlanSolid& solid, const TPlanPage& page, TPaper paper);
// "Page 56 of 692" at the page's foot.
void paintpagenumber(TCanvas& canvas, std::int32_t page, std::int32_t pages, TPaper paper);
