#pragma once

#include "structureread.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

// The tests' own runner of a data pack's functions, written from the game's
// published descriptions of the commands: each line a command or a comment,
// only fill, setblock, place template and function taken, each checked for
// its form, its block ids, its coordinates (all relative, "~" or "~N", or
// all absolute, as asked) and the game's limits, then carried out on a grid
// of the tests' own. Every cell a command changes is noted as touched, and
// every cell a tile sets counted.
namespace packrun {

// The game's defaults: commandModificationBlockLimit, maxCommandChainLength
// and the longest line of a function.
struct Limits {
    std::int64_t fill = 32768;
    std::int64_t chain = 65536;
    std::size_t line = 2'000'000;
    int tile = 48;
};

using Cell = std::array<int, 3>;

inline std::int64_t key(const Cell& c)
{
    constexpr std::int64_t half = 1 << 20;
    return ((c[0] + half) << 42) | ((c[1] + half) << 21) | (c[2] + half);
}

inline Cell cellof(std::int64_t k)
{
    constexpr std::int64_t half = 1 << 20;
    constexpr std::int64_t mask = (1 << 21) - 1;
    return {static_cast<int>((k >> 42) - half), static_cast<int>(((k >> 21) & mask) - half),
            static_cast<int>((k & mask) - half)};
}

struct World {
    std::unordered_map<std::int64_t, std::string> blocks;
    std::set<std::int64_t> touched;
    std::unordered_map<std::int64_t, int> tiled;
    std::int64_t commands = 0;
    void set(const Cell& c, const std::string& block)
    {
        blocks[key(c)] = block;
        touched.insert(key(c));
    }
};

inline bool blockid(const std::string& id)
{
    const std::size_t colon = id.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == id.size())
        return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool mark = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (i != colon && !mark && !(c == '/' && i > colon))
            return false;
    }
    return true;
}

class Runner
{
public:
    // folder is "function" (1.21 on) or "functions" (before).
    Runner(const std::map<std::string, std::string>& files, std::string folder, bool absolute, Limits limits = {})
        : files(files), folder(std::move(folder)), absolute(absolute), limits(limits)
    {
    }

    // /function id run by a player at `at`; what is wrong, empty when
    // nothing.
    std::string run(const std::string& id, const Cell& at, World& world) const
    {
        // The /function typed is the chain's first command.
        std::int64_t chain = 1;
        return call(id, at, world, chain, 0);
    }

    // The job id as a builder runs it: the function itself, or, when it
    // holds no command, each function its comments name, in turn.
    std::string runjob(const std::string& id, const Cell& at, World& world) const
    {
        std::string text;
        if (std::string wrong = textof(id, text); !wrong.empty())
            return wrong;
        std::vector<std::string> parts;
        bool commands = false;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line[0] != '#')
                commands = true;
            const std::string lead = "#   /function ";
            if (line.rfind(lead, 0) == 0)
                parts.push_back(line.substr(lead.size()));
        }
        if (commands || parts.empty())
            return run(id, at, world);
        for (const std::string& part : parts) {
            if (std::string wrong = run(part, at, world); !wrong.empty())
                return wrong;
        }
        return {};
    }

    // The commands of a function, in order, its comments left out.
    std::vector<std::string> commandsof(const std::string& id) const
    {
        std::string text;
        textof(id, text);
        std::vector<std::string> made;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line[0] != '#')
                made.push_back(line);
        }
        return made;
    }

    std::string path(const std::string& id, const std::string& kind, const std::string& ending) const
    {
        const std::size_t colon = id.find(':');
        return "data/" + id.substr(0, colon) + '/' + kind + '/' + id.substr(colon + 1) + ending;
    }

private:
    std::string textof(const std::string& id, std::string& text) const
    {
        if (!blockid(id))
            return "a badly formed function id " + id;
        const auto found = files.find(path(id, folder, ".mcfunction"));
        if (found == files.end())
            return "no function " + id;
        text = found->second;
        return {};
    }

    std::string call(const std::string& id, const Cell& at, World& world, std::int64_t& chain, int depth) const
    {
        if (depth > 16)
            return "functions nested too deep";
        std::string text;
        if (std::string wrong = textof(id, text); !wrong.empty())
            return wrong;
        std::istringstream lines(text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            if (line.size() > limits.line)
                return id + " line " + std::to_string(number) + " is too long";
            if (line.empty() || line[0] == '#')
                continue;
            const std::string wrong = command(line, at, world, chain, depth);
            if (!wrong.empty())
                return id + " line " + std::to_string(number) + " \"" + line + "\": " + wrong;
        }
        return {};
    }

    static std::vector<std::string> words(const std::string& line)
    {
        std::vector<std::string> made;
        std::size_t from = 0;
        while (from <= line.size()) {
            const std::size_t space = line.find(' ', from);
            const std::size_t to = space == std::string::npos ? line.size() : space;
            made.push_back(line.substr(from, to - from));
            from = to + 1;
        }
        return made;
    }

    static bool whole(const std::string& text, long long& value)
    {
        if (text.empty())
            return false;
        std::size_t i = text[0] == '-' ? 1 : 0;
        if (i == text.size())
            return false;
        value = 0;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9' || value > 100'000'000)
                return false;
            value = value * 10 + (text[i] - '0');
        }
        if (text[0] == '-')
            value = -value;
        return true;
    }

    std::string position(const std::vector<std::string>& w, std::size_t first, const Cell& at, Cell& made) const
    {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const std::string& word = w[first + axis];
            long long value = 0;
            if (!word.empty() && word[0] == '~') {
                if (absolute)
                    return "relative coordinates where the solid has a place";
                if (word.size() > 1 && !whole(word.substr(1), value))
                    return "a badly formed coordinate " + word;
                made[axis] = static_cast<int>(at[axis] + value);
            } else {
                if (!absolute)
                    return "absolute coordinates without a place set";
                if (!whole(word, value))
                    return "a badly formed coordinate " + word;
                made[axis] = static_cast<int>(value);
            }
        }
        return {};
    }

    std::string command(const std::string& line, const Cell& at, World& world, std::int64_t& chain, int depth) const
    {
        const std::vector<std::string> w = words(line);
        if (++chain > limits.chain)
            return "more than " + std::to_string(limits.chain) + " commands in one chain";
        ++world.commands;
        Cell a{}, b{};
        if (w[0] == "setblock" && (w.size() == 5 || (w.size() == 6 && w[5] == "replace"))) {
            if (std::string wrong = position(w, 1, at, a); !wrong.empty())
                return wrong;
            if (!blockid(w[4]))
                return "a badly formed block id";
            world.set(a, w[4]);
            return {};
        }
        if (w[0] == "fill" && (w.size() == 8 || (w.size() == 9 && w[8] == "replace"))) {
            if (std::string wrong = position(w, 1, at, a); !wrong.empty())
                return wrong;
            if (std::string wrong = position(w, 4, at, b); !wrong.empty())
                return wrong;
            if (!blockid(w[7]))
                return "a badly formed block id";
            std::int64_t volume = 1;
            for (int axis = 0; axis < 3; ++axis)
                volume *= std::abs(b[axis] - a[axis]) + 1;
            if (volume > limits.fill)
                return "a fill of " + std::to_string(volume) + " blocks, above the limit";
            for (int x = std::min(a[0], b[0]); x <= std::max(a[0], b[0]); ++x)
                for (int y = std::min(a[1], b[1]); y <= std::max(a[1], b[1]); ++y)
                    for (int z = std::min(a[2], b[2]); z <= std::max(a[2], b[2]); ++z)
                        world.set({x, y, z}, w[7]);
            return {};
        }
        if (w[0] == "place" && w.size() == 6 && w[1] == "template") {
            if (!blockid(w[2]))
                return "a badly formed structure id";
            if (std::string wrong = position(w, 3, at, a); !wrong.empty())
                return wrong;
            return place(w[2], a, world);
        }
        // The function command counted above, then each of the callee's.
        if (w[0] == "function" && w.size() == 2)
            return call(w[1], at, world, chain, depth + 1);
        return "not a command the pack may hold";
    }

    // The tile as the game loads it: every cell it lists, air too, at its
    // place from the corner given.
    std::string place(const std::string& id, const Cell& corner, World& world) const
    {
        const std::string kind = folder == "functions" ? "structures" : "structure";
        const auto found = files.find(path(id, kind, ".nbt"));
        if (found == files.end())
            return "no structure " + id;
        structureread::Structure tile;
        if (std::string wrong = structureread::read(found->second, tile); !wrong.empty())
            return id + ": " + wrong;
        for (int side : tile.size) {
            if (side > limits.tile)
                return id + " is larger than a structure block loads";
        }
        for (int y = 0; y < tile.size[1]; ++y)
            for (int z = 0; z < tile.size[2]; ++z)
                for (int x = 0; x < tile.size[0]; ++x) {
                    const int state = tile.cells[x + z * tile.size[0] + y * tile.size[0] * tile.size[2]];
                    if (state < 0)
                        continue;
                    const Cell c{corner[0] + x, corner[1] + y, corner[2] + z};
                    world.set(c, tile.palette[state]);
                    ++world.tiled[key(c)];
                }
        return {};
    }

    const std::map<std::string, std::string>& files;
    std::string folder;
    bool absolute;
    Limits limits;
};

} // namespace packrun
