#include "shaperule.h"

#include "solid/surfacedistance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::int64_t folded(std::int64_t index, std::int64_t size)
{
    const std::int64_t offset = 2 * index + 1 - size;
    return offset < 0 ? -offset : offset;
}

// Whether (u, v), doubled offsets, lies strictly inside the ellipse of
// diameters su and sv: u^2 / su^2 + v^2 / sv^2 < 1, in whole numbers.
bool inellipse(std::int64_t u, std::int64_t v, std::int64_t su, std::int64_t sv)
{
    return u * u * sv * sv + v * v * su * su < su * su * sv * sv;
}

} // namespace

TShapeRule::TShapeRule(const TShape& shape)
    : kind(shape.kind()), axis(shape.axis()), open(shape.openends()), width(shape.width()),
      depthrows(shape.depth()), height(shape.height())
{
}

std::int64_t TShapeRule::rowoffset(std::int32_t row) const
{
    return folded(row, depthrows);
}

bool TShapeRule::inside(std::int32_t k, std::int32_t row, std::int32_t layer) const
{
    const std::int64_t x = columnoffset(k);
    const std::int64_t y = rowoffset(row);
    const std::int64_t z = folded(layer, height);
    const std::int64_t w = width;
    const std::int64_t d = depthrows;
    const std::int64_t h = height;
    switch (kind) {
    case TShape::TKind::ellipsoid:
        return x * x * d * d * h * h + y * y * w * w * h * h + z * z * w * w * d * d < w * w * d * d * h * h;
    case TShape::TKind::cylinder:
        switch (axis) {
        case TShape::TAxis::upright:
            return inellipse(x, y, w, d);
        case TShape::TAxis::eastwest:
            return inellipse(y, z, d, h);
        case TShape::TAxis::northsouth:
            return inellipse(x, z, w, h);
        }
        return false;
    case TShape::TKind::cone: {
        // x^2 / w^2 + y^2 / d^2 < (1 - (layer + 1/2) / h)^2, times 4 h^2 w^2 d^2.
        const std::int64_t above = 2 * h - 2 * layer - 1;
        return 4 * h * h * (x * x * d * d + y * y * w * w) < above * above * w * w * d * d;
    }
    case TShape::TKind::torus:
        return ring(0.5 * double(x), 0.5 * double(y), 0.5 * double(z)) < 0.5 * double(h);
    default:
        return false;
    }
}

double TShapeRule::depth(std::int32_t k, std::int32_t row, std::int32_t layer) const
{
    const double x = 0.5 * double(columnoffset(k));
    const double y = 0.5 * double(rowoffset(row));
    const double z = 0.5 * double(folded(layer, height));
    const double w = 0.5 * double(width);
    const double d = 0.5 * double(depthrows);
    const double h = 0.5 * double(height);
    constexpr double far = std::numeric_limits<double>::infinity();
    switch (kind) {
    case TShape::TKind::ellipsoid:
        return TSurfaceDistance::ellipsoid(w, d, h, x, y, z);
    case TShape::TKind::cylinder:
        switch (axis) {
        case TShape::TAxis::upright:
            return std::min(TSurfaceDistance::ellipse(w, d, x, y), open ? far : h - z);
        case TShape::TAxis::eastwest:
            return std::min(TSurfaceDistance::ellipse(d, h, y, z), open ? far : w - x);
        case TShape::TAxis::northsouth:
            return std::min(TSurfaceDistance::ellipse(w, h, x, z), open ? far : d - y);
        }
        return 0.0;
    case TShape::TKind::cone: {
        const double up = double(layer) + 0.5;
        return std::min(up, TSurfaceDistance::coneside(w, d, double(height), x, y, up));
    }
    case TShape::TKind::torus:
        return h - ring(x, y, z);
    default:
        return 0.0;
    }
}

bool TShapeRule::deep(std::int32_t k, std::int32_t row, std::int32_t layer, double wall) const
{
    if (kind != TShape::TKind::cone)
        return depth(k, row, layer) >= wall;
    const double up = double(layer) + 0.5;
    if (up < wall)
        return false;
    return TSurfaceDistance::coneside(0.5 * double(width), 0.5 * double(depthrows), double(height),
                                      0.5 * double(columnoffset(k)), 0.5 * double(rowoffset(row)), up, wall) >= wall;
}

// The torus's ring is the ellipse through its tube's middle, half-axes the
// box's halves less the tube's radius; a side of 0 makes it a line, both a
// point. The distance to it is the planar distance to the ellipse with the
// height added square.
double TShapeRule::ring(double x, double y, double z) const
{
    const double a = 0.5 * double(width - height);
    const double b = 0.5 * double(depthrows - height);
    double planar = 0.0;
    if (a == b)
        planar = std::abs(std::sqrt(x * x + y * y) - a);
    else if (b == 0.0)
        planar = std::hypot(std::max(0.0, x - a), y);
    else if (a == 0.0)
        planar = std::hypot(x, std::max(0.0, y - b));
    else
        planar = TSurfaceDistance::ellipse(a, b, x, y);
    return std::sqrt(planar * planar + z * z);
}

std::int32_t TShapeRule::deepest(std::int32_t row, std::int32_t layer, std::int32_t (&cells)[2]) const
{
    (void)layer;
    const std::int32_t last = halfrow() - 1;
    if (convex()) {
        cells[0] = 0;
        return 1;
    }
    // Where the row crosses the ring, or its middle when it passes beyond.
    const double a = 0.5 * double(width - height);
    const double b = 0.5 * double(depthrows - height);
    const double y = 0.5 * double(rowoffset(row));
    double crossing = 0.0;
    if (b > 0.0 && y < b)
        crossing = a * std::sqrt(std::max(0.0, 1.0 - (y / b) * (y / b)));
    else if (b == 0.0 && y == 0.0)
        crossing = a;
    const double at = std::floor((2.0 * crossing - double(columnoffset(0))) / 2.0);
    const std::int32_t below = static_cast<std::int32_t>(std::clamp(at, -1.0, double(last)));
    std::int32_t n = 0;
    for (std::int32_t k : {below, below + 1}) {
        if (k >= 0 && k <= last)
            cells[n++] = k;
    }
    return n;
}

double TShapeRule::deepestdepth() const
{
    const std::int32_t middlerow = static_cast<std::int32_t>((depthrows - 1) / 2);
    const std::int32_t middlelayer = static_cast<std::int32_t>((height - 1) / 2);
    double most = 0.0;
    const auto consider = [this, &most](std::int32_t k, std::int32_t row, std::int32_t layer) {
        if (inside(k, row, layer))
            most = std::max(most, depth(k, row, layer));
    };
    if (kind == TShape::TKind::cone) {
        for (std::int32_t layer = 0; layer < height; ++layer)
            consider(0, middlerow, layer);
    } else if (kind == TShape::TKind::torus) {
        for (std::int32_t row = 0; row <= middlerow; ++row) {
            std::int32_t cells[2];
            const std::int32_t n = deepest(row, middlelayer, cells);
            for (std::int32_t i = 0; i < n; ++i)
                consider(cells[i], row, middlelayer);
        }
    } else {
        consider(0, middlerow, middlelayer);
    }
    return most;
}
