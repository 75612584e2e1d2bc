#pragma once

#include <cstdint>

// Rounds to the nearest whole number, a half going to the even neighbour
// (0.5 gives 0, 1.5 gives 2, 2.5 gives 2). Every rounding in the program goes
// through here. Values beyond the 32-bit range saturate; NaN gives 0.
std::int32_t Round(double value);
