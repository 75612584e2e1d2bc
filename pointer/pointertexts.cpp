#include "pointertexts.h"

#include "core/builderwords.h"
#include "pointer/pasteoffset.h"

namespace pointertexts {

namespace {

constexpr const char* enDash = "\xE2\x80\x93";

std::string shownWords(TCellShown shown)
{
    switch (shown) {
    case TCellShown::block:
        return "block";
    case TCellShown::below:
        return "block of the layer below";
    case TCellShown::none:
        break;
    }
    return "no block";
}

std::string cellLine(const TDrawnLayer& drawn, TCellPlace cell, const TWorldPlace& place)
{
    const TPasteOffset offset = offsetfrompaste(drawn.columnCount(), drawn.rowCount(), cell, drawn.layer());
    const std::string where = place.set ? " " + worldwords(place, offset) : ", " + offsetwords(offset);
    return "Column " + std::to_string(cell.column) + ", row " + std::to_string(cell.row) + ": " +
           shownWords(drawn.at(cell)) + where;
}

} // namespace

std::string runs(const std::vector<std::int32_t>& numbers)
{
    std::string text;
    for (std::size_t first = 0; first < numbers.size();) {
        std::size_t last = first;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1)
            ++last;
        if (!text.empty())
            text += ", ";
        text += std::to_string(numbers[first]);
        if (last > first)
            text += enDash + std::to_string(numbers[last]);
        first = last + 1;
    }
    return text;
}

std::string blocksLine(const std::string& what, std::int32_t index, const std::vector<std::int32_t>& numbers)
{
    const std::string start = what + " " + std::to_string(index) + ": ";
    if (numbers.empty())
        return start + "no blocks";
    return start + counted(static_cast<std::int64_t>(numbers.size()), "block", "blocks") + " at " + runs(numbers);
}

TLines at(const TDrawnLayer& drawn, std::int32_t x, std::int32_t y, const TWorldPlace& place)
{
    const std::optional<TCellPlace> cell = drawn.cellAt(x, y);
    if (drawn.nothing() || !cell)
        return {};
    return {cellLine(drawn, *cell, place), blocksLine("Row", cell->row, drawn.blocksInRow(cell->row)),
            blocksLine("Column", cell->column, drawn.blocksInColumn(cell->column))};
}

std::string drawnline(const TDrawnLayer& drawn)
{
    if (drawn.nothing())
        return "Nothing drawn yet";
    const TShape& shape = drawn.shape();
    const std::string layer = shape.name() + ": layer " + std::to_string(drawn.layer());
    // The layer field may hold a layer past a smaller solid's last until it
    // is left; only the gray layer below then shows.
    if (drawn.layer() >= shape.layers())
        return layer + " is past the last layer, " + std::to_string(shape.layers() - 1);
    return layer + " of " + std::to_string(shape.layers());
}

} // namespace pointertexts
