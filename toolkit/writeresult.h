#pragma once

#include <QString>

// How writing ended, for whatever writes: a file, a PDF's pages, a picture's
// bytes. Written whole, cancelled by the person, or failed for a reason given
// in plain words.
struct TWriteResult {
    bool wrote = false;
    bool cancelled = false;
    // Why nothing was written, in plain words, when neither.
    QString reason;

    static TWriteResult done() { return {true, false, QString()}; }
    static TWriteResult stopped() { return {false, true, QString()}; }
    static TWriteResult failed(const QString& why) { return {false, false, why}; }
};
