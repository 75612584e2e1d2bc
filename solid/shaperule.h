#pragma once

#include "solid/shape.h"

#include <cstdint>

// Whether a cell of one of the Shapes page's solids is inside it, and how
// far its centre lies from the solid's surface, asked of the cell in folded
// form: its centre's offsets from the box's centre, doubled so that they are
// whole, and none negative. Every solid is the same under the mirror turns
// of its box, and folding before any arithmetic makes its cells the same too,
// whatever the rounding. The inside of the ellipsoid, the cylinder and the
// cone is decided in whole numbers; their surfaces' distances and the
// torus's inside in doubles, which are far finer than a cell.
class TShapeRule
{
public:
    explicit TShapeRule(const TShape& shape);

    // The doubled offsets of column, row and layer, and the column of the
    // k-th cell east of the middle of a row (the first is the middle cell of
    // an odd row); the west half mirrors it.
    std::int64_t columnoffset(std::int32_t k) const { return 2 * std::int64_t(k) + (width % 2 == 0 ? 1 : 0); }
    std::int64_t rowoffset(std::int32_t row) const;
    // Cells in a row's east half, its middle cell included.
    std::int32_t halfrow() const { return (width + 1) / 2; }
    // Whether the k-th cell east of the middle of row, layer is inside, and
    // the distance from its centre to the surface when it is. Layers are the
    // whole solid's, 0 up.
    bool inside(std::int32_t k, std::int32_t row, std::int32_t layer) const;
    double depth(std::int32_t k, std::int32_t row, std::int32_t layer) const;
    // Whether an inside cell's depth is at least wall: depth() >= wall,
    // the cone's side left as soon as a tangent plane nearer than that is met.
    bool deep(std::int32_t k, std::int32_t row, std::int32_t layer, double wall) const;
    // The one or two cells of a row's east half nearest its deepest point:
    // the middle for the convex shapes, either side of the ring for the
    // torus. A row's inside cells, and those at least the wall deep, run
    // without a gap from one of them (none if neither is).
    std::int32_t deepest(std::int32_t row, std::int32_t layer, std::int32_t (&cells)[2]) const;
    // Whether the solid is convex, its east half-rows' inside cells then
    // running from the middle.
    bool convex() const { return kind != TShape::TKind::torus; }
    // Whether the solid is the same upside down.
    bool upright() const { return kind != TShape::TKind::cone; }
    // The greatest distance from a cell's centre to the surface.
    double deepestdepth() const;

private:
    double ring(double x, double y, double z) const;

    TShape::TKind kind;
    TShape::TAxis axis;
    bool open;
    std::int64_t width;
    std::int64_t depthrows;
    std::int64_t height;
};
