#include "build.h"

TShape TBuild::shape() const
{
    if (kind == TShape::TKind::sponge)
        return TShape::sponge(level);
    if (kind == TShape::TKind::sphere)
        return TShape::sphere(diameter, wall, dome);
    return TShape();
}
