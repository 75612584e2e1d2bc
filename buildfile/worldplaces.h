#pragma once

#include "buildfile/buildmarks.h"
#include "solid/shape.h"
#include "solid/worldplace.h"

#include <map>
#include <set>

// The place in the world given to each solid during the run: a place
// belongs to the solid's description, as the marks of its layers do, so a
// solid shown again stands where it stood, and one never placed has none.
// It also keeps which solids have places changed since they were last
// saved or opened.
class TWorldPlaces
{
public:
    // The solid's place, unset for one never placed.
    TWorldPlace of(const TShape& shape) const;
    // Gives the solid its place, or takes it away with an unset one; a
    // change only when the place is another.
    void set(const TShape& shape, const TWorldPlace& place);
    // The solid's place as a build file opened has it, saved as it is;
    // changes of other solids' places are forgotten as unsaved.
    void opened(const TShape& shape, const TWorldPlace& place);

    bool unsaved() const { return !changed.empty(); }
    void saved(const TShape& shape);

private:
    std::map<TBuildMarks::TKey, TWorldPlace> places;
    std::set<TBuildMarks::TKey> changed;
};
