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
    // The layers printed, from first to last, both included; a last below
    // 0 runs to the solid's last layer. The totals, the table and the rest
    // count these alone, so a day's layers are a plan of their own.
    std::int32_t first = 0;
    std::int32_t last = -1;

    const TShape& shape() const;
    // "Menger sponge, level 3", "Sphere, diameter 20", "Dome, diameter 20, wall 3".
    const std::string& name() const;
    // The file name the plan is offered under, without its folder.
    std::string filename() const;
    // Cells along the longer side of a layer, and along each side: columns
    // east-west, rows north-south.
    std::int32_t across() const;
    std::int32_t columns() const;
    std::int32_t rows() const;
    // Whether a layer is drawn over the one below it in gray, as the window
    // draws the sphere and the Shapes page's solids.
    bool showsbelow() const;
    std::int32_t layers() const;
    // The layers printed, bounded to the solid's own; whether they are all.
    std::int32_t firstprinted() const;
    std::int32_t lastprinted() const;
    std::int32_t printed() const { return lastprinted() - firstprinted() + 1; }
    bool whole() const { return printed() == layers(); }
    // The name the range adds to the file's: "-layers-10-19", "" for all.
    std::string rangestem() const;
    // The printed layer with the most blocks, the lowest of equals.
    std::int32_t fullestprinted() const;
    bool solid(std::int32_t layer, std::int32_t column, std::int32_t row) const;
    // The blocks of one layer, and of every layer from layer to the last
    // printed; of all the printed layers.
    std::int64_t blocks(std::int32_t layer) const;
    std::int64_t rest(std::int32_t layer) const;
    std::int64_t total() const { return rest(firstprinted()); }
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
