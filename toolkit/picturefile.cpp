/*
 * Turns a chosen name into a path and an encoder format, then writes the image there, or puts it
 * on the clipboard instead. formatfor decides for both savepicture and picturepath, so the name
 * the save dialog asks about is the one written. Failures travel back as results, and only
 * askandsavepicture and copypictureorsay show them.
 */
#include "picturefile.h"

#include "toolkit/handlers.h"
#include "toolkit/savedialog.h"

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
    // Lower case to match the names Qt lists: "Plan.JPG" gives "jpg".
    const QByteArray suffix = QFileInfo(chosen).suffix().toLower().toLatin1();
    if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix))
        return {chosen, suffix};
    // "plan.xyz" becomes "plan.xyz.png", and "plan." becomes "plan.png", as withending drops
    // trailing dots first.
    return {withending(chosen, QStringLiteral("png")), QByteArrayLiteral("png")};
}

TWriteResult encode(const QImage& image, const QByteArray& format, QIODevice& device)
{
    if (image.isNull())
        return TWriteResult::failed(QStringLiteral("the picture could not be taken"));
    QImageWriter writer(&device, format);
    if (!writer.write(image)) {
        return TWriteResult::failed(QStringLiteral("the picture could not be written as %1 (%2)")
                                       .arg(QString::fromLatin1(format.toUpper()), writer.errorString()));
    }
    return TWriteResult::done();
}

} // namespace

TPictureSaved savepicture(const QString& chosen, const QImage& image)
{
    const TFormat format = formatfor(chosen);
    return {format.path, savefile(format.path, [&](QIODevice& device) { return encode(image, format.name, device); })};
}

QString picturepath(const QString& chosen)
{
    return formatfor(chosen).path;
}

void askandsavepicture(QWidget& parent, const QString& name, const QImage& image, const QString& folder,
                       TWroteInto wrote)
{
    // Holds its own copies of image and wrote, because asksave returns while the dialog is still
    // open and the caller's references may be gone by the time this runs.
    const auto write = [image, wrote](const QString& path, const QString&) {
        // Taken before the file is written, so that telling it cannot fail.
        const QString into = QFileInfo(path).absolutePath();
        // The path has already been through picturepath; a name that ends in a format Qt writes
        // passes formatfor unchanged.
        const TPictureSaved saved = savepicture(path, image);
        if (saved.result.wrote && wrote)
            wrote(into);
        else if (!saved.result.cancelled)
            showErrorBox(savefailure(QStringLiteral("picture"), saved.path, saved.result.reason));
    };
    asksave(parent, QStringLiteral("Save Picture"), folder, name,
            {QStringLiteral("PNG pictures (*.png)")}, write,
            [](const QString& typed, const QString&) { return picturepath(typed); });
}

void copypictureorsay(const QImage& image)
{
    if (!copypicture(image))
        showErrorBox(QStringLiteral("Could not copy the picture: it could not be taken. Nothing was copied."));
}

bool copypicture(const QImage& image)
{
    // Returns before the clipboard is touched, so what was copied earlier stays there.
    if (image.isNull())
        return false;
    QApplication::clipboard()->setImage(image);
    return true;
}
