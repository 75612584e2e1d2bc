#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TPlanSolid;

// The blocks of a layer written out row by row, as the window's pointer group
// words a row ("Row 38: 24 blocks at 0–2, 6–8"), for the pages that follow a
// layer's sheets. Neighbouring rows without a block share one line.
namespace rowlines {

// One line of the list: the rows it speaks of and what it says.
struct TRowLine {
    std::int32_t firstrow = 0;
    std::int32_t lastrow = 0;
    std::string text;
};

std::vector<TRowLine> layerrows(const TPlanSolid& solid, std::int32_t layer);

// "No blocks in rows 9–17", "No blocks in row 9".
std::string norows(std::int32_t first, std::int32_t last);

// At least the width of the text in the plan's font, in thousandths of the
// font's size.
std::size_t textwidth(const std::string& text);

// The text cut at blanks into pieces no wider than room, in thousandths of the
// font's size; a word wider than that stands alone. A run such as "6–8" holds
// no blank, so it is never cut.
std::vector<std::string> wrap(const std::string& text, std::size_t room);

} // namespace rowlines
