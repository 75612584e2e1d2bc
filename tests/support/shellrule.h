#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The sphere's shell in whole numbers, without the model: with a = 2i - d + 1,
// b = 2j - d + 1, e = 2k - d + 1 and Q = a² + b² + e², cell (i, j, k) of a
// sphere of diameter d is set when Q < d² and, for d >= 2, Q > (d - 2)².
namespace shellrule {

inline bool inShell(std::int64_t d, std::int64_t i, std::int64_t j, std::int64_t k)
{
    if (i < 0 || j < 0 || k < 0 || i >= d || j >= d || k >= d)
        return false;
    if (d == 1)
        return true;
    const std::int64_t a = 2 * i - d + 1;
    const std::int64_t b = 2 * j - d + 1;
    const std::int64_t e = 2 * k - d + 1;
    const std::int64_t q = a * a + b * b + e * e;
    return q < d * d && q > (d - 2) * (d - 2);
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

// A wall of t blocks: a = 2i - d + 1, b = 2j - d + 1, e = 2k - d + 1, Q = a² +
// b² + e²; cell (i, j, k) is set when Q < d² and, where d - 2t > 0, Q > (d -
// 2t)². A dome keeps the sphere's layers d / 2 (rounded down) to d - 1 as its
// layers 0 up, so it has d - d / 2 of them.
inline std::int64_t layersOf(std::int64_t d, bool dome)
{
    return dome ? d - d / 2 : d;
}

inline bool inSolid(std::int64_t d, std::int64_t t, bool dome, std::int64_t i, std::int64_t j, std::int64_t k)
{
    if (i < 0 || j < 0 || k < 0 || i >= d || j >= d || k >= layersOf(d, dome))
        return false;
    const std::int64_t below = dome ? d / 2 : 0;
    const std::int64_t a = 2 * i - d + 1;
    const std::int64_t b = 2 * j - d + 1;
    const std::int64_t e = 2 * (k + below) - d + 1;
    const std::int64_t q = a * a + b * b + e * e;
    const std::int64_t inner = d - 2 * t;
    return q < d * d && (inner <= 0 || q > inner * inner);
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
// for each the walls 1, 2, 3, half the diameter and 32, each once.
inline std::vector<std::pair<int, int>> wallcases()
{
    std::vector<std::pair<int, int>> cases;
    for (int d : {0, 1, 2, 3, 5, 10, 20, 21, 63, 64}) {
        for (int t : {1, 2, 3, d / 2, 32}) {
            if (t >= 1 && std::find(cases.begin(), cases.end(), std::pair{d, t}) == cases.end())
                cases.emplace_back(d, t);
        }
    }
    return cases;
}

} // namespace shellrule
