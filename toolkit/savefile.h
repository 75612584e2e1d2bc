#pragma once

#include "toolkit/writeresult.h"

#include <QString>

#include <functional>

class QIODevice;

// Writing one file so that it appears whole or not at all: everything goes
// to a temporary file beside it, which takes the name only once all is
// written. A failure or a cancel leaves an existing file as it was and no
// partial file behind.

// Fills the device; says whether it wrote everything, was cancelled or failed.
using TWriter = std::function<TWriteResult(QIODevice& device)>;

TWriteResult savefile(const QString& path, const TWriter& write);

// The error box's text for a file that could not be saved.
QString savefailure(const QString& what, const QString& path, const QString& reason);
