// The "Shapes" page worked through its real controls: its captions, bounds,
// names and keyboard order; every square of a few shapes' layers, the
// figures and the line of what is drawn against whole-number rules of those
// shapes written here (a solid ellipsoid, an upright round tube, a solid
// cylinder lying east-west, and an ellipsoid as wide, deep and high as a
// sphere, which draws what the sphere page draws); and the pointer's lines
// over a known cell.

#include "picture.h"
#include "pointerrule.h"
#include "shellrule.h"
#include "testmain.h"
#include "windowtest.h"

#include "main/shapespage.h"
#include "plan/plansolid.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>

using namespace windowtest;

namespace {

// Which rule a case's cells follow.
enum class Rule { filledEllipsoid, uprightTube, eastWestFilled, sphere };

// What the page is set to, and what the test expects of it.
struct Setting {
    int shape; // the place in "Shape:": 0 ellipsoid, 1 cylinder
    int width;
    int depth;
    int height;
    int wall; // typed; a large one fills the shape
    bool dome;
    int axis; // the place in "Axis:"
    bool open;
    int layer;
    Rule rule;
    int ruleWall; // the wall the rule goes by
    QString name;
};

std::int64_t sq(std::int64_t n)
{
    return n * n;
}

// Cell (c, r) of layer l, by the case's rule. With a, b, e twice a cell
// centre's offsets from the box's middle, inside an ellipse or ellipsoid of
// the box's sides means (a/W)^2 + (b/D)^2 + ... < 1, multiplied out.
bool block(const Setting& s, std::int64_t c, std::int64_t r, std::int64_t l)
{
    const std::int64_t W = s.width, D = s.depth, H = s.height;
    const std::int64_t layers = s.dome ? H - H / 2 : H;
    if (c < 0 || r < 0 || l < 0 || c >= W || r >= D || l >= layers)
        return false;
    const std::int64_t a = 2 * c + 1 - W;
    const std::int64_t b = 2 * r + 1 - D;
    const std::int64_t e = 2 * l + 1 - H;
    switch (s.rule) {
    case Rule::filledEllipsoid:
        return sq(a) * sq(D) * sq(H) + sq(b) * sq(W) * sq(H) + sq(e) * sq(W) * sq(D) < sq(W) * sq(D) * sq(H);
    case Rule::eastWestFilled:
        return sq(b) * sq(H) + sq(e) * sq(D) < sq(D) * sq(H);
    case Rule::sphere:
        return shellrule::inSolid(W, s.ruleWall, s.dome, c, r, l);
    case Rule::uprightTube: {
        // A round tube of W = D, open at both ends: every layer the same
        // ring. A cell is inside when its centre is nearer the axis than
        // W / 2, and deep when the wall's inner circle W / 2 - t still holds
        // it; a deep cell stays hollow only when its four neighbours in the
        // layer (those in the box) are inside, so no hollow cell meets the
        // outside.
        const auto inside = [&](std::int64_t i, std::int64_t j) {
            return sq(2 * i + 1 - W) + sq(2 * j + 1 - W) < sq(W);
        };
        if (!inside(c, r))
            return false;
        const std::int64_t inner = W - 2 * s.ruleWall;
        const bool deep = inner > 0 && sq(a) + sq(b) <= sq(inner);
        if (!deep)
            return true;
        for (auto [i, j] : {std::pair{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}}) {
            if (i >= 0 && j >= 0 && i < W && j < D && !inside(i, j))
                return true;
        }
        return false;
    }
    }
    return false;
}

std::int64_t layersOf(const Setting& s)
{
    return s.dome ? s.height - s.height / 2 : s.height;
}

std::int64_t blocksOf(const Setting& s, std::int64_t l)
{
    std::int64_t n = 0;
    for (std::int64_t r = 0; r < s.depth; ++r) {
        for (std::int64_t c = 0; c < s.width; ++c)
            n += block(s, c, r, l);
    }
    return n;
}

std::int64_t restOf(const Setting& s, std::int64_t l)
{
    std::int64_t n = 0;
    for (std::int64_t k = std::max<std::int64_t>(l, 0); k < layersOf(s); ++k)
        n += blocksOf(s, k);
    return n;
}

// A square's side: the sphere's, the area's shorter side over the longer
// side's cells and one more, rounded; rounded down where the rounded ones
// would pass that side.
std::int64_t squareOf(const Setting& s, std::int64_t length)
{
    const std::int64_t n = std::max(s.width, s.depth);
    const std::int64_t rounded = pointerrule::nearest(length, n + 1);
    return rounded * n <= length ? rounded : length / (n + 1);
}

// The paste point is the middle cell of a row or column, or of an even one
// the first of its second half.
std::int64_t middle(std::int64_t n)
{
    return n - 1 - (n - 1) / 2;
}

QString placeWords(const Setting& s, std::int64_t c, std::int64_t r)
{
    QStringList parts;
    const std::int64_t east = c - middle(s.width);
    const std::int64_t south = r - middle(s.depth);
    if (east != 0)
        parts << QStringLiteral("%1 %2").arg(std::abs(east)).arg(east > 0 ? "east" : "west");
    if (south != 0)
        parts << QStringLiteral("%1 %2").arg(std::abs(south)).arg(south > 0 ? "south" : "north");
    const QString where = parts.isEmpty() ? QStringLiteral("at the centre") : parts.join(" and ") + " of the centre";
    return QStringLiteral(", %1, %2 up").arg(where).arg(s.layer);
}

} // namespace

Q_DECLARE_METATYPE(Setting)

class TestShapesPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form = open();
        showPage(*form, 2);
        page = form->shapespage;
    }
    void cleanup() { form.reset(); }

    void pageComesAfterTheDesignedOnes();
    void keyboardWalksThePageThenTheDrawing();
    void squaresFiguresAndLineFollowTheShape_data();
    void squaresFiguresAndLineFollowTheShape();
    void ellipsoidAsASphereDrawsTheSpherePage_data();
    void ellipsoidAsASphereDrawsTheSpherePage();
    void pointerReadsTheCellUnderIt();
    void cursorKeepsToTheColumnsAndTheRows();
    void wideShapeShowsOnceTheAreaGrows();
    void planAndModelOnlyWhereTheCellsHoldTheShape_data();
    void planAndModelOnlyWhereTheCellsHoldTheShape();

private:
    void set(const Setting& s);
    void checkSquares(const Setting& s);

    std::unique_ptr<TForm1> form;
    TShapesPage* page = nullptr;
};

// As a person sets the page: the shape from the keyboard, the sizes typed,
// the choices clicked, the layer typed last.
void TestShapesPage::set(const Setting& s)
{
    const auto choose = [](QComboBox* box, int index) {
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    };
    choose(page->ShapeBox, s.shape);
    type(page->WidthField, QString::number(s.width));
    type(page->DepthField, QString::number(s.depth));
    type(page->HeightField, QString::number(s.height));
    type(page->WallField, QString::number(s.wall));
    if (s.shape == 0 && page->DomeBox->isChecked() != s.dome)
        click(page->DomeBox);
    if (s.shape == 1) {
        choose(page->AxisBox, s.axis);
        if (page->OpenEndsBox->isChecked() != s.open)
            click(page->OpenEndsBox);
    }
    type(page->LayerField, QString::number(s.layer));
}

// Every square of the layer at its centre: black for a block, gray for a
// block of the layer below with none above it, neither for the rest; the
// squares' outlines white, and no other black square anywhere.
void TestShapesPage::checkSquares(const Setting& s)
{
    const QImage drawn = form->PaintBox1->picture().convertToFormat(QImage::Format_ARGB32);
    const std::int64_t side = squareOf(s, std::min(form->PaintBox1->width(), form->PaintBox1->height()));
    QVERIFY(side >= 1);
    // Squares too small for an outline are filled whole.
    const bool outlined = side >= 3;
    std::int64_t black = 0;
    for (std::int64_t r = 0; r < s.depth; ++r) {
        for (std::int64_t c = 0; c < s.width; ++c) {
            const bool here = block(s, c, r, s.layer);
            const bool below = !here && s.layer > 0 && block(s, c, r, s.layer - 1);
            const QRgb centre = drawn.pixel(c * side + side / 2, r * side + side / 2);
            const QRgb want = here ? picture::black : below ? picture::gray : 0;
            if ((want != 0 && centre != want) || (want == 0 && (centre == picture::black || centre == picture::gray)))
                QFAIL(qPrintable(QStringLiteral("square %1, %2: %3").arg(c).arg(r).arg(centre, 8, 16)));
            if (outlined && want != 0 && drawn.pixel(c * side, r * side) != picture::white)
                QFAIL(qPrintable(QStringLiteral("square %1, %2 has no white outline").arg(c).arg(r)));
            black += here;
        }
    }
    if (outlined)
        QCOMPARE(picture::countAreas(drawn, picture::black), black);
}

void TestShapesPage::pageComesAfterTheDesignedOnes()
{
    const QTabBar* tabs = form->AdvOfficePager1->tabBar();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Menger Sponge"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Sphere"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Shapes"));
    QCOMPARE(form->AdvOfficePager1->currentWidget(), page->page);
    const QStringList shapes{"Ellipsoid", "Cylinder", "Cone", "Torus"};
    for (int i = 0; i < shapes.size(); ++i)
        QCOMPARE(page->ShapeBox->itemText(i), shapes[i]);
    QCOMPARE(page->ShapeBox->count(), 4);
    QCOMPARE(page->AxisBox->itemText(1), QStringLiteral("East\u2013west"));
    const std::pair<TAdvSpinEdit*, QString> fields[] = {{page->WidthField, "Width:"}, {page->DepthField, "Depth:"},
                                                        {page->HeightField, "Height:"}};
    for (const auto& [field, name] : fields) {
        QCOMPARE(field->accessibleName(), name);
        QCOMPARE(field->MinValue, 1);
        QCOMPARE(field->MaxValue, 384);
        QVERIFY(page->page->rect().contains(field->geometry()));
    }
    QCOMPARE(page->ShapeBox->accessibleName(), QStringLiteral("Shape:"));
    QCOMPARE(page->LayerField->accessibleName(), QStringLiteral("Layer:"));
    QCOMPARE(page->WallField->accessibleName(), QStringLiteral("Wall:"));
    // The ellipsoid has "Dome"; the cylinder "Axis:" and "Open ends".
    QVERIFY(page->DomeBox->isVisible());
    QVERIFY(!page->AxisBox->isVisible() && !page->OpenEndsBox->isVisible());
    set({1, 15, 15, 10, 1, false, 0, true, 0, Rule::uprightTube, 1, {}});
    QVERIFY(!page->DomeBox->isVisible());
    QVERIFY(page->AxisBox->isVisible() && page->OpenEndsBox->isVisible());
    QCOMPARE(page->AxisBox->accessibleName(), QStringLiteral("Axis:"));
    QCOMPARE(page->LayerField->MaxValue, 9);
    // A wall typed past the solid is held to it, and the note says "solid".
    QVERIFY(page->wallnote->text().isEmpty());
    type(page->WallField, QStringLiteral("384"));
    QCOMPARE(page->wallnote->text(), QStringLiteral("solid"));
    QVERIFY(drawnline(*form).startsWith(QStringLiteral("Cylinder, upright, 15 \u00d7 15 \u00d7 10, open ends, solid: ")));
    // The designed pages keep their controls and show none of this page's.
    showPage(*form, 1);
    QVERIFY(form->AdvSpinEdit2->isVisible() && form->CheckBox1->isVisible());
    QVERIFY(!page->ShapeBox->isVisible());
}

void TestShapesPage::keyboardWalksThePageThenTheDrawing()
{
    const auto walk = [this](const std::vector<QWidget*>& order) {
        order.front()->setFocus(Qt::TabFocusReason);
        for (std::size_t i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
    };
    walk({page->ShapeBox, page->WidthField, page->DepthField, page->HeightField, page->LayerField, page->WallField,
          page->DomeBox, form->PaintBox1});
    set({1, 15, 15, 10, 1, false, 0, true, 0, Rule::uprightTube, 1, {}});
    walk({page->ShapeBox, page->WidthField, page->DepthField, page->HeightField, page->LayerField, page->WallField,
          page->AxisBox, page->OpenEndsBox, form->PaintBox1});
    // The sphere page's fields still lead to the drawing area.
    showPage(*form, 1);
    walk({form->AdvSpinEdit2, form->AdvSpinEdit3, form->AdvSpinEdit4, form->CheckBox1, form->PaintBox1});
}

void TestShapesPage::squaresFiguresAndLineFollowTheShape_data()
{
    QTest::addColumn<Setting>("s");
    const QString times = QStringLiteral(" \u00d7 ");
    QTest::newRow("ellipsoid 30x20x12 solid, layer 6")
        << Setting{0, 30, 20, 12, 384, false, 0, false, 6, Rule::filledEllipsoid, 0,
                   "Ellipsoid, 30" + times + "20" + times + "12, solid"};
    QTest::newRow("ellipsoid 30x20x12 solid, layer 0")
        << Setting{0, 30, 20, 12, 384, false, 0, false, 0, Rule::filledEllipsoid, 0,
                   "Ellipsoid, 30" + times + "20" + times + "12, solid"};
    QTest::newRow("ellipsoid 17x33x9 solid, layer 7")
        << Setting{0, 17, 33, 9, 384, false, 0, false, 7, Rule::filledEllipsoid, 0,
                   "Ellipsoid, 17" + times + "33" + times + "9, solid"};
    QTest::newRow("tube 15, wall 1, layer 4")
        << Setting{1, 15, 15, 10, 1, false, 0, true, 4, Rule::uprightTube, 1,
                   "Cylinder, upright, 15" + times + "15" + times + "10, open ends, wall 1"};
    QTest::newRow("tube 24, wall 3, layer 0")
        << Setting{1, 24, 24, 6, 3, false, 0, true, 0, Rule::uprightTube, 3,
                   "Cylinder, upright, 24" + times + "24" + times + "6, open ends, wall 3"};
    QTest::newRow("cylinder east-west 40x9x9 solid, layer 4")
        << Setting{1, 40, 9, 9, 384, false, 1, false, 4, Rule::eastWestFilled, 0,
                   "Cylinder, east\u2013west, 40" + times + "9" + times + "9, solid"};
    QTest::newRow("ellipsoid 384x200x50 solid, layer 20, squares of a pixel")
        << Setting{0, 384, 200, 50, 384, false, 0, false, 20, Rule::filledEllipsoid, 0,
                   "Ellipsoid, 384" + times + "200" + times + "50, solid"};
    QTest::newRow("cylinder east-west 40x9x9 solid, layer 1")
        << Setting{1, 40, 9, 9, 384, false, 1, false, 1, Rule::eastWestFilled, 0,
                   "Cylinder, east\u2013west, 40" + times + "9" + times + "9, solid"};
}

// The squares, the read-out, the stacks, the bound of "Layer:" and the line
// of what is drawn, in the test's own words.
void TestShapesPage::squaresFiguresAndLineFollowTheShape()
{
    QFETCH(Setting, s);
    set(s);
    checkSquares(s);
    if (QTest::currentTestFailed())
        return;
    const std::int64_t n = blocksOf(s, s.layer);
    const std::int64_t rest = restOf(s, s.layer);
    QCOMPARE(readout(*form), expected(n, rest));
    QCOMPARE(form->LayerStacks->text(), QStringLiteral("That layer: ") + fetched(n));
    QCOMPARE(form->RestStacks->text(), QStringLiteral("The rest: ") + fetched(rest));
    QCOMPARE(page->LayerField->MaxValue, layersOf(s) - 1);
    QCOMPARE(drawnline(*form), QStringLiteral("%1: layer %2 of %3").arg(s.name).arg(s.layer).arg(layersOf(s)));
    QCOMPARE(form->picturename(), QString::fromStdString(form->shown.shape().filestem()) +
                                      QStringLiteral("-layer-%1.png").arg(s.layer));
}

void TestShapesPage::ellipsoidAsASphereDrawsTheSpherePage_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("wall");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<int>("layer");
    QTest::newRow("10, wall 1, layer 4") << 10 << 1 << false << 4;
    QTest::newRow("21, wall 1, layer 3") << 21 << 1 << false << 3;
    QTest::newRow("21, wall 3, layer 10") << 21 << 3 << false << 10;
    QTest::newRow("20, wall 2, dome, layer 0") << 20 << 2 << true << 0;
    QTest::newRow("20, wall 2, dome, layer 6") << 20 << 2 << true << 6;
    QTest::newRow("33, solid, layer 16") << 33 << 17 << false << 16;
}

// An ellipsoid of d x d x d is the sphere of d: the same squares as the
// shell rule's, the same figures, and the very picture the sphere page draws.
void TestShapesPage::ellipsoidAsASphereDrawsTheSpherePage()
{
    QFETCH(int, d);
    QFETCH(int, wall);
    QFETCH(bool, dome);
    QFETCH(int, layer);
    const Setting s{0, d, d, d, wall, dome, 0, false, layer, Rule::sphere, wall, {}};
    set(s);
    checkSquares(s);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(readout(*form), expected(shellrule::cellsOf(d, wall, dome, layer), shellrule::restOf(d, wall, dome, layer)));
    const QImage shapes = form->PaintBox1->picture();
    showPage(*form, 1);
    type(form->AdvSpinEdit2, QString::number(d));
    type(form->AdvSpinEdit4, QString::number(wall));
    if (form->CheckBox1->isChecked() != dome)
        click(form->CheckBox1);
    type(form->AdvSpinEdit3, QString::number(layer));
    QCOMPARE(form->PaintBox1->picture(), shapes);
}

// Over a block of a tube's ring and over its hollow: the cell, its place from
// the paste point, and the blocks of its row and its column.
void TestShapesPage::pointerReadsTheCellUnderIt()
{
    const Setting s{1, 26, 26, 8, 2, false, 0, true, 5, Rule::uprightTube, 2, {}};
    // Differently wide and deep, the paste point is each side's own middle.
    const Setting lying{1, 36, 11, 11, 384, false, 1, false, 5, Rule::eastWestFilled, 0, {}};
    for (const Setting& t : {s, lying}) {
        set(t);
        const std::int64_t side = squareOf(t, std::min(form->PaintBox1->width(), form->PaintBox1->height()));
        for (auto [c, r] : {std::pair<std::int64_t, std::int64_t>{1, t.depth / 2}, {t.width / 2, t.depth / 2},
                            {t.width - 3, 2}}) {
            const QPoint at(static_cast<int>(c * side + side / 2), static_cast<int>(r * side + side / 2));
            quarrymatetest::movePointer(form->PaintBox1, QPoint(1, 1));
            QTRY_COMPARE(form->PaintBox1->pointer(), std::optional<QPoint>(QPoint(1, 1)));
            quarrymatetest::movePointer(form->PaintBox1, at);
            QTRY_COMPARE(form->PaintBox1->pointer(), std::optional<QPoint>(at));
            const bool here = block(t, c, r, t.layer);
            const bool below = block(t, c, r, t.layer - 1);
            const QString cell = QStringLiteral("Column %1, row %2: ").arg(c).arg(r) +
                                 (here ? "block" : below ? "block of the layer below" : "no block") + placeWords(t, c, r);
            QCOMPARE(pointerlines(*form),
                     QStringList({cell,
                                  QString::fromStdString(pointerrule::blocksLine(
                                      "Row", r, t.width, [&](std::int64_t i) { return block(t, i, r, t.layer); })),
                                  QString::fromStdString(pointerrule::blocksLine(
                                      "Column", c, t.depth, [&](std::int64_t j) { return block(t, c, j, t.layer); }))}));
        }
    }
}

// On a layer 40 wide and 9 deep the cursor's arrows stop at the last
// column and at the last row, each its own side's.
void TestShapesPage::cursorKeepsToTheColumnsAndTheRows()
{
    const Setting t{1, 40, 9, 9, 384, false, 1, false, 4, Rule::eastWestFilled, 0, {}};
    set(t);
    form->PaintBox1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->PaintBox1, Qt::Key_Right);
    for (int i = 0; i < 45; ++i)
        QTest::keyClick(form->PaintBox1, Qt::Key_Right);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(form->PaintBox1, Qt::Key_Down);
    const QString cell = QStringLiteral("Column 39, row 8: ") + (block(t, 39, 8, t.layer) ? "block" : "no block") +
                         placeWords(t, 39, 8);
    QCOMPARE(pointerlines(*form).front(), cell);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(form->PaintBox1, Qt::Key_Up);
    QTest::keyClick(form->PaintBox1, Qt::Key_Home);
    QCOMPARE(pointerlines(*form).front(),
             QStringLiteral("Column 0, row 0: ") + (block(t, 0, 0, t.layer) ? "block" : "no block") + placeWords(t, 0, 0));
}

// Drawn on an area narrower than its cells, a shape shows nothing; once the
// area has a pixel a cell, the layer is drawn.
void TestShapesPage::wideShapeShowsOnceTheAreaGrows()
{
    form->resize(500, 400);
    QTRY_VERIFY(std::min(form->PaintBox1->width(), form->PaintBox1->height()) < 385);
    const Setting s{0, 384, 200, 50, 384, false, 0, false, 20, Rule::filledEllipsoid, 0, {}};
    set(s);
    QCOMPARE(drawnline(*form), QStringLiteral("Nothing drawn yet"));
    QCOMPARE(readout(*form), expected(blocksOf(s, s.layer), restOf(s, s.layer)));
    form->resize(782, 703);
    QTRY_VERIFY(std::min(form->PaintBox1->width(), form->PaintBox1->height()) >= 385);
    QTRY_COMPARE(drawnline(*form), QStringLiteral("Ellipsoid, 384 \u00d7 200 \u00d7 50, solid: layer 20 of 50"));
    checkSquares(s);
}

void TestShapesPage::planAndModelOnlyWhereTheCellsHoldTheShape_data()
{
    QTest::addColumn<Setting>("s");
    QTest::addColumn<bool>("offered");
    QTest::newRow("30 x 20 x 12") << Setting{0, 30, 20, 12, 384, false, 0, false, 0, Rule::filledEllipsoid, 0, {}} << true;
    QTest::newRow("20 x 20 x 20") << Setting{0, 20, 20, 20, 384, false, 0, false, 0, Rule::filledEllipsoid, 0, {}} << true;
    QTest::newRow("deeper than wide") << Setting{0, 20, 21, 12, 384, false, 0, false, 0, Rule::filledEllipsoid, 0, {}}
                                      << true;
    QTest::newRow("higher than wide") << Setting{0, 20, 20, 21, 384, false, 0, false, 0, Rule::filledEllipsoid, 0, {}}
                                      << true;
    QTest::newRow("257 wide") << Setting{0, 257, 10, 10, 384, false, 0, false, 0, Rule::filledEllipsoid, 0, {}} << true;
}

// The plan and the models read the shape's own box, columns by rows by
// layers, and are offered for every shape.
void TestShapesPage::planAndModelOnlyWhereTheCellsHoldTheShape()
{
    QFETCH(Setting, s);
    QFETCH(bool, offered);
    set(s);
    form->drawingmenu->OnRefresh();
    QCOMPARE(form->drawingmenu->saveplanaction->isEnabled(), offered);
    QVERIFY(form->drawingmenu->savemodelaction->isEnabled());
    if (!offered)
        return;
    // The plan's cells are the shape's, every one.
    const TPlanSolid plan = form->planinfront();
    QCOMPARE(plan.layers(), layersOf(s));
    QCOMPARE(plan.columns(), s.width);
    QCOMPARE(plan.rows(), s.depth);
    QCOMPARE(plan.total(), restOf(s, 0));
    for (int l = 0; l < plan.layers(); ++l) {
        for (int r = 0; r < s.depth; ++r) {
            for (int c = 0; c < s.width; ++c) {
                if (plan.solid(l, c, r) != block(s, c, r, l))
                    QFAIL(qPrintable(QStringLiteral("plan cell %1, %2 of layer %3").arg(c).arg(r).arg(l)));
            }
        }
    }
}

QUARRYMATE_TEST_MAIN(TestShapesPage)
#include "test_shapespage.moc"
