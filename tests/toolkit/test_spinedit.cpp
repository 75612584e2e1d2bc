#include "testmain.h"
#include "toolkit/spinedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <cstdint>
#include <limits>

namespace {

enum class Action { UpButton, DownButton, UpKey, DownKey, PageUpKey, PageDownKey };
enum class Route { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop };
enum class Input { Key, InputMethod };

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

// A window holding the field under test and a second control to leave it for.
// The field gets its bounds and first text before OnChange is set, the way the
// window sets up its fields; from then on every change event is recorded.
class Window
{
public:
    explicit Window(const QString& start = {}, std::int32_t minValue = 0, std::int32_t maxValue = 0)
    {
        window.resize(260, 80);
        field = new TAdvSpinEdit(&window);
        field->setGeometry(10, 10, 120, 26);
        other = new QLineEdit(&window);
        other->setGeometry(10, 44, 120, 26);
        field->MinValue = minValue;
        field->MaxValue = maxValue;
        field->setText(start);
        field->OnChange = [this](QObject* sender) {
            senders << sender;
            texts << field->text();
            values << field->Value();
        };
    }

    // Shows the window with the focus in the given control; the focus never
    // passes through the field on the way.
    bool show(QWidget* focus)
    {
        focus->setFocus(Qt::OtherFocusReason);
        window.show();
        window.activateWindow();
        if (!quarrymatetest::waitForActive(&window))
            return false;
        return QTest::qWaitFor([focus] { return focus->hasFocus(); });
    }

    // A point of the text area to the right of a short text: the cursor goes
    // to the end of the text there.
    QPoint afterText() const { return {field->width() / 2, field->height() / 2}; }

    QWidget window;
    TAdvSpinEdit* field = nullptr;
    QLineEdit* other = nullptr;
    QObjectList senders;
    QStringList texts;
    QList<int> values;
};

// Hands a drop straight to the field, as the drag and drop machinery does
// for its current target.
void drop(QWidget* field, QDropEvent& event)
{
    static_cast<QObject*>(field)->event(&event);
}

// Picks the Paste entry of the context menu once it is open and closes the
// menu with it. Sets chosen only if a menu came up and held a Paste entry,
// so that a refused paste cannot pass for one that never happened.
void choosePasteWhenMenuOpens(bool& chosen)
{
    QTimer::singleShot(0, [&chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text().remove(u'&').startsWith(QLatin1String("Paste"))) {
                chosen = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
}

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Input)

class TestSpinEdit : public QObject
{
    Q_OBJECT

private slots:
    void value_data();
    void value();
    void steps_data();
    void steps();
    void heldButtonRepeats_data();
    void heldButtonRepeats();
    void typing_data();
    void typing();
    void foreignCharacters_data();
    void foreignCharacters();
    void pasteContent_data();
    void pasteContent();
    void pasteRoutes_data();
    void pasteRoutes();
    void dropPlacesAtPoint_data();
    void dropPlacesAtPoint();
    void dragEnterWantsText();
    void changeEventsOnlyForChanges();
    void leaving_data();
    void leaving();
    void menuPasteBesideOwnShortcut_data();
    void menuPasteBesideOwnShortcut();
    void typedNumberBoundedOnLeaving();
    void buttonsSitInsideRightEdge();
};

void TestSpinEdit::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty") << QString() << 4 << 0;
    QTest::newRow("blanks") << QStringLiteral("  ") << 4 << 0;
    QTest::newRow("trimmed") << QStringLiteral(" 12 ") << 4 << 12;
    QTest::newRow("plus") << QStringLiteral("+7") << 4 << 7;
    QTest::newRow("minus zero") << QStringLiteral("-0") << 4 << 0;
    QTest::newRow("beyond the upper bound") << QStringLiteral("99") << 0 << 99;
    QTest::newRow("below the lower bound") << QStringLiteral("-5") << 4 << -5;
    QTest::newRow("fraction") << QStringLiteral("3.5") << 4 << 4;
    QTest::newRow("fraction, lower bound 0") << QStringLiteral("3.5") << 0 << 0;
    QTest::newRow("just above int32") << QStringLiteral("2147483648") << 4 << 4;
    QTest::newRow("int32 min") << QStringLiteral("-2147483648") << 4 << int32Min;
    QTest::newRow("int32 max") << QStringLiteral("2147483647") << 4 << int32Max;
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662") << 4 << 4;
    QTest::newRow("a thousand digits") << QString(1000, u'7') << 4 << 4;
}

void TestSpinEdit::value()
{
    QFETCH(QString, text);
    QFETCH(int, minValue);
    QFETCH(int, expected);

    TAdvSpinEdit field;
    field.MinValue = minValue;
    field.MaxValue = 10;
    field.setText(text);
    QCOMPARE(field.Value(), expected);
    QCOMPARE(field.text(), text);
}

void TestSpinEdit::steps_data()
{
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QString>("start");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("expected");

    QTest::newRow("up button") << 0 << 0 << "0" << Action::UpButton << "1";
    QTest::newRow("down button") << 0 << 0 << "0" << Action::DownButton << "-1";
    QTest::newRow("up key") << 0 << 0 << "5" << Action::UpKey << "6";
    QTest::newRow("down key") << 0 << 0 << "5" << Action::DownKey << "4";
    QTest::newRow("page up") << 0 << 0 << "5" << Action::PageUpKey << "15";
    QTest::newRow("page down") << 0 << 0 << "5" << Action::PageDownKey << "-5";
    QTest::newRow("up at int32 max") << 0 << 0 << "2147483647" << Action::UpButton << "2147483647";
    QTest::newRow("page up near int32 max") << 0 << 0 << "2147483640" << Action::PageUpKey << "2147483647";
    QTest::newRow("down at int32 min") << 0 << 0 << "-2147483648" << Action::DownButton << "-2147483648";
    QTest::newRow("page down near int32 min") << 0 << 0 << "-2147483640" << Action::PageDownKey << "-2147483648";
    QTest::newRow("up at upper bound") << 0 << 10 << "10" << Action::UpButton << "10";
    QTest::newRow("page up stops at upper bound") << 0 << 10 << "5" << Action::PageUpKey << "10";
    QTest::newRow("down at lower bound") << 0 << 10 << "0" << Action::DownKey << "0";
    QTest::newRow("page down stops at lower bound") << 0 << 10 << "5" << Action::PageDownKey << "0";
    QTest::newRow("above the bound steps to it") << 0 << 26 << "40" << Action::UpKey << "26";
    QTest::newRow("empty counts as 0") << 0 << 10 << "" << Action::UpButton << "1";
    QTest::newRow("blanks around") << 0 << 10 << " 3 " << Action::UpKey << "4";
    QTest::newRow("fraction counts as lower bound") << 2 << 10 << "3.5" << Action::UpButton << "3";
    QTest::newRow("leading zeros rewritten") << 0 << 10 << "05" << Action::DownKey << "4";
    QTest::newRow("sign rewritten at the bound") << 0 << 5 << "+5" << Action::UpKey << "5";
    QTest::newRow("crossed bounds, up from 0") << 0 << -1 << "0" << Action::UpButton << "-1";
    QTest::newRow("crossed bounds, down from 0") << 0 << -1 << "0" << Action::DownButton << "0";
    QTest::newRow("crossed bounds, up from below") << 0 << -1 << "-5" << Action::UpKey << "0";
}

void TestSpinEdit::steps()
{
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(QString, start);
    QFETCH(Action, action);
    QFETCH(QString, expected);

    Window w(start, minValue, maxValue);
    const bool byButton = action == Action::UpButton || action == Action::DownButton;
    // A button takes the focus from wherever it was; a key needs it already.
    QVERIFY(w.show(byButton ? static_cast<QWidget*>(w.other) : w.field));

    switch (action) {
    case Action::UpButton: QTest::mouseClick(w.field->upButton(), Qt::LeftButton); break;
    case Action::DownButton: QTest::mouseClick(w.field->downButton(), Qt::LeftButton); break;
    case Action::UpKey: QTest::keyClick(w.field, Qt::Key_Up); break;
    case Action::DownKey: QTest::keyClick(w.field, Qt::Key_Down); break;
    case Action::PageUpKey: QTest::keyClick(w.field, Qt::Key_PageUp); break;
    case Action::PageDownKey: QTest::keyClick(w.field, Qt::Key_PageDown); break;
    }

    QCOMPARE(w.field->text(), expected);
    QCOMPARE(w.texts, expected == start ? QStringList() : QStringList{expected});
    QVERIFY(w.field->hasFocus());
}

void TestSpinEdit::heldButtonRepeats_data()
{
    QTest::addColumn<bool>("upwards");
    QTest::newRow("up") << true;
    QTest::newRow("down") << false;
}

void TestSpinEdit::heldButtonRepeats()
{
    QFETCH(bool, upwards);

    Window w(QStringLiteral("0"));
    QVERIFY(w.show(w.other));
    QToolButton* button = upwards ? w.field->upButton() : w.field->downButton();

    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(w.field->hasFocus());
    QTRY_VERIFY(w.texts.size() >= 3);
    QTest::mouseRelease(button, Qt::LeftButton);

    const qsizetype steps = w.texts.size();
    QTest::qWait(button->autoRepeatDelay() + 3 * button->autoRepeatInterval());
    QCOMPARE(w.texts.size(), steps);
    for (qsizetype i = 0; i < steps; ++i)
        QCOMPARE(w.texts[i], QString::number(upwards ? i + 1 : -(i + 1)));
}

void TestSpinEdit::typing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("digits") << "" << QKeySequence(Qt::Key_1, Qt::Key_2) << "12" << QStringList{"1", "12"};
    QTest::newRow("keypad digit") << "4" << QKeySequence(Qt::KeypadModifier | Qt::Key_2) << "42" << QStringList{"42"};
    QTest::newRow("plus refused") << "5" << QKeySequence(Qt::Key_Plus) << "5" << QStringList();
    QTest::newRow("minus refused") << "5" << QKeySequence(Qt::Key_Minus) << "5" << QStringList();
    QTest::newRow("keypad minus refused") << "5" << QKeySequence(Qt::KeypadModifier | Qt::Key_Minus) << "5"
                                          << QStringList();
    QTest::newRow("letter refused") << "5" << QKeySequence(Qt::Key_A) << "5" << QStringList();
    QTest::newRow("shifted letter refused") << "5" << QKeySequence(Qt::ShiftModifier | Qt::Key_E) << "5"
                                            << QStringList();
    QTest::newRow("point refused") << "5" << QKeySequence(Qt::Key_Period) << "5" << QStringList();
    QTest::newRow("space refused") << "5" << QKeySequence(Qt::Key_Space) << "5" << QStringList();
    QTest::newRow("refused among digits")
        << "" << QKeySequence(Qt::Key_1, Qt::Key_Minus, Qt::Key_X, Qt::Key_2) << "12" << QStringList{"1", "12"};
    QTest::newRow("backspace") << "12" << QKeySequence(Qt::Key_Backspace) << "1" << QStringList{"1"};
    QTest::newRow("delete") << "12" << QKeySequence(Qt::Key_Home, Qt::Key_Delete) << "2" << QStringList{"2"};
    QTest::newRow("digit inside") << "12" << QKeySequence(Qt::Key_Left, Qt::Key_3) << "132" << QStringList{"132"};
    const QKeyCombination selectAll = QKeySequence(QKeySequence::SelectAll)[0];
    QTest::newRow("select all, type over") << "12" << QKeySequence(selectAll, QKeyCombination(Qt::Key_7)) << "7" << QStringList{"7"};
    QTest::newRow("cut") << "12" << QKeySequence(selectAll, QKeySequence(QKeySequence::Cut)[0]) << ""
                         << QStringList{""};
    QTest::newRow("undo") << "12" << QKeySequence(QKeyCombination(Qt::Key_Backspace), QKeySequence(QKeySequence::Undo)[0]) << "12"
                          << QStringList{"1", "12"};
}

void TestSpinEdit::typing()
{
    QFETCH(QString, start);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, expected);
    QFETCH(QStringList, events);

    Window w(start, 0, 10);
    QVERIFY(w.show(w.field));
    QTest::keySequence(w.field, keys);
    QCOMPARE(w.field->text(), expected);
    QCOMPARE(w.texts, events);
}

void TestSpinEdit::foreignCharacters_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("arabic-indic digit key") << Input::Key << QStringLiteral("\u0663") << "5";
    QTest::newRow("fullwidth digit key") << Input::Key << QStringLiteral("\uFF17") << "5";
    QTest::newRow("superscript two key") << Input::Key << QStringLiteral("\u00B2") << "5";
    QTest::newRow("composed digits") << Input::InputMethod << QStringLiteral("12") << "512";
    QTest::newRow("composed minus") << Input::InputMethod << QStringLiteral("-3") << "5";
    QTest::newRow("composed arabic-indic digit") << Input::InputMethod << QStringLiteral("\u0663") << "5";
}

void TestSpinEdit::foreignCharacters()
{
    QFETCH(Input, input);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    Window w(QStringLiteral("5"));
    QVERIFY(w.show(w.field));
    if (input == Input::Key) {
        QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key_unknown, typed, Qt::NoModifier);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(w.field, &commit);
    }
    QCOMPARE(w.field->text(), expected);
    QCOMPARE(w.texts, expected == QLatin1String("5") ? QStringList() : QStringList{expected});
}

void TestSpinEdit::pasteContent_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("value");

    // Without a selection the cursor stands at selectionStart. The field takes
    // at most 12 characters.
    QTest::newRow("negative into empty") << "" << 0 << 0 << "-5" << "-5" << -5;
    QTest::newRow("fraction over all") << "12" << 0 << 2 << "3.5" << "3.5" << 0;
    QTest::newRow("digits at the cursor") << "34" << 1 << 0 << "12" << "3124" << 3124;
    QTest::newRow("sign in front") << "34" << 0 << 0 << "-" << "-34" << -34;
    QTest::newRow("point inside") << "34" << 1 << 0 << "." << "3.4" << 0;
    QTest::newRow("blanks around") << "" << 0 << 0 << " 8\n" << " 8\n" << 8;
    QTest::newRow("selection replaced") << "123" << 1 << 1 << "9" << "193" << 193;
    QTest::newRow("beyond int32") << "" << 0 << 0 << "99999999999" << "99999999999" << 0;
    QTest::newRow("sign inside refused") << "34" << 1 << 0 << "-" << "34" << 34;
    QTest::newRow("sign over inner selection refused") << "123" << 1 << 1 << "-" << "123" << 123;
    QTest::newRow("second point refused") << "1.5" << 3 << 0 << ".5" << "1.5" << 0;
    QTest::newRow("exponent refused") << "" << 0 << 0 << "1e3" << "" << 0;
    QTest::newRow("letters refused") << "5" << 0 << 1 << "abc" << "5" << 5;
    QTest::newRow("blanks after digits") << "5" << 1 << 0 << "  " << "5  " << 5;
    QTest::newRow("blanks only refused") << "" << 0 << 0 << "  " << "" << 0;
    QTest::newRow("separator refused") << "" << 0 << 0 << "1,000" << "" << 0;
    QTest::newRow("arabic-indic digits refused") << "" << 0 << 0 << "\u0661\u0662" << "" << 0;
    QTest::newRow("longer than the field takes refused") << "123456" << 6 << 0 << "1234567" << "123456" << 123456;
    QTest::newRow("empty clip keeps the selection") << "5" << 0 << 1 << "" << "5" << 5;
}

void TestSpinEdit::pasteContent()
{
    QFETCH(QString, start);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, clip);
    QFETCH(QString, expected);
    QFETCH(int, value);

    Window w(start);
    w.field->setMaxLength(12);
    QVERIFY(w.show(w.field));
    if (selectionLength > 0)
        w.field->setSelection(selectionStart, selectionLength);
    else
        w.field->setCursorPosition(selectionStart);
    QApplication::clipboard()->setText(clip);

    QTest::keyClick(w.field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.field->text(), expected);
    QCOMPARE(w.field->Value(), value);
    QCOMPARE(w.texts, expected == start ? QStringList() : QStringList{expected});
}

void TestSpinEdit::pasteRoutes_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("expected");

    const struct {
        const char* name;
        Route route;
    } routes[] = {{"ctrl+v", Route::CtrlV},
                  {"shift+insert", Route::ShiftInsert},
                  {"context menu", Route::ContextMenu},
                  {"middle click", Route::MiddleClick},
                  {"drop", Route::Drop}};
    for (const auto& r : routes) {
        QTest::addRow("%s, number", r.name) << r.route << "3" << "123";
        QTest::addRow("%s, not a number", r.name) << r.route << "-" << "12";
    }
}

void TestSpinEdit::pasteRoutes()
{
    QFETCH(Route, route);
    QFETCH(QString, clip);
    QFETCH(QString, expected);

    // "12" lies above the upper bound: nothing on the way (not even the open
    // context menu taking the focus) may correct it.
    Window w(QStringLiteral("12"), 0, 10);
    QVERIFY(w.show(w.field));
    w.field->setCursorPosition(2);

    switch (route) {
    case Route::CtrlV:
        QApplication::clipboard()->setText(clip);
        QTest::keyClick(w.field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ShiftInsert:
        QApplication::clipboard()->setText(clip);
        QTest::keyClick(w.field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Route::ContextMenu: {
        QApplication::clipboard()->setText(clip);
        bool chosen = false;
        choosePasteWhenMenuOpens(chosen);
        QContextMenuEvent event(QContextMenuEvent::Mouse, w.afterText(), w.field->mapToGlobal(w.afterText()));
        QApplication::sendEvent(w.field, &event);
        QVERIFY2(chosen, "no context menu with a Paste entry came up");
        break;
    }
    case Route::MiddleClick:
        if (!QApplication::clipboard()->supportsSelection())
            QSKIP("This platform has no selection clipboard");
        QApplication::clipboard()->setText(clip, QClipboard::Selection);
        // The field's own clipboard must not be what gets pasted.
        QApplication::clipboard()->setText(QStringLiteral("4"));
        QTest::mouseClick(w.field, Qt::MiddleButton, {}, w.afterText());
        break;
    case Route::Drop: {
        QMimeData mime;
        mime.setText(clip);
        QDropEvent event(w.afterText(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        drop(w.field, event);
        QCOMPARE(event.isAccepted(), expected != QLatin1String("12"));
        break;
    }
    }

    QCOMPARE(w.field->text(), expected);
    QCOMPARE(w.texts, expected == QLatin1String("12") ? QStringList() : QStringList{expected});
}

void TestSpinEdit::dropPlacesAtPoint_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("expected");

    QTest::newRow("minus at the start") << true << "-" << "-12";
    QTest::newRow("minus at the end refused") << false << "-" << "12";
    QTest::newRow("digit at the start") << true << "3" << "312";
    QTest::newRow("digit at the end") << false << "3" << "123";
}

void TestSpinEdit::dropPlacesAtPoint()
{
    QFETCH(bool, atStart);
    QFETCH(QString, clip);
    QFETCH(QString, expected);

    Window w(QStringLiteral("12"));
    QVERIFY(w.show(w.field));
    // A selection of the field's own text is neither replaced nor the place
    // of the drop.
    w.field->selectAll();

    QMimeData mime;
    mime.setText(clip);
    const QPoint point = atStart ? QPoint(1, w.field->height() / 2) : w.afterText();
    QDropEvent event(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    drop(w.field, event);

    QCOMPARE(w.field->text(), expected);
    QCOMPARE(w.texts, expected == QLatin1String("12") ? QStringList() : QStringList{expected});
}

void TestSpinEdit::dragEnterWantsText()
{
    TAdvSpinEdit field;

    QMimeData text;
    text.setText(QStringLiteral("7"));
    QDragEnterEvent withText(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &withText);
    QVERIFY(withText.isAccepted());

    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    QDragEnterEvent withoutText(QPoint(5, 5), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    withoutText.accept();
    QApplication::sendEvent(&field, &withoutText);
    QVERIFY(!withoutText.isAccepted());
}

void TestSpinEdit::changeEventsOnlyForChanges()
{
    // "5" was written before OnChange was set: no event for it.
    Window w(QStringLiteral("5"), 0, 64);
    QVERIFY(w.show(w.field));

    w.field->MaxValue = 3;
    w.field->MinValue = 1;
    QVERIFY(w.texts.isEmpty());

    QTest::keyClick(w.field, Qt::Key_1);
    QCOMPARE(w.texts, QStringList{"51"});

    w.field->SetValue(8);
    w.field->SetValue(8);
    // Typing over the selection the very digit it holds changes nothing.
    QTest::keyClick(w.field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.field, Qt::Key_8);
    QCOMPARE(w.field->text(), QStringLiteral("8"));
    QCOMPARE(w.texts, (QStringList{"51", "8"}));
    QCOMPARE(w.values, (QList<int>{51, 8}));
    QCOMPARE(w.senders, (QObjectList{w.field, w.field}));
}

void TestSpinEdit::leaving_data()
{
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty stays empty") << 0 << 10 << "" << "";
    QTest::newRow("empty stays empty, crossed bounds") << 0 << -1 << "" << "";
    QTest::newRow("blanks stay") << 1 << 10 << "  " << "  ";
    // Blank is what the reading drops, every character up to the space: a
    // text of such characters reads 0 and is left as an empty one is.
    QTest::newRow("tab and newline stay") << 1 << 10 << "\t\n" << "\t\n";
    QTest::newRow("control characters stay") << 1 << 10 << "\x1f\x01" << "\x1f\x01";
    QTest::newRow("control characters stay, crossed bounds") << 0 << -1 << " \x1f " << " \x1f ";
    // A no-break space is not blank: the text is not a number and reads the
    // lower bound, 0, which crossed bounds bring to -1.
    QTest::newRow("no-break space is no blank") << 0 << -1 << "\u00a0" << "-1";
    QTest::newRow("ideographic space is no blank") << 0 << -1 << "\u3000" << "-1";
    QTest::newRow("inside stays") << 0 << 10 << "5" << "5";
    QTest::newRow("inside with blanks stays") << 0 << 10 << " 5 " << " 5 ";
    QTest::newRow("minus zero stays") << 0 << 10 << "-0" << "-0";
    QTest::newRow("fraction stays") << 0 << 10 << "3.5" << "3.5";
    QTest::newRow("above the upper bound") << 0 << 26 << "40" << "26";
    QTest::newRow("above, with blanks") << 0 << 26 << " 40 " << "26";
    QTest::newRow("below the lower bound") << 0 << 10 << "-5" << "0";
    QTest::newRow("no bounds") << 0 << 0 << "-99" << "-99";
    QTest::newRow("crossed bounds, 0") << 0 << -1 << "0" << "-1";
    QTest::newRow("crossed bounds, below") << 0 << -1 << "-3" << "0";
}

void TestSpinEdit::leaving()
{
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(QString, start);
    QFETCH(QString, expected);

    Window w(start, minValue, maxValue);
    QVERIFY(w.show(w.field));
    QTest::keyClick(w.field, Qt::Key_Tab);
    QVERIFY(w.other->hasFocus());

    QCOMPARE(w.field->text(), expected);
    QCOMPARE(w.texts, expected == start ? QStringList() : QStringList{expected});
}

void TestSpinEdit::menuPasteBesideOwnShortcut_data()
{
    QTest::addColumn<bool>("byAction");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shortcut, not a number") << false << "abc-" << "12";
    QTest::newRow("shortcut, number") << false << "3" << "123";
    QTest::newRow("action, not a number") << true << "abc-" << "12";
    QTest::newRow("action, number") << true << "3" << "123";
}

// A window with a Ctrl+V of its own: the menu's Paste then shows no shortcut
// in its label, and must still go through the paste check.
void TestSpinEdit::menuPasteBesideOwnShortcut()
{
    QFETCH(bool, byAction);
    QFETCH(QString, clip);
    QFETCH(QString, expected);

    Window w(QStringLiteral("12"), 0, 10);
    if (byAction) {
        auto* action = new QAction(&w.window);
        action->setShortcut(QKeySequence::Paste);
        w.window.addAction(action);
    } else {
        new QShortcut(QKeySequence::Paste, &w.window);
    }
    QVERIFY(w.show(w.field));
    w.field->setCursorPosition(2);
    QApplication::clipboard()->setText(clip);

    bool chosen = false;
    choosePasteWhenMenuOpens(chosen);
    QContextMenuEvent event(QContextMenuEvent::Mouse, w.afterText(), w.field->mapToGlobal(w.afterText()));
    QApplication::sendEvent(w.field, &event);
    QVERIFY2(chosen, "no context menu with a Paste entry came up");
    QCOMPARE(w.field->text(), expected);
    QCOMPARE(w.texts, expected == QLatin1String("12") ? QStringList() : QStringList{expected});
}

void TestSpinEdit::typedNumberBoundedOnLeaving()
{
    Window w(QString(), 0, 9);
    QVERIFY(w.show(w.field));

    QTest::keyClicks(w.field, QStringLiteral("12"));
    QCOMPARE(w.values, (QList<int>{1, 12}));

    QTest::keyClick(w.field, Qt::Key_Tab);
    QCOMPARE(w.field->text(), QStringLiteral("9"));
    QCOMPARE(w.values, (QList<int>{1, 12, 9}));
}

void TestSpinEdit::buttonsSitInsideRightEdge()
{
    TAdvSpinEdit field;
    field.resize(150, 30);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    const QRect up = field.upButton()->geometry();
    const QRect down = field.downButton()->geometry();
    QVERIFY(field.rect().contains(up));
    QVERIFY(field.rect().contains(down));
    QVERIFY(up.bottom() < down.top());
    QVERIFY(up.left() > field.width() / 2);
    // The text stops short of the buttons.
    QVERIFY(field.width() - field.textMargins().right() <= up.left() + 2);
    QCOMPARE(field.upButton()->focusPolicy(), Qt::NoFocus);
}

QUARRYMATE_TEST_MAIN(TestSpinEdit)

#include "test_spinedit.moc"
