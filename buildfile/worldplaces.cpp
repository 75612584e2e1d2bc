#include "worldplaces.h"

TWorldPlace TWorldPlaces::of(const TShape& shape) const
{
    const auto found = places.find(TBuildMarks::keyof(shape));
    return found == places.end() ? TWorldPlace{} : found->second;
}

void TWorldPlaces::set(const TShape& shape, const TWorldPlace& given)
{
    const TWorldPlace place = given.set ? given : TWorldPlace{};
    if (shape.nothing() || of(shape) == place)
        return;
    const TBuildMarks::TKey key = TBuildMarks::keyof(shape);
    changed.insert(key);
    if (place.set)
        places[key] = place;
    else
        places.erase(key);
}

void TWorldPlaces::opened(const TShape& shape, const TWorldPlace& place)
{
    changed.clear();
    const TBuildMarks::TKey key = TBuildMarks::keyof(shape);
    if (place.set)
        places[key] = place;
    else
        places.erase(key);
}

void TWorldPlaces::saved(const TShape& shape)
{
    changed.erase(TBuildMarks::keyof(shape));
}
