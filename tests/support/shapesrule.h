#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace shapesrule {

// The Shapes page's solids worked out apart from the program: a cell's
// centre, (i + 1/2, j + 1/2, k + 1/2) in a box whose corner is the origin,
// taken as it is, unfolded; inside by each shape's own equation; and its
// distance to the surface another way: for the convex shapes the least, over
// all directions u, of the support function h(u) less the centre's reach
// u . p (a dense set of directions, then the best few closed in on by a
// pattern search on the sphere), and for the torus the distance to its ring
// (a dense set of the ring's points, then the best closed in on) taken from
// the tube's radius.
enum class Kind { ellipsoid, cylinder, cone, torus };
enum class Axis { upright, eastwest, northsouth };

struct Shape {
    Kind kind = Kind::ellipsoid;
    int width = 1;
    int depth = 1;
    int height = 1;
    int wall = 1;
    bool dome = false;
    Axis axis = Axis::upright;
    bool open = false;
};

using Vec = std::array<double, 3>;

inline double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline Vec unit(const Vec& v)
{
    const double n = std::sqrt(dot(v, v));
    return {v[0] / n, v[1] / n, v[2] / n};
}

// The least of f over the sphere of directions: a Fibonacci spiral of
// points, then the best few each walked downhill by a pattern search in the
// plane touching the sphere there, its step halving until far below any
// cell's worth.
inline double leastoversphere(const std::function<double(const Vec&)>& f, int points = 900)
{
    std::vector<std::pair<double, Vec>> found;
    const double golden = std::numbers::pi * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < points; ++i) {
        const double z = 1.0 - 2.0 * (i + 0.5) / points;
        const double across = std::sqrt(1.0 - z * z);
        const Vec u{across * std::cos(golden * i), across * std::sin(golden * i), z};
        found.push_back({f(u), u});
    }
    std::partial_sort(found.begin(), found.begin() + 4, found.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    double least = found.front().first;
    for (int n = 0; n < 4; ++n) {
        auto [value, u] = found[static_cast<std::size_t>(n)];
        int moves = 0;
        for (double step = 0.1; step > 1e-9 && moves < 4000; ++moves) {
            // Two directions square to u and to each other.
            const Vec other = std::abs(u[0]) < 0.6 ? Vec{1.0, 0.0, 0.0} : Vec{0.0, 1.0, 0.0};
            const Vec e1 = unit({u[1] * other[2] - u[2] * other[1], u[2] * other[0] - u[0] * other[2],
                                 u[0] * other[1] - u[1] * other[0]});
            const Vec e2{u[1] * e1[2] - u[2] * e1[1], u[2] * e1[0] - u[0] * e1[2], u[0] * e1[1] - u[1] * e1[0]};
            bool moved = false;
            for (auto [a, b] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}}) {
                const Vec v = unit({u[0] + step * (a * e1[0] + b * e2[0]), u[1] + step * (a * e1[1] + b * e2[1]),
                                    u[2] + step * (a * e1[2] + b * e2[2])});
                const double here = f(v);
                if (here < value) {
                    value = here;
                    u = v;
                    moved = true;
                    break;
                }
            }
            if (!moved)
                step /= 2.0;
        }
        least = std::min(least, value);
    }
    return least;
}

// The least of f over the circle of angles: a dense set, then golden
// sections around the best two.
inline double leastovercircle(const std::function<double(double)>& f, int points = 2000)
{
    std::vector<std::pair<double, double>> found;
    const double step = 2.0 * std::numbers::pi / points;
    for (int i = 0; i < points; ++i)
        found.push_back({f(i * step), i * step});
    std::partial_sort(found.begin(), found.begin() + 2, found.end());
    double least = found.front().first;
    for (int n = 0; n < 2; ++n) {
        double lo = found[static_cast<std::size_t>(n)].second - step;
        double hi = found[static_cast<std::size_t>(n)].second + step;
        for (int i = 0; i < 60; ++i) {
            const double p = lo + (hi - lo) * 0.382;
            const double q = lo + (hi - lo) * 0.618;
            if (f(p) < f(q))
                hi = q;
            else
                lo = p;
        }
        least = std::min(least, f(0.5 * (lo + hi)));
    }
    return least;
}

// What the rule says of one cell: whether its centre is inside, how far it
// is inside (the equation's margin; exactly settled for all but the torus,
// whose margin is 1 otherwise) and its distance to the surface.
struct Cell {
    bool inside = false;
    double margin = 0.0;
    double distance = 0.0;
};

// The sign of an equation's margin in whole numbers, for a centre whose
// doubled offsets from the box's centre are whole: the centres on a surface
// lie outside, exactly.
inline double settled(bool inside)
{
    return inside ? 1.0 : -1.0;
}

inline int layersOf(const Shape& s)
{
    return s.dome ? s.height - s.height / 2 : s.height;
}

// The cell in column i, row j and layer k of the solid (a dome's counted
// from its base).
inline Cell cell(const Shape& s, int i, int j, int k)
{
    const int layer = s.dome ? k + s.height / 2 : k;
    const double w = s.width;
    const double d = s.depth;
    const double h = s.height;
    const Vec p{i + 0.5 - w / 2.0, j + 0.5 - d / 2.0, layer + 0.5 - h / 2.0};
    Cell c;
    switch (s.kind) {
    case Kind::ellipsoid: {
        const Vec e{w / 2.0, d / 2.0, h / 2.0};
        const std::int64_t x = 2 * i + 1 - s.width;
        const std::int64_t y = 2 * j + 1 - s.depth;
        const std::int64_t z = 2 * layer + 1 - s.height;
        const std::int64_t w2 = std::int64_t(s.width) * s.width;
        const std::int64_t d2 = std::int64_t(s.depth) * s.depth;
        const std::int64_t h2 = std::int64_t(s.height) * s.height;
        c.margin = settled(x * x * d2 * h2 + y * y * w2 * h2 + z * z * w2 * d2 < w2 * d2 * h2);
        c.inside = c.margin > 0.0;
        if (c.inside) {
            c.distance = leastoversphere([&](const Vec& u) {
                return std::sqrt(e[0] * e[0] * u[0] * u[0] + e[1] * e[1] * u[1] * u[1] + e[2] * e[2] * u[2] * u[2]) -
                       dot(u, p);
            });
        }
        return c;
    }
    case Kind::cylinder: {
        // The section's two coordinates and sizes, and the axis's.
        const int along = s.axis == Axis::upright ? 2 : s.axis == Axis::eastwest ? 0 : 1;
        const Vec sizes{w, d, h};
        std::array<int, 2> across{};
        for (int a = 0, n = 0; a < 3; ++a) {
            if (a != along)
                across[static_cast<std::size_t>(n++)] = a;
        }
        const double eu = sizes[static_cast<std::size_t>(across[0])] / 2.0;
        const double ev = sizes[static_cast<std::size_t>(across[1])] / 2.0;
        const double u = p[static_cast<std::size_t>(across[0])];
        const double v = p[static_cast<std::size_t>(across[1])];
        const double half = sizes[static_cast<std::size_t>(along)] / 2.0;
        const double axial = p[static_cast<std::size_t>(along)];
        const auto twice = [](double v) { return static_cast<std::int64_t>(std::llround(2.0 * v)); };
        const std::int64_t su = twice(eu);
        const std::int64_t sv = twice(ev);
        c.margin = settled(twice(u) * twice(u) * sv * sv + twice(v) * twice(v) * su * su < su * su * sv * sv);
        c.inside = c.margin > 0.0;
        if (c.inside) {
            // The side: directions across the axis; the ends: along it.
            const double side = leastovercircle([&](double a) {
                const double cu = std::cos(a);
                const double cv = std::sin(a);
                return std::sqrt(eu * eu * cu * cu + ev * ev * cv * cv) - cu * u - cv * v;
            });
            c.distance = s.open ? side : std::min(side, half - std::abs(axial));
        }
        return c;
    }
    case Kind::cone: {
        // From the base's centre: the point at height h above it.
        const double z = layer + 0.5;
        const double a = w / 2.0;
        const double b = d / 2.0;
        // x^2 / a^2 + y^2 / b^2 < shrink^2, every term times (2 a 2 b 2 h)^2.
        const std::int64_t x = 2 * i + 1 - s.width;
        const std::int64_t y = 2 * j + 1 - s.depth;
        const std::int64_t w2 = std::int64_t(s.width) * s.width;
        const std::int64_t d2 = std::int64_t(s.depth) * s.depth;
        const std::int64_t h2 = 4 * std::int64_t(s.height) * s.height;
        const std::int64_t left = 2 * std::int64_t(s.height) - (2 * layer + 1);
        c.margin = settled((x * x * d2 + y * y * w2) * h2 < left * left * w2 * d2);
        c.inside = c.margin > 0.0;
        if (c.inside) {
            // The support function has a crease along the side's tangent
            // planes, where a search by steps stalls; the distance to the
            // side's straight lines from the rim to the point settles it.
            const Vec q{p[0], p[1], z};
            const double support = leastoversphere([&](const Vec& u) {
                const double base = std::sqrt(a * a * u[0] * u[0] + b * b * u[1] * u[1]);
                return std::max(base, h * u[2]) - dot(u, q);
            });
            const double side = leastovercircle([&](double t) {
                // From the point of the cone down to the rim, and to q.
                const Vec rim{a * std::cos(t), b * std::sin(t), -h};
                const Vec to{q[0], q[1], q[2] - h};
                const double along = std::clamp(dot(to, rim) / dot(rim, rim), 0.0, 1.0);
                const Vec off{to[0] - along * rim[0], to[1] - along * rim[1], to[2] - along * rim[2]};
                return std::sqrt(dot(off, off));
            });
            c.distance = std::min({support, side, z});
        }
        return c;
    }
    case Kind::torus: {
        const double r = h / 2.0;
        const double ra = w / 2.0 - r;
        const double rb = d / 2.0 - r;
        const double ring = leastovercircle([&](double t) {
            const double dx = p[0] - ra * std::cos(t);
            const double dy = p[1] - rb * std::sin(t);
            return std::sqrt(dx * dx + dy * dy + p[2] * p[2]);
        });
        c.margin = r - ring;
        c.inside = c.margin > 0.0;
        c.distance = r - ring;
        return c;
    }
    }
    return c;
}

// Whether a cell's verdict is too near a boundary for the rule's own
// arithmetic to settle: the cases are reported, never silently passed.
inline bool nearboundary(const Shape& s, const Cell& c, double epsilon = 1e-6)
{
    return std::abs(c.margin) < epsilon || (c.inside && std::abs(c.distance - s.wall) < epsilon);
}

inline bool block(const Shape& s, const Cell& c)
{
    return c.inside && c.distance < s.wall;
}

} // namespace shapesrule
