#pragma once

#include "solid/shape.h"

#include <cstdint>
#include <memory>
#include <vector>

// The rows of one of the Shapes page's solids, solved once a solid: along
// each row, the run of cells inside and the run of those at least the wall
// deep, each found from the neighbouring row's ends by a few distance
// evaluations (a gallop and a halving from there), so a solid of 384 a side
// costs its rows, not its cells. Every answer about the solid's blocks (a
// row's runs, a cell, a layer's count) reads them. Only an east half-row of
// the north half of the rows, and for a solid the same upside down only its
// lower half of the layers, are solved: the rest mirror them exactly.
//
// A wall stays watertight: a cell left hollow has no face on a cell outside
// the solid, as each hollow run is cut to the inside runs of the rows beside,
// above and below it and to its own row's inside but the last cell each end.
// (Open ends and a dome's base are openings by design; a neighbour beyond the
// box is not asked.)
class TShapeRows
{
public:
    // The rows of the solid described, shared with every asker of the same
    // solid while it is one of the last few asked for; nothing for a solid
    // not of the Shapes page. Safe to ask from any thread.
    static std::shared_ptr<const TShapeRows> of(const TShape& shape);
    explicit TShapeRows(const TShape& shape);

    const TShape& shape() const { return solid; }
    // As TShape answers them, layers the solid's own, 0 up.
    std::vector<TShape::TRun> runs(std::int32_t row, std::int32_t layer) const;
    bool block(std::int32_t column, std::int32_t row, std::int32_t layer) const;
    std::int64_t blocks(std::int32_t layer) const;
    std::int64_t blocks(std::int32_t from, std::int32_t to) const;
    std::int32_t fullestlayer() const;

private:
    // An east half-row, its cells counted from the middle: inside from
    // outerfrom to outerto, hollow from corefrom to coreto; a run whose
    // from is past its to is empty.
    struct THalfRow {
        std::int16_t outerfrom = 1;
        std::int16_t outerto = 0;
        std::int16_t corefrom = 1;
        std::int16_t coreto = 0;
    };

    void solve();
    void solveinside(std::int32_t layer);
    void solvehollow(std::int32_t layer);
    // The solved half-row of row and layer of the whole solid.
    const THalfRow& half(std::int32_t row, std::int32_t layer) const;
    THalfRow& solved(std::int32_t row, std::int32_t layer);
    std::int32_t foldrow(std::int32_t row) const;
    std::int32_t foldlayer(std::int32_t layer) const;
    std::int64_t rowblocks(const THalfRow& half) const;

    TShape solid;
    std::int32_t columns = 0;
    std::int32_t halfrow = 0;
    std::int32_t foldedrows = 0;
    std::int32_t foldedlayers = 0;
    std::int32_t base = 0;
    std::vector<THalfRow> halves;
    // The blocks of the solid's layers 0..i - 1 at i.
    std::vector<std::int64_t> below;
};
