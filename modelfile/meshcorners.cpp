// A voxel surface touches itself where two blocks share only an edge: four
// faces meet there. Each such edge is given two pairs of faces, each pair
// the two faces round one of the edge's two empty cells, so that the
// surface round each empty cell goes on unbroken and the two pairs part.
#include "meshcorners.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

struct TFace {
    TCorner block;
    TSide side;
};

class TJoins
{
public:
    explicit TJoins(std::size_t n) : up(n) { std::iota(up.begin(), up.end(), std::size_t{0}); }
    std::size_t top(std::size_t i)
    {
        while (up[i] != i)
            i = up[i] = up[up[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b) { up[top(a)] = top(b); }

private:
    std::vector<std::size_t> up;
};

TCorner plus(const TCorner& a, const TCorner& b)
{
    return {a.column + b.column, a.row + b.row, a.layer + b.layer};
}

bool same(const TCorner& a, const TCorner& b)
{
    return a.column == b.column && a.row == b.row && a.layer == b.layer;
}

auto key(const TCorner& a)
{
    return std::make_tuple(a.layer, a.row, a.column);
}

// One face going along one edge of the grid: the face, and its corner at
// the edge's start in the face's own order.
struct TUse {
    std::int64_t face;
    int at;
};

// The edges of the grid that faces go along: most join two faces, and
// those where blocks meet only along the edge join four.
struct TEdges {
    std::vector<std::pair<TUse, TUse>> pairs;
    std::vector<std::array<TUse, 4>> crowded;
};

// The faces the solid shows, in the order the mesh writers walk them.
std::vector<TFace> visiblefaces(const TSolidFaces& solid)
{
    std::vector<TFace> faces;
    for (std::int32_t l = 0; l < solid.layers(); ++l) {
        for (std::int32_t r = 0; r < solid.rows(); ++r) {
            for (std::int32_t c = 0; c < solid.columns(); ++c) {
                for (TSide side : allsides) {
                    if (solid.shows(c, r, l, side))
                        faces.push_back({{c, r, l}, side});
                }
            }
        }
    }
    return faces;
}

// A face's i-th corner in the grid, counted round the face.
TCorner point(const std::vector<TFace>& faces, std::int64_t face, int i)
{
    const TFace& f = faces[static_cast<std::size_t>(face)];
    return plus(f.block, sidecorners(f.side)[static_cast<std::size_t>(i % 4)]);
}

// Every use of every edge, sorted so that the uses of one edge lie together
// (an edge is its lower corner's place in the grid and its axis), then
// gathered edge by edge.
TEdges edgesof(const std::vector<TFace>& faces, std::int32_t widest)
{
    const std::uint64_t side = static_cast<std::uint64_t>(widest) + 1;
    const auto edgeof = [&](const TCorner& a, const TCorner& b) {
        const TCorner& low = key(a) < key(b) ? a : b;
        const std::uint64_t axis = a.column != b.column ? 0 : a.row != b.row ? 1 : 2;
        return ((static_cast<std::uint64_t>(low.layer) * side + static_cast<std::uint64_t>(low.row)) * side
                + static_cast<std::uint64_t>(low.column)) * 3 + axis;
    };
    std::vector<std::pair<std::uint64_t, std::uint64_t>> uses;
    uses.reserve(faces.size() * 4);
    for (std::int64_t f = 0; f < static_cast<std::int64_t>(faces.size()); ++f) {
        for (int i = 0; i < 4; ++i)
            uses.push_back({edgeof(point(faces, f, i), point(faces, f, i + 1)), static_cast<std::uint64_t>(f * 4 + i)});
    }
    std::sort(uses.begin(), uses.end());
    const auto use = [&](std::size_t at) {
        return TUse{static_cast<std::int64_t>(uses[at].second / 4), static_cast<int>(uses[at].second % 4)};
    };
    TEdges edges;
    for (std::size_t at = 0; at < uses.size();) {
        std::size_t next = at;
        while (next < uses.size() && uses[next].first == uses[at].first)
            ++next;
        if (next - at == 2)
            edges.pairs.push_back({use(at), use(at + 1)});
        else if (next - at == 4)
            edges.crowded.push_back({use(at), use(at + 1), use(at + 2), use(at + 3)});
        at = next;
    }
    return edges;
}

// The two pairs of a crowded edge, each round one of its empty cells: the
// first two uses are one pair, the last two the other.
std::array<TUse, 4> pairup(const std::vector<TFace>& faces, const std::array<TUse, 4>& edge)
{
    const auto empty = [&](const TUse& u) {
        const TFace& f = faces[static_cast<std::size_t>(u.face)];
        return plus(f.block, sidestep(f.side));
    };
    std::array<TUse, 4> sorted = edge;
    for (int i = 1; i < 4; ++i) {
        if (same(empty(sorted[0]), empty(sorted[i]))) {
            std::swap(sorted[1], sorted[i]);
            break;
        }
    }
    return sorted;
}

// The faces' corners joined where two faces of a pair share an edge: each
// set of joined corners is one corner of the mesh.
TJoins joinalong(const std::vector<TFace>& faces, const TEdges& edges)
{
    TJoins joins(faces.size() * 4);
    const auto pair = [&](const TUse& a, const TUse& b) {
        // b runs the edge the other way: its start is a's end.
        joins.join(static_cast<std::size_t>(a.face * 4 + a.at), static_cast<std::size_t>(b.face * 4 + (b.at + 1) % 4));
        joins.join(static_cast<std::size_t>(a.face * 4 + (a.at + 1) % 4), static_cast<std::size_t>(b.face * 4 + b.at));
    };
    for (const auto& [a, b] : edges.pairs)
        pair(a, b);
    for (const std::array<TUse, 4>& edge : edges.crowded) {
        const std::array<TUse, 4> paired = pairup(faces, edge);
        pair(paired[0], paired[1]);
        pair(paired[2], paired[3]);
    }
    return joins;
}

// The mesh's corners numbered in the order the faces first name them, each
// where it lies in the grid, unmoved.
void numbercorners(const std::vector<TFace>& faces, TJoins& joins, std::vector<std::int32_t>& cornerof,
                   std::vector<TMeshCorners::TPlace>& places)
{
    const std::size_t n = faces.size() * 4;
    std::vector<std::int32_t> number(n, -1);
    cornerof.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t& c = number[joins.top(i)];
        if (c < 0) {
            c = static_cast<std::int32_t>(places.size());
            places.push_back({point(faces, static_cast<std::int64_t>(i / 4), static_cast<int>(i % 4)), {0, 0, 0}});
        }
        cornerof[i] = c;
    }
}

// A grid corner that stands for more than one corner of the mesh: each
// moves inward, against the sum of its fan's outward normals.
void moveapart(const std::vector<TFace>& faces, const std::vector<std::int32_t>& cornerof,
               std::vector<TMeshCorners::TPlace>& places)
{
    std::vector<TCorner> pull(places.size(), TCorner{0, 0, 0});
    for (std::size_t i = 0; i < cornerof.size(); ++i) {
        const TCorner out = sidestep(faces[i / 4].side);
        TCorner& p = pull[static_cast<std::size_t>(cornerof[i])];
        p = {p.column - out.column, p.row - out.row, p.layer - out.layer};
    }
    std::vector<std::int32_t> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return key(places[static_cast<std::size_t>(a)].grid) < key(places[static_cast<std::size_t>(b)].grid);
    });
    const auto sign = [](std::int32_t v) { return (v > 0) - (v < 0); };
    for (std::size_t at = 0; at < order.size();) {
        std::size_t next = at + 1;
        while (next < order.size() && same(places[static_cast<std::size_t>(order[next])].grid, places[static_cast<std::size_t>(order[at])].grid))
            ++next;
        if (next - at > 1) {
            for (std::size_t k = at; k < next; ++k) {
                const TCorner& p = pull[static_cast<std::size_t>(order[k])];
                places[static_cast<std::size_t>(order[k])].moved = {sign(p.column), sign(p.row), sign(p.layer)};
            }
        }
        at = next;
    }
}

} // namespace

TMeshCorners::TMeshCorners(const TSolidFaces& solid)
{
    const std::vector<TFace> faces = visiblefaces(solid);
    TJoins joins = joinalong(faces, edgesof(faces, std::max(solid.columns(), solid.rows())));
    numbercorners(faces, joins, cornerof, places);
    moveapart(faces, cornerof, places);
}
