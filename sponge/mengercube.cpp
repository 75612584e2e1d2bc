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
    return countslice(layer, layersbelow());
}

void TMengerCube::draw(TCanvas& canvas, std::int32_t dz) const
{
    drawslice(canvas, dz, layersbelow());
}

std::int64_t TMengerCube::layersbelow() const
{
    std::int64_t layers = 1;
    for (const TMengerCube* cube = this; cube->iterated; cube = cube->rcubes[slot(0, 0, 0)].get())
        layers *= 3;
    return layers;
}

// The vertical sub-position k whose sub-cubes hold the layer, or -1 when no
// leaf below this cube lies in it.
int TMengerCube::slice(std::int32_t layer, std::int64_t layers) const
{
    const std::int64_t offset = layer - std::int64_t{height} * layers;
    if (offset < 0 || offset >= layers)
        return -1;
    return static_cast<int>(offset / (layers / 3));
}

std::int32_t TMengerCube::countslice(std::int32_t layer, std::int64_t layers) const
{
    if (!iterated)
        return height == layer ? 1 : 0;
    const int k = slice(layer, layers);
    if (k < 0)
        return 0;
    // One split above the leaves, every kept sub-cube of the slice is a leaf
    // of this very layer: they are counted without visiting them one by one.
    const bool leavesBelow = layers == 3;
    std::int32_t total = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const TMengerCube* sub = rcubes[slot(i, j, k)].get();
            if (sub)
                total += leavesBelow ? 1 : sub->countslice(layer, layers / 3);
        }
    }
    return total;
}

void TMengerCube::drawslice(TCanvas& canvas, std::int32_t dz, std::int64_t layers) const
{
    if (!iterated) {
        if (height != dz)
            return;
        canvas.Brush.Color = clBlack;
        canvas.Pen.Color = clWhite;
        canvas.Rectangle(Round(x), Round(y), Round(x + length), Round(y + length));
        return;
    }
    const int k = slice(dz, layers);
    if (k < 0)
        return;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (const auto& sub = rcubes[slot(i, j, k)])
                sub->drawslice(canvas, dz, layers / 3);
        }
    }
}
