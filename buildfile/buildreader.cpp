#include "buildreader.h"

#include "buildfile/jsonfields.h"

#include <algorithm>
#include <string>

namespace {

// Thrown inside the reader only, and caught by readbuild().
struct TBad {
    std::string reason;
};

[[noreturn]] void bad(std::string reason)
{
    throw TBad{std::move(reason)};
}

enum class TText { utf8, cutshort, other };

// Whether the bytes are UTF-8 as RFC 3629 has it: no overlong forms, no
// surrogates, nothing past U+10FFFF. A character begun at the very end and
// not finished is a file cut short.
TText utf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t more = 0;
        unsigned code = 0;
        unsigned least = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1, code = b & 0x1Fu, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2, code = b & 0x0Fu, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3, code = b & 0x07u, least = 0x10000;
        } else {
            return TText::other;
        }
        for (std::size_t k = 1; k <= more; ++k) {
            if (i + k >= bytes.size())
                return TText::cutshort;
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0u) != 0x80u)
                return TText::other;
            code = (code << 6) | (c & 0x3Fu);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return TText::other;
        i += more + 1;
    }
    return TText::utf8;
}

// "line 3, column 5" of a byte offset, columns counted in bytes from 1.
std::string where(std::string_view bytes, std::size_t offset)
{
    const std::string_view before = bytes.substr(0, std::min(offset, bytes.size()));
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lastbreak = before.rfind('\n');
    const std::size_t column = lastbreak == std::string_view::npos ? offset + 1 : offset - lastbreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

using TValue = TJsonFields::TValue;
using TType = TValue::TType;

std::string quoted(std::string_view name)
{
    return "\u201C" + std::string(name) + "\u201D";
}

// The member's whole number, or why there is none.
std::optional<std::int64_t> number(const TValue& file, std::string_view name, bool required)
{
    const TValue* value = file.member(name);
    if (!value) {
        if (required)
            bad("it has no " + quoted(name));
        return std::nullopt;
    }
    if (value->type != TType::whole)
        bad("its " + quoted(name) + " is not a whole number");
    return value->whole;
}

std::int32_t bounded(const TValue& file, std::string_view name, std::int64_t low, std::int64_t high,
                     const std::string& bounds, std::optional<std::int32_t> otherwise = std::nullopt)
{
    const std::optional<std::int64_t> n = number(file, name, !otherwise);
    if (!n)
        return *otherwise;
    if (*n < low || *n > high)
        bad("its " + quoted(name) + " is " + std::to_string(*n) + ", " + bounds);
    return static_cast<std::int32_t>(*n);
}

bool flag(const TValue& file, std::string_view name)
{
    const TValue* value = file.member(name);
    if (!value)
        return false;
    if (value->type != TType::boolean)
        bad("its " + quoted(name) + " is neither true nor false");
    return value->flag;
}

constexpr TShape::TKind boxedkinds[] = {TShape::TKind::ellipsoid, TShape::TKind::cylinder, TShape::TKind::cone,
                                         TShape::TKind::torus};
constexpr TShape::TAxis axes[] = {TShape::TAxis::upright, TShape::TAxis::eastwest, TShape::TAxis::northsouth};

std::optional<TShape::TKind> boxedkind(const std::string& word)
{
    for (const TShape::TKind kind : boxedkinds) {
        if (word == buildsolidword(kind))
            return kind;
    }
    return std::nullopt;
}

// A choice the shape does not have may be written as not taken, never as taken.
void nochoice(std::string_view name, bool taken, const std::string& whose)
{
    if (taken)
        bad("its " + quoted(name) + " is true, but only " + whose + " has one");
}

TShape::TAxis readaxis(const TValue& file)
{
    const TValue* value = file.member("axis");
    if (!value)
        return TShape::TAxis::upright;
    for (const TShape::TAxis axis : axes) {
        if (value->type == TType::string && value->text == buildaxisword(axis))
            return axis;
    }
    bad("its " + quoted("axis") + " is neither " + quoted("upright") + ", " + quoted("east-west") + " nor " +
        quoted("north-south"));
}

// As the Shapes page's fields take them: each side 1 to the largest, the
// wall up to the one that fills the shape, the dome the ellipsoid's only,
// the axis and open ends the cylinder's only.
void readbox(const TValue& file, TBuild& build)
{
    const std::string sides = "but a shape's sides are 1 to " + std::to_string(TShape::largestShape);
    build.width = bounded(file, "width", 1, TShape::largestShape, sides);
    build.depth = bounded(file, "depth", 1, TShape::largestShape, sides);
    build.height = bounded(file, "height", 1, TShape::largestShape, sides);
    const bool ellipsoid = build.kind == TShape::TKind::ellipsoid;
    const bool cylinder = build.kind == TShape::TKind::cylinder;
    const bool dome = flag(file, "dome");
    if (!ellipsoid)
        nochoice("dome", dome, "an ellipsoid");
    build.dome = ellipsoid && dome;
    const TShape::TAxis axis = readaxis(file);
    if (!cylinder && axis != TShape::TAxis::upright)
        bad("its " + quoted("axis") + " is " + quoted(buildaxisword(axis)) + ", but only a cylinder has one");
    build.axis = cylinder ? axis : TShape::TAxis::upright;
    const bool open = flag(file, "openends");
    if (!cylinder)
        nochoice("openends", open, "a cylinder");
    build.openends = cylinder && open;
    build.wall = 1;
    const std::int32_t thickest = build.shape().solidwall();
    build.wall = bounded(file, "wall", 1, thickest,
                         "but a wall of this shape is 1 to " + std::to_string(thickest) + " blocks thick", 1);
}

void readsolid(const TValue& file, TBuild& build)
{
    const TValue* solid = file.member("solid");
    if (!solid)
        bad("it has no " + quoted("solid"));
    const std::string kind = solid->type == TType::string ? solid->text : std::string();
    if (kind == "sponge") {
        build.kind = TShape::TKind::sponge;
        build.level = bounded(file, "level", TBuild::lowestLevel, TShape::deepestLevel,
                              "but a sponge's level is " + std::to_string(TBuild::lowestLevel) + " to " +
                                  std::to_string(TShape::deepestLevel));
    } else if (kind == "sphere") {
        build.kind = TShape::TKind::sphere;
        build.diameter = bounded(file, "diameter", 1, TShape::widestDiameter,
                                 "but a sphere is 1 to " + std::to_string(TShape::widestDiameter) + " across");
        // As the page's field, up to the wall that fills the ball.
        const std::int32_t thickest = TShape::ballwall(build.diameter);
        build.wall = bounded(file, "wall", 1, thickest,
                             "but a wall of a sphere " + std::to_string(build.diameter) + " across is 1 to " +
                                 std::to_string(thickest) + " blocks thick",
                             1);
        build.dome = flag(file, "dome");
    } else if (const std::optional<TShape::TKind> boxed = boxedkind(kind)) {
        build.kind = *boxed;
        readbox(file, build);
    } else {
        bad("its " + quoted("solid") + " is neither " + quoted("sponge") + ", " + quoted("sphere") + ", " +
            quoted("ellipsoid") + ", " + quoted("cylinder") + ", " + quoted("cone") + " nor " + quoted("torus"));
    }
}

void readmarks(const TValue& file, TBuild& build, std::int32_t layers)
{
    const std::string bounds = "but the solid's layers are 0 to " + std::to_string(layers - 1);
    build.layer = bounded(file, "layer", 0, layers - 1, bounds);
    const TValue* built = file.member("built");
    if (!built)
        return;
    if (built->type != TType::array)
        bad("its " + quoted("built") + " is not a list of layers");
    for (const TValue& item : built->items) {
        if (item.type != TType::whole)
            bad("its " + quoted("built") + " holds something other than a layer's number");
        const std::int64_t n = item.whole;
        if (n < 0 || n >= layers)
            bad("it marks layer " + std::to_string(n) + " built, " + bounds);
        if (!build.built.insert(static_cast<std::int32_t>(n)).second)
            bad("it marks layer " + std::to_string(n) + " built twice");
    }
}

// The place as the window's dialog takes it: every block of the solid
// within the world.
void readplace(const TValue& file, TBuild& build)
{
    const TValue* place = file.member("place");
    if (!place || place->type == TType::null)
        return;
    if (place->type != TType::object)
        bad("its " + quoted("place") + " is not a place in the world");
    const std::int64_t x = *number(*place, "x", true);
    const std::int64_t y = *number(*place, "y", true);
    const std::int64_t z = *number(*place, "z", true);
    const std::string outside = TWorldPlace::outside(build.shape(), x, y, z);
    if (!outside.empty())
        bad("its place " + outside);
    build.place = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), static_cast<std::int32_t>(z), true};
}

constexpr const char* cutshort = "it is cut short: it ends before its text does";

TBuild readfile(std::string_view bytes)
{
    if (bytes.size() > largestbuildfile)
        bad("it is larger than any build file can be (over 1 MB)");
    if (bytes.empty())
        bad("it is empty");
    const TText text = utf8(bytes);
    if (text == TText::cutshort)
        bad(cutshort);
    if (text == TText::other)
        bad("it is not a build file: it is not UTF-8 text");
    const TJsonFields::TParsed parsed = TJsonFields::parse(bytes);
    if (!parsed.value) {
        if (parsed.fault.cutshort)
            bad(cutshort);
        // A byte-order mark some editors put first is no part of the text
        // they show.
        const std::size_t mark = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        bad("it is not a build file: it is not JSON text (" + parsed.fault.what + " at " +
            where(bytes.substr(mark), parsed.fault.offset - std::min(mark, parsed.fault.offset)) + ")");
    }
    const TValue& file = *parsed.value;
    const TValue* format = file.type == TType::object ? file.member("format") : nullptr;
    if (!format || format->type != TType::string || format->text != buildformat)
        bad("it is not a Quarrymate build file, but another program's JSON");
    const std::optional<std::int64_t> version = number(file, "version", true);
    if (*version > buildversion)
        bad("it was made by a newer version of Quarrymate");
    if (*version < 1)
        bad("its version, " + std::to_string(*version) + ", is none that Quarrymate writes");
    TBuild build;
    readsolid(file, build);
    readmarks(file, build, build.shape().layers());
    readplace(file, build);
    return build;
}

} // namespace

std::string_view buildsolidword(TShape::TKind kind)
{
    switch (kind) {
    case TShape::TKind::sponge:
        return "sponge";
    case TShape::TKind::sphere:
        return "sphere";
    case TShape::TKind::ellipsoid:
        return "ellipsoid";
    case TShape::TKind::cylinder:
        return "cylinder";
    case TShape::TKind::cone:
        return "cone";
    case TShape::TKind::torus:
        return "torus";
    case TShape::TKind::none:
        break;
    }
    return {};
}

std::string_view buildaxisword(TShape::TAxis axis)
{
    switch (axis) {
    case TShape::TAxis::eastwest:
        return "east-west";
    case TShape::TAxis::northsouth:
        return "north-south";
    case TShape::TAxis::upright:
        break;
    }
    return "upright";
}

TBuildRead readbuild(std::string_view bytes)
{
    try {
        return {readfile(bytes), {}};
    } catch (const TBad& failure) {
        return {std::nullopt, failure.reason};
    }
}
