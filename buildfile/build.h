#pragma once

#include "solid/shape.h"

#include <cstdint>
#include <optional>
#include <set>

// A block's place in the world: x and z across, y up.
struct TWorldPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    // The world's bounds: x and z within 30,000,000 either way of 0, y from
    // -64 to 319.
    static constexpr std::int32_t widest = 30'000'000;
    static constexpr std::int32_t lowest = -64;
    static constexpr std::int32_t highest = 319;
    bool inworld() const;

    bool operator==(const TWorldPlace&) const = default;
};

// One build as a build file keeps it: the solid as its page's fields build
// it (the sponge's level, or the sphere's diameter, wall and dome), the
// layer that page shows, the layers marked built and, where it is set, the
// solid's place in the world.
struct TBuild {
    TShape::TKind kind = TShape::TKind::sponge;
    std::int32_t level = 1;
    std::int32_t diameter = 10;
    std::int32_t wall = 1;
    bool dome = false;
    std::int32_t layer = 0;
    std::set<std::int32_t> built;
    std::optional<TWorldPlace> place;

    // The shallowest sponge a file may hold; the other bounds are the
    // solid's own (TShape).
    static constexpr std::int32_t lowestLevel = 1;

    // The solid the fields build.
    TShape shape() const;

    bool operator==(const TBuild&) const = default;
};
