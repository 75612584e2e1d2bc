#include "build.h"

bool TWorldPlace::inworld() const
{
    return x >= -widest && x <= widest && z >= -widest && z <= widest && y >= lowest && y <= highest;
}

TShape TBuild::shape() const
{
    if (kind == TShape::TKind::sponge)
        return TShape::sponge(level);
    if (kind == TShape::TKind::sphere)
        return TShape::sphere(diameter, wall, dome);
    return TShape();
}
