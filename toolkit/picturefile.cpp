#include "picturefile.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace {

struct TFormat {
    QString path;
    QByteArray name;
};

TFormat formatfor(const QString& chosen)
{
    const QByteArray suffix = QFileInfo(chosen).suffix().toLower().toLatin1();
    if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix))
        return {chosen, suffix};
    return {chosen + QStringLiteral(".png"), QByteArrayLiteral("png")};
}

TSaveResult encode(const QImage& image, const QByteArray& format, QIODevice& device)
{
    if (image.isNull())
        return TSaveResult::failed(QStringLiteral("the picture could not be taken"));
    QImageWriter writer(&device, format);
    if (!writer.write(image)) {
        return TSaveResult::failed(QStringLiteral("the picture could not be written as %1 (%2)")
                                       .arg(QString::fromLatin1(format.toUpper()), writer.errorString()));
    }
    return TSaveResult::written();
}

} // namespace

TPictureSaved savepicture(const QString& chosen, const QImage& image)
{
    const TFormat format = formatfor(chosen);
    return {format.path, savefile(format.path, [&](QIODevice& device) { return encode(image, format.name, device); })};
}

bool copypicture(const QImage& image)
{
    if (image.isNull())
        return false;
    QApplication::clipboard()->setImage(image);
    return true;
}
