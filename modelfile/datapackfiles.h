#pragma once

#include "structurewriter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TSolidCells;
struct TSchematicBox;
struct TWorldPlace;

// What goes into the data pack that takes a solid into the game without
// mods: pack.mcmeta, and in the namespace "quarrymate", in a folder named
// after the solid, a function for each layer (its rows' runs as fill
// commands, a run of one block a setblock), "all" calling every layer,
// "clear" filling the solid's box with air, and "place" putting the
// structure tiles of at most 48 blocks a side in place, each tile a
// structure file of the box's part. Every function and tile is in both the
// folders of the games before 1.21 (functions/, structures/) and from 1.21 on
// (function/, structure/), so one pack serves both.
//
// The functions stand at the solid's place in the world when it has one, in
// absolute coordinates, and else relative to whoever runs them, "~ ~ ~" the
// paste point. No line comes near the 2,000,000 characters the game reads
// of one, and no command passes the game's other limits: a job that would is split
// into functions "<name>_part_1", "_part_2" and on, each within them, run in
// turn, and the function of the job's own name then only says so.

// The game's default limits, which the functions keep to.
struct TDataPackLimits {
    // The game rule commandModificationBlockLimit: blocks a fill changes.
    std::int64_t fillblocks = 32768;
    // The game rule maxCommandChainLength: the commands one /function runs,
    // those of the functions it calls included, the call itself counted.
    std::int64_t chain = 65536;
    // The side of the largest tile.
    std::int32_t tile = structureside;
};

inline constexpr std::string_view packnamespace = "quarrymate";
// The pack format of the data version the files give, 1.20.1's, and the
// newest whose published changes were read and leave fill, setblock, place
// template, function and the structure file as the pack uses them.
inline constexpr int packformat = 15;
inline constexpr int newestpackformat = 88;

// One file of the pack: its path in the zip and its bytes. The tiles are
// gzipped already, so the zip stores them as they are. A function's or a
// tile's bytes are shared, by its two names and by the tiles of air alike,
// and held once, so that the zip can let them go as it takes them in.
struct TPackFile {
    std::string path;
    bool compressed = false;
    std::shared_ptr<const std::string> bytes;
    std::string_view content() const { return *bytes; }
};

// The solid's folder: its files' stem with '_' for '-', "dome_48_wall_3";
// for cells of no solid described, their name in those characters.
std::string datapackfolder(const TSolidCells& cells);

// Every file of the pack, or nothing when a tile could not be made.
std::optional<std::vector<TPackFile>> datapackfiles(const TSchematicBox& box, const std::string& folder,
                                                    const TWorldPlace& place, const TDataPackLimits& limits = {});
