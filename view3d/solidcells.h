#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TDrawnLayer;
class TSphere;

// The cells of a whole solid, one byte a cell, taken once when a layer of it
// is drawn and kept apart from the models: the 3D view and the plan's
// pictures go on showing it after a "Reset" or a refused diameter. Cell
// (x, y, z) is column x, row y and layer z, as the drawing counts them.
class TSolidCells
{
public:
    enum class TSolid { none, sponge, sphere };

    TSolidCells() = default;
    // The sponge split level times, each cell kept when every one of its
    // base-3 digits is a kept sub-position of the split.
    static TSolidCells sponge(std::int32_t level);
    // The sphere's grid as it stands.
    static TSolidCells sphere(const TSphere& sphere);
    // The cells of the solid the drawn layer belongs to: kept when it holds
    // that very solid already, else the sponge made from its level or the
    // sphere copied from its grid; null when nothing is drawn.
    static std::shared_ptr<const TSolidCells> shown(const TDrawnLayer& drawn, const TSphere* sphere,
                                                    std::shared_ptr<const TSolidCells> kept);

    TSolid solid() const { return kind; }
    bool nothing() const { return kind == TSolid::none; }
    // The sponge's level or the sphere's diameter.
    std::int32_t size() const { return sizeShown; }
    // Cells along each edge of the solid's cube; its number of layers.
    std::int32_t side() const { return n; }
    bool filled(std::int32_t x, std::int32_t y, std::int32_t z) const;
    // The blocks of one layer, and of layers from..to, both included.
    std::int64_t blocks(std::int32_t layer) const;
    std::int64_t blocks(std::int32_t from, std::int32_t to) const;
    // Layer by layer, row by row, column by column.
    const std::vector<std::uint8_t>& cells() const { return grid; }

private:
    void countlayers();

    TSolid kind = TSolid::none;
    std::int32_t sizeShown = 0;
    std::int32_t n = 0;
    std::vector<std::uint8_t> grid;
    std::vector<std::int64_t> counts;
};
