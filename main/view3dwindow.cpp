#include "view3dwindow.h"

#include "main/savefolders.h"
#include "main/view3dpicture.h"
#include "main/windowshortcuts.h"
#include "toolkit/controls.h"
#include "toolkit/handlers.h"
#include "toolkit/picturefile.h"
#include "toolkit/texts.h"
#include "solid/cellstore.h"
#include "solid/shaperows.h"
#include "solid/solidcells.h"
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

TView3DWindow::TView3DWindow(TSaveFolders& folders, TCellStore& store, const QWidget& window)
    : QWidget(nullptr, Qt::Window)
    , store(store)
    , folders(folders)
    , beside(window)
{
    // A window of its own, outside the main window's focus chain, that never
    // keeps the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("view3d"));
    setWindowTitle(QStringLiteral("3D View \u2013 Quarrymate"));
    resize(600, 600);
    build();
    follow(TShape(), 0);
}

TView3DWindow::~TView3DWindow() = default;

void TView3DWindow::build()
{
    Picture = new TView3DPicture(this);
    Picture->setObjectName(QStringLiteral("view3dPicture"));
    Picture->draw = [this](TCanvas& canvas, TIsoArea area) { draw(canvas, area); };
    Picture->OnMouseWheelUp = [this](QObject*) { fire(OnMouseWheelUp, this); };
    Picture->OnMade = [this](bool made) {
        if (made)
            showline();
        else
            Line->setText(QStringLiteral("The picture could not be made: there is not enough memory for it."));
    };
    Picture->OnMouseWheelDown = [this](QObject*) { fire(OnMouseWheelDown, this); };
    Line = new QLabel(this);
    Line->setObjectName(QStringLiteral("view3dLine"));
    Line->setWordWrap(true);
    TurnLeft = new QPushButton(QStringLiteral("Turn left"), this);
    TurnRight = new QPushButton(QStringLiteral("Turn right"), this);
    WholeSolid = new QCheckBox(QStringLiteral("Whole solid"), this);
    connect(TurnLeft, &QPushButton::clicked, this, [this] { shielded([this] { turn(1); }); });
    connect(TurnRight, &QPushButton::clicked, this, [this] { shielded([this] { turn(-1); }); });
    connect(WholeSolid, &QCheckBox::toggled, this, [this] {
        shielded([this] {
            Picture->redraw();
            if (cells || rows)
                showline();
        });
    });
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
    copyaction = entry(QStringLiteral("Copy Picture"), &TView3DWindow::copyviewpicture);
    saveaction = entry(QStringLiteral("Save Picture\u2026"), &TView3DWindow::saveviewpicture);
    copyaction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    saveaction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    new TWindowShortcuts(*this, *menu, [] {}, [this] {
        menu->popup(Picture->mapToGlobal(QPoint(0, 0)));
        menu->setActiveAction(menu->actions().value(0));
    });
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

// Runs inside the handler that drew. Letting go of the old copy and saying
// so takes no memory of the view's own, so a failure to make the new one
// leaves the view saying that nothing is drawn; and while the view is
// closed, nothing is made at all.
void TView3DWindow::follow(const TShape& shape, std::int32_t shownlayer)
{
    followed = shape;
    layer = shownlayer;
    if (isVisible())
        takecells();
}

void TView3DWindow::showbuilt(const std::set<std::int32_t>& layers)
{
    std::vector<bool> marked;
    for (const std::int32_t l : layers) {
        if (l < 0)
            continue;
        if (static_cast<std::size_t>(l) >= marked.size())
            marked.resize(static_cast<std::size_t>(l) + 1);
        marked[static_cast<std::size_t>(l)] = true;
    }
    if (marked == built)
        return;
    built = marked;
    Picture->redraw();
}

void TView3DWindow::takecells()
{
    static const QString nothing = QStringLiteral("Nothing drawn yet");
    Picture->redraw();
    if ((cells || rows) && heldshape() == followed) {
        showline();
        return;
    }
    cells.reset();
    rows.reset();
    Line->setText(nothing);
    Picture->setAccessibleName(nothing);
    if (followed.nothing())
        return;
    if (followed.boxed())
        rows = TShapeRows::of(followed);
    else
        cells = store.of(followed);
    showline();
}

TShape TView3DWindow::heldshape() const
{
    return cells ? cells->shape() : rows ? rows->shape() : TShape();
}

void TView3DWindow::turn(int quarters)
{
    turns = ((turns + quarters) % 4 + 4) % 4;
    Picture->redraw();
}

void TView3DWindow::openbeside()
{
    if (!opened) {
        // Sized and placed against one screen: the main window's.
        setScreen(beside.screen());
        fitscreen(*this);
        placebeside(*this, beside);
    }
    opened = true;
    show();
    activateWindow();
}

// The cells are made as the view opens, in the handler that opened it.
void TView3DWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    shielded([this] { takecells(); });
}

void TView3DWindow::draw(TCanvas& canvas, TIsoArea area) const
{
    const TIsoSetting setting{layer, WholeSolid->isChecked(), turns, built};
    if (rows) {
        drawisometric(canvas, *rows, setting, area);
        return;
    }
    const TSolidCells none;
    drawisometric(canvas, cells ? *cells : none, setting, area);
}

void TView3DWindow::showline()
{
    const bool whole = WholeSolid->isChecked();
    const TShape shown = heldshape();
    const std::string words = cells ? (whole ? viewtexts::wholeline(*cells, layer) : viewtexts::line(*cells, layer))
                                    : (whole ? viewtexts::wholeline(shown, layer) : viewtexts::line(shown, layer));
    const QString text = fromUtf8(words);
    Line->setText(text);
    Picture->setAccessibleName(text);
}

QImage TView3DWindow::picture() const
{
    return Picture->picture();
}

QString TView3DWindow::picturename() const
{
    return fromUtf8(viewtexts::filename(heldshape(), layer, WholeSolid->isChecked()));
}

void TView3DWindow::copyviewpicture()
{
    copypictureorsay(picture());
}

void TView3DWindow::saveviewpicture()
{
    folders.askpicture(*this, picturename(), picture());
}

void TView3DWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}
