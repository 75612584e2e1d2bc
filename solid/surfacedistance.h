#pragma once

// The distances from a point to the curved surfaces of the Shapes page's
// solids, none of which has a closed form but the round ones: to an ellipse
// (from inside or outside it) and to an ellipsoid by the root of the
// closest-point equation, as D. Eberly's "Distance from a Point to an
// Ellipse, an Ellipsoid, or a Hyperellipsoid" finds it (here by Newton steps
// kept inside the root's bracket, which converge from below since the
// equation's function is convex and falling), and to the slanted side of an
// elliptic cone by the least distance to its tangent planes. Each point is
// given folded, no coordinate negative, where its closest point lies too.
// Equal half-axes take the round forms, whose answer does not depend on the
// order of the coordinates.
class TSurfaceDistance
{
public:
    // From (y0, y1) to the ellipse of half-axes e0 and e1, both above 0.
    static double ellipse(double e0, double e1, double y0, double y1);
    // From (y0, y1, y2) to the ellipsoid of half-axes e0, e1, e2, all above 0.
    static double ellipsoid(double e0, double e1, double e2, double y0, double y1, double y2);
    // From (x, y, z), inside, to the slanted side of the cone standing on the
    // ellipse of half-axes a, b at height 0, its point at height h above the
    // ellipse's centre: the least over the side's tangent planes of the
    // distance to each, as the closest point of a convex body from one inside
    // lies on a tangent plane. A plane found nearer than enough is answered
    // at once: the side is nearer still; and once the planes left to look
    // at cannot be nearer than enough, one no nearer is answered.
    static double coneside(double a, double b, double h, double x, double y, double z, double enough = 0.0);
};
