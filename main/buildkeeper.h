#pragma once

#include "buildfile/build.h"
#include "buildfile/buildrecords.h"
#include "solid/shape.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QEvent;
class TForm1;

// The window's build files: every solid's record of the run (its marks, its
// place, its file); "Layer Built", "Open Build…" and "Save Build…" in the
// drawing area's menu; the last file's name in the window's title, with the
// desktop's marker while its solid has changes not saved; the question "Save
// changes to the build?", naming each solid with unsaved changes, before the
// window closes or another build opens; and a build file opened from the
// command line or dropped on the window. A file that cannot be opened, or
// is not an ordinary file, changes nothing in the window.
class TBuildKeeper : public QObject
{
    Q_OBJECT

public:
    // Made once the window's menu is, and going with the window.
    explicit TBuildKeeper(TForm1& form);

    // Each solid's marks and place in the world, and its file.
    TBuildRecords records;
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
    // "Save Build…": the solid in front, to its file without asking once it
    // has one, else asking where; then runs after, if it wrote.
    void savebuild(const std::function<void()>& after = nullptr);
    // "Open Build…": asks about unsaved changes, then which file.
    void openbuild();
    // Opens that file once unsaved changes are saved or discarded.
    void openrequested(const QString& path);
    // Reads the file and puts the window where it says; a file that is not
    // a build, or not an ordinary file, is named in an error box and
    // changes nothing. Says whether it opened.
    bool openfile(const QString& path);

    // The file saved or opened last, empty until one is.
    QString path() const { return file; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks "Save changes to the build?" while any solid has changes not
    // saved, naming each: Save saves each to its own file and then goes on,
    // Discard forgets them and goes on, Cancel stops; with several solids,
    // "One by One…" asks about each in turn.
    void whensaved(const std::function<void()>& next);
    void askeach(std::vector<TShape> solids, const std::function<void()>& next);
    void saveeach(std::vector<TShape> solids, const std::function<void()>& next);
    void discard(const std::vector<TShape>& solids);
    // The solid's build to its file, or asking where while it has none.
    void save(const TShape& shape, const std::function<void()>& after);
    TBuild buildof(const TShape& shape) const;
    bool write(const QString& path, const TBuild& build);
    void askwhere(const TBuild& build, const std::function<void()>& after);
    void apply(const TBuild& build);
    void applyshape(const TBuild& build);
    // The line under the figures, for the solid drawn.
    void showstanding();
    // The title's marker follows: the marks or place of the file's solid
    // not saved.
    void showtitle();
    void refresh();

    TForm1& form;
    QString file;
    // The solid the title's file holds.
    TShape fileshape;
    QString lastfolder;
    // The window may close: its question has been answered.
    bool closing = false;
};
