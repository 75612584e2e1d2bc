// The drawing area's menu without the mouse: its entries' shortcuts from
// every control of the window, and the menu itself opened by Shift+F10 or
// the Menu key. Nothing of it touches a field's text, its change events or
// the focus.

#include "main/drawingmenu.h"
#include "main/planwriter.h"
#include "testmain.h"
#include "toolkit/application.h"
#include "windowtest.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>

using namespace windowtest;

namespace {

// Every field's text and how often its change event fired.
struct Fields {
    QStringList texts;
    std::vector<int> changes;
    bool operator==(const Fields&) const = default;
};

QFileDialog* visibleSaveDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shortcutsShowBesideTheirEntries();
    void f3OpensAndClosesTheView();
    void shortcutsWorkWhereverTheFocusIs_data();
    void shortcutsWorkWhereverTheFocusIs();
    void ctrlCStaysTheFieldsCopy();
    void ctrlCOutsideAFieldCopiesNoPicture();
    void disabledEntriesShortcutsDoNothing();
    void keyboardOpensTheMenu_data();
    void keyboardOpensTheMenu();
    void keyboardLeavesAFieldsKeysAlone_data();
    void keyboardLeavesAFieldsKeysAlone();
    void designedKeyboardOrderStays();

private:
    TDrawingMenu* planmenu() { return form->drawingmenu; }
    QWidget* control(const QString& which);
    Fields fields() const;
    bool press(QWidget* focus, const QKeySequence& keys);
    void waitIdle();
    void focusStaysOn(QWidget* focus);

    std::unique_ptr<TForm1> form;
    std::vector<TAdvSpinEdit*> edits;
    std::vector<int> changes;
};

void TestKeyboard::init()
{
    form = open();
    edits = {form->AdvSpinEdit1, form->AdvSpinEdit2, form->AdvSpinEdit3};
    changes.assign(edits.size(), 0);
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i]->OnChange = [this, i, designed = edits[i]->OnChange](QObject* sender) {
            ++changes[i];
            designed(sender);
        };
    }
}

void TestKeyboard::cleanup()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != form.get() && widget->isVisible() && (qobject_cast<QDialog*>(widget) || qobject_cast<QMenu*>(widget)))
            widget->close();
    }
    form.reset();
}

QWidget* TestKeyboard::control(const QString& which)
{
    if (which == QLatin1String("button"))
        return form->AdvGlowButton1;
    if (which == QLatin1String("tab"))
        return form->AdvOfficePager1->tabBar();
    if (which == QLatin1String("window"))
        return form.get();
    if (which == QLatin1String("Show Layer:"))
        return form->AdvSpinEdit1;
    if (which == QLatin1String("Diameter:"))
        return form->AdvSpinEdit2;
    return form->AdvSpinEdit3;
}

Fields TestKeyboard::fields() const
{
    Fields now;
    for (TAdvSpinEdit* edit : edits)
        now.texts << edit->text();
    now.changes = changes;
    return now;
}

// The keys as the window system delivers them, to the window holding the focus.
bool TestKeyboard::press(QWidget* focus, const QKeySequence& keys)
{
    if (!quarrymatetest::waitForActive(form.get()))
        return false;
    focus->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == focus; }))
        return false;
    const QKeyCombination key = keys[0];
    QTest::keyClick(form->windowHandle(), key.key(), key.keyboardModifiers());
    return true;
}

// Lets what a key posted (a queued dialog, a menu) happen before looking.
void TestKeyboard::waitIdle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(20);
}

// Once the window is active again (the window system's part, after a dialog),
// the focus is where it was.
void TestKeyboard::focusStaysOn(QWidget* focus)
{
    form->activateWindow();
    QVERIFY(quarrymatetest::waitForActive(form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), focus);
}

void TestKeyboard::shortcutsShowBesideTheirEntries()
{
    const QList<QPair<QAction*, QString>> entries{{planmenu()->copyaction, "Ctrl+Shift+C"},
                                                  {planmenu()->savepictureaction, "Ctrl+Shift+S"},
                                                  {planmenu()->saveplanaction, "Ctrl+P"},
                                                  {planmenu()->viewaction, "F3"}};
    for (const auto& [action, keys] : entries) {
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), keys);
        QVERIFY2(action->isShortcutVisibleInContextMenu(), qPrintable(action->text()));
        QVERIFY2(form->actions().contains(action), "the shortcut belongs to the whole window");
    }
    // An entry added to the menu later, with a shortcut, works the same.
    auto* later = planmenu()->menu->addAction(QStringLiteral("Later"));
    later->setShortcut(QKeySequence(Qt::Key_F4));
    int fired = 0;
    connect(later, &QAction::triggered, this, [&] { ++fired; });
    QVERIFY(press(form->AdvSpinEdit1, QKeySequence(Qt::Key_F4)));
    QCOMPARE(fired, 1);
    QVERIFY(later->isShortcutVisibleInContextMenu());
}

// F3 opens the 3D view from a field and closes it again, the field's text,
// its change count and the focus as they were.
void TestKeyboard::f3OpensAndClosesTheView()
{
    int changes = 0;
    const TNotifyEvent handler = form->AdvSpinEdit1->OnChange;
    form->AdvSpinEdit1->OnChange = [&](QObject* sender) {
        ++changes;
        handler(sender);
    };
    const QString text = form->AdvSpinEdit1->text();
    QVERIFY(press(form->AdvSpinEdit1, QKeySequence(Qt::Key_F3)));
    QTRY_VERIFY(form->view3d.get()->isVisible());
    QVERIFY(planmenu()->viewaction->isChecked());
    focusStaysOn(form->AdvSpinEdit1);
    QVERIFY(press(form->AdvSpinEdit1, QKeySequence(Qt::Key_F3)));
    QTRY_VERIFY(!form->view3d.get()->isVisible());
    QVERIFY(!planmenu()->viewaction->isChecked());
    QCOMPARE(form->AdvSpinEdit1->text(), text);
    QCOMPARE(changes, 0);
    form->AdvSpinEdit1->OnChange = handler;
}

void TestKeyboard::shortcutsWorkWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("page");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("dialog"); // empty: the picture goes to the clipboard
    const QList<QPair<QString, int>> places{{"button", 0}, {"tab", 0}, {"window", 0}, {"Show Layer:", 0},
                                            {"Diameter:", 1}, {"Layer:", 1}};
    for (const auto& [focus, page] : places) {
        QTest::addRow("Ctrl+Shift+C, %s", qPrintable(focus)) << focus << page << QKeySequence("Ctrl+Shift+C") << QString();
        QTest::addRow("Ctrl+Shift+S, %s", qPrintable(focus)) << focus << page << QKeySequence("Ctrl+Shift+S")
                                                              << QStringLiteral("Save Picture");
        QTest::addRow("Ctrl+P, %s", qPrintable(focus)) << focus << page << QKeySequence("Ctrl+P")
                                                        << QStringLiteral("Save Plan");
    }
}

void TestKeyboard::shortcutsWorkWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(int, page);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, dialog);
    showPage(*form, 0);
    click(form->AdvGlowButton1);
    click(form->AdvGlowButton1);
    showPage(*form, page);
    type(form->AdvSpinEdit3, QStringLiteral("4"));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QWidget* focused = control(focus);
    const Fields before = fields();

    QVERIFY(press(focused, keys));
    if (dialog.isEmpty()) {
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), form->picture().size());
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), form->picture().convertToFormat(QImage::Format_RGB32));
    } else {
        QTRY_VERIFY(visibleSaveDialog());
        QCOMPARE(visibleSaveDialog()->windowTitle(), dialog);
        QTest::keyClick(visibleSaveDialog(), Qt::Key_Escape);
        QTRY_VERIFY(!visibleSaveDialog());
    }
    waitIdle();
    QVERIFY(fields() == before);
    focusStaysOn(focused);
}

// Ctrl+C in a field copies the field's selected text, never the picture.
void TestKeyboard::ctrlCStaysTheFieldsCopy()
{
    click(form->AdvGlowButton1);
    type(form->AdvSpinEdit1, QStringLiteral("2"));
    form->AdvSpinEdit1->selectAll();
    const Fields before = fields();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(press(form->AdvSpinEdit1, QKeySequence(Qt::CTRL | Qt::Key_C)));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2"));
    QVERIFY(!QApplication::clipboard()->mimeData()->hasImage());
    QVERIFY(fields() == before);
}

void TestKeyboard::ctrlCOutsideAFieldCopiesNoPicture()
{
    click(form->AdvGlowButton1);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(press(form->AdvGlowButton1, QKeySequence(Qt::CTRL | Qt::Key_C)));
    waitIdle();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(!QApplication::clipboard()->mimeData()->hasImage());
}

// "Save Plan…" is disabled while the page's solid has no layers; the menu
// has not been opened, so only the moment of the key can tell.
void TestKeyboard::disabledEntriesShortcutsDoNothing()
{
    struct Step {
        const char* what;
        std::function<void()> make;
        bool opens;
    };
    const std::vector<Step> steps{
        {"no sponge yet", [] {}, false},
        {"after Iterate", [&] { click(form->AdvGlowButton1); }, true},
        {"after Reset", [&] { for (int i = 0; i < 4; ++i) click(form->AdvGlowButton1->isVisible() ? form->AdvGlowButton1 : form->AdvGlowButton2); }, false},
        {"diameter 0", [&] { showPage(*form, 1); type(form->AdvSpinEdit2, QStringLiteral("0")); }, false},
        {"diameter 3", [&] { type(form->AdvSpinEdit2, QStringLiteral("3")); }, true},
    };
    for (const Step& step : steps) {
        step.make();
        QWidget* field = form->AdvOfficePager1->currentIndex() == 0 ? form->AdvSpinEdit1 : form->AdvSpinEdit3;
        for (QWidget* focus : {static_cast<QWidget*>(form->AdvOfficePager1->tabBar()), field}) {
            const Fields before = fields();
            QSignalSpy chosen(planmenu()->saveplanaction, &QAction::triggered);
            QVERIFY(press(focus, QKeySequence(Qt::CTRL | Qt::Key_P)));
            waitIdle();
            QVERIFY2(bool(visibleSaveDialog()) == step.opens, step.what);
            QVERIFY2(chosen.count() == (step.opens ? 1 : 0), step.what);
            if (QFileDialog* dialog = visibleSaveDialog()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                QTRY_VERIFY(!visibleSaveDialog());
            }
            QVERIFY2(fields() == before, step.what);
            focusStaysOn(focus);
        }
    }
}

void TestKeyboard::keyboardOpensTheMenu_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("keys");
    for (const char* focus : {"button", "tab", "window"}) {
        QTest::addRow("Shift+F10, %s", focus) << QString(focus) << QKeySequence(Qt::SHIFT | Qt::Key_F10);
        QTest::addRow("Menu, %s", focus) << QString(focus) << QKeySequence(Qt::Key_Menu);
    }
}

void TestKeyboard::keyboardOpensTheMenu()
{
    QFETCH(QString, focus);
    QFETCH(QKeySequence, keys);
    QMenu* menu = planmenu()->menu;
    QWidget* focused = control(focus);
    const Fields before = fields();
    QVERIFY(press(focused, keys));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->geometry().topLeft(), form->PaintBox1->mapToGlobal(QPoint(0, 0)));
    QCOMPARE(menu->activeAction(), planmenu()->copyaction);
    QVERIFY2(!planmenu()->saveplanaction->isEnabled(), "no sponge yet");
    // Down goes to the next entry, Return chooses it: "Save Picture…".
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), planmenu()->savepictureaction);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(visibleSaveDialog());
    QCOMPARE(visibleSaveDialog()->windowTitle(), QStringLiteral("Save Picture"));
    QTest::keyClick(visibleSaveDialog(), Qt::Key_Escape);
    QTRY_VERIFY(!visibleSaveDialog());
    QVERIFY(fields() == before);
    focusStaysOn(focused);
}

void TestKeyboard::keyboardLeavesAFieldsKeysAlone_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("page");
    QTest::addColumn<QKeySequence>("keys");
    const QList<QPair<QString, int>> places{{"Show Layer:", 0}, {"Diameter:", 1}, {"Layer:", 1}};
    for (const auto& [focus, page] : places) {
        QTest::addRow("Shift+F10, %s", qPrintable(focus)) << focus << page << QKeySequence(Qt::SHIFT | Qt::Key_F10);
        QTest::addRow("Menu, %s", qPrintable(focus)) << focus << page << QKeySequence(Qt::Key_Menu);
    }
}

void TestKeyboard::keyboardLeavesAFieldsKeysAlone()
{
    QFETCH(QString, focus);
    QFETCH(int, page);
    QFETCH(QKeySequence, keys);
    showPage(*form, page);
    const Fields before = fields();
    QVERIFY(press(control(focus), keys));
    waitIdle();
    QVERIFY(!planmenu()->menu->isVisible());
    QVERIFY(fields() == before);
    QCOMPARE(QApplication::focusWidget(), control(focus));
}

// Tab walks each page's controls in the designed order, the new keys
// added nothing to it; the sphere's "Wall:" and "Dome" come after its
// designed fields, and the drawing area after the fields of either page.
void TestKeyboard::designedKeyboardOrderStays()
{
    const QList<QList<QWidget*>> pages{{form->AdvGlowButton1, form->AdvSpinEdit1},
                                       {form->AdvSpinEdit2, form->AdvSpinEdit3, form->AdvSpinEdit4, static_cast<QWidget*>(form->CheckBox1)}};
    for (int page = 0; page < 2; ++page) {
        showPage(*form, page);
        QWidget* tabs = form->AdvOfficePager1->tabBar();
        tabs->setFocus(Qt::TabFocusReason);
        QList<QWidget*> walked;
        for (int i = 0; i < pages[page].size() + 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget();
        }
        QCOMPARE(walked, pages[page] + QList<QWidget*>({form->PaintBox1, tabs}));
    }
}

QUARRYMATE_TEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
