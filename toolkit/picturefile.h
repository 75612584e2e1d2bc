#pragma once

#include "toolkit/savefile.h"

#include <QString>

#include <functional>

class QImage;
class QWidget;

// Taking a picture out of the window: into a file in the format its name asks
// for, or onto the clipboard.

// What saving a picture did, and the file it went to: the name chosen where
// Qt has a writer for the format that name asks for (JPEG, BMP, WebP…), else
// that name with ".png" added, so that a file's content always matches its
// name. A picture that could not be taken (null) is a failure, and the file
// stays as it was.
struct TPictureSaved {
    QString path;
    TWriteResult result;
};
TPictureSaved savepicture(const QString& chosen, const QImage& image);
// The name a picture chosen under that name is written under.
QString picturepath(const QString& chosen);

// Opens the save dialog in folder, name filled in, and writes the very
// picture given, the one shown when the person chose to save it, whatever the
// window shows by the time the dialog closes. A save that wrote tells wrote
// the folder it wrote into; a failure is shown in the error box.
using TWroteInto = std::function<void(const QString& folder)>;
void askandsavepicture(QWidget& parent, const QString& name, const QImage& image, const QString& folder,
                       TWroteInto wrote);

// Puts the picture on the clipboard; false, with nothing copied, when the
// picture could not be taken.
bool copypicture(const QImage& image);
// The same, saying in the error box when nothing was copied.
void copypictureorsay(const QImage& image);
