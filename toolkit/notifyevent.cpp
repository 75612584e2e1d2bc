/*
 * Calls the handler inside a try block and turns whatever it throws into an error box, reading
 * exception text as UTF-8.
 */
#include "notifyevent.h"

#include "errorbox.h"

#include <QString>

#include <exception>

void fire(const TNotifyEvent& handler, QObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (const std::exception& failure) {
        showErrorBox(QString::fromUtf8(failure.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("An unknown failure occurred."));
    }
}
