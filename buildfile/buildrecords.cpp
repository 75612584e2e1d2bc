#include "buildrecords.h"

#include <algorithm>
#include <iterator>

namespace {

const char* const enDash = "\xE2\x80\x93";

// "layer 6", "layers 0–4, 6, 9–10".
std::string layerwords(const std::set<std::int32_t>& layers)
{
    std::string text = layers.size() == 1 ? "layer " : "layers ";
    const std::vector<std::int32_t> sorted(layers.begin(), layers.end());
    for (std::size_t first = 0; first < sorted.size();) {
        std::size_t last = first;
        while (last + 1 < sorted.size() && sorted[last + 1] == sorted[last] + 1)
            ++last;
        text += (first > 0 ? ", " : "") + std::to_string(sorted[first]);
        if (last > first)
            text += enDash + std::to_string(sorted[last]);
        first = last + 1;
    }
    return text;
}

std::set<std::int32_t> without(const std::set<std::int32_t>& these, const std::set<std::int32_t>& those)
{
    std::set<std::int32_t> left;
    std::set_difference(these.begin(), these.end(), those.begin(), those.end(), std::inserter(left, left.end()));
    return left;
}

} // namespace

TBuildRecords::TKey TBuildRecords::keyof(const TShape& shape)
{
    return {shape.kind(),  shape.level(),  shape.diameter(), shape.wall(), shape.dome(),
            shape.width(), shape.depth(), shape.height(),   shape.axis(), shape.openends()};
}

const TBuildRecords::TRecord& TBuildRecords::of(const TShape& shape) const
{
    static const TRecord none;
    const auto found = records.find(keyof(shape));
    return found == records.end() ? none : found->second.second;
}

TBuildRecords::TRecord* TBuildRecords::edit(const TShape& shape)
{
    if (shape.nothing())
        return nullptr;
    return &records.try_emplace(keyof(shape), shape, TRecord{}).first->second.second;
}

void TBuildRecords::tidy(const TShape& shape)
{
    const auto found = records.find(keyof(shape));
    if (found == records.end())
        return;
    const TRecord& record = found->second.second;
    if (record.built.empty() && !record.place.set && record.file.empty())
        records.erase(found);
}

void TBuildRecords::toggle(const TShape& shape, std::int32_t layer)
{
    if (layer < 0 || layer >= shape.layers())
        return;
    TRecord* record = edit(shape);
    if (!record)
        return;
    if (!record->built.erase(layer))
        record->built.insert(layer);
    record->layer = layer;
    tidy(shape);
}

void TBuildRecords::setplace(const TShape& shape, const TWorldPlace& given)
{
    const TWorldPlace place = given.set ? given : TWorldPlace{};
    if (place == of(shape).place)
        return;
    if (TRecord* record = edit(shape))
        record->place = place;
    tidy(shape);
}

void TBuildRecords::showlayer(const TShape& shape, std::int32_t layer)
{
    if (layer < 0 || layer >= shape.layers())
        return;
    const auto found = records.find(keyof(shape));
    if (found != records.end())
        found->second.second.layer = layer;
}

TBuild TBuildRecords::build(const TShape& shape) const
{
    const TRecord& record = of(shape);
    TBuild build = TBuild::of(shape);
    build.layer = std::clamp(record.layer, 0, std::max(shape.layers() - 1, 0));
    build.built = record.built;
    build.place = record.place;
    return build;
}

void TBuildRecords::saved(const TShape& shape, const std::string& file)
{
    TRecord* record = edit(shape);
    if (!record)
        return;
    record->file = file;
    record->savedbuilt = record->built;
    record->savedplace = record->place;
}

void TBuildRecords::opened(const TBuild& build, const std::string& file)
{
    const TShape shape = build.shape();
    TRecord* record = edit(shape);
    if (!record)
        return;
    *record = TRecord{build.built, build.place.set ? build.place : TWorldPlace{}, build.layer, file, {}, {}};
    saved(shape, file);
}

void TBuildRecords::discard(const TShape& shape)
{
    const auto found = records.find(keyof(shape));
    if (found == records.end())
        return;
    TRecord& record = found->second.second;
    record.built = record.savedbuilt;
    record.place = record.savedplace;
    tidy(shape);
}

std::vector<TShape> TBuildRecords::unsaved() const
{
    std::vector<TShape> solids;
    for (const auto& [key, kept] : records) {
        if (kept.second.unsaved())
            solids.push_back(kept.first);
    }
    return solids;
}

std::string TBuildRecords::changewords(const TShape& shape) const
{
    const TRecord& record = of(shape);
    std::vector<std::string> parts;
    if (const auto marked = without(record.built, record.savedbuilt); !marked.empty())
        parts.push_back(layerwords(marked) + " marked built");
    if (const auto unmarked = without(record.savedbuilt, record.built); !unmarked.empty())
        parts.push_back(layerwords(unmarked) + " no longer marked built");
    if (record.place != record.savedplace)
        parts.push_back(!record.place.set      ? "place in the world taken away"
                        : record.savedplace.set ? "place in the world changed"
                                                : "place in the world given");
    std::string words = shape.name();
    for (std::size_t i = 0; i < parts.size(); ++i)
        words += (i == 0 ? ": " : ", ") + parts[i];
    return words;
}
