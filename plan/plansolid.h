#pragma once

#include "solid/shape.h"
#include "solid/worldplace.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class TMengerCube;
class TSolidCells;
class TSphere;

// A solid as the plan shows it, taken at one moment: the solid's cells, shared
// with every other reader of them and never changed, the layers marked built
// and the solid's place in the world. The plan is written from this, so
// nothing the window does meanwhile reaches the pages.
struct TPlanSolid {
    // Never null: empty cells for nothing.
    std::shared_ptr<const TSolidCells> cells;
    // The layers marked built: the table marks them and the totals say
    // what is left.
    std::set<std::int32_t> built;
    // Where the solid stands in the world, once given: each layer's
    // heading names its height.
    TWorldPlace place;

    const TShape& shape() const;
    // "Menger sponge, level 3", "Sphere, diameter 20", "Dome, diameter 20, wall 3".
    const std::string& name() const;
    // The file name the plan is offered under, without its folder.
    std::string filename() const;
    // Cells along each side of a layer.
    std::int32_t across() const;
    // Whether a layer is drawn over the one below it in gray, as the window
    // draws the sphere.
    bool showsbelow() const;
    std::int32_t layers() const;
    bool solid(std::int32_t layer, std::int32_t column, std::int32_t row) const;
    // The blocks of one layer, and of every layer from layer to the last.
    std::int64_t blocks(std::int32_t layer) const;
    std::int64_t rest(std::int32_t layer) const;
    std::int64_t total() const { return rest(0); }
};

// The solid of those cells.
TPlanSolid plansolid(std::shared_ptr<const TSolidCells> cells);
// The solid described, with cells of its own.
TPlanSolid plansolid(const TShape& shape);
// The sponge as built: as many levels as the root has been split.
TPlanSolid plansponge(const TMengerCube& root);
TShape spongeshape(const TMengerCube& root);
// The sphere as its grid holds it.
TPlanSolid plansphere(const TSphere& sphere);
