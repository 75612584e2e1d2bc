#include "worldplace.h"

namespace {

std::string signedNumber(std::int64_t n)
{
    return n < 0 ? "\u2212" + std::to_string(-n) : std::to_string(n);
}

std::string boundsWords()
{
    return "x and z must lie between \u221230,000,000 and 30,000,000, y between \u221264 and 319";
}

} // namespace

std::string TWorldPlace::refusal(std::int64_t x, std::int64_t y, std::int64_t z)
{
    const auto outside = [](std::int64_t v, std::int64_t low, std::int64_t high) { return v < low || v > high; };
    std::string what;
    if (outside(x, -horizontalBound, horizontalBound))
        what = "x " + signedNumber(x);
    else if (outside(y, lowestY, highestY))
        what = "y " + signedNumber(y);
    else if (outside(z, -horizontalBound, horizontalBound))
        what = "z " + signedNumber(z);
    if (what.empty())
        return {};
    return "The place " + what + " is outside the world: " + boundsWords() + ".";
}

TWorldPlace TWorldPlace::at(std::int64_t x, std::int64_t y, std::int64_t z, std::string& refused)
{
    refused = refusal(x, y, z);
    if (!refused.empty())
        return {};
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), static_cast<std::int32_t>(z), true};
}

std::int32_t pastecell(std::int32_t across)
{
    return across / 2;
}

TOffset offsetfrompaste(std::int32_t across, TCellPlace cell, std::int32_t layer)
{
    const std::int32_t centre = pastecell(across);
    return {cell.column - centre, cell.row - centre, layer};
}

std::string offsetwords(TOffset offset)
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

std::string worldwords(const TWorldPlace& place, TOffset offset)
{
    return "at x " + signedNumber(std::int64_t{place.x} + offset.east) + ", y " +
           signedNumber(std::int64_t{place.y} + offset.up) + ", z " + signedNumber(std::int64_t{place.z} + offset.south);
}
