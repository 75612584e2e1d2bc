#include "surfacedistance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The root of the falling g(s) = sum (n_i / (s + r_i))^2 - 1 between lo,
// where g is not below 0, and hi, where it is not above. Newton steps on
// 1 - (g + 1)^(-1/2), which falls with g but is nearly straight where one
// term rules (near the pole and far from it), so a handful of steps reach the
// root; a step that would leave the bracket halves it instead.
template <int N>
double root(const double (&n)[N], const double (&r)[N], double lo, double hi)
{
    double s = lo;
    for (int step = 0; step < 100 && lo < hi; ++step) {
        double sum = 0.0;
        double slope = 0.0;
        for (int i = 0; i < N; ++i) {
            const double ratio = n[i] / (s + r[i]);
            sum += ratio * ratio;
            slope -= 2.0 * ratio * ratio / (s + r[i]);
        }
        if (sum == 1.0)
            return s;
        (sum > 1.0 ? lo : hi) = s;
        const double inverse = 1.0 / std::sqrt(sum);
        const double f = 1.0 - inverse;
        const double df = 0.5 * inverse * slope / sum;
        double next = df < 0.0 ? s - f / df : lo + 0.5 * (hi - lo);
        // The step left is far below any cell's worth.
        if (std::abs(next - s) <= 1e-14 * std::max(1.0, std::abs(s)))
            return next;
        if (!(next > lo && next < hi))
            next = lo + 0.5 * (hi - lo);
        s = next;
    }
    return s;
}

// Eberly's form, e0 > e1, y0 and y1 above 0.
double ellipseroot(double e0, double e1, double y0, double y1)
{
    const double z0 = y0 / e0;
    const double z1 = y1 / e1;
    const double g = z0 * z0 + z1 * z1 - 1.0;
    if (g == 0.0)
        return 0.0;
    const double r0 = (e0 / e1) * (e0 / e1);
    const double n[2]{r0 * z0, z1};
    const double r[2]{r0, 1.0};
    const double hi = g < 0.0 ? 0.0 : std::hypot(n[0], n[1]) - 1.0;
    const double s = root(n, r, z1 - 1.0, hi);
    const double x0 = r0 * y0 / (s + r0);
    const double x1 = y1 / (s + 1.0);
    return std::hypot(x0 - y0, x1 - y1);
}

// e0 > e1 > 0.
double ellipseordered(double e0, double e1, double y0, double y1)
{
    if (y1 > 0.0)
        return y0 > 0.0 ? ellipseroot(e0, e1, y0, y1) : std::abs(y1 - e1);
    const double numer0 = e0 * y0;
    const double denom0 = e0 * e0 - e1 * e1;
    if (numer0 < denom0) {
        const double xde0 = numer0 / denom0;
        const double x0 = e0 * xde0;
        const double x1 = e1 * std::sqrt(1.0 - xde0 * xde0);
        return std::hypot(x0 - y0, x1);
    }
    return std::abs(y0 - e0);
}

// e0 > e1 > e2, after Eberly.
double ellipsoidordered(double e0, double e1, double e2, double y0, double y1, double y2)
{
    if (y2 > 0.0) {
        if (y1 > 0.0) {
            if (y0 > 0.0) {
                const double z0 = y0 / e0;
                const double z1 = y1 / e1;
                const double z2 = y2 / e2;
                const double g = z0 * z0 + z1 * z1 + z2 * z2 - 1.0;
                if (g == 0.0)
                    return 0.0;
                const double r0 = (e0 / e2) * (e0 / e2);
                const double r1 = (e1 / e2) * (e1 / e2);
                const double n[3]{r0 * z0, r1 * z1, z2};
                const double r[3]{r0, r1, 1.0};
                const double hi = g < 0.0 ? 0.0 : std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) - 1.0;
                const double s = root(n, r, z2 - 1.0, hi);
                const double x0 = r0 * y0 / (s + r0);
                const double x1 = r1 * y1 / (s + r1);
                const double x2 = y2 / (s + 1.0);
                const double d0 = x0 - y0;
                const double d1 = x1 - y1;
                const double d2 = x2 - y2;
                return std::sqrt(d0 * d0 + d1 * d1 + d2 * d2);
            }
            return ellipseordered(e1, e2, y1, y2);
        }
        return y0 > 0.0 ? ellipseordered(e0, e2, y0, y2) : std::abs(y2 - e2);
    }
    const double denom0 = e0 * e0 - e2 * e2;
    const double denom1 = e1 * e1 - e2 * e2;
    const double numer0 = e0 * y0;
    const double numer1 = e1 * y1;
    if (numer0 < denom0 && numer1 < denom1) {
        const double xde0 = numer0 / denom0;
        const double xde1 = numer1 / denom1;
        const double discr = 1.0 - xde0 * xde0 - xde1 * xde1;
        if (discr > 0.0) {
            const double d0 = e0 * xde0 - y0;
            const double d1 = e1 * xde1 - y1;
            const double x2 = e2 * std::sqrt(discr);
            return std::sqrt(d0 * d0 + d1 * d1 + x2 * x2);
        }
    }
    return ellipseordered(e0, e1, y0, y1);
}

// The distance to the cone's tangent plane whose outward normal points at
// angle phi in the ground plane: the ellipse's support there, shrunk to the
// height, less the point's reach that way, over the plane's slant.
double planedistance(double a, double b, double h, double x, double y, double shrink, double c, double s)
{
    const double support = std::sqrt(a * a * c * c + b * b * s * s);
    return (shrink * support - x * c - y * s) / std::sqrt(1.0 + support * support / (h * h));
}

double planedistance(double a, double b, double h, double x, double y, double shrink, double phi)
{
    return planedistance(a, b, h, x, y, shrink, std::cos(phi), std::sin(phi));
}

// How fast the distance to the tangent plane at phi can change with phi, at
// most: the support's rate is at most |a^2 - b^2| / (2 min(a, b)), the
// point's reach's at most its distance from the axis, and the slant only
// shrinks the change (see planedistance).
double steepest(double a, double b, double h, double x, double y, double shrink)
{
    const double support = std::abs(a * a - b * b) / (2.0 * std::min(a, b));
    const double reach = std::sqrt(x * x + y * y);
    return shrink * support + reach + (shrink * std::max(a, b) + reach) * support / h;
}

// Whether no plane within an angle span of the nearer of two planes, the
// distance changing by at most change across the span, can be nearer than
// enough, with room for the rounding.
bool settled(double fp, double fq, double change, double enough)
{
    return std::min(fp, fq) - 0.5 * change > enough + 1e-9;
}

// The fan's directions, a quarter turn in fan steps.
constexpr int fan = 24;
struct TFan {
    double c[fan + 1];
    double s[fan + 1];
    TFan()
    {
        for (int i = 0; i <= fan; ++i) {
            c[i] = std::cos(std::numbers::pi / 2.0 * i / fan);
            s[i] = std::sin(std::numbers::pi / 2.0 * i / fan);
        }
    }
};
const TFan fanned;

} // namespace

double TSurfaceDistance::ellipse(double e0, double e1, double y0, double y1)
{
    if (e0 == e1)
        return std::abs(std::sqrt(y0 * y0 + y1 * y1) - e0);
    return e0 > e1 ? ellipseordered(e0, e1, y0, y1) : ellipseordered(e1, e0, y1, y0);
}

double TSurfaceDistance::ellipsoid(double e0, double e1, double e2, double y0, double y1, double y2)
{
    if (e0 == e1 && e1 == e2)
        return std::abs(std::sqrt(y0 * y0 + y1 * y1 + y2 * y2) - e0);
    // Two equal half-axes make a body of revolution about the third: its
    // section through the axis and the point.
    if (e0 == e1)
        return ellipse(e0, e2, std::sqrt(y0 * y0 + y1 * y1), y2);
    if (e0 == e2)
        return ellipse(e0, e1, std::sqrt(y0 * y0 + y2 * y2), y1);
    if (e1 == e2)
        return ellipse(e1, e0, std::sqrt(y1 * y1 + y2 * y2), y0);
    double e[3]{e0, e1, e2};
    double y[3]{y0, y1, y2};
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            if (e[j] > e[i]) {
                std::swap(e[i], e[j]);
                std::swap(y[i], y[j]);
            }
        }
    }
    return ellipsoidordered(e[0], e[1], e[2], y[0], y[1], y[2]);
}

// A round cone's nearest tangent plane faces the point. An elliptic one's
// is found among a fan of planes and then closed in on by golden sections
// between the fan's neighbours of the nearest.
double TSurfaceDistance::coneside(double a, double b, double h, double x, double y, double z, double enough)
{
    const double shrink = 1.0 - z / h;
    if (a == b)
        return (shrink * a - std::sqrt(x * x + y * y)) / std::sqrt(1.0 + a * a / (h * h));
    constexpr double quarter = std::numbers::pi / 2.0;
    int best = 0;
    double least = planedistance(a, b, h, x, y, shrink, 1.0, 0.0);
    if (least < enough)
        return least;
    for (int i = 1; i <= fan; ++i) {
        const double here = planedistance(a, b, h, x, y, shrink, fanned.c[i], fanned.s[i]);
        if (here < enough)
            return here;
        if (here < least) {
            least = here;
            best = i;
        }
    }
    double lo = quarter * std::max(best - 1, 0) / fan;
    double hi = quarter * std::min(best + 1, fan) / fan;
    constexpr double golden = 0.6180339887498949;
    double p = hi - golden * (hi - lo);
    double q = lo + golden * (hi - lo);
    double fp = planedistance(a, b, h, x, y, shrink, p);
    double fq = planedistance(a, b, h, x, y, shrink, q);
    const double slope = enough > 0.0 ? steepest(a, b, h, x, y, shrink) : 0.0;
    // Twenty-eight sections narrow the angle to a ten-millionth of a turn,
    // the distance then within 1e-9 of a cell. Asked for enough, the nearer
    // of p and q only comes nearer, and once no plane between lo and hi can
    // come nearer than enough the answer is known.
    for (int i = 0; i < 28; ++i) {
        if (enough > 0.0 && (std::min(fp, fq) < enough || settled(fp, fq, slope * (hi - lo), enough)))
            return std::min({least, fp, fq});
        if (fp < fq) {
            hi = q;
            q = p;
            fq = fp;
            p = hi - golden * (hi - lo);
            fp = planedistance(a, b, h, x, y, shrink, p);
        } else {
            lo = p;
            p = q;
            fp = fq;
            q = lo + golden * (hi - lo);
            fq = planedistance(a, b, h, x, y, shrink, q);
        }
    }
    return std::min({least, fp, fq});
}
