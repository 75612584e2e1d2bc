#include "sphere.h"

#include "core/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

void TSphere::draw(TCanvas& canvas, std::int32_t layer, std::int32_t size) const
{
    const std::int32_t side = heldside();
    const std::int32_t layers = heldlayers();
    auto pass = [&](std::int32_t k, TColor fill) {
        if (k < 0 || k >= layers)
            return;
        for (std::int32_t i = 0; i < side; ++i) {
            for (std::int32_t j = 0; j < side; ++j) {
                if (!grid[i][j][k])
                    continue;
                canvas.Brush.Color = fill;
                canvas.Pen.Color = clWhite;
                canvas.Rectangle(i * size, j * size, i * size + size, j * size + size);
            }
        }
    };
    if (layer > 0)
        pass(layer - 1, previousLayerGray);
    pass(layer, clBlack);
}

// The designed shell is marked by its own steps; the cells a thicker wall
// adds inside it, and the layers a dome keeps, are the description's.
void TSphere::calculate(std::int32_t d)
{
    diameter = d;
    if (d < 0) {
        throw std::invalid_argument("The diameter " + std::to_string(d)
                                    + " is negative; a sphere needs a diameter of 0 or more.");
    }
    const TShape solid = TShape::sphere(d, wall, dome);
    const bool thicker = solid.wall() > 1;
    const std::int32_t base = solid.base();
    const std::int32_t layers = solid.layers();
    std::vector<std::vector<std::vector<std::uint8_t>>> cells(
        d, std::vector<std::vector<std::uint8_t>>(d, std::vector<std::uint8_t>(layers)));
    const double r = (d - 1) / 2.0;
    for (std::int32_t i = 0; i < d; ++i) {
        for (std::int32_t j = 0; j < d; ++j) {
            for (std::int32_t k = 0; k < layers; ++k) {
                const double dist = getdis(i, j, k + base);
                cells[i][j][k] = (dist < r + 0.5 && dist > r - 0.5) || (thicker && solid.block(i, j, k));
            }
        }
    }
    grid = std::move(cells);
    built = solid;
}

std::int32_t TSphere::countlayer(std::int32_t layer) const
{
    const std::int32_t side = heldside();
    if (layer < 0 || layer >= heldlayers())
        return 0;
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < side; ++i) {
        for (std::int32_t j = 0; j < side; ++j)
            total += grid[i][j][layer] ? 1 : 0;
    }
    return total;
}

// The grid is built aside and only then replaces the old one, so it is always
// whole; but diameter is stored first, and a rebuild that failed for want of
// memory leaves it unlike the grid.
std::int32_t TSphere::heldside() const
{
    return diameter < 0 ? 0 : static_cast<std::int32_t>(grid.size());
}

std::int32_t TSphere::heldlayers() const
{
    return heldshape().layers();
}

TShape TSphere::heldshape() const
{
    return diameter < 0 ? TShape() : built;
}

double TSphere::getdis(std::int32_t x, std::int32_t y, std::int32_t z) const
{
    const double r = (diameter - 1) / 2.0;
    const double dx = x - r;
    const double dy = y - r;
    const double dz = z - r;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
