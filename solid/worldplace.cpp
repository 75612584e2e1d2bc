#include "worldplace.h"

std::string signedNumber(std::int64_t n)
{
    return n < 0 ? "\u2212" + std::to_string(-n) : std::to_string(n);
}

namespace {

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

std::string TWorldPlace::heightwords(std::int32_t layer) const
{
    return "y " + signedNumber(std::int64_t{y} + layer);
}
