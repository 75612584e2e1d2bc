#include "printout.h"

#include "paintercanvas.h"

#include <QBuffer>
#include <QIODevice>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSize>

namespace {

// 254 dots an inch: one device unit is a tenth of a millimetre.
constexpr int tenthsOfMmPerInch = 254;
// Pictures are kept as pixels at 200 an inch, enough for a picture that
// shows where a layer lies, and small: a plan of 82 pages with one each stays
// within a few megabytes.
constexpr double pixelsPerTenthOfMm = 200.0 / tenthsOfMmPerInch;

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

TWriteResult printpdf(QIODevice& device, const QPageSize& paper, const QString& title, int pages,
              const TDrawPage& draw, const TPageProgress& progress)
{
    // The PDF engine writes to a device it cannot write to without a word.
    if (!device.isWritable())
        return TWriteResult::failed(QStringLiteral("the PDF has nowhere to be written"));
    // Written into memory first: Qt's PDF writer passes over a write that
    // stops short, as one does when the disk fills up, so the document is
    // handed to the device here, where the rest of a short write is tried
    // again and the device learns why it failed.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(paper);
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(tenthsOfMmPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quarrymate"));
    QPainter painter;
    if (!painter.begin(&writer))
        return TWriteResult::failed(QStringLiteral("the PDF could not be started"));
    TKeptPicture kept;
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !writer.newPage())
            return TWriteResult::failed(QStringLiteral("the PDF could not take another page"));
        TPainterCanvas canvas(painter, pixelsPerTenthOfMm, &kept);
        draw(canvas, page, writer.width(), writer.height());
        canvas.EndPicture();
        canvas.flush();
        if (progress && !progress(page + 1))
            return TWriteResult::stopped();
    }
    if (!painter.end())
        return TWriteResult::failed(QStringLiteral("the PDF could not be finished"));
    const QByteArray& document = buffer.data();
    for (qint64 written = 0; written < document.size();) {
        const qint64 step = device.write(document.constData() + written, document.size() - written);
        if (step <= 0)
            return TWriteResult::failed(QString());
        written += step;
    }
    return TWriteResult::done();
}
