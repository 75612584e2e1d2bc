#pragma once

#include "schematicread.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The tests' own reader of the block game's structure file, from its
// published description: gzip unpacked, then the NBT read tag by tag without
// keeping a tree, since a structure lists every cell as a compound of its
// own. The root compound holds DataVersion (Int), size (a List of three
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
    explicit Reader(const std::string& data) : data(data) {}

    void read(Structure& s)
    {
        if (u8() != 10)
            throw std::runtime_error("the root is no compound");
        text();
        bool sized = false, paletted = false, blocked = false, versioned = false;
        for (int type = u8(); type != 0; type = u8()) {
            const std::string name = text();
            if (name == "DataVersion" && type == 3) {
                s.dataversion = s32();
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
                u8();
                s.entities = length();
                for (std::int64_t i = 0; i < s.entities; ++i)
                    skip(10);
            } else {
                throw std::runtime_error("an unexpected tag " + name + " of type " + std::to_string(type));
            }
        }
        if (at != data.size())
            throw std::runtime_error("bytes after the root");
        if (!versioned || !sized || !paletted || !blocked || s.entities < 0)
            throw std::runtime_error("DataVersion, size, palette, blocks or entities missing");
    }

private:
    std::uint64_t big(int bytes)
    {
        if (at + bytes > data.size())
            throw std::runtime_error("cut short");
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<unsigned char>(data[at++]);
        return value;
    }
    int u8() { return static_cast<int>(big(1)); }
    std::int32_t s32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(big(4))); }
    std::int32_t length()
    {
        const std::int32_t n = s32();
        if (n < 0)
            throw std::runtime_error("a negative length");
        return n;
    }
    std::string text()
    {
        const auto n = static_cast<std::size_t>(big(2));
        if (at + n > data.size())
            throw std::runtime_error("a text cut short");
        std::string made = data.substr(at, n);
        at += n;
        return made;
    }
    std::array<int, 3> ints3()
    {
        if (u8() != 3 || length() != 3)
            throw std::runtime_error("not a List of three Int");
        return {s32(), s32(), s32()};
    }
    void skip(int type)
    {
        switch (type) {
        case 1: big(1); break;
        case 2: big(2); break;
        case 3: case 5: big(4); break;
        case 4: case 6: big(8); break;
        case 7: at += static_cast<std::size_t>(length()); break;
        case 8: text(); break;
        case 9: {
            const int inner = u8();
            for (std::int32_t n = length(); n > 0; --n)
                skip(inner);
            break;
        }
        case 10:
            for (int inner = u8(); inner != 0; inner = u8()) {
                text();
                skip(inner);
            }
            break;
        case 11: at += 4 * static_cast<std::size_t>(length()); break;
        case 12: at += 8 * static_cast<std::size_t>(length()); break;
        default: throw std::runtime_error("a tag of unknown type " + std::to_string(type));
        }
        if (at > data.size())
            throw std::runtime_error("cut short");
    }
    void palette(Structure& s)
    {
        if (u8() != 10)
            throw std::runtime_error("the palette is no List of Compound");
        for (std::int32_t n = length(); n > 0; --n) {
            std::string id;
            for (int type = u8(); type != 0; type = u8()) {
                const std::string name = text();
                if (name == "Name" && type == 8)
                    id = text();
                else if (name == "Properties" && type == 10)
                    skip(10);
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
        if (u8() != 10)
            throw std::runtime_error("blocks is no List of Compound");
        for (std::int32_t n = length(); n > 0; --n) {
            int state = -1;
            std::array<int, 3> pos{-1, -1, -1};
            bool placed = false;
            for (int type = u8(); type != 0; type = u8()) {
                const std::string name = text();
                if (name == "state" && type == 3) {
                    state = s32();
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

    const std::string& data;
    std::size_t at = 0;
};

// What is wrong with the file, empty when nothing is.
inline std::string read(const std::string& file, Structure& s)
{
    std::string data;
    if (std::string why = schematicread::gunzip(file, data); !why.empty())
        return why;
    try {
        Reader(data).read(s);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

} // namespace structureread
