#include "view3dwindow.h"

#include "main/form1.h"
#include "main/view3dpicture.h"
#include "toolkit/handlers.h"
#include "toolkit/paintbox.h"
#include "toolkit/picturefile.h"
#include "toolkit/savefile.h"
#include "view3d/solidcells.h"
#include "view3d/viewtexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString picturesfolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

} // namespace

TView3DWindow::TView3DWindow(TForm1& form)
    : QWidget(nullptr, Qt::Window)
    , form(form)
{
    // A window of its own, outside the form's focus chain: it goes with the
    // form, and never keeps the program running once the form is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(&form, &QObject::destroyed, this, [this] { delete this; });
    setObjectName(QStringLiteral("view3d"));
    setWindowTitle(QStringLiteral("3D View \u2013 Quarrymate"));
    resize(600, 600);
    build();
    form.OnShownChanged = [this](QObject*) { follow(); };
    follow();
}

TView3DWindow::~TView3DWindow() = default;

void TView3DWindow::build()
{
    Picture = new TView3DPicture(this);
    Picture->setObjectName(QStringLiteral("view3dPicture"));
    Picture->draw = [this](TCanvas& canvas, TIsoArea area) { draw(canvas, area); };
    Picture->OnMouseWheelUp = [this](QObject*) { fire(form.PaintBox1->OnMouseWheelUp, form.PaintBox1); };
    Picture->OnMouseWheelDown = [this](QObject*) { fire(form.PaintBox1->OnMouseWheelDown, form.PaintBox1); };
    Line = new QLabel(this);
    Line->setObjectName(QStringLiteral("view3dLine"));
    Line->setWordWrap(true);
    TurnLeft = new QPushButton(QStringLiteral("Turn left"), this);
    TurnRight = new QPushButton(QStringLiteral("Turn right"), this);
    WholeSolid = new QCheckBox(QStringLiteral("Whole solid"), this);
    connect(TurnLeft, &QPushButton::clicked, this, [this] { shielded([this] { turn(1); }); });
    connect(TurnRight, &QPushButton::clicked, this, [this] { shielded([this] { turn(-1); }); });
    connect(WholeSolid, &QCheckBox::toggled, Picture, &TView3DPicture::redraw);
    for (auto [key, quarters] : {std::pair{Qt::Key_Left, 1}, std::pair{Qt::Key_Right, -1}}) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, [this, quarters = quarters] { shielded([this, quarters] { turn(quarters); }); });
        addAction(action);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TurnLeft);
    buttons->addWidget(TurnRight);
    buttons->addStretch(1);
    buttons->addWidget(WholeSolid);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture, 1);
    layout->addWidget(Line);
    layout->addLayout(buttons);
    // Nothing holds the window at a minimum size.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    Picture->setMinimumSize(0, 0);
    Line->setMinimumWidth(0);

    menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("view3dMenu"));
    copyaction = entry(QStringLiteral("Copy Picture"), &TView3DWindow::copypicture);
    saveaction = entry(QStringLiteral("Save Picture\u2026"), &TView3DWindow::savepicture);
    Picture->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Picture, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& place) { menu->popup(Picture->mapToGlobal(place)); });
}

QAction* TView3DWindow::entry(const QString& text, void (TView3DWindow::*chosen)())
{
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, [this, chosen] { shielded([this, chosen] { (this->*chosen)(); }); });
    return action;
}

// Runs inside the handler that drew, as one of its steps: a failure here,
// memory running out above all, is the handler's, and leaves the view saying
// that nothing is drawn. Letting go of the old copy and saying so takes no
// memory of the view's own, so a handler that draws nothing cannot fail here.
void TView3DWindow::follow()
{
    static const QString nothing = QStringLiteral("Nothing drawn yet");
    const TDrawnLayer& drawn = form.shown;
    cells.reset();
    layer = drawn.layer();
    Line->setText(nothing);
    Picture->setAccessibleName(nothing);
    Picture->redraw();
    if (drawn.solid() == TDrawnLayer::TSolid::sponge)
        cells = sponges = TSolidCells::shown(drawn, nullptr, sponges);
    else if (drawn.solid() == TDrawnLayer::TSolid::sphere)
        cells = spheres = TSolidCells::shown(drawn, form.sphere.get(), spheres);
    if (cells)
        showline();
}

void TView3DWindow::turn(int quarters)
{
    turns = ((turns + quarters) % 4 + 4) % 4;
    Picture->redraw();
}

void TView3DWindow::open()
{
    show();
    activateWindow();
}

void TView3DWindow::draw(TCanvas& canvas, TIsoArea area) const
{
    const TSolidCells none;
    drawisometric(canvas, cells ? *cells : none, TIsoSetting{layer, WholeSolid->isChecked(), turns}, area);
}

void TView3DWindow::showline()
{
    const QString text = fromUtf8(viewtexts::line(cells ? *cells : TSolidCells(), layer));
    Line->setText(text);
    Picture->setAccessibleName(text);
}

QImage TView3DWindow::picture() const
{
    return Picture->picture();
}

QString TView3DWindow::picturename() const
{
    return fromUtf8(viewtexts::filename(cells ? *cells : TSolidCells(), layer, WholeSolid->isChecked()));
}

void TView3DWindow::copypicture()
{
    if (!::copypicture(picture()))
        showErrorBox(QStringLiteral("Could not copy the picture: it could not be taken. Nothing was copied."));
}

void TView3DWindow::savepicture()
{
    auto* dialog = new QFileDialog(this, QStringLiteral("Save Picture"), picturesfolder(),
                                   QStringLiteral("PNG pictures (*.png)"));
    dialog->setObjectName(QStringLiteral("saveDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("png"));
    dialog->selectFile(picturename());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Written once the dialog has closed, so that an error box stands over
    // the view and not over the closing dialog.
    connect(
        dialog, &QFileDialog::fileSelected, this,
        [this](const QString& path) { shielded([this, &path] { writepicture(path); }); },
        Qt::QueuedConnection);
    dialog->open();
}

void TView3DWindow::writepicture(const QString& chosen)
{
    const TPictureSaved saved = ::savepicture(chosen, picture());
    if (!saved.result.saved && !saved.result.cancelled)
        showErrorBox(savefailure(QStringLiteral("picture"), saved.path, saved.result.reason));
}

void TView3DWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}
