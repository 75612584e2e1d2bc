#pragma once

#include <array>
#include <cstdint>

class TCanvas;

// True when sub-position (i, j, k) of a split cube belongs to the sponge: a
// sub-cube is cut out exactly when at least two of its indices are 1, which
// takes out the centre and the centres of the six faces and keeps 20 of 27.
bool issolid(std::int32_t i, std::int32_t j, std::int32_t k);

// One cube of the Menger sponge. The root stands for the whole solid; each
// iterate() splits every leaf into the 20 kept sub-cubes of its 3 x 3 x 3 grid.
// The leaves are the blocks to place. x and y map onto the canvas, z is the
// vertical axis and a layer is a slice across it, counted by height.
//
// The cubes of one split are made together in one block, so that a level of
// 160,000 cubes costs one allocation and discarding the root a few frees. The
// cube that was created by its caller (the root) owns every block of its tree.
class TMengerCube
{
public:
    TMengerCube(double nx, double ny, double nz, double nlength, std::int32_t nheight);
    ~TMengerCube();
    TMengerCube(const TMengerCube&) = delete;
    TMengerCube& operator=(const TMengerCube&) = delete;

    // Splits every leaf below this cube once. All new cubes are made before
    // the first is joined to the tree: when memory runs out, std::bad_alloc
    // reaches the caller and the tree is exactly as it was.
    void iterate();
    // The number of leaves whose height is layer.
    std::int32_t count(std::int32_t layer) const;
    // Paints each leaf whose height is dz as a black square with a white
    // outline, in the order of the slots.
    void draw(TCanvas& canvas, std::int32_t dz) const;
    // Gives the tree a new side, placing every cube again from this one's
    // corner by the same sums iterate() uses, so a tree fitted to the side
    // it was made with is left exactly as it was. Takes no memory.
    void fit(double nlength);

    // The slot of sub-position (i, j, k) in rcubes.
    static constexpr int slot(int i, int j, int k) { return i * 9 + j * 3 + k; }
    // The sub-cube in slot s, or null when the slot is empty.
    const TMengerCube* sub(int s) const { return rcubes[s] ? subcubes + (rcubes[s] - 1) : nullptr; }

    double x;
    double y;
    double z;
    std::int32_t height;
    double length;
    // 0 for an empty slot; else the place, from 1, of the slot's sub-cube
    // among the cube's 20 sub-cubes, which lie side by side in slot order.
    // A byte where a pointer would take eight.
    std::array<std::uint8_t, 27> rcubes{};
    bool iterated = false;

private:
    class Blocks;

    // Every leaf lies equally deep, so a cube's leaves fill a known run of
    // layers: 3 to the power of the splits below it. The walks go down only
    // into the slice of sub-cubes whose run holds the layer.
    std::int64_t layersbelow() const;
    int slice(std::int32_t layer, std::int64_t layers) const;
    std::int32_t countslice(std::int32_t layer, std::int64_t layers) const;
    void drawslice(TCanvas& canvas, std::int32_t dz, std::int64_t layers) const;

    std::int64_t leaves() const;
    void split(TMengerCube*& next);
    void makesubcubes(TMengerCube* at);
    void placesubcubes();

    // The first of the 20 sub-cubes once the cube is split.
    TMengerCube* subcubes = nullptr;
    // The blocks of the tree the cube belongs to, shared by all its cubes.
    Blocks* blocks = nullptr;
};
