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
void fire(const TNotifyEvent& handler, QObject* sender);

// Shows a failure that escaped an event handler: a modal box captioned with the
// application's title and holding the failure's message. It returns at once,
// so the handler's caller and the event loop carry on.
void showErrorBox(const QString& message);

// The object name the box carries, so that tests can find it.
inline constexpr const char* errorBoxName = "errorBox";
