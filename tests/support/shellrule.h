#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace shellrule {

// A wall of t blocks, measured as a builder would: in a grid of d cells each
// way whose corner is the origin, the ball's centre is at d / 2 on every axis
// and cell (i, j, k) has its centre at (i + 1/2, j + 1/2, k + 1/2). The cell
// is set when that centre is nearer the ball's centre than the outer radius
// d / 2 and farther than the inner one, d / 2 - t; an inner radius below 0
// leaves nothing hollow. The squared distances are quarters of whole numbers
// and so exact in a double. A dome keeps the sphere's layers d / 2 (rounded
// down) to d - 1 as its layers 0 up, so it has d - d / 2 of them.
inline std::int64_t layersOf(std::int64_t d, bool dome)
{
    return dome ? d - d / 2 : d;
}

inline bool inSolid(std::int64_t d, std::int64_t t, bool dome, std::int64_t i, std::int64_t j, std::int64_t k)
{
    if (i < 0 || j < 0 || k < 0 || i >= d || j >= d || k >= layersOf(d, dome))
        return false;
    const double outer = static_cast<double>(d) / 2.0;
    const double inner = outer - static_cast<double>(t);
    const std::int64_t layer = dome ? k + d / 2 : k;
    const double x = static_cast<double>(i) + 0.5 - outer;
    const double y = static_cast<double>(j) + 0.5 - outer;
    const double z = static_cast<double>(layer) + 0.5 - outer;
    const double distance2 = x * x + y * y + z * z;
    const bool inside = distance2 < outer * outer;
    const bool beyondhollow = inner < 0.0 || distance2 > inner * inner;
    return inside && beyondhollow;
}

// The designed shell is the wall of one block.
inline bool inShell(std::int64_t d, std::int64_t i, std::int64_t j, std::int64_t k)
{
    return inSolid(d, 1, false, i, j, k);
}

inline std::int64_t cells(std::int64_t d, std::int64_t layer)
{
    std::int64_t n = 0;
    for (std::int64_t i = 0; i < d; ++i) {
        for (std::int64_t j = 0; j < d; ++j)
            n += inShell(d, i, j, layer);
    }
    return n;
}

inline std::int64_t rest(std::int64_t d, std::int64_t layer, std::int64_t size)
{
    std::int64_t sum = 0;
    for (std::int64_t l = layer < 0 ? 0 : layer; l < size; ++l)
        sum += cells(d, l);
    return sum;
}

inline std::int64_t cellsOf(std::int64_t d, std::int64_t t, bool dome, std::int64_t layer)
{
    std::int64_t n = 0;
    for (std::int64_t i = 0; i < d; ++i) {
        for (std::int64_t j = 0; j < d; ++j)
            n += inSolid(d, t, dome, i, j, layer);
    }
    return n;
}

inline std::int64_t restOf(std::int64_t d, std::int64_t t, bool dome, std::int64_t layer)
{
    std::int64_t sum = 0;
    for (std::int64_t l = layer < 0 ? 0 : layer; l < layersOf(d, dome); ++l)
        sum += cellsOf(d, t, dome, l);
    return sum;
}

// "Dome, diameter 20, wall 3": the wall named when it is more than 1, and
// "solid" for one of d / 2 or more; not at all for a diameter of 1 or 2,
// whose one-block shell is every cell.
inline std::string nameOf(std::int64_t d, std::int64_t t, const std::string& lead,
                          const std::string& sep, const std::string& kind)
{
    const std::string wall = t <= 1 || d <= 2 ? ""
                             : 2 * t >= d     ? lead + "solid"
                                              : lead + "wall" + sep + std::to_string(t);
    return kind + std::to_string(d) + wall;
}

inline std::string titleOf(std::int64_t d, std::int64_t t, bool dome)
{
    return nameOf(d, t, ", ", " ", dome ? "Dome, diameter " : "Sphere, diameter ");
}

inline std::string stemOf(std::int64_t d, std::int64_t t, bool dome)
{
    return nameOf(d, t, "-", "-", dome ? "dome-" : "sphere-");
}

// The table the wall and the dome are checked over: diameters 0 to 64, and
// for each the walls 1, 2, 3, half the diameter, the thinnest that fills the
// ball ((d + 1) / 2, which an odd diameter needs) and 32, each once.
inline std::vector<std::pair<int, int>> wallcases()
{
    std::vector<std::pair<int, int>> cases;
    for (int d : {0, 1, 2, 3, 5, 10, 20, 21, 63, 64}) {
        for (int t : {1, 2, 3, d / 2, (d + 1) / 2, 32}) {
            if (t >= 1 && std::find(cases.begin(), cases.end(), std::pair{d, t}) == cases.end())
                cases.emplace_back(d, t);
        }
    }
    return cases;
}

} // namespace shellrule
