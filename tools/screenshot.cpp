// Makes the README's pictures of the window: the sponge page after two
// iterations, the sphere page showing a layer over the gray one below it, a
// four-level sponge with the pointer resting on a square, read out in the
// group "Under the pointer:"; the 3D view of that sponge at layer 40; and the plan of the sphere, as a PDF and one of
// its pages as a picture.
// Usage: quarrymate_screenshot DIRECTORY

#include "main/form1.h"
#include "main/planmenu.h"
#include "main/view3dwindow.h"
#include "plan/planpages.h"
#include "plan/plansolid.h"
#include "sphere/sphere.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/paintbox.h"
#include "toolkit/paintercanvas.h"
#include "toolkit/panels.h"
#include "toolkit/printout.h"
#include "toolkit/spinedit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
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

// One notch of the mouse wheel away from the person, over a point of the area.
void wheelUp(QWidget* area, QPoint at)
{
    QWheelEvent notch(at, area->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &notch);
}

// The plan on A4, and its page of layer 5 drawn at a tenth of a millimetre a
// pixel, then halved for the README.
bool saveplan(const TSphere& sphere, const QDir& directory)
{
    const TPlanSolid plan = plansphere(sphere);
    auto draw = [&](TCanvas& canvas, int page, int width, int height) {
        drawplanpage(canvas, plan, page, TPaper{width, height});
    };
    QFile pdf(directory.filePath(QString::fromStdString(plan.filename)));
    if (!pdf.open(QIODevice::WriteOnly) ||
        !printpdf(pdf, QPageSize(QPageSize::A4), QString::fromStdString(plan.name), planpages(plan), draw, {})) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pdf.fileName()));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(pdf.fileName()));
    QImage page(2100, 2970, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        TPainterCanvas canvas(painter);
        draw(canvas, 6, page.width(), page.height());
    }
    const QString path = directory.filePath(QStringLiteral("plan.png"));
    if (!page.scaledToWidth(1050, Qt::SmoothTransformation).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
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
    // The 3D view of that sponge at layer 40, opened from the drawing's menu.
    form.AdvSpinEdit1->SetValue(40);
    auto* menu = form.findChild<TPlanMenu*>();
    menu->viewaction->trigger();
    if (!QTest::qWaitForWindowExposed(menu->view) || !save(*menu->view, directory.filePath(QStringLiteral("view3d.png"))))
        return 1;
    menu->view->close();
    return saveplan(*form.sphere, directory) ? 0 : 1;
}
