// The main window: its start, its size and layout, the shared number of
// layers, the read-out and the rest, and the line of what is drawn.

#include "main/restrule.h"
#include "picture.h"
#include "solid/shape.h"
#include "sphere/sphere.h"
#include "testmain.h"
#include "toolkit/panels.h"
#include "windowtest.h"

#include <QCheckBox>

#include <functional>
#include <vector>

using namespace windowtest;

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void init() { form = open(); }
    void cleanup() { form.reset(); }

    void startsWithNothingDrawn();
    void getlengthIsTheShorterSide_data();
    void getlengthIsTheShorterSide();
    void resizingChangesOnlyTheDrawingArea();
    void changesizeBoundsOnlyItsOwnPage();
    void changesizeOneLeavesTheFieldsUnbounded();
    void changesizeZeroBoundsBelowTheLowerBound();
    void readoutRoundsHalvesToEven_data();
    void readoutRoundsHalvesToEven();
    void restSumsLaterLayers_data();
    void restSumsLaterLayers();
    void stacksInTheBuildersWords_data();
    void stacksInTheBuildersWords();
    void drawnLineAfterEveryHandler();
    void drawnLineStaysAfterARefusedDiameter();
    void drawnLineSaysALayerIsPastTheLast_data();
    void drawnLineSaysALayerIsPastTheLast();
    void switchingPagesKeepsDrawingAndReadout();
    void tabOrderOfEachPage();

private:
    std::unique_ptr<TForm1> form;
};

void TestForm1::startsWithNothingDrawn()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Quarrymate"));
    QCOMPARE(form->drawsize, 0);
    QCOMPARE(form->iteration, 0);
    QVERIFY(!form->meng);
    QVERIFY(form->sphere);
    QCOMPARE(form->sphere->diameter, 10);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: 0"));
    QCOMPARE(readout(*form), (QStringList{"0", "0", "", ""}));
    QCOMPARE(drawnline(*form), QStringLiteral("Nothing drawn yet"));
    QCOMPARE(form->LayerStacks->Caption(), QString());
    QCOMPARE(form->RestStacks->Caption(), QString());
    QVERIFY(form->AdvGlowButton1->isVisible());
    QVERIFY(!form->AdvGlowButton2->isVisible());
    QCOMPARE(form->AdvOfficePager1->currentIndex(), 0);
    QCOMPARE(form->AdvSpinEdit1->MaxValue, 10);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 64);
    QCOMPARE(form->AdvSpinEdit2->text(), QStringLiteral("10"));
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
}

void TestForm1::getlengthIsTheShorterSide_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("length");
    QTest::newRow("designed size") << QSize(546, 616) << 546;
    QTest::newRow("wider than high") << QSize(400, 300) << 300;
    QTest::newRow("square") << QSize(350, 350) << 350;
}

void TestForm1::getlengthIsTheShorterSide()
{
    QFETCH(QSize, area);
    QFETCH(int, length);
    form->resize(area + QSize(236, 87));
    QTRY_COMPARE(form->PaintBox1->size(), area);
    QCOMPARE(form->getlength(), length);
}

void TestForm1::resizingChangesOnlyTheDrawingArea()
{
    QCOMPARE(form->PaintBox1->size(), QSize(546, 616));
    for (QSize window : {QSize(1000, 900), QSize(500, 400)}) {
        form->resize(window);
        QTRY_COMPARE(form->PaintBox1->size(), window - QSize(236, 87));
        QCOMPARE(form->AdvSmoothPanel2->width(), 236);
        QCOMPARE(form->AdvSmoothPanel2->height(), window.height() - 87);
        QCOMPARE(form->AdvSmoothPanel3->height(), 87);
        QCOMPARE(form->AdvSmoothPanel3->width(), window.width());
    }
}

// Each page counts its own solid's layers: bounding one page's field leaves
// the other's at its designed bound.
void TestForm1::changesizeBoundsOnlyItsOwnPage()
{
    type(form->AdvSpinEdit1, "40");
    form->changesize(*form->AdvSpinEdit1, 27);
    QCOMPARE(form->AdvSpinEdit1->MaxValue, 26);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 64);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("40"));
    QCOMPARE(form->AdvSpinEdit1->Value(), 40);

    int changes = 0;
    form->AdvSpinEdit1->OnChange = [&](QObject*) { ++changes; };
    QTest::keyClick(form->AdvSpinEdit1, Qt::Key_Up);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("26"));
    QCOMPARE(changes, 1);
}

void TestForm1::changesizeOneLeavesTheFieldsUnbounded()
{
    form->changesize(*form->AdvSpinEdit1, 1);
    QCOMPARE(form->AdvSpinEdit1->MaxValue, 0);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 64);
    for (const char* next : {"1", "2", "3"}) {
        QTest::keyClick(form->AdvSpinEdit1, Qt::Key_Up);
        QCOMPARE(form->AdvSpinEdit1->text(), QString::fromLatin1(next));
    }
}

void TestForm1::changesizeZeroBoundsBelowTheLowerBound()
{
    form->changesize(*form->AdvSpinEdit3, 0);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, -1);
    QCOMPARE(form->AdvSpinEdit1->MaxValue, 10);
    QTest::keyClick(form->AdvSpinEdit3, Qt::Key_Up);
    QCOMPARE(form->AdvSpinEdit3->text(), QStringLiteral("-1"));
    QTest::keyClick(form->AdvSpinEdit3, Qt::Key_Down);
    QCOMPARE(form->AdvSpinEdit3->text(), QStringLiteral("0"));
}

void TestForm1::readoutRoundsHalvesToEven_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("inStacks");
    QTest::newRow("nothing") << 0 << "0";
    QTest::newRow("one block") << 1 << "0";
    QTest::newRow("half of one, to even 0") << 32 << "0";
    QTest::newRow("just over half") << 33 << "1";
    QTest::newRow("one stack and one") << 65 << "1";
    QTest::newRow("just under one and a half") << 95 << "1";
    QTest::newRow("one and a half, to even 2") << 96 << "2";
    QTest::newRow("two and a half, to even 2") << 160 << "2";
    QTest::newRow("three and a half, to even 4") << 224 << "4";
    QTest::newRow("all of four levels") << 160000 << "2500";
}

void TestForm1::readoutRoundsHalvesToEven()
{
    QFETCH(int, n);
    QFETCH(QString, inStacks);
    form->writereadout(n, n);
    QCOMPARE(readout(*form), (QStringList{QString::number(n), QString::number(n), inStacks, inStacks}));
}

void TestForm1::restSumsLaterLayers_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rest");
    QTest::newRow("from the first layer") << 0 << 3 << 76;
    QTest::newRow("from the second") << 1 << 3 << 60;
    QTest::newRow("the last alone") << 2 << 3 << 28;
    QTest::newRow("beyond the last") << 3 << 3 << 0;
    QTest::newRow("far beyond") << 2147483647 << 3 << 0;
    QTest::newRow("no layers") << 0 << 0 << 0;
    QTest::newRow("fewer layers than the solid") << 0 << 2 << 48;
    QTest::newRow("below the first layer") << -1 << 3 << 76;
    QTest::newRow("far below, at once") << -2000000000 << 3 << 76;
    QTest::newRow("lowest layer there is") << -2147483647 - 1 << 3 << 76;
}

void TestForm1::restSumsLaterLayers()
{
    QFETCH(int, layer);
    QFETCH(int, size);
    QFETCH(int, rest);
    const std::vector<int> counts{16, 32, 28};
    int asked = 0;
    auto count = [&](std::int32_t l) {
        ++asked;
        return l >= 0 && l < 3 ? counts[l] : 0;
    };
    QCOMPARE(restrule(layer, size, count), rest);
    QVERIFY(asked <= 3);
}

void TestForm1::stacksInTheBuildersWords_data()
{
    QTest::addColumn<int>("n");
    for (int n : {0, 16, 63, 64, 65, 272, 160000})
        QTest::addRow("%d blocks", n) << n;
}

// Beside the rounded figures, which stay as they are, the words of the plan:
// each line under the designed read-out, within the side panel, over none
// of its designed labels.
void TestForm1::stacksInTheBuildersWords()
{
    QFETCH(int, n);
    const QList<TLabel*> designed{form->Label3, form->Label4, form->Label5, form->Label6,
                                  form->Label7, form->Label8, form->Label9, form->Label10};
    QList<QPoint> places;
    for (TLabel* label : designed)
        places << label->pos();
    for (auto [layer, rest] : {std::pair{n, 0}, std::pair{0, n}}) {
        form->writereadout(layer, rest);
        QCOMPARE(readout(*form), expected(layer, rest));
        QCOMPARE(form->LayerStacks->Caption(), "That layer: " + fetched(layer));
        QCOMPARE(form->RestStacks->Caption(), "The rest: " + fetched(rest));
        for (TLabel* line : {form->LayerStacks, form->RestStacks}) {
            QVERIFY(line->isVisible());
            QVERIFY2(fits(line), qPrintable(line->Caption()));
            for (TLabel* label : designed)
                QVERIFY2(!line->geometry().intersects(label->geometry()), qPrintable(label->Caption()));
        }
    }
    for (qsizetype i = 0; i < designed.size(); ++i)
        QCOMPARE(designed[i]->pos(), places[i]);
}

// After every handler, a page switch and "Reset", the line says which solid
// and layer the pointer's record holds, and that record is the one drawn:
// the layer as "Show Layer:" or "Layer:" counts it, of the solid's layers.
// The stacks beside the figures are the builder's count of the figures.
void TestForm1::drawnLineAfterEveryHandler()
{
    struct Step {
        const char* what;
        std::function<void()> act;
        TShape shape;
        const char* name; // the solid as the line names it
        int layer;
        int layers;
    };
    const Step steps[] = {
        {"Iterate", [&] { click(form->AdvGlowButton1); }, TShape::sponge(1), "Menger sponge, level 1", 0, 3},
        {"Show Layer:", [&] { type(form->AdvSpinEdit1, "2"); }, TShape::sponge(1), "Menger sponge, level 1", 2, 3},
        {"Iterate to level 4", [&] { for (int i = 0; i < 3; ++i) click(form->AdvGlowButton1); }, TShape::sponge(4), "Menger sponge, level 4", 2,
         3 * 3 * 3 * 3},
        {"Show Layer: the last", [&] { type(form->AdvSpinEdit1, "80"); }, TShape::sponge(4), "Menger sponge, level 4", 80, 3 * 3 * 3 * 3},
        {"a page switch", [&] { showPage(*form, 1); }, TShape::sponge(4), "Menger sponge, level 4", 80, 3 * 3 * 3 * 3},
        {"Reset", [&] {
             showPage(*form, 0);
             click(form->AdvGlowButton2);
         }, TShape::sponge(4), "Menger sponge, level 4", 80, 3 * 3 * 3 * 3},
        {"Diameter:", [&] {
             showPage(*form, 1);
             type(form->AdvSpinEdit2, "40");
         }, TShape::sphere(40), "Sphere, diameter 40", 0, 40},
        {"Layer:", [&] { type(form->AdvSpinEdit3, "5"); }, TShape::sphere(40), "Sphere, diameter 40", 5, 40},
        {"Wall:", [&] { type(form->AdvSpinEdit4, "3"); }, TShape::sphere(40, 3), "Sphere, diameter 40, wall 3", 5, 40},
        {"Dome", [&] { click(form->CheckBox1); }, TShape::sphere(40, 3, true), "Dome, diameter 40, wall 3", 5, 40 - 40 / 2},
        {"a page switch back", [&] { showPage(*form, 0); }, TShape::sphere(40, 3, true), "Dome, diameter 40, wall 3", 5, 40 - 40 / 2},
    };
    for (const Step& step : steps) {
        step.act();
        QCOMPARE(form->shown.shape(), step.shape);
        QCOMPARE(form->shown.layer(), step.layer);
        const QString line = QStringLiteral("%1: layer %2 of %3").arg(step.name).arg(step.layer).arg(step.layers);
        QVERIFY2(drawnline(*form) == line, qPrintable(QStringLiteral("after %1: %2").arg(step.what, drawnline(*form))));
        QCOMPARE(form->DrawnLine->accessibleName(), line);
        QVERIFY2(fits(form->DrawnLine), qPrintable(form->DrawnLine->Caption()));
        QVERIFY(form->Label14->y() >= form->DrawnLine->geometry().bottom());
        QCOMPARE(form->LayerStacks->Caption(), "That layer: " + fetched(form->Label4->Caption().toLongLong()));
        QCOMPARE(form->RestStacks->Caption(), "The rest: " + fetched(form->Label6->Caption().toLongLong()));
    }
}

void TestForm1::drawnLineSaysALayerIsPastTheLast_data()
{
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<QString>("line");
    QTest::newRow("sphere") << "20" << false << "Sphere, diameter 20: layer 20 is past the last layer, 19";
    QTest::newRow("dome") << "20" << true << "Dome, diameter 20: layer 10 is past the last layer, 9";
    QTest::newRow("one past a dome of 3") << "3" << true << "Dome, diameter 3: layer 2 is past the last layer, 1";
}

// The layer field keeps a layer a smaller solid lacks until it is left, and
// only the last layer, gray, shows under it.
void TestForm1::drawnLineSaysALayerIsPastTheLast()
{
    QFETCH(QString, diameter);
    QFETCH(bool, dome);
    QFETCH(QString, line);
    showPage(*form, 1);
    type(form->AdvSpinEdit2, "40");
    if (dome)
        click(form->CheckBox1);
    const int past = line.section(u' ', 4, 4).toInt();
    type(form->AdvSpinEdit3, QString::number(past));
    type(form->AdvSpinEdit2, diameter);
    QCOMPARE(form->AdvSpinEdit3->Value(), past);
    QCOMPARE(drawnline(*form), line);
}

// A diameter the sphere refuses leaves the picture, and so the line, as it was.
void TestForm1::drawnLineStaysAfterARefusedDiameter()
{
    showPage(*form, 1);
    type(form->AdvSpinEdit2, "20");
    type(form->AdvSpinEdit3, "7");
    const QString line = QString::fromStdString(TShape::sphere(20).name()) + ": layer 7 of 20";
    QCOMPARE(drawnline(*form), line);
    paste(form->AdvSpinEdit2, "-5");
    QCOMPARE(errorBoxes().size(), size_t(1));
    errorBoxes().front()->close();
    QTRY_VERIFY(errorBoxes().empty());
    QCOMPARE(form->shown.shape(), TShape::sphere(20));
    QCOMPARE(drawnline(*form), line);
    QCOMPARE(form->DrawnLine->accessibleName(), line);
}

void TestForm1::switchingPagesKeepsDrawingAndReadout()
{
    click(form->AdvGlowButton1);
    const QImage drawn = form->PaintBox1->picture();
    const QStringList shown = readout(*form);
    QVERIFY(!picture::isBlank(drawn));

    showPage(*form, 1);
    QCOMPARE(form->AdvOfficePager1->currentIndex(), 1);
    QCOMPARE(form->PaintBox1->picture(), drawn);
    QCOMPARE(readout(*form), shown);
    showPage(*form, 0);
    QCOMPARE(form->AdvOfficePager1->currentIndex(), 0);
    QCOMPARE(form->PaintBox1->picture(), drawn);
    QCOMPARE(readout(*form), shown);
}

void TestForm1::tabOrderOfEachPage()
{
    form->AdvGlowButton1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->AdvGlowButton1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->AdvSpinEdit1);

    showPage(*form, 1);
    form->AdvSpinEdit2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->AdvSpinEdit2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->AdvSpinEdit3);
}

QUARRYMATE_TEST_MAIN(TestForm1)
#include "test_form1.moc"
