#pragma once

class QString;

// Shows a failure that escaped an event handler: a modal box captioned with the
// application's title and holding the failure's message. It returns at once,
// so the handler's caller and the event loop carry on.
void showErrorBox(const QString& message);

// The object name the box carries, so that tests can find it.
inline constexpr const char* errorBoxName = "errorBox";
