#include "plansolid.h"

#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "solid/solidcells.h"

#include <algorithm>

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

const TShape& TPlanSolid::shape() const
{
    return cells->shape();
}

const std::string& TPlanSolid::name() const
{
    return cells->name();
}

std::string TPlanSolid::filename() const
{
    return shape().filestem() + rangestem() + ".pdf";
}

std::string TPlanSolid::rangestem() const
{
    if (whole())
        return "";
    return "-layers-" + std::to_string(firstprinted()) + "-" + std::to_string(lastprinted());
}

std::int32_t TPlanSolid::across() const
{
    return cells->side();
}

std::int32_t TPlanSolid::columns() const
{
    return cells->columns();
}

std::int32_t TPlanSolid::rows() const
{
    return cells->rows();
}

bool TPlanSolid::showsbelow() const
{
    return shape().kind() == TShape::TKind::sphere || shape().boxed();
}

std::int32_t TPlanSolid::layers() const
{
    return cells->layers();
}

std::int32_t TPlanSolid::firstprinted() const
{
    return std::clamp(first, 0, std::max(layers() - 1, 0));
}

std::int32_t TPlanSolid::lastprinted() const
{
    if (last < 0 || layers() == 0)
        return layers() - 1;
    return std::clamp(last, firstprinted(), layers() - 1);
}

std::int32_t TPlanSolid::fullestprinted() const
{
    std::int32_t fullest = firstprinted();
    for (std::int32_t layer = firstprinted(); layer <= lastprinted(); ++layer) {
        if (blocks(layer) > blocks(fullest))
            fullest = layer;
    }
    return fullest;
}

bool TPlanSolid::solid(std::int32_t layer, std::int32_t column, std::int32_t row) const
{
    return layer < layers() && cells->filled(column, row, layer);
}

std::int64_t TPlanSolid::blocks(std::int32_t layer) const
{
    return cells->blocks(layer);
}

std::int64_t TPlanSolid::rest(std::int32_t layer) const
{
    return cells->blocks(layer, lastprinted());
}

TPlanSolid plansolid(std::shared_ptr<const TSolidCells> cells)
{
    TPlanSolid plan;
    plan.cells = cells ? std::move(cells) : std::make_shared<const TSolidCells>();
    return plan;
}

TPlanSolid plansolid(const TShape& shape)
{
    return plansolid(std::make_shared<const TSolidCells>(TSolidCells::of(shape)));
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
