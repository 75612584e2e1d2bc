#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Which solid is meant, and everything a reader asks of it: its layers, its
// cells, the blocks of a layer or of a run of layers, its fullest layer and
// its names. A small value, taken from what the window drew and kept by
// every reader that needs to go on describing it (the pointer's record, the
// 3D view, the plan), so each question about a solid has one answer here.
//
// Cell (column, row, layer) counts columns from 0 left to right and rows from
// 0 top to bottom, as the drawing shows them, and layers from 0 at the bottom.
//
// The Shapes page's solids (ellipsoid, cylinder, cone, torus) fill a box of
// width columns (east-west), depth rows (north-south) and height layers;
// their readers go by columns() and rows(), which differ, where the sponge's
// and the sphere's go by across(). Their cells are solved row by row once a
// solid, in a cache beside the value (TShapeRows), so the value stays cheap.
class TShape
{
public:
    enum class TKind : std::uint8_t { none, sponge, sphere, ellipsoid, cylinder, cone, torus };
    // The direction of a cylinder's axis: up through the layers, along the
    // rows (east-west) or along the columns (north-south).
    enum class TAxis : std::uint8_t { upright, eastwest, northsouth };
    // The columns from..to of one row, both included.
    struct TRun {
        std::int32_t from = 0;
        std::int32_t to = 0;
        bool operator==(const TRun&) const = default;
    };

    // The deepest sponge the window builds, and so the deepest any reader
    // is asked for.
    static constexpr std::int32_t deepestLevel = 4;
    // The widest sphere the window builds.
    static constexpr std::int32_t widestDiameter = 64;
    // The thinnest wall that fills a sphere of that diameter to its centre:
    // the thickest wall worth asking for. 1 for a diameter of 2 or less, whose
    // one-block shell is already the whole ball.
    static std::int32_t ballwall(std::int32_t diameter);

    // Nothing drawn.
    TShape() = default;
    // The sponge split level times; nothing outside 0..deepestLevel.
    static TShape sponge(std::int32_t level);
    // The sphere's wall, wall blocks thick inward from its outer surface,
    // diameter cells across: a wall of 1 is the designed one-block shell, and
    // a wall of ballwall(diameter) the solid ball. A dome is the sphere's
    // upper half, its layers base() to diameter - 1 counted from 0 at its
    // base. A wall under 1 is taken as 1, and one thicker than the solid
    // ball as the ball's, so that one solid has one description and one name.
    // Nothing for a diameter of 0 or less.
    static TShape sphere(std::int32_t diameter, std::int32_t wall = 1, bool dome = false);

    // The widest, deepest and highest a shape of the Shapes page is: the
    // world's height.
    static constexpr std::int32_t largestShape = 384;
    // A shape in the box width x depth x height, each 1..largestShape, or
    // nothing. A cell is inside when its centre lies strictly inside the
    // shape, and a block when it is inside and its centre lies less than wall
    // cells (straight-line) from the shape's surface. The wall is clamped to
    // 1..solidwall(), as the sphere's. The ellipsoid is inscribed in the box;
    // its dome is its layers height / 2 up, as the sphere's. The cylinder's
    // round section spans the box's two sides across its axis; with open ends
    // its two end faces are no surface (a tunnel, a well). The cone stands on
    // the ellipse width x depth at the box's bottom, its point the centre of
    // the box's top face. The torus's ring is width x depth across its
    // outside and its round tube height thick; a tube thicker than the ring
    // is narrow is taken as the ring's narrower side.
    static TShape ellipsoid(std::int32_t width, std::int32_t depth, std::int32_t height, std::int32_t wall = 1,
                            bool dome = false);
    static TShape cylinder(std::int32_t width, std::int32_t depth, std::int32_t height, TAxis axis = TAxis::upright,
                           bool openends = false, std::int32_t wall = 1);
    static TShape cone(std::int32_t width, std::int32_t depth, std::int32_t height, std::int32_t wall = 1);
    static TShape torus(std::int32_t width, std::int32_t depth, std::int32_t height, std::int32_t wall = 1);

    TKind kind() const { return shapeKind; }
    bool nothing() const { return shapeKind == TKind::none; }
    // The sponge's level; 0 for any other solid.
    std::int32_t level() const { return shapeKind == TKind::sponge ? size : 0; }
    // The sphere's diameter; 0 for any other solid.
    std::int32_t diameter() const { return shapeKind == TKind::sphere ? size : 0; }
    // The sphere's or the shape's wall in blocks; 0 for the sponge.
    std::int32_t wall() const { return thickness; }
    // Whether the solid is a sphere's or an ellipsoid's upper half.
    bool dome() const { return half; }
    // Whether the sphere's wall fills it to its centre.
    bool solidball() const { return shapeKind == TKind::sphere && thickness > 1 && thickness == ballwall(size); }
    // Whether the solid is one of the Shapes page's.
    bool boxed() const { return shapeKind >= TKind::ellipsoid; }
    // The box of a shape of the Shapes page, its whole height for a dome;
    // 0 for any other solid.
    std::int32_t width() const { return boxed() ? boxWidth : 0; }
    std::int32_t depth() const { return boxed() ? boxDepth : 0; }
    std::int32_t height() const { return boxed() ? boxHeight : 0; }
    // The cylinder's axis, upright for any other solid, and whether its ends are open.
    TAxis axis() const { return cylinderAxis; }
    bool openends() const { return open; }
    // The thinnest wall that leaves no cell of the shape hollow: the
    // thickest worth asking for; ballwall() for a sphere, 0 for the sponge.
    std::int32_t solidwall() const;
    // Whether the wall fills the shape (its name says "solid").
    bool filled() const { return boxed() && thickness == solidwall(); }

    // The layer of the whole sphere or ellipsoid that is layer 0 of the
    // solid: the equator, diameter / 2 or height / 2, for a dome; 0 for any
    // other solid.
    std::int32_t base() const;
    // Cells along each side of a layer, and the number of layers. For the
    // Shapes page's solids across() is columns(), and their readers use
    // columns() and rows() instead.
    std::int32_t across() const;
    std::int32_t layers() const;
    // Cells of a layer east-west (each row) and north-south (each column):
    // width and depth for a shape of the Shapes page, across() for the others.
    std::int32_t columns() const;
    std::int32_t rows() const;
    // The blocks of one row of a layer as runs, west to east, none touching
    // another; none outside the solid. Every solid answers, the sponge's and
    // the sphere's cell by cell, the Shapes page's from the solved rows.
    std::vector<TRun> runs(std::int32_t row, std::int32_t layer) const;
    bool block(std::int32_t column, std::int32_t row, std::int32_t layer) const;
    // The blocks of one layer, and of the layers from..to, both included;
    // layers the solid does not have hold none.
    std::int64_t blocks(std::int32_t layer) const;
    std::int64_t blocks(std::int32_t from, std::int32_t to) const;
    std::int64_t total() const { return blocks(0, layers() - 1); }
    // The first of the layers holding the most blocks; 0 for nothing.
    std::int32_t fullestlayer() const;

    // "Menger sponge, level 3", "Sphere, diameter 20", "Dome, diameter 20,
    // wall 3", "Sphere, diameter 20, solid", "Ellipsoid, 30 × 20 × 12, wall 2",
    // "Ellipsoid, 30 × 20 × 12, dome, wall 2", "Cylinder, east–west, 40 × 9 × 9,
    // open ends, wall 1", "Cone, 21 × 21 × 20, solid", "Torus, 60 × 60 × 12,
    // wall 2" (× and – in UTF-8); empty for nothing.
    std::string name() const;
    // The stem of its files' names: "menger-sponge-level-3", "sphere-20",
    // "dome-20-wall-3", "sphere-20-solid", "ellipsoid-30x20x12-wall-2",
    // "ellipsoid-30x20x12-dome-wall-2", "cylinder-east-west-40x9x9-open-ends-wall-1",
    // "cone-21x21x20-solid", "torus-60x60x12-wall-2"; "quarrymate" for nothing.
    std::string filestem() const;

    bool operator==(const TShape&) const = default;

private:
    TShape(TKind kind, std::int32_t size, std::int32_t wall = 0, bool dome = false)
        : shapeKind(kind), size(size), thickness(wall), half(dome)
    {
    }
    // A shape of the Shapes page with its wall clamped.
    static TShape boxedshape(TKind kind, std::int32_t width, std::int32_t depth, std::int32_t height,
                             std::int32_t wall, bool dome, TAxis axis, bool openends);
    std::string boxwords(const char* times, const char* lead, const char* sep) const;
    // The wall in words after lead: "wall" sep "3", "solid", or nothing
    // for the designed shell.
    std::string wallwords(const std::string& lead, const std::string& sep) const;

    TKind shapeKind = TKind::none;
    // The sponge's level or the sphere's diameter.
    std::int32_t size = 0;
    std::int32_t thickness = 0;
    bool half = false;
    std::int16_t boxWidth = 0;
    std::int16_t boxDepth = 0;
    std::int16_t boxHeight = 0;
    // The shape's solidwall(), worked out once as it is made.
    std::int16_t fillingwall = 0;
    TAxis cylinderAxis = TAxis::upright;
    bool open = false;
};

// Whether a split cube keeps its sub-position (i, j, k), each 0, 1 or 2: all
// but the centre and the centres of the six faces, where two or more are 1.
bool keptsubposition(std::int32_t i, std::int32_t j, std::int32_t k);
// 3^level: the cells along each side of a sponge of that level.
std::int32_t spongeside(std::int32_t level);
// Whether the sponge of the given level keeps cell (x, y, z): at every split,
// the cell's sub-position, its base-3 digits there, is one the split keeps.
bool spongekeeps(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t level);
