#pragma once

#include "digitrule.h"
#include "modelfile/bytesink.h"
#include "shapesrule.h"
#include "shellrule.h"
#include "solid/shape.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// What the model files' tests share: a lopsided solid, the solids as the
// tests' own rules give them, and the sinks, one
// that keeps every byte in memory and one that fails its failAt-th write and
// counts every write asked of it.

// A lopsided solid that no turn brings onto its mirror image: along row 0 a
// row of three blocks with a second layer at column 2, and one block at
// column 0, row 1.
inline bool lopsided(int c, int r, int l)
{
    static const std::set<std::array<int, 3>> blocks = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 0, 1}};
    return blocks.count({c, r, l}) > 0;
}

// A solid as the tests' own rules give it: its cells, empty outside it, its
// name as the files name it, and its blocks and visible faces counted from
// the rule.
struct Solid {
    int across = 0;
    int layers = 0;
    // A layer's cells east-west and north-south: across both, but for a
    // shape of the Shapes page.
    int columns = 0;
    int rows = 0;
    std::function<bool(int, int, int)> rule;
    std::string name;
    long long blocks = 0;
    long long faces = 0;
    // The cells the rule cannot settle; a test fails on any.
    int unsettled = 0;
};

// The blocks and the faces that show, counted from the solid's rule.
inline void countblocks(Solid& s)
{
    for (int l = 0; l < s.layers; ++l) {
        for (int r = 0; r < s.rows; ++r) {
            for (int c = 0; c < s.columns; ++c) {
                if (!s.rule(c, r, l))
                    continue;
                ++s.blocks;
                s.faces += !s.rule(c - 1, r, l) + !s.rule(c + 1, r, l) + !s.rule(c, r - 1, l) + !s.rule(c, r + 1, l) +
                           !s.rule(c, r, l - 1) + !s.rule(c, r, l + 1);
            }
        }
    }
}

// kind is "sponge" (size its level), "sphere" or "dome" (size its diameter,
// wall its thickness in blocks, 0 for the solid ball), or "lopsided".
inline Solid solidof(const QString& kind, int size, int wall = 1, bool dome = false)
{
    Solid s;
    std::function<bool(int, int, int)> inside;
    if (kind == "sponge") {
        s.across = s.layers = static_cast<int>(digitrule::layers(size));
        inside = [size](int c, int r, int l) { return digitrule::solid(c, r, l, size); };
        s.name = "Menger sponge, level " + std::to_string(size);
    } else if (kind == "sphere" || kind == "dome") {
        dome = dome || kind == "dome";
        const int t = wall == 0 ? size : wall;
        s.across = size;
        s.layers = static_cast<int>(shellrule::layersOf(size, dome));
        inside = [size, t, dome](int c, int r, int l) { return shellrule::inSolid(size, t, dome, c, r, l); };
        s.name = shellrule::titleOf(size, t, dome);
    } else {
        s.across = 3;
        s.layers = 2;
        inside = lopsided;
        s.name = "Lopsided";
    }
    s.columns = s.rows = s.across;
    s.rule = [inside, n = s.across, layers = s.layers](int c, int r, int l) {
        return c >= 0 && r >= 0 && l >= 0 && c < n && r < n && l < layers && inside(c, r, l);
    };
    countblocks(s);
    return s;
}

// The stretched shapes of the Shapes page the model files are read back
// for, each by the tests' own rule of the shapes and as the program
// describes it: no layer square, and no two of its sizes alike but the
// cylinder's round section.
struct ShapeRow {
    const char* name;
    shapesrule::Shape rule;
    TShape shape;
};

inline const std::vector<ShapeRow>& stretchedshapes()
{
    using shapesrule::Axis;
    using shapesrule::Kind;
    static const std::vector<ShapeRow> rows = {
        {"ellipsoid 30 x 20 x 12 wall 2", {Kind::ellipsoid, 30, 20, 12, 2, false, Axis::upright, false},
         TShape::ellipsoid(30, 20, 12, 2)},
        {"cylinder east-west 40 x 9 x 9 open ends", {Kind::cylinder, 40, 9, 9, 1, false, Axis::eastwest, true},
         TShape::cylinder(40, 9, 9, TShape::TAxis::eastwest, true, 1)},
        {"cone 21 x 15 x 20", {Kind::cone, 21, 15, 20, 1, false, Axis::upright, false}, TShape::cone(21, 15, 20, 1)},
        {"torus 24 x 18 x 6", {Kind::torus, 24, 18, 6, 1, false, Axis::upright, false}, TShape::torus(24, 18, 6, 1)},
    };
    return rows;
}

// The shape as the tests' rule of the shapes gives it, worked out once a
// shape.
inline Solid shapesolid(const ShapeRow& row)
{
    static std::map<std::string, Solid> made;
    if (const auto found = made.find(row.name); found != made.end())
        return found->second;
    const shapesrule::Shape& rule = row.rule;
    Solid s;
    s.columns = rule.width;
    s.rows = rule.depth;
    s.layers = shapesrule::layersOf(rule);
    s.across = std::max(s.columns, s.rows);
    s.name = row.shape.name();
    auto cells = std::make_shared<std::vector<bool>>(static_cast<std::size_t>(s.columns) * s.rows * s.layers);
    for (int l = 0; l < s.layers; ++l) {
        for (int r = 0; r < s.rows; ++r) {
            for (int c = 0; c < s.columns; ++c) {
                const shapesrule::Cell cell = shapesrule::cell(rule, c, r, l);
                s.unsettled += shapesrule::nearboundary(rule, cell);
                (*cells)[(static_cast<std::size_t>(l) * s.rows + r) * s.columns + c] = shapesrule::block(rule, cell);
            }
        }
    }
    s.rule = [cells, columns = s.columns, rows = s.rows, layers = s.layers](int c, int r, int l) {
        return c >= 0 && r >= 0 && l >= 0 && c < columns && r < rows && l < layers &&
               (*cells)[(static_cast<std::size_t>(l) * rows + r) * columns + c];
    };
    countblocks(s);
    return made[row.name] = s;
}

class TMemorySink : public TByteSink
{
public:
    bool write(const char* data, std::size_t size) override
    {
        bytes.append(data, size);
        return true;
    }
    std::string bytes;
};

class TFailingSink : public TByteSink
{
public:
    explicit TFailingSink(int failAt) : failAt(failAt) {}
    bool write(const char*, std::size_t) override { return ++writes != failAt; }
    int failAt;
    int writes = 0;
};
