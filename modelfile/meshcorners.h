#pragma once

#include "faces.h"

#include "solid/cellbytes.h"

#include <cstdint>
#include <vector>

// The corners of the faces a mesh is made of, so that the mesh is a closed
// surface in which every edge joins exactly two faces and every corner is
// one fan of faces. Where the solid's blocks meet only along an edge or at a
// corner, the grid's corner there is kept apart: one corner for each fan of
// faces around it, each moved a sixty-fourth of a block towards the blocks
// of its own fan, so that the pieces no longer share the point. Everywhere
// else a corner of the grid is one corner of the mesh, where it lies.
//
// The faces are counted in the order every mesh writer walks them: by
// layer, row and column, then by side in the order of allsides.
// The mesh's lists, tens of megabytes for a shape of the Shapes page, in
// blocks advised for huge pages as the cells are: most of their cost would
// else be the first touch of their pages.
template <class T>
using TMeshVector = std::vector<T, TCellAllocator<T>>;

class TMeshCorners
{
public:
    // How far a kept-apart corner moves along each axis, in blocks.
    static constexpr double apart = 1.0 / 64;

    explicit TMeshCorners(const TSolidFaces& solid);

    // The number of corners of the mesh, and the corner that face's i-th
    // corner (in sidecorners order) is.
    std::int32_t count() const { return static_cast<std::int32_t>(places.size()); }
    std::int32_t corner(std::int64_t face, int i) const { return cornerof[static_cast<std::size_t>(face * 4 + i)]; }

    // Where a corner lies: a corner of the grid, and the step of apart
    // blocks (-1, 0 or 1 along each axis) it is moved by.
    struct TPlace {
        TCorner grid;
        TCorner moved;
    };
    const TPlace& place(std::int32_t corner) const { return places[static_cast<std::size_t>(corner)]; }
    // The corners in the order of the grid's corners they lie at, by layer,
    // row and column, those at one grid corner in the order of their numbers.
    TMeshVector<std::int32_t> ingridorder() const;

private:
    TMeshVector<std::int32_t> cornerof;
    TMeshVector<TPlace> places;
};
