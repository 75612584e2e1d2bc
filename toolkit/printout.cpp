#include "printout.h"

#include "paintercanvas.h"

#include <QIODevice>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSize>

namespace {

// 254 dots an inch: one device unit is a tenth of a millimetre.
constexpr int tenthsOfMmPerInch = 254;

} // namespace

QPageSize localpaper()
{
    const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageSize(us ? QPageSize::Letter : QPageSize::A4);
}

QSize papersize(const QPageSize& paper)
{
    return paper.sizePixels(tenthsOfMmPerInch);
}

TSaveResult printpdf(QIODevice& device, const QPageSize& paper, const QString& title, int pages,
              const TDrawPage& draw, const TPageProgress& progress)
{
    // The PDF engine writes to a device it cannot write to without a word.
    if (!device.isWritable())
        return TSaveResult::failed(QStringLiteral("the PDF has nowhere to be written"));
    QPdfWriter writer(&device);
    writer.setPageSize(paper);
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(tenthsOfMmPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quarrymate"));
    QPainter painter;
    if (!painter.begin(&writer))
        return TSaveResult::failed(QStringLiteral("the PDF could not be started"));
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !writer.newPage())
            return TSaveResult::failed(QStringLiteral("the PDF could not take another page"));
        TPainterCanvas canvas(painter);
        draw(canvas, page, writer.width(), writer.height());
        canvas.flush();
        if (progress && !progress(page + 1))
            return TSaveResult::stopped();
    }
    if (!painter.end())
        return TSaveResult::failed(QStringLiteral("the PDF could not be finished"));
    return TSaveResult::written();
}
