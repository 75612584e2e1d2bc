// A builder's day with a large shape, worked through the window: the shape
// set on the "Shapes" page, every layer stepped to with the 3D view open
// beside the window, the schematic saved, and then, layer by layer, the
// figures, the rest, the line of what is drawn and the view's line checked
// against the blocks the saved file holds, and the cells under the pointer
// found in the file exactly where the pointer's words put them. One layer of
// each file is checked cell by cell against the tests' own rule of the shape.

#include "savedialogs.h"
#include "schematicread.h"
#include "shapesrule.h"
#include "testmain.h"
#include "windowtest.h"

#include "main/shapespage.h"
#include "main/view3dwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace savedialogs;
using namespace windowtest;

namespace {

struct Case {
    shapesrule::Shape shape;
    QString name; // as the page names it, in the test's words
};

// The blocks of one layer of the file, and whether cell (x, y, z) of its box
// is a block, anything but air.
struct Pasted {
    schematicread::Box box;
    bool block(int x, int y, int z) const
    {
        if (x < 0 || y < 0 || z < 0 || x >= box.size[0] || y >= box.size[1] || z >= box.size[2])
            return false;
        const std::size_t at = static_cast<std::size_t>(x) + static_cast<std::size_t>(z) * box.size[0] +
                               static_cast<std::size_t>(y) * box.size[0] * box.size[2];
        return box.palette[box.cells[at]] != "minecraft:air";
    }
    std::int64_t layer(int y) const
    {
        std::int64_t n = 0;
        for (int z = 0; z < box.size[2]; ++z)
            for (int x = 0; x < box.size[0]; ++x)
                n += block(x, y, z);
        return n;
    }
};

// The pointer's first line, "Column c, row r: block, 3 east and 2 south of
// the centre, 5 up", as column, row, what it says is there, and the place
// east, south and up of the paste point.
struct Said {
    int column = -1;
    int row = -1;
    bool block = false;
    int east = 0;
    int south = 0;
    int up = -1;
};

Said readpointer(const QString& line)
{
    static const QRegularExpression words(
        QStringLiteral("^Column (\\d+), row (\\d+): (block|no block|block of the layer below), "
                       "(at the centre|(.*) of the centre), (\\d+) up$"));
    const QRegularExpressionMatch m = words.match(line);
    Said said;
    if (!m.hasMatch())
        return said;
    said.column = m.captured(1).toInt();
    said.row = m.captured(2).toInt();
    said.block = m.captured(3) == QLatin1String("block");
    said.up = m.captured(6).toInt();
    static const QRegularExpression part(QStringLiteral("(\\d+) (east|west|south|north)"));
    for (auto it = part.globalMatch(m.captured(5)); it.hasNext();) {
        const QRegularExpressionMatch p = it.next();
        const int n = p.captured(1).toInt();
        const QString way = p.captured(2);
        if (way == QLatin1String("east") || way == QLatin1String("west"))
            said.east = way == QLatin1String("east") ? n : -n;
        else
            said.south = way == QLatin1String("south") ? n : -n;
    }
    return said;
}

// A square's side, as the page draws them: the area's shorter side over the
// longer of width and depth and one more, rounded; rounded down where the
// rounded squares would pass that side.
int squareOf(const shapesrule::Shape& s, int length)
{
    const int n = std::max(s.width, s.depth);
    const int rounded = (2 * length + n + 1) / (2 * (n + 1));
    return rounded * n <= length ? rounded : length / (n + 1);
}

QString layerwords(int top, int of)
{
    const QString count = QStringLiteral(" of %L1").arg(of);
    return top == 0 ? QStringLiteral("layer 0") + count : QStringLiteral("layers 0\u2013%1").arg(top) + count;
}

QString blockwords(std::int64_t n)
{
    return n == 1 ? QStringLiteral("1 block") : QStringLiteral("%L1 blocks").arg(n);
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestLargeShapes : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        form = open();
        scratch = std::make_unique<QTemporaryDir>();
        showPage(*form, 2);
        page = form->shapespage;
    }
    void cleanup()
    {
        form.reset();
        scratch.reset();
    }

    void everyLayerIsWhereTheWindowSaid_data();
    void everyLayerIsWhereTheWindowSaid();

private:
    void set(const shapesrule::Shape& s);
    bool save(const QString& path);
    void checklayer(const Case& c, const Pasted& file, int layer, int layers);
    void probe(const shapesrule::Shape& s, const Pasted& file, int column, int row, int layer);

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> scratch;
    TShapesPage* page = nullptr;
};

void TestLargeShapes::set(const shapesrule::Shape& s)
{
    const auto choose = [](QComboBox* box, int index) {
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    };
    choose(page->ShapeBox, static_cast<int>(s.kind));
    type(page->WidthField, QString::number(s.width));
    type(page->DepthField, QString::number(s.depth));
    type(page->HeightField, QString::number(s.height));
    type(page->WallField, QString::number(s.wall));
    if (s.kind == shapesrule::Kind::cylinder) {
        choose(page->AxisBox, static_cast<int>(s.axis));
        if (page->OpenEndsBox->isChecked() != s.open)
            click(page->OpenEndsBox);
    }
}

// "Save Model…", the name typed with its ending, and the block offered taken.
bool TestLargeShapes::save(const QString& path)
{
    form->savemodel();
    QFileDialog* dialog = shown<QFileDialog>();
    if (!dialog) {
        qWarning("no save dialog");
        return false;
    }
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!field)
        return false;
    QTest::mouseClick(field, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return field->hasFocus(); }))
        qWarning("the name field took no focus");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, path);
    QTest::mouseClick(buttonof(dialog, QDialogButtonBox::AcceptRole), Qt::LeftButton);
    QInputDialog* ask = shown<QInputDialog>(QStringLiteral("blockDialog"));
    if (!ask) {
        qWarning("no block dialog");
        return false;
    }
    QTest::mouseClick(buttonof(ask, QDialogButtonBox::AcceptRole), Qt::LeftButton);
    return QTest::qWaitFor([&] { return QFile::exists(path); }, 20000);
}

// The pointer over cell (column, row) of the layer shown: the words name that
// cell, and the file has a block where they put it from the paste point
// exactly when they say there is one.
void TestLargeShapes::probe(const shapesrule::Shape& s, const Pasted& file, int column, int row, int layer)
{
    const int side = squareOf(s, std::min(form->PaintBox1->width(), form->PaintBox1->height()));
    const QPoint at(column * side + side / 2, row * side + side / 2);
    QWindow* window = form->windowHandle();
    QTest::mouseMove(window, form->PaintBox1->mapTo(form.get(), at));
    QTRY_COMPARE(form->PaintBox1->pointer(), std::optional<QPoint>(at));
    const QString line = pointerlines(*form).front();
    const Said said = readpointer(line);
    QVERIFY2(said.column == column && said.row == row && said.up == layer, qPrintable(line));
    const std::array<int, 3>& corner = file.box.offset;
    const bool there = file.block(said.east - corner[0], said.up - corner[1], said.south - corner[2]);
    QVERIFY2(there == said.block, qPrintable(line));
}

void TestLargeShapes::checklayer(const Case& c, const Pasted& file, int layer, int layers)
{
    type(page->LayerField, QString::number(layer));
    std::int64_t n = file.layer(layer);
    std::int64_t rest = 0;
    std::int64_t below = 0;
    for (int k = 0; k < layers; ++k) {
        const std::int64_t blocks = k == layer ? n : file.layer(k);
        (k >= layer ? rest : below) += blocks;
    }
    QCOMPARE(readout(*form), expected(n, rest));
    QCOMPARE(drawnline(*form), QStringLiteral("%1: layer %2 of %3").arg(c.name).arg(layer).arg(layers));
    const QString view = c.name + QStringLiteral(": ") + layerwords(layer, layers) + QStringLiteral(", ") +
                         blockwords(below + n) + QStringLiteral(" up to this layer, %L1 above it").arg(rest - n);
    QTRY_COMPARE(form->view3d->Line->text(), view);
    // The first and last block of the middle row, and the middle cell.
    const int row = c.shape.depth / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < file.box.size[0]; ++x) {
        if (file.block(x, layer, row)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    for (int column : {first, last, c.shape.width / 2}) {
        if (column >= 0)
            probe(c.shape, file, column, row, layer);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestLargeShapes::everyLayerIsWhereTheWindowSaid_data()
{
    using shapesrule::Axis;
    using shapesrule::Kind;
    QTest::addColumn<Case>("c");
    const QString x = QStringLiteral(" \u00d7 ");
    QTest::newRow("ellipsoid 300 x 200 x 120, wall 3")
        << Case{{Kind::ellipsoid, 300, 200, 120, 3}, "Ellipsoid, 300" + x + "200" + x + "120, wall 3"};
    QTest::newRow("lying tube 200 x 40 x 40, wall 2")
        << Case{{Kind::cylinder, 200, 40, 40, 2, false, Axis::eastwest, true},
                "Cylinder, east\u2013west, 200" + x + "40" + x + "40, open ends, wall 2"};
    QTest::newRow("cone 96 x 80 x 120, wall 2")
        << Case{{Kind::cone, 96, 80, 120, 2}, "Cone, 96" + x + "80" + x + "120, wall 2"};
    QTest::newRow("torus 160 x 120 x 32, wall 3")
        << Case{{Kind::torus, 160, 120, 32, 3}, "Torus, 160" + x + "120" + x + "32, wall 3"};
}

void TestLargeShapes::everyLayerIsWhereTheWindowSaid()
{
    QFETCH(Case, c);
    QVERIFY2(form->view3d && form->view3d->isVisible(), "the 3D view is not open beside the window");
    set(c.shape);
    const int layers = c.shape.height;
    QCOMPARE(page->LayerField->MaxValue, layers - 1);
    // Every layer stepped to, the view following.
    for (int layer = 0; layer < layers; ++layer) {
        type(page->LayerField, QString::number(layer));
        QVERIFY2(drawnline(*form).endsWith(QStringLiteral(": layer %1 of %2").arg(layer).arg(layers)),
                 qPrintable(QStringLiteral("%1 at %2").arg(drawnline(*form)).arg(layer)));
    }
    const QString path = scratch->filePath(QStringLiteral("shape.schem"));
    QVERIFY(save(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    Pasted file;
    const std::string wrong = schematicread::sponge2(saved.readAll().toStdString(), file.box);
    QVERIFY2(wrong.empty(), wrong.c_str());
    QCOMPARE(file.box.size, (std::array<int, 3>{c.shape.width, layers, c.shape.depth}));
    for (int layer = 0; layer < layers; ++layer) {
        checklayer(c, file, layer, layers);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("at layer %1").arg(layer)));
    }
    // The middle layer, every other row, by the tests' own rule.
    const int middle = layers / 2;
    for (int z = 0; z < c.shape.depth; z += 2) {
        for (int x = 0; x < c.shape.width; ++x) {
            const shapesrule::Cell rule = shapesrule::cell(c.shape, x, z, middle);
            QVERIFY2(!shapesrule::nearboundary(c.shape, rule), "a cell the rule cannot settle");
            if (file.block(x, middle, z) != shapesrule::block(c.shape, rule))
                QFAIL(qPrintable(QStringLiteral("cell %1, %2 of layer %3").arg(x).arg(z).arg(middle)));
        }
    }
}

QUARRYMATE_TEST_MAIN(TestLargeShapes)
#include "test_largeshapes.moc"
