#pragma once

#include "solid/shape.h"
#include "solid/worldplace.h"

#include <cstdint>
#include <set>

// One build as a build file keeps it: the solid as its page's fields build
// it (the sponge's level; the sphere's diameter, wall and dome; a shape's
// box, wall, dome, axis and open ends), the layer that page shows, the layers marked built and, where it is set, the
// solid's place in the world.
struct TBuild {
    TShape::TKind kind = TShape::TKind::sponge;
    std::int32_t level = 1;
    std::int32_t diameter = 10;
    std::int32_t wall = 1;
    bool dome = false;
    // A shape's box, and a cylinder's axis and ends.
    std::int32_t width = 1;
    std::int32_t depth = 1;
    std::int32_t height = 1;
    TShape::TAxis axis = TShape::TAxis::upright;
    bool openends = false;
    std::int32_t layer = 0;
    std::set<std::int32_t> built;
    // Unset where the file gives none.
    TWorldPlace place;

    // The shallowest sponge a file may hold; the other bounds are the
    // solid's own (TShape).
    static constexpr std::int32_t lowestLevel = 1;

    // The solid the fields build.
    TShape shape() const;
    // The fields that build the solid, with no layer, marks or place.
    static TBuild of(const TShape& shape);

    bool operator==(const TBuild&) const = default;
};
