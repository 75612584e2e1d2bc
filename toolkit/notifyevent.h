#pragma once

#include <functional>

class QObject;

// The signature of every event handler of the window: the control that raised
// the event comes along as the sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// Runs a handler, if one is set. A failure that escapes it is shown in the
// error box and goes no further, so no exception ever reaches Qt's event loop.
void fire(const TNotifyEvent& handler, QObject* sender);
