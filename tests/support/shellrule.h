#pragma once

#include <cstdint>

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

} // namespace shellrule
