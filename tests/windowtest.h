#pragma once

#include "countrule.h"
#include "main/drawingmenu.h"
#include "main/form1.h"
#include "main/planwriter.h"
#include "main/view3dwindow.h"
#include "testmain.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/handlers.h"
#include "toolkit/paintbox.h"
#include "toolkit/panels.h"
#include "toolkit/spinedit.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <sys/mount.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Opening the main window and working it as a person would.
namespace windowtest {

// The window's own size, as the window system gives it.
inline QSize windowSize(const TForm1& form)
{
    return form.QWidget::size();
}

// With QUARRYMATE_TEST_WITH_VIEW3D set, every window test runs with the 3D
// view open beside the window, which must change nothing the test sees. The
// view is one the person leaves alone, beside the window: it never takes
// the focus or the pointer, which the tests of the window's need.
inline void openView3dIfAsked(TForm1& form)
{
    if (qEnvironmentVariableIsEmpty("QUARRYMATE_TEST_WITH_VIEW3D"))
        return;
    TView3DWindow* view = form.view3d.get();
    form.drawingmenu->viewaction->setChecked(true);
    view->setAttribute(Qt::WA_ShowWithoutActivating);
    view->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    // Beside the window, where it covers none of it.
    view->move(form.frameGeometry().right() + 2000, 0);
    view->show();
    if (!QTest::qWaitForWindowExposed(view))
        qWarning("the 3D view was not shown");
    form.activateWindow();
    if (!quarrymatetest::waitForActive(&form))
        qWarning("the window did not become active again");
}

// Waits for the 3D view just opened to be shown and, unless it is the one
// the tests leave alone, active: the program activates it as it opens, and
// on Wayland that comes a moment later, when it would take the focus from a
// window activated in between.
[[nodiscard]] inline bool waitForViewOpened(TView3DWindow* view)
{
    if (!QTest::qWaitForWindowExposed(view))
        return false;
    return view->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) || quarrymatetest::waitForActive(view);
}

inline std::unique_ptr<TForm1> open()
{
    // As the program's start-up does.
    TApplication::KeepNoSettings();
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!quarrymatetest::waitForActive(form.get()))
        qWarning("the window did not become active");
    openView3dIfAsked(*form);
    return form;
}

// Count, rest, count in stacks, rest in stacks, as the side panel shows them.
inline QStringList readout(const TForm1& form)
{
    return {form.Label4->Caption(), form.Label6->Caption(), form.Label9->Caption(), form.Label10->Caption()};
}

// n / 64 to the nearest whole number, a half going to the even neighbour.
inline std::int64_t stacks(std::int64_t n)
{
    const std::int64_t whole = n / 64;
    const std::int64_t left = n % 64;
    return whole + (left > 32 || (left == 32 && whole % 2 == 1) ? 1 : 0);
}

inline QStringList expected(std::int64_t n, std::int64_t r)
{
    return {QString::number(n), QString::number(r), QString::number(stacks(n)), QString::number(stacks(r))};
}

// Blocks as a builder fetches them: whole stacks of 64, and what is left
// once they are taken away.
inline QString fetched(std::int64_t blocks)
{
    const std::int64_t whole = blocks / 64;
    const std::int64_t left = blocks - 64 * whole;
    return QStringLiteral("%1 %2 + %3")
        .arg(QString::fromStdString(countrule::grouped(whole)))
        .arg(whole == 1 ? "stack" : "stacks")
        .arg(left);
}

// Whether every row of the label's text fits its width and its height holds
// every row.
inline bool fits(const TLabel* label)
{
    const QStringList rows = label->text().split(u'\n');
    for (const QString& row : rows) {
        if (label->fontMetrics().horizontalAdvance(row) > label->width())
            return false;
    }
    return label->height() >= rows.size() * label->fontMetrics().height() &&
           label->geometry().right() < label->parentWidget()->width();
}

// The three lines under the heading "Under the pointer:", a wrapped line
// read as one.
inline QStringList pointerlines(const TForm1& form)
{
    QStringList shown;
    for (const TLabel* label : {form.Label15, form.Label16, form.Label17})
        shown << label->Caption().replace(u'\n', u' ');
    return shown;
}

// The side panel's line of what is drawn, as one line however it wrapped.
inline QString drawnline(const TForm1& form)
{
    return form.DrawnLine->Caption().replace(u'\n', u' ');
}

inline void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void showPage(TForm1& form, int index)
{
    QTabBar* tabs = form.AdvOfficePager1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// Replaces the field's text by typing: select all, then one key per character.
inline void type(TAdvSpinEdit* field, const QString& text)
{
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Replaces the field's text by pasting: select all, then Ctrl+V.
inline void paste(TAdvSpinEdit* field, const QString& text)
{
    // On Wayland the compositor takes the clipboard from the window that has
    // the keyboard, which a box closed just before may still hold.
    if (QGuiApplication::platformName() == QLatin1String("wayland") && !quarrymatetest::waitForActive(field))
        qWarning("the window is not the active one for the clipboard");
    QApplication::clipboard()->setText(text);
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// The error boxes on the screen.
inline std::vector<QMessageBox*> errorBoxes()
{
    std::vector<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(errorBoxName) && widget->isVisible())
            boxes.push_back(qobject_cast<QMessageBox*>(widget));
    }
    return boxes;
}

// "Place in the World…" from the drawing area's menu, its three fields typed
// over from the keyboard (an empty text clears one) and Return pressed:
// whether the dialog closed, taking the place, rather than staying open
// behind an error box or never showing.
inline bool placeintheworld(TForm1& form, const QString& x, const QString& y, const QString& z)
{
    // As the menu's opening does, the entries are brought up to date first.
    form.drawingmenu->OnRefresh();
    form.drawingmenu->placeaction->trigger();
    QDialog* dialog = nullptr;
    const bool appeared = QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("placeDialog") && widget->isVisible())
                dialog = qobject_cast<QDialog*>(widget);
        }
        return dialog != nullptr;
    });
    if (!appeared) {
        qWarning("no place dialog showed");
        return false;
    }
    const std::pair<const char*, QString> fields[] = {{"placeX", x}, {"placeY", y}, {"placeZ", z}};
    QLineEdit* field = nullptr;
    for (const auto& [name, text] : fields) {
        field = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!field) {
            qWarning("the place dialog has no field %s", name);
            return false;
        }
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    QTest::keyClick(field, Qt::Key_Return);
    // It closes when the place is taken, and stays open behind an error box
    // when it is refused.
    QPointer<QDialog> going(dialog);
    const auto closed = [&] { return !going || !going->isVisible(); };
    static_cast<void>(QTest::qWaitFor([&] { return closed() || !errorBoxes().empty(); }));
    QCoreApplication::processEvents();
    return closed();
}

// Moves the focus on to the next control, as the Tab key does.
inline void leave(TAdvSpinEdit* field)
{
    QTest::keyClick(field, Qt::Key_Tab);
}

// Runs step every few milliseconds while the test waits, until it returns
// true, for answering what opens in a loop of its own.
inline void poll(QObject* owner, const std::function<bool()>& step)
{
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        timer->stop();
        if (step())
            timer->deleteLater();
        else
            timer->start();
    });
    timer->start(10);
}

// Ends a case: the dialogs it left open closed, the window closed, and the
// small file system it mounted, if any, taken away.
inline void endcase(std::unique_ptr<TForm1>& form, QByteArray& mounted)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != form.get() && widget->isVisible() && qobject_cast<QDialog*>(widget))
            widget->close();
    }
    form.reset();
    if (!mounted.isEmpty() && ::umount(mounted.constData()) != 0)
        qWarning("could not unmount %s", mounted.constData());
    mounted.clear();
}

} // namespace windowtest
