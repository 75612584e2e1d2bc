#pragma once

#include <cstdint>
#include <string>

// Which solid is meant, and everything a reader asks of it: its layers, its
// cells, the blocks of a layer or of a run of layers, its fullest layer and
// its names. A small value, taken from what the window drew and kept by
// every reader that needs to go on describing it (the pointer's record, the
// 3D view, the plan), so each question about a solid has one answer here.
//
// Cell (column, row, layer) counts columns from 0 left to right and rows from
// 0 top to bottom, as the drawing shows them, and layers from 0 at the bottom.
class TShape
{
public:
    enum class TKind : std::uint8_t { none, sponge, sphere };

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

    TKind kind() const { return shapeKind; }
    bool nothing() const { return shapeKind == TKind::none; }
    // The sponge's level; 0 for any other solid.
    std::int32_t level() const { return shapeKind == TKind::sponge ? size : 0; }
    // The sphere's diameter; 0 for any other solid.
    std::int32_t diameter() const { return shapeKind == TKind::sphere ? size : 0; }
    // The sphere's wall in blocks; 0 for any other solid.
    std::int32_t wall() const { return thickness; }
    // Whether the solid is a sphere's upper half.
    bool dome() const { return half; }
    // Whether the sphere's wall fills it to its centre.
    bool solidball() const { return shapeKind == TKind::sphere && thickness > 1 && thickness == ballwall(size); }

    // The layer of the whole sphere that is layer 0 of the solid: the
    // equator, diameter / 2, for a dome; 0 for any other solid.
    std::int32_t base() const;
    // Cells along each side of a layer, and the number of layers.
    std::int32_t across() const;
    std::int32_t layers() const;
    bool block(std::int32_t column, std::int32_t row, std::int32_t layer) const;
    // The blocks of one layer, and of the layers from..to, both included;
    // layers the solid does not have hold none.
    std::int64_t blocks(std::int32_t layer) const;
    std::int64_t blocks(std::int32_t from, std::int32_t to) const;
    std::int64_t total() const { return blocks(0, layers() - 1); }
    // The first of the layers holding the most blocks; 0 for nothing.
    std::int32_t fullestlayer() const;

    // "Menger sponge, level 3", "Sphere, diameter 20", "Dome, diameter 20,
    // wall 3", "Sphere, diameter 20, solid"; empty for nothing.
    std::string name() const;
    // The stem of its files' names: "menger-sponge-level-3", "sphere-20",
    // "dome-20-wall-3", "sphere-20-solid"; "quarrymate" for nothing.
    std::string filestem() const;

    bool operator==(const TShape&) const = default;

private:
    TShape(TKind kind, std::int32_t size, std::int32_t wall = 0, bool dome = false)
        : shapeKind(kind), size(size), thickness(wall), half(dome)
    {
    }
    // The wall in words after lead: "wall" sep "3", "solid", or nothing
    // for the designed shell.
    std::string wallwords(const std::string& lead, const std::string& sep) const;

    TKind shapeKind = TKind::none;
    // The sponge's level or the sphere's diameter.
    std::int32_t size = 0;
    std::int32_t thickness = 0;
    bool half = false;
};

// Whether a split cube keeps its sub-position (i, j, k), each 0, 1 or 2: all
// but the centre and the centres of the six faces, where two or more are 1.
bool keptsubposition(std::int32_t i, std::int32_t j, std::int32_t k);
// 3^level: the cells along each side of a sponge of that level.
std::int32_t spongeside(std::int32_t level);
// Whether the sponge of the given level keeps cell (x, y, z): at every split,
// the cell's sub-position, its base-3 digits there, is one the split keeps.
bool spongekeeps(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t level);
