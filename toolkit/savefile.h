#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writing one file so that it appears whole or not at all: everything goes
// to a temporary file beside it, which takes the name only once all is
// written. A failure or a cancel leaves an existing file as it was and no
// partial file behind.

// How a save, or the writer that fills its file, ended: written whole,
// cancelled by the person, or failed for a reason given in plain words.
struct TSaveResult {
    bool saved = false;
    bool cancelled = false;
    // Why the file could not be written, in plain words, when neither.
    QString reason;

    static TSaveResult written() { return {true, false, QString()}; }
    static TSaveResult stopped() { return {false, true, QString()}; }
    static TSaveResult failed(const QString& why) { return {false, false, why}; }
};

// Fills the device; says whether it wrote everything, was cancelled or failed.
using TWriter = std::function<TSaveResult(QIODevice& device)>;

TSaveResult savefile(const QString& path, const TWriter& write);

// The error box's text for a file that could not be saved.
QString savefailure(const QString& what, const QString& path, const QString& reason);
