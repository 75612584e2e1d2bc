#pragma once

#include <cstdint>

// How a layer is cut into sheets so that every cell is at least a given size
// on the paper: the layer, square, is cut the same number of times along its
// columns and its rows, into parts as even as the count allows. A layer that
// fits whole at that size is one sheet, its cells as large as the room allows.
class TSheetSplit
{
public:
    // The columns and rows one sheet holds, in the solid's own numbering.
    struct TPart {
        std::int32_t firstcolumn = 0;
        std::int32_t columns = 0;
        std::int32_t firstrow = 0;
        std::int32_t rows = 0;
    };

    TSheetSplit() = default;
    // across cells each way into a room of width by height, cells at least
    // smallest across.
    TSheetSplit(std::int32_t across, std::int32_t width, std::int32_t height, std::int32_t smallest);

    // Sheets along each side, and in all.
    std::int32_t side() const { return perside; }
    std::int32_t sheets() const { return perside * perside; }
    // Sheets count from 0, along the top row of parts first.
    TPart part(std::int32_t sheet) const;
    // The side of a cell, the same on every sheet.
    std::int32_t cell() const { return cellside; }

private:
    // The first cell of part i of a side, i from 0 to perside.
    std::int32_t edge(std::int32_t i) const;

    std::int32_t across = 0;
    std::int32_t perside = 1;
    std::int32_t cellside = 1;
};
