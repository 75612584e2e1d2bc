// The "Menger Sponge" page worked through its real controls: "Iterate",
// "Reset" and "Show Layer:", with the read-out and the squares on the drawing
// area checked against the sponge's digit rule.

#include "digitrule.h"
#include "failingnew.h"
#include "picture.h"
#include "sponge/mengercube.h"
#include "testmain.h"
#include "tightmemory.h"
#include "windowtest.h"

using namespace windowtest;

class TestSpongePage : public QObject
{
    Q_OBJECT

private slots:
    void init() { form = open(); }
    void cleanup() { form.reset(); }

    void firstIterateDrawsTheGridButItsMiddle();
    void everyLayerOfEveryLevel_data();
    void everyLayerOfEveryLevel();
    void fourthIterateGivesWayToReset();
    void layerBeyondTheSpongeShowsNothing();
    void showLayerBeforeIterateOnlyClears();
    void resetDiscardsTheSpongeAndKeepsTheLabels();
    void resizingBetweenIteratesFollowsTheArea();
    void restRunsOverTheSpongesOwnLayers();
    void pastedLayersFarOutAnswerAtOnce();
    void iterateWithoutMemoryKeepsTheOldLevel_data();
    void iterateWithoutMemoryKeepsTheOldLevel();
    void iterateWhoseClearingFailsKeepsTheOldLevel_data();
    void iterateWhoseClearingFailsKeepsTheOldLevel();

private:
    void iterate(int times);
    void checkSquares(int splits, int layer);

    std::unique_ptr<TForm1> form;
};

void TestSpongePage::iterate(int times)
{
    for (int i = 0; i < times; ++i)
        click(form->AdvGlowButton1);
}

// The drawing shows one black square for every block of the layer.
void TestSpongePage::checkSquares(int splits, int layer)
{
    const QImage& drawn = form->PaintBox1->picture();
    QCOMPARE(picture::countAreas(drawn, picture::black), digitrule::blocks(layer, splits));
}

void TestSpongePage::firstIterateDrawsTheGridButItsMiddle()
{
    iterate(1);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: 1"));
    QCOMPARE(readout(*form), (QStringList{"8", "20", "0", "0"}));
    QCOMPARE(form->AdvSpinEdit1->MaxValue, 2);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 64);

    const QImage& drawn = form->PaintBox1->picture();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const QPoint corner(column * 182, row * 182);
            const bool middle = column == 1 && row == 1;
            QCOMPARE(drawn.pixel(corner + QPoint(91, 91)), middle ? 0u : picture::black);
            QCOMPARE(drawn.pixel(corner), middle ? 0u : picture::white);
            QCOMPARE(drawn.pixel(corner + QPoint(181, 181)), middle ? 0u : picture::white);
        }
    }

    QTest::keyClick(form->AdvSpinEdit1, Qt::Key_Up);
    QCOMPARE(readout(*form), (QStringList{"4", "12", "0", "0"}));
    const QImage& next = form->PaintBox1->picture();
    QCOMPARE(next.pixel(91, 91), picture::black);
    QCOMPARE(qAlpha(next.pixel(91, 273)), 0);
    checkSquares(1, 1);
    QTest::keyClick(form->AdvSpinEdit1, Qt::Key_Up);
    QCOMPARE(readout(*form), (QStringList{"8", "8", "0", "0"}));
    checkSquares(1, 2);
}

void TestSpongePage::everyLayerOfEveryLevel_data()
{
    QTest::addColumn<int>("splits");
    for (int splits = 1; splits <= 4; ++splits)
        QTest::addRow("level %d", splits) << splits;
}

void TestSpongePage::everyLayerOfEveryLevel()
{
    QFETCH(int, splits);
    iterate(splits);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: %1").arg(splits));
    const int layers = static_cast<int>(digitrule::layers(splits));
    QCOMPARE(form->AdvSpinEdit1->MaxValue, layers - 1);
    for (int layer = 0; layer < layers; ++layer) {
        form->AdvSpinEdit1->SetValue(layer);
        const std::int64_t n = digitrule::blocks(layer, splits);
        QCOMPARE(readout(*form), expected(n, digitrule::rest(layer, layers, splits)));
        checkSquares(splits, layer);
    }
}

void TestSpongePage::fourthIterateGivesWayToReset()
{
    iterate(4);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: 4"));
    QVERIFY(!form->AdvGlowButton1->isVisible());
    QVERIFY(form->AdvGlowButton2->isVisible());
    QCOMPARE(form->AdvSpinEdit1->MaxValue, 80);
    QCOMPARE(readout(*form), (QStringList{"4096", "160000", "64", "2500"}));
    type(form->AdvSpinEdit1, "80");
    QCOMPARE(readout(*form), (QStringList{"4096", "4096", "64", "64"}));
}

void TestSpongePage::layerBeyondTheSpongeShowsNothing()
{
    type(form->AdvSpinEdit1, "5");
    iterate(1);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: 1"));
    QCOMPARE(readout(*form), (QStringList{"0", "0", "0", "0"}));
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("5"));
}

void TestSpongePage::showLayerBeforeIterateOnlyClears()
{
    QTest::keyClick(form->AdvSpinEdit1, Qt::Key_Up);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("1"));
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: 0"));
    QCOMPARE(readout(*form), (QStringList{"0", "0", "", ""}));
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
}

void TestSpongePage::resetDiscardsTheSpongeAndKeepsTheLabels()
{
    iterate(4);
    const QStringList level4 = readout(*form);
    click(form->AdvGlowButton2);
    QVERIFY(!form->meng);
    QCOMPARE(form->iteration, 0);
    QVERIFY(form->AdvGlowButton1->isVisible());
    QVERIFY(!form->AdvGlowButton2->isVisible());
    QCOMPARE(form->AdvSpinEdit1->MaxValue, 80);
    QVERIFY(!picture::isBlank(form->PaintBox1->picture()));

    QTest::keyClick(form->AdvSpinEdit1, Qt::Key_Up);
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
    QCOMPARE(readout(*form), level4);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: 4"));

    QTest::keyClick(form->AdvSpinEdit1, Qt::Key_Down);
    iterate(1);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: 1"));
    QCOMPARE(readout(*form), (QStringList{"8", "20", "0", "0"}));
    QCOMPARE(form->AdvSpinEdit1->MaxValue, 2);
    checkSquares(1, 0);
}

void TestSpongePage::resizingBetweenIteratesFollowsTheArea()
{
    iterate(1);
    form->resize(1100, 1000);
    QTRY_COMPARE(form->getlength(), 864);
    iterate(1);
    QCOMPARE(form->meng->length, 864.0);
    // Squares of 864 / 9 = 96 pixels: the first column's start at 0, 96, 192;
    // column 6 of row 0 holds a block, and nothing lies below the grid.
    const QImage& drawn = form->PaintBox1->picture();
    for (int y : {0, 96, 192})
        QCOMPARE(drawn.pixel(0, y), picture::white);
    QCOMPARE(drawn.pixel(48, 48), picture::black);
    QCOMPARE(drawn.pixel(600, 30), picture::black);
    QCOMPARE(qAlpha(drawn.pixel(30, 870)), 0);
}

// A change of "Diameter:" on the other page neither ends the sponge's rest
// nor bounds "Show Layer:": the sponge counts its own nine layers.
void TestSpongePage::restRunsOverTheSpongesOwnLayers()
{
    iterate(2);
    showPage(*form, 1);
    type(form->AdvSpinEdit2, "5");
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 4);
    showPage(*form, 0);
    QCOMPARE(form->AdvSpinEdit1->MaxValue, 8);

    QTest::keyClick(form->AdvSpinEdit1, Qt::Key_Up);
    QCOMPARE(readout(*form), expected(digitrule::blocks(1, 2), digitrule::rest(1, 9, 2)));
    checkSquares(2, 1);

    type(form->AdvSpinEdit1, "6");
    QCOMPARE(readout(*form), expected(digitrule::blocks(6, 2), digitrule::rest(6, 9, 2)));
    checkSquares(2, 6);

    leave(form->AdvSpinEdit1);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("6"));
    type(form->AdvSpinEdit1, "9");
    leave(form->AdvSpinEdit1);
    QCOMPARE(form->AdvSpinEdit1->text(), QStringLiteral("8"));
    QCOMPARE(readout(*form), expected(digitrule::blocks(8, 2), digitrule::rest(8, 9, 2)));
    checkSquares(2, 8);
}

// Below layer 0 no layer holds a block: the rest is that of the whole sponge,
// found without counting two billion empty layers first.
void TestSpongePage::pastedLayersFarOutAnswerAtOnce()
{
    iterate(2);
    for (const char* far : {"-2000000000", "-2147483648", "2147483647"}) {
        paste(form->AdvSpinEdit1, QString::fromLatin1(far));
        QCOMPARE(form->AdvSpinEdit1->text(), QString::fromLatin1(far));
        const bool below = far[0] == '-';
        QCOMPARE(readout(*form), expected(0, below ? 400 : 0));
        QVERIFY(picture::isBlank(form->PaintBox1->picture()));
    }
}

void TestSpongePage::iterateWithoutMemoryKeepsTheOldLevel_data()
{
    QTest::addColumn<int>("splits");
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("layer");

    // A diameter of -1: the sphere page is not touched.
    QTest::newRow("first Iterate") << 0 << -1 << 0;
    QTest::newRow("fourth Iterate, layer 13") << 3 << -1 << 13;
    QTest::newRow("fourth Iterate after a diameter of 5") << 3 << 5 << 1;
}

// The handler's first allocation as large as the new level's cubes (20 for
// each leaf) is refused. One error box shows; behind it the window is back at the
// old level: the level and both bounds as they were, no
// sponge after a first click, else the old level's layer drawn and read out.
// The next click then builds the new level as usual.
void TestSpongePage::iterateWithoutMemoryKeepsTheOldLevel()
{
    QFETCH(int, splits);
    QFETCH(int, diameter);
    QFETCH(int, layer);
    iterate(splits);
    if (diameter >= 0) {
        showPage(*form, 1);
        type(form->AdvSpinEdit2, QString::number(diameter));
        showPage(*form, 0);
    }
    type(form->AdvSpinEdit1, QString::number(layer));
    const std::int64_t size = digitrule::layers(splits);
    const std::int32_t bounds[] = {form->AdvSpinEdit1->MaxValue, form->AdvSpinEdit3->MaxValue};
    const QStringList shown = readout(*form);

    // Armed as the handler starts, so that Qt's own painting of the pressed
    // button is not what fails.
    std::size_t newCubes = 20;
    for (int i = 0; i < splits; ++i)
        newCubes *= 20;
    const TNotifyEvent handler = form->AdvGlowButton1->OnClick;
    form->AdvGlowButton1->OnClick = [&](QObject* sender) {
        failingnew::arm(1, newCubes * sizeof(TMengerCube));
        handler(sender);
    };
    click(form->AdvGlowButton1);
    failingnew::disarm();
    form->AdvGlowButton1->OnClick = handler;
    QVERIFY(failingnew::failed());

    const auto boxes = errorBoxes();
    QCOMPARE(int(boxes.size()), 1);
    QCOMPARE(boxes.front()->windowTitle(), QStringLiteral("Quarrymate"));
    QCOMPARE(form->iteration, splits);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: %1").arg(splits));
    QCOMPARE(form->AdvSpinEdit1->MaxValue, bounds[0]);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, bounds[1]);
    QVERIFY(form->AdvGlowButton1->isVisible());
    QVERIFY(!form->AdvGlowButton2->isVisible());
    QCOMPARE(bool(form->meng), splits > 0);
    if (splits == 0) {
        QCOMPARE(readout(*form), shown);
        QVERIFY(picture::isBlank(form->PaintBox1->picture()));
    } else {
        QCOMPARE(readout(*form),
                 expected(digitrule::blocks(layer, splits), digitrule::rest(layer, size, splits)));
        checkSquares(splits, layer);
    }
    boxes.front()->close();
    QTRY_VERIFY(errorBoxes().empty());
    form->activateWindow();

    iterate(1);
    const int next = splits + 1;
    const std::int64_t layers = digitrule::layers(next);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: %1").arg(next));
    QCOMPARE(form->AdvSpinEdit1->MaxValue, layers - 1);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, bounds[1]);
    QCOMPARE(readout(*form), expected(digitrule::blocks(layer, next), digitrule::rest(layer, layers, next)));
    checkSquares(next, layer);
}

void TestSpongePage::iterateWhoseClearingFailsKeepsTheOldLevel_data()
{
    QTest::addColumn<int>("splits");
    QTest::newRow("first Iterate") << 0;
    QTest::newRow("fourth Iterate") << 3;
}

// The drawing area grows past what memory allows, so that "Iterate" cannot
// clear it: one error box, and behind it the old level, its bound, its tree
// and its squares, with the record of what they show, all as they were.
void TestSpongePage::iterateWhoseClearingFailsKeepsTheOldLevel()
{
    QFETCH(int, splits);
    iterate(splits);
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    const std::int32_t bound = form->AdvSpinEdit1->MaxValue;
    const QImage drawn = form->PaintBox1->picture();
    const QStringList shown = readout(*form);
    {
        TightMemory tight(std::size_t{16} << 20);
        if (!tight.works())
            QSKIP(TightMemory::unavailable);
        // Its blank picture would need some 36 MB.
        form->PaintBox1->resize(3000, 3000);
        click(form->AdvGlowButton1);
    }
    form->PaintBox1->setGeometry(form->AdvSmoothPanel1->rect());
    QCOMPARE(form->PaintBox1->size(), QSize(546, 616));

    const auto boxes = errorBoxes();
    QCOMPARE(int(boxes.size()), 1);
    QCOMPARE(boxes.front()->text(), QStringLiteral("Out of memory."));
    QCOMPARE(form->iteration, splits);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: %1").arg(splits));
    QCOMPARE(form->AdvSpinEdit1->MaxValue, bound);
    QCOMPARE(bool(form->meng), splits > 0);
    if (form->meng)
        QCOMPARE(form->meng->count(1), digitrule::blocks(1, splits));
    QCOMPARE(readout(*form), shown);
    QCOMPARE(form->PaintBox1->picture(), drawn);
    QCOMPARE(form->shown.shape().level(), splits);
    QCOMPARE(form->shown.nothing(), splits == 0);
    boxes.front()->close();
    QTRY_VERIFY(errorBoxes().empty());

    iterate(1);
    QCOMPARE(form->Label1->Caption(), QStringLiteral("Iterations: %1").arg(splits + 1));
    checkSquares(splits + 1, 1);
}

QUARRYMATE_TEST_MAIN(TestSpongePage)
#include "test_form1_spongepage.moc"
