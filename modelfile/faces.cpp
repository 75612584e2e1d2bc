// The visible faces of a solid, one byte a cell: reading the cell grid once
// costs far less than asking the solid's rule six times for every block.
#include "faces.h"

#include "solid/shape.h"

#include <bit>
#include <utility>

namespace {

constexpr std::uint8_t blockbit = 0x80;

std::uint8_t sidebit(TSide side)
{
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(side));
}

} // namespace

const std::array<TCorner, 4>& sidecorners(TSide side)
{
    static const std::array<std::array<TCorner, 4>, 6> corners = {{
        {{{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}},
        {{{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}}},
        {{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}},
        {{{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {{{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}}},
    }};
    return corners[static_cast<std::size_t>(side)];
}

TCorner sidestep(TSide side)
{
    switch (side) {
    case TSide::west:
        return {-1, 0, 0};
    case TSide::east:
        return {1, 0, 0};
    case TSide::north:
        return {0, -1, 0};
    case TSide::south:
        return {0, 1, 0};
    case TSide::down:
        return {0, 0, -1};
    case TSide::up:
        break;
    }
    return {0, 0, 1};
}

TSolidFaces::TSolidFaces(const TShape& shape)
    : TSolidFaces(shape.name(), shape.across(), shape.layers(),
                  [&shape](std::int32_t c, std::int32_t r, std::int32_t l) { return shape.block(c, r, l); })
{
}

TSolidFaces::TSolidFaces(std::string name, std::int32_t across, std::int32_t layers,
                         const std::function<bool(std::int32_t, std::int32_t, std::int32_t)>& block)
    : solidname(std::move(name)), side(across > 0 && layers > 0 ? across : 0), height(side > 0 ? layers : 0)
{
    cells.resize(static_cast<std::size_t>(side) * side * height);
    std::size_t i = 0;
    for (std::int32_t l = 0; l < height; ++l) {
        for (std::int32_t r = 0; r < side; ++r) {
            for (std::int32_t c = 0; c < side; ++c, ++i) {
                if (block(c, r, l)) {
                    cells[i] = blockbit;
                    ++blockcount;
                }
            }
        }
    }
    findfaces();
}

std::size_t TSolidFaces::at(std::int32_t column, std::int32_t row, std::int32_t layer) const
{
    return (static_cast<std::size_t>(layer) * side + row) * side + column;
}

bool TSolidFaces::block(std::int32_t column, std::int32_t row, std::int32_t layer) const
{
    if (column < 0 || row < 0 || layer < 0 || column >= side || row >= side || layer >= height)
        return false;
    return cells[at(column, row, layer)] & blockbit;
}

bool TSolidFaces::shows(std::int32_t column, std::int32_t row, std::int32_t layer, TSide face) const
{
    return block(column, row, layer) && (cells[at(column, row, layer)] & sidebit(face));
}

void TSolidFaces::findfaces()
{
    for (std::int32_t l = 0; l < height; ++l) {
        for (std::int32_t r = 0; r < side; ++r) {
            for (std::int32_t c = 0; c < side; ++c) {
                std::uint8_t& cell = cells[at(c, r, l)];
                if (!(cell & blockbit))
                    continue;
                for (TSide face : allsides) {
                    const TCorner step = sidestep(face);
                    if (!block(c + step.column, r + step.row, l + step.layer))
                        cell |= sidebit(face);
                }
                facecount += std::popcount(static_cast<unsigned>(cell & ~blockbit));
            }
        }
    }
}
