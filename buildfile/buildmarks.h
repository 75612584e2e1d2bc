#pragma once

#include "solid/shape.h"

#include <cstdint>
#include <map>
#include <set>
#include <tuple>

// The layers marked built, kept for every solid marked during the run: a
// mark belongs to the solid's description (the sponge of a level, the
// sphere of a diameter, wall and dome), so a solid built again shows its
// marks again, and a solid never marked has none. It also keeps which
// solids have marks changed since they were last saved or opened.
class TBuildMarks
{
public:
    // The solid's marks, empty for one never marked.
    const std::set<std::int32_t>& of(const TShape& shape) const;
    bool built(const TShape& shape, std::int32_t layer) const;
    // Marks the layer built, or takes the mark away.
    void toggle(const TShape& shape, std::int32_t layer);
    // The marks of every solid, in place of those kept: one solid's, as a
    // build file opened has them, saved as they are.
    void replace(const TShape& shape, const std::set<std::int32_t>& layers);

    // Whether any solid has marks not saved.
    bool unsaved() const { return !changed.empty(); }
    // The solid's marks are saved as they are now.
    void saved(const TShape& shape);

    // What tells one solid's description from another's.
    using TKey = std::tuple<TShape::TKind, std::int32_t, std::int32_t, bool>;
    static TKey keyof(const TShape& shape);

private:
    std::map<TKey, std::set<std::int32_t>> marks;
    std::set<TKey> changed;
};
