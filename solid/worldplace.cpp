#include "worldplace.h"

#include <algorithm>

std::int32_t pastecell(std::int32_t across)
{
    return across / 2;
}

namespace {

// The number without its sign, the most negative one included.
std::uint64_t magnitude(std::int64_t n)
{
    return n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

} // namespace

std::string signedNumber(std::int64_t n)
{
    return (n < 0 ? "\u2212" : "") + std::to_string(magnitude(n));
}

namespace {

// "\u221229,999,960": as signedNumber, its digits in groups of three.
std::string groupedNumber(std::int64_t n)
{
    const std::string digits = std::to_string(magnitude(n));
    std::string grouped = n < 0 ? "\u2212" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// The paste point's bounds for one solid: every cell of every layer within
// the world's, x by the solid's columns and z by its rows. A solid of
// nothing is taken as one block.
struct TPlaceBounds {
    std::int64_t lowX;
    std::int64_t highX;
    std::int64_t lowZ;
    std::int64_t highZ;
    std::int64_t highY;

    explicit TPlaceBounds(const TShape& shape)
    {
        const std::int32_t columns = std::max(shape.columns(), 1);
        const std::int32_t rows = std::max(shape.rows(), 1);
        const std::int32_t layers = std::max(shape.layers(), 1);
        lowX = lowest(columns);
        highX = highest(columns);
        lowZ = lowest(rows);
        highZ = highest(rows);
        highY = TWorldPlace::highestY - (layers - 1);
    }

    static std::int64_t lowest(std::int32_t cells) { return -TWorldPlace::horizontalBound + pastecell(cells); }
    static std::int64_t highest(std::int32_t cells)
    {
        return TWorldPlace::horizontalBound - (cells - 1 - pastecell(cells));
    }
};

std::string betweenWords(std::int64_t low, std::int64_t high)
{
    return "between " + groupedNumber(low) + " and " + groupedNumber(high);
}

std::string boundsWords(const TPlaceBounds& bounds)
{
    const std::string across = bounds.lowX == bounds.lowZ && bounds.highX == bounds.highZ
                                   ? "x and z must lie " + betweenWords(bounds.lowX, bounds.highX)
                                   : "x must lie " + betweenWords(bounds.lowX, bounds.highX) + ", z " +
                                         betweenWords(bounds.lowZ, bounds.highZ);
    return "its blocks must stay within x and z \u00B1" + groupedNumber(TWorldPlace::horizontalBound) + " and y " +
           signedNumber(TWorldPlace::lowestY) + " to " + signedNumber(TWorldPlace::highestY) + ", so " + across +
           ", y between " + signedNumber(TWorldPlace::lowestY) + " and " + signedNumber(bounds.highY);
}

} // namespace

std::string TWorldPlace::outside(const TShape& shape, std::int64_t x, std::int64_t y, std::int64_t z)
{
    const TPlaceBounds bounds(shape);
    const auto beyond = [](std::int64_t v, std::int64_t low, std::int64_t high) { return v < low || v > high; };
    std::string what;
    if (beyond(x, bounds.lowX, bounds.highX))
        what = "x " + signedNumber(x);
    else if (beyond(y, lowestY, bounds.highY))
        what = "y " + signedNumber(y);
    else if (beyond(z, bounds.lowZ, bounds.highZ))
        what = "z " + signedNumber(z);
    if (what.empty())
        return {};
    return what + " is outside the world for this solid: " + boundsWords(bounds);
}

std::string TWorldPlace::refusal(const TShape& shape, std::int64_t x, std::int64_t y, std::int64_t z)
{
    const std::string why = outside(shape, x, y, z);
    return why.empty() ? why : "The place " + why + ".";
}

TWorldPlace TWorldPlace::at(const TShape& shape, std::int64_t x, std::int64_t y, std::int64_t z, std::string& refused)
{
    refused = refusal(shape, x, y, z);
    if (!refused.empty())
        return {};
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), static_cast<std::int32_t>(z), true};
}

std::string TWorldPlace::heightwords(std::int32_t layer) const
{
    return "y " + signedNumber(std::int64_t{y} + layer);
}
