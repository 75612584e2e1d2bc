#pragma once

#include "offsetrule.h"

#include <cstdint>
#include <string>

// The paste point's bounds worked out without the program: every block of
// the solid stays inside the game world, x and z within ±30,000,000 and y
// from −64 to 319. A layer's blocks run from middle(across) west of the
// paste point to across − 1 − middle(across) east of it, and as far north
// and south; its layers climb from the paste point's y.
namespace worldrule {

inline constexpr std::int64_t reach = 30'000'000;
inline constexpr std::int64_t floor = -64;
inline constexpr std::int64_t roof = 319;

inline std::int64_t lowestX(std::int64_t across)
{
    return -reach + offsetrule::middle(across);
}

inline std::int64_t highestX(std::int64_t across)
{
    return reach - (across - 1 - offsetrule::middle(across));
}

inline std::int64_t highestY(std::int64_t layers)
{
    return roof + 1 - layers;
}

// "−29,999,960": the digits in threes from the right, the minus a true one.
inline std::string grouped(std::int64_t n)
{
    if (n < 0)
        return "\u2212" + grouped(-n);
    if (n < 1000)
        return std::to_string(n);
    const std::string low = std::to_string(1000 + n % 1000).substr(1);
    return grouped(n / 1000) + "," + low;
}

// Why a place whose coordinate `what` ("y 320") lies outside a solid's
// bounds is refused, as the build file's reason follows "its place ".
inline std::string outside(const std::string& what, std::int64_t across, std::int64_t layers)
{
    return what + " is outside the world for this solid: its blocks must stay within x and z \u00B1" +
           grouped(reach) + " and y " + offsetrule::signedWorld(floor) + " to " + offsetrule::signedWorld(roof) +
           ", so x and z must lie between " + grouped(lowestX(across)) + " and " + grouped(highestX(across)) +
           ", y between " + offsetrule::signedWorld(floor) + " and " + offsetrule::signedWorld(highestY(layers));
}

// The same for a solid of columns east–west and rows north–south that
// differ: x bounded by the columns, z by the rows.
inline std::string outside(const std::string& what, std::int64_t columns, std::int64_t rows, std::int64_t layers)
{
    return what + " is outside the world for this solid: its blocks must stay within x and z \u00B1" +
           grouped(reach) + " and y " + offsetrule::signedWorld(floor) + " to " + offsetrule::signedWorld(roof) +
           ", so x must lie between " + grouped(lowestX(columns)) + " and " + grouped(highestX(columns)) +
           ", z between " + grouped(lowestX(rows)) + " and " + grouped(highestX(rows)) + ", y between " +
           offsetrule::signedWorld(floor) + " and " + offsetrule::signedWorld(highestY(layers));
}

// The error box's words for the same place.
inline std::string refusal(const std::string& what, std::int64_t across, std::int64_t layers)
{
    return "The place " + outside(what, across, layers) + ".";
}

} // namespace worldrule
