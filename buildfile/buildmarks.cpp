#include "buildmarks.h"

namespace {

const std::set<std::int32_t> none;

} // namespace

TBuildMarks::TKey TBuildMarks::keyof(const TShape& shape)
{
    return {shape.kind(), shape.kind() == TShape::TKind::sponge ? shape.level() : shape.diameter(), shape.wall(),
            shape.dome()};
}

const std::set<std::int32_t>& TBuildMarks::of(const TShape& shape) const
{
    const auto found = marks.find(keyof(shape));
    return found == marks.end() ? none : found->second;
}

bool TBuildMarks::built(const TShape& shape, std::int32_t layer) const
{
    return of(shape).count(layer) > 0;
}

void TBuildMarks::toggle(const TShape& shape, std::int32_t layer)
{
    if (shape.nothing() || layer < 0 || layer >= shape.layers())
        return;
    const TKey key = keyof(shape);
    changed.insert(key);
    std::set<std::int32_t>& layers = marks[key];
    if (!layers.erase(layer))
        layers.insert(layer);
    if (layers.empty())
        marks.erase(key);
}

void TBuildMarks::replace(const TShape& shape, const std::set<std::int32_t>& layers)
{
    std::map<TKey, std::set<std::int32_t>> kept;
    if (!layers.empty())
        kept.emplace(keyof(shape), layers);
    marks.swap(kept);
    changed.clear();
}

void TBuildMarks::saved(const TShape& shape)
{
    changed.erase(keyof(shape));
}
