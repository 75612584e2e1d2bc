#include "handlers.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstring>
#include <exception>
#include <memory>
#include <new>

#include <unistd.h>

namespace {

// Memory set aside from the start and given back just before an error box is
// made, so that the box still has room when a handler ran out of memory.
// Qt's widgets do not survive an allocation failing half-way through making
// one, so the box is made only once the room is known to be there.
constexpr std::size_t reserveSize = std::size_t{4} << 20;

std::unique_ptr<char[]>& reserve()
{
    static std::unique_ptr<char[]> kept(new (std::nothrow) char[reserveSize]);
    return kept;
}

// Taken from the start, so that the reserve exists before any handler runs.
[[maybe_unused]] const bool reserved = static_cast<bool>(reserve());

bool roomForTheBox() noexcept
{
    reserve().reset();
    std::unique_ptr<char[]> probe(new (std::nothrow) char[reserveSize]);
    return probe != nullptr;
}

void writeToStandardError(const char* text) noexcept
{
    auto put = [](const char* part) {
        std::size_t left = std::strlen(part);
        while (left > 0) {
            const ssize_t written = ::write(STDERR_FILENO, part, left);
            if (written <= 0)
                return;
            part += written;
            left -= static_cast<std::size_t>(written);
        }
    };
    put("Quarrymate: ");
    put(text);
    put("\n");
}

void makeTheBox(const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setObjectName(QString::fromLatin1(errorBoxName));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

// Shows the box for a message that is still plain text, or writes it to
// standard error when there is no room for the box.
void showFailure(const char* message) noexcept
{
    if (!roomForTheBox()) {
        writeToStandardError(message);
        return;
    }
    try {
        makeTheBox(QString::fromUtf8(message));
    } catch (...) {
        writeToStandardError(message);
    }
    reserve().reset(new (std::nothrow) char[reserveSize]);
}

} // namespace

void fire(const TNotifyEvent& handler, QObject* sender) noexcept
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        showCurrentFailure();
    }
}

void showCurrentFailure() noexcept
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        // Its own message is a name for programmers.
        showFailure("Out of memory.");
    } catch (const std::exception& failure) {
        showFailure(failure.what());
    } catch (...) {
        showFailure("An unknown failure occurred.");
    }
}

void showErrorBox(const QString& message) noexcept
{
    try {
        const QByteArray utf8 = message.toUtf8();
        showFailure(utf8.constData());
    } catch (...) {
        writeToStandardError("a failure occurred, and there was no memory left to show it.");
    }
}
