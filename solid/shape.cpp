#include "shape.h"

#include "solid/shaperows.h"
#include "solid/shaperule.h"

#include <algorithm>
#include <cmath>

namespace {

// The sphere's wall in whole numbers: with a, b, e twice the cell centre's
// offsets from the grid's centre, the cell is a block when its distance from
// the centre lies strictly between r + 0.5 - t and r + 0.5, r = (d - 1) / 2
// and t the wall, that is when (d - 2t)^2 < a^2 + b^2 + e^2 < d^2; where
// d - 2t is 0 or less the inner bound falls away, since no distance is
// negative. A wall of 1 is the designed shell.
bool wallkeeps(std::int32_t column, std::int32_t row, std::int32_t layer, std::int32_t d, std::int32_t t)
{
    const std::int64_t a = 2 * column - d + 1;
    const std::int64_t b = 2 * row - d + 1;
    const std::int64_t e = 2 * layer - d + 1;
    const std::int64_t q = a * a + b * b + e * e;
    const std::int64_t outer = static_cast<std::int64_t>(d) * d;
    const std::int64_t inside = d - 2 * static_cast<std::int64_t>(t);
    return q < outer && (inside <= 0 || q > inside * inside);
}

// A layer of the sponge holds, at each split, the kept sub-positions of a
// 3 x 3 square: 4 where the layer's digit there is 1 (the middle slice), 8
// elsewhere.
std::int64_t spongelayerblocks(std::int32_t layer, std::int32_t level)
{
    std::int64_t blocks = 1;
    for (std::int32_t i = 0; i < level; ++i, layer /= 3)
        blocks *= layer % 3 == 1 ? 4 : 8;
    return blocks;
}

} // namespace

std::int32_t spongeside(std::int32_t level)
{
    std::int32_t side = 1;
    for (std::int32_t i = 0; i < level; ++i)
        side *= 3;
    return side;
}

bool keptsubposition(std::int32_t i, std::int32_t j, std::int32_t k)
{
    return (i == 1) + (j == 1) + (k == 1) < 2;
}

bool spongekeeps(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t level)
{
    for (std::int32_t i = 0; i < level; ++i, x /= 3, y /= 3, z /= 3) {
        if (!keptsubposition(x % 3, y % 3, z % 3))
            return false;
    }
    return true;
}

TShape TShape::sponge(std::int32_t level)
{
    if (level < 0 || level > deepestLevel)
        return TShape();
    return TShape(TKind::sponge, level);
}

TShape TShape::sphere(std::int32_t diameter, std::int32_t wall, bool dome)
{
    if (diameter <= 0)
        return TShape();
    return TShape(TKind::sphere, diameter, std::clamp(wall, 1, ballwall(diameter)), dome);
}

TShape TShape::ellipsoid(std::int32_t width, std::int32_t depth, std::int32_t height, std::int32_t wall, bool dome)
{
    return boxedshape(TKind::ellipsoid, width, depth, height, wall, dome, TAxis::upright, false);
}

TShape TShape::cylinder(std::int32_t width, std::int32_t depth, std::int32_t height, TAxis axis, bool openends,
                        std::int32_t wall)
{
    return boxedshape(TKind::cylinder, width, depth, height, wall, false, axis, openends);
}

TShape TShape::cone(std::int32_t width, std::int32_t depth, std::int32_t height, std::int32_t wall)
{
    return boxedshape(TKind::cone, width, depth, height, wall, false, TAxis::upright, false);
}

TShape TShape::torus(std::int32_t width, std::int32_t depth, std::int32_t height, std::int32_t wall)
{
    return boxedshape(TKind::torus, width, depth, std::min({height, width, depth}), wall, false, TAxis::upright,
                      false);
}

// The thinnest wall that leaves nothing hollow is the first whole number
// beyond the deepest cell's depth.
TShape TShape::boxedshape(TKind kind, std::int32_t width, std::int32_t depth, std::int32_t height,
                          std::int32_t wall, bool dome, TAxis axis, bool openends)
{
    for (std::int32_t side : {width, depth, height}) {
        if (side < 1 || side > largestShape)
            return TShape();
    }
    TShape shape(kind, 0, 1, dome);
    shape.boxWidth = static_cast<std::int16_t>(width);
    shape.boxDepth = static_cast<std::int16_t>(depth);
    shape.boxHeight = static_cast<std::int16_t>(height);
    shape.cylinderAxis = axis;
    shape.open = openends;
    const double deepest = TShapeRule(shape).deepestdepth();
    shape.fillingwall = static_cast<std::int16_t>(std::max(1.0, std::floor(deepest) + 1.0));
    shape.thickness = std::clamp<std::int32_t>(wall, 1, shape.fillingwall);
    return shape;
}

std::int32_t TShape::solidwall() const
{
    if (boxed())
        return fillingwall;
    return shapeKind == TKind::sphere ? ballwall(size) : 0;
}

// An odd diameter's centre cell lies at distance 0 and is kept only once the
// inner bound falls away, at a wall of (d + 1) / 2; an even diameter's eight
// centre cells lie at a squared (doubled) distance of 3, kept from d / 2 on.
std::int32_t TShape::ballwall(std::int32_t diameter)
{
    return std::max(diameter - diameter / 2, 1);
}

std::int32_t TShape::base() const
{
    if (!half)
        return 0;
    return boxed() ? boxHeight / 2 : size / 2;
}

std::int32_t TShape::across() const
{
    switch (shapeKind) {
    case TKind::sponge:
        return spongeside(size);
    case TKind::sphere:
        return size;
    default:
        break;
    }
    return boxWidth;
}

std::int32_t TShape::layers() const
{
    return (boxed() ? boxHeight : across()) - base();
}

std::int32_t TShape::columns() const
{
    return across();
}

std::int32_t TShape::rows() const
{
    return boxed() ? boxDepth : across();
}

std::vector<TShape::TRun> TShape::runs(std::int32_t row, std::int32_t layer) const
{
    if (boxed())
        return TShapeRows::of(*this)->runs(row, layer);
    std::vector<TRun> found;
    for (std::int32_t column = 0; column < columns(); ++column) {
        if (!block(column, row, layer))
            continue;
        if (!found.empty() && found.back().to == column - 1)
            found.back().to = column;
        else
            found.push_back({column, column});
    }
    return found;
}

bool TShape::block(std::int32_t column, std::int32_t row, std::int32_t layer) const
{
    if (boxed())
        return TShapeRows::of(*this)->block(column, row, layer);
    const std::int32_t n = across();
    if (column < 0 || row < 0 || layer < 0 || column >= n || row >= n || layer >= layers())
        return false;
    if (shapeKind == TKind::sponge)
        return spongekeeps(column, row, layer, size);
    return wallkeeps(column, row, layer + base(), size, thickness);
}

std::int64_t TShape::blocks(std::int32_t layer) const
{
    if (layer < 0 || layer >= layers())
        return 0;
    if (boxed())
        return TShapeRows::of(*this)->blocks(layer);
    if (shapeKind == TKind::sponge)
        return spongelayerblocks(layer, size);
    std::int64_t blocks = 0;
    for (std::int32_t row = 0; row < size; ++row) {
        for (std::int32_t column = 0; column < size; ++column)
            blocks += wallkeeps(column, row, layer + base(), size, thickness) ? 1 : 0;
    }
    return blocks;
}

std::int64_t TShape::blocks(std::int32_t from, std::int32_t to) const
{
    if (boxed())
        return TShapeRows::of(*this)->blocks(from, to);
    std::int64_t sum = 0;
    for (std::int32_t layer = std::max(from, 0); layer <= std::min(to, layers() - 1); ++layer)
        sum += blocks(layer);
    return sum;
}

std::int32_t TShape::fullestlayer() const
{
    if (boxed())
        return TShapeRows::of(*this)->fullestlayer();
    std::int32_t fullest = 0;
    std::int64_t most = blocks(0);
    for (std::int32_t layer = 1; layer < layers(); ++layer) {
        if (const std::int64_t here = blocks(layer); here > most) {
            fullest = layer;
            most = here;
        }
    }
    return fullest;
}

std::string TShape::name() const
{
    switch (shapeKind) {
    case TKind::sponge:
        return "Menger sponge, level " + std::to_string(size);
    case TKind::sphere:
        return (half ? "Dome, diameter " : "Sphere, diameter ") + std::to_string(size) + wallwords(", ", " ");
    case TKind::none:
        break;
    default:
        return boxwords(" \u00d7 ", ", ", " ");
    }
    return std::string();
}

std::string TShape::filestem() const
{
    switch (shapeKind) {
    case TKind::sponge:
        return "menger-sponge-level-" + std::to_string(size);
    case TKind::sphere:
        return (half ? "dome-" : "sphere-") + std::to_string(size) + wallwords("-", "-");
    case TKind::none:
        break;
    default:
        return boxwords("x", "-", "-");
    }
    return "quarrymate";
}

std::string TShape::wallwords(const std::string& lead, const std::string& sep) const
{
    if (solidball())
        return lead + "solid";
    if (thickness > 1)
        return lead + "wall" + sep + std::to_string(thickness);
    return std::string();
}

// The page's words in its order: the shape, a cylinder's axis, the box, the
// choices, the wall; plain ASCII and lower case for a file's stem.
std::string TShape::boxwords(const char* times, const char* lead, const char* sep) const
{
    const bool plain = std::string(lead) == "-";
    const auto word = [plain](const char* page, const char* file) { return std::string(plain ? file : page); };
    std::string words;
    switch (shapeKind) {
    case TKind::ellipsoid:
        words = word("Ellipsoid", "ellipsoid");
        break;
    case TKind::cylinder:
        words = word("Cylinder", "cylinder") + lead;
        switch (cylinderAxis) {
        case TAxis::upright:
            words += "upright";
            break;
        case TAxis::eastwest:
            words += word("east\u2013west", "east-west");
            break;
        case TAxis::northsouth:
            words += word("north\u2013south", "north-south");
            break;
        }
        break;
    case TKind::cone:
        words = word("Cone", "cone");
        break;
    default:
        words = word("Torus", "torus");
        break;
    }
    words += lead + std::to_string(boxWidth) + times + std::to_string(boxDepth) + times + std::to_string(boxHeight);
    if (half)
        words += std::string(lead) + "dome";
    if (open)
        words += lead + word("open ends", "open-ends");
    if (filled())
        return words + lead + "solid";
    return words + lead + "wall" + sep + std::to_string(thickness);
}
