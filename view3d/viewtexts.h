#pragma once

#include <cstdint>
#include <string>

class TShape;
class TSolidCells;

// The words of the 3D view, worked out from the cells it shows.
namespace viewtexts {

// "Menger sponge, level 3: layers 0–5 of 27, 1920 blocks up to this layer,
// 6080 above it", or "Sphere, diameter 20: …"; "Nothing drawn yet" when there
// is no solid.
std::string line(const TSolidCells& cells, std::int32_t layer);
// The line while the whole solid is shown: "Menger sponge, level 3: all 27
// layers, layer 5 highlighted, 8000 blocks", without the highlight for a
// layer the solid does not have.
std::string wholeline(const TSolidCells& cells, std::int32_t layer);
// The picture's file name: "menger-sponge-level-3-up-to-layer-5.png",
// "sphere-20-up-to-layer-5.png", "whole-" in place of "up-to-" for the whole
// solid.
std::string filename(const TSolidCells& cells, std::int32_t layer, bool whole);

// The same of a solid's description, which answers the counts as its cells do.
std::string line(const TShape& shape, std::int32_t layer);
std::string wholeline(const TShape& shape, std::int32_t layer);
std::string filename(const TShape& shape, std::int32_t layer, bool whole);

} // namespace viewtexts
