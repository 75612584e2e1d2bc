// The plan's pages as drawn through the canvas: which squares go where, on
// which sheet, the rulers and the outlines, the texts and the rows written
// out, against the digit rule, the shell rule and the pointer's rule.

#include "countrule.h"
#include "digitrule.h"
#include "offsetrule.h"
#include "plan/rowlines.h"
#include "core/builderwords.h"
#include "plan/planpages.h"
#include "plan/planwords.h"
#include "plan/plansolid.h"
#include "pointerrule.h"
#include "recordingcanvas.h"
#include "shellrule.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "view3d/isometric.h"

#include <QRect>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

Q_DECLARE_METATYPE(TPaper)

namespace {

constexpr TColor gray = 0x878787;
constexpr TPaper a4{2100, 2970};
constexpr TPaper letter{2159, 2794};

using Cells = std::set<std::pair<int, int>>;

std::unique_ptr<TMengerCube> sponge(int splits, double side = 546)
{
    auto root = std::make_unique<TMengerCube>(0, 0, 0, side, 0);
    for (int i = 0; i < splits; ++i)
        root->iterate();
    return root;
}

// The drawn grid, found from the two frame lines at its top and left edges.
struct Frame {
    int left = 0;
    int top = 0;
    int side = 0;
};

Frame frameof(const RecordingCanvas& canvas)
{
    Frame frame;
    for (const Stroke& s : canvas.strokes) {
        if (s.y1 == s.y2 && s.x2 - s.x1 > frame.side)
            frame = Frame{s.x1, s.y1, s.x2 - s.x1};
    }
    return frame;
}

// The cells of the squares of one colour; every square must lie inside its
// cell, clear of the cell's edges, so that white shows between neighbours.
Cells cellsof(const RecordingCanvas& canvas, TColor colour, int across)
{
    const Frame frame = frameof(canvas);
    const int pitch = frame.side / across;
    Cells cells;
    for (const Square& s : canvas.squares) {
        if (s.fill != colour)
            continue;
        const int column = (s.x1 - frame.left) / pitch;
        const int row = (s.y1 - frame.top) / pitch;
        const int x = frame.left + column * pitch;
        const int y = frame.top + row * pitch;
        if (s.x1 <= x || s.y1 <= y || s.x2 >= x + pitch || s.y2 >= y + pitch)
            qWarning("square %d,%d-%d,%d touches the edge of its cell", s.x1, s.y1, s.x2, s.y2);
        else
            cells.insert({column, row});
    }
    return cells;
}

Cells expected(int across, const std::function<bool(int, int)>& solid)
{
    Cells cells;
    for (int row = 0; row < across; ++row) {
        for (int column = 0; column < across; ++column) {
            if (solid(column, row))
                cells.insert({column, row});
        }
    }
    return cells;
}

std::vector<std::string> textsof(const RecordingCanvas& canvas)
{
    std::vector<std::string> texts;
    for (const Text& t : canvas.texts)
        texts.push_back(t.text);
    return texts;
}

bool has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Stacks as a builder counts them: take 64 away while 64 are left; what
// remains is the blocks left over.
std::string stacks(std::int64_t n)
{
    std::int64_t whole = 0;
    for (; n >= 64; n -= 64)
        ++whole;
    return countrule::grouped(whole) + (whole == 1 ? " stack + " : " stacks + ") + std::to_string(n);
}

// A page of the compact plan, recorded.
RecordingCanvas compactpage(const TPlanSolid& plan, int page, TPaper paper = a4)
{
    RecordingCanvas canvas;
    TPlanPages(plan, paper, TPlanLayout::compact).draw(canvas, page);
    return canvas;
}

// The page of the compact plan that shows a layer, recorded.
RecordingCanvas compactlayer(const TPlanSolid& plan, int layer, TPaper paper = a4)
{
    const TPlanPages book(plan, paper, TPlanLayout::compact);
    RecordingCanvas canvas;
    for (int page = 0; page < book.count(); ++page) {
        if (book.at(page).kind == TPlanPage::TKind::layer && book.at(page).layer == layer)
            book.draw(canvas, page);
    }
    return canvas;
}

// The ordinals of the layers, as they are read, up to a four-level sponge's 81.
std::string spoken(int n)
{
    static const char* const ordinals[] = {
        "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th", "11th", "12th", "13th", "14th",
        "15th", "16th", "17th", "18th", "19th", "20th", "21st", "22nd", "23rd", "24th", "25th", "26th", "27th",
        "28th", "29th", "30th", "31st", "32nd", "33rd", "34th", "35th", "36th", "37th", "38th", "39th", "40th",
        "41st", "42nd", "43rd", "44th", "45th", "46th", "47th", "48th", "49th", "50th", "51st", "52nd", "53rd",
        "54th", "55th", "56th", "57th", "58th", "59th", "60th", "61st", "62nd", "63rd", "64th", "65th", "66th",
        "67th", "68th", "69th", "70th", "71st", "72nd", "73rd", "74th", "75th", "76th", "77th", "78th", "79th",
        "80th", "81st"};
    return n >= 1 && n <= int(std::size(ordinals)) ? ordinals[n - 1] : "(no ordinal for " + std::to_string(n) + ")";
}

// "Sphere, diameter 40: layer 5 (6th of 40)", as every page of a layer is headed.
std::string layernamed(const TPlanSolid& plan, int layer)
{
    return plan.name() + ": layer " + std::to_string(layer) + " (" + spoken(layer + 1) + " of " +
           std::to_string(plan.layers()) + ")";
}

// A page drawn for its grids and texts alone, its 3D pictures left out.
RecordingCanvas withoutpictures(const TPlanPages& book, int page)
{
    RecordingCanvas canvas;
    canvas.skipsPictures = true;
    book.draw(canvas, page);
    return canvas;
}

// How many pages of each kind a plan has.
std::map<TPlanPage::TKind, int> kindsof(const TPlanPages& book)
{
    std::map<TPlanPage::TKind, int> kinds;
    for (int page = 0; page < book.count(); ++page)
        ++kinds[book.at(page).kind];
    return kinds;
}

// Neighbouring empty rows said in one line, the others as the pointer's rule
// words them.
std::vector<std::string> expectedrows(int across, const std::function<bool(int, int)>& solid)
{
    std::vector<std::string> lines;
    int emptyfrom = -1;
    auto endempty = [&](int row) {
        if (emptyfrom < 0)
            return;
        lines.push_back(row - 1 == emptyfrom ? "No blocks in row " + std::to_string(emptyfrom)
                                             : "No blocks in rows " + std::to_string(emptyfrom) + "\u2013" +
                                                   std::to_string(row - 1));
        emptyfrom = -1;
    };
    for (int row = 0; row < across; ++row) {
        bool any = false;
        for (int column = 0; column < across; ++column)
            any = any || solid(column, row);
        if (!any) {
            emptyfrom = emptyfrom < 0 ? row : emptyfrom;
            continue;
        }
        endempty(row);
        lines.push_back(pointerrule::blocksLine("Row", row, across, [&](std::int64_t c) { return solid(int(c), row); }));
    }
    endempty(across);
    return lines;
}

// A sheet's grid read from its strokes alone: the black frame, the pitch of
// the outlines inside it, and the first column and row its rulers name.
struct Sheet {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int firstcolumn = 0;
    int firstrow = 0;
    int columns() const { return pitch ? width / pitch : 0; }
    int rows() const { return pitch ? height / pitch : 0; }
};

Sheet sheetof(const RecordingCanvas& canvas)
{
    Sheet sheet;
    for (const Stroke& s : canvas.strokes) {
        if (s.colour != clBlack)
            continue;
        if (s.y1 == s.y2 && (s.x2 - s.x1 > sheet.width || (s.x2 - s.x1 == sheet.width && s.y1 < sheet.top))) {
            sheet.width = s.x2 - s.x1;
            sheet.left = s.x1;
            sheet.top = s.y1;
        }
        if (s.x1 == s.x2)
            sheet.height = std::max(sheet.height, s.y2 - s.y1);
    }
    std::set<int> xs;
    for (const Stroke& s : canvas.strokes) {
        if (s.colour != clBlack && s.x1 == s.x2)
            xs.insert(s.x1);
    }
    sheet.pitch = xs.empty() ? sheet.width : *xs.begin() - sheet.left;
    return sheet;
}

// The numbers along one edge of a sheet: which alignment, on which side.
struct Ruler {
    int number;
    int place; // the x of a column's number, the middle y of a row's
};

std::map<std::string, std::vector<Ruler>> rulersof(const RecordingCanvas& canvas, const Sheet& sheet)
{
    std::map<std::string, std::vector<Ruler>> edges;
    for (const Text& t : canvas.texts) {
        if (t.font.Bold || t.text.empty() || !std::isdigit(static_cast<unsigned char>(t.text[0])) ||
            t.text.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int n = std::stoi(t.text);
        const int middle = t.y + t.font.Height / 2;
        const bool above = t.y + t.font.Height <= sheet.top && t.y + t.font.Height >= sheet.top - 60;
        if (t.font.Alignment == TAlignment::taCenter && above)
            edges["top"].push_back({n, t.x});
        else if (t.font.Alignment == TAlignment::taCenter && t.y >= sheet.top + sheet.height)
            edges["bottom"].push_back({n, t.x});
        else if (t.font.Alignment == TAlignment::taRightJustify && t.x < sheet.left)
            edges["left"].push_back({n, middle});
        else if (t.font.Alignment == TAlignment::taLeftJustify && t.x > sheet.left + sheet.width && t.y > sheet.top)
            edges["right"].push_back({n, middle});
    }
    return edges;
}

} // namespace

class TestPlanPages : public QObject
{
    Q_OBJECT

private slots:
    void stacksAreWholeStacksAndTheRest_data();
    void stacksAreWholeStacksAndTheRest();
    void spongeLayerPagesFollowTheDigitRule_data();
    void spongeLayerPagesFollowTheDigitRule();
    void spongeOfNoSizeStillHasItsCells();
    void layerHeadingsGiveTheWorldHeight_data();
    void layerHeadingsGiveTheWorldHeight();
    void sphereLayerPagesShowTheLayerBelowInGray_data();
    void sphereLayerPagesShowTheLayerBelowInGray();
    void rulersNumberEveryFifthCell();
    void firstPageHoldsTheTotals();
    void everyPageShowsTheSolidIn3d_data();
    void everyPageShowsTheSolidIn3d();
    void layerFillsThePage();
    void ordinalsReadAsSpoken_data();
    void ordinalsReadAsSpoken();
    void sheetsHoldEveryCellOnce_data();
    void sheetsHoldEveryCellOnce();
    void sheetsSplitAsWorkedByHand();
    void spongeMapsCrossTheSheetsLeftOut();
    void pagesComeLayerByLayer();
    void rowLinesAreThePointersWords_data();
    void rowLinesAreThePointersWords();
    void rowListsShareAPageWholeWhereTheyFit_data();
    void rowListsShareAPageWholeWhereTheyFit();
    void tableListsEveryLayerAndFindsItsPages_data();
    void tableListsEveryLayerAndFindsItsPages();
    void builtLayersMarkedAndLeftCounted();
};

void TestPlanPages::stacksAreWholeStacksAndTheRest_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0 stacks + 0";
    QTest::newRow("8") << 8 << "0 stacks + 8";
    QTest::newRow("63") << 63 << "0 stacks + 63";
    QTest::newRow("64") << 64 << "1 stack + 0";
    QTest::newRow("160") << 160 << "2 stacks + 32";
    QTest::newRow("160000") << 160000 << "2,500 stacks + 0";
}

void TestPlanPages::stacksAreWholeStacksAndTheRest()
{
    QFETCH(int, blocks);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(stackstext(blocks)), text);
}

void TestPlanPages::spongeLayerPagesFollowTheDigitRule_data()
{
    QTest::addColumn<int>("splits");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("ordinal");
    QTest::newRow("level 1, layer 1") << 1 << 1 << "2nd";
    QTest::newRow("level 2, layer 4") << 2 << 4 << "5th";
    QTest::newRow("level 3, layer 13") << 3 << 13 << "14th";
    QTest::newRow("level 4, layer 0") << 4 << 0 << "1st";
    QTest::newRow("level 4, layer 40") << 4 << 40 << "41st";
    QTest::newRow("level 4, layer 80") << 4 << 80 << "81st";
}

void TestPlanPages::spongeLayerPagesFollowTheDigitRule()
{
    QFETCH(int, splits);
    QFETCH(int, layer);
    QFETCH(QString, ordinal);
    const TPlanSolid plan = plansponge(*sponge(splits));
    const int across = static_cast<int>(digitrule::layers(splits));
    QCOMPARE(kindsof(TPlanPages(plan, a4, TPlanLayout::compact))[TPlanPage::TKind::layer], across);
    const RecordingCanvas canvas = compactlayer(plan, layer);
    QVERIFY(cellsof(canvas, gray, across).empty());
    QCOMPARE(cellsof(canvas, clBlack, across),
             expected(across, [&](int x, int y) { return digitrule::solid(x, y, layer, splits); }));
    const std::int64_t blocks = digitrule::blocks(layer, splits);
    const std::int64_t rest = digitrule::rest(layer, across, splits);
    const auto texts = textsof(canvas);
    const std::string level = std::to_string(splits);
    QVERIFY(has(texts, "Menger sponge, level " + level + ": layer " + std::to_string(layer) + " (" +
                           ordinal.toStdString() + " of " + std::to_string(across) + ")"));
    QVERIFY(has(texts, "This layer: " + countrule::grouped(blocks) + " blocks (" + stacks(blocks) + ")"));
    QVERIFY(has(texts, "The rest, this layer and every later one: " + countrule::grouped(rest) + " blocks (" +
                           stacks(rest) + ")"));
}

// A sponge built while the drawing area had no size has squares of no size,
// yet its plan shows every cell where the digit rule puts it.
void TestPlanPages::spongeOfNoSizeStillHasItsCells()
{
    const TPlanSolid plan = plansponge(*sponge(2, 0));
    const RecordingCanvas canvas = compactlayer(plan, 3);
    QCOMPARE(cellsof(canvas, clBlack, 9), expected(9, [](int x, int y) { return digitrule::solid(x, y, 3, 2); }));
}

void TestPlanPages::layerHeadingsGiveTheWorldHeight_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("diameter");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<int>("y");
    QTest::newRow("dome 10 on the world's floor") << 0 << 10 << true << -64;
    QTest::newRow("dome 11 below sea level") << 0 << 11 << true << -3;
    QTest::newRow("sphere 5 at 0") << 0 << 5 << false << 0;
    QTest::newRow("sponge level 1 at 100") << 1 << 0 << false << 100;
}

// Once the solid stands in the world, each layer's heading ends with its
// height, the dome's layers counted from its own base.
void TestPlanPages::layerHeadingsGiveTheWorldHeight()
{
    QFETCH(int, level);
    QFETCH(int, diameter);
    QFETCH(bool, dome);
    QFETCH(int, y);
    TPlanSolid plan = plansolid(level > 0 ? TShape::sponge(level) : TShape::sphere(diameter, 1, dome));
    const int layers = level > 0 ? int(digitrule::layers(level)) : int(shellrule::layersOf(diameter, dome));
    QCOMPARE(plan.layers(), layers);
    for (int layer = 0; layer < layers; ++layer)
        QVERIFY(has(textsof(compactlayer(plan, layer)), layernamed(plan, layer)));
    plan.place = TWorldPlace{7, y, -3, true};
    for (int layer = 0; layer < layers; ++layer) {
        const std::string heading = layernamed(plan, layer) + ", y " + offsetrule::signedWorld(y + layer);
        QVERIFY2(has(textsof(compactlayer(plan, layer)), heading), heading.c_str());
    }
}

void TestPlanPages::sphereLayerPagesShowTheLayerBelowInGray_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("ordinal");
    QTest::newRow("1, layer 0") << 1 << 0 << "1st";
    QTest::newRow("3, layer 1") << 3 << 1 << "2nd";
    QTest::newRow("10, layer 0") << 10 << 0 << "1st";
    QTest::newRow("20, layer 2") << 20 << 2 << "3rd";
    QTest::newRow("20, layer 10") << 20 << 10 << "11th";
    QTest::newRow("20, layer 12") << 20 << 12 << "13th";
    QTest::newRow("64, layer 63") << 64 << 63 << "64th";
    QTest::newRow("64, layer 21") << 64 << 21 << "22nd";
}

void TestPlanPages::sphereLayerPagesShowTheLayerBelowInGray()
{
    QFETCH(int, diameter);
    QFETCH(int, layer);
    QFETCH(QString, ordinal);
    TSphere sphere;
    sphere.calculate(diameter);
    const TPlanSolid plan = plansphere(sphere);
    QCOMPARE(kindsof(TPlanPages(plan, a4, TPlanLayout::compact))[TPlanPage::TKind::layer], diameter);
    const RecordingCanvas canvas = compactlayer(plan, layer);
    QCOMPARE(cellsof(canvas, clBlack, diameter),
             expected(diameter, [&](int x, int y) { return shellrule::inShell(diameter, x, y, layer); }));
    QCOMPARE(cellsof(canvas, gray, diameter), expected(diameter, [&](int x, int y) {
                 return shellrule::inShell(diameter, x, y, layer - 1) && !shellrule::inShell(diameter, x, y, layer);
             }));
    const std::int64_t blocks = shellrule::cells(diameter, layer);
    const std::int64_t rest = shellrule::rest(diameter, layer, diameter);
    const auto texts = textsof(canvas);
    QVERIFY(has(texts, "Sphere, diameter " + std::to_string(diameter) + ": layer " + std::to_string(layer) + " (" +
                           ordinal.toStdString() + " of " + std::to_string(diameter) + ")"));
    QVERIFY(has(texts, "This layer: " + countrule::grouped(blocks) + (blocks == 1 ? " block (" : " blocks (") +
                           stacks(blocks) + ")"));
    QVERIFY(has(texts, "The rest, this layer and every later one: " + countrule::grouped(rest) +
                           (rest == 1 ? " block (" : " blocks (") + stacks(rest) + ")"));
    // The gray squares are named only where a layer lies below; nor does a
    // dome's bottom layer, its base, have one under it.
    const std::string grayline = "Gray: the blocks of the layer below, for orientation.";
    QCOMPARE(has(texts, grayline), layer > 0);
    const TPlanSolid dome = plansolid(TShape::sphere(diameter, 1, true));
    QVERIFY(!has(textsof(compactlayer(dome, 0)), grayline));
    if (dome.layers() > 1)
        QVERIFY(has(textsof(compactlayer(dome, 1)), grayline));
}

// Column numbers stand centred above their column, row numbers end left of
// their row, at 0, 5, 10 and on.
void TestPlanPages::rulersNumberEveryFifthCell()
{
    TSphere sphere;
    sphere.calculate(23);
    const TPlanSolid plan = plansphere(sphere);
    const RecordingCanvas canvas = compactlayer(plan, 0);
    const Frame frame = frameof(canvas);
    const int pitch = frame.side / 23;
    std::vector<std::string> top;
    std::vector<std::string> left;
    for (const Text& t : canvas.texts) {
        if (t.font.Alignment == TAlignment::taCenter && t.y + t.font.Height <= frame.top) {
            const int column = std::stoi(t.text);
            QCOMPARE(t.x, frame.left + column * pitch + pitch / 2);
            top.push_back(t.text);
        }
        if (t.font.Alignment == TAlignment::taRightJustify && t.x < frame.left) {
            const int row = std::stoi(t.text);
            QVERIFY(std::abs(t.y + t.font.Height / 2 - (frame.top + row * pitch + pitch / 2)) <= 1);
            left.push_back(t.text);
        }
    }
    const std::vector<std::string> numbers{"0", "5", "10", "15", "20"};
    QCOMPARE(top, numbers);
    QCOMPARE(left, numbers);
}

void TestPlanPages::everyPageShowsTheSolidIn3d_data()
{
    QTest::addColumn<bool>("isSponge");
    QTest::addColumn<int>("size");
    QTest::addColumn<TPaper>("paper");
    const TPaper letter{2159, 2794};
    for (int level : {1, 3, 4})
        QTest::addRow("level %d", level) << true << level << a4;
    QTest::addRow("level 4 on letter") << true << 4 << letter;
    for (int d : {1, 20, 64})
        QTest::addRow("diameter %d", d) << false << d << a4;
    QTest::addRow("diameter 64 on letter") << false << 64 << letter;
}

// The grid a page's longest lines frame, widened by the room its rulers'
// numbers take: on the top and left edges of a compact page, on all four of
// a sheet.
QRect gridwithrulers(const RecordingCanvas& canvas, bool sheet)
{
    int left = 0, top = 0, width = 0, height = 0;
    for (const Stroke& s : canvas.strokes) {
        if (s.y1 == s.y2 && s.x2 - s.x1 > width) {
            left = s.x1;
            width = s.x2 - s.x1;
        }
        if (s.x1 == s.x2 && s.y2 - s.y1 > height) {
            top = s.y1;
            height = s.y2 - s.y1;
        }
    }
    const int room = sheet ? 60 : 0;
    return QRect(left - 100, top - 100, width + 100 + room, height + 100 + room);
}

// The first page shows the whole solid with no highlight; every page of a
// layer's grid the layers up to it, its own highlighted, in a picture that
// covers neither the layer's squares nor the rulers and stays on the paper;
// the pages of rows, all text, have none. In both layouts.
void TestPlanPages::everyPageShowsTheSolidIn3d()
{
    QFETCH(bool, isSponge);
    QFETCH(int, size);
    QFETCH(TPaper, paper);
    TSphere sphere;
    sphere.calculate(size);
    const TPlanSolid solid = isSponge ? plansponge(*sponge(size)) : plansphere(sphere);
    auto highlighted = [](const Shape& shape) {
        return std::find(printPalette.highlight.begin(), printPalette.highlight.end(), shape.fill) !=
               printPalette.highlight.end();
    };
    for (TPlanLayout layout : {TPlanLayout::sheets, TPlanLayout::compact}) {
        const TPlanPages book(solid, paper, layout);
        for (int page = 0; page < book.count(); ++page) {
            RecordingCanvas canvas;
            book.draw(canvas, page);
            const TPlanPage::TKind kind = book.at(page).kind;
            const QByteArray where = QStringLiteral("page %1").arg(page).toUtf8();
            const auto background = std::find_if(canvas.squares.begin(), canvas.squares.end(),
                                                 [](const Square& s) { return s.fill == printPalette.background; });
            if (kind == TPlanPage::TKind::rows || kind == TPlanPage::TKind::materials) {
                QVERIFY2(background == canvas.squares.end() && canvas.shapes.empty(), where);
                continue;
            }
            QVERIFY2(background != canvas.squares.end(), where);
            const QRect picture(QPoint(background->x1, background->y1), QPoint(background->x2 - 1, background->y2 - 1));
            QVERIFY2(QRect(0, 0, paper.width, paper.height).contains(picture), where);
            QVERIFY2(!canvas.shapes.empty(), where);
            for (const Shape& shape : canvas.shapes) {
                for (const TPointF& corner : shape.corners)
                    QVERIFY(corner.X >= picture.left() - 0.01 && corner.X <= picture.right() + 1.01 &&
                            corner.Y >= picture.top() - 0.01 && corner.Y <= picture.bottom() + 1.01);
            }
            const bool anyHighlight = std::any_of(canvas.shapes.begin(), canvas.shapes.end(), highlighted);
            QCOMPARE(anyHighlight, page > 0);
            if (page == 0)
                continue;
            const QRect grid = gridwithrulers(canvas, kind == TPlanPage::TKind::sheet);
            QVERIFY2(!grid.intersects(picture), where);
            for (const Square& square : canvas.squares) {
                if (square.fill != printPalette.background)
                    QVERIFY(!picture.intersects(QRect(QPoint(square.x1, square.y1), QPoint(square.x2 - 1, square.y2 - 1))));
            }
            for (const Text& text : canvas.texts)
                QVERIFY2(!picture.contains(QPoint(text.x, text.y)), where + " " + QByteArray::fromStdString(text.text));
        }
    }
}

void TestPlanPages::firstPageHoldsTheTotals()
{
    const TPlanSolid plan = plansponge(*sponge(3));
    const RecordingCanvas canvas = compactpage(plan, 0);
    // No layer's squares: only the 3D picture's background.
    QCOMPARE(canvas.squares.size(), std::size_t{1});
    QCOMPARE(canvas.squares.front().fill, printPalette.background);
    const auto texts = textsof(canvas);
    QVERIFY(has(texts, "Layers are counted from 0, as in the window: layer 0 is the bottom one, the 1st."));
    QVERIFY(has(texts, "Menger sponge, level 3"));
    QVERIFY(has(texts, "Blocks: 8,000 blocks (125 stacks + 0)"));
    QVERIFY(has(texts, "Layers: 27, numbered 0 to 26"));
    QVERIFY(has(texts, "Fullest layer: layer 0, 512 blocks (8 stacks + 0)"));

    TSphere sphere;
    sphere.calculate(10);
    const TPlanSolid round = plansphere(sphere);
    RecordingCanvas roundcanvas;
    TPlanPages(round, a4, TPlanLayout::sheets).draw(roundcanvas, 0);
    const auto sphereTexts = textsof(roundcanvas);
    QVERIFY(has(sphereTexts, "Blocks: 272 blocks (4 stacks + 16)"));
    QVERIFY(has(sphereTexts, "Fullest layer: layer 1, 32 blocks (0 stacks + 32)"));
}

// The drawing takes the room the page leaves it, up to the margins, on A4 and on Letter.
void TestPlanPages::layerFillsThePage()
{
    const TPlanSolid plan = plansponge(*sponge(4));
    for (const TPaper paper : {a4, letter}) {
        const RecordingCanvas canvas = compactlayer(plan, 0, paper);
        const Frame frame = frameof(canvas);
        QVERIFY(frame.left + frame.side <= paper.width - 150);
        QVERIFY(frame.top + frame.side <= paper.height - 150);
        QVERIFY(frame.left + frame.side + 81 > paper.width - 150);
    }
}

void TestPlanPages::ordinalsReadAsSpoken_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    const std::pair<int, const char*> rows[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                {22, "22nd"}, {23, "23rd"}, {64, "64th"}, {81, "81st"},
                                                {101, "101st"}, {111, "111th"}, {112, "112th"}};
    for (const auto& [n, text] : rows)
        QTest::newRow(text) << n << text;
}

void TestPlanPages::ordinalsReadAsSpoken()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ordinal(n)), text);
}

namespace {

TPlanSolid solidof(const QString& kind, int size, std::function<bool(int, int, int)>& rule)
{
    if (kind == "sponge") {
        rule = [size](int x, int y, int z) { return digitrule::solid(x, y, z, size); };
        return plansponge(*sponge(size));
    }
    if (kind == "dome") {
        rule = [size](int x, int y, int z) { return shellrule::inSolid(size, 3, true, x, y, z); };
        return plansolid(TShape::sphere(size, 3, true));
    }
    rule = [size](int x, int y, int z) { return shellrule::inShell(size, x, y, z); };
    TSphere sphere;
    sphere.calculate(size);
    return plansphere(sphere);
}

} // namespace

void TestPlanPages::sheetsHoldEveryCellOnce_data()
{
    // fits: the cells of 5 mm a sheet's grid has room for each way.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fits");
    QTest::newRow("level 4") << "sponge" << 4 << a4.width << a4.height << 33;
    QTest::newRow("level 4, Letter") << "sponge" << 4 << letter.width << letter.height << 34;
    QTest::newRow("level 4, A5") << "sponge" << 4 << 1480 << 2100 << 21;
    QTest::newRow("level 3") << "sponge" << 3 << a4.width << a4.height << 33;
    QTest::newRow("level 1") << "sponge" << 1 << a4.width << a4.height << 33;
    QTest::newRow("sphere 64") << "sphere" << 64 << a4.width << a4.height << 33;
    QTest::newRow("sphere 64, Letter") << "sphere" << 64 << letter.width << letter.height << 34;
    QTest::newRow("sphere 64, A5") << "sphere" << 64 << 1480 << 2100 << 21;
    QTest::newRow("sphere 40") << "sphere" << 40 << a4.width << a4.height << 33;
    QTest::newRow("sphere 34") << "sphere" << 34 << a4.width << a4.height << 33;
    QTest::newRow("sphere 10") << "sphere" << 10 << a4.width << a4.height << 33;
    QTest::newRow("sphere 1") << "sphere" << 1 << a4.width << a4.height << 33;
    QTest::newRow("dome 48, wall 3") << "dome" << 48 << a4.width << a4.height << 33;
}

namespace {

// A rectangle of a layer's cells: the sheets' parts and the blocks' extent.
struct Part {
    int column = 0;
    int columns = 0;
    int row = 0;
    int rows = 0;
    bool operator==(const Part&) const = default;
};

Part partof(const TSheetSplit::TPart& part)
{
    return Part{part.firstcolumn, part.columns, part.firstrow, part.rows};
}

// A layer's split, checked for what a builder needs of it: the part cut is
// the smallest rectangle around the layer's blocks (every block inside it,
// a block on each of its four edges); its parts tile it, none larger than
// fits cells each way and no more of them than that needs, the same count
// along and down where it is square, the top row of parts counted first;
// and along each side the parts differ by at most one cell. Gives the
// parts, in their order.
std::vector<Part> checkedparts(const TSheetSplit& split, int across, int fits,
                               const std::function<bool(int, int)>& solid)
{
    const Part whole = partof(split.whole());
    const QByteArray where = QStringLiteral("cut columns %1+%2, rows %3+%4")
                                 .arg(whole.column).arg(whole.columns).arg(whole.row).arg(whole.rows).toUtf8();
    auto inside = [](const Part& part, int x, int y) {
        return x >= part.column && x < part.column + part.columns && y >= part.row && y < part.row + part.rows;
    };
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < across; ++y) {
        for (int x = 0; x < across; ++x) {
            if (!solid(x, y))
                continue;
            if (!inside(whole, x, y)) {
                qWarning("%s: block %d, %d outside", where.constData(), x, y);
                return {};
            }
            left = left || x == whole.column;
            right = right || x == whole.column + whole.columns - 1;
            top = top || y == whole.row;
            bottom = bottom || y == whole.row + whole.rows - 1;
        }
    }
    const int along = split.along();
    const int down = split.down();
    const bool sized = left && right && top && bottom && along >= 1 && down >= 1 && split.sheets() == along * down &&
                       (along - 1) * fits < whole.columns && (down - 1) * fits < whole.rows &&
                       (whole.columns != whole.rows || along == down);
    if (!sized) {
        qWarning("%s: edges %d%d%d%d, %d along, %d down", where.constData(), left, right, top, bottom, along, down);
        return {};
    }
    std::vector<Part> parts;
    std::vector<int> covered(std::size_t(whole.columns) * std::size_t(whole.rows));
    int narrowest = across, widest = 0, lowest = across, highest = 0;
    for (int k = 0; k < split.sheets(); ++k) {
        const Part part = partof(split.part(k));
        const Part first = partof(split.part(k - k % along));
        const Part above = partof(split.part(k % along));
        const bool placed = part.columns >= 1 && part.rows >= 1 && part.columns <= fits && part.rows <= fits &&
                            part.row == first.row && part.rows == first.rows && part.column == above.column &&
                            part.columns == above.columns && (k % along == 0 || part.column > parts.back().column) &&
                            (k < along || part.row > parts[std::size_t(k - along)].row);
        if (!placed) {
            qWarning("%s: sheet %d at columns %d+%d, rows %d+%d", where.constData(), k, part.column, part.columns,
                     part.row, part.rows);
            return {};
        }
        for (int y = part.row; y < part.row + part.rows; ++y) {
            for (int x = part.column; x < part.column + part.columns; ++x) {
                if (!inside(whole, x, y)) {
                    qWarning("%s: sheet %d reaches %d, %d", where.constData(), k, x, y);
                    return {};
                }
                ++covered[std::size_t(y - whole.row) * std::size_t(whole.columns) + std::size_t(x - whole.column)];
            }
        }
        narrowest = std::min(narrowest, part.columns);
        widest = std::max(widest, part.columns);
        lowest = std::min(lowest, part.rows);
        highest = std::max(highest, part.rows);
        parts.push_back(part);
    }
    if (std::any_of(covered.begin(), covered.end(), [](int times) { return times != 1; })) {
        qWarning("%s: the sheets do not tile it", where.constData());
        return {};
    }
    if (widest - narrowest > 1 || highest - lowest > 1) {
        qWarning("%s: sheets %d to %d columns wide, %d to %d rows high", where.constData(), narrowest, widest, lowest,
                 highest);
        return {};
    }
    return parts;
}

std::string spanof(int first, int count)
{
    return std::to_string(first) + "\u2013" + std::to_string(first + count - 1);
}

} // namespace

// Every sheet of every layer read as a builder reads it: the frame and
// outlines give the cells, the rulers which columns and rows of the solid
// they are. The sheets are the parts of the layer's blocks' extent that hold
// a block, each headed with its number among all the parts; every block of a
// layer (and on the sphere every gray one inside the extent) is found on
// exactly one of them, where the rule puts it, in a cell at least 5 mm wide.
void TestPlanPages::sheetsHoldEveryCellOnce()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fits);
    std::function<bool(int, int, int)> rule;
    const TPlanSolid plan = solidof(kind, size, rule);
    const int across = plan.across();
    const TPlanPages book(plan, TPaper{width, height}, TPlanLayout::sheets);
    for (int layer = 0; layer < plan.layers(); ++layer) {
        auto inlayer = [&](int x, int y) { return rule(x, y, layer); };
        const std::vector<Part> parts = checkedparts(book.split(layer), across, fits, inlayer);
        QVERIFY2(!parts.empty(), qPrintable(QStringLiteral("layer %1").arg(layer)));
        const Part extent = partof(book.split(layer).whole());
        std::set<int> filled;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            for (int y = parts[k].row; y < parts[k].row + parts[k].rows; ++y) {
                for (int x = parts[k].column; x < parts[k].column + parts[k].columns; ++x) {
                    if (inlayer(x, y))
                        filled.insert(int(k));
                }
            }
        }
        for (int k = 0; k < int(parts.size()); ++k)
            QCOMPARE(book.holdsblocks(layer, k), filled.count(k) == 1);
        std::map<std::pair<int, int>, int> black;
        std::map<std::pair<int, int>, int> grays;
        std::set<int> printed;
        for (int page = 0; page < book.count(); ++page) {
            if (book.at(page).kind != TPlanPage::TKind::sheet || book.at(page).layer != layer)
                continue;
            const RecordingCanvas canvas = withoutpictures(book, page);
            Sheet sheet = sheetof(canvas);
            QVERIFY2(sheet.pitch >= 50, qPrintable(QString::number(sheet.pitch)));
            QCOMPARE(sheet.columns() * sheet.pitch, sheet.width);
            QCOMPARE(sheet.rows() * sheet.pitch, sheet.height);
            auto rulers = rulersof(canvas, sheet);
            QVERIFY(!rulers["top"].empty() && !rulers["left"].empty());
            sheet.firstcolumn = rulers["top"][0].number - (rulers["top"][0].place - sheet.left) / sheet.pitch;
            sheet.firstrow = rulers["left"][0].number - (rulers["left"][0].place - sheet.top) / sheet.pitch;
            for (const char* edge : {"top", "bottom", "left", "right"}) {
                const bool columns = edge == std::string("top") || edge == std::string("bottom");
                const int first = columns ? sheet.firstcolumn : sheet.firstrow;
                const int count = columns ? sheet.columns() : sheet.rows();
                const int start = columns ? sheet.left : sheet.top;
                std::vector<int> numbers;
                for (const Ruler& r : rulers[edge]) {
                    numbers.push_back(r.number);
                    QVERIFY2(std::abs(r.place - (start + (r.number - first) * sheet.pitch + sheet.pitch / 2)) <= 1, edge);
                }
                std::vector<int> fifths;
                for (int n = first; n < first + count; ++n) {
                    if (n % 5 == 0)
                        fifths.push_back(n);
                }
                QCOMPARE(numbers, fifths);
            }
            // An outline the length of the grid between every two neighbouring cells.
            std::set<int> across_, down;
            for (const Stroke& s : canvas.strokes) {
                if (s.colour == clBlack)
                    continue;
                if (s.x1 == s.x2 && s.y1 == sheet.top && s.y2 == sheet.top + sheet.height)
                    across_.insert(s.x1 - sheet.left);
                if (s.y1 == s.y2 && s.x1 == sheet.left && s.x2 == sheet.left + sheet.width)
                    down.insert(s.y1 - sheet.top);
            }
            for (int i = 1; i < sheet.columns(); ++i)
                QVERIFY(across_.count(i * sheet.pitch));
            for (int i = 1; i < sheet.rows(); ++i)
                QVERIFY(down.count(i * sheet.pitch));
            for (const Square& s : canvas.squares) {
                if (s.fill != clBlack && s.fill != gray)
                    continue;
                const int column = (s.x1 - sheet.left) / sheet.pitch;
                const int row = (s.y1 - sheet.top) / sheet.pitch;
                const int x = sheet.left + column * sheet.pitch;
                const int y = sheet.top + row * sheet.pitch;
                QVERIFY(s.x1 > x && s.y1 > y && s.x2 < x + sheet.pitch && s.y2 < y + sheet.pitch);
                QVERIFY(column < sheet.columns() && row < sheet.rows());
                ++(s.fill == clBlack ? black : grays)[{sheet.firstcolumn + column, sheet.firstrow + row}];
            }
            const Part shown{sheet.firstcolumn, sheet.columns(), sheet.firstrow, sheet.rows()};
            const auto k = int(std::find(parts.begin(), parts.end(), shown) - parts.begin());
            const QByteArray where = QStringLiteral("layer %1, columns %2+%3, rows %4+%5")
                                         .arg(layer).arg(shown.column).arg(shown.columns).arg(shown.row).arg(shown.rows)
                                         .toUtf8();
            QVERIFY2(k < int(parts.size()), where);
            QVERIFY2(filled.count(k) && printed.insert(k).second, where);
            std::string heading = layernamed(plan, layer);
            if (parts.size() > 1)
                heading += ", sheet " + std::to_string(k + 1) + " of " + std::to_string(parts.size());
            if (!(extent == Part{0, across, 0, across}) || parts.size() > 1)
                heading += ": columns " + spanof(shown.column, shown.columns) + ", rows " + spanof(shown.row, shown.rows);
            QVERIFY2(has(textsof(canvas), heading), heading.c_str());
        }
        const QByteArray where = "layer " + QByteArray::number(layer);
        QVERIFY2(printed == filled, where);
        auto once = [](const std::map<std::pair<int, int>, int>& seen) {
            Cells cells;
            for (const auto& [cell, times] : seen) {
                if (times != 1)
                    qWarning("cell %d,%d drawn %d times", cell.first, cell.second, times);
                else
                    cells.insert(cell);
            }
            return cells;
        };
        QVERIFY2(once(black) == expected(across, inlayer), where);
        const bool below = kind != "sponge";
        QVERIFY2(once(grays) == expected(across, [&](int x, int y) {
                     const bool inside = x >= extent.column && x < extent.column + extent.columns &&
                                         y >= extent.row && y < extent.row + extent.rows;
                     return below && inside && rule(x, y, layer - 1) && !rule(x, y, layer);
                 }), where);
    }
}

// Splits worked on paper. A room of 1000 with cells of at least 50 fits 20
// cells: 35 columns take 2 sheets, of 17 and 18 (the second starting at 35 / 2
// = 17 cells in), 12 rows take one, and the cells are 1000 / 18 = 55 across;
// 81 columns take 5 sheets, starting 0, 16, 32, 48 and 64 cells in. A
// four-level sponge on A5 (21 cells a sheet) takes 4 sheets each way, of 20,
// 20, 20 and 21 cells; a sphere of 64 on A4 (33), 2 each way of 32 in its
// middle layer, and one sheet in its bottom one, whose 12 x 12 blocks lie in
// columns and rows 26 to 37.
void TestPlanPages::sheetsSplitAsWorkedByHand()
{
    auto parts = [](const TSheetSplit& split) {
        std::vector<Part> all;
        for (int k = 0; k < split.sheets(); ++k)
            all.push_back(partof(split.part(k)));
        return all;
    };
    const TSheetSplit narrow(TSheetSplit::TPart{3, 35, 10, 12}, 1000, 1200, 50);
    QCOMPARE(narrow.along(), 2);
    QCOMPARE(narrow.down(), 1);
    QVERIFY(parts(narrow) == (std::vector<Part>{{3, 17, 10, 12}, {20, 18, 10, 12}}));
    QCOMPARE(narrow.cell(), 55);
    const TSheetSplit wide(TSheetSplit::TPart{0, 81, 0, 20}, 1000, 1000, 50);
    QCOMPARE(wide.sheets(), 5);
    QVERIFY(parts(wide) == (std::vector<Part>{{0, 16, 0, 20}, {16, 16, 0, 20}, {32, 16, 0, 20}, {48, 16, 0, 20},
                                              {64, 17, 0, 20}}));

    const TPlanSolid four = plansponge(*sponge(4));
    const TPlanPages onA5(four, TPaper{1480, 2100}, TPlanLayout::sheets);
    const TSheetSplit& a5 = onA5.split(40);
    QCOMPARE(a5.along(), 4);
    QCOMPARE(a5.down(), 4);
    for (int k = 0; k < 4; ++k) {
        const Part want{20 * k, k == 3 ? 21 : 20, 0, 20};
        QVERIFY2(partof(a5.part(k)) == want, qPrintable(QString::number(k)));
        QCOMPARE(partof(a5.part(4 * k)).row, 20 * k);
    }

    TSphere sphere;
    sphere.calculate(64);
    const TPlanSolid round = plansphere(sphere);
    const TPlanPages book(round, a4, TPlanLayout::sheets);
    QVERIFY(parts(book.split(31)) == (std::vector<Part>{{0, 32, 0, 32}, {32, 32, 0, 32}, {0, 32, 32, 32},
                                                        {32, 32, 32, 32}}));
    QVERIFY(parts(book.split(0)) == (std::vector<Part>{{26, 12, 26, 12}}));
}

// A four-level sponge's layer reaches every edge, so it keeps its 3 x 3
// sheets of 27 x 27 cells; those that hold no block by the digit rule are
// left out, and every sheet's map crosses them and numbers the others, this
// one in bold, with the numbers of all nine.
void TestPlanPages::spongeMapsCrossTheSheetsLeftOut()
{
    const TPlanSolid plan = plansponge(*sponge(4));
    const TPlanPages book(plan, a4, TPlanLayout::sheets);
    int leftout = 0;
    for (int page = 0; page < book.count(); ++page) {
        if (book.at(page).kind != TPlanPage::TKind::sheet)
            continue;
        const int layer = book.at(page).layer;
        std::set<int> holding;
        for (int k = 0; k < 9; ++k) {
            for (int x = k % 3 * 27; x < k % 3 * 27 + 27; ++x) {
                for (int y = k / 3 * 27; y < k / 3 * 27 + 27; ++y) {
                    if (digitrule::solid(x, y, layer, 4))
                        holding.insert(k + 1);
                }
            }
        }
        const RecordingCanvas canvas = withoutpictures(book, page);
        // The map: the black lines above the grid's rulers in the right half.
        std::set<int> xs, ys;
        for (const Stroke& s : canvas.strokes) {
            if (s.colour == clBlack && s.x1 > a4.width / 2 && s.y2 < 440) {
                (s.x1 == s.x2 ? xs : ys).insert(s.x1 == s.x2 ? s.x1 : s.y1);
            }
        }
        QCOMPARE(int(xs.size()), 4);
        QCOMPARE(int(ys.size()), 4);
        const int left = *xs.begin();
        const int top = *ys.begin();
        const int cell = *std::next(xs.begin()) - left;
        std::set<int> numbered, crossed;
        int bold = 0;
        for (const Text& t : canvas.texts) {
            if (t.x > left && t.y > top && t.y < top + 3 * cell && t.text.find_first_not_of("0123456789") == std::string::npos) {
                const int k = (t.y - top) / cell * 3 + (t.x - left) / cell + 1;
                QCOMPARE(t.text, std::to_string(k));
                numbered.insert(k);
                bold = t.font.Bold ? k : bold;
            }
        }
        for (const Stroke& s : canvas.strokes) {
            if (s.x1 != s.x2 && s.y1 != s.y2 && s.x1 >= left && std::min(s.y1, s.y2) >= top)
                crossed.insert((std::min(s.y1, s.y2) - top) / cell * 3 + (std::min(s.x1, s.x2) - left) / cell + 1);
        }
        const QByteArray where = "page " + QByteArray::number(page);
        QVERIFY2(numbered == holding, where);
        QCOMPARE(int(crossed.size() + numbered.size()), 9);
        QVERIFY2(holding.count(book.at(page).sheet + 1) && bold == book.at(page).sheet + 1, where);
        QCOMPARE(has(textsof(canvas), "Crossed: no block"), !crossed.empty());
        leftout += book.at(page).sheet == *holding.begin() - 1 ? 9 - int(holding.size()) : 0;
    }
    // 189 of the 729 parts hold no block.
    QCOMPARE(leftout, 189);
}

// After the totals and the table, each layer: its sheets in order, then its
// rows, the pages of rows after the sheets of every layer they list; the
// compact plan has one page a layer. Every page is numbered at its foot.
void TestPlanPages::pagesComeLayerByLayer()
{
    for (const bool round : {false, true}) {
        TSphere sphere;
        sphere.calculate(40);
        const TPlanSolid plan = round ? plansphere(sphere) : plansponge(*sponge(4));
        const TPlanPages book(plan, a4, TPlanLayout::sheets);
        QVERIFY(book.at(0).kind == TPlanPage::TKind::totals);
        int page = 1;
        int listed = 0;
        for (; book.at(page).kind == TPlanPage::TKind::materials; ++page) {
            QCOMPARE(book.at(page).layer, listed);
            listed += book.at(page).lines;
        }
        QCOMPARE(listed, plan.layers());
        std::pair<int, int> lastsheet{-1, -1};
        std::vector<int> rowsdone(plan.layers(), 0);
        for (; page < book.count(); ++page) {
            const TPlanPage& what = book.at(page);
            if (what.kind == TPlanPage::TKind::sheet) {
                QVERIFY(std::pair(what.layer, what.sheet) > lastsheet);
                lastsheet = {what.layer, what.sheet};
                continue;
            }
            QVERIFY(what.kind == TPlanPage::TKind::rows && !what.rows.empty());
            QCOMPARE(what.rows.back().layer, lastsheet.first);
            for (std::size_t i = 0; i < what.rows.size(); ++i) {
                const TRowsPart& part = what.rows[i];
                QVERIFY(i == 0 || part.layer == what.rows[i - 1].layer + 1);
                QCOMPARE(part.firstline, rowsdone[part.layer]);
                rowsdone[part.layer] += part.lines;
            }
        }
        for (int layer = 0; layer < plan.layers(); ++layer)
            QCOMPARE(rowsdone[layer], int(rowlines::layerrows(plan, layer).size()));
        RecordingCanvas last;
        book.draw(last, book.count() - 1);
        QVERIFY(has(textsof(last), "Page " + std::to_string(book.count()) + " of " + std::to_string(book.count())));
    }
}

namespace {

// The rows a line of the list speaks of: "Row 7: …", "No blocks in rows 3–5".
std::pair<int, int> rowsof(const std::string& line)
{
    if (line.rfind("Row ", 0) == 0) {
        const int row = std::stoi(line.substr(4));
        return {row, row};
    }
    const std::size_t at = line.find_first_of("0123456789");
    const int first = std::stoi(line.substr(at));
    const std::size_t dash = line.find("\u2013");
    return {first, dash == std::string::npos ? first : std::stoi(line.substr(dash + 3))};
}

} // namespace

void TestPlanPages::rowLinesAreThePointersWords_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("level 3, layer 13") << "sponge" << 3 << 13 << a4.width << a4.height;
    QTest::newRow("level 4, layer 0") << "sponge" << 4 << 0 << a4.width << a4.height;
    QTest::newRow("level 4, layer 5, Letter") << "sponge" << 4 << 5 << letter.width << letter.height;
    QTest::newRow("level 4, layer 5, A5") << "sponge" << 4 << 5 << 1480 << 2100;
    QTest::newRow("level 4, layer 40") << "sponge" << 4 << 40 << a4.width << a4.height;
    QTest::newRow("sphere 1, layer 0") << "sphere" << 1 << 0 << a4.width << a4.height;
    QTest::newRow("sphere 20, layer 0") << "sphere" << 20 << 0 << a4.width << a4.height;
    QTest::newRow("sphere 40, layer 1") << "sphere" << 40 << 1 << a4.width << a4.height;
    QTest::newRow("sphere 64, layer 31, A5") << "sphere" << 64 << 31 << 1480 << 2100;
}

// The pages of rows after a layer's sheets, read line by line, a line's
// indented pieces joined to it at the blank they were cut at: the pointer's
// words for every row, empty neighbours in one line, every piece on the page.
void TestPlanPages::rowLinesAreThePointersWords()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, layer);
    QFETCH(int, width);
    QFETCH(int, height);
    std::function<bool(int, int, int)> rule;
    const TPlanSolid plan = solidof(kind, size, rule);
    const TPaper paper{width, height};
    const TPlanPages book(plan, paper, TPlanLayout::sheets);
    std::vector<std::string> lines;
    int pages = 0;
    const std::string heading = layernamed(plan, layer) + ", blocks row by row: ";
    for (int page = 0; page < book.count(); ++page) {
        if (book.at(page).kind != TPlanPage::TKind::rows)
            continue;
        const RecordingCanvas canvas = withoutpictures(book, page);
        const auto start = std::find_if(canvas.texts.begin(), canvas.texts.end(), [&](const Text& t) {
            return t.font.Bold && t.text.rfind(heading, 0) == 0;
        });
        if (start == canvas.texts.end())
            continue;
        ++pages;
        const std::size_t first = lines.size();
        auto t = std::next(start);
        for (; t != canvas.texts.end() && !t->font.Bold && t->font.Alignment == TAlignment::taLeftJustify; ++t) {
            QVERIFY(t->x >= 150 && t->y + t->font.Height <= paper.height - 150);
            QVERIFY(!t->text.empty() && t->text.front() != ' ' && t->text.back() != ' ');
            if (t->x == start->x)
                lines.push_back(t->text);
            else
                lines.back() += " " + t->text;
        }
        QVERIFY(lines.size() > first);
        const int from = rowsof(lines[first]).first;
        const int to = rowsof(lines.back()).second;
        const std::string rows = from == to ? "row " + std::to_string(from)
                                            : "rows " + std::to_string(from) + "\u2013" + std::to_string(to);
        QCOMPARE(start->text, heading + rows);
    }
    QVERIFY(pages >= 1);
    QCOMPARE(lines, expectedrows(plan.across(), [&](int x, int y) { return rule(x, y, layer); }));
}

void TestPlanPages::rowListsShareAPageWholeWhereTheyFit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::newRow("sphere 10") << "sphere" << 10;
    QTest::newRow("sphere 40") << "sphere" << 40;
    QTest::newRow("sphere 64") << "sphere" << 64;
    QTest::newRow("dome 48, wall 3") << "dome" << 48;
    QTest::newRow("level 3") << "sponge" << 3;
    QTest::newRow("level 4") << "sponge" << 4;
}

// The pages of rows as drawn: a list is headed with its layer, its rows 50
// apart, 50 more before the next list; the page's room is A4 less its two
// margins of 15 mm. A list spans pages only where it is longer than a page,
// and the list that opens a page could not have gone on the page before.
void TestPlanPages::rowListsShareAPageWholeWhereTheyFit()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    std::function<bool(int, int, int)> rule;
    const TPlanSolid plan = solidof(kind, size, rule);
    const TPlanPages book(plan, a4, TPlanLayout::sheets);
    const int room = a4.height - 2 * 150;
    auto height = [](int pieces) { return 40 + 60 + pieces * 50; };
    struct List {
        int layer;
        int pieces = 0;
        bool opens = false;
    };
    std::vector<std::vector<List>> pages;
    std::map<int, int> pieces, spans;
    for (int page = 0; page < book.count(); ++page) {
        if (book.at(page).kind != TPlanPage::TKind::rows)
            continue;
        const RecordingCanvas canvas = withoutpictures(book, page);
        pages.emplace_back();
        for (const Text& t : canvas.texts) {
            if (t.font.Bold) {
                const std::size_t at = plan.name().size() + std::string(": layer ").size();
                const bool first = t.text.find("row by row: row 0") != std::string::npos ||
                                   t.text.find("row by row: rows 0\u2013") != std::string::npos;
                pages.back().push_back(List{std::stoi(t.text.substr(at)), 0, first});
                ++spans[pages.back().back().layer];
            } else if (t.font.Alignment == TAlignment::taLeftJustify && !pages.back().empty()) {
                ++pages.back().back().pieces;
                ++pieces[pages.back().back().layer];
            }
        }
    }
    int shared = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        shared += pages[p].size() > 1;
        for (const List& list : pages[p]) {
            if (spans[list.layer] > 1)
                QVERIFY2(height(pieces[list.layer]) > room, qPrintable(QString::number(list.layer)));
        }
        if (p == 0)
            continue;
        int used = -50;
        for (const List& list : pages[p - 1])
            used += 50 + height(list.pieces);
        const List& opening = pages[p].front();
        if (opening.opens && opening.layer == pages[p - 1].back().layer + 1)
            QVERIFY2(used + 50 + height(pieces[opening.layer]) > room, qPrintable(QString::number(opening.layer)));
    }
    QVERIFY(kind == "sponge" || shared > 0);
}

void TestPlanPages::tableListsEveryLayerAndFindsItsPages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("compact");
    QTest::newRow("level 3") << "sponge" << 3 << false;
    QTest::newRow("level 4") << "sponge" << 4 << false;
    QTest::newRow("level 4, one page a layer") << "sponge" << 4 << true;
    QTest::newRow("sphere 40") << "sphere" << 40 << false;
    QTest::newRow("sphere 64") << "sphere" << 64 << false;
    QTest::newRow("dome 48, wall 3") << "dome" << 48 << false;
}

// The table read line by line from its pages, after the totals: every layer
// once, in order, its blocks and the rest counted by the rule, the stacks as
// a builder takes them, and the page numbers of the first page headed with
// that layer and of the first headed with its rows, as the pages' feet
// number them.
void TestPlanPages::tableListsEveryLayerAndFindsItsPages()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(bool, compact);
    std::function<bool(int, int, int)> rule;
    const TPlanSolid plan = solidof(kind, size, rule);
    const TPlanPages book(plan, a4, compact ? TPlanLayout::compact : TPlanLayout::sheets);
    const int layers = plan.layers();
    std::vector<std::string> firstsheet(layers, "-"), firstrows(layers, "-");
    std::vector<std::vector<std::string>> table;
    for (int page = 0; page < book.count(); ++page) {
        const RecordingCanvas canvas = withoutpictures(book, page);
        std::string number;
        for (const Text& t : canvas.texts) {
            if (t.y > a4.height - 150)
                number = t.text.substr(5, t.text.find(' ', 5) - 5);
        }
        QCOMPARE(number, std::to_string(page + 1));
        const std::string& heading = canvas.texts.front().text;
        if (heading == plan.name() + ": materials, layer by layer" ||
            heading.rfind(plan.name() + ": materials, layer by layer, layers ", 0) == 0) {
            // The table's lines come under the two that say what its columns are.
            int y = -1;
            const int below = canvas.texts.at(2).y;
            for (const Text& t : canvas.texts) {
                if (t.y <= below || t.y > a4.height - 150)
                    continue;
                if (t.y != y)
                    table.emplace_back();
                y = t.y;
                table.back().push_back(t.text);
            }
            continue;
        }
        for (int layer = 0; layer < layers; ++layer) {
            const std::string name = layernamed(plan, layer);
            for (const Text& t : canvas.texts) {
                if (!t.font.Bold || t.text.rfind(name, 0) != 0)
                    continue;
                const bool rows = t.text.rfind(name + ", blocks row by row: row", 0) == 0;
                std::string& first = rows ? firstrows[layer] : firstsheet[layer];
                if (first == "-")
                    first = number;
            }
        }
    }
    const std::vector<std::string> header =
        compact ? std::vector<std::string>{"Layer", "Blocks", "In stacks", "The rest", "Page"}
                : std::vector<std::string>{"Layer", "Blocks", "In stacks", "The rest", "Sheets", "Rows"};
    QVERIFY(!table.empty());
    QCOMPARE(table.front(), header);
    table.erase(std::remove(table.begin(), table.end(), header), table.end());
    QCOMPARE(int(table.size()), layers);
    std::int64_t rest = 0;
    for (int layer = layers - 1; layer >= 0; --layer) {
        std::int64_t blocks = 0;
        for (int x = 0; x < plan.across(); ++x) {
            for (int y = 0; y < plan.across(); ++y)
                blocks += rule(x, y, layer);
        }
        rest += blocks;
        std::vector<std::string> line{std::to_string(layer) + " (" + spoken(layer + 1) + " of " +
                                          std::to_string(layers) + ")",
                                      countrule::grouped(blocks), stacks(blocks), countrule::grouped(rest),
                                      firstsheet[layer]};
        if (!compact)
            line.push_back(firstrows[layer]);
        QVERIFY(firstsheet[layer] != "-");
        QCOMPARE(table[layer], line);
    }
}

// Layers marked built: the totals say what is built and what is left, in
// blocks and stacks counted by the digit rule, and the table's last column
// says "built" on exactly their lines.
void TestPlanPages::builtLayersMarkedAndLeftCounted()
{
    TPlanSolid plan = plansponge(*sponge(3));
    plan.built = {0, 5, 26};
    const TPlanPages book(plan, a4, TPlanLayout::sheets);
    const std::int64_t built = digitrule::blocks(0, 3) + digitrule::blocks(5, 3) + digitrule::blocks(26, 3);
    const std::int64_t left = digitrule::rest(0, 27, 3) - built;
    const auto grouped = countrule::grouped;
    const std::string standing = "Built: 3 of 27 layers, " + grouped(built) + " blocks. Left: " + grouped(left) +
                                 " blocks (" + stacks(left) + ")";
    QVERIFY2(has(textsof(withoutpictures(book, 0)), standing), standing.c_str());
    const RecordingCanvas table = withoutpictures(book, 1);
    QVERIFY(has(textsof(table), "Built"));
    std::map<int, std::vector<std::string>> lines;
    for (const Text& t : table.texts)
        lines[t.y].push_back(t.text);
    int marked = 0;
    for (const auto& [y, line] : lines) {
        const std::string& first = line.front();
        const std::size_t open = first.find(" (");
        if (open == std::string::npos || first.find(" of 27)") == std::string::npos)
            continue;
        const int layer = std::stoi(first.substr(0, open));
        const bool says = line.back() == "built";
        QVERIFY2(says == (plan.built.count(layer) > 0), first.c_str());
        marked += says;
    }
    QCOMPARE(marked, 3);

    plan.built.clear();
    const TPlanPages unmarked(plan, a4, TPlanLayout::sheets);
    for (const std::string& text : textsof(withoutpictures(unmarked, 0)))
        QVERIFY(text.rfind("Built:", 0) != 0);
    QVERIFY(!has(textsof(withoutpictures(unmarked, 1)), "Built"));
}

QTEST_APPLESS_MAIN(TestPlanPages)
#include "test_planpages.moc"
