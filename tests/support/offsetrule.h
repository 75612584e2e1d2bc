#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A cell's place from the paste point, worked out without the program: the
// paste point is the middle cell of a row, or of an even row the first cell
// of its second half; east and south grow with the column and the row, up
// with the layer the solid counts.
namespace offsetrule {

inline std::int64_t middle(std::int64_t across)
{
    return across - 1 - (across - 1) / 2;
}

inline std::string distance(std::int64_t n, const char* more, const char* less)
{
    return std::to_string(n < 0 ? -n : n) + " " + (n < 0 ? less : more);
}

// ", 3 east and 2 north of the centre, 5 up": what follows the cell's block.
inline std::string words(std::int64_t across, std::int64_t column, std::int64_t row, std::int64_t layer)
{
    std::vector<std::string> parts;
    if (column != middle(across))
        parts.push_back(distance(column - middle(across), "east", "west"));
    if (row != middle(across))
        parts.push_back(distance(row - middle(across), "south", "north"));
    std::string where = parts.empty() ? std::string("at the centre") : parts.front();
    if (parts.size() == 2)
        where += " and " + parts.back();
    if (!parts.empty())
        where += " of the centre";
    return ", " + where + ", " + std::to_string(layer) + " up";
}

inline std::string signedWorld(std::int64_t n)
{
    return (n < 0 ? std::string("\u2212") : std::string()) + std::to_string(n < 0 ? -n : n);
}

// " at x 103, y 69, z −195": what follows the block once the paste point
// stands at (x, y, z) in the world.
inline std::string world(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t across, std::int64_t column,
                         std::int64_t row, std::int64_t layer)
{
    return " at x " + signedWorld(x + column - middle(across)) + ", y " + signedWorld(y + layer) + ", z " +
           signedWorld(z + row - middle(across));
}

} // namespace offsetrule
