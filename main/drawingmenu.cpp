#include "drawingmenu.h"

#include "main/windowshortcuts.h"
#include "toolkit/handlers.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

TDrawingMenu::TDrawingMenu(QWidget& window, QWidget& drawing)
    : QObject(&window)
    , drawing(drawing)
{
    setObjectName(QStringLiteral("drawingMenuEntries"));
    menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("drawingMenu"));
    copyaction = entry(QStringLiteral("Copy Picture"), &TDrawingMenu::OnCopyPicture);
    savepictureaction = entry(QStringLiteral("Save Picture\u2026"), &TDrawingMenu::OnSavePicture);
    saveplanaction = entry(QStringLiteral("Save Plan\u2026"), &TDrawingMenu::OnSavePlan);
    savemodelaction = entry(QStringLiteral("Save Model\u2026"), &TDrawingMenu::OnSaveModel);
    viewaction = menu->addAction(QStringLiteral("3D View"));
    viewaction->setCheckable(true);
    connect(viewaction, &QAction::triggered, this, [this](bool open) {
        shielded([this, open] {
            if (OnView)
                OnView(open);
        });
    });
    placeaction = entry(QStringLiteral("Place in the World\u2026"), &TDrawingMenu::OnPlace);
    // The desktop's usual keys; Ctrl+C stays the fields' copy of their text.
    copyaction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    savepictureaction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveplanaction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    savemodelaction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    viewaction->setShortcut(QKeySequence(Qt::Key_F3));
    drawing.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&drawing, &QWidget::customContextMenuRequested, this, &TDrawingMenu::popup);
    new TWindowShortcuts(window, *menu, [this] { refresh(); }, [this] { keyboardpopup(); });
}

QAction* TDrawingMenu::entry(const QString& text, std::function<void()> TDrawingMenu::*chosen)
{
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, [this, chosen] {
        shielded([this, chosen] {
            if (this->*chosen)
                (this->*chosen)();
        });
    });
    return action;
}

void TDrawingMenu::refresh()
{
    if (OnRefresh)
        OnRefresh();
}

void TDrawingMenu::popup(const QPoint& place)
{
    shielded([&] {
        refresh();
        menu->popup(drawing.mapToGlobal(place));
    });
}

void TDrawingMenu::keyboardpopup()
{
    refresh();
    menu->popup(drawing.mapToGlobal(QPoint(0, 0)));
    menu->setActiveAction(menu->actions().value(0));
}
