// The 3D view's pictures against an oracle of its own: for sampled pixels,
// a ray from the pixel along the view direction is walked through the cells
// given by the digit rule, the shell rule or a test solid, and the face it
// meets first (top, left or right side, in the highlighted layer or not, or
// nothing) must be the colour the picture has there. Also the cells taken
// from the models and the view's line of text against the rules' sums.

#include "digitrule.h"
#include "shapesrule.h"
#include "shellrule.h"
#include "viewline.h"
#include "recordingcanvas.h"
#include "sphere/sphere.h"
#include "testmain.h"
#include "toolkit/paintercanvas.h"
#include "view3d/isometric.h"
#include "solid/shape.h"
#include "solid/shaperows.h"
#include "solid/solidcells.h"
#include "view3d/viewtexts.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

using Rule = std::function<bool(std::int64_t, std::int64_t, std::int64_t)>;

// A solid for the oracle: its cells by a rule and the view's copy of them;
// for a shape of the Shapes page also its solved rows, which the view reads
// in place of the copy.
struct Case {
    QString name;
    std::int32_t n = 0;
    Rule filled;
    TSolidCells cells;
    std::shared_ptr<const TShapeRows> rows{};
};

Case spongeCase(int level)
{
    return {QStringLiteral("level %1").arg(level), static_cast<std::int32_t>(digitrule::layers(level)),
            [level](std::int64_t x, std::int64_t y, std::int64_t z) { return digitrule::solid(x, y, z, level); },
            TSolidCells::of(TShape::sponge(level))};
}

Case sphereCase(int d)
{
    TSphere sphere;
    sphere.calculate(d);
    return {QStringLiteral("diameter %1").arg(d), d,
            [d](std::int64_t x, std::int64_t y, std::int64_t z) { return shellrule::inShell(d, x, y, z); },
            TSolidCells::of(sphere.heldshape())};
}

// A sphere's wall or a dome as the 3D view makes its cells, from the solid's
// description; a dome's cells above its layers stay empty.
Case shapeCase(int d, int wall, bool dome)
{
    return {QString::fromStdString(shellrule::titleOf(d, wall, dome)), d,
            [d, wall, dome](std::int64_t x, std::int64_t y, std::int64_t z) {
                return shellrule::inSolid(d, wall, dome, x, y, z);
            },
            TSolidCells::of(TShape::sphere(d, wall, dome))};
}

// A shape of the Shapes page by the shapes' rule, its box in the middle of
// the cube the view looks through, as wide as its largest size: its first
// column and row half the cube's spare columns and rows in, rounded down.
// Its cells the view's copy, solved by the program.
Case boxedCase(const QString& name, const shapesrule::Shape& rule, const TShape& shape)
{
    const int n = std::max({rule.width, rule.depth, rule.height});
    const int west = (n - rule.width) / 2;
    const int north = (n - rule.depth) / 2;
    const int layers = shapesrule::layersOf(rule);
    auto cells = std::make_shared<std::vector<bool>>(static_cast<std::size_t>(rule.width) * rule.depth * layers);
    for (int z = 0; z < layers; ++z)
        for (int y = 0; y < rule.depth; ++y)
            for (int x = 0; x < rule.width; ++x)
                (*cells)[(static_cast<std::size_t>(z) * rule.depth + y) * rule.width + x] =
                    shapesrule::block(rule, shapesrule::cell(rule, x, y, z));
    return {name, n,
            [cells, rule, west, north, layers](std::int64_t x, std::int64_t y, std::int64_t z) {
                x -= west;
                y -= north;
                return x >= 0 && y >= 0 && z >= 0 && x < rule.width && y < rule.depth && z < layers &&
                       (*cells)[(static_cast<std::size_t>(z) * rule.depth + static_cast<std::size_t>(y)) * rule.width +
                                static_cast<std::size_t>(x)];
            },
            TSolidCells::of(shape), TShapeRows::of(shape)};
}

// The stretched shapes the view is checked on: none with a square layer,
// a tall one of the world's whole height, a ring and a dome.
Case stretchedCase(int which)
{
    using shapesrule::Axis;
    using shapesrule::Kind;
    switch (which) {
    case 0:
        return boxedCase("ellipsoid 30 x 20 x 12", {Kind::ellipsoid, 30, 20, 12, 2, false, Axis::upright, false},
                         TShape::ellipsoid(30, 20, 12, 2));
    case 1:
        return boxedCase("cylinder east-west 40 x 9 x 9", {Kind::cylinder, 40, 9, 9, 1, false, Axis::eastwest, true},
                         TShape::cylinder(40, 9, 9, TShape::TAxis::eastwest, true, 1));
    case 2:
        return boxedCase("cone 15 x 21 x 20", {Kind::cone, 15, 21, 20, 1, false, Axis::upright, false},
                         TShape::cone(15, 21, 20, 1));
    case 4:
        return boxedCase("torus 30 x 24 x 8", {Kind::torus, 30, 24, 8, 2, false, Axis::upright, false},
                         TShape::torus(30, 24, 8, 2));
    case 5:
        return boxedCase("ellipsoid 21 x 17 x 20, dome", {Kind::ellipsoid, 21, 17, 20, 3, true, Axis::upright, false},
                         TShape::ellipsoid(21, 17, 20, 3, true));
    default:
        return boxedCase("cylinder 12 x 8 x 384", {Kind::cylinder, 12, 8, 384, 1, false, Axis::upright, false},
                         TShape::cylinder(12, 8, 384, TShape::TAxis::upright, false, 1));
    }
}

// A lopsided solid, the same from no side: a staircase rising towards high
// columns with a tower at column 0, row 0 and holes here and there, given to
// the view cell by cell.
bool lopsided(std::int64_t n, std::int64_t x, std::int64_t y, std::int64_t z)
{
    if (x < 0 || y < 0 || z < 0 || x >= n || y >= n || z >= n)
        return false;
    if (x == 0 && y == 0)
        return true;
    if ((x * 7 + y * 3 + z * 5) % 11 == 0)
        return false;
    return z <= x && y < n - 1 - z / 2;
}

Case lopsidedCase(int n)
{
    return {QStringLiteral("lopsided %1").arg(n), n,
            [n](std::int64_t x, std::int64_t y, std::int64_t z) { return lopsided(n, x, y, z); },
            TSolidCells("Lopsided", n, n, [n](std::int32_t x, std::int32_t y, std::int32_t z) { return lopsided(n, x, y, z); })};
}

// What a pixel shows: 0 the background, else 1 + face (top, left, right),
// plus 3 in the highlighted layer and 6 in one marked built.
TColor paletteColour(int seen)
{
    if (seen == 0)
        return isoPalette.background;
    const auto face = static_cast<std::size_t>((seen - 1) % 3);
    return seen > 6 ? isoPalette.built[face] : seen > 3 ? isoPalette.highlight[face] : isoPalette.neutral[face];
}

// The oracle. The viewer stands above the corner of the highest column and
// row, looking down the body diagonal, the picture's x running along
// (1, -1, 0) and its y along (1, 1, -2). The solid turned left by t quarters
// is the same as the viewer walked round it the other way: every point and
// direction of the viewer's frame is turned by -90° t about the vertical
// axis through the solid's centre, on a map whose rows run south.
class Oracle
{
public:
    // The layers marked built.
    std::set<std::int64_t> marked;

    Oracle(const Case& solid, TIsoSetting setting, int width, int height)
        : solid(solid)
        , setting(setting)
        , width(width)
        , height(height)
    {
        const double n = solid.n;
        scale = std::min(width / (n * std::sqrt(3.0)), height / (2 * n));
        const double angle = -M_PI / 2 * setting.turns;
        cosine = std::cos(angle);
        sine = std::sin(angle);
    }

    // What the ray through picture point (px, py) meets first.
    int at(double px, double py) const
    {
        const double n = solid.n;
        const double sx = (px - width / 2.0) / scale;
        const double sy = (py - height / 2.0) / scale;
        const double k = std::sqrt(2.0 / 3.0);
        const std::array<double, 3> right{1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0};
        const std::array<double, 3> down{1 / std::sqrt(6.0), 1 / std::sqrt(6.0), -2 / std::sqrt(6.0)};
        std::array<double, 3> point{};
        for (int a = 0; a < 3; ++a)
            point[a] = n / 2 + k * (sx * right[a] + sy * down[a]) + 2 * n;
        const std::array<double, 3> origin = turnPoint(point);
        const std::array<double, 3> direction = turnVector({-1, -1, -1});
        return march(origin, direction);
    }

private:
    std::array<double, 3> turnVector(std::array<double, 3> v) const
    {
        // On a map with x east and y north: (column, -row).
        const double east = v[0];
        const double north = -v[1];
        const double e = east * cosine - north * sine;
        const double no = east * sine + north * cosine;
        return {e, -no, v[2]};
    }

    std::array<double, 3> turnPoint(std::array<double, 3> p) const
    {
        const double c = solid.n / 2.0;
        const std::array<double, 3> turned = turnVector({p[0] - c, p[1] - c, p[2]});
        return {turned[0] + c, turned[1] + c, turned[2]};
    }

    bool visible(std::int64_t x, std::int64_t y, std::int64_t z) const
    {
        if (!setting.whole && z > setting.layer)
            return false;
        return solid.filled(x, y, z);
    }

    // Steps from cell to cell along the ray; the face crossed into the first
    // visible cell is seen.
    int march(std::array<double, 3> o, std::array<double, 3> d) const
    {
        std::array<std::int64_t, 3> cell{};
        std::array<std::int64_t, 3> step{};
        std::array<double, 3> next{};
        std::array<double, 3> delta{};
        for (int a = 0; a < 3; ++a) {
            cell[a] = static_cast<std::int64_t>(std::floor(o[a]));
            if (std::abs(d[a]) < 1e-12) {
                step[a] = 0;
                next[a] = 1e300;
                delta[a] = 1e300;
                continue;
            }
            step[a] = d[a] > 0 ? 1 : -1;
            const double boundary = d[a] > 0 ? cell[a] + 1 : cell[a];
            next[a] = (boundary - o[a]) / d[a];
            delta[a] = 1 / std::abs(d[a]);
        }
        const std::int64_t n = solid.n;
        for (int steps = 0; steps < 12 * n + 12; ++steps) {
            int axis = 0;
            for (int a = 1; a < 3; ++a) {
                if (next[a] < next[axis])
                    axis = a;
            }
            cell[axis] += step[axis];
            next[axis] += delta[axis];
            if (!visible(cell[0], cell[1], cell[2]))
                continue;
            // The face's outward normal points back along the step.
            std::array<double, 3> normal{0, 0, 0};
            normal[axis] = -static_cast<double>(step[axis]);
            const bool highlighted = cell[2] == setting.layer;
            const bool built = marked.count(cell[2]) > 0;
            return 1 + face(normal) + (highlighted ? 3 : built ? 6 : 0);
        }
        return 0;
    }

    // Top, or the side whose normal leans to the picture's left or right.
    int face(std::array<double, 3> worldNormal) const
    {
        if (worldNormal[2] > 0.5)
            return 0;
        // Back into the viewer's frame: turned the other way.
        const double east = worldNormal[0];
        const double north = -worldNormal[1];
        const double e = east * cosine + north * sine;
        const double no = -east * sine + north * cosine;
        const double u = e;
        const double v = -no;
        const double screenX = (u - v) * std::sqrt(3.0) / 2;
        return screenX < 0 ? 1 : 2;
    }

    const Case& solid;
    TIsoSetting setting;
    int width;
    int height;
    double scale = 1;
    double cosine = 1;
    double sine = 0;
};

// From the solid's cells, or from its rows when fromrows.
QImage render(const Case& solid, bool fromrows, const TIsoSetting& setting, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        if (fromrows)
            drawisometric(canvas, *solid.rows, setting, TIsoArea{0, 0, width, height});
        else
            drawisometric(canvas, solid.cells, setting, TIsoArea{0, 0, width, height});
        canvas.flush();
    }
    return image;
}

TColor colourAt(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return static_cast<TColor>(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

// The pixels compared, and how many of them showed a face.
struct Tally {
    int compared = 0;
    int faces = 0;
    // Of them, those in a layer marked built.
    int built = 0;
    QString firstMismatch;
};

// Every few pixels: where the ray's answer is the same a pixel and a half
// away in each direction the pixel lies well inside one face, and must have
// its colour.
Tally compare(const Case& solid, const TIsoSetting& setting, const std::set<std::int64_t>& marked, int width, int height,
              bool fromrows = false)
{
    const QImage image = render(solid, fromrows, setting, width, height);
    Oracle oracle(solid, setting, width, height);
    oracle.marked = marked;
    Tally tally;
    const int stride = std::max(2, static_cast<int>(std::sqrt(double(width) * height / 1500)));
    for (int y = 2; y < height - 2; y += stride) {
        for (int x = 2 + (y / stride) % stride; x < width - 2; x += stride) {
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            const int seen = oracle.at(cx, cy);
            bool steady = true;
            for (auto [dx, dy] : {std::pair{-1.5, -1.5}, {1.5, -1.5}, {-1.5, 1.5}, {1.5, 1.5}})
                steady = steady && oracle.at(cx + dx, cy + dy) == seen;
            if (!steady)
                continue;
            ++tally.compared;
            tally.faces += seen != 0;
            tally.built += seen > 6;
            if (colourAt(image, x, y) != paletteColour(seen) && tally.firstMismatch.isEmpty())
                tally.firstMismatch = QStringLiteral("pixel %1,%2: expected shade %3, found #%4")
                                          .arg(x)
                                          .arg(y)
                                          .arg(seen)
                                          .arg(colourAt(image, x, y), 6, 16, QLatin1Char('0'));
        }
    }
    return tally;
}

} // namespace

class TestView3d : public QObject
{
    Q_OBJECT

private slots:
    void oracle_data();
    void oracle();
    void stretchedShapes_data();
    void stretchedShapes();
    void tilesWithoutGaps();
    void oneBlockPixelByPixel();
    void spongeCells_data();
    void spongeCells();
    void sphereCells();
    void wallAndDomeCells();
    void line_data();
    void line();
    void filename();
    void palette();
    void printPalette();
};

void TestView3d::oracle_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("turns");
    QTest::addColumn<int>("builtevery");
    // 0 the sponge by level, 1 the sphere by diameter, 2 the lopsided solid,
    // 3 a dome, 4 a wall of 3, 5 a dome of wall 3, by diameter.
    const std::vector<std::pair<int, int>> solids{{0, 1},  {0, 2}, {0, 3}, {0, 4},  {1, 1},  {1, 2},
                                                  {1, 5},  {1, 10}, {1, 33}, {1, 64}, {2, 4}, {2, 9},
                                                  {3, 10}, {3, 21}, {4, 20}, {5, 5},  {5, 21}};
    const char* const names[] = {"level", "diameter", "lopsided", "dome", "wall 3, diameter", "dome, wall 3, diameter"};
    for (auto [which, size] : solids) {
        const int n = which == 0 ? static_cast<int>(digitrule::layers(size)) : size;
        std::vector<int> layers{-1, 0, n / 2, n - 1, n};
        if (n > 20)
            layers = {0, n / 3, n - 1};
        for (int layer : layers) {
            for (bool whole : {false, true}) {
                for (int turns = 0; turns < 4; ++turns) {
                    QTest::addRow("%s %d, layer %d, %s, %d turns", names[which], size, layer,
                                  whole ? "whole" : "built", turns)
                        << which << size << layer << whole << turns << 0;
                    if (turns == 1)
                        QTest::addRow("%s %d, layer %d, %s, every second layer built", names[which], size, layer,
                                      whole ? "whole" : "built")
                            << which << size << layer << whole << turns << 2;
                }
            }
        }
    }
}

void TestView3d::oracle()
{
    QFETCH(int, which);
    QFETCH(int, size);
    QFETCH(int, layer);
    QFETCH(bool, whole);
    QFETCH(int, turns);
    const Case solid = which == 0   ? spongeCase(size)
                       : which == 1 ? sphereCase(size)
                       : which == 2 ? lopsidedCase(size)
                                    : shapeCase(size, which == 3 ? 1 : 3, which != 4);
    QFETCH(int, builtevery);
    TIsoSetting setting{layer, whole, turns};
    std::set<std::int64_t> marked;
    for (int l = 0; builtevery > 0 && l < solid.n; l += builtevery) {
        marked.insert(l);
        setting.built.resize(static_cast<std::size_t>(l) + 1);
        setting.built[static_cast<std::size_t>(l)] = true;
    }
    // Cells at least six pixels across, so that most samples lie inside a face.
    const int width = std::max(120, static_cast<int>(std::ceil(solid.n * std::sqrt(3.0) * 7)) + 17);
    const int height = std::max(110, solid.n * 14 + 9);
    const Tally tally = compare(solid, setting, marked, width, height);
    QVERIFY2(tally.firstMismatch.isEmpty(), qPrintable(tally.firstMismatch));
    QVERIFY2(tally.compared > 500, qPrintable(QString::number(tally.compared)));
    const bool anything = whole || layer >= 0;
    QCOMPARE(tally.faces > 0, anything);
}

void TestView3d::stretchedShapes_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("turns");
    QTest::addColumn<bool>("highmarks");
    for (int which = 0; which < 6; ++which) {
        const int height = std::array{12, 9, 20, 384, 8, 10}[static_cast<std::size_t>(which)];
        // The tall one, whose pictures are the largest by far, at its top and
        // middle layers and a turn either way, at its middle at the last turn
        // also with layers above the 128th marked built; the others everywhere.
        const std::vector<int> layers = which == 3 ? std::vector<int>{height / 2, height - 1}
                                                   : std::vector<int>{0, height / 2, height - 1};
        for (int layer : layers) {
            for (int turns = 0; turns < 4; turns += which == 3 ? 3 : 1) {
                for (bool whole : {false, true}) {
                    QTest::addRow("%d, layer %d, %s, %d turns", which, layer, whole ? "whole" : "built", turns)
                        << which << layer << whole << turns << false;
                    if (which == 3 && turns == 3 && layer == height / 2)
                        QTest::addRow("%d, layer %d, %s, %d turns, high layers marked", which, layer,
                                      whole ? "whole" : "built", turns)
                            << which << layer << whole << turns << true;
                }
            }
        }
    }
}

// A shape whose layer is no square, and one 384 layers high: the picture is
// what the rays meet, the box in the middle of the cube, at every turn, drawn
// from the shape's cells and from its rows alike. Layers marked built high
// up, three in every six from the 129th, are shaded as built.
void TestView3d::stretchedShapes()
{
    QFETCH(int, which);
    QFETCH(int, layer);
    QFETCH(bool, whole);
    QFETCH(int, turns);
    QFETCH(bool, highmarks);
    static std::vector<std::unique_ptr<Case>> made(6);
    if (!made[std::size_t(which)])
        made[std::size_t(which)] = std::make_unique<Case>(stretchedCase(which));
    const Case& solid = *made[std::size_t(which)];
    QCOMPARE(solid.cells.side(), solid.n);
    TIsoSetting setting{layer, whole, turns};
    std::set<std::int64_t> marked;
    for (int l = 128; highmarks && l < solid.n; ++l) {
        if (l % 6 >= 3)
            continue;
        marked.insert(l);
        setting.built.resize(static_cast<std::size_t>(l) + 1);
        setting.built[static_cast<std::size_t>(l)] = true;
    }
    // A tall solid's cells are fewer pixels across; the samples still fall
    // inside its faces.
    const int pixels = solid.n > 100 ? 4 : 7;
    const int width = std::max(120, static_cast<int>(std::ceil(solid.n * std::sqrt(3.0) * pixels)) + 17);
    const int height = std::max(110, solid.n * 2 * pixels + 9);
    // The tall one's pictures each drawn one way, from the cells at no turn
    // and from the rows at the last, but with the marks both ways.
    std::vector<bool> ways{false, true};
    if (which == 3 && !highmarks)
        ways = {turns != 0};
    for (bool fromrows : ways) {
        const Tally tally = compare(solid, setting, marked, width, height, fromrows);
        const QByteArray path = fromrows ? "from the rows: " : "from the cells: ";
        QVERIFY2(tally.firstMismatch.isEmpty(), qPrintable(path + tally.firstMismatch));
        QVERIFY2(tally.compared > 500, qPrintable(path + QString::number(tally.compared)));
        QVERIFY(tally.faces > 0);
        QCOMPARE(tally.built > 0, highmarks);
    }
}

// A single block's three faces, cut into the lattice's triangles, cover the
// hexagon it stands in exactly: at one block per picture, each pixel of the
// hexagon is some face, none outside.
void TestView3d::tilesWithoutGaps()
{
    const Case solid = lopsidedCase(1);
    for (int turns = 0; turns < 4; ++turns) {
        RecordingCanvas canvas;
        drawisometric(canvas, solid.cells, TIsoSetting{0, false, turns}, TIsoArea{0, 0, 173, 200});
        // One polygon a face half: the top's two halves lie in different
        // columns of the lattice, each side's two triangles in one.
        QCOMPARE(canvas.shapes.size(), std::size_t{4});
        double area = 0;
        for (const Shape& shape : canvas.shapes) {
            const auto& p = shape.corners;
            for (std::size_t i = 0; i < p.size(); ++i) {
                const TPointF& a = p[i];
                const TPointF& b = p[(i + 1) % p.size()];
                area += (a.X * b.Y - b.X * a.Y) / 2;
            }
        }
        // The hexagon of a cube 100 across the picture's width.
        const double side = 173 / std::sqrt(3.0);
        const double hexagon = 3 * std::sqrt(3.0) / 2 * side * side;
        QVERIFY2(std::abs(std::abs(area) - hexagon) < 1e-6 * hexagon, qPrintable(QString::number(area)));
    }
}

// One block painted into pixels, checked at every pixel against its three
// faces worked out in the view's plane: with a = u - z and b = v - z of the
// point seen, the top (z = 1) holds -1 < a, b < 0, the side facing +u
// (right) 0 < a < 1 with -1 < b - a < 0, the side facing +v (left) the same
// with a and b swapped. Centres on an edge may go either way; every other
// pixel has its face's colour or the background, none left out.
void TestView3d::oneBlockPixelByPixel()
{
    const Case solid = lopsidedCase(1);
    constexpr double halfRoot3 = 0.86602540378443864676;
    for (auto [width, height] : {std::pair{173, 200}, {60, 61}, {301, 240}, {37, 150}}) {
        const QImage image = render(solid, false, TIsoSetting{0, false, 0}, width, height);
        const double scale = std::min(width / (2 * halfRoot3), height / 2.0);
        int faces = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const double across = (x + 0.5 - width / 2.0) / scale / halfRoot3;
                const double down = 2 * (y + 0.5 - height / 2.0) / scale;
                const double a = (down + across) / 2;
                const double b = (down - across) / 2;
                // How far inside the strip low < value < high, negative outside.
                auto in = [](double value, double low, double high) { return std::min(value - low, high - value); };
                const double top = std::min(in(a, -1, 0), in(b, -1, 0));
                const double right = std::min(in(a, 0, 1), in(b - a, -1, 0));
                const double left = std::min(in(b, 0, 1), in(a - b, -1, 0));
                constexpr double margin = 1e-7;
                if (std::abs(top) < margin || std::abs(right) < margin || std::abs(left) < margin)
                    continue;
                const int seen = top > 0 ? 4 : left > 0 ? 5 : right > 0 ? 6 : 0;
                faces += seen != 0;
                if (colourAt(image, x, y) != paletteColour(seen))
                    QFAIL(qPrintable(QStringLiteral("%1 x %2, pixel %3,%4: expected shade %5, found #%6")
                                         .arg(width)
                                         .arg(height)
                                         .arg(x)
                                         .arg(y)
                                         .arg(seen)
                                         .arg(colourAt(image, x, y), 6, 16, QLatin1Char('0'))));
            }
        }
        // The hexagon is 3 / 4 of the rectangle round it, which is n sqrt(3) by 2n.
        const double hexagon = 3 * halfRoot3 * scale * scale;
        QVERIFY2(std::abs(faces - hexagon) < 2 * (width + height), qPrintable(QString::number(faces)));
    }
}

void TestView3d::spongeCells_data()
{
    QTest::addColumn<int>("level");
    for (int level = 0; level <= 4; ++level)
        QTest::addRow("level %d", level) << level;
}

void TestView3d::spongeCells()
{
    QFETCH(int, level);
    const TSolidCells cells = TSolidCells::of(TShape::sponge(level));
    const int n = static_cast<int>(digitrule::layers(level));
    QCOMPARE(cells.side(), n);
    QCOMPARE(cells.shape(), TShape::sponge(level));
    for (int z = 0; z < n; ++z) {
        QCOMPARE(cells.blocks(z), digitrule::blocks(z, level));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                QCOMPARE(cells.filled(x, y, z), digitrule::solid(x, y, z, level));
    }
}

void TestView3d::sphereCells()
{
    for (int d : {0, 1, 2, 5, 10, 33, 64}) {
        TSphere sphere;
        sphere.calculate(d);
        const TSolidCells cells = TSolidCells::of(sphere.heldshape());
        QCOMPARE(cells.side(), d);
        QCOMPARE(cells.nothing(), d == 0);
        for (int z = 0; z < d; ++z) {
            QCOMPARE(cells.blocks(z), shellrule::cells(d, z));
            for (int y = 0; y < d; ++y)
                for (int x = 0; x < d; ++x)
                    QCOMPARE(cells.filled(x, y, z), shellrule::inShell(d, x, y, z));
        }
    }
}

// The cells the view makes from a wall's or a dome's description: every
// layer of the rule, the dome's upper half of the cube empty.
void TestView3d::wallAndDomeCells()
{
    for (auto [d, wall] : shellrule::wallcases()) {
        for (bool dome : {false, true}) {
            const Case solid = shapeCase(d, wall, dome);
            const TSolidCells& cells = solid.cells;
            const QByteArray where = solid.name.toUtf8();
            QVERIFY2(cells.side() == d && cells.nothing() == (d == 0), where);
            QVERIFY2(cells.layers() == shellrule::layersOf(d, dome) && cells.shape() == TShape::sphere(d, wall, dome),
                     where);
            for (int z = 0; z < d; ++z) {
                QVERIFY2(cells.blocks(z) == shellrule::cellsOf(d, wall, dome, z), where);
                for (int y = 0; y < d; ++y) {
                    for (int x = 0; x < d; ++x) {
                        if (cells.filled(x, y, z) != shellrule::inSolid(d, wall, dome, x, y, z))
                            QFAIL(qPrintable(QStringLiteral("%1: cell %2, %3, %4").arg(solid.name).arg(x).arg(y).arg(z)));
                    }
                }
            }
        }
    }
}

void TestView3d::line_data()
{
    QTest::addColumn<bool>("sponge");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("layer");
    for (int level = 0; level <= 4; ++level)
        for (int layer : {-1, 0, 1, 5, 40, 80, 81})
            QTest::addRow("level %d layer %d", level, layer) << true << level << layer;
    for (int d : {1, 2, 20, 64})
        for (int layer : {-1, 0, 5, 31, 63, 64})
            QTest::addRow("diameter %d layer %d", d, layer) << false << d << layer;
}

// The numbers come from the rules; the words are the view's own.
void TestView3d::line()
{
    QFETCH(bool, sponge);
    QFETCH(int, size);
    QFETCH(int, layer);
    TSphere sphere;
    TSolidCells cells;
    std::int64_t n = size;
    std::function<std::int64_t(std::int64_t)> count;
    if (sponge) {
        cells = TSolidCells::of(TShape::sponge(size));
        n = digitrule::layers(size);
        count = [size](std::int64_t l) { return digitrule::blocks(l, size); };
    } else {
        sphere.calculate(size);
        cells = TSolidCells::of(sphere.heldshape());
        count = [size](std::int64_t l) { return shellrule::cells(size, l); };
    }
    const std::string name = sponge ? "Menger sponge, level " + std::to_string(size) : "Sphere, diameter " + std::to_string(size);
    const std::string expected = viewline::expected(name, n, layer, count);
    QCOMPARE(viewtexts::line(cells, layer), expected);
}

void TestView3d::filename()
{
    QCOMPARE(viewtexts::line(TSolidCells(), 3), std::string("Nothing drawn yet"));
    QCOMPARE(viewtexts::filename(TSolidCells::of(TShape::sponge(3)), 5, false), std::string("menger-sponge-level-3-up-to-layer-5.png"));
    TSphere sphere;
    sphere.calculate(20);
    QCOMPARE(viewtexts::filename(TSolidCells::of(sphere.heldshape()), 7, true), std::string("sphere-20-whole-layer-7.png"));
    // The example the view's line of text is known by.
    QCOMPARE(viewtexts::line(TSolidCells::of(TShape::sponge(3)), 5),
             std::string("Menger sponge, level 3: layers 0\u20135 of 27, 1,920 blocks up to this layer, 6,080 above it"));
}

namespace {

double luminance(TColor colour)
{
    auto channel = [](unsigned value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
           0.0722 * channel((colour >> 16) & 0xFF);
}

double contrast(TColor a, TColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// On paper: white under the picture; within each colour the top at least
// 3 : 1 from each side, which differ; each face of the highlight at least
// 3 : 1 from the same face of the neutral colour; every face a gray.
void TestView3d::printPalette()
{
    QCOMPARE(::printPalette.background, TColor(0xFFFFFF));
    for (const auto& faces : {::printPalette.highlight, ::printPalette.neutral}) {
        QVERIFY(contrast(faces[0], faces[1]) >= 3);
        QVERIFY(contrast(faces[0], faces[2]) >= 3);
        QVERIFY(luminance(faces[1]) != luminance(faces[2]));
        for (TColor face : faces)
            QVERIFY((face & 0xFF) == ((face >> 8) & 0xFF) && (face & 0xFF) == ((face >> 16) & 0xFF));
    }
    for (int face = 0; face < 3; ++face)
        QVERIFY(contrast(::printPalette.highlight[face], ::printPalette.neutral[face]) >= 3);
}

// At least 3 : 1 between the highlight, the neutral colour and the background,
// face by face; within each colour the top lighter than the sides, which differ.
void TestView3d::palette()
{
    for (TColor h : isoPalette.highlight) {
        QVERIFY(contrast(h, isoPalette.background) >= 3);
        for (TColor n : isoPalette.neutral)
            QVERIFY(contrast(h, n) >= 3);
    }
    for (TColor n : isoPalette.neutral)
        QVERIFY(contrast(n, isoPalette.background) >= 3);
    // The built layers' green against the highlight and the background.
    for (TColor b : isoPalette.built) {
        QVERIFY(contrast(b, isoPalette.background) >= 3);
        for (TColor h : isoPalette.highlight)
            QVERIFY(contrast(b, h) >= 3);
    }
    for (const auto& faces : {isoPalette.highlight, isoPalette.neutral, isoPalette.built}) {
        QVERIFY(luminance(faces[0]) > luminance(faces[1]));
        QVERIFY(luminance(faces[0]) > luminance(faces[2]));
        QVERIFY(contrast(faces[1], faces[2]) >= 1.1);
    }
}

QUARRYMATE_TEST_MAIN(TestView3d)
#include "test_view3d.moc"
