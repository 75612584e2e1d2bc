#include "controls.h"

#include "toolkit/look.h"
#include "toolkit/menuentryaccessible.h"

#include <QAccessibleWidget>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// A screen reader meets a form, and any other window of the program's own
// such as the 3D view, as a window (a "frame" over AT-SPI), named by its
// caption; Qt alone would give it the role of a plain area ("filler").
// A menu entry with a shortcut tells its keys.
QAccessibleInterface* formAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QAction"))
        return TMenuEntryAccessible::create(object);
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const bool window = className == QLatin1String("QWidget") && widget->windowType() == Qt::Window;
    if (className != QLatin1String("TForm") && !window)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    static const bool accessible = (QAccessible::installFactory(formAccessible), true);
    (void)accessible;
    setFont(look::tahoma(13));
}

// The frame is the window manager's and is known only once the window is
// shown; until then the style's title bar and frame stand in for it.
void TForm::FitScreen()
{
    fitscreen(*this);
}

void fitscreen(QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &window);
    const QSize room = area.size() - QSize(2 * border, title + 2 * border);
    const QSize designed = window.size();
    if (designed.width() <= room.width() && designed.height() <= room.height())
        return;
    window.resize(designed.boundedTo(room));
    window.move(area.topLeft());
}

// An unshown window's frame is not known yet; other's, from the same window
// manager, stands in for it.
void placebeside(QWidget& window, const QWidget& other)
{
    const QRect area = other.screen()->availableGeometry();
    const QRect frame = other.frameGeometry();
    const QRect inside = other.geometry();
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                           frame.bottom() - inside.bottom());
    const QSize size = window.size().grownBy(margins);
    const int top = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    const int right = frame.right() + 1;
    const int left = frame.left() - size.width();
    int x = right;
    if (right + size.width() > area.right() + 1) {
        if (left >= area.left())
            x = left;
        else if (area.right() - frame.right() >= frame.left() - area.left())
            x = std::max(area.left(), area.right() + 1 - size.width());
        else
            x = area.left();
    }
    window.move(x, top);
}

TLabel::TLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    adjustSize();
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    adjustSize();
}

TAdvGlowButton::TAdvGlowButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] { fire(OnClick, this); });
}
