#include "plansolid.h"

#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "view3d/solidcells.h"

namespace {

// Every split keeps the corner sub-cube (0, 0, 0), so the depth of the tree
// shows along that slot.
std::int32_t levelof(const TMengerCube& root)
{
    std::int32_t level = 0;
    for (const TMengerCube* cube = &root; cube->iterated; cube = cube->sub(0))
        ++level;
    return level;
}

} // namespace

bool TPlanSolid::solid(std::int32_t layer, std::int32_t column, std::int32_t row) const
{
    if (layer < 0 || layer >= layers() || column < 0 || column >= across || row < 0 || row >= across)
        return false;
    const std::int64_t side = across;
    return cells[static_cast<size_t>((layer * side + row) * side + column)] != 0;
}

std::int64_t TPlanSolid::rest(std::int32_t layer) const
{
    std::int64_t sum = 0;
    for (std::int32_t l = layer < 0 ? 0 : layer; l < layers(); ++l)
        sum += counts[static_cast<size_t>(l)];
    return sum;
}

TPlanSolid plansolid(const TShape& shape)
{
    TPlanSolid plan;
    const TSolidCells all = TSolidCells::of(shape);
    plan.shape = all.shape();
    plan.name = plan.shape.name();
    plan.filename = plan.shape.filestem() + ".pdf";
    plan.across = all.side();
    plan.showsbelow = plan.shape.kind() == TShape::TKind::sphere;
    for (std::int32_t layer = 0; layer < all.layers(); ++layer)
        plan.counts.push_back(static_cast<std::int32_t>(all.blocks(layer)));
    plan.cells = all.cells();
    return plan;
}

TPlanSolid plansponge(const TMengerCube& root)
{
    return plansolid(spongeshape(root));
}

TShape spongeshape(const TMengerCube& root)
{
    return TShape::sponge(levelof(root));
}

TPlanSolid plansphere(const TSphere& sphere)
{
    return plansolid(sphere.heldshape());
}
