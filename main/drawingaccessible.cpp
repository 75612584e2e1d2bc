#include "drawingaccessible.h"

#include <QWidget>

namespace {

// The cursor's square. It knows the area only through a guarded pointer,
// since a screen reader may still ask about it while the area goes.
class TCellAccessible : public QAccessibleInterface
{
public:
    TCellAccessible(QWidget* area, QString name, QRect place)
        : area(area)
        , name(std::move(name))
        , place(place)
    {
    }

    bool isValid() const override { return !area.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        const QAccessibleInterface* drawing = parent();
        return drawing ? drawing->window() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return area ? QAccessible::queryAccessibleInterface(area.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return area ? QRect(area->mapToGlobal(place.topLeft()), place.size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = area && area->hasFocus();
        state.invisible = !area || !area->isVisible();
        return state;
    }

private:
    QPointer<QWidget> area;
    QString name;
    QRect place;
};

QAccessibleInterface* drawingFactory(const QString& key, QObject* object)
{
    if (key != QLatin1String("TPaintBox"))
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    return widget ? new TDrawingAccessible(widget) : nullptr;
}

} // namespace

TDrawingAccessible::TDrawingAccessible(QWidget* area)
    : QAccessibleWidget(area, QAccessible::Graphic)
{
}

TDrawingAccessible::~TDrawingAccessible()
{
    dropcell();
}

void TDrawingAccessible::install(QWidget* area)
{
    static const bool installed = (QAccessible::installFactory(drawingFactory), true);
    (void)installed;
    // Met before the factory was there, the area is met anew.
    if (QAccessibleInterface* met = QAccessible::queryAccessibleInterface(area); met && !dynamic_cast<TDrawingAccessible*>(met))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
}

TDrawingAccessible* TDrawingAccessible::of(QWidget* area)
{
    return dynamic_cast<TDrawingAccessible*>(QAccessible::queryAccessibleInterface(area));
}

void TDrawingAccessible::focuscell(const QString& name, const QRect& place)
{
    const QAccessible::Id old = cell;
    cell = 0;
    if (!name.isEmpty()) {
        cell = QAccessible::registerAccessibleInterface(new TCellAccessible(widget(), name, place));
        if (widget()->hasFocus()) {
            QAccessibleEvent focus(widget(), QAccessible::Focus);
            focus.setChild(cellindex());
            QAccessible::updateAccessibility(&focus);
        }
    }
    // A new square each step: a screen reader takes a focus that stays on
    // one object for no move at all.
    if (old)
        QAccessible::deleteAccessibleInterface(old);
}

void TDrawingAccessible::dropcell()
{
    if (cell)
        QAccessible::deleteAccessibleInterface(std::exchange(cell, 0));
}

// The area's own widgets, the zoom's scroll bars, come first, as Qt gives
// them; the square, while there is one, after them.
int TDrawingAccessible::cellindex() const
{
    return QAccessibleWidget::childCount();
}

int TDrawingAccessible::childCount() const
{
    return cellindex() + (cell ? 1 : 0);
}

QAccessibleInterface* TDrawingAccessible::child(int index) const
{
    if (cell && index == cellindex())
        return QAccessible::accessibleInterface(cell);
    return QAccessibleWidget::child(index);
}

int TDrawingAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (cell && child == QAccessible::accessibleInterface(cell))
        return cellindex();
    return QAccessibleWidget::indexOfChild(child);
}

// A scroll bar lies over the squares at its edge.
QAccessibleInterface* TDrawingAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < cellindex(); ++i) {
        QAccessibleInterface* bar = QAccessibleWidget::child(i);
        if (bar && !bar->state().invisible && bar->rect().contains(x, y))
            return bar;
    }
    QAccessibleInterface* square = cell ? QAccessible::accessibleInterface(cell) : nullptr;
    return square && square->rect().contains(x, y) ? square : nullptr;
}

QAccessibleInterface* TDrawingAccessible::focusChild() const
{
    QAccessibleInterface* square = cell && widget()->hasFocus() ? QAccessible::accessibleInterface(cell) : nullptr;
    return square ? square : QAccessibleWidget::focusChild();
}
