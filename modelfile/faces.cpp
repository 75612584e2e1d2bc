// The visible faces of a solid, read from its cells: a neighbour in the
// cells costs far less than asking the solid's rule six times for every
// block.
#include "faces.h"

#include "solid/solidcells.h"

#include <utility>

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

TSolidFaces::TSolidFaces(std::shared_ptr<const TSolidCells> cells)
    : solid(cells ? std::move(cells) : std::make_shared<const TSolidCells>())
{
}

std::int64_t TSolidFaces::faces() const
{
    std::int64_t count = 0;
    for (std::int32_t l = 0; l < layers(); ++l) {
        for (std::int32_t r = 0; r < rows(); ++r) {
            for (std::int32_t c = 0; c < columns(); ++c) {
                for (TSide face : allsides)
                    count += shows(c, r, l, face) ? 1 : 0;
            }
        }
    }
    return count;
}

const std::string& TSolidFaces::name() const
{
    return solid->name();
}

std::int32_t TSolidFaces::columns() const
{
    return solid->layers() > 0 ? solid->columns() : 0;
}

std::int32_t TSolidFaces::rows() const
{
    return solid->layers() > 0 ? solid->rows() : 0;
}

std::int32_t TSolidFaces::layers() const
{
    return solid->layers();
}

std::int64_t TSolidFaces::blocks() const
{
    return solid->total();
}
