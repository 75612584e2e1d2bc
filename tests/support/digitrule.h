#pragma once

#include <cstdint>

// The blocks of the sponge worked out without the tree: write the layer in
// base 3 with one digit for each split; every digit 0 or 2 multiplies by 8 and
// every digit 1 by 4.
namespace digitrule {

inline std::int64_t layers(int splits)
{
    std::int64_t n = 1;
    for (int i = 0; i < splits; ++i)
        n *= 3;
    return n;
}

inline std::int64_t blocks(std::int64_t layer, int splits)
{
    if (layer < 0 || layer >= layers(splits))
        return 0;
    std::int64_t product = 1;
    for (int i = 0; i < splits; ++i, layer /= 3)
        product *= layer % 3 == 1 ? 4 : 8;
    return product;
}

// The blocks of every layer from layer up to size - 1.
inline std::int64_t rest(std::int64_t layer, std::int64_t size, int splits)
{
    std::int64_t sum = 0;
    for (std::int64_t l = layer < 0 ? 0 : layer; l < size; ++l)
        sum += blocks(l, splits);
    return sum;
}

// Cell (x, y, z) of a sponge split that many times is solid when no base-3
// digit position has two or more of x, y, z equal to 1.
inline bool solid(std::int64_t x, std::int64_t y, std::int64_t z, int splits)
{
    const std::int64_t n = layers(splits);
    if (x < 0 || y < 0 || z < 0 || x >= n || y >= n || z >= n)
        return false;
    for (int i = 0; i < splits; ++i, x /= 3, y /= 3, z /= 3) {
        if ((x % 3 == 1) + (y % 3 == 1) + (z % 3 == 1) >= 2)
            return false;
    }
    return true;
}

} // namespace digitrule
