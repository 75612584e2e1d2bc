#include "sheetsplit.h"

#include <algorithm>

TSheetSplit::TSheetSplit(std::int32_t across, std::int32_t width, std::int32_t height, std::int32_t smallest)
    : across(std::max(across, 0))
{
    const std::int32_t room = std::max(std::min(width, height), 1);
    const std::int32_t fits = std::max(room / std::max(smallest, 1), 1);
    perside = std::max((this->across + fits - 1) / fits, 1);
    const std::int32_t widest = std::max((this->across + perside - 1) / perside, 1);
    cellside = std::max(room / widest, 1);
}

std::int32_t TSheetSplit::edge(std::int32_t i) const
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(i) * across / perside);
}

TSheetSplit::TPart TSheetSplit::part(std::int32_t sheet) const
{
    const std::int32_t column = sheet % perside;
    const std::int32_t row = sheet / perside;
    return TPart{edge(column), edge(column + 1) - edge(column), edge(row), edge(row + 1) - edge(row)};
}
