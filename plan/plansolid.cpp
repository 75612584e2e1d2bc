#include "plansolid.h"

#include "sphere/sphere.h"
#include "sponge/mengercube.h"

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

// Marks every leaf below cube, whose corner cell is (column, row) and which
// spans span cells each way. A leaf's height is its layer.
void markleaves(const TMengerCube& cube, std::int64_t column, std::int64_t row, std::int64_t span,
                TPlanSolid& plan)
{
    if (!cube.iterated) {
        const std::int64_t across = plan.across;
        plan.cells[static_cast<size_t>((cube.height * across + row) * across + column)] = 1;
        return;
    }
    const std::int64_t third = span / 3;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                if (const TMengerCube* sub = cube.sub(TMengerCube::slot(i, j, k)))
                    markleaves(*sub, column + i * third, row + j * third, third, plan);
            }
        }
    }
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

TPlanSolid plansponge(const TMengerCube& root)
{
    TPlanSolid plan;
    const std::int32_t level = levelof(root);
    plan.name = "Menger sponge, level " + std::to_string(level);
    plan.filename = "menger-sponge-level-" + std::to_string(level) + ".pdf";
    plan.across = 1;
    for (std::int32_t i = 0; i < level; ++i)
        plan.across *= 3;
    for (std::int32_t layer = 0; layer < plan.across; ++layer)
        plan.counts.push_back(root.count(layer));
    const auto side = static_cast<size_t>(plan.across);
    plan.cells.assign(side * side * side, 0);
    markleaves(root, 0, 0, plan.across, plan);
    return plan;
}

TPlanSolid plansphere(const TSphere& sphere)
{
    TPlanSolid plan;
    const std::int32_t d = sphere.heldside();
    plan.name = "Sphere, diameter " + std::to_string(d);
    plan.filename = "sphere-" + std::to_string(d) + ".pdf";
    plan.across = d;
    plan.showsbelow = true;
    const auto side = static_cast<size_t>(d);
    plan.cells.assign(side * side * side, 0);
    for (std::int32_t layer = 0; layer < d; ++layer) {
        plan.counts.push_back(sphere.countlayer(layer));
        for (std::int32_t row = 0; row < d; ++row) {
            for (std::int32_t column = 0; column < d; ++column)
                plan.cells[(layer * side + row) * side + column] = sphere.grid[column][row][layer];
        }
    }
    return plan;
}
