#include "buildkeeper.h"

#include "buildfile/buildreader.h"
#include "buildfile/buildwriter.h"
#include "main/drawingmenu.h"
#include "main/form1.h"
#include "main/shapespage.h"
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
#include <QComboBox>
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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace {

const QString filter = QStringLiteral("Quarrymate build (*.quarrymate)");
// Under the line of what is drawn, on the side panel's grid.
constexpr int lineLeft = 15;
constexpr int rightMargin = 8;

QString fromstd(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Why a file that is there is not one to read: a folder, or a pipe, socket,
// device or terminal, whose reading could wait for ever.
QString notordinary(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    return S_ISREG(mode) ? QString() : QStringLiteral("it is not an ordinary file");
}

// The file's bytes, or why they cannot be read; never more than one byte
// past the largest build file, so that a huge file costs no memory. The file
// is opened without waiting and then looked at, so that nothing but an
// ordinary file is ever read, even one put in the place of another meanwhile.
std::optional<QByteArray> readbytes(const QString& path, QString& reason)
{
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT)
            reason = QStringLiteral("it does not exist");
        else if (::stat(name.constData(), &status) == 0 && !notordinary(status.st_mode).isEmpty())
            reason = notordinary(status.st_mode);
        else
            reason = QStringLiteral("it cannot be read (%1)").arg(qt_error_string(error));
        return std::nullopt;
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        reason = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
        return std::nullopt;
    }
    if (::fstat(descriptor, &status) != 0) {
        reason = QStringLiteral("it cannot be read (%1)").arg(qt_error_string(errno));
        return std::nullopt;
    }
    if (reason = notordinary(status.st_mode); !reason.isEmpty())
        return std::nullopt;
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
    QWidget* page = form.AdvOfficePager1->currentWidget();
    if (page == form.shapespage->page)
        return form.shapespage->LayerField->Value();
    return (page == form.AdvOfficePager11 ? form.AdvSpinEdit1 : form.AdvSpinEdit3)->Value();
}

TBuild TBuildKeeper::buildinfront() const
{
    const TShape shape = shapeinfront();
    TBuild build = records.build(shape);
    build.layer = std::clamp(layerinfront(), 0, std::max(shape.layers() - 1, 0));
    return build;
}

TBuild TBuildKeeper::buildof(const TShape& shape) const
{
    return shape == shapeinfront() ? buildinfront() : records.build(shape);
}

void TBuildKeeper::refresh()
{
    const TShape shape = shapeinfront();
    const std::int32_t layer = layerinfront();
    const bool markable = !shape.nothing() && layer >= 0 && layer < shape.layers();
    builtaction->setEnabled(markable);
    builtaction->setChecked(markable && records.built(shape, layer));
    saveaction->setEnabled(!shape.nothing());
}

void TBuildKeeper::togglebuilt()
{
    refresh();
    if (!builtaction->isEnabled())
        return;
    const TShape shape = shapeinfront();
    const std::int32_t layer = layerinfront();
    records.toggle(shape, layer);
    builtaction->setChecked(records.built(shape, layer));
    showtitle();
    // The line of what is drawn says "built" when the drawing is of it.
    if (form.shown.shape() == shape)
        form.noteshown(form.shown);
}

void TBuildKeeper::setplace(const TShape& shape, const TWorldPlace& place)
{
    records.setplace(shape, place);
    showtitle();
    if (form.shown.shape() == shape)
        form.noteshown(form.shown);
}

void TBuildKeeper::showstanding()
{
    TLabel* line = form.BuildStanding;
    const TShape& shape = form.shown.shape();
    records.showlayer(shape, form.shown.layer());
    form.view3d->showbuilt(records.marks(shape));
    const bool marked = !form.shown.nothing() && !records.marks(shape).empty();
    const bool wasshown = !line->isHidden();
    const int height = line->height();
    if (marked) {
        // What is left starts a row of its own, and a figure stays with its
        // word and the stacks together, where the rows wrap; a screen reader
        // reads it as one line.
        const QString standing = fromstd(buildstanding(shape, records.marks(shape)));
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
    form.setWindowModified(records.unsaved(fileshape));
}

void TBuildKeeper::savebuild(const std::function<void()>& after)
{
    const TShape shape = shapeinfront();
    if (!shape.nothing())
        save(shape, after);
}

void TBuildKeeper::save(const TShape& shape, const std::function<void()>& after)
{
    const std::string& kept = records.of(shape).file;
    if (kept.empty()) {
        askwhere(buildof(shape), after);
        return;
    }
    if (write(fromstd(kept), buildof(shape)) && after)
        after();
}

void TBuildKeeper::askwhere(const TBuild& build, const std::function<void()>& after)
{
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
    records.saved(fileshape, file.toStdString());
    form.setWindowFilePath(file);
    form.setWindowTitle(QFileInfo(file).fileName() + QStringLiteral("[*] \u2013 Quarrymate"));
    showtitle();
    return true;
}

void TBuildKeeper::whensaved(const std::function<void()>& next)
{
    const std::vector<TShape> solids = records.unsaved();
    if (solids.empty()) {
        next();
        return;
    }
    const bool several = solids.size() > 1;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quarrymate"),
                    several ? QStringLiteral("Save changes to the builds?") : QStringLiteral("Save changes to the build?"),
                    (several ? QMessageBox::SaveAll : QMessageBox::Save) | QMessageBox::Discard | QMessageBox::Cancel,
                    &form);
    box.setObjectName(QStringLiteral("saveChangesBox"));
    QStringList lines;
    for (const TShape& shape : solids)
        lines << fromstd(records.changewords(shape));
    box.setInformativeText(lines.join(u'\n'));
    QAbstractButton* each = nullptr;
    if (several) {
        box.button(QMessageBox::Discard)->setText(QStringLiteral("Discard All"));
        each = box.addButton(QStringLiteral("One by One\u2026"), QMessageBox::ActionRole);
    }
    box.setDefaultButton(several ? QMessageBox::SaveAll : QMessageBox::Save);
    box.exec();
    const QMessageBox::StandardButton answer = box.standardButton(box.clickedButton());
    if (each && box.clickedButton() == each) {
        askeach(solids, next);
    } else if (answer == QMessageBox::Save || answer == QMessageBox::SaveAll) {
        saveeach(solids, next);
    } else if (answer == QMessageBox::Discard) {
        discard(solids);
        next();
    }
}

// Each solid's question in turn, its name and what would be lost in it.
void TBuildKeeper::askeach(std::vector<TShape> solids, const std::function<void()>& next)
{
    if (solids.empty()) {
        next();
        return;
    }
    const TShape shape = solids.front();
    solids.erase(solids.begin());
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quarrymate"),
                    QStringLiteral("Save changes to %1?").arg(fromstd(shape.name())),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &form);
    box.setObjectName(QStringLiteral("saveOneBox"));
    box.setInformativeText(fromstd(records.changewords(shape)));
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    if (answer == QMessageBox::Save) {
        save(shape, [this, solids, next] { askeach(solids, next); });
    } else if (answer == QMessageBox::Discard) {
        discard({shape});
        askeach(solids, next);
    }
}

// One after the other, each once the one before has been written; a save
// cancelled or failed stops the rest.
void TBuildKeeper::saveeach(std::vector<TShape> solids, const std::function<void()>& next)
{
    if (solids.empty()) {
        next();
        return;
    }
    const TShape shape = solids.front();
    solids.erase(solids.begin());
    save(shape, [this, solids, next] { saveeach(solids, next); });
}

void TBuildKeeper::discard(const std::vector<TShape>& solids)
{
    for (const TShape& shape : solids)
        records.discard(shape);
    showtitle();
    form.noteshown(form.shown);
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
    file = QFileInfo(path).absoluteFilePath();
    records.opened(*build, file.toStdString());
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
// sphere's or the shape's fields take their values, and the layer field is
// drawn last.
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
    if (build.shape().boxed()) {
        applyshape(build);
        return;
    }
    form.AdvOfficePager1->setCurrentWidget(form.AdvOfficePager12);
    form.AdvSpinEdit2->SetValue(build.diameter);
    form.AdvSpinEdit4->SetValue(build.wall);
    form.CheckBox1->setChecked(build.dome);
    setanddraw(*form.AdvSpinEdit3, build.layer);
}

// The Shapes page's: the shape and its box, then the choices it has, the
// wall once its bound follows the shape, and the layer drawn last.
void TBuildKeeper::applyshape(const TBuild& build)
{
    TShapesPage& page = *form.shapespage;
    form.AdvOfficePager1->setCurrentWidget(page.page);
    const TShape::TKind kinds[] = {TShape::TKind::ellipsoid, TShape::TKind::cylinder, TShape::TKind::cone,
                                   TShape::TKind::torus};
    page.ShapeBox->setCurrentIndex(static_cast<int>(std::find(std::begin(kinds), std::end(kinds), build.kind) - kinds));
    page.WidthField->SetValue(build.width);
    page.DepthField->SetValue(build.depth);
    page.HeightField->SetValue(build.height);
    if (build.kind == TShape::TKind::ellipsoid)
        page.DomeBox->setChecked(build.dome);
    if (build.kind == TShape::TKind::cylinder) {
        page.AxisBox->setCurrentIndex(static_cast<int>(build.axis));
        page.OpenEndsBox->setChecked(build.openends);
    }
    page.WallField->SetValue(build.wall);
    setanddraw(*page.LayerField, build.layer);
}

bool TBuildKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &form)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        if (closing || records.unsaved().empty())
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
