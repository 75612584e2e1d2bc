#include "mengercube.h"

#include "core/canvas.h"
#include "core/round.h"

bool issolid(std::int32_t i, std::int32_t j, std::int32_t k)
{
    return (i == 1) + (j == 1) + (k == 1) < 2;
}

TMengerCube::TMengerCube(double nx, double ny, double nz, double nlength, std::int32_t nheight)
    : x(nx), y(ny), z(nz), height(nheight), length(nlength)
{
}

void TMengerCube::iterate()
{
    const double nl = length / 3;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                if (!issolid(i, j, k))
                    continue;
                auto& sub = rcubes[slot(i, j, k)];
                if (iterated)
                    sub->iterate();
                else
                    sub = std::make_unique<TMengerCube>(x + i * nl, y + j * nl, z + k * nl, nl, height * 3 + k);
            }
        }
    }
    iterated = true;
}

std::int32_t TMengerCube::count(std::int32_t layer) const
{
    if (!iterated)
        return height == layer ? 1 : 0;
    std::int32_t total = 0;
    for (const auto& sub : rcubes) {
        if (sub)
            total += sub->count(layer);
    }
    return total;
}

void TMengerCube::draw(TCanvas& canvas, std::int32_t dz) const
{
    if (iterated) {
        for (const auto& sub : rcubes) {
            if (sub)
                sub->draw(canvas, dz);
        }
        return;
    }
    if (height != dz)
        return;
    canvas.Brush.Color = clBlack;
    canvas.Pen.Color = clWhite;
    canvas.Rectangle(Round(x), Round(y), Round(x + length), Round(y + length));
}
