#include "printout.h"

#include "paintercanvas.h"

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

bool printpdf(QIODevice& device, const QPageSize& paper, const QString& title, int pages,
              const TDrawPage& draw, const TPageProgress& progress)
{
    QPdfWriter writer(&device);
    writer.setPageSize(paper);
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(tenthsOfMmPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quarrymate"));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        {
            TPainterCanvas canvas(painter);
            draw(canvas, page, writer.width(), writer.height());
        }
        if (progress && !progress(page + 1))
            return false;
    }
    return painter.end();
}
