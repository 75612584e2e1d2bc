#include "rowlines.h"

#include "plansolid.h"

#include "core/wrapatblanks.h"
#include "pointer/pointertexts.h"

namespace rowlines {

namespace {

std::vector<std::int32_t> blocksinrow(const TPlanSolid& solid, std::int32_t layer, std::int32_t row)
{
    std::vector<std::int32_t> columns;
    for (std::int32_t column = 0; column < solid.columns(); ++column) {
        if (solid.solid(layer, column, row))
            columns.push_back(column);
    }
    return columns;
}

} // namespace

// At least the advance of each character in DejaVu Sans, the plan's font:
// digits 636, blanks and commas 318, the en dash 500, no letter wider than 820.
std::size_t textwidth(const std::string& text)
{
    std::size_t sum = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        if (c >= '0' && c <= '9')
            sum += 640;
        else if (c == ' ' || c == ',' || c == '.' || c == ':')
            sum += 320;
        else if (text.compare(i, 3, "\xE2\x80\x93") == 0)
            sum += 500;
        else
            sum += 820;
    }
    return sum;
}

std::string norows(std::int32_t first, std::int32_t last)
{
    std::vector<std::int32_t> rows;
    for (std::int32_t row = first; row <= last; ++row)
        rows.push_back(row);
    return std::string(first == last ? "No blocks in row " : "No blocks in rows ") + pointertexts::runs(rows);
}

std::vector<TRowLine> layerrows(const TPlanSolid& solid, std::int32_t layer)
{
    std::vector<TRowLine> lines;
    std::int32_t emptyfrom = -1;
    auto endempty = [&](std::int32_t row) {
        if (emptyfrom >= 0)
            lines.push_back(TRowLine{emptyfrom, row - 1, norows(emptyfrom, row - 1)});
        emptyfrom = -1;
    };
    for (std::int32_t row = 0; row < solid.rows(); ++row) {
        const std::vector<std::int32_t> columns = blocksinrow(solid, layer, row);
        if (columns.empty()) {
            if (emptyfrom < 0)
                emptyfrom = row;
            continue;
        }
        endempty(row);
        lines.push_back(TRowLine{row, row, pointertexts::blocksLine("Row", row, columns)});
    }
    endempty(solid.rows());
    return lines;
}

std::vector<std::string> wrap(const std::string& text, std::size_t room)
{
    return wrapatblanks(text, room, textwidth);
}

} // namespace rowlines
