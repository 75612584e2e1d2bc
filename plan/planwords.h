#pragma once

#include "planpage.h"
#include "sheetsplit.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPlanSolid;

// The plan's own words: its headings, the figures of a layer, the totals and
// the lines of the table of materials. The stacks and ordinals they use are
// the builder's words the window uses too (core/builderwords.h).

// "Menger sponge, level 3: layer 5 (6th of 27)", layers counted from 0.
std::string layerheading(const TPlanSolid& solid, std::int32_t layer);
// "…, sheet 2 of 9: columns 27–53, rows 0–26"; a layer of one sheet that
// shows a part of it: "…: columns 16–23, rows 16–23".
std::string sheetheading(const TPlanSolid& solid, std::int32_t layer, std::int32_t sheet,
                         const TSheetSplit& split);
// "…: layer 5 (6th of 81), blocks row by row: rows 0–59", the rows those a
// page lists.
std::string rowsheading(const TPlanSolid& solid, std::int32_t layer, std::int32_t firstrow, std::int32_t lastrow);
// "5–9" for the 5 numbers from 5.
std::string span(std::int32_t first, std::int32_t count);
// "96 blocks (1 stack + 32)".
std::string blockstext(std::int64_t blocks);

// The figures under a layer's heading: its blocks and the rest, and on a
// solid drawn over the layer below, what the gray squares are, where there
// is a layer below.
std::vector<std::string> layerfigures(const TPlanSolid& solid, std::int32_t layer);
// The lines of the first page under the solid's name.
std::vector<std::string> totalslines(const TPlanSolid& solid, TPlanLayout layout);

// A page of the table of materials: its heading, the two lines that say what
// its columns are, and its cells, the columns' names first, then one line a
// layer from first on. sheetspage and rowspage give, per layer, the page
// counted from 0 where its sheets (or its one page) and its rows begin, -1
// where it has none.
struct TTableWords {
    std::string heading;
    std::vector<std::string> explained;
    std::vector<std::vector<std::string>> cells;
};
TTableWords tablewords(const TPlanSolid& solid, TPlanLayout layout, std::int32_t first, std::int32_t lines,
                       const std::vector<std::int32_t>& sheetspage, const std::vector<std::int32_t>& rowspage);
