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

    // Nothing drawn.
    TShape() = default;
    // The sponge split level times; nothing outside 0..deepestLevel.
    static TShape sponge(std::int32_t level);
    // The designed sphere's one-block shell, diameter cells across; nothing
    // for a diameter of 0 or less.
    static TShape sphere(std::int32_t diameter);

    TKind kind() const { return shapeKind; }
    bool nothing() const { return shapeKind == TKind::none; }
    // The sponge's level; 0 for any other solid.
    std::int32_t level() const { return shapeKind == TKind::sponge ? size : 0; }
    // The sphere's diameter; 0 for any other solid.
    std::int32_t diameter() const { return shapeKind == TKind::sphere ? size : 0; }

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

    // "Menger sponge, level 3", "Sphere, diameter 20"; empty for nothing.
    std::string name() const;
    // The stem of its files' names: "menger-sponge-level-3", "sphere-20";
    // "quarrymate" for nothing.
    std::string filestem() const;

    bool operator==(const TShape&) const = default;

private:
    TShape(TKind kind, std::int32_t size) : shapeKind(kind), size(size) {}

    TKind shapeKind = TKind::none;
    // The sponge's level or the sphere's diameter.
    std::int32_t size = 0;
};

// 3^level: the cells along each side of a sponge of that level.
std::int32_t spongeside(std::int32_t level);
// Whether the sponge of the given level keeps cell (x, y, z): at every split,
// the cell's sub-position, its base-3 digits there, is one the split keeps.
bool spongekeeps(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t level);
