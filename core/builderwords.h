#pragma once

#include <cstdint>
#include <string>

// The words a builder reads beside the figures, in the window's side panel
// and on the plan's pages alike.

// Blocks in the stacks a builder fetches: "2 stacks + 32", "1 stack + 0".
std::string stackstext(std::int64_t blocks);
// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string ordinal(std::int64_t n);
