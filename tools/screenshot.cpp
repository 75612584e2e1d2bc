// Makes the README's pictures of the window: the sponge page after two
// iterations, the sphere page showing a layer over the gray one below it, the
// Shapes page showing a torus's layer the same way, a
// four-level sponge with the pointer resting on a square, read out in the
// group "Under the pointer:"; the drawing area's menu opened from the
// keyboard, with its shortcuts; the 3D view of that sponge at layer 40; the
// plan of the sphere, as a PDF and one of its pages as a picture; and a sheet
// and a page of rows of the four-level sponge's plan.
// Usage: quarrymate_screenshot DIRECTORY

#include "main/drawingmenu.h"
#include "main/form1.h"
#include "main/planwriter.h"
#include "main/shapespage.h"
#include "main/view3dwindow.h"
#include "plan/planpages.h"
#include "plan/plansolid.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/paintbox.h"
#include "toolkit/paintercanvas.h"
#include "toolkit/panels.h"
#include "toolkit/printout.h"
#include "toolkit/spinedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTabBar>
#include <QPageSize>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>

namespace {

bool save(QWidget& form, const QString& path)
{
    QTest::qWait(50);
    if (!form.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

// The window with the drawing area's menu opened by Shift+F10 from the tabs:
// the menu is a window of its own, drawn over the window's picture where it
// opened.
bool savemenu(TForm1& form, const QString& path)
{
    QWidget* tabs = form.AdvOfficePager1->tabBar();
    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = form.findChild<QMenu*>(QStringLiteral("drawingMenu"));
    if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); })) {
        std::fprintf(stderr, "the menu did not open\n");
        return false;
    }
    QTest::qWait(50);
    QImage picture = form.grab().toImage();
    QPainter painter(&picture);
    painter.drawPixmap(form.mapFromGlobal(menu->pos()), menu->grab());
    painter.end();
    menu->close();
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

// One notch of the mouse wheel away from the person, over a point of the area.
void wheelUp(QWidget* area, QPoint at)
{
    QWheelEvent notch(at, area->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &notch);
}

// One page of a plan drawn at a tenth of a millimetre a pixel, then halved
// for the README.
bool savepage(const TPlanPages& book, std::int32_t page, const QString& path)
{
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        TPainterCanvas canvas(painter);
        book.draw(canvas, page);
        canvas.flush();
    }
    // The pages hold no colour, so gray levels keep the pictures small.
    const QImage half = image.scaledToWidth(1050, Qt::SmoothTransformation);
    if (!half.convertToFormat(QImage::Format_Grayscale8).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

// The first page of a layer of the given kind, or of its sheet.
std::int32_t pageof(const TPlanPages& book, TPlanPage::TKind kind, std::int32_t layer, std::int32_t sheet = 0)
{
    for (std::int32_t page = 0; page < book.count(); ++page) {
        const TPlanPage& what = book.at(page);
        if (what.kind == kind && what.layer == layer && what.sheet == sheet)
            return page;
    }
    return 0;
}

// The plan of the sphere on A4 in sheets, and its sheet of layer 5; the
// four-level sponge's sheet 2 of layer 5, that layer's first page of rows and
// the first page of its table of materials.
bool saveplans(const TSphere& sphere, const TMengerCube& sponge, const QDir& directory)
{
    const TPaper a4{2100, 2970};
    const TPlanSolid plan = plansphere(sphere);
    const TPlanPages book(plan, a4, TPlanLayout::sheets);
    QFile pdf(directory.filePath(QString::fromStdString(plan.filename())));
    if (!pdf.open(QIODevice::WriteOnly) ||
        !printpdf(pdf, QPageSize(QPageSize::A4), QString::fromStdString(plan.name()), book.count(),
                  [&](TCanvas& canvas, int page, int, int) { book.draw(canvas, page); }, {}).wrote) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pdf.fileName()));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(pdf.fileName()));
    const TPlanSolid large = plansponge(sponge);
    const TPlanPages sheets(large, a4, TPlanLayout::sheets);
    return savepage(book, pageof(book, TPlanPage::TKind::sheet, 5), directory.filePath(QStringLiteral("plan.png"))) &&
           savepage(sheets, pageof(sheets, TPlanPage::TKind::sheet, 5, 1),
                    directory.filePath(QStringLiteral("plan-sheet.png"))) &&
           savepage(sheets, pageof(sheets, TPlanPage::TKind::rows, 5),
                    directory.filePath(QStringLiteral("plan-rows.png"))) &&
           savepage(sheets, pageof(sheets, TPlanPage::TKind::materials, 0),
                    directory.filePath(QStringLiteral("plan-table.png")));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    TApplication application;
    application.Initialize();
    application.SetTitle(QStringLiteral("Quarrymate"));
    TForm1& form = application.CreateForm<TForm1>();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    QTest::mouseClick(form.AdvGlowButton1, Qt::LeftButton);
    QTest::mouseClick(form.AdvGlowButton1, Qt::LeftButton);
    if (!save(form, directory.filePath(QStringLiteral("sponge.png"))))
        return 1;

    form.AdvOfficePager1->setCurrentIndex(1);
    form.AdvSpinEdit2->SetValue(20);
    form.AdvSpinEdit3->SetValue(5);
    if (!save(form, directory.filePath(QStringLiteral("sphere.png"))))
        return 1;

    // The Shapes page: a torus of 48 x 36 x 10, wall 2, at layer 6.
    form.AdvOfficePager1->setCurrentIndex(2);
    TShapesPage& shapes = *form.shapespage;
    shapes.ShapeBox->setCurrentIndex(3);
    shapes.WidthField->SetValue(48);
    shapes.DepthField->SetValue(36);
    shapes.HeightField->SetValue(10);
    shapes.WallField->SetValue(2);
    shapes.LayerField->SetValue(6);
    if (!save(form, directory.filePath(QStringLiteral("shapes.png"))))
        return 1;

    // Level 4, walked up to layer 3 with the wheel, the pointer on column 24, row 38.
    form.AdvOfficePager1->setCurrentIndex(0);
    QTest::mouseClick(form.AdvGlowButton1, Qt::LeftButton);
    QTest::mouseClick(form.AdvGlowButton1, Qt::LeftButton);
    form.AdvSpinEdit1->SetValue(0);
    const QPoint square(24 * 546 / 81 + 3, 38 * 546 / 81 + 3);
    for (int i = 0; i < 3; ++i)
        wheelUp(form.PaintBox1, square);
    QTest::mouseMove(form.PaintBox1, square);
    if (!save(form, directory.filePath(QStringLiteral("pointer.png"))))
        return 1;
    if (!savemenu(form, directory.filePath(QStringLiteral("menu.png"))))
        return 1;
    // The 3D view of that sponge at layer 40, opened from the drawing's menu.
    form.AdvSpinEdit1->SetValue(40);
    form.drawingmenu->viewaction->trigger();
    TView3DWindow& view = *form.view3d;
    if (!QTest::qWaitForWindowExposed(&view) || !save(view, directory.filePath(QStringLiteral("view3d.png"))))
        return 1;
    view.close();
    return saveplans(*form.sphere, *form.meng, directory) ? 0 : 1;
}
