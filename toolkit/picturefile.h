#pragma once

#include "toolkit/savefile.h"

#include <QString>

class QImage;

// Taking a picture out of the window: into a file in the format its name asks
// for, or onto the clipboard.

// What saving a picture did, and the file it went to: the name chosen where
// Qt has a writer for the format that name asks for (JPEG, BMP, WebP…), else
// that name with ".png" added, so that a file's content always matches its
// name. A picture that could not be taken (null) is a failure, and the file
// stays as it was.
struct TPictureSaved {
    QString path;
    TSaveResult result;
};
TPictureSaved savepicture(const QString& chosen, const QImage& image);

// Puts the picture on the clipboard; false, with nothing copied, when the
// picture could not be taken.
bool copypicture(const QImage& image);
