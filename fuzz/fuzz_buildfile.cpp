// Fuzzes the build file's reader (buildfile/buildreader.h). Whatever the
// bytes, it ends with a build or a reason, never both and never neither; a
// build keeps within the fields' bounds, and written out again it reads back
// as the same build. Any breach aborts with what broke.

#include "buildfile/buildreader.h"
#include "buildfile/buildwriter.h"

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

bool inbounds(const TBuild& b)
{
    const bool solid = b.kind == TShape::TKind::sponge
                           ? b.level >= 1 && b.level <= 4
                           : b.kind == TShape::TKind::sphere && b.diameter >= 1 && b.diameter <= 64 && b.wall >= 1 &&
                                 b.wall <= 32;
    if (!solid)
        return false;
    const std::int32_t layers = b.shape().layers();
    for (const std::int32_t mark : b.built) {
        if (mark < 0 || mark >= layers)
            return false;
    }
    return b.layer >= 0 && b.layer < layers && (!b.place.set || TWorldPlace::refusal(b.place.x, b.place.y, b.place.z).empty());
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
