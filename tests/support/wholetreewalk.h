#pragma once

#include "core/canvas.h"
#include "core/round.h"
#include "sponge/mengercube.h"

#include <cstdint>

// The plain walks of the sponge that visit every cube of the tree for every
// question: the yardstick that the model's own walks are checked and timed
// against.
namespace wholetreewalk {

inline std::int32_t count(const TMengerCube& cube, std::int32_t layer)
{
    if (!cube.iterated)
        return cube.height == layer ? 1 : 0;
    std::int32_t total = 0;
    for (int s = 0; s < 27; ++s) {
        if (const TMengerCube* sub = cube.sub(s))
            total += count(*sub, layer);
    }
    return total;
}

inline void draw(const TMengerCube& cube, TCanvas& canvas, std::int32_t dz)
{
    if (cube.iterated) {
        for (int s = 0; s < 27; ++s) {
            if (const TMengerCube* sub = cube.sub(s))
                draw(*sub, canvas, dz);
        }
        return;
    }
    if (cube.height != dz)
        return;
    canvas.Brush.Color = clBlack;
    canvas.Pen.Color = clWhite;
    canvas.Rectangle(Round(cube.x), Round(cube.y), Round(cube.x + cube.length), Round(cube.y + cube.length));
}

// The rest from layer up to m - 1, one whole walk per layer.
inline std::int32_t rest(const TMengerCube& root, std::int32_t layer, std::int32_t m)
{
    std::int32_t total = 0;
    for (std::int32_t l = layer; l < m; ++l)
        total += count(root, l);
    return total;
}

} // namespace wholetreewalk
