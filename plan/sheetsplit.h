#pragma once

#include <cstdint>

// How a layer is cut into sheets so that every cell is at least a given size
// on the paper. What is cut is the part of the layer that holds its blocks
// (the whole layer, or the smallest rectangle around the blocks), the same
// number of times along its columns and its rows where it is square, into
// parts as even as the count allows. A part that fits whole at that size is
// one sheet, its cells as large as the room allows.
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
    // The cells of whole, in the same room.
    TSheetSplit(TPart whole, std::int32_t width, std::int32_t height, std::int32_t smallest);

    // What is cut.
    TPart whole() const { return all; }
    // Sheets along the columns, down the rows, and in all.
    std::int32_t along() const { return sheetsalong; }
    std::int32_t down() const { return sheetsdown; }
    std::int32_t sheets() const { return sheetsalong * sheetsdown; }
    // Sheets count from 0, along the top row of parts first.
    TPart part(std::int32_t sheet) const;
    // The side of a cell, the same on every sheet.
    std::int32_t cell() const { return cellside; }

private:
    TPart all;
    std::int32_t sheetsalong = 1;
    std::int32_t sheetsdown = 1;
    std::int32_t cellside = 1;
};
