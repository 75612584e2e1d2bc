#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writing one file so that it appears whole or not at all: everything goes
// to a temporary file beside it, which takes the name only once all is
// written. A failure or a cancel leaves an existing file as it was and no
// partial file behind.

struct TSaveResult {
    bool saved = false;
    bool cancelled = false;
    // Why the file could not be written, in plain words, when neither.
    QString reason;
};

// write fills the device and returns false to cancel.
TSaveResult savefile(const QString& path, const std::function<bool(QIODevice&)>& write);

// The error box's text for a file that could not be saved.
QString savefailure(const QString& what, const QString& path, const QString& reason);
