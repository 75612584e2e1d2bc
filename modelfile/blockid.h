#pragma once

#include <optional>
#include <string>
#include <string_view>

// The block a schematic is built of, as the game names blocks: a namespace
// and a path joined by a colon, "minecraft:stone_bricks". The namespace holds
// the characters a-z 0-9 _ - . and the path those and /; a path alone is in
// the game's own namespace, as the game reads it.

inline constexpr std::string_view defaultblock = "minecraft:stone";
inline constexpr std::string_view airblock = "minecraft:air";

// The id as the files write it, or nothing when the text is no block id.
// Spaces around it are dropped.
std::optional<std::string> blockid(std::string_view typed);

// Full blocks builders often build shells and domes of, the default first.
inline constexpr std::string_view commonblocks[] = {
    "minecraft:stone",        "minecraft:smooth_stone",  "minecraft:stone_bricks", "minecraft:cobblestone",
    "minecraft:white_concrete", "minecraft:quartz_block", "minecraft:glass",        "minecraft:oak_planks",
    "minecraft:sandstone",    "minecraft:deepslate_bricks",
};
