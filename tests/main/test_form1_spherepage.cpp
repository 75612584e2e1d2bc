// The "Sphere" page worked through its real controls: "Diameter:" and
// "Layer:", with the read-out and the squares on the drawing area checked
// against the shell rule in whole numbers.

#include "picture.h"
#include "shellrule.h"
#include "sphere/sphere.h"
#include "testmain.h"
#include "toolkit/handlers.h"
#include "windowtest.h"

#include <QClipboard>
#include <QMessageBox>

#include <algorithm>

using namespace windowtest;

class TestSpherePage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form = open();
        showPage(*form, 1);
    }
    void cleanup() { form.reset(); }

    void diameterTenLayerZeroIsAFourByFourBlock();
    void readoutsOfListedLayers_data();
    void readoutsOfListedLayers();
    void squareSizeFollowsTheDiameter_data();
    void squareSizeFollowsTheDiameter();
    void everyDiameterAgreesWithTheShellRule();
    void layerBeforeAnyDiameterDrawsAtTheOrigin();
    void smallerDiameterKeepsTheLayerValue();
    void layerChangeFollowsTheArea();
    void restRunsOverTheSpheresOwnLayers();
    void negativeDiameterIsReportedAndChangesNothing();
    void diameterAboveTheBoundStaysBounded();
    void farOutLayersAnswerAtOnce();

private:
    // Each runs the field's change handler at least once, the last time with
    // the number given, also where the field shows that number already.
    void setDiameter(int d) { setField(form->AdvSpinEdit2, d); }
    void setLayer(int layer) { setField(form->AdvSpinEdit3, layer); }
    static void setField(TAdvSpinEdit* field, int value)
    {
        field->clear();
        field->SetValue(value);
    }
    void checkDrawing(int d, int layer);
    static QMessageBox* errorBox()
    {
        const auto boxes = errorBoxes();
        return boxes.empty() ? nullptr : boxes.front();
    }

    std::unique_ptr<TForm1> form;
};

// The side of one square: the drawing area's shorter side shared among d + 1
// squares, to the nearest pixel, a half going to the even one.
int squareSide(QSize area, int d)
{
    const int length = std::min(area.width(), area.height());
    const int whole = length / (d + 1);
    const int left = length % (d + 1);
    return whole + (2 * left > d + 1 || (2 * left == d + 1 && whole % 2 == 1) ? 1 : 0);
}

// Squares of the side that the drawing area gives diameter d: one black
// square shows for each cell of the layer and one gray square for each cell
// of the layer below with none above it, as far as the drawing area reaches:
// squares past its edge are clipped away.
void TestSpherePage::checkDrawing(int d, int layer)
{
    const QImage& drawn = form->PaintBox1->picture();
    const int side = squareSide(form->PaintBox1->size(), d);
    QCOMPARE(form->drawsize, side);
    std::int64_t black = 0;
    std::int64_t gray = 0;
    for (int i = 0; i < d; ++i) {
        for (int j = 0; j < d; ++j) {
            if (side < 3 || i * side + 1 >= drawn.width() || j * side + 1 >= drawn.height())
                continue;
            const bool here = shellrule::inShell(d, i, j, layer);
            black += here;
            gray += !here && layer > 0 && shellrule::inShell(d, i, j, layer - 1);
        }
    }
    QCOMPARE(picture::countAreas(drawn, picture::black), black);
    QCOMPARE(picture::countAreas(drawn, picture::gray), gray);
}

void TestSpherePage::diameterTenLayerZeroIsAFourByFourBlock()
{
    type(form->AdvSpinEdit2, "10");
    QCOMPARE(form->drawsize, 50);
    QCOMPARE(form->AdvSpinEdit1->MaxValue, 10);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 9);
    QCOMPARE(readout(*form), (QStringList{"16", "272", "0", "4"}));
    const QImage& drawn = form->PaintBox1->picture();
    QCOMPARE(drawn.pixel(150, 150), picture::white);
    QCOMPARE(drawn.pixel(175, 175), picture::black);
    QCOMPARE(drawn.pixel(349, 349), picture::white);
    QCOMPARE(drawn.pixel(325, 325), picture::black);
    QCOMPARE(qAlpha(drawn.pixel(149, 175)), 0);
    QCOMPARE(qAlpha(drawn.pixel(350, 175)), 0);
    checkDrawing(10, 0);
}

void TestSpherePage::readoutsOfListedLayers_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("10, layer 1: half a stack goes to 0") << 10 << 1 << QStringList{"32", "256", "0", "4"};
    QTest::newRow("10, layer 2: three and a half go to 4") << 10 << 2 << QStringList{"28", "224", "0", "4"};
    QTest::newRow("10, the last layer") << 10 << 9 << QStringList{"16", "16", "0", "0"};
    QTest::newRow("10, past the last layer") << 10 << 10 << QStringList{"0", "0", "0", "0"};
    QTest::newRow("5, layer 0") << 5 << 0 << QStringList{"9", "62", "0", "1"};
    QTest::newRow("1, layer 0") << 1 << 0 << QStringList{"1", "1", "0", "0"};
    QTest::newRow("0, layer 0") << 0 << 0 << QStringList{"0", "0", "0", "0"};
}

void TestSpherePage::readoutsOfListedLayers()
{
    QFETCH(int, diameter);
    QFETCH(int, layer);
    QFETCH(QStringList, shown);
    setDiameter(diameter);
    setLayer(layer);
    QCOMPARE(readout(*form), shown);
    checkDrawing(diameter, layer);
}

void TestSpherePage::squareSizeFollowsTheDiameter_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("drawsize");
    QTest::newRow("10: 49.6 to 50") << 10 << 50;
    QTest::newRow("3: 136.5 to even 136") << 3 << 136;
    QTest::newRow("1: half the side") << 1 << 273;
    QTest::newRow("0: the whole side") << 0 << 546;
    QTest::newRow("64") << 64 << 8;
}

void TestSpherePage::squareSizeFollowsTheDiameter()
{
    QFETCH(int, diameter);
    QFETCH(int, drawsize);
    setDiameter(diameter);
    QCOMPARE(form->drawsize, drawsize);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, diameter - 1);
    if (diameter == 1) {
        const QImage& drawn = form->PaintBox1->picture();
        QCOMPARE(drawn.pixel(0, 0), picture::white);
        QCOMPARE(drawn.pixel(272, 272), picture::white);
        QCOMPARE(drawn.pixel(136, 136), picture::black);
        QCOMPARE(qAlpha(drawn.pixel(273, 100)), 0);
    }
    if (diameter == 0)
        QVERIFY(picture::isBlank(form->PaintBox1->picture()));
}

void TestSpherePage::everyDiameterAgreesWithTheShellRule()
{
    for (int d = 0; d <= 64; ++d) {
        setDiameter(d);
        for (int layer : {0, 1, d / 2, d - 1}) {
            setLayer(layer);
            const std::int64_t n = shellrule::cells(d, layer);
            QCOMPARE(readout(*form), expected(n, shellrule::rest(d, layer, d)));
            checkDrawing(d, layer);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void TestSpherePage::layerBeforeAnyDiameterDrawsAtTheOrigin()
{
    QTest::keyClick(form->AdvSpinEdit3, Qt::Key_Up);
    QTest::keyClick(form->AdvSpinEdit3, Qt::Key_Up);
    QTest::keyClick(form->AdvSpinEdit3, Qt::Key_Up);
    QCOMPARE(form->AdvSpinEdit3->text(), QStringLiteral("3"));
    QCOMPARE(form->drawsize, 0);
    QCOMPARE(readout(*form), expected(shellrule::cells(10, 3), shellrule::rest(10, 3, 10)));
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
}

void TestSpherePage::smallerDiameterKeepsTheLayerValue()
{
    setDiameter(10);
    type(form->AdvSpinEdit3, "8");
    type(form->AdvSpinEdit2, "5");
    QCOMPARE(form->AdvSpinEdit3->text(), QStringLiteral("8"));
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 4);
    QCOMPARE(readout(*form), (QStringList{"0", "0", "0", "0"}));
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
}

void TestSpherePage::layerChangeFollowsTheArea()
{
    setDiameter(10);
    form->resize(500, 400);
    QTRY_COMPARE(form->getlength(), 264);
    QTest::keyClick(form->AdvSpinEdit3, Qt::Key_Up);
    // Squares of 264 / 11 pixels, rounded: cell (3, 2) from (72, 48).
    QCOMPARE(form->drawsize, 24);
    const QImage& drawn = form->PaintBox1->picture();
    QCOMPARE(drawn.pixel(72, 48), picture::white);
    QCOMPARE(drawn.pixel(84, 60), picture::black);
    QCOMPARE(qAlpha(drawn.pixel(30, 250)), 0);
}

// "Iterate" on the other page neither bounds "Layer:" nor ends the sphere's
// rest: the sphere of the start, diameter 10, counts its own ten layers, and
// so does one whose diameter was chosen.
void TestSpherePage::restRunsOverTheSpheresOwnLayers()
{
    for (int chosen : {-1, 10}) {
        form = windowtest::open();
        if (chosen >= 0)
            setDiameter(chosen);
        showPage(*form, 0);
        click(form->AdvGlowButton1);
        QCOMPARE(form->AdvSpinEdit1->MaxValue, 2);
        showPage(*form, 1);
        QCOMPARE(form->AdvSpinEdit3->MaxValue, chosen >= 0 ? 9 : 64);
        for (int layer : {1, 0, 9}) {
            setLayer(layer);
            QCOMPARE(readout(*form), expected(shellrule::cells(10, layer), shellrule::rest(10, layer, 10)));
        }
    }
}

void TestSpherePage::negativeDiameterIsReportedAndChangesNothing()
{
    setDiameter(7);
    setLayer(2);
    const QImage drawn = form->PaintBox1->picture();

    paste(form->AdvSpinEdit2, "-5");
    QCOMPARE(form->AdvSpinEdit2->text(), QStringLiteral("-5"));
    QMessageBox* box = errorBox();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Quarrymate"));
    QVERIFY(box->text().contains(QStringLiteral("-5")));
    QCOMPARE(form->drawsize, 68);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 6);
    QCOMPARE(form->PaintBox1->picture(), drawn);
    checkDrawing(7, 2);
    QCOMPARE(readout(*form), (QStringList{"16", "73", "0", "1"}));
    QCOMPARE(form->sphere->diameter, -5);
    box->close();

    // The window goes on: the sphere has no cells until the next diameter.
    QTRY_VERIFY(!errorBox());
    form->activateWindow();
    setLayer(3);
    QCOMPARE(readout(*form), (QStringList{"0", "0", "0", "0"}));
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
    type(form->AdvSpinEdit2, "5");
    QCOMPARE(readout(*form), expected(shellrule::cells(5, 3), shellrule::rest(5, 3, 5)));
}

void TestSpherePage::diameterAboveTheBoundStaysBounded()
{
    type(form->AdvSpinEdit2, "99999");
    QCOMPARE(form->AdvSpinEdit2->text(), QStringLiteral("99999"));
    QCOMPARE(form->sphere->diameter, 64);
    QCOMPARE(form->sphere->grid.size(), size_t{64});
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 63);
    leave(form->AdvSpinEdit2);
    QCOMPARE(form->AdvSpinEdit2->text(), QStringLiteral("64"));
    QCOMPARE(form->sphere->diameter, 64);
}

void TestSpherePage::farOutLayersAnswerAtOnce()
{
    setDiameter(10);
    paste(form->AdvSpinEdit3, "-2000000000");
    QCOMPARE(form->AdvSpinEdit3->Value(), -2000000000);
    QCOMPARE(readout(*form), (QStringList{"0", "272", "0", "4"}));
    paste(form->AdvSpinEdit3, "2147483647");
    QCOMPARE(readout(*form), (QStringList{"0", "0", "0", "0"}));
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
}

QUARRYMATE_TEST_MAIN(TestSpherePage)
#include "test_form1_spherepage.moc"
