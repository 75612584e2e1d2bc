#pragma once

#include "buildfile/build.h"
#include "buildfile/buildmarks.h"
#include "buildfile/worldplaces.h"
#include "solid/shape.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QEvent;
class TForm1;

// The window's build file: the marks of the layers built, kept for every
// solid marked in the run; "Layer Built", "Open Build…" and "Save Build…"
// in the drawing area's menu; the file's name in the window's title, with
// the desktop's marker while marks are not saved; the question "Save
// changes to the build?" before the window closes or another build opens;
// and a build file opened from the command line or dropped on the window.
// A file that cannot be opened changes nothing in the window.
class TBuildKeeper : public QObject
{
    Q_OBJECT

public:
    // Made once the window's menu is, and going with the window.
    explicit TBuildKeeper(TForm1& form);

    TBuildMarks marks;
    // Each solid's place in the world; the build file keeps its solid's.
    TWorldPlaces places;
    QAction* builtaction;
    QAction* openaction;
    QAction* saveaction;

    // The solid of the page in front and the layer its field shows; nothing
    // while that solid has no layers.
    TShape shapeinfront() const;
    std::int32_t layerinfront() const;
    // The build of the page in front, as a file keeps it.
    TBuild buildinfront() const;

    // "Layer Built": marks the shown layer of the page in front, or takes
    // the mark away.
    void togglebuilt();
    // Gives the solid shown its place in the world, or takes it away.
    void setplace(const TShape& shape, const TWorldPlace& place);
    // "Save Build…": to the build's file without asking once it has one,
    // else asking where; then runs after, if it wrote.
    void savebuild(const std::function<void()>& after = nullptr);
    // "Open Build…": asks about unsaved marks, then which file.
    void openbuild();
    // Opens that file once unsaved marks are saved or discarded.
    void openrequested(const QString& path);
    // Reads the file and puts the window where it says; a file that is not
    // a build is named in an error box and changes nothing. Says whether it
    // opened.
    bool openfile(const QString& path);
    // The start-up's arguments: a build file after the program's name.
    void openarguments(const QStringList& arguments);

    // The build's file, empty until one is saved or opened.
    QString path() const { return file; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks "Save changes to the build?" while marks are not saved: Save
    // saves and then goes on, Discard goes on, Cancel stops.
    void whensaved(const std::function<void()>& next);
    bool write(const QString& path, const TBuild& build);
    void askwhere(const std::function<void()>& after);
    void apply(const TBuild& build);
    // The line under the figures, for the solid drawn.
    void showstanding();
    // The title's marker follows: marks or places not saved.
    void showtitle();
    bool unsaved() const { return marks.unsaved() || places.unsaved(); }
    void refresh();

    TForm1& form;
    QString file;
    // The solid the file holds, which Ctrl+S saves again without asking.
    TShape fileshape;
    QString lastfolder;
    // The window may close: its question has been answered.
    bool closing = false;
};
