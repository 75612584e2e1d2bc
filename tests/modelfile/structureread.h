#pragma once

#include "nbtread.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The tests' own reader of the block game's structure file, from its
// published description: gzip unpacked, then the NBT read tag by tag
// (nbtread.h) without keeping a tree, since a structure lists every cell as
// a compound of its own. The root compound holds DataVersion (Int), size (a List of three
// Int), palette (a List of Compound, each a Name and perhaps Properties),
// blocks (a List of Compound, each a state, an Int index into the palette,
// and a pos, a List of three Int inside size) and entities (a List).
namespace structureread {

struct Structure {
    int dataversion = 0;
    std::array<int, 3> size{};
    std::vector<std::string> palette;
    // Cell (x, y, z) at x + z * size x + y * size x * size z: its palette
    // index, -1 where blocks does not list it.
    std::vector<int> cells;
    std::int64_t listed = 0;
    std::int64_t entities = -1;
};

class Reader
{
public:
    explicit Reader(const std::string& data) : in(data) {}

    void read(Structure& s)
    {
        in.rootname();
        bool sized = false, paletted = false, blocked = false, versioned = false;
        for (int type = in.u8(); type != 0; type = in.u8()) {
            const std::string name = in.text();
            if (name == "DataVersion" && type == 3) {
                s.dataversion = in.s32();
                versioned = true;
            } else if (name == "size" && type == 9) {
                s.size = ints3();
                for (int side : s.size) {
                    if (side < 0)
                        throw std::runtime_error("a negative size");
                }
                s.cells.assign(static_cast<std::size_t>(s.size[0]) * s.size[1] * s.size[2], -1);
                sized = true;
            } else if (name == "palette" && type == 9) {
                palette(s);
                paletted = true;
            } else if (name == "blocks" && type == 9) {
                if (!sized || !paletted)
                    throw std::runtime_error("blocks before size and palette");
                blocks(s);
                blocked = true;
            } else if (name == "entities" && type == 9) {
                in.u8();
                s.entities = in.length();
                for (std::int64_t i = 0; i < s.entities; ++i)
                    in.skip(10);
            } else {
                throw std::runtime_error("an unexpected tag " + name + " of type " + std::to_string(type));
            }
        }
        in.end();
        if (!versioned || !sized || !paletted || !blocked || s.entities < 0)
            throw std::runtime_error("DataVersion, size, palette, blocks or entities missing");
    }

private:
    std::array<int, 3> ints3()
    {
        if (in.u8() != nbtread::Int || in.length() != 3)
            throw std::runtime_error("not a List of three Int");
        return {in.s32(), in.s32(), in.s32()};
    }
    void palette(Structure& s)
    {
        if (in.u8() != 10)
            throw std::runtime_error("the palette is no List of Compound");
        for (std::int32_t n = in.length(); n > 0; --n) {
            std::string id;
            for (int type = in.u8(); type != 0; type = in.u8()) {
                const std::string name = in.text();
                if (name == "Name" && type == 8)
                    id = in.text();
                else if (name == "Properties" && type == 10)
                    in.skip(10);
                else
                    throw std::runtime_error("an unexpected palette tag " + name);
            }
            if (id.empty())
                throw std::runtime_error("a palette entry without a Name");
            s.palette.push_back(id);
        }
    }
    void blocks(Structure& s)
    {
        if (in.u8() != 10)
            throw std::runtime_error("blocks is no List of Compound");
        for (std::int32_t n = in.length(); n > 0; --n) {
            int state = -1;
            std::array<int, 3> pos{-1, -1, -1};
            bool placed = false;
            for (int type = in.u8(); type != 0; type = in.u8()) {
                const std::string name = in.text();
                if (name == "state" && type == 3) {
                    state = in.s32();
                } else if (name == "pos" && type == 9) {
                    pos = ints3();
                    placed = true;
                } else {
                    throw std::runtime_error("an unexpected block tag " + name);
                }
            }
            if (state < 0 || state >= static_cast<int>(s.palette.size()) || !placed)
                throw std::runtime_error("a block without a state in the palette or without a pos");
            for (int axis = 0; axis < 3; ++axis) {
                if (pos[axis] < 0 || pos[axis] >= s.size[axis])
                    throw std::runtime_error("a pos outside the size");
            }
            int& cell = s.cells[pos[0] + static_cast<std::size_t>(pos[2]) * s.size[0] +
                                static_cast<std::size_t>(pos[1]) * s.size[0] * s.size[2]];
            if (cell >= 0)
                throw std::runtime_error("a pos listed twice");
            cell = state;
            ++s.listed;
        }
    }

    nbtread::Cursor in;
};

// What is wrong with the file, empty when nothing is.
inline std::string read(const std::string& file, Structure& s)
{
    std::string data;
    if (std::string why = nbtread::gunzip(file, data); !why.empty())
        return why;
    try {
        Reader(data).read(s);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

} // namespace structureread
