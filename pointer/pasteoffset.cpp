#include "pasteoffset.h"

TPasteOffset offsetfrompaste(std::int32_t across, TCellPlace cell, std::int32_t layer)
{
    return offsetfrompaste(across, across, cell, layer);
}

TPasteOffset offsetfrompaste(std::int32_t columns, std::int32_t rows, TCellPlace cell, std::int32_t layer)
{
    return {cell.column - pastecell(columns), cell.row - pastecell(rows), layer};
}

std::string offsetwords(TPasteOffset offset)
{
    std::string across;
    if (offset.east != 0)
        across = std::to_string(offset.east < 0 ? -offset.east : offset.east) + (offset.east < 0 ? " west" : " east");
    std::string along;
    if (offset.south != 0)
        along = std::to_string(offset.south < 0 ? -offset.south : offset.south) +
                (offset.south < 0 ? " north" : " south");
    std::string where;
    if (across.empty() && along.empty())
        where = "at the centre";
    else
        where = across + (!across.empty() && !along.empty() ? " and " : "") + along + " of the centre";
    return where + ", " + std::to_string(offset.up) + " up";
}

std::string worldwords(const TWorldPlace& place, TPasteOffset offset)
{
    return "at x " + signedNumber(std::int64_t{place.x} + offset.east) + ", y " +
           signedNumber(std::int64_t{place.y} + offset.up) + ", z " + signedNumber(std::int64_t{place.z} + offset.south);
}
