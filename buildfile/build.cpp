#include "build.h"

TShape TBuild::shape() const
{
    switch (kind) {
    case TShape::TKind::sponge:
        return TShape::sponge(level);
    case TShape::TKind::sphere:
        return TShape::sphere(diameter, wall, dome);
    case TShape::TKind::ellipsoid:
        return TShape::ellipsoid(width, depth, height, wall, dome);
    case TShape::TKind::cylinder:
        return TShape::cylinder(width, depth, height, axis, openends, wall);
    case TShape::TKind::cone:
        return TShape::cone(width, depth, height, wall);
    case TShape::TKind::torus:
        return TShape::torus(width, depth, height, wall);
    case TShape::TKind::none:
        break;
    }
    return TShape();
}

TBuild TBuild::of(const TShape& shape)
{
    TBuild build;
    build.kind = shape.kind();
    if (shape.kind() == TShape::TKind::sponge) {
        build.level = shape.level();
        return build;
    }
    build.wall = shape.wall();
    build.dome = shape.dome();
    if (shape.kind() == TShape::TKind::sphere) {
        build.diameter = shape.diameter();
        return build;
    }
    build.width = shape.width();
    build.depth = shape.depth();
    build.height = shape.height();
    build.axis = shape.axis();
    build.openends = shape.openends();
    return build;
}
