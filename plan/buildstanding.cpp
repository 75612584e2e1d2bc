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

std::string buildstanding(const TShape& shape, const std::set<std::int32_t>& built, std::int32_t first,
                          std::int32_t last)
{
    std::int64_t done = 0;
    std::int64_t count = 0;
    for (const std::int32_t layer : built) {
        if (layer < first || layer > last)
            continue;
        done += shape.blocks(layer);
        ++count;
    }
    const std::int64_t left = shape.blocks(first, last) - done;
    return "Built: " + countwords(count) + " of " + counted(last - first + 1, "layer", "layers") + ", " +
           counted(done, "block", "blocks") + ". Left: " + counted(left, "block", "blocks") + " (" +
           stackstext(left) + ")";
}
