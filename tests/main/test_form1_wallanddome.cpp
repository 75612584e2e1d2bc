// "Wall:" and "Dome" on the "Sphere" page worked through the real controls:
// the read-out, the bound of "Layer:", the squares, the pointer's group, the
// picture's name, the plan and the 3D view's line against the whole-number
// rule of the wall and the dome written in the tests.

#include "offsetrule.h"
#include "picture.h"
#include "plan/plansolid.h"
#include "pointerrule.h"
#include "shellrule.h"
#include "testmain.h"
#include "viewline.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QToolButton>

#include <algorithm>

using namespace windowtest;

namespace {

// What the page is set to.
struct Setting {
    int d;
    int wall;
    bool dome;
    int layer;
};

QStringList readoutOf(const Setting& s)
{
    return expected(shellrule::cellsOf(s.d, s.wall, s.dome, s.layer), shellrule::restOf(s.d, s.wall, s.dome, s.layer));
}

} // namespace

class TestWallAndDome : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form = open();
        showPage(*form, 1);
    }
    void cleanup() { form.reset(); }

    void fieldsSitUnderTheDesignedRow();
    void figuresFollowTheSolid_data();
    void figuresFollowTheSolid();
    void domeKeepsTheLayerValueAndBoundsItToItsLayers();
    void backToWallOneWithoutDomeIsTheDesignedSphere();
    void badWallInputIsHeldToTheBounds_data();
    void badWallInputIsHeldToTheBounds();
    void wallIsBoundedToTheBallAndSaysSo_data();
    void wallIsBoundedToTheBallAndSaysSo();
    void everyControlOfThePageInsideTheWindow();

private:
    void set(const Setting& s);
    void checkFigures(const Setting& s);
    void checkDrawing(const Setting& s);
    void checkPointer(const Setting& s);
    QString viewLine();

    std::unique_ptr<TForm1> form;
};

void TestWallAndDome::set(const Setting& s)
{
    type(form->AdvSpinEdit2, QString::number(s.d));
    type(form->AdvSpinEdit4, QString::number(s.wall));
    if (form->CheckBox1->isChecked() != s.dome)
        click(form->CheckBox1);
    type(form->AdvSpinEdit3, QString::number(s.layer));
}

// The read-out, the bound of "Layer:", the picture's and the plan's names
// and the plan's counts.
void TestWallAndDome::checkFigures(const Setting& s)
{
    const std::int64_t layers = shellrule::layersOf(s.d, s.dome);
    QCOMPARE(readout(*form), readoutOf(s));
    QCOMPARE(form->AdvSpinEdit3->MaxValue, layers - 1);
    const QString stem = QString::fromStdString(shellrule::stemOf(s.d, s.wall, s.dome));
    QCOMPARE(form->picturename(), stem + QStringLiteral("-layer-%1.png").arg(s.layer));
    const TPlanSolid plan = plansphere(*form->sphere);
    QCOMPARE(plan.name(), shellrule::titleOf(s.d, s.wall, s.dome));
    QCOMPARE(plan.filename(), stem.toStdString() + ".pdf");
    QCOMPARE(plan.layers(), layers);
    QCOMPARE(plan.total(), shellrule::restOf(s.d, s.wall, s.dome, 0));
    for (int l = 0; l < layers; ++l) {
        QCOMPARE(plan.blocks(l), shellrule::cellsOf(s.d, s.wall, s.dome, l));
        for (int r = 0; r < s.d; ++r) {
            for (int c = 0; c < s.d; ++c) {
                if (plan.solid(l, c, r) != shellrule::inSolid(s.d, s.wall, s.dome, c, r, l))
                    QFAIL(qPrintable(QString("plan cell %1, %2 of layer %3").arg(c).arg(r).arg(l)));
            }
        }
    }
}

// One black square for each block of the layer, one gray one for each of the
// layer below with none above it; a dome has no layer below its base.
void TestWallAndDome::checkDrawing(const Setting& s)
{
    const QImage& drawn = form->PaintBox1->picture();
    const int side = form->drawsize;
    QCOMPARE(side, static_cast<int>(pointerrule::nearest(std::min(form->PaintBox1->width(), form->PaintBox1->height()),
                                                         s.d + 1)));
    std::int64_t black = 0;
    std::int64_t gray = 0;
    for (int i = 0; i < s.d; ++i) {
        for (int j = 0; j < s.d; ++j) {
            if (i * side + 1 >= drawn.width() || j * side + 1 >= drawn.height())
                continue;
            const bool here = shellrule::inSolid(s.d, s.wall, s.dome, i, j, s.layer);
            black += here;
            gray += !here && shellrule::inSolid(s.d, s.wall, s.dome, i, j, s.layer - 1);
        }
    }
    QCOMPARE(picture::countAreas(drawn, picture::black), black);
    QCOMPARE(picture::countAreas(drawn, picture::gray), gray);
}

// The group under the pointer, over a cell a third of the way across and
// down.
void TestWallAndDome::checkPointer(const Setting& s)
{
    const int c = s.d / 3;
    const int r = s.d / 2;
    const QPoint at(c * form->drawsize + form->drawsize / 2, r * form->drawsize + form->drawsize / 2);
    // From elsewhere first: a pointer already there moves no more.
    quarrymatetest::movePointer(form->PaintBox1, QPoint(1, 1));
    QTRY_COMPARE(form->PaintBox1->pointer(), std::optional<QPoint>(QPoint(1, 1)));
    quarrymatetest::movePointer(form->PaintBox1, at);
    QTRY_COMPARE(form->PaintBox1->pointer(), std::optional<QPoint>(at));
    const auto block = [&](std::int64_t i, std::int64_t j) { return shellrule::inSolid(s.d, s.wall, s.dome, i, j, s.layer); };
    const bool below = shellrule::inSolid(s.d, s.wall, s.dome, c, r, s.layer - 1);
    const QString cell = QString("Column %1, row %2: ").arg(c).arg(r)
        + (block(c, r) ? "block" : below ? "block of the layer below" : "no block")
        + QString::fromStdString(offsetrule::words(s.d, c, r, s.layer));
    QCOMPARE(form->Label15->Caption().replace(u'\n', u' '), cell);
    QCOMPARE(form->Label16->Caption().replace(u'\n', u' '),
             QString::fromStdString(pointerrule::blocksLine("Row", r, s.d, [&](std::int64_t i) { return block(i, r); })));
    QCOMPARE(form->Label17->Caption().replace(u'\n', u' '),
             QString::fromStdString(pointerrule::blocksLine("Column", c, s.d, [&](std::int64_t j) { return block(c, j); })));
}

QString TestWallAndDome::viewLine()
{
    if (!form->view3d->isVisible()) {
        form->drawingmenu->viewaction->trigger();
        if (!QTest::qWaitForWindowExposed(form->view3d.get()))
            qWarning("the 3D view was not shown");
    }
    return form->view3d->Line->text();
}

void TestWallAndDome::fieldsSitUnderTheDesignedRow()
{
    const QRect page = form->AdvOfficePager12->rect();
    qInfo("the page is %d x %d, the legend ends at %d, the box is %d x %d, the field %d high", page.width(), page.height(),
          form->Label13->geometry().right(), form->CheckBox1->width(), form->CheckBox1->height(), form->AdvSpinEdit4->height());
    for (QWidget* added : {static_cast<QWidget*>(form->Label18), static_cast<QWidget*>(form->AdvSpinEdit4),
                           static_cast<QWidget*>(form->CheckBox1)}) {
        QVERIFY(added->isVisible());
        QVERIFY2(page.contains(added->geometry()), added->metaObject()->className());
        for (QWidget* designed : {static_cast<QWidget*>(form->Label11), static_cast<QWidget*>(form->AdvSpinEdit2),
                                  static_cast<QWidget*>(form->Label12), static_cast<QWidget*>(form->AdvSpinEdit3),
                                  static_cast<QWidget*>(form->Label13)})
            QVERIFY(!added->geometry().intersects(designed->geometry()));
    }
    QVERIFY(form->CheckBox1->fontMetrics().horizontalAdvance(form->CheckBox1->text()) < form->CheckBox1->width());
    QCOMPARE(form->AdvSpinEdit4->accessibleName(), QStringLiteral("Wall:"));
    QCOMPARE(form->CheckBox1->accessibleName(), QStringLiteral("Dome"));
    QCOMPARE(form->AdvSpinEdit4->text(), QStringLiteral("1"));
    QCOMPARE(form->AdvSpinEdit4->MinValue, 1);
    QCOMPARE(form->AdvSpinEdit4->MaxValue, 5);
    QVERIFY(!form->CheckBox1->isChecked());
    showPage(*form, 0);
    QVERIFY(!form->AdvSpinEdit4->isVisible());
    QVERIFY(!form->CheckBox1->isVisible());
    showPage(*form, 1);
    form->AdvSpinEdit3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->AdvSpinEdit3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->AdvSpinEdit4);
    QTest::keyClick(form->AdvSpinEdit4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->CheckBox1);
}

void TestWallAndDome::figuresFollowTheSolid_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("wall");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<int>("layer");
    QTest::newRow("sphere 5, wall 2, its middle") << 5 << 2 << false << 2;
    QTest::newRow("sphere 20, wall 3") << 20 << 3 << false << 7;
    QTest::newRow("sphere 20, solid") << 20 << 10 << false << 10;
    QTest::newRow("sphere 64, wall 32") << 64 << 32 << false << 40;
    QTest::newRow("dome 10, its base") << 10 << 1 << true << 0;
    QTest::newRow("dome 10, its top") << 10 << 1 << true << 4;
    QTest::newRow("dome 21, its base") << 21 << 1 << true << 0;
    QTest::newRow("dome 21, wall 2") << 21 << 2 << true << 6;
    QTest::newRow("dome 20, solid, its top") << 20 << 32 << true << 9;
    QTest::newRow("dome 48, wall 3") << 48 << 3 << true << 23;
}

void TestWallAndDome::figuresFollowTheSolid()
{
    // The pointer group is read under a resting pointer.
    QFETCH(int, d);
    QFETCH(int, wall);
    QFETCH(bool, dome);
    QFETCH(int, layer);
    const Setting s{d, wall, dome, layer};
    set(s);
    checkFigures(s);
    checkDrawing(s);
    checkPointer(s);
    const std::string title = shellrule::titleOf(d, wall, dome);
    const auto count = [&](std::int64_t l) { return shellrule::cellsOf(d, wall, dome, l); };
    QCOMPARE(viewLine().toStdString(), viewline::expected(title, shellrule::layersOf(d, dome), layer, count));
}

// A dome halves the layers and "Layer:" keeps its text, as a smaller
// diameter leaves it; each change of "Dome" rebuilds as a diameter does.
void TestWallAndDome::domeKeepsTheLayerValueAndBoundsItToItsLayers()
{
    set({20, 1, false, 15});
    click(form->CheckBox1);
    QCOMPARE(form->AdvSpinEdit3->text(), QStringLiteral("15"));
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 9);
    QCOMPARE(readout(*form), expected(0, 0));
    QVERIFY(picture::isBlank(form->PaintBox1->picture()));
    type(form->AdvSpinEdit3, "9");
    checkFigures({20, 1, true, 9});
    QTest::keyClick(form->AdvSpinEdit3, Qt::Key_Up);
    QCOMPARE(form->AdvSpinEdit3->text(), QStringLiteral("9"));
    type(form->AdvSpinEdit2, "21");
    checkFigures({21, 1, true, 9});
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 10);
}

void TestWallAndDome::backToWallOneWithoutDomeIsTheDesignedSphere()
{
    set({20, 1, false, 7});
    const QStringList shown = readout(*form);
    const QImage drawn = form->PaintBox1->picture();
    const QString line = viewLine();
    QCOMPARE(shown, expected(shellrule::cells(20, 7), shellrule::rest(20, 7, 20)));
    set({20, 5, true, 7});
    QVERIFY(readout(*form) != shown);
    QVERIFY(viewLine() != line);
    set({20, 1, false, 7});
    QCOMPARE(readout(*form), shown);
    QCOMPARE(form->PaintBox1->picture(), drawn);
    QCOMPARE(viewLine(), line);
    QCOMPARE(form->AdvSpinEdit3->MaxValue, 19);
    QCOMPARE(form->picturename(), QStringLiteral("sphere-20-layer-7.png"));
    QCOMPARE(plansphere(*form->sphere).name(), std::string("Sphere, diameter 20"));
    QCOMPARE(plansphere(*form->sphere).total(), shellrule::rest(20, 0, 20));
}

// As the designed fields take it: a pasted number stands as it is until the
// field is left, and the wall built is held to 1 and the wall that fills the
// ball of diameter 20, 10, meanwhile (an empty field
// reads 0); letters are refused and leave the wall as it was; leaving the
// field writes the bound into it, and leaves an empty one empty.
void TestWallAndDome::badWallInputIsHeldToTheBounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("wall");
    QTest::addColumn<QString>("left");
    QTest::newRow("negative") << "-5" << "-5" << 1 << "1";
    QTest::newRow("over the bound") << "99" << "99" << 10 << "10";
    QTest::newRow("letters") << "abc" << "4" << 4 << "4";
    QTest::newRow("erased") << "" << "" << 1 << "";
}

void TestWallAndDome::badWallInputIsHeldToTheBounds()
{
    // Bad input comes pasted, as in the designed fields' tests.
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, wall);
    QFETCH(QString, left);
    set({20, 4, false, 9});
    if (text.isEmpty()) {
        form->AdvSpinEdit4->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form->AdvSpinEdit4, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->AdvSpinEdit4, Qt::Key_Backspace);
    } else {
        paste(form->AdvSpinEdit4, text);
    }
    QCOMPARE(form->AdvSpinEdit4->text(), shown);
    QVERIFY(errorBoxes().empty());
    checkFigures({20, wall, false, 9});
    checkDrawing({20, wall, false, 9});
    leave(form->AdvSpinEdit4);
    QCOMPARE(form->AdvSpinEdit4->text(), left);
    QVERIFY(errorBoxes().empty());
    checkFigures({20, wall, false, 9});
    checkDrawing({20, wall, false, 9});
}

void TestWallAndDome::wallIsBoundedToTheBallAndSaysSo_data()
{
    QTest::addColumn<int>("d");
    for (int d : {1, 2, 3, 4, 9, 10, 21, 63, 64})
        QTest::addRow("diameter %d", d) << d;
}

// The up arrow stops at the thinnest wall that holds every cell of the ball,
// found here by counting; there the note says "solid", and one block thinner
// it says nothing, the centre's blocks missing from the middle layer.
void TestWallAndDome::wallIsBoundedToTheBallAndSaysSo()
{
    QFETCH(int, d);
    const std::int64_t ball = shellrule::restOf(d, d, false, 0);
    int filling = 1;
    while (shellrule::restOf(d, filling, false, 0) != ball)
        ++filling;
    type(form->AdvSpinEdit2, QString::number(d));
    QCOMPARE(form->AdvSpinEdit4->MaxValue, filling);
    type(form->AdvSpinEdit3, QString::number(d / 2));
    for (int step = 1; step < filling + 3; ++step)
        click(form->AdvSpinEdit4->upButton());
    QCOMPARE(form->AdvSpinEdit4->text(), QString::number(filling));
    QCOMPARE(readout(*form), readoutOf({d, filling, false, d / 2}));
    QCOMPARE(form->wallnote->Caption(), QStringLiteral("solid"));
    QVERIFY(form->AdvOfficePager12->rect().contains(form->wallnote->geometry()));
    if (filling == 1)
        return;
    click(form->AdvSpinEdit4->downButton());
    QCOMPARE(form->AdvSpinEdit4->text(), QString::number(filling - 1));
    QCOMPARE(readout(*form), readoutOf({d, filling - 1, false, d / 2}));
    QVERIFY(readoutOf({d, filling - 1, false, d / 2}) != readoutOf({d, filling, false, d / 2}));
    QCOMPARE(form->wallnote->Caption(), QString());
}

// At every scale ctest runs it at: each control of the page, and each of
// its arrows, whole inside the page, the pager and the window, clear of the
// two rows at the window's foot that the pager's frame covers at a scale of
// 2; the designed ones where they were designed.
void TestWallAndDome::everyControlOfThePageInsideTheWindow()
{
    const auto inForm = [&](const QWidget* w) { return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()); };
    const QRect shown = (inForm(form->AdvOfficePager12) & inForm(form->AdvOfficePager1) & form->rect()).adjusted(0, 0, 0, -2);
    qInfo() << "scale" << form->devicePixelRatio() << "page" << inForm(form->AdvOfficePager12) << "pager"
            << inForm(form->AdvOfficePager1) << "window" << form->rect();
    const QList<QWidget*> controls = form->AdvOfficePager12->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QVERIFY(controls.contains(form->AdvSpinEdit4));
    for (QWidget* control : controls) {
        if (!control->isVisible())
            continue;
        QVERIFY2(shown.contains(inForm(control)),
                 qPrintable(QStringLiteral("%1 %2 at %3, %4 %5 x %6")
                                .arg(control->metaObject()->className(), control->accessibleName())
                                .arg(inForm(control).x()).arg(inForm(control).y())
                                .arg(control->width()).arg(control->height())));
        for (QWidget* button : control->findChildren<QWidget*>()) {
            if (button->isVisible())
                QVERIFY(shown.contains(inForm(button)));
        }
    }
    QCOMPARE(form->Label11->pos(), QPoint(16, 19));
    QCOMPARE(form->AdvSpinEdit2->geometry(), QRect(79, 17, 121, 26));
    QCOMPARE(form->Label12->pos(), QPoint(215, 19));
    QCOMPARE(form->AdvSpinEdit3->geometry(), QRect(257, 17, 96, 26));
    QCOMPARE(form->Label13->pos(), QPoint(376, 19));
}

QUARRYMATE_TEST_MAIN(TestWallAndDome)
#include "test_form1_wallanddome.moc"
