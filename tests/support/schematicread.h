#pragma once

#include "nbtread.h"

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// The tests' own reader of the block game's schematics, from the published
// descriptions: gzip unpacked and the Named Binary Tag read tag by tag
// (nbtread.h) into a tree, then the fields Sponge version 2 and 3 and
// Litematica require, each checked for its type. Every function returns what
// is wrong with the file, empty when nothing is.
namespace schematicread {

struct Tag {
    int type = 0;
    std::int64_t number = 0;
    std::string text;
    std::vector<std::uint8_t> bytes;
    std::vector<std::int64_t> numbers; // an int or long array's
    int itemtype = 0;
    std::vector<Tag> items;
    std::map<std::string, Tag> fields;
};

// What every one of the three formats says, in the same terms: cell (x, y,
// z) at x + z * size x + y * size x * size z, a palette index.
struct Box {
    std::string root;
    int version = 0;
    int dataversion = 0;
    std::array<int, 3> size{};
    std::vector<std::string> palette;
    std::vector<std::uint32_t> cells;
    // The lowest corner relative to the paste point; Litematica's region's
    // position.
    std::array<int, 3> offset{};
    std::string name;
    std::string author;
    std::int64_t time = 0;
    // Litematica's alone.
    std::string region;
    int regioncount = 0;
    std::int64_t totalvolume = 0;
    std::int64_t totalblocks = 0;
    std::array<int, 3> enclosing{};
    std::int64_t modified = 0;
    std::size_t words = 0;
};

using nbtread::gunzip;

// The whole tree of tags, each kept with its payload.
class Parser
{
public:
    explicit Parser(const std::string& data) : in(data) {}

    // The root: a named compound filling all the data.
    Tag root(std::string& name)
    {
        name = in.rootname();
        Tag tag = payload(nbtread::Compound, 0);
        in.end();
        return tag;
    }

private:
    Tag payload(int type, int depth)
    {
        if (depth > nbtread::deepest)
            throw std::runtime_error("nested too deep");
        Tag tag;
        tag.type = type;
        switch (type) {
        case nbtread::Byte: tag.number = in.s8(); break;
        case nbtread::Short: tag.number = in.s16(); break;
        case nbtread::Int: tag.number = in.s32(); break;
        case nbtread::Long: tag.number = in.s64(); break;
        case nbtread::Float: in.big(4); break;
        case nbtread::Double: in.big(8); break;
        case nbtread::ByteArray: {
            const std::string bytes = in.bytes(static_cast<std::size_t>(in.length()));
            tag.bytes.assign(bytes.begin(), bytes.end());
            break;
        }
        case nbtread::String: tag.text = in.text(); break;
        case nbtread::List: {
            tag.itemtype = in.u8();
            const std::int32_t n = in.length();
            for (std::int32_t i = 0; i < n; ++i)
                tag.items.push_back(payload(tag.itemtype, depth + 1));
            break;
        }
        case nbtread::Compound:
            for (int inner = in.u8(); inner != nbtread::End; inner = in.u8()) {
                std::string name = in.text();
                if (tag.fields.count(name))
                    throw std::runtime_error("the name " + name + " twice in one compound");
                tag.fields[name] = payload(inner, depth + 1);
            }
            break;
        case nbtread::IntArray:
        case nbtread::LongArray: {
            const std::int32_t n = in.length();
            for (std::int32_t i = 0; i < n; ++i)
                tag.numbers.push_back(type == nbtread::IntArray ? in.s32() : in.s64());
            break;
        }
        default:
            throw std::runtime_error("a tag of unknown type " + std::to_string(type));
        }
        return tag;
    }

    nbtread::Cursor in;
};

inline const Tag& need(const Tag& compound, const std::string& name, int type)
{
    const auto found = compound.fields.find(name);
    if (found == compound.fields.end())
        throw std::runtime_error("no " + name);
    if (found->second.type != type)
        throw std::runtime_error(name + " is of type " + std::to_string(found->second.type) + ", not " +
                                 std::to_string(type));
    return found->second;
}

inline std::array<int, 3> xyz(const Tag& compound, const std::string& name)
{
    const Tag& t = need(compound, name, 10);
    return {static_cast<int>(need(t, "x", 3).number), static_cast<int>(need(t, "y", 3).number),
            static_cast<int>(need(t, "z", 3).number)};
}

// Sponge: a compound of block states to indices that are 0 up to its size,
// each once, and a varint a cell.
inline void spongeblocks(const Tag& palette, const Tag& data, Box& box)
{
    box.palette.assign(palette.fields.size(), std::string());
    for (const auto& [state, index] : palette.fields) {
        if (index.type != 3 || index.number < 0 || index.number >= static_cast<std::int64_t>(box.palette.size()) ||
            !box.palette[index.number].empty())
            throw std::runtime_error("palette index of " + state + " is not one of 0 up to its size, once");
        box.palette[index.number] = state;
    }
    const std::size_t volume = static_cast<std::size_t>(box.size[0]) * box.size[1] * box.size[2];
    for (std::size_t at = 0; at < data.bytes.size();) {
        std::uint32_t value = 0;
        for (int shift = 0;; shift += 7) {
            if (at >= data.bytes.size() || shift > 28)
                throw std::runtime_error("a varint cut short or too long");
            const std::uint8_t b = data.bytes[at++];
            value |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                break;
        }
        if (value >= box.palette.size())
            throw std::runtime_error("a cell beyond the palette");
        box.cells.push_back(value);
    }
    if (box.cells.size() != volume)
        throw std::runtime_error(std::to_string(box.cells.size()) + " cells in a box of " + std::to_string(volume));
}

inline void spongesize(const Tag& s, Box& box)
{
    box.dataversion = static_cast<int>(need(s, "DataVersion", 3).number);
    box.size = {static_cast<std::uint16_t>(need(s, "Width", 2).number),
                static_cast<std::uint16_t>(need(s, "Height", 2).number),
                static_cast<std::uint16_t>(need(s, "Length", 2).number)};
}

inline void spongenames(const Tag& metadata, Box& box)
{
    box.name = need(metadata, "Name", 8).text;
    box.author = need(metadata, "Author", 8).text;
    box.time = need(metadata, "Date", 4).number;
}

template <class Read>
std::string guarded(const std::string& file, Box& box, Read read)
{
    std::string data;
    if (std::string why = gunzip(file, data); !why.empty())
        return why;
    try {
        Tag root = Parser(data).root(box.root);
        read(root);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

inline std::string sponge2(const std::string& file, Box& box)
{
    return guarded(file, box, [&box](const Tag& s) {
        if (box.root != "Schematic")
            throw std::runtime_error("the root is named \"" + box.root + "\", not Schematic");
        box.version = static_cast<int>(need(s, "Version", 3).number);
        spongesize(s, box);
        const Tag& palette = need(s, "Palette", 10);
        spongeblocks(palette, need(s, "BlockData", 7), box);
        if (need(s, "PaletteMax", 3).number != static_cast<std::int64_t>(palette.fields.size()))
            throw std::runtime_error("PaletteMax is not the palette's size");
        const Tag& metadata = need(s, "Metadata", 10);
        spongenames(metadata, box);
        box.offset = {static_cast<int>(need(metadata, "WEOffsetX", 3).number),
                      static_cast<int>(need(metadata, "WEOffsetY", 3).number),
                      static_cast<int>(need(metadata, "WEOffsetZ", 3).number)};
        if (s.fields.count("Offset") && need(s, "Offset", 11).numbers != std::vector<std::int64_t>{0, 0, 0})
            throw std::runtime_error("an Offset that moves the WEOffset's paste point");
    });
}

inline std::string sponge3(const std::string& file, Box& box)
{
    return guarded(file, box, [&box](const Tag& root) {
        if (!box.root.empty() || root.fields.size() != 1)
            throw std::runtime_error("the root is not one unnamed compound holding Schematic alone");
        const Tag& s = need(root, "Schematic", 10);
        box.version = static_cast<int>(need(s, "Version", 3).number);
        spongesize(s, box);
        const Tag& blocks = need(s, "Blocks", 10);
        spongeblocks(need(blocks, "Palette", 10), need(blocks, "Data", 7), box);
        spongenames(need(s, "Metadata", 10), box);
        const Tag& offset = need(s, "Offset", 11);
        if (offset.numbers.size() != 3)
            throw std::runtime_error("an Offset not of three");
        box.offset = {static_cast<int>(offset.numbers[0]), static_cast<int>(offset.numbers[1]),
                      static_cast<int>(offset.numbers[2])};
    });
}

inline std::string litematic(const std::string& file, Box& box)
{
    return guarded(file, box, [&box](const Tag& root) {
        box.version = static_cast<int>(need(root, "Version", 3).number);
        box.dataversion = static_cast<int>(need(root, "MinecraftDataVersion", 3).number);
        const Tag& metadata = need(root, "Metadata", 10);
        box.name = need(metadata, "Name", 8).text;
        box.author = need(metadata, "Author", 8).text;
        need(metadata, "Description", 8);
        box.regioncount = static_cast<int>(need(metadata, "RegionCount", 3).number);
        box.totalvolume = need(metadata, "TotalVolume", 3).number;
        box.totalblocks = need(metadata, "TotalBlocks", 3).number;
        box.time = need(metadata, "TimeCreated", 4).number;
        box.modified = need(metadata, "TimeModified", 4).number;
        box.enclosing = xyz(metadata, "EnclosingSize");
        const Tag& regions = need(root, "Regions", 10);
        if (regions.fields.size() != 1)
            throw std::runtime_error("not one region");
        box.region = regions.fields.begin()->first;
        const Tag& region = regions.fields.begin()->second;
        if (region.type != 10)
            throw std::runtime_error("a region that is no compound");
        box.offset = xyz(region, "Position");
        box.size = xyz(region, "Size");
        const Tag& palette = need(region, "BlockStatePalette", 9);
        if (palette.itemtype != 10 || palette.items.empty())
            throw std::runtime_error("the palette is no list of compounds");
        for (const Tag& entry : palette.items)
            box.palette.push_back(need(entry, "Name", 8).text);
        if (box.palette[0] != "minecraft:air")
            throw std::runtime_error("palette entry 0 is " + box.palette[0] + ", not minecraft:air");
        for (const char* list : {"TileEntities", "Entities", "PendingBlockTicks", "PendingFluidTicks"})
            need(region, list, 9);
        const std::vector<std::int64_t>& words = need(region, "BlockStates", 12).numbers;
        box.words = words.size();
        std::size_t bits = 2;
        while ((std::size_t{1} << bits) < box.palette.size())
            ++bits;
        const std::size_t volume = static_cast<std::size_t>(box.size[0]) * box.size[1] * box.size[2];
        if (words.size() != (volume * bits + 63) / 64)
            throw std::runtime_error(std::to_string(words.size()) + " words for " + std::to_string(volume) + " cells");
        // Bit by bit: bit b of the cells' stream is bit b % 64 of word b / 64.
        for (std::size_t i = 0; i < volume; ++i) {
            std::uint32_t value = 0;
            for (std::size_t k = 0; k < bits; ++k) {
                const std::size_t b = i * bits + k;
                value |= static_cast<std::uint32_t>((static_cast<std::uint64_t>(words[b / 64]) >> (b % 64)) & 1u) << k;
            }
            if (value >= box.palette.size())
                throw std::runtime_error("a cell beyond the palette");
            box.cells.push_back(value);
        }
    });
}

} // namespace schematicread
