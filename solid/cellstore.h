#pragma once

#include "solid/shape.h"

#include <memory>

class TSolidCells;

// The one set of cells of each solid shown, made the first time a reader
// asks for it and then shared: the 3D view, the plan and the model files of
// one solid all read the same cells. It keeps the last sponge's, the last
// sphere's and the last shape's of the Shapes page, so that turning from one
// page to another and back makes none anew; nothing is made until a reader
// asks.
class TCellStore
{
public:
    // The cells of the solid described; empty cells for nothing. Throws
    // std::bad_alloc when they cannot be made, keeping what it held.
    std::shared_ptr<const TSolidCells> of(const TShape& shape);

private:
    std::shared_ptr<const TSolidCells> sponge;
    std::shared_ptr<const TSolidCells> sphere;
    std::shared_ptr<const TSolidCells> shaped;
};
