#pragma once

#include "solid/shape.h"
#include "solid/worldplace.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class TMengerCube;
class TSphere;

// A solid as the plan shows it, taken at one moment: its description, the
// cells of every layer and every layer's blocks. The plan is written from
// this copy, so nothing the window does meanwhile reaches the pages.
struct TPlanSolid {
    TShape shape;
    // "Menger sponge, level 3", "Sphere, diameter 20", "Dome, diameter 20, wall 3".
    std::string name;
    // The file name the plan is offered under, without its folder.
    std::string filename;
    // Cells along each side of a layer.
    std::int32_t across = 0;
    // Whether a layer is drawn over the one below it in gray, as the window
    // draws the sphere.
    bool showsbelow = false;
    // The blocks of each layer.
    std::vector<std::int32_t> counts;
    // One byte a cell, layer by layer, row by row: 1 where a block goes. It
    // holds across layers whatever the solid's, the ones above a dome empty,
    // as the pictures of the plan read a cube of cells.
    std::vector<std::uint8_t> cells;
    // The layers marked built: the table marks them and the totals say
    // what is left.
    std::set<std::int32_t> built;
    // Where the solid stands in the world, once given: each layer's
    // heading names its height.
    TWorldPlace place;

    std::int32_t layers() const { return static_cast<std::int32_t>(counts.size()); }
    bool solid(std::int32_t layer, std::int32_t column, std::int32_t row) const;
    // The blocks of every layer from layer to the last.
    std::int64_t rest(std::int32_t layer) const;
    std::int64_t total() const { return rest(0); }
};

// The solid described.
TPlanSolid plansolid(const TShape& shape);
// The sponge as built: as many levels as the root has been split.
TPlanSolid plansponge(const TMengerCube& root);
TShape spongeshape(const TMengerCube& root);
// The sphere as its grid holds it.
TPlanSolid plansphere(const TSphere& sphere);
