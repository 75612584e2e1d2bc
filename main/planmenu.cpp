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
#include "toolkit/picturefile.h"
#include "toolkit/printout.h"
#include "toolkit/savefile.h"
#include "toolkit/spinedit.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPageSize>
#include <QProgressDialog>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>

namespace {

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

// The plan's two layouts, offered as the save dialog's two kinds of file.
const QString sheetsfilter = QStringLiteral("Sheets with large cells (*.pdf)");
const QString compactfilter = QStringLiteral("One page per layer (*.pdf)");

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
    setupshortcuts();
}

// An entry of the menu. What it does runs like a handler: a failure ends in
// the error box and never reaches Qt's event loop. Nothing is allocated
// outside that net.
QAction* TPlanMenu::entry(const QString& text, void (TPlanMenu::*chosen)())
{
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, [this, chosen] { shielded([this, chosen] { (this->*chosen)(); }); });
    return action;
}

// The fourth entry opens the 3D view, or closes it when open; closing the
// view by its title bar takes the check mark away. F3 works it from anywhere
// in the window, like the other entries' keys.
void TPlanMenu::addview()
{
    view = new TView3DWindow(form);
    viewaction = menu->addAction(QStringLiteral("3D View"));
    viewaction->setCheckable(true);
    viewaction->setShortcut(QKeySequence(Qt::Key_F3));
    connect(viewaction, &QAction::triggered, this, [this](bool open) {
        shielded([this, open] { open ? view->open() : static_cast<void>(view->close()); });
    });
    connect(view, &TView3DWindow::closed, viewaction, [this] { viewaction->setChecked(false); });
}

bool TPlanMenu::hasplan() const
{
    if (form.AdvOfficePager1->currentWidget() == form.AdvOfficePager11)
        return form.meng != nullptr;
    return form.sphere->heldside() > 0;
}

void TPlanMenu::refresh()
{
    saveplanaction->setEnabled(hasplan() && !writing);
    savepictureaction->setEnabled(!writing);
}

void TPlanMenu::popup(const QPoint& place)
{
    refresh();
    menu->popup(form.PaintBox1->mapToGlobal(place));
}

// The desktop's usual keys; Ctrl+C stays the fields' copy of their text.
void TPlanMenu::setupshortcuts()
{
    copyaction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    savepictureaction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveplanaction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    for (QAction* action : menu->actions())
        shortcutsfor(action);
    // An entry added later gets the same.
    menu->installEventFilter(this);
    form.installEventFilter(this);
}

// The entry is put on the window too, where its shortcut then works whichever
// control has the focus, and its shortcut is shown beside it in the menu.
void TPlanMenu::shortcutsfor(QAction* action)
{
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    form.addAction(action);
}

bool TPlanMenu::eventFilter(QObject* watched, QEvent* event)
{
    bool taken = false;
    shielded([&] {
        if (watched == menu && event->type() == QEvent::ActionAdded)
            shortcutsfor(static_cast<QActionEvent*>(event)->action());
        if (watched != &form)
            return;
        // Sent before any shortcut is looked up: a disabled entry's shortcut
        // then finds it disabled and does nothing.
        if (event->type() == QEvent::ShortcutOverride)
            refresh();
        if (event->type() == QEvent::KeyPress && opensbykeyboard(*static_cast<QKeyEvent*>(event))) {
            keyboardpopup();
            taken = true;
        }
    });
    return taken;
}

// In a field these keys are the field's own, for its edit menu.
bool TPlanMenu::opensbykeyboard(const QKeyEvent& key) const
{
    const bool menukey = key.key() == Qt::Key_Menu && key.modifiers() == Qt::NoModifier;
    const bool shiftf10 = key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
    return (menukey || shiftf10) && !qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

void TPlanMenu::keyboardpopup()
{
    refresh();
    menu->popup(form.PaintBox1->mapToGlobal(QPoint(0, 0)));
    menu->setActiveAction(menu->actions().value(0));
}

QImage TPlanMenu::picture() const
{
    return form.AdvSmoothPanel1->grab(form.PaintBox1->geometry()).toImage();
}

QString TPlanMenu::picturename() const
{
    const TDrawnLayer& shown = form.shown;
    const QString layer = QStringLiteral("-layer-%1.png").arg(shown.layer());
    switch (shown.solid()) {
    case TDrawnLayer::TSolid::sponge:
        return QStringLiteral("menger-sponge-level-%1").arg(shown.level()) + layer;
    case TDrawnLayer::TSolid::sphere:
        return QStringLiteral("sphere-%1").arg(shown.diameter()) + layer;
    case TDrawnLayer::TSolid::none:
        break;
    }
    return QStringLiteral("quarrymate.png");
}

void TPlanMenu::copypicture()
{
    if (!::copypicture(picture()))
        showErrorBox(QStringLiteral("Could not copy the picture: it could not be taken. Nothing was copied."));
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
    QFileDialog* dialog =
        asksave(QStringLiteral("Save Plan"), folderfor(QStandardPaths::DocumentsLocation),
                QString::fromStdString(plan->filename), sheetsfilter + QStringLiteral(";;") + compactfilter,
                &TPlanMenu::writeplan);
    // Taken as the dialog accepts, before the plan is written.
    compact = false;
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, dialog] { shielded([this, dialog] { compact = dialog->selectedNameFilter() == compactfilter; }); });
}

QFileDialog* TPlanMenu::asksave(const QString& caption, const QString& folder, const QString& name,
                                const QString& filter, void (TPlanMenu::*save)(const QString&))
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
        [this, save](const QString& path) { shielded([this, save, &path] { (this->*save)(path); }); },
        Qt::QueuedConnection);
    dialog->open();
    return dialog;
}

void TPlanMenu::writepicture(const QString& chosen)
{
    const TPictureSaved saved = ::savepicture(chosen, picture());
    if (!saved.result.saved && !saved.result.cancelled)
        showErrorBox(savefailure(QStringLiteral("picture"), saved.path, saved.result.reason));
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
    const QSize paper = papersize(localpaper());
    const TPlanPages book(solid, TPaper{paper.width(), paper.height()},
                          compact ? TPlanLayout::compact : TPlanLayout::sheets);
    const int pages = book.count();
    QProgressDialog progress(QStringLiteral("Writing the plan\u2026"), QStringLiteral("Cancel"), 0, pages, &form);
    progress.setObjectName(QStringLiteral("planProgress"));
    progress.setWindowTitle(QApplication::applicationDisplayName());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressdelay);
    progress.setValue(0);
    auto draw = [&](TCanvas& canvas, int page, int, int) { book.draw(canvas, page); };
    auto written = [&](int done) {
        progress.setLabelText(QStringLiteral("Writing the plan: page %1 of %2").arg(done).arg(pages));
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    return savefile(path, [&](QIODevice& device) {
        return printpdf(device, localpaper(), QString::fromStdString(solid.name), pages, draw, written);
    });
}
