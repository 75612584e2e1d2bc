#include "buildwriter.h"

#include "buildfile/buildreader.h"

namespace {

std::string field(const char* name, const std::string& value, bool last = false)
{
    return std::string("  \"") + name + "\": " + value + (last ? "\n" : ",\n");
}

std::string number(std::int64_t n)
{
    return std::to_string(n);
}

// A shape's fields, each choice only where the shape has it.
std::string boxedfields(const TBuild& build)
{
    std::string out = field("solid", "\"" + std::string(buildsolidword(build.kind)) + "\"");
    out += field("width", number(build.width));
    out += field("depth", number(build.depth));
    out += field("height", number(build.height));
    out += field("wall", number(build.wall));
    if (build.kind == TShape::TKind::ellipsoid)
        out += field("dome", build.dome ? "true" : "false");
    if (build.kind == TShape::TKind::cylinder) {
        out += field("axis", "\"" + std::string(buildaxisword(build.axis)) + "\"");
        out += field("openends", build.openends ? "true" : "false");
    }
    return out;
}

} // namespace

std::string writebuild(const TBuild& build)
{
    std::string out = "{\n";
    out += field("format", "\"" + std::string(buildformat) + "\"");
    out += field("version", number(buildversion));
    if (build.kind == TShape::TKind::sponge) {
        out += field("solid", "\"sponge\"");
        out += field("level", number(build.level));
    } else if (build.kind == TShape::TKind::sphere) {
        out += field("solid", "\"sphere\"");
        out += field("diameter", number(build.diameter));
        out += field("wall", number(build.wall));
        out += field("dome", build.dome ? "true" : "false");
    } else {
        out += boxedfields(build);
    }
    out += field("layer", number(build.layer));
    std::string marks = "[";
    for (const std::int32_t layer : build.built)
        marks += (marks.size() > 1 ? ", " : "") + number(layer);
    marks += "]";
    out += field("built", marks, !build.place.set);
    if (build.place.set) {
        const TWorldPlace& at = build.place;
        out += field("place", "{\"x\": " + number(at.x) + ", \"y\": " + number(at.y) + ", \"z\": " + number(at.z) + "}",
                     true);
    }
    out += "}\n";
    return out;
}
