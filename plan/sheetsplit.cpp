#include "sheetsplit.h"

#include <algorithm>

namespace {

std::int32_t cuts(std::int32_t cells, std::int32_t fits)
{
    return std::max((cells + fits - 1) / fits, 1);
}

// The first cell of part i of count along a side of cells.
std::int32_t edge(std::int32_t i, std::int32_t cells, std::int32_t count)
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(i) * cells / count);
}

} // namespace

TSheetSplit::TSheetSplit(std::int32_t across, std::int32_t width, std::int32_t height, std::int32_t smallest)
    : TSheetSplit(TPart{0, std::max(across, 0), 0, std::max(across, 0)}, width, height, smallest)
{
}

TSheetSplit::TSheetSplit(TPart whole, std::int32_t width, std::int32_t height, std::int32_t smallest)
    : all(whole)
{
    all.columns = std::max(all.columns, 0);
    all.rows = std::max(all.rows, 0);
    const std::int32_t room = std::max(std::min(width, height), 1);
    const std::int32_t fits = std::max(room / std::max(smallest, 1), 1);
    sheetsalong = cuts(all.columns, fits);
    sheetsdown = cuts(all.rows, fits);
    const std::int32_t widest = std::max({(all.columns + sheetsalong - 1) / sheetsalong,
                                          (all.rows + sheetsdown - 1) / sheetsdown, 1});
    cellside = std::max(room / widest, 1);
}

TSheetSplit::TPart TSheetSplit::part(std::int32_t sheet) const
{
    const std::int32_t column = sheet % sheetsalong;
    const std::int32_t row = sheet / sheetsalong;
    const std::int32_t left = edge(column, all.columns, sheetsalong);
    const std::int32_t top = edge(row, all.rows, sheetsdown);
    return TPart{all.firstcolumn + left, edge(column + 1, all.columns, sheetsalong) - left, all.firstrow + top,
                 edge(row + 1, all.rows, sheetsdown) - top};
}
