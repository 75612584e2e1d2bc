// The model files read back by readers of the tests' own, each written from
// its format's published description, against the digit rule, the shell
// rule and a lopsided solid: the blocks a block list or a MagicaVoxel file
// names, and the surface an OBJ or STL file bounds (face by face, its volume
// and its edges), also of the Shapes page's stretched shapes against the
// shapes' rule. Also a sink that fails, and admesh's verdict on an STL.

#include "digitrule.h"
#include "shellrule.h"
#include "modeltests.h"
#include "modelfile/csvwriter.h"
#include "modelfile/faces.h"
#include "modelfile/modelformat.h"
#include "modelfile/objwriter.h"
#include "modelfile/stlwriter.h"
#include "modelfile/voxwriter.h"
#include "solid/cellstore.h"
#include "solid/shape.h"
#include "solid/solidcells.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

// Column, row, layer as the drawing counts them.
using Cell = std::array<int, 3>;
using Point = std::array<long long, 3>;

// The file of a solid: a drawn solid through the call the window makes, the
// lopsided one through the format's own writer.
std::string written(TModelFormat format, const QString& kind, int size, int wall = 1)
{
    TMemorySink sink;
    TModelWriteResult result = TModelWriteResult::failed;
    if (kind != "lopsided") {
        const TShape shape = kind == "sponge" ? TShape::sponge(size) : TShape::sphere(size, wall, kind == "dome");
        result = writemodel(format, TCellStore().of(shape), sink);
    } else {
        const TSolidFaces faces(std::make_shared<const TSolidCells>("Lopsided", 3, 2, lopsided));
        switch (format) {
        case TModelFormat::obj:
            result = writeobj(faces, sink);
            break;
        case TModelFormat::stl:
            result = writestl(faces, sink);
            break;
        case TModelFormat::vox:
            result = writevox(faces, sink);
            break;
        case TModelFormat::csv:
            result = writecsv(faces, sink);
            break;
        default: // the schematics have a test of their own
            break;
        }
    }
    return result == TModelWriteResult::written ? sink.bytes : std::string("(failed)");
}

// Readers. Each returns what is wrong with the file, empty when nothing is.

std::string readcsv(const std::string& file, std::vector<Cell>& blocks)
{
    const std::string header = "column,row,layer\n";
    if (file.compare(0, header.size(), header) != 0)
        return "no header line";
    if (file.back() != '\n' || file.find('\r') != std::string::npos)
        return "a line not ended by \\n alone";
    std::size_t at = header.size();
    while (at < file.size()) {
        const std::size_t end = file.find('\n', at);
        Cell cell{};
        char tail = 0;
        if (std::sscanf(file.substr(at, end - at).c_str(), "%d,%d,%d%c", &cell[0], &cell[1], &cell[2], &tail) != 3)
            return "not three numbers: " + file.substr(at, end - at);
        blocks.push_back(cell);
        at = end + 1;
    }
    return {};
}

std::uint32_t u32(const std::string& file, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(file[at + i]);
    return value;
}

float f32(const std::string& file, std::size_t at)
{
    return std::bit_cast<float>(u32(file, at));
}

// MagicaVoxel: "VOX ", version 150, a MAIN chunk holding SIZE, XYZI and RGBA,
// each chunk its name, content bytes, children bytes, content, children.
// The voxels in the file's own x, y, z, each with its colour's number, 1 to
// 255; the palette's 256 entries hold the colours from number 1 on, each
// its red, green, blue and alpha bytes in that order.
using Palette = std::vector<std::array<unsigned char, 4>>;
std::string readvox(const std::string& file, std::array<std::uint32_t, 3>& size, std::vector<Point>& voxels,
                    std::vector<int>& colours, Palette& colourof)
{
    if (file.size() < 20 || file.compare(0, 4, "VOX ") != 0 || u32(file, 4) != 150)
        return "not a MagicaVoxel file of version 150";
    if (file.compare(8, 4, "MAIN") != 0 || u32(file, 12) != 0 || 20 + u32(file, 16) != file.size())
        return "MAIN does not hold the rest of the file";
    bool sized = false;
    bool palette = false;
    for (std::size_t at = 20; at < file.size();) {
        if (at + 12 > file.size())
            return "a chunk cut short";
        const std::string name = file.substr(at, 4);
        const std::uint32_t content = u32(file, at + 4);
        if (u32(file, at + 8) != 0 || at + 12 + content > file.size())
            return name + " has children or runs past the end";
        const std::size_t body = at + 12;
        if (name == "SIZE") {
            if (content != 12)
                return "SIZE is not three numbers";
            size = {u32(file, body), u32(file, body + 4), u32(file, body + 8)};
            sized = true;
        } else if (name == "XYZI") {
            if (!sized)
                return "XYZI before SIZE";
            const std::uint32_t count = u32(file, body);
            if (content != 4 + 4 * count)
                return "XYZI's count is not its content";
            for (std::uint32_t i = 0; i < count; ++i) {
                const auto* v = reinterpret_cast<const unsigned char*>(file.data() + body + 4 + 4 * i);
                if (v[0] >= size[0] || v[1] >= size[1] || v[2] >= size[2] || v[3] == 0)
                    return "a voxel outside the size or of colour 0";
                voxels.push_back({v[0], v[1], v[2]});
                colours.push_back(v[3]);
            }
        } else if (name == "RGBA") {
            palette = content == 1024;
            for (std::uint32_t i = 0; palette && i < 256; ++i) {
                const auto* c = reinterpret_cast<const unsigned char*>(file.data() + body + 4 * i);
                colourof.push_back({c[0], c[1], c[2], c[3]});
            }
        }
        at = body + content;
    }
    return sized && palette ? std::string() : "no SIZE or no palette of 256 colours";
}

std::string readvox(const std::string& file, std::array<std::uint32_t, 3>& size, std::vector<Point>& voxels)
{
    std::vector<int> colours;
    Palette palette;
    return readvox(file, size, voxels, colours, palette);
}

// A face of a mesh: its corners counter-clockwise, in the file's own
// coordinates counted in sixty-fourths, and the normal the file states, if
// it states one.
struct Polygon {
    std::vector<Point> corners;
    std::array<float, 3> normal{};
};

struct Mesh {
    std::vector<Polygon> polygons;
    std::string firstline;
};

// A coordinate in sixty-fourths of a block, exactly: a corner of the grid,
// or one kept a sixty-fourth apart from it.
bool whole(double value, long long& out)
{
    out = std::llround(value * 64);
    return std::abs(value * 64 - static_cast<double>(out)) == 0;
}

// Wavefront OBJ: "v x y z" lines, numbered from 1, and "f" lines of vertex
// numbers (a number may carry "/texture/normal"; a negative one counts back).
std::string readobj(const std::string& file, Mesh& mesh)
{
    std::vector<Point> vertices;
    std::vector<std::vector<long long>> faces;
    std::size_t at = 0;
    while (at < file.size()) {
        const std::size_t end = std::min(file.find('\n', at), file.size());
        const std::string line = file.substr(at, end - at);
        at = end + 1;
        if (mesh.firstline.empty())
            mesh.firstline = line;
        if (line.compare(0, 2, "v ") == 0) {
            double x = 0, y = 0, z = 0;
            Point p{};
            if (std::sscanf(line.c_str() + 2, "%lf %lf %lf", &x, &y, &z) != 3 || !whole(x, p[0]) ||
                !whole(y, p[1]) || !whole(z, p[2]))
                return "a vertex off the grid: " + line;
            vertices.push_back(p);
        } else if (line.compare(0, 2, "f ") == 0) {
            faces.emplace_back();
            const char* s = line.c_str() + 1;
            char* next = nullptr;
            for (long long n = std::strtoll(s, &next, 10); next != s; n = std::strtoll(s, &next, 10)) {
                faces.back().push_back(n < 0 ? static_cast<long long>(vertices.size()) + n + 1 : n);
                s = next;
                while (*s && *s != ' ')
                    ++s;
            }
        } else if (!line.empty() && line[0] != '#') {
            return "a line of no kind this file should hold: " + line;
        }
    }
    std::vector<int> used(vertices.size() + 1, 0);
    for (const auto& face : faces) {
        Polygon polygon;
        for (long long n : face) {
            if (n < 1 || n > static_cast<long long>(vertices.size()))
                return "a face names a vertex that is not there";
            ++used[n];
            polygon.corners.push_back(vertices[n - 1]);
        }
        mesh.polygons.push_back(polygon);
    }
    if (std::count(used.begin() + 1, used.end(), 0) > 0)
        return "a vertex no face uses";
    if (std::set<Point>(vertices.begin(), vertices.end()).size() != vertices.size())
        return "a corner written twice";
    return {};
}

// Binary STL: an 80-byte header, a uint32 count, then 50 bytes a triangle:
// normal and three corners as float32, and a uint16.
std::string readstl(const std::string& file, Mesh& mesh)
{
    if (file.size() < 84)
        return "shorter than the header";
    mesh.firstline = file.substr(0, 80);
    if (file.compare(0, 5, "solid") == 0)
        return "a header that readers take for a text STL";
    const std::uint32_t count = u32(file, 80);
    if (file.size() != 84 + 50ull * count)
        return "the size is not 84 + 50 bytes a triangle";
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 84 + 50ull * i;
        Polygon triangle;
        triangle.normal = {f32(file, at), f32(file, at + 4), f32(file, at + 8)};
        for (int k = 0; k < 3; ++k) {
            Point p{};
            for (int axis = 0; axis < 3; ++axis) {
                if (!whole(f32(file, at + 12 + 12 * k + 4 * axis), p[axis]))
                    return "a corner off the grid";
            }
            triangle.corners.push_back(p);
        }
        if (file[at + 48] != 0 || file[at + 49] != 0)
            return "an attribute word that is not 0";
        mesh.polygons.push_back(triangle);
    }
    return {};
}

// Each format's published frame, from the file's coordinates to the
// drawing's cells: OBJ with Y up and rows along +Z; STL and MagicaVoxel with
// Z up and rows along -Y from across - 1 down to 0.
using Frame = std::function<Cell(double x, double y, double z)>;

Frame objframe()
{
    return [](double x, double y, double z) {
        return Cell{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z)), static_cast<int>(std::floor(y))};
    };
}

Frame zupframe(int across)
{
    return [across](double x, double y, double z) {
        return Cell{static_cast<int>(std::floor(x)), across - 1 - static_cast<int>(std::floor(y)),
                    static_cast<int>(std::floor(z))};
    };
}

Point minus(const Point& a, const Point& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point cross(const Point& a, const Point& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

long long dot(const Point& a, const Point& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

unsigned long long packed(const Point& p)
{
    return static_cast<unsigned long long>((p[0] + 1) << 16 | (p[1] + 1) << 8 | (p[2] + 1));
}

// What the polygons of a mesh bound, checked against the solid.
struct Surface {
    std::string fault;
    // One for each distinct face of a block.
    long long faces = 0;
    // Six times the volume enclosed, by the divergence theorem: the sum of
    // the determinants of its triangles' corners; positive for a surface
    // whose normals point outward in a right-handed frame.
    long long volume6 = 0;
    // Whether every edge is met by exactly two polygons, once each way.
    bool twofold = true;
    // Whether every edge is met as often each way: a closed surface.
    bool closed = true;
    // The corners whose polygons are not one fan round them.
    long long pinched = 0;
    // The blocks a face bounds, in the file's coordinates (the cell's lowest
    // corner).
    std::set<Point> bounded;
};

// Each polygon must be a unit square of the grid, or half of one cut along
// its diagonal, once each corner is taken to the grid's corner it lies at
// most a sixty-fourth from; the cell just inside it, against its normal, a
// block, and the cell just outside it none. The edges and the fans round
// each corner are counted on the corners as written.
Surface surface(const Mesh& mesh, const Solid& solid, const Frame& frame, int polygonsAFace)
{
    Surface s;
    std::vector<unsigned long long> faces;
    std::vector<std::pair<Point, Point>> edges;
    // For each corner as written, the corners before and after it in each
    // polygon that has it.
    std::vector<std::array<Point, 3>> fans;
    for (const Polygon& polygon : mesh.polygons) {
        const auto& exact = polygon.corners;
        std::vector<Point> p;
        for (const Point& corner : exact) {
            Point grid{};
            for (int axis = 0; axis < 3; ++axis) {
                grid[axis] = std::llround(static_cast<double>(corner[axis]) / 64);
                if (std::abs(corner[axis] - 64 * grid[axis]) > 1) {
                    s.fault = "a corner more than a sixty-fourth off the grid";
                    return s;
                }
            }
            p.push_back(grid);
        }
        const Point normal = cross(minus(p[1], p[0]), minus(p[2], p[1]));
        std::vector<long long> lengths;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Point edge = minus(p[(i + 1) % p.size()], p[i]);
            lengths.push_back(dot(edge, edge));
            const std::size_t next = (i + 1) % p.size();
            edges.push_back({exact[i], exact[next]});
            fans.push_back({exact[next], exact[i], exact[(next + 1) % p.size()]});
        }
        std::sort(lengths.begin(), lengths.end());
        const bool square = p.size() == 4 && lengths == std::vector<long long>{1, 1, 1, 1} &&
                            minus(p[1], p[0]) == minus(p[2], p[3]);
        const bool half = p.size() == 3 && lengths == std::vector<long long>{1, 1, 2};
        if (dot(normal, normal) != 1 || !(square || half)) {
            s.fault = "a polygon that is no face of a block";
            return s;
        }
        // The corners as written give the normal; a corner kept apart tilts
        // it from the grid's by a little.
        if (polygon.normal != std::array<float, 3>{}) {
            const Point n = cross(minus(exact[1], exact[0]), minus(exact[2], exact[1]));
            const double length = std::sqrt(static_cast<double>(dot(n, n)));
            for (int axis = 0; axis < 3; ++axis) {
                if (std::abs(polygon.normal[axis] - static_cast<double>(n[axis]) / length) > 1e-5 ||
                    (exact == p && polygon.normal[axis] != float(normal[axis]))) {
                    s.fault = "a stated normal that is not the corners' own";
                    return s;
                }
            }
        }
        double centre[3] = {};
        for (const Point& corner : p) {
            for (int axis = 0; axis < 3; ++axis)
                centre[axis] += static_cast<double>(corner[axis]) / static_cast<double>(p.size());
        }
        const auto beside = [&](double towards) {
            return frame(centre[0] + towards * normal[0], centre[1] + towards * normal[1],
                         centre[2] + towards * normal[2]);
        };
        const Cell inside = beside(-0.5);
        const Cell outside = beside(0.5);
        if (!solid.rule(inside[0], inside[1], inside[2]) || solid.rule(outside[0], outside[1], outside[2])) {
            s.fault = solid.rule(inside[0], inside[1], inside[2]) ? "a face between two blocks"
                                                                  : "a face turned inward";
            return s;
        }
        const Point cell{static_cast<long long>(std::floor(centre[0] - 0.5 * normal[0])),
                         static_cast<long long>(std::floor(centre[1] - 0.5 * normal[1])),
                         static_cast<long long>(std::floor(centre[2] - 0.5 * normal[2]))};
        s.bounded.insert(cell);
        faces.push_back(packed(cell) << 24 | packed(normal));
        for (std::size_t i = 1; i + 1 < p.size(); ++i)
            s.volume6 += dot(p[0], cross(p[i], p[i + 1]));
    }
    std::sort(faces.begin(), faces.end());
    for (auto at = faces.begin(); at != faces.end();) {
        const auto next = std::upper_bound(at, faces.end(), *at);
        if (next - at != polygonsAFace) {
            s.fault = "a face written more than once";
            return s;
        }
        ++s.faces;
        at = next;
    }
    std::sort(edges.begin(), edges.end());
    for (auto at = edges.begin(); at != edges.end();) {
        const auto next = std::upper_bound(at, edges.end(), *at);
        const std::pair<Point, Point> back{at->second, at->first};
        const auto [from, to] = std::equal_range(edges.begin(), edges.end(), back);
        s.closed = s.closed && to - from == next - at;
        s.twofold = s.twofold && next - at == 1 && to - from == 1;
        at = next;
    }
    // Round a corner, the polygon across the edge to the corner after it
    // has that corner before it; from any polygon that walk must visit all.
    std::sort(fans.begin(), fans.end());
    for (auto from = fans.begin(); from != fans.end();) {
        auto to = from;
        while (to != fans.end() && (*to)[0] == (*from)[0])
            ++to;
        // Sorted by the corner before: the polygon after is found by halves.
        const auto around = static_cast<std::size_t>(to - from);
        std::size_t at = 0;
        std::size_t walked = 0;
        bool once = true;
        for (auto i = from + 1; i < to; ++i)
            once = once && (*i)[1] != (*(i - 1))[1];
        do {
            const Point after = (*(from + static_cast<std::ptrdiff_t>(at)))[2];
            const auto next = std::lower_bound(from, to, after, [](const std::array<Point, 3>& f, const Point& p) { return f[1] < p; });
            if (next == to || (*next)[1] != after)
                break;
            at = static_cast<std::size_t>(next - from);
            ++walked;
        } while (at != 0 && walked <= around);
        if (!once || walked != around)
            ++s.pinched;
        from = to;
    }
    return s;
}

// The rule's blocks, in the drawing's order: by layer, row, column.
std::vector<Cell> ruleblocks(const Solid& solid)
{
    std::vector<Cell> blocks;
    for (int l = 0; l < solid.layers; ++l) {
        for (int r = 0; r < solid.across; ++r) {
            for (int c = 0; c < solid.across; ++c) {
                if (solid.rule(c, r, l))
                    blocks.push_back({c, r, l});
            }
        }
    }
    return blocks;
}

// Seen from above: for each column and row of the screen, the highest layer
// holding a block, -1 for none. The viewer looks down the up axis with x to
// the right; in a right-handed frame "down the screen" is then right x up
// (Z up: x cross z = -y; Y up: x cross y = +z). So the top view follows from
// the up axis and the handedness alone, not from the frames above; a mirrored
// file shows its rows upside down here, and one lying on its side shows other
// heights.
using TopView = std::vector<std::vector<int>>;

TopView topview(const std::set<Point>& cells, const Point& up)
{
    const Point right{1, 0, 0};
    const Point down = cross(right, up);
    long long least[3] = {1 << 20, 1 << 20, 1 << 20};
    long long most = 0;
    for (const Point& p : cells) {
        least[0] = std::min(least[0], dot(p, right));
        least[1] = std::min(least[1], dot(p, down));
        least[2] = std::min(least[2], dot(p, up));
        most = std::max({most, dot(p, right), dot(p, down)});
    }
    TopView view;
    for (const Point& p : cells) {
        const auto column = static_cast<std::size_t>(dot(p, right) - least[0]);
        const auto row = static_cast<std::size_t>(dot(p, down) - least[1]);
        view.resize(std::max(view.size(), row + 1));
        view[row].resize(std::max(view[row].size(), column + 1), -1);
        view[row][column] = std::max(view[row][column], static_cast<int>(dot(p, up) - least[2]));
    }
    return view;
}

long long power(long long base, int exponent)
{
    long long result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

void solids()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("wall");
    for (int level = 1; level <= TShape::deepestLevel; ++level)
        QTest::addRow("sponge level %d", level) << "sponge" << level << 1;
    for (int d : {1, 2, 5, 10, 33, 64})
        QTest::addRow("sphere %d", d) << "sphere" << d << 1;
    // Walls and domes: a thick wall, a ball filled, the dome of an even and
    // of an odd ball, one filled.
    QTest::addRow("sphere 20, wall 3") << "sphere" << 20 << 3;
    QTest::addRow("sphere 21, solid") << "sphere" << 21 << 11;
    QTest::addRow("dome 20") << "dome" << 20 << 1;
    QTest::addRow("dome 21, wall 4") << "dome" << 21 << 4;
    QTest::addRow("dome 64, solid") << "dome" << 64 << 32;
    QTest::addRow("lopsided") << "lopsided" << 0 << 1;
}

void checksurface(const Mesh& mesh, const Solid& solid, const Frame& frame, int polygonsAFace)
{
    const Surface s = surface(mesh, solid, frame, polygonsAFace);
    QVERIFY2(s.fault.empty(), s.fault.c_str());
    QCOMPARE(s.faces, solid.faces);
    QCOMPARE(s.volume6, 6 * solid.blocks);
    QVERIFY(s.closed);
    // Every edge bounds exactly two faces and every corner is one fan, also
    // where blocks meet along an edge alone or at a corner (the sphere's).
    QVERIFY(s.twofold);
    QCOMPARE(s.pinched, 0);
}

} // namespace

class TestModelFile : public QObject
{
    Q_OBJECT

private slots:
    void blockListNamesTheBlocks_data() { solids(); }
    void blockListNamesTheBlocks();
    void voxHoldsTheBlocks_data() { solids(); }
    void voxHoldsTheBlocks();
    void objBoundsTheBlocks_data() { solids(); }
    void objBoundsTheBlocks();
    void stlBoundsTheBlocks_data() { solids(); }
    void stlBoundsTheBlocks();
    void topViewIsTheDrawing();
    void aFailedWriteEndsTheFile_data();
    void aFailedWriteEndsTheFile();
    void voxRefusesTooWideASolidAndSaysWhy();
    void admeshFindsOnePartClosedAndOutward_data();
    void admeshFindsOnePartClosedAndOutward();
    void everyWallAndDomeIsAClosedManifold_data();
    void everyWallAndDomeIsAClosedManifold();
    void everyFormatNamesItsSuffix();
    void stretchedShapesReadAsTheRuleSays_data();
    void stretchedShapesReadAsTheRuleSays();
};

void TestModelFile::blockListNamesTheBlocks()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, wall);
    std::vector<Cell> blocks;
    const std::string fault = readcsv(written(TModelFormat::csv, kind, size, wall), blocks);
    QVERIFY2(fault.empty(), fault.c_str());
    // The same blocks in the same order: by layer, row, column.
    QVERIFY(blocks == ruleblocks(solidof(kind, size, wall)));
}

void TestModelFile::voxHoldsTheBlocks()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, wall);
    const Solid want = solidof(kind, size, wall);
    std::array<std::uint32_t, 3> extent{};
    std::vector<Point> voxels;
    std::vector<int> colours;
    Palette palette;
    const std::string fault = readvox(written(TModelFormat::vox, kind, size, wall), extent, voxels, colours, palette);
    QVERIFY2(fault.empty(), fault.c_str());
    // One colour for every block, from the palette the file carries, and
    // one that shows: opaque, neither the black nor the white of an empty
    // palette entry.
    QVERIFY(!colours.empty());
    QVERIFY(std::all_of(colours.begin(), colours.end(), [&](int c) { return c == colours.front(); }));
    QCOMPARE(int(palette.size()), 256);
    const std::array<unsigned char, 4> colour = palette[std::size_t(colours.front() - 1)];
    QCOMPARE(int(colour[3]), 255);
    QVERIFY(colour != (std::array<unsigned char, 4>{0, 0, 0, 255}));
    QVERIFY(colour != (std::array<unsigned char, 4>{255, 255, 255, 255}));
    QVERIFY(extent == (std::array<std::uint32_t, 3>{std::uint32_t(want.across), std::uint32_t(want.across),
                                                    std::uint32_t(want.layers)}));
    std::set<Cell> cells;
    for (const Point& v : voxels)
        cells.insert(zupframe(want.across)(double(v[0]), double(v[1]), double(v[2])));
    QCOMPARE(voxels.size(), cells.size());
    const std::vector<Cell> blocks = ruleblocks(want);
    QVERIFY(cells == std::set<Cell>(blocks.begin(), blocks.end()));
}

void TestModelFile::objBoundsTheBlocks()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, wall);
    const Solid want = solidof(kind, size, wall);
    Mesh mesh;
    const std::string fault = readobj(written(TModelFormat::obj, kind, size, wall), mesh);
    QVERIFY2(fault.empty(), fault.c_str());
    QCOMPARE(mesh.firstline, "# " + want.name);
    checksurface(mesh, want, objframe(), 1);
}

void TestModelFile::stlBoundsTheBlocks()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, wall);
    const Solid want = solidof(kind, size, wall);
    const std::string file = written(TModelFormat::stl, kind, size, wall);
    Mesh mesh;
    const std::string fault = readstl(file, mesh);
    QVERIFY2(fault.empty(), fault.c_str());
    checksurface(mesh, want, zupframe(want.across), 2);
    QCOMPARE(file.size(), 84 + 100 * static_cast<std::size_t>(want.faces));
    // The sponge's surface, in faces of a block: 2 * 20^n + 4 * 8^n (the
    // top and bottom show 8^n cells each and every one of the 20^n blocks
    // one face up, one down; the sides the same turned), 336,384 at level 4.
    if (kind == "sponge")
        QCOMPARE(want.faces, 2 * power(20, size) + 4 * power(8, size));
}

void TestModelFile::topViewIsTheDrawing()
{
    TopView drawing = {{0, 0, 1}, {0}};
    std::set<Point> listed;
    std::vector<Cell> blocks;
    QVERIFY(readcsv(written(TModelFormat::csv, "lopsided", 0), blocks).empty());
    for (const Cell& b : blocks)
        listed.insert({b[0], -b[1], b[2]});
    // The block list's numbers are the drawing's own: row down, layer up.
    QVERIFY(topview(listed, {0, 0, 1}) == drawing);

    std::array<std::uint32_t, 3> extent{};
    std::vector<Point> voxels;
    QVERIFY(readvox(written(TModelFormat::vox, "lopsided", 0), extent, voxels).empty());
    QVERIFY(topview(std::set<Point>(voxels.begin(), voxels.end()), {0, 0, 1}) == drawing);

    const Solid want = solidof("lopsided", 0);
    Mesh obj;
    QVERIFY(readobj(written(TModelFormat::obj, "lopsided", 0), obj).empty());
    const Surface objsurface = surface(obj, want, objframe(), 1);
    QVERIFY(objsurface.volume6 > 0);
    QVERIFY(topview(objsurface.bounded, {0, 1, 0}) == drawing);
    Mesh stl;
    QVERIFY(readstl(written(TModelFormat::stl, "lopsided", 0), stl).empty());
    const Surface stlsurface = surface(stl, want, zupframe(want.across), 2);
    QVERIFY(stlsurface.volume6 > 0);
    QVERIFY(topview(stlsurface.bounded, {0, 0, 1}) == drawing);
}

void TestModelFile::aFailedWriteEndsTheFile_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("failAt");
    for (const TModelFormatName& name : modelformats()) {
        // A schematic is gzipped into far fewer chunks; its own test fails it.
        if (isschematic(name.format))
            continue;
        for (int failAt : {1, 2, 5})
            QTest::addRow("%s, write %d", name.suffix.data(), failAt) << static_cast<int>(name.format) << failAt;
    }
}

void TestModelFile::aFailedWriteEndsTheFile()
{
    QFETCH(int, format);
    QFETCH(int, failAt);
    // A four-level sponge takes more than five chunks in every format.
    TFailingSink sink(failAt);
    QCOMPARE(writemodel(static_cast<TModelFormat>(format), TCellStore().of(TShape::sponge(4)), sink), TModelWriteResult::failed);
    QCOMPARE(sink.writes, failAt);
}

// MagicaVoxel counts a side in one byte: 256 blocks fit, 257 do not, and the
// refusal names the bound and the solid's width without a byte written.
void TestModelFile::voxRefusesTooWideASolidAndSaysWhy()
{
    const auto slab = [](int c, int r, int l) { return (c + r + l) % 2 == 0; };
    TMemorySink fits;
    QCOMPARE(writevox(TSolidFaces(std::make_shared<const TSolidCells>("Wide", 256, 2, slab)), fits), TModelWriteResult::written);
    std::array<std::uint32_t, 3> extent{};
    std::vector<Point> voxels;
    QCOMPARE(readvox(fits.bytes, extent, voxels), std::string());
    QCOMPARE(extent, (std::array<std::uint32_t, 3>{256, 256, 2}));
    TMemorySink wide;
    QCOMPARE(writevox(TSolidFaces(std::make_shared<const TSolidCells>("Wider", 257, 2, slab)), wide), TModelWriteResult::refused);
    QVERIFY(wide.bytes.empty());
    TMemorySink sphere;
    QCOMPARE(writemodel(TModelFormat::vox, std::make_shared<const TSolidCells>("Round", 300, 2, slab), sphere),
             TModelWriteResult::refused);
    QVERIFY(sphere.bytes.empty());
    QCOMPARE(modelrefusal(TModelFormat::vox, TShape::sphere(300)),
             std::string("a MagicaVoxel model holds at most 256 blocks along each side, and this solid is 300 blocks across"));
    QCOMPARE(modelrefusal(TModelFormat::vox, TShape::sphere(256)), std::string());
    for (const TModelFormatName& name : modelformats()) {
        if (name.format != TModelFormat::vox)
            QCOMPARE(modelrefusal(name.format, TShape::sphere(300)), std::string());
    }
}

// The surfaces of a mesh: its polygons joined where they share an edge as
// written.
long long surfaces(const Mesh& mesh)
{
    std::vector<std::size_t> up(mesh.polygons.size());
    std::iota(up.begin(), up.end(), std::size_t{0});
    const auto top = [&](std::size_t i) {
        while (up[i] != i)
            i = up[i] = up[up[i]];
        return i;
    };
    std::map<std::pair<Point, Point>, std::size_t> first;
    for (std::size_t i = 0; i < mesh.polygons.size(); ++i) {
        const auto& p = mesh.polygons[i].corners;
        for (std::size_t k = 0; k < p.size(); ++k) {
            const auto edge = std::minmax(p[k], p[(k + 1) % p.size()]);
            if (const auto [at, made] = first.emplace(edge, i); !made)
                up[top(i)] = top(at->second);
        }
    }
    long long count = 0;
    for (std::size_t i = 0; i < up.size(); ++i)
        count += top(i) == i;
    return count;
}

// admesh finds every mesh closed, outward and whole: the sponge one part,
// the shells of 10 and 64 an outer and inner surface and more where their
// blocks meet only along edges, as many as the mesh read back holds.
void TestModelFile::admeshFindsOnePartClosedAndOutward_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::newRow("sponge level 2") << "sponge" << 2;
    QTest::newRow("sphere 10") << "sphere" << 10;
    QTest::newRow("sphere 64") << "sphere" << 64;
}

void TestModelFile::admeshFindsOnePartClosedAndOutward()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    const QString admesh = QStandardPaths::findExecutable("admesh");
    if (admesh.isEmpty())
        QFAIL("admesh is missing; scripts/deps.sh installs it");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("solid.stl");
    {
        const std::string file = written(TModelFormat::stl, kind, size);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(file.data(), static_cast<qint64>(file.size())), static_cast<qint64>(file.size()));
    }
    QProcess process;
    process.start(admesh, {path});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString report = QString::fromLocal8Bit(process.readAllStandardOutput());
    const auto figure = [&report](const QString& label) {
        const QRegularExpression line(QRegularExpression::escape(label) + R"(\s*:\s*([-0-9.]+))");
        const QRegularExpressionMatch match = line.match(report);
        return match.hasMatch() ? match.captured(1) : QString("(not reported)");
    };
    const Solid want = solidof(kind, size);
    QCOMPARE(figure("Number of facets"), QString::number(2 * want.faces));
    QCOMPARE(figure("Total disconnected facets"), QString("0"));
    Mesh mesh;
    QCOMPARE(readstl(written(TModelFormat::stl, kind, size), mesh), std::string());
    QCOMPARE(figure("Number of parts"), QString::number(surfaces(mesh)));
    if (kind == "sponge")
        QCOMPARE(surfaces(mesh), 1);
    else
        QVERIFY(surfaces(mesh) >= 2);
    QCOMPARE(figure("Degenerate facets"), QString("0"));
    QCOMPARE(figure("Edges fixed"), QString("0"));
    QCOMPARE(figure("Facets reversed"), QString("0"));
    QCOMPARE(figure("Backwards edges"), QString("0"));
    QCOMPARE(figure("Normals fixed"), QString("0"));
    // admesh sums the volume in single precision.
    // The corners kept apart take a little off the blocks they touch: the
    // volume is the mesh's as read back, within two hundredths of the blocks'.
    long long volume6 = 0;
    for (const Polygon& triangle : mesh.polygons)
        volume6 += dot(triangle.corners[0], cross(triangle.corners[1], triangle.corners[2]));
    const double volume = static_cast<double>(volume6) / 6 / (64.0 * 64 * 64);
    QVERIFY(std::abs(volume - double(want.blocks)) <= 0.02 * double(want.blocks));
    QVERIFY2(std::abs(figure("Volume").toDouble() - volume) < 0.01 + 1e-5 * volume, qPrintable(figure("Volume")));
}

void TestModelFile::everyWallAndDomeIsAClosedManifold_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("wall");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<bool>("obj");
    // The OBJ of the plain shells of 5, 10, 33 and 64 is read above.
    for (int d = 1; d <= TShape::widestDiameter; ++d)
        QTest::addRow("sphere %d", d) << d << 1 << false << false;
    for (auto [d, t] : shellrule::wallcases()) {
        if (d > 0 && t > 1)
            QTest::addRow("sphere %d, wall %d", d, t) << d << t << false << true;
        if (d > 0)
            QTest::addRow("dome %d, wall %d", d, t) << d << t << true << true;
    }
}

// My own count of the edges and fans, on every shell the window builds and
// on walls and domes, in the STL and, for the walls and domes, the OBJ.
void TestModelFile::everyWallAndDomeIsAClosedManifold()
{
    QFETCH(int, d);
    QFETCH(int, wall);
    QFETCH(bool, dome);
    QFETCH(bool, obj);
    Solid want;
    want.across = d;
    want.layers = static_cast<int>(shellrule::layersOf(d, dome));
    want.rule = [=](int c, int r, int l) { return shellrule::inSolid(d, wall, dome, c, r, l); };
    for (int l = 0; l < want.layers; ++l) {
        for (int r = 0; r < d; ++r) {
            for (int c = 0; c < d; ++c) {
                if (!want.rule(c, r, l))
                    continue;
                ++want.blocks;
                want.faces += !want.rule(c - 1, r, l) + !want.rule(c + 1, r, l) + !want.rule(c, r - 1, l) +
                              !want.rule(c, r + 1, l) + !want.rule(c, r, l - 1) + !want.rule(c, r, l + 1);
            }
        }
    }
    const TShape shape = TShape::sphere(d, wall, dome);
    TMemorySink stl;
    QCOMPARE(writemodel(TModelFormat::stl, TCellStore().of(shape), stl), TModelWriteResult::written);
    Mesh stlmesh;
    QCOMPARE(readstl(stl.bytes, stlmesh), std::string());
    checksurface(stlmesh, want, zupframe(d), 2);
    if (!obj)
        return;
    TMemorySink objfile;
    QCOMPARE(writemodel(TModelFormat::obj, TCellStore().of(shape), objfile), TModelWriteResult::written);
    Mesh objmesh;
    QCOMPARE(readobj(objfile.bytes, objmesh), std::string());
    checksurface(objmesh, want, objframe(), 1);
}

void TestModelFile::everyFormatNamesItsSuffix()
{
    std::set<std::string_view> suffixes;
    for (std::size_t i = 0; i < modelformats().size(); ++i) {
        const TModelFormatName& name = modelformats()[i];
        QCOMPARE(&modelformat(name.format), &name);
        QVERIFY(name.filter.ends_with(" (*." + std::string(name.suffix) + ")"));
        suffixes.insert(name.suffix);
    }
    QCOMPARE(suffixes, (std::set<std::string_view>{"obj", "stl", "vox", "csv", "schem", "litematic", "zip", "nbt"}));
}

Q_DECLARE_METATYPE(TModelFormat)

void TestModelFile::stretchedShapesReadAsTheRuleSays_data()
{
    QTest::addColumn<TModelFormat>("format");
    QTest::addColumn<int>("shape");
    for (TModelFormat format : {TModelFormat::csv, TModelFormat::vox, TModelFormat::obj, TModelFormat::stl}) {
        for (int n = 0; n < static_cast<int>(stretchedshapes().size()); ++n)
            QTest::addRow("%s %s", std::string(modelformat(format).suffix).c_str(), stretchedshapes()[std::size_t(n)].name) << format << n;
    }
}

// A shape's box is its own, columns east-west and rows north-south: every
// format names or bounds the blocks the shapes' rule gives, where the
// drawing has them.
void TestModelFile::stretchedShapesReadAsTheRuleSays()
{
    QFETCH(TModelFormat, format);
    QFETCH(int, shape);
    const ShapeRow& row = stretchedshapes()[std::size_t(shape)];
    const Solid want = shapesolid(row);
    QCOMPARE(want.unsettled, 0);
    TMemorySink sink;
    QCOMPARE(writemodel(format, TCellStore().of(row.shape), sink), TModelWriteResult::written);
    const std::vector<Cell> blocks = ruleblocks(want);
    QVERIFY(!blocks.empty());
    if (format == TModelFormat::csv) {
        std::vector<Cell> listed;
        const std::string fault = readcsv(sink.bytes, listed);
        QVERIFY2(fault.empty(), fault.c_str());
        QVERIFY(listed == blocks);
    } else if (format == TModelFormat::vox) {
        std::array<std::uint32_t, 3> extent{};
        std::vector<Point> voxels;
        const std::string fault = readvox(sink.bytes, extent, voxels);
        QVERIFY2(fault.empty(), fault.c_str());
        QVERIFY(extent == (std::array<std::uint32_t, 3>{std::uint32_t(want.columns), std::uint32_t(want.rows),
                                                        std::uint32_t(want.layers)}));
        std::set<Cell> cells;
        for (const Point& v : voxels)
            cells.insert(zupframe(want.rows)(double(v[0]), double(v[1]), double(v[2])));
        QCOMPARE(voxels.size(), cells.size());
        QVERIFY(cells == std::set<Cell>(blocks.begin(), blocks.end()));
    } else {
        Mesh mesh;
        const std::string fault = format == TModelFormat::obj ? readobj(sink.bytes, mesh) : readstl(sink.bytes, mesh);
        QVERIFY2(fault.empty(), fault.c_str());
        checksurface(mesh, want, format == TModelFormat::obj ? objframe() : zupframe(want.rows),
                     format == TModelFormat::obj ? 1 : 2);
    }
}

QTEST_APPLESS_MAIN(TestModelFile)
#include "test_modelfile.moc"
