#pragma once

#include "buildfile/build.h"
#include "solid/shape.h"
#include "solid/worldplace.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// Every solid's build during the run, one record a solid: the layers marked
// built and its place in the world together, its build file and what that
// file holds. A record belongs to the solid's description (the sponge of a
// level, the sphere of a diameter, wall and dome, a shape of its box, wall
// and choices), so a solid built again
// shows its marks and place again, and one never marked or placed has none.
// A solid's changes are unsaved while its marks or place differ from what
// its file holds (from nothing, for a solid without a file).
class TBuildRecords
{
public:
    struct TRecord {
        std::set<std::int32_t> built;
        TWorldPlace place;
        // The layer its page showed last, which its file keeps.
        std::int32_t layer = 0;
        // Its build file, empty until one is saved or opened.
        std::string file;
        std::set<std::int32_t> savedbuilt;
        TWorldPlace savedplace;

        bool unsaved() const { return built != savedbuilt || place != savedplace; }
    };

    // The solid's record, an empty one for a solid never marked or placed.
    const TRecord& of(const TShape& shape) const;
    const std::set<std::int32_t>& marks(const TShape& shape) const { return of(shape).built; }
    bool built(const TShape& shape, std::int32_t layer) const { return marks(shape).count(layer) > 0; }
    TWorldPlace place(const TShape& shape) const { return of(shape).place; }

    // Marks the layer built, or takes the mark away; a layer the solid does
    // not have is left alone.
    void toggle(const TShape& shape, std::int32_t layer);
    // Gives the solid its place, or takes it away with an unset one.
    void setplace(const TShape& shape, const TWorldPlace& place);
    // The layer its page shows, for its file.
    void showlayer(const TShape& shape, std::int32_t layer);

    // The solid's build as its file keeps it, with the layer its page showed.
    TBuild build(const TShape& shape) const;
    // The solid's build was written to that file: saved as it is.
    void saved(const TShape& shape, const std::string& file);
    // A build file was read: its solid's record is the file's, saved;
    // every other solid's record stays as it was.
    void opened(const TBuild& build, const std::string& file);
    // The solid's changes forgotten: it is again as its file holds it.
    void discard(const TShape& shape);

    bool unsaved(const TShape& shape) const { return of(shape).unsaved(); }
    // The solids with unsaved changes, sponges first, then spheres by size,
    // then the shapes by kind and size.
    std::vector<TShape> unsaved() const;
    // What would be lost of the solid, after its name: "Dome, diameter 48,
    // wall 3: layer 6 marked built", "…: layers 0–4, 6 no longer marked
    // built, place in the world changed".
    std::string changewords(const TShape& shape) const;

private:
    // Every field of the description, so that two solids share a record
    // only when they are the same solid.
    using TKey = std::tuple<TShape::TKind, std::int32_t, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t,
                            std::int32_t, TShape::TAxis, bool>;
    static TKey keyof(const TShape& shape);
    // The solid's record, made where it has none; none for no solid.
    TRecord* edit(const TShape& shape);
    // A record that holds nothing and has no file goes.
    void tidy(const TShape& shape);

    std::map<TKey, std::pair<TShape, TRecord>> records;
};
