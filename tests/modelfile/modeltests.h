#pragma once

#include "modelfile/bytesink.h"

#include <array>
#include <set>
#include <string>

// What the model files' tests share: a lopsided solid, and the sinks, one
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
