// Fuzzes the build file's reader (buildfile/buildreader.h). Whatever the
// bytes, it ends with a build or a reason, never both and never neither; a
// build keeps within the fields' bounds, and written out again it reads back
// as the same build. Any breach aborts with what broke.

#include "buildfile/buildreader.h"
#include "buildfile/buildwriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "build file reader: %s\n", what);
        std::abort();
    }
}

bool boxed(const TBuild& b)
{
    return b.kind == TShape::TKind::ellipsoid || b.kind == TShape::TKind::cylinder || b.kind == TShape::TKind::cone ||
           b.kind == TShape::TKind::torus;
}

// The solid's cells along a side and its layers: 3^level for the sponge,
// the diameter across and, for a dome, half of it rounded up as layers; a
// shape's width across (its paste point's column and row are taken alike),
// its height as layers, the upper half rounded up for an ellipsoid's dome,
// and a torus's tube no thicker than its ring's narrower side.
std::int64_t sideof(const TBuild& b)
{
    std::int64_t side = 1;
    for (std::int32_t i = 0; i < b.level; ++i)
        side *= 3;
    if (boxed(b))
        return b.width;
    return b.kind == TShape::TKind::sponge ? side : b.diameter;
}

std::int64_t layersof(const TBuild& b)
{
    if (b.kind == TShape::TKind::torus)
        return std::min({b.height, b.width, b.depth});
    if (b.kind == TShape::TKind::ellipsoid && b.dome)
        return (b.height + 1) / 2;
    if (boxed(b))
        return b.height;
    return b.kind == TShape::TKind::sphere && b.dome ? (b.diameter + 1) / 2 : sideof(b);
}

// Each side 1 to 384, a wall of at least 1 and no deeper than half the
// widest side, and each choice only on the shape that has it.
bool boxinbounds(const TBuild& b)
{
    const auto side = [](std::int32_t n) { return n >= 1 && n <= 384; };
    const bool sides = side(b.width) && side(b.depth) && side(b.height);
    const bool wall = b.wall >= 1 && b.wall <= std::max({b.width, b.depth, b.height}) / 2 + 1;
    const bool choices = (!b.dome || b.kind == TShape::TKind::ellipsoid) &&
                         (b.axis == TShape::TAxis::upright || b.kind == TShape::TKind::cylinder) &&
                         (!b.openends || b.kind == TShape::TKind::cylinder);
    return sides && wall && choices;
}

// Every block of the placed solid inside the game world: its paste point is
// the middle cell of a layer (of an even one the first of its second half),
// its layers climb from the paste point's y.
bool inworld(const TBuild& b)
{
    const std::int64_t side = sideof(b);
    const std::int64_t west = (side - 1) - (side - 1) / 2;
    const std::int64_t east = side - 1 - west;
    const auto across = [&](std::int64_t v) { return v - west >= -30'000'000 && v + east <= 30'000'000; };
    return across(b.place.x) && across(b.place.z) && b.place.y >= -64 && b.place.y + layersof(b) - 1 <= 319;
}

bool inbounds(const TBuild& b)
{
    const bool solid = b.kind == TShape::TKind::sponge ? b.level >= 1 && b.level <= 4
                       : boxed(b)                          ? boxinbounds(b)
                                                           : b.kind == TShape::TKind::sphere && b.diameter >= 1 &&
                                                   b.diameter <= 64 && b.wall >= 1 && b.wall <= 32;
    if (!solid)
        return false;
    const std::int64_t layers = layersof(b);
    for (const std::int32_t mark : b.built) {
        if (mark < 0 || mark >= layers)
            return false;
    }
    return b.layer >= 0 && b.layer < layers && (!b.place.set || inworld(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TBuildRead read = readbuild(bytes);
    require(read.build.has_value() != !read.reason.empty(), "a build and a reason, or neither");
    if (!read.build)
        return 0;
    require(inbounds(*read.build), "a build outside the fields' bounds");
    const TBuildRead again = readbuild(writebuild(*read.build));
    require(again.build.has_value(), "a build written out does not read back");
    require(*again.build == *read.build, "a build written out reads back as another");
    return 0;
}
