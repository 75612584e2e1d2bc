#include "buildstanding.h"

#include "core/builderwords.h"

std::string groupeddigits(std::int64_t n)
{
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return (n < 0 ? "-" : "") + out;
}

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
    return "Built: " + std::to_string(built.size()) + " of " + std::to_string(layers) +
           (layers == 1 ? " layer, " : " layers, ") + groupeddigits(done) + (done == 1 ? " block" : " blocks") +
           ". Left: " + groupeddigits(left) + (left == 1 ? " block" : " blocks") + " (" + stackstext(left) + ")";
}
