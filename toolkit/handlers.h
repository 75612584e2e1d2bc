#pragma once

#include <functional>

class QObject;
class QString;

// How the window's event handlers run: each gets the control that raised the
// event, and a failure that escapes one is shown in the error box instead of
// crossing Qt's event loop.

// The signature of every event handler of the window.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// Runs a handler, if one is set. A failure that escapes it is shown in the
// error box and goes no further, so no exception ever reaches Qt's event loop.
void fire(const TNotifyEvent& handler, QObject* sender) noexcept;

// Shows a failure that escaped an event handler: a modal box captioned with the
// application's title and holding the failure's message. It returns at once,
// so the handler's caller and the event loop carry on. When memory is too
// short even for the box, the message goes to standard error instead.
void showErrorBox(const QString& message) noexcept;

// Shows the failure being handled; call it only inside a catch block. It never
// throws and, short of memory, allocates nothing before it knows the box can
// be made.
void showCurrentFailure() noexcept;

// Runs a widget's own work (an event it handles, a slot) so that a failure,
// out of memory above all, is shown in the error box instead of unwinding
// through Qt, which does not expect it.
template <class Work>
void shielded(Work&& work) noexcept
{
    try {
        work();
    } catch (...) {
        showCurrentFailure();
    }
}

// The object name the box carries, so that tests can find it.
inline constexpr const char* errorBoxName = "errorBox";
