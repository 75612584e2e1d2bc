#pragma once

#include <cstdint>
#include <vector>

struct TSchematicBox;

// A row of a layer as the data pack's functions place it: its runs, each a
// stretch of blocks side by side along x from `from` to `to`, both included,
// with no block just before or after it. The functions are written from runs
// alone, so that a solid whose description gives its rows as runs needs no
// cell-by-cell reading here.
struct TRun {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int64_t length() const { return std::int64_t{to} - from + 1; }
};

// The runs of the box's row z of layer y, west to east.
std::vector<TRun> rowruns(const TSchematicBox& box, std::int32_t y, std::int32_t z);
