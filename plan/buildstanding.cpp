#include "buildstanding.h"

#include "core/builderwords.h"

std::int64_t blocksleft(const TShape& shape, const std::set<std::int32_t>& built)
{
    std::int64_t left = shape.total();
    for (const std::int32_t layer : built)
        left -= shape.blocks(layer);
    return left;
}

std::string buildstanding(const TShape& shape, const std::set<std::int32_t>& built)
{
    const std::int64_t left = blocksleft(shape, built);
    const std::int64_t done = shape.total() - left;
    const std::int32_t layers = shape.layers();
    return "Built: " + countwords(static_cast<std::int64_t>(built.size())) + " of " +
           counted(layers, "layer", "layers") + ", " + counted(done, "block", "blocks") + ". Left: " +
           counted(left, "block", "blocks") + " (" + stackstext(left) + ")";
}
