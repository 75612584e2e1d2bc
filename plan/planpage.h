#pragma once

#include <cstdint>
#include <vector>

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

// What one page of a plan shows.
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
