#pragma once

#include <cstdint>
#include <string>

// The words a builder reads beside the figures, in the window's side panel,
// the 3D view, the pointer's lines, the plan's pages and the messages alike.

// A count as every sentence of the program writes it, thousands set apart
// by commas: "7", "2,528", "160,000". (The designed read-out figures are
// written as they were designed, without.)
std::string countwords(std::int64_t n);
// A count with its noun, the singular for 1 alone: "1 block", "2,528 blocks".
std::string counted(std::int64_t n, const std::string& one, const std::string& many);
// Blocks in the stacks a builder fetches: "2 stacks + 32", "1 stack + 0",
// "2,500 stacks + 0".
std::string stackstext(std::int64_t blocks);
// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string ordinal(std::int64_t n);
