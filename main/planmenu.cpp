#include "planmenu.h"

#include "main/form1.h"
#include "main/view3dwindow.h"
#include "plan/planpages.h"
#include "plan/plansolid.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "toolkit/controls.h"
#include "toolkit/handlers.h"
#include "toolkit/paintbox.h"
#include "toolkit/panels.h"
#include "toolkit/printout.h"
#include "toolkit/savefile.h"
#include "toolkit/spinedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QPageSize>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Runs then after the handler, when the handler ran to its end.
void after(TNotifyEvent& event, std::function<void()> then)
{
    event = [handler = event, then](QObject* sender) {
        if (handler)
            handler(sender);
        then();
    };
}

QString folderfor(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

// Qt's file dialog keeps its history and looks in a settings file of its
// own. The program keeps no settings, so those files are put where none can
// ever be read or written.
void keepnosettings()
{
    const QString nowhere = QStringLiteral("/dev/null");
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}

} // namespace

TPlanMenu::TPlanMenu(TForm1& form)
    : QObject(&form)
    , form(form)
{
    keepnosettings();
    setObjectName(QStringLiteral("planMenu"));
    menu = new QMenu(&form);
    menu->setObjectName(QStringLiteral("drawingMenu"));
    copyaction = entry(QStringLiteral("Copy Picture"), &TPlanMenu::copypicture);
    savepictureaction = entry(QStringLiteral("Save Picture\u2026"), &TPlanMenu::savepicture);
    saveplanaction = entry(QStringLiteral("Save Plan\u2026"), &TPlanMenu::saveplan);
    addview();
    form.PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(form.PaintBox1, &QWidget::customContextMenuRequested, this, &TPlanMenu::popup);
    follow();
}

// An entry of the menu. What it does runs like a handler: a failure ends in
// the error box and never reaches Qt's event loop.
QAction* TPlanMenu::entry(const QString& text, void (TPlanMenu::*chosen)())
{
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, [this, chosen, action] {
        fire([this, chosen](QObject*) { (this->*chosen)(); }, action);
    });
    return action;
}

// The record follows every handler that draws: what it drew stays shown until
// the next one, whichever page is in front.
void TPlanMenu::follow()
{
    auto sponge = [this] {
        what = form.meng ? TShown{TShown::TSolid::sponge, form.iteration, form.AdvSpinEdit1->Value()} : TShown{};
    };
    auto sphere = [this] {
        what = TShown{TShown::TSolid::sphere, form.sphere->diameter, form.AdvSpinEdit3->Value()};
    };
    after(form.AdvGlowButton1->OnClick, sponge);
    after(form.AdvSpinEdit1->OnChange, sponge);
    after(form.AdvSpinEdit2->OnChange, sphere);
    after(form.AdvSpinEdit3->OnChange, sphere);
}

// The fourth entry opens the 3D view, or closes it when open; closing the
// view by its title bar takes the check mark away.
void TPlanMenu::addview()
{
    view = new TView3DWindow(form);
    viewaction = menu->addAction(QStringLiteral("3D View"));
    viewaction->setCheckable(true);
    connect(viewaction, &QAction::triggered, this, [this](bool open) {
        fire([this, open](QObject*) { open ? view->open() : static_cast<void>(view->close()); }, viewaction);
    });
    connect(view, &TView3DWindow::closed, viewaction, [this] { viewaction->setChecked(false); });
}

bool TPlanMenu::hasplan() const
{
    if (form.AdvOfficePager1->currentWidget() == form.AdvOfficePager11)
        return form.meng != nullptr;
    return form.sphere->diameter > 0;
}

void TPlanMenu::popup(const QPoint& place)
{
    saveplanaction->setEnabled(hasplan() && !writing);
    savepictureaction->setEnabled(!writing);
    menu->popup(form.PaintBox1->mapToGlobal(place));
}

QImage TPlanMenu::picture() const
{
    return form.AdvSmoothPanel1->grab(form.PaintBox1->geometry()).toImage();
}

QString TPlanMenu::picturename() const
{
    const QString layer = QStringLiteral("-layer-%1.png").arg(what.layer);
    switch (what.solid) {
    case TShown::TSolid::sponge:
        return QStringLiteral("menger-sponge-level-%1").arg(what.size) + layer;
    case TShown::TSolid::sphere:
        return QStringLiteral("sphere-%1").arg(what.size) + layer;
    case TShown::TSolid::none:
        break;
    }
    return QStringLiteral("quarrymate.png");
}

void TPlanMenu::copypicture()
{
    QApplication::clipboard()->setImage(picture());
}

void TPlanMenu::savepicture()
{
    asksave(QStringLiteral("Save Picture"), folderfor(QStandardPaths::PicturesLocation), picturename(),
            QStringLiteral("PNG pictures (*.png)"), &TPlanMenu::writepicture);
}

void TPlanMenu::saveplan()
{
    if (!hasplan() || writing)
        return;
    const bool sponge = form.AdvOfficePager1->currentWidget() == form.AdvOfficePager11;
    plan = std::make_shared<const TPlanSolid>(sponge ? plansponge(*form.meng) : plansphere(*form.sphere));
    asksave(QStringLiteral("Save Plan"), folderfor(QStandardPaths::DocumentsLocation),
            QString::fromStdString(plan->filename), QStringLiteral("PDF documents (*.pdf)"), &TPlanMenu::writeplan);
}

void TPlanMenu::asksave(const QString& caption, const QString& folder, const QString& name, const QString& filter,
                        void (TPlanMenu::*save)(const QString&))
{
    auto* dialog = new QFileDialog(&form, caption, folder, filter);
    dialog->setObjectName(QStringLiteral("saveDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QFileInfo(name).suffix());
    dialog->selectFile(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Written once the dialog has closed, so that an error box stands over
    // the window and not over the closing dialog.
    connect(
        dialog, &QFileDialog::fileSelected, this,
        [this, save](const QString& path) { fire([this, save, path](QObject*) { (this->*save)(path); }, this); },
        Qt::QueuedConnection);
    dialog->open();
}

void TPlanMenu::writepicture(const QString& path)
{
    const QImage image = picture();
    const TSaveResult result = savefile(path, [&](QIODevice& device) { return image.save(&device, "PNG"), true; });
    if (!result.saved && !result.cancelled)
        showErrorBox(savefailure(QStringLiteral("picture"), path, result.reason));
}

void TPlanMenu::writeplan(const QString& path)
{
    const std::shared_ptr<const TPlanSolid> solid = plan;
    if (!solid || writing)
        return;
    writing = true;
    TSaveResult result;
    try {
        result = printplan(path, *solid);
    } catch (...) {
        writing = false;
        throw;
    }
    writing = false;
    if (!result.saved && !result.cancelled)
        showErrorBox(savefailure(QStringLiteral("plan"), path, result.reason));
}

TSaveResult TPlanMenu::printplan(const QString& path, const TPlanSolid& solid)
{
    const int pages = planpages(solid);
    QProgressDialog progress(QStringLiteral("Writing the plan\u2026"), QStringLiteral("Cancel"), 0, pages, &form);
    progress.setObjectName(QStringLiteral("planProgress"));
    progress.setWindowTitle(QApplication::applicationDisplayName());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressdelay);
    progress.setValue(0);
    auto draw = [&](TCanvas& canvas, int page, int width, int height) {
        drawplanpage(canvas, solid, page, TPaper{width, height});
    };
    auto written = [&](int done) {
        progress.setLabelText(QStringLiteral("Writing the plan: page %1 of %2").arg(done).arg(pages));
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    return savefile(path, [&](QIODevice& device) {
        return printpdf(device, localpaper(), QString::fromStdString(solid.name), pages, draw, written);
    });
}
