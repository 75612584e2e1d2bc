// The drawing at any size of the window: after every resize the whole layer
// is in the drawing area, each square where the designed rule for that size
// puts it, checked pixel by pixel against the digit and shell rules; at the
// designed size the picture is the one the handlers drew there.

#include "digitrule.h"
#include "picture.h"
#include "pointerrule.h"
#include "shellrule.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "testmain.h"
#include "windowtest.h"

#include <QCheckBox>

using namespace windowtest;

namespace {

const QSize designed(546, 616);
// The side panel's width and the bottom panel's height around the area.
const QSize around(236, 87);

enum class Solid { sponge, sphere };

struct Case {
    Solid solid = Solid::sponge;
    int size = 0; // the sponge's splits or the sphere's diameter
    int wall = 1;
    bool dome = false;
    int layer = 0;
};

// Where cell c's square starts along an axis of an area whose shorter side
// is length: the sponge's across the whole side, the sphere's in squares of
// length / (diameter + 1), each to the nearest pixel.
qint64 edge(const Case& c, qint64 cell, qint64 length)
{
    if (c.solid == Solid::sponge)
        return pointerrule::spongeEdge(cell, length, digitrule::layers(c.size));
    return cell * pointerrule::nearest(length, c.size + 1);
}

qint64 across(const Case& c)
{
    return c.solid == Solid::sponge ? digitrule::layers(c.size) : c.size;
}

// The side panel's line of what is drawn: the kind, its size, wall and
// layer as the case set them.
QString lineOf(const Case& c)
{
    if (c.solid == Solid::sponge)
        return QStringLiteral("Menger sponge, level %1: layer %2 of %3").arg(c.size).arg(c.layer).arg(digitrule::layers(c.size));
    const QString wall = c.wall > 1 ? QStringLiteral(", wall %1").arg(c.wall) : QString();
    return QStringLiteral("%1, diameter %2%3: layer %4 of %5")
        .arg(c.dome ? "Dome" : "Sphere")
        .arg(c.size)
        .arg(wall)
        .arg(c.layer)
        .arg(shellrule::layersOf(c.size, c.dome));
}

QRgb expectedColour(const Case& c, qint64 column, qint64 row)
{
    if (c.solid == Solid::sponge)
        return digitrule::solid(column, row, c.layer, c.size) ? picture::black : 0u;
    if (shellrule::inSolid(c.size, c.wall, c.dome, column, row, c.layer))
        return picture::black;
    if (c.layer > 0 && shellrule::inSolid(c.size, c.wall, c.dome, column, row, c.layer - 1))
        return picture::gray;
    return 0u;
}

} // namespace

class TestDrawingSize : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wholeLayerAtEverySize_data();
    void wholeLayerAtEverySize();
    void resizeBeforeTheFirstDrawingDrawsAtThatSize();
    void resizeDrawsTheSpongeTheLineNamesAfterReset();
    void resizeDrawsTheSphereTheLineNamesAfterARefusedDiameter();
    void shrunkToNothingAndGrownDrawsAgain();
    void nothingDrawnStaysNothing();

private:
    void draw(const Case& c);
    void resizeArea(QSize area);
    void checkLayer(const Case& c);

    std::unique_ptr<TForm1> form;
};

void TestDrawingSize::init()
{
    form = open();
    QTRY_COMPARE(form->PaintBox1->size(), designed);
}

void TestDrawingSize::cleanup()
{
    form.reset();
}

void TestDrawingSize::draw(const Case& c)
{
    if (c.solid == Solid::sponge) {
        for (int i = 0; i < c.size; ++i)
            click(form->AdvGlowButton1);
        type(form->AdvSpinEdit1, QString::number(c.layer));
        return;
    }
    showPage(*form, 1);
    type(form->AdvSpinEdit4, QString::number(c.wall));
    if (c.dome)
        form->CheckBox1->setChecked(true);
    type(form->AdvSpinEdit2, QString::number(c.size));
    type(form->AdvSpinEdit3, QString::number(c.layer));
}

void TestDrawingSize::resizeArea(QSize area)
{
    form->resize(area + around);
    QTRY_COMPARE(form->PaintBox1->size(), area);
}

// Every square of the layer lies inside the area where the rule puts it: its
// corner white, its inside in its colour, empty cells and everything beyond
// the grid left clear; the black squares counted; the pointer's record and
// the side panel's line name the layer.
void TestDrawingSize::checkLayer(const Case& c)
{
    const QImage drawn = form->PaintBox1->picture().convertToFormat(QImage::Format_ARGB32);
    const QSize area = form->PaintBox1->size();
    const qint64 length = std::min(area.width(), area.height());
    const qint64 n = across(c);
    const qint64 end = edge(c, n, length);
    QVERIFY(end <= length);
    qint64 blacks = 0;
    for (qint64 column = 0; column < n; ++column) {
        const qint64 x0 = edge(c, column, length);
        const qint64 x1 = edge(c, column + 1, length);
        for (qint64 row = 0; row < n; ++row) {
            const qint64 y0 = edge(c, row, length);
            const qint64 y1 = edge(c, row + 1, length);
            const QRgb colour = expectedColour(c, column, row);
            blacks += colour == picture::black;
            if (x1 - x0 < 3 || y1 - y0 < 3)
                continue;
            const QPoint inside(int((x0 + x1) / 2), int((y0 + y1) / 2));
            if (colour == 0u) {
                QVERIFY2(qAlpha(drawn.pixel(inside)) == 0, qPrintable(QString("cell %1, %2").arg(column).arg(row)));
                continue;
            }
            QVERIFY2(drawn.pixel(inside) == colour, qPrintable(QString("cell %1, %2").arg(column).arg(row)));
            QVERIFY2(drawn.pixel(int(x0), int(y0)) == picture::white,
                     qPrintable(QString("corner of cell %1, %2").arg(column).arg(row)));
        }
    }
    for (int x = int(end); x < area.width(); x += 7)
        QCOMPARE(qAlpha(drawn.pixel(x, area.height() / 2)), 0);
    for (int y = int(end); y < area.height(); y += 7)
        QCOMPARE(qAlpha(drawn.pixel(area.width() / 2, y)), 0);
    QCOMPARE(picture::countAreas(drawn, picture::black), blacks);
    QCOMPARE(form->shown.layer(), c.layer);
    QCOMPARE(form->shown.columnSpan(int(n - 1)).to, int(end));
    QCOMPARE(form->shown.rowSpan(int(n - 1)).to, int(end));
    QCOMPARE(drawnline(*form), lineOf(c));
    QVERIFY(!form->shown.nothing());
}

void TestDrawingSize::wholeLayerAtEverySize_data()
{
    QTest::addColumn<int>("solid");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("wall");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<int>("layer");
    QTest::addRow("sponge level 2, layer 1") << int(Solid::sponge) << 2 << 1 << false << 1;
    QTest::addRow("sponge level 4, layer 40") << int(Solid::sponge) << 4 << 1 << false << 40;
    QTest::addRow("sphere 20, layer 7") << int(Solid::sphere) << 20 << 1 << false << 7;
    QTest::addRow("dome 48, wall 3, layer 5") << int(Solid::sphere) << 48 << 3 << true << 5;
    QTest::addRow("sphere 64, layer 63") << int(Solid::sphere) << 64 << 1 << false << 63;
}

// Made smaller, larger and back: at the designed size the picture is the
// very one the handlers drew.
void TestDrawingSize::wholeLayerAtEverySize()
{
    QFETCH(int, solid);
    QFETCH(int, size);
    QFETCH(int, wall);
    QFETCH(bool, dome);
    QFETCH(int, layer);
    const Case c{Solid(solid), size, wall, dome, layer};
    draw(c);
    const QStringList figures = readout(*form);
    const QImage atDesigned = form->PaintBox1->picture();
    checkLayer(c);
    for (QSize area : {QSize(500, 400) - around, QSize(1590, 960) - around, designed}) {
        resizeArea(area);
        checkLayer(c);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(readout(*form), figures);
    }
    QCOMPARE(form->PaintBox1->picture(), atDesigned);
}

// The first "Iterate" and the first diameter take the area's size then.
void TestDrawingSize::resizeBeforeTheFirstDrawingDrawsAtThatSize()
{
    resizeArea(QSize(300, 500));
    const Case sponge{Solid::sponge, 1, 1, false, 0};
    draw(sponge);
    QCOMPARE(form->meng->length, 300.0);
    checkLayer(sponge);
    // "Iterate" and "Show Layer:" after a resize draw at the size then.
    resizeArea(QSize(450, 520));
    click(form->AdvGlowButton1);
    checkLayer(Case{Solid::sponge, 2, 1, false, 0});
    resizeArea(QSize(380, 333));
    type(form->AdvSpinEdit1, "4");
    checkLayer(Case{Solid::sponge, 2, 1, false, 4});
    resizeArea(QSize(700, 420));
    const Case sphere{Solid::sphere, 10, 1, false, 4};
    draw(sphere);
    QCOMPARE(form->drawsize, 38);
    checkLayer(sphere);
    // "Layer:" sizes the squares on the area as it is now.
    resizeArea(QSize(230, 260));
    type(form->AdvSpinEdit3, "5");
    QCOMPARE(form->drawsize, 21);
    checkLayer(Case{Solid::sphere, 10, 1, false, 5});
}

// The line names the sponge after "Reset", and a resize draws that layer,
// whichever page is in front.
void TestDrawingSize::resizeDrawsTheSpongeTheLineNamesAfterReset()
{
    const Case sponge{Solid::sponge, 4, 1, false, 13};
    draw(sponge);
    click(form->AdvGlowButton2);
    QVERIFY(!form->meng);
    showPage(*form, 1);
    resizeArea(QSize(400, 380));
    checkLayer(sponge);
}

// The sphere's grid holds no cells after a negative diameter, but the line
// still names the layer drawn, and a resize draws it.
void TestDrawingSize::resizeDrawsTheSphereTheLineNamesAfterARefusedDiameter()
{
    const Case sphere{Solid::sphere, 30, 1, false, 12};
    draw(sphere);
    paste(form->AdvSpinEdit2, "-5");
    for (QMessageBox* box : errorBoxes())
        box->close();
    QCOMPARE(form->sphere->heldside(), 0);
    QCOMPARE(drawnline(*form), QStringLiteral("Sphere, diameter 30: layer 12 of 30"));
    resizeArea(QSize(620, 700));
    checkLayer(sphere);
}

// Too small for any square, the area shows nothing; grown again, it shows the
// layer again, as the handlers left it.
void TestDrawingSize::shrunkToNothingAndGrownDrawsAgain()
{
    const Case c{Solid::sponge, 3, 1, false, 2};
    draw(c);
    resizeArea(QSize(0, 300));
    QVERIFY(form->shown.nothing());
    QCOMPARE(drawnline(*form), QStringLiteral("Nothing drawn yet"));
    resizeArea(QSize(0, 0));
    resizeArea(QSize(350, 300));
    checkLayer(c);
    // A clearing forgets it.
    resizeArea(QSize(0, 300));
    type(form->AdvSpinEdit1, "30");
    resizeArea(QSize(350, 300));
    QVERIFY(form->shown.nothing());
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
}

void TestDrawingSize::nothingDrawnStaysNothing()
{
    resizeArea(QSize(400, 300));
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
    QCOMPARE(drawnline(*form), QStringLiteral("Nothing drawn yet"));
    // "Layer:" before any diameter draws squares of no size.
    showPage(*form, 1);
    type(form->AdvSpinEdit3, "3");
    resizeArea(QSize(600, 500));
    QCOMPARE(form->drawsize, 0);
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
}

QUARRYMATE_TEST_MAIN(TestDrawingSize)
#include "test_drawingsize.moc"
