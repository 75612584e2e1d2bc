#include "spinedit.h"

#include "spinrules/spinrules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// Width of the two arrow buttons at the field's right edge.
constexpr int buttonWidth = 16;

// The name Qt gives the Paste entry of a line edit's context menu.
constexpr const char* pasteEntryName = "edit-paste";

// The text rules work on UTF-8.
std::int32_t readText(const QString& text, std::int32_t minValue)
{
    const QByteArray utf8 = text.toUtf8();
    return spinrules::read(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), minValue);
}

bool isNumber(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return spinrules::isNumber(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Blank means what the reading drops: the field left with nothing but blanks
// is as empty as the field left with nothing.
bool readsEmpty(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return spinrules::trimmed(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))).empty();
}

bool allDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// True for a key that a line edit would turn into typed text: it carries a
// character that is not a control character, and Ctrl is not held (Ctrl and
// Ctrl+Shift combinations are commands, whatever text the key reports).
bool typesText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || text.front().category() == QChar::Other_Control)
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier);
}

QToolButton* makeButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

} // namespace

TAdvSpinEdit::TAdvSpinEdit(QWidget* parent)
    : QLineEdit(parent)
{
    up = makeButton(this, Qt::UpArrow);
    down = makeButton(this, Qt::DownArrow);
    setTextMargins(0, 0, buttonWidth, 0);

    for (QToolButton* button : {up, down})
        connect(button, &QToolButton::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(up, &QToolButton::clicked, this, [this] { shielded([this] { stepBy(Increment); }); });
    connect(down, &QToolButton::clicked, this, [this] { shielded([this] { stepBy(-Increment); }); });
    // Qt reports a selection replaced by the same text as a change too.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (now == shown)
            return;
        shown = now;
        fire(OnChange, this);
    });

    SetAccessibleName(QString());
    placeButtons();
}

std::int32_t TAdvSpinEdit::Value() const
{
    return readText(text(), MinValue);
}

void TAdvSpinEdit::SetValue(std::int32_t value)
{
    setText(QString::number(value));
}

void TAdvSpinEdit::SetAccessibleName(const QString& name)
{
    setAccessibleName(name);
    const QString field = name.isEmpty() ? QString() : name + u' ';
    up->setAccessibleName(field + QStringLiteral("up"));
    down->setAccessibleName(field + QStringLiteral("down"));
}

void TAdvSpinEdit::stepBy(std::int32_t by)
{
    SetValue(spinrules::bound(spinrules::step(Value(), by), MinValue, MaxValue));
}

void TAdvSpinEdit::pasteText(const QString& clip)
{
    if (clip.isEmpty())
        return;
    const QString current = text();
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype length = hasSelectedText() ? selectedText().size() : 0;
    const QString result = current.left(start) + clip + current.mid(start + length);
    if (result.size() > maxLength() || !isNumber(result))
        return;
    insert(clip);
}

void TAdvSpinEdit::keyPressEvent(QKeyEvent* event)
{
    shielded([&] {
        if (event->matches(QKeySequence::Paste)) {
            pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
            event->accept();
            return;
        }
        switch (event->key()) {
        case Qt::Key_Up:
            stepBy(Increment);
            event->accept();
            return;
        case Qt::Key_Down:
            stepBy(-Increment);
            event->accept();
            return;
        case Qt::Key_PageUp:
            stepBy(IncrementPage);
            event->accept();
            return;
        case Qt::Key_PageDown:
            stepBy(-IncrementPage);
            event->accept();
            return;
        default:
            break;
        }
        if (typesText(event) && !allDigits(event->text())) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    });
}

void TAdvSpinEdit::inputMethodEvent(QInputMethodEvent* event)
{
    shielded([&] {
        if (allDigits(event->commitString())) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        // Keep the composition going but drop what it tried to commit.
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&kept);
        event->accept();
    });
}

void TAdvSpinEdit::focusOutEvent(QFocusEvent* event)
{
    shielded([&] {
        QLineEdit::focusOutEvent(event);
        if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
            return;
        if (readsEmpty(text()))
            return;
        const std::int32_t value = Value();
        const std::int32_t bounded = spinrules::bound(value, MinValue, MaxValue);
        if (bounded != value)
            SetValue(bounded);
    });
}

void TAdvSpinEdit::contextMenuEvent(QContextMenuEvent* event)
{
    shielded([&] {
        std::unique_ptr<QMenu> menu(createStandardContextMenu());
        // The menu's own Paste takes any text. It is known by what it does,
        // not by its label (which loses the shortcut whenever the window has
        // one of its own on the same keys): it is the entry that triggers
        // QLineEdit::paste, or the one Qt names "edit-paste". Cut it from the
        // stock paste and send it through the same check as the keyboard.
        for (QAction* action : menu->actions()) {
            const bool pastes = disconnect(action, &QAction::triggered, this, &QLineEdit::paste)
                                || disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
            if (!pastes && action->objectName() != QLatin1String(pasteEntryName))
                continue;
            disconnect(action, nullptr, this, nullptr);
            connect(action, &QAction::triggered, this, [this] {
                shielded([this] { pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
            });
        }
        menu->exec(event->globalPos());
        event->accept();
    });
}

void TAdvSpinEdit::mouseReleaseEvent(QMouseEvent* event)
{
    shielded([&] {
        if (event->button() != Qt::MiddleButton) {
            QLineEdit::mouseReleaseEvent(event);
            return;
        }
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            // Like any X11 middle click: insert where the press put the cursor,
            // leaving a selection of the field's own text untouched.
            deselect();
            pasteText(clipboard->text(QClipboard::Selection));
        }
        event->accept();
    });
}

void TAdvSpinEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TAdvSpinEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TAdvSpinEdit::dropEvent(QDropEvent* event)
{
    shielded([&] {
        if (!event->mimeData()->hasText()) {
            event->ignore();
            return;
        }
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        deselect();
        const QString before = text();
        pasteText(event->mimeData()->text());
        // Tell the source whether the text was taken, so that a move does not
        // delete what the field refused.
        if (text() != before)
            event->acceptProposedAction();
        else
            event->ignore();
    });
}

void TAdvSpinEdit::resizeEvent(QResizeEvent* event)
{
    shielded([&] {
        QLineEdit::resizeEvent(event);
        placeButtons();
    });
}

void TAdvSpinEdit::placeButtons()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int x = width() - frame - buttonWidth;
    const int inner = std::max(2, height() - 2 * frame);
    const int upHeight = inner / 2;
    up->setGeometry(x, frame, buttonWidth, upHeight);
    down->setGeometry(x, frame + upHeight, buttonWidth, inner - upHeight);
}
