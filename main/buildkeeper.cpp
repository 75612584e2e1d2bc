#include "buildkeeper.h"

#include "buildfile/buildreader.h"
#include "buildfile/buildwriter.h"
#include "main/drawingmenu.h"
#include "main/form1.h"
#include "main/view3dwindow.h"
#include "plan/buildstanding.h"
#include "sphere/sphere.h"
#include "toolkit/controls.h"
#include "toolkit/handlers.h"
#include "toolkit/panels.h"
#include "toolkit/savedialog.h"
#include "toolkit/savefile.h"
#include "toolkit/spinedit.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

namespace {

const QString filter = QStringLiteral("Quarrymate build (*.quarrymate)");
// Under the line of what is drawn, on the side panel's grid.
constexpr int lineLeft = 15;
constexpr int rightMargin = 8;

QString fromstd(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The file's bytes, or why they cannot be read; never more than one byte
// past the largest build file, so that a huge file costs no memory.
std::optional<QByteArray> readbytes(const QString& path, QString& reason)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        reason = QStringLiteral("it is a folder");
        return std::nullopt;
    }
    if (!info.exists()) {
        reason = QStringLiteral("it does not exist");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.read(static_cast<qint64>(largestbuildfile) + 1);
    if (file.error() != QFileDevice::NoError) {
        reason = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
        return std::nullopt;
    }
    return bytes;
}

// The local file a drop carries, if it carries exactly one.
QString droppedfile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return QString();
    return data->urls().front().toLocalFile();
}

// Sets the field as a person would and runs its handler even when the text
// stays the same, so that the field's layer is drawn.
void setanddraw(TAdvSpinEdit& field, std::int32_t value)
{
    const QString before = field.text();
    field.SetValue(value);
    if (field.text() == before)
        fire(field.OnChange, &field);
}

} // namespace

TBuildKeeper::TBuildKeeper(TForm1& form)
    : QObject(&form)
    , form(form)
{
    setObjectName(QStringLiteral("buildKeeper"));
    QMenu* menu = form.drawingmenu->menu;
    auto add = [this, menu](const QString& text, const QKeySequence& key, std::function<void()> chosen) {
        QAction* action = menu->addAction(text);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, [chosen] { shielded(chosen); });
        return action;
    };
    builtaction = add(QStringLiteral("Layer Built"), QKeySequence(Qt::CTRL | Qt::Key_B), [this] { togglebuilt(); });
    builtaction->setCheckable(true);
    openaction = add(QStringLiteral("Open Build\u2026"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openbuild(); });
    saveaction = add(QStringLiteral("Save Build\u2026"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { savebuild(); });

    form.BuildStanding = new TLabel(QString(), form.AdvSmoothPanel2);
    form.BuildStanding->setWordWrap(true);
    form.BuildStanding->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.BuildStanding->setAccessibleDescription(QStringLiteral("The layers built and the blocks left to build"));
    form.BuildStanding->hide();

    const std::function<void()> designed = form.drawingmenu->OnRefresh;
    form.drawingmenu->OnRefresh = [this, designed] {
        if (designed)
            designed();
        refresh();
    };
    connect(&form, &TForm1::shownChanged, this, [this] { shielded([this] { showstanding(); }); });
    form.setAcceptDrops(true);
    form.installEventFilter(this);
}

TShape TBuildKeeper::shapeinfront() const
{
    return form.shapeinfront();
}

std::int32_t TBuildKeeper::layerinfront() const
{
    const bool sponge = form.AdvOfficePager1->currentWidget() == form.AdvOfficePager11;
    return (sponge ? form.AdvSpinEdit1 : form.AdvSpinEdit3)->Value();
}

TBuild TBuildKeeper::buildinfront() const
{
    const TShape shape = shapeinfront();
    TBuild build;
    build.kind = shape.kind();
    if (shape.kind() == TShape::TKind::sponge) {
        build.level = shape.level();
    } else {
        build.diameter = shape.diameter();
        build.wall = shape.wall();
        build.dome = shape.dome();
    }
    build.layer = std::clamp(layerinfront(), 0, std::max(shape.layers() - 1, 0));
    build.built = marks.of(shape);
    build.place = places.of(shape);
    return build;
}

void TBuildKeeper::refresh()
{
    const TShape shape = shapeinfront();
    const std::int32_t layer = layerinfront();
    const bool markable = !shape.nothing() && layer >= 0 && layer < shape.layers();
    builtaction->setEnabled(markable);
    builtaction->setChecked(markable && marks.built(shape, layer));
    saveaction->setEnabled(!shape.nothing());
}

void TBuildKeeper::togglebuilt()
{
    refresh();
    if (!builtaction->isEnabled())
        return;
    const TShape shape = shapeinfront();
    const std::int32_t layer = layerinfront();
    marks.toggle(shape, layer);
    builtaction->setChecked(marks.built(shape, layer));
    showtitle();
    // The line of what is drawn says "built" when the drawing is of it.
    if (form.shown.shape() == shape)
        form.noteshown(form.shown);
}

void TBuildKeeper::setplace(const TShape& shape, const TWorldPlace& place)
{
    places.set(shape, place);
    showtitle();
    if (form.shown.shape() == shape)
        form.noteshown(form.shown);
}

void TBuildKeeper::showstanding()
{
    TLabel* line = form.BuildStanding;
    const TShape& shape = form.shown.shape();
    form.view3d->showbuilt(marks.of(shape));
    const bool marked = !form.shown.nothing() && !marks.of(shape).empty();
    const bool wasshown = !line->isHidden();
    const int height = line->height();
    if (marked) {
        // What is left starts a row of its own, and a figure stays with its
        // word and the stacks together, where the rows wrap; a screen reader
        // reads it as one line.
        const QString standing = fromstd(buildstanding(shape, marks.of(shape)));
        QString rows = standing;
        rows.replace(QStringLiteral(". Left: "), QStringLiteral(".\nLeft: "));
        for (const QString& word : {QStringLiteral(" block"), QStringLiteral(" stack"), QStringLiteral(" + ")})
            rows.replace(word, QString(word).replace(u' ', QChar(0x00A0)));
        line->setText(rows);
        line->setAccessibleName(standing);
        const int width = form.AdvSmoothPanel2->width() - lineLeft - rightMargin;
        line->resize(width, line->heightForWidth(width));
        line->show();
    } else {
        line->hide();
        line->clear();
    }
    if (marked != wasshown || line->height() != height)
        form.placepointerlines();
}

void TBuildKeeper::showtitle()
{
    if (file.isEmpty())
        return;
    form.setWindowModified(unsaved());
}

void TBuildKeeper::savebuild(const std::function<void()>& after)
{
    const TShape shape = shapeinfront();
    if (shape.nothing())
        return;
    if (!file.isEmpty() && fileshape == shape) {
        if (write(file, buildinfront()) && after)
            after();
        return;
    }
    askwhere(after);
}

void TBuildKeeper::askwhere(const std::function<void()>& after)
{
    const TBuild build = buildinfront();
    const QString folder = !lastfolder.isEmpty() && QDir(lastfolder).exists()
                               ? lastfolder
                               : standardfolder(QStandardPaths::DocumentsLocation);
    const QString name = fromstd(build.shape().filestem()) + QStringLiteral(".quarrymate");
    asksave(form, QStringLiteral("Save Build"), folder, name, {filter},
            [this, build, after](const QString& path, const QString&) {
                if (write(path, build) && after)
                    after();
            });
}

bool TBuildKeeper::write(const QString& path, const TBuild& build)
{
    const std::string bytes = writebuild(build);
    const QString folder = QFileInfo(path).absolutePath();
    const TWriteResult result = savefile(path, [&bytes](QIODevice& device) {
        const auto size = static_cast<qint64>(bytes.size());
        return device.write(bytes.data(), size) == size ? TWriteResult::done() : TWriteResult::failed(QString());
    });
    if (!result.wrote) {
        if (!result.cancelled)
            showErrorBox(savefailure(QStringLiteral("build"), path, result.reason));
        return false;
    }
    lastfolder = folder;
    file = QFileInfo(path).absoluteFilePath();
    fileshape = build.shape();
    marks.saved(fileshape);
    places.saved(fileshape);
    form.setWindowFilePath(file);
    form.setWindowTitle(QFileInfo(file).fileName() + QStringLiteral("[*] \u2013 Quarrymate"));
    showtitle();
    return true;
}

void TBuildKeeper::whensaved(const std::function<void()>& next)
{
    if (!unsaved()) {
        next();
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quarrymate"), QStringLiteral("Save changes to the build?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &form);
    box.setObjectName(QStringLiteral("saveChangesBox"));
    const bool marked = marks.unsaved();
    const bool placed = places.unsaved();
    box.setInformativeText(marked && placed ? QStringLiteral("Layers marked built and places in the world have not been saved.")
                           : placed         ? QStringLiteral("Places in the world have not been saved.")
                                            : QStringLiteral("Layers marked built have not been saved."));
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    if (answer == QMessageBox::Save && shapeinfront().nothing())
        showErrorBox(QStringLiteral("Nothing was saved: the page in front holds no solid to save the build of."));
    else if (answer == QMessageBox::Save)
        savebuild(next);
    else if (answer == QMessageBox::Discard)
        next();
}

void TBuildKeeper::openbuild()
{
    whensaved([this] {
        const QString folder = !lastfolder.isEmpty() && QDir(lastfolder).exists()
                                   ? lastfolder
                                   : standardfolder(QStandardPaths::DocumentsLocation);
        auto* dialog = new QFileDialog(&form, QStringLiteral("Open Build"), folder, filter);
        dialog->setObjectName(QStringLiteral("openDialog"));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
            // Run once the dialog has closed, so an error box stands over the window.
            QMetaObject::invokeMethod(this, [this, path] { shielded([this, path] { openfile(path); }); },
                                      Qt::QueuedConnection);
        });
        dialog->open();
    });
}

void TBuildKeeper::openrequested(const QString& path)
{
    whensaved([this, path] { openfile(path); });
}

bool TBuildKeeper::openfile(const QString& path)
{
    QString reason;
    const std::optional<QByteArray> bytes = readbytes(path, reason);
    std::optional<TBuild> build;
    if (bytes) {
        TBuildRead read = readbuild(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
        build = std::move(read.build);
        reason = fromstd(read.reason);
    }
    if (!build) {
        showErrorBox(QStringLiteral("Could not open \u201C%1\u201D: %2.").arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    marks.replace(build->shape(), build->built);
    places.opened(build->shape(), build->place);
    file = QFileInfo(path).absoluteFilePath();
    fileshape = build->shape();
    lastfolder = QFileInfo(file).absolutePath();
    form.setWindowFilePath(file);
    form.setWindowTitle(QFileInfo(file).fileName() + QStringLiteral("[*] \u2013 Quarrymate"));
    showtitle();
    apply(*build);
    return true;
}

// The fields are set as a person sets them, and their handlers run in
// their own steps: the sponge is reset and iterated to its level, the
// sphere's fields take their values, and the layer field is drawn last.
void TBuildKeeper::apply(const TBuild& build)
{
    if (build.kind == TShape::TKind::sponge) {
        form.AdvOfficePager1->setCurrentWidget(form.AdvOfficePager11);
        if (!form.meng || form.iteration != build.level) {
            if (form.meng)
                fire(form.AdvGlowButton2->OnClick, form.AdvGlowButton2);
            for (std::int32_t level = 0; level < build.level; ++level)
                fire(form.AdvGlowButton1->OnClick, form.AdvGlowButton1);
        }
        setanddraw(*form.AdvSpinEdit1, build.layer);
        return;
    }
    form.AdvOfficePager1->setCurrentWidget(form.AdvOfficePager12);
    form.AdvSpinEdit2->SetValue(build.diameter);
    form.AdvSpinEdit4->SetValue(build.wall);
    form.CheckBox1->setChecked(build.dome);
    setanddraw(*form.AdvSpinEdit3, build.layer);
}

void TBuildKeeper::openarguments(const QStringList& arguments)
{
    if (arguments.size() > 1)
        openfile(arguments.at(1));
}

bool TBuildKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &form)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        if (closing || !unsaved())
            return false;
        event->ignore();
        shielded([this] {
            whensaved([this] {
                closing = true;
                QMetaObject::invokeMethod(&form, [this] { form.close(); }, Qt::QueuedConnection);
            });
        });
        return true;
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (droppedfile(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedfile(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        // Opened once the drop is over, so that its questions and boxes
        // do not run inside the drag.
        QMetaObject::invokeMethod(this, [this, path] { shielded([this, path] { openrequested(path); }); },
                                  Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}
