#pragma once

#include <array>
#include <cstdint>
#include <memory>

class TCanvas;

// True when sub-position (i, j, k) of a split cube belongs to the sponge: a
// sub-cube is cut out exactly when at least two of its indices are 1, which
// takes out the centre and the centres of the six faces and keeps 20 of 27.
bool issolid(std::int32_t i, std::int32_t j, std::int32_t k);

// One cube of the Menger sponge. The root stands for the whole solid; each
// iterate() splits every leaf into the 20 kept sub-cubes of its 3 x 3 x 3 grid.
// The leaves are the blocks to place. x and y map onto the canvas, z is the
// vertical axis and a layer is a slice across it, counted by height.
class TMengerCube
{
public:
    TMengerCube(double nx, double ny, double nz, double nlength, std::int32_t nheight);

    // Splits every leaf below this cube once.
    void iterate();
    // The number of leaves whose height is layer.
    std::int32_t count(std::int32_t layer) const;
    // Paints each leaf whose height is dz as a black square with a white
    // outline, in the order of the slots.
    void draw(TCanvas& canvas, std::int32_t dz) const;

    // The slot of sub-position (i, j, k) in rcubes.
    static constexpr int slot(int i, int j, int k) { return i * 9 + j * 3 + k; }

    double x;
    double y;
    double z;
    std::int32_t height;
    double length;
    std::array<std::unique_ptr<TMengerCube>, 27> rcubes;
    bool iterated = false;

private:
    // Every leaf lies equally deep, so a cube's leaves fill a known run of
    // layers: 3 to the power of the splits below it. The walks go down only
    // into the slice of sub-cubes whose run holds the layer.
    std::int64_t layersbelow() const;
    int slice(std::int32_t layer, std::int64_t layers) const;
    std::int32_t countslice(std::int32_t layer, std::int64_t layers) const;
    void drawslice(TCanvas& canvas, std::int32_t dz, std::int64_t layers) const;
};
