#pragma once

#include "planpage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Where things go on a plan's page, in tenths of a millimetre: shared by the
// page list, which works out what fits a page, and the painters, which put
// it there.
namespace pagemeasures {

constexpr std::int32_t margin = 150;
constexpr std::int32_t headingHeight = 60;
constexpr std::int32_t sheetHeadingHeight = 40;
constexpr std::int32_t lineHeight = 40;
constexpr std::int32_t lineSpacing = 60;
constexpr std::int32_t rowSpacing = 50;
constexpr std::int32_t rowIndent = 60;
// The font's size is three quarters of its line's height.
constexpr std::int32_t rowFontSize = lineHeight * 3 / 4;
constexpr std::int32_t rulerHeight = 30;
constexpr std::int32_t rulerGap = 15;
constexpr std::int32_t rulerStep = 5;
// Room for the numbers on each edge of a sheet's grid.
constexpr std::int32_t rulerRoom = 60;
// What a sheet's grid leaves above it: its heading and up to three lines.
constexpr std::int32_t sheetTop = margin + sheetHeadingHeight + lineSpacing + 3 * lineSpacing;
// 5 mm.
constexpr std::int32_t smallestCell = 50;
constexpr std::int32_t mapCell = 40;
// A list of rows on a page: its heading, then its pieces; between two lists
// a blank piece.
constexpr std::int32_t rowsHeading = sheetHeadingHeight + lineSpacing;
// The page's number, in the bottom margin.
constexpr std::int32_t footerGap = 40;
// The table of materials: under its heading two lines that say what its
// columns are, then the columns' names; where its lines begin.
constexpr std::int32_t tableTop = margin + headingHeight + lineSpacing + 3 * lineSpacing;

// The room a page has for lists of rows.
inline std::int32_t rowsroom(TPaper paper)
{
    return std::max(paper.height - 2 * margin, rowsHeading + rowSpacing);
}

// The room a list of so many pieces takes, its heading with it.
inline std::int32_t listheight(std::size_t pieces)
{
    return rowsHeading + static_cast<std::int32_t>(pieces) * rowSpacing;
}

// How many lines of the table a page holds.
inline std::int32_t tablelines(TPaper paper)
{
    return std::max((paper.height - margin - tableTop - lineHeight) / rowSpacing + 1, 1);
}

// The width of a line of rows, in thousandths of its font's size.
inline std::size_t rowroom(TPaper paper)
{
    return static_cast<std::size_t>(std::max(paper.width - 2 * margin - rowIndent, rowFontSize)) * 1000 / rowFontSize;
}

// The width of a line of text in the font of a line so high, in thousandths
// of the font's size: the page's width inside its margins.
inline std::size_t lineroom(TPaper paper, std::int32_t height)
{
    const std::int32_t size = std::max(height * 3 / 4, 1);
    return static_cast<std::size_t>(std::max(paper.width - 2 * margin, size)) * 1000 / static_cast<std::size_t>(size);
}

} // namespace pagemeasures
