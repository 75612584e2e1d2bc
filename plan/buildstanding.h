#pragma once

#include "solid/shape.h"

#include <cstdint>
#include <set>
#include <string>

// A build's standing in the builder's words, for the line under the
// figures: "Built: 5 of 24 layers, 2,040 blocks. Left: 7,376 blocks
// (115 stacks + 16)".
std::string buildstanding(const TShape& shape, const std::set<std::int32_t>& built);
// The blocks of the layers not marked built.
std::int64_t blocksleft(const TShape& shape, const std::set<std::int32_t>& built);
