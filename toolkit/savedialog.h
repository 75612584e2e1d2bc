#pragma once

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

// The program's one save dialog, for pictures, plans and whatever else the
// window writes: Qt's own dialog (the same on every desktop), asking before
// it replaces a file, and handing the name over only once it has closed, so
// that an error box stands over the window and not over the closing dialog.

// The desktop's folder of that kind where it exists, else the home folder.
QString standardfolder(QStandardPaths::StandardLocation location);

// What the person chose: the file's name as it will be written, and the
// type chosen in "Files of type".
using TSaveChosen = std::function<void(const QString& path, const QString& filter)>;
// The name a typed name is written under, with the type chosen, when it is
// not that name itself.
using TFinalName = std::function<QString(const QString& typed, const QString& filter)>;

// Opens the dialog over parent, in folder, with name filled in and the first
// of filters chosen. chosen runs as a handler once the dialog has closed, and
// only when the person agreed to replace the file that will be written: the
// dialog asks once, about the name finalname gives (the typed name itself
// without it), and a "No" goes back to the dialog with the name kept. A name
// typed without an ending gets the ending of the type chosen in "Files of
// type". Where names gives one name a filter, choosing that filter shows its
// name in place of another one of names, and leaves a name typed alone.
QFileDialog* asksave(QWidget& parent, const QString& caption, const QString& folder, const QString& name,
                     const QStringList& filters, TSaveChosen chosen, TFinalName finalname = nullptr,
                     const QStringList& names = {});

// A typed name with an ending added: "g" and "g." both give "g.obj".
QString withending(const QString& typed, const QString& suffix);
