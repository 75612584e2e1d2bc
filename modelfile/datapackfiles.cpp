#include "datapackfiles.h"

#include "datapackruns.h"
#include "schematicbox.h"
#include "wholegzip.h"

#include "solid/solidcells.h"
#include "solid/worldplace.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <thread>

namespace {

// A line of a function and the commands it runs: 1 for a command, 1 and
// the callee's for a call.
struct TEntry {
    std::string line;
    std::int64_t cost = 1;
};

// How to run a whole job: the functions to call in turn, each with the
// commands its call runs.
using TCalls = std::vector<TEntry>;

// The structure tiles being made, on threads of their own while the
// functions are written. The lanes read all of it: the futures, which wait
// for their lanes on going, go first.
struct TTile {
    std::array<std::int32_t, 3> from;
    std::array<std::int32_t, 3> size;
    std::string name;
};

struct TTileWork {
    std::vector<TTile> tiles;
    // The tile whose file each is: its own, or the first of its size when
    // both are air alone.
    std::vector<std::size_t> source;
    std::vector<std::size_t> distinct;
    std::vector<std::string> made;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::future<void>> running;

    ~TTileWork()
    {
        failed = true;
        for (std::future<void>& lane : running) {
            if (lane.valid())
                lane.wait();
        }
    }
};

class TPackMaker
{
public:
    TPackMaker(const TSchematicBox& box, const std::string& folder, const TWorldPlace& place,
               const TDataPackLimits& limits)
        : box(box), folder(folder), place(place), limits(limits)
    {
    }

    std::optional<std::vector<TPackFile>> make();

private:
    std::string id(const std::string& name) const { return std::string(packnamespace) + ':' + folder + '/' + name; }
    std::string coordinate(std::int64_t at, std::size_t axis) const;
    std::string position(std::int64_t x, std::int64_t y, std::int64_t z) const;
    void readruns();
    const TRun* rowbegin(std::int32_t y, std::int32_t z) const { return runs.data() + rowstart[row(y, z)]; }
    const TRun* rowend(std::int32_t y, std::int32_t z) const { return runs.data() + rowstart[row(y, z) + 1]; }
    std::size_t row(std::int32_t y, std::int32_t z) const { return std::size_t(y) * std::size_t(box.length) + z; }
    bool aironly(std::array<std::int32_t, 3> from, std::array<std::int32_t, 3> size) const;
    std::vector<TEntry> layer(std::int32_t y) const;
    std::vector<TEntry> clear() const;
    void starttiles(TTileWork& work) const;
    bool tiles(TTileWork& work, std::vector<TEntry>& places);
    TCalls job(const std::string& name, const std::string& what, const std::vector<TEntry>& entries,
               std::int64_t called = 0);
    void function(const std::string& name, const std::string& text);
    std::string heading(const std::string& what) const;
    std::string mcmeta() const;

    const TSchematicBox& box;
    const std::string& folder;
    const TWorldPlace& place;
    const TDataPackLimits& limits;
    std::vector<TPackFile> files;
    // Every row's runs, read from the box once: row (y, z)'s from
    // rowstart[row] up to rowstart[row + 1].
    std::vector<TRun> runs;
    std::vector<std::size_t> rowstart;
};

std::string TPackMaker::coordinate(std::int64_t at, std::size_t axis) const
{
    const std::int64_t offset = at + box.offset[axis];
    if (place.set) {
        const std::int64_t base = axis == 0 ? place.x : axis == 1 ? place.y : place.z;
        return std::to_string(base + offset);
    }
    return offset == 0 ? std::string("~") : '~' + std::to_string(offset);
}

std::string TPackMaker::position(std::int64_t x, std::int64_t y, std::int64_t z) const
{
    return coordinate(x, 0) + ' ' + coordinate(y, 1) + ' ' + coordinate(z, 2);
}

// Each run a fill, one of a single block a setblock; a run longer than a
// fill may change is cut into fills that may.
std::vector<TEntry> TPackMaker::layer(std::int32_t y) const
{
    std::vector<TEntry> entries;
    if (box.palette.size() < 2)
        return entries;
    const std::string& block = box.palette[1];
    for (std::int32_t z = 0; z < box.length; ++z) {
        for (const TRun* at = rowbegin(y, z); at != rowend(y, z); ++at) {
            const TRun& run = *at;
            for (std::int64_t from = run.from; from <= run.to; from += limits.fillblocks) {
                const std::int64_t to = std::min<std::int64_t>(run.to, from + limits.fillblocks - 1);
                if (from == to)
                    entries.push_back({"setblock " + position(from, y, z) + ' ' + block});
                else
                    entries.push_back({"fill " + position(from, y, z) + ' ' + position(to, y, z) + ' ' + block});
            }
        }
    }
    return entries;
}

// The box in boxes of air, each of at most a fill's blocks: whole rows, then
// whole layers, as many as fit.
std::vector<TEntry> TPackMaker::clear() const
{
    const std::int64_t fill = limits.fillblocks;
    const std::int64_t dx = std::min<std::int64_t>(box.width, fill);
    const std::int64_t dz = std::max<std::int64_t>(1, std::min<std::int64_t>(box.length, fill / dx));
    const std::int64_t dy = std::max<std::int64_t>(1, std::min<std::int64_t>(box.height, fill / (dx * dz)));
    std::vector<TEntry> entries;
    for (std::int64_t y = 0; y < box.height; y += dy) {
        for (std::int64_t z = 0; z < box.length; z += dz) {
            for (std::int64_t x = 0; x < box.width; x += dx) {
                const std::int64_t tx = std::min<std::int64_t>(box.width, x + dx) - 1;
                const std::int64_t ty = std::min<std::int64_t>(box.height, y + dy) - 1;
                const std::int64_t tz = std::min<std::int64_t>(box.length, z + dz) - 1;
                entries.push_back({"fill " + position(x, y, z) + ' ' + position(tx, ty, tz) + " minecraft:air"});
            }
        }
    }
    return entries;
}

void TPackMaker::readruns()
{
    rowstart.reserve(std::size_t(box.height) * std::size_t(box.length) + 1);
    for (std::int32_t y = 0; y < box.height; ++y) {
        for (std::int32_t z = 0; z < box.length; ++z) {
            rowstart.push_back(runs.size());
            for (const TRun& run : rowruns(box, y, z))
                runs.push_back(run);
        }
    }
    rowstart.push_back(runs.size());
}

// No run of the tile's rows reaches into it.
bool TPackMaker::aironly(std::array<std::int32_t, 3> from, std::array<std::int32_t, 3> size) const
{
    for (std::int32_t y = from[1]; y < from[1] + size[1]; ++y) {
        for (std::int32_t z = from[2]; z < from[2] + size[2]; ++z) {
            for (const TRun* run = rowbegin(y, z); run != rowend(y, z); ++run) {
                if (run->to >= from[0] && run->from < from[0] + size[0])
                    return false;
            }
        }
    }
    return true;
}

class TStringSink : public TByteSink
{
public:
    bool write(const char* data, std::size_t size) override
    {
        bytes.append(data, size);
        return true;
    }
    std::string bytes;
};

// The tiles are made side by side, a thread each up to the machine's
// cores: gzipping them is most of the pack's time.
void TPackMaker::starttiles(TTileWork& work) const
{
    const std::int32_t side = limits.tile;
    std::vector<TTile>& tiles = work.tiles;
    for (std::int32_t y = 0; y < box.height; y += side) {
        for (std::int32_t z = 0; z < box.length; z += side) {
            for (std::int32_t x = 0; x < box.width; x += side)
                tiles.push_back({{x, y, z},
                                 {std::min(side, box.width - x), std::min(side, box.height - y),
                                  std::min(side, box.length - z)},
                                 "tile_" + std::to_string(x / side) + '_' + std::to_string(y / side) + '_' +
                                     std::to_string(z / side)});
        }
    }
    // Tiles of air alone of one size are the same file: made once, for the
    // first of them. A shell leaves most of its box's tiles so.
    work.source.resize(tiles.size());
    std::map<std::array<std::int32_t, 3>, std::size_t> airtiles;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        work.source[i] = i;
        if (aironly(tiles[i].from, tiles[i].size))
            work.source[i] = airtiles.emplace(tiles[i].size, i).first->second;
        if (work.source[i] == i)
            work.distinct.push_back(i);
    }
    work.made.resize(tiles.size());
    // Each lane takes the next tile none has taken, so that a slow tile
    // holds up no other. A tile's NBT is made whole, then gzipped at once.
    auto lane = [this, &work] {
        TStringSink nbt;
        TWholeGzip gzip;
        for (std::size_t d = work.next++; d < work.distinct.size() && !work.failed; d = work.next++) {
            const TTile& tile = work.tiles[work.distinct[d]];
            nbt.bytes.clear();
            std::optional<std::string> gzipped;
            if (writestructurenbt(box, tile.from, tile.size, nbt) == TModelWriteResult::written)
                gzipped = gzip.gzip(nbt.bytes);
            if (gzipped)
                work.made[work.distinct[d]] = std::move(*gzipped);
            else
                work.failed = true;
        }
    };
    const std::size_t lanes = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    // Run when waited for instead when no thread can be had.
    for (std::size_t i = 0; i < lanes; ++i)
        work.running.push_back(std::async(std::launch::async | std::launch::deferred, lane));
}

// Each tile a structure in both folders, and the command that places it,
// once the lanes are done.
bool TPackMaker::tiles(TTileWork& work, std::vector<TEntry>& places)
{
    for (std::future<void>& done : work.running)
        done.get();
    if (work.failed)
        return false;
    const std::string data = "data/" + std::string(packnamespace);
    std::vector<std::shared_ptr<const std::string>> bytes(work.tiles.size());
    for (std::size_t i = 0; i < work.tiles.size(); ++i) {
        if (work.source[i] == i)
            bytes[i] = std::make_shared<const std::string>(std::move(work.made[i]));
        const std::shared_ptr<const std::string>& tile = bytes[work.source[i]];
        const TTile& made = work.tiles[i];
        const std::string path = '/' + folder + '/' + made.name + ".nbt";
        files.push_back({data + "/structures" + path, true, tile});
        files.push_back({data + "/structure" + path, true, tile});
        places.push_back({"place template " + id(made.name) + ' ' + position(made.from[0], made.from[1], made.from[2])});
    }
    return true;
}

std::string TPackMaker::heading(const std::string& what) const
{
    std::string text = "# " + box.name + ": " + what + ".\n";
    if (place.set)
        text += "# At its place in the world: the centre of its bottom layer at " + std::to_string(place.x) + ' ' +
                std::to_string(place.y) + ' ' + std::to_string(place.z) + ".\n";
    else
        text += "# Relative to whoever runs it: ~ ~ ~ is the centre of the solid's bottom layer.\n";
    return text;
}

void TPackMaker::function(const std::string& name, const std::string& text)
{
    const std::string path = '/' + folder + '/' + name + ".mcfunction";
    const std::string data = "data/" + std::string(packnamespace);
    const auto bytes = std::make_shared<const std::string>(text);
    files.push_back({data + "/functions" + path, false, bytes});
    files.push_back({data + "/function" + path, false, bytes});
}

// The job as one function when its commands fit in one chain, else in parts
// that each do, in order; `called` leaves room for the commands of a caller
// that runs the job as a part of its own.
TCalls TPackMaker::job(const std::string& name, const std::string& what, const std::vector<TEntry>& entries,
                       std::int64_t called)
{
    std::vector<std::vector<const TEntry*>> parts(1);
    std::vector<std::int64_t> costs(1, 1);
    for (const TEntry& entry : entries) {
        if (costs.back() + entry.cost > limits.chain - called && !parts.back().empty()) {
            parts.emplace_back();
            costs.push_back(1);
        }
        parts.back().push_back(&entry);
        costs.back() += entry.cost;
    }
    auto body = [](const std::vector<const TEntry*>& part) {
        std::string text;
        for (const TEntry* entry : part)
            text += entry->line + '\n';
        return text;
    };
    if (parts.size() == 1) {
        function(name, heading(what) + body(parts[0]));
        return {{"function " + id(name), costs[0]}};
    }
    TCalls calls;
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string part = name + "_part_" + std::to_string(i + 1);
        function(part, heading(what + ", part " + std::to_string(i + 1) + " of " + std::to_string(parts.size())) +
                           body(parts[i]));
        calls.push_back({"function " + id(part), costs[i]});
        list += "#   /function " + id(part) + '\n';
    }
    function(name, heading(what) + "# More commands than the game runs at one call: run its parts in turn.\n" + list);
    return calls;
}

std::string jsontext(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (static_cast<unsigned char>(c) >= 0x20)
            quoted += c;
    }
    return quoted + '"';
}

// The format of 1.20.1, the range of later ones that read it for 1.20.2 on,
// and the same range as games from 1.21.9 write it.
std::string TPackMaker::mcmeta() const
{
    const std::string low = std::to_string(packformat);
    const std::string high = std::to_string(newestpackformat);
    const std::string description =
        "Quarrymate: " + box.name + ". Run /function " + id("layer_0") + ", " + id("all") + " or " + id("place");
    return "{\n  \"pack\": {\n    \"description\": " + jsontext(description) + ",\n    \"pack_format\": " + low +
           ",\n    \"supported_formats\": {\"min_inclusive\": " + low + ", \"max_inclusive\": " + high +
           "},\n    \"min_format\": " + low + ",\n    \"max_format\": " + high + "\n  }\n}\n";
}

std::optional<std::vector<TPackFile>> TPackMaker::make()
{
    readruns();
    TTileWork work;
    starttiles(work);
    files.push_back({"pack.mcmeta", false, std::make_shared<const std::string>(mcmeta())});
    std::vector<TEntry> all;
    for (std::int32_t y = 0; y < box.height; ++y) {
        const std::string name = "layer_" + std::to_string(y);
        const std::string what = "layer " + std::to_string(y) + " of " + std::to_string(box.height) +
                                 " counted from 0, its blocks only";
        // all's parts call a layer's functions: one command more.
        for (TEntry& call : job(name, what, layer(y), 1))
            all.push_back(std::move(call));
    }
    job("all", "every layer, its blocks only", all);
    job("clear", "its box filled with air", clear());
    std::vector<TEntry> places;
    if (!tiles(work, places))
        return std::nullopt;
    job("place", "its box from structure tiles of at most " + std::to_string(limits.tile) + " blocks a side, air included",
        places);
    return std::move(files);
}

} // namespace

std::string datapackfolder(const TSolidCells& cells)
{
    std::string stem = cells.nothing() ? cells.name() : cells.shape().filestem();
    std::string folder;
    for (const char c : stem) {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        const bool kept = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
        if (kept)
            folder += lower;
        else if (!folder.empty() && folder.back() != '_')
            folder += '_';
    }
    while (!folder.empty() && folder.back() == '_')
        folder.pop_back();
    return folder.empty() ? std::string("solid") : folder;
}

std::optional<std::vector<TPackFile>> datapackfiles(const TSchematicBox& box, const std::string& folder,
                                                    const TWorldPlace& place, const TDataPackLimits& limits)
{
    return TPackMaker(box, folder, place, limits).make();
}
