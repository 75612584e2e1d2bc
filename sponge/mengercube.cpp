#include "mengercube.h"

#include "core/canvas.h"
#include "core/hugeblocks.h"
#include "core/round.h"
#include "solid/shape.h"

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

// The memory of one tree's cubes, a block for each split, each a block for
// huge pages (core/hugeblocks.h).
class TMengerCube::Blocks
{
public:
    Blocks() = default;
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    ~Blocks()
    {
        for (const Block& block : held)
            freehuge(block.memory, block.bytes);
    }

    // Room for n cubes, not yet made; throws std::bad_alloc and holds
    // nothing more when there is no memory for them.
    TMengerCube* take(std::int64_t n)
    {
        constexpr auto most = std::numeric_limits<std::size_t>::max() / sizeof(TMengerCube);
        if (n < 0 || static_cast<std::uint64_t>(n) > most)
            throw std::bad_array_new_length();
        held.reserve(held.size() + 1);
        const auto bytes = static_cast<std::size_t>(n) * sizeof(TMengerCube);
        const Block block{allocatehuge(bytes), bytes};
        held.push_back(block);
        return static_cast<TMengerCube*>(block.memory);
    }

private:
    struct Block {
        void* memory;
        std::size_t bytes;
    };
    std::vector<Block> held;
};

bool issolid(std::int32_t i, std::int32_t j, std::int32_t k)
{
    return keptsubposition(i, j, k);
}

TMengerCube::TMengerCube(double nx, double ny, double nz, double nlength, std::int32_t nheight)
    : x(nx), y(ny), z(nz), height(nheight), length(nlength)
{
}

// Only a cube its caller created is ever destroyed, and it is the one that
// made its tree's blocks; the cubes inside the blocks go with them, unrun.
TMengerCube::~TMengerCube()
{
    delete blocks;
}

// The new level is sized first (20 cubes for every leaf) and its block taken;
// only then are the cubes made and joined, and nothing of that can fail.
void TMengerCube::iterate()
{
    const std::int64_t newcubes = 20 * leaves();
    if (!blocks)
        blocks = new Blocks;
    TMengerCube* next = blocks->take(newcubes);
    split(next);
}

std::int32_t TMengerCube::count(std::int32_t layer) const
{
    return countslice(layer, layersbelow());
}

void TMengerCube::draw(TCanvas& canvas, std::int32_t dz) const
{
    drawslice(canvas, dz, layersbelow());
}

void TMengerCube::fit(double nlength)
{
    if (nlength == length)
        return;
    length = nlength;
    placesubcubes();
}

void TMengerCube::placesubcubes()
{
    if (!iterated)
        return;
    const double nl = length / 3;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                if (!rcubes[slot(i, j, k)])
                    continue;
                TMengerCube& cube = subcubes[rcubes[slot(i, j, k)] - 1];
                cube.x = x + i * nl;
                cube.y = y + j * nl;
                cube.z = z + k * nl;
                cube.length = nl;
                cube.placesubcubes();
            }
        }
    }
}

std::int64_t TMengerCube::leaves() const
{
    if (!iterated)
        return 1;
    std::int64_t total = 0;
    for (int s = 0; s < 27; ++s) {
        if (const TMengerCube* cube = sub(s))
            total += cube->leaves();
    }
    return total;
}

// Goes down in slot order, so the new cubes lie in the block in the order the
// walks visit them.
void TMengerCube::split(TMengerCube*& next)
{
    if (!iterated) {
        makesubcubes(next);
        next += 20;
        return;
    }
    for (int s = 0; s < 27; ++s) {
        if (rcubes[s])
            subcubes[rcubes[s] - 1].split(next);
    }
}

void TMengerCube::makesubcubes(TMengerCube* at)
{
    const double nl = length / 3;
    std::uint8_t made = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                if (!issolid(i, j, k))
                    continue;
                auto* cube = ::new (static_cast<void*>(at + made))
                    TMengerCube(x + i * nl, y + j * nl, z + k * nl, nl, height * 3 + k);
                cube->blocks = blocks;
                rcubes[slot(i, j, k)] = ++made;
            }
        }
    }
    subcubes = at;
    iterated = true;
}

std::int64_t TMengerCube::layersbelow() const
{
    std::int64_t layers = 1;
    for (const TMengerCube* cube = this; cube->iterated; cube = cube->sub(slot(0, 0, 0)))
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
    std::int32_t total = 0;
    if (layers == 3) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                total += rcubes[slot(i, j, k)] != 0;
        }
        return total;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (const TMengerCube* cube = sub(slot(i, j, k)))
                total += cube->countslice(layer, layers / 3);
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
            if (const TMengerCube* cube = sub(slot(i, j, k)))
                cube->drawslice(canvas, dz, layers / 3);
        }
    }
}
