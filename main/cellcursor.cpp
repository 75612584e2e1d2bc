#include "cellcursor.h"

#include "main/drawingaccessible.h"
#include "main/form1.h"
#include "pointer/pointertexts.h"
#include "toolkit/drawingzoom.h"
#include "toolkit/paintbox.h"
#include "toolkit/texts.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Drawn across a square's edge, one layout pixel on either side of it,
// where only the outlines of the square and its neighbours lie.
const QColor ringColour(0xFF, 0x8C, 0x00);
constexpr qreal ringWidth = 2;

// The next cell holding a block from `from` in steps of `by` (±1 along one
// axis), or from itself when it holds none further on.
TCellPlace nextBlock(const TDrawnLayer& drawn, TCellPlace from, int dx, int dy)
{
    for (TCellPlace at{from.column + dx, from.row + dy}; drawn.holds(at); at = {at.column + dx, at.row + dy}) {
        if (drawn.at(at) == TCellShown::block)
            return at;
    }
    return from;
}

} // namespace

TCellCursor::TCellCursor(TForm1& form)
    : QObject(form.PaintBox1)
    , form(form)
    , box(form.PaintBox1)
{
    TDrawingAccessible::install(box);
    box->setAccessibleName(form.DrawnLine->accessibleName());
    box->setFocusPolicy(Qt::TabFocus);
    box->installEventFilter(this);
    box->OnPaintOver = [this](QPainter& painter) { paintover(painter); };
}

std::optional<QPoint> TCellCursor::point() const
{
    const TDrawnLayer& shown = form.shown;
    if (!cursor || !shown.holds(*cursor))
        return std::nullopt;
    const TSpan x = shown.columnSpan(cursor->column);
    const TSpan y = shown.rowSpan(cursor->row);
    const QPoint at(x.from, y.from);
    if (x.to <= x.from || y.to <= y.from || !form.PaintBox1->keptArea().contains(at))
        return std::nullopt;
    return at;
}

// The square's words name the layer and the place in the world, so a new
// layer or a new place is said at once, as the group under the pointer says it.
void TCellCursor::shownchanged()
{
    form.PaintBox1->setAccessibleName(form.DrawnLine->accessibleName());
    const std::int32_t columns = form.shown.columnCount();
    const std::int32_t rows = form.shown.rowCount();
    if (cursor && columns > 0 && rows > 0)
        cursor = TCellPlace{std::min(cursor->column, columns - 1), std::min(cursor->row, rows - 1)};
    if (cursor)
        announce(false);
    form.PaintBox1->update();
}

bool TCellCursor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != box)
        return false;
    switch (event->type()) {
    // The keys are the area's own before any shortcut is looked up: the 3D
    // view turns on the same arrows, and a key handed to the area while the
    // view is the active window would otherwise turn the view instead.
    case QEvent::ShortcutOverride:
        if (ownkey(static_cast<const QKeyEvent&>(*event)))
            event->accept();
        return false;
    case QEvent::KeyPress:
        return key(static_cast<const QKeyEvent&>(*event));
    case QEvent::MouseMove:
    case QEvent::Wheel:
        keyboardLast = false;
        box->update();
        return false;
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        box->update();
        return false;
    default:
        return false;
    }
}

bool TCellCursor::ownkey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool TCellCursor::key(const QKeyEvent& event)
{
    const TDrawnLayer& shown = form.shown;
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_PageUp:
        fire(form.PaintBox1->OnMouseWheelUp, form.PaintBox1);
        return true;
    case Qt::Key_PageDown:
        fire(form.PaintBox1->OnMouseWheelDown, form.PaintBox1);
        return true;
    default:
        if (!ownkey(event))
            return false;
        break;
    }
    const std::int32_t columns = shown.columnCount();
    const std::int32_t rows = shown.rowCount();
    if (columns == 0 || rows == 0)
        return true;
    // The first key puts the cursor on the square under the pointer, or on
    // the first square.
    if (!cursor) {
        std::optional<TCellPlace> start;
        if (const std::optional<QPoint> on = form.drawnpoint(form.PaintBox1->pointer()))
            start = shown.cellAt(on->x(), on->y());
        moveTo(start.value_or(TCellPlace{0, 0}));
        return true;
    }
    const TCellPlace at = *cursor;
    const auto step = [&](int dx, int dy) {
        if (ctrl)
            return nextBlock(shown, at, dx, dy);
        return TCellPlace{std::clamp(at.column + dx, 0, columns - 1), std::clamp(at.row + dy, 0, rows - 1)};
    };
    TCellPlace to = at;
    switch (event.key()) {
    case Qt::Key_Left:
        to = step(-1, 0);
        break;
    case Qt::Key_Right:
        to = step(1, 0);
        break;
    case Qt::Key_Up:
        to = step(0, -1);
        break;
    case Qt::Key_Down:
        to = step(0, 1);
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const std::vector<std::int32_t> blocks = shown.blocksInRow(at.row);
        if (!blocks.empty())
            to.column = event.key() == Qt::Key_Home ? blocks.front() : blocks.back();
        break;
    }
    default:
        break;
    }
    moveTo(to);
    return true;
}

// Only the outlines of the old and the new square are painted again.
void TCellCursor::moveTo(TCellPlace to)
{
    const qreal grow = ringWidth + 1;
    if (cursor)
        box->update(rectOf(*cursor).adjusted(-grow, -grow, grow, grow).toAlignedRect());
    cursor = to;
    keyboardLast = true;
    keepInSight(to);
    box->update(rectOf(to).adjusted(-grow, -grow, grow, grow).toAlignedRect());
    form.showpointer();
    announce(true);
}

void TCellCursor::keepInSight(TCellPlace cell)
{
    TDrawingZoom* zoom = form.zoom;
    if (!zoom || !zoom->zoomed())
        return;
    const QRectF place = rectOf(cell);
    // Under a bar the square would be out of sight.
    const QRectF area = zoom->visiblePart();
    int dx = 0;
    int dy = 0;
    if (place.left() < area.left())
        dx = static_cast<int>(std::floor(place.left() - area.left()));
    else if (place.right() > area.right())
        dx = static_cast<int>(std::ceil(std::min(place.right() - area.right(), place.left() - area.left())));
    if (place.top() < area.top())
        dy = static_cast<int>(std::floor(place.top() - area.top()));
    else if (place.bottom() > area.bottom())
        dy = static_cast<int>(std::ceil(std::min(place.bottom() - area.bottom(), place.top() - area.top())));
    if (dx != 0 || dy != 0)
        zoom->ScrollBy(dx, dy);
}

// A screen reader hears the cursor's square alone, not its row and column:
// the focus moves to the square first, so that the description, changed
// after it, is no longer the focused object's and is not said twice. A step
// is said even where the cursor stays; a new drawing only where its words change.
void TCellCursor::announce(bool step)
{
    std::string said;
    QRect place;
    if (const std::optional<QPoint> on = point()) {
        said = pointertexts::at(form.shown, on->x(), on->y(), form.worldplace()).cell;
        place = rectOf(*cursor).toAlignedRect();
    }
    const QString text = fromUtf8(said);
    if (!step && text == box->accessibleDescription())
        return;
    // Kept whether or not a screen reader listens yet, so that one started
    // later finds the square.
    if (TDrawingAccessible* drawing = TDrawingAccessible::of(box))
        drawing->focuscell(text, place);
    box->setAccessibleDescription(text);
}

QRectF TCellCursor::rectOf(TCellPlace cell) const
{
    const TDrawnLayer& shown = form.shown;
    if (!shown.holds(cell))
        return {};
    const TSpan x = shown.columnSpan(cell.column);
    const TSpan y = shown.rowSpan(cell.row);
    const TDrawingZoom* zoom = form.zoom;
    if (!zoom || !zoom->zoomed())
        return QRectF(QPointF(x.from, y.from), QPointF(x.to, y.to));
    const TDrawingZoom::TFrame frame = zoom->frame();
    const double ratio = form.PaintBox1->devicePixelRatioF();
    const auto edge = [&](std::int32_t p, int offset) { return (std::round(p * frame.scale) - offset) / ratio; };
    return QRectF(QPointF(edge(x.from, frame.left), edge(y.from, frame.top)),
                  QPointF(edge(x.to, frame.left), edge(y.to, frame.top)));
}

// A copy of the drawing shows none of this. The focus frame takes the
// area's outermost pixel, where at the designed size only the outlines of
// the squares along the edge lie.
void TCellCursor::paintover(QPainter& painter) const
{
    if (form.zoom && form.zoom->plainNow())
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (box->hasFocus()) {
        const QColor frame = box->palette().color(QPalette::Highlight);
        const QRect area = box->rect();
        painter.fillRect(QRect(0, 0, area.width(), 1), frame);
        painter.fillRect(QRect(0, area.height() - 1, area.width(), 1), frame);
        painter.fillRect(QRect(0, 0, 1, area.height()), frame);
        painter.fillRect(QRect(area.width() - 1, 0, 1, area.height()), frame);
    }
    const qreal half = ringWidth / 2;
    const auto outline = [&](TCellPlace cell) {
        const QRectF place = rectOf(cell);
        if (place.isEmpty())
            return;
        const qreal wide = place.width() + ringWidth;
        const qreal high = place.height() + ringWidth;
        painter.fillRect(QRectF(place.left() - half, place.top() - half, wide, ringWidth), ringColour);
        painter.fillRect(QRectF(place.left() - half, place.bottom() - half, wide, ringWidth), ringColour);
        painter.fillRect(QRectF(place.left() - half, place.top() - half, ringWidth, high), ringColour);
        painter.fillRect(QRectF(place.right() - half, place.top() - half, ringWidth, high), ringColour);
    };
    if (cursor && box->hasFocus())
        outline(*cursor);
    if (!speaks()) {
        if (const std::optional<QPoint> on = form.drawnpoint(box->pointer())) {
            if (const std::optional<TCellPlace> cell = form.shown.cellAt(on->x(), on->y()))
                outline(*cell);
        }
    }
}
