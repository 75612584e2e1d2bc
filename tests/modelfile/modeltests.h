#pragma once

#include "digitrule.h"
#include "modelfile/bytesink.h"
#include "shellrule.h"

#include <QString>

#include <array>
#include <functional>
#include <set>
#include <string>

// What the model files' tests share: a lopsided solid, the solids as the
// tests' own rules give them, and the sinks, one
// that keeps every byte in memory and one that fails its failAt-th write and
// counts every write asked of it.

// A lopsided solid that no turn brings onto its mirror image: along row 0 a
// row of three blocks with a second layer at column 2, and one block at
// column 0, row 1.
inline bool lopsided(int c, int r, int l)
{
    static const std::set<std::array<int, 3>> blocks = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 0, 1}};
    return blocks.count({c, r, l}) > 0;
}

// A solid as the tests' own rules give it: its cells, empty outside it, its
// name as the files name it, and its blocks and visible faces counted from
// the rule.
struct Solid {
    int across = 0;
    int layers = 0;
    std::function<bool(int, int, int)> rule;
    std::string name;
    long long blocks = 0;
    long long faces = 0;
};

// kind is "sponge" (size its level), "sphere" or "dome" (size its diameter,
// wall its thickness in blocks, 0 for the solid ball), or "lopsided".
inline Solid solidof(const QString& kind, int size, int wall = 1, bool dome = false)
{
    Solid s;
    std::function<bool(int, int, int)> inside;
    if (kind == "sponge") {
        s.across = s.layers = static_cast<int>(digitrule::layers(size));
        inside = [size](int c, int r, int l) { return digitrule::solid(c, r, l, size); };
        s.name = "Menger sponge, level " + std::to_string(size);
    } else if (kind == "sphere" || kind == "dome") {
        dome = dome || kind == "dome";
        const int t = wall == 0 ? size : wall;
        s.across = size;
        s.layers = static_cast<int>(shellrule::layersOf(size, dome));
        inside = [size, t, dome](int c, int r, int l) { return shellrule::inSolid(size, t, dome, c, r, l); };
        s.name = shellrule::titleOf(size, t, dome);
    } else {
        s.across = 3;
        s.layers = 2;
        inside = lopsided;
        s.name = "Lopsided";
    }
    s.rule = [inside, n = s.across, layers = s.layers](int c, int r, int l) {
        return c >= 0 && r >= 0 && l >= 0 && c < n && r < n && l < layers && inside(c, r, l);
    };
    for (int l = 0; l < s.layers; ++l) {
        for (int r = 0; r < s.across; ++r) {
            for (int c = 0; c < s.across; ++c) {
                if (!s.rule(c, r, l))
                    continue;
                ++s.blocks;
                s.faces += !s.rule(c - 1, r, l) + !s.rule(c + 1, r, l) + !s.rule(c, r - 1, l) + !s.rule(c, r + 1, l) +
                           !s.rule(c, r, l - 1) + !s.rule(c, r, l + 1);
            }
        }
    }
    return s;
}

class TMemorySink : public TByteSink
{
public:
    bool write(const char* data, std::size_t size) override
    {
        bytes.append(data, size);
        return true;
    }
    std::string bytes;
};

class TFailingSink : public TByteSink
{
public:
    explicit TFailingSink(int failAt) : failAt(failAt) {}
    bool write(const char*, std::size_t) override { return ++writes != failAt; }
    int failAt;
    int writes = 0;
};
