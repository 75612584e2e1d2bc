#include "savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

// What stands in the way before anything is written, or nothing.
QString obstacle(const QFileInfo& file)
{
    const QFileInfo folder(file.absolutePath());
    if (file.fileName().isEmpty())
        return QStringLiteral("no file name was given");
    if (file.isDir())
        return QStringLiteral("that name belongs to a folder");
    if (!folder.exists())
        return QStringLiteral("the folder \u201C%1\u201D does not exist").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("\u201C%1\u201D is not a folder").arg(QDir::toNativeSeparators(folder.filePath()));
    // The permissions are asked for, not only tried, so that a file marked
    // read-only stays as it is even for a user who could replace it.
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (file.exists() && (!file.isWritable() || (file.permissions() & writable) == 0))
        return QStringLiteral("the file is read-only");
    return QString();
}

// Asked while the unfinished file still takes its room on the disk.
QString writefailure(const QSaveFile& file)
{
    constexpr qint64 nearlyNothing = 1 << 20;
    const QStorageInfo storage(QFileInfo(file.fileName()).absolutePath());
    if (storage.isValid() && storage.bytesAvailable() < nearlyNothing)
        return QStringLiteral("the disk is full (%1)").arg(file.errorString());
    return QStringLiteral("writing failed (%1)").arg(file.errorString());
}

} // namespace

TWriteResult savefile(const QString& path, const TWriter& write)
{
    const QFileInfo info(path);
    if (QString reason = obstacle(info); !reason.isEmpty())
        return TWriteResult::failed(reason);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return TWriteResult::failed(QStringLiteral("the folder \u201C%1\u201D cannot be written to (%2)")
                                       .arg(QDir::toNativeSeparators(info.absolutePath()), file.errorString()));
    }
    TWriteResult wrote = write(file);
    if (!wrote.wrote) {
        // The reason is read first: cancelling puts its own words in the
        // file's error.
        if (!wrote.cancelled && wrote.reason.isEmpty())
            wrote.reason = writefailure(file);
        file.cancelWriting();
        return wrote;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = writefailure(file);
        file.cancelWriting();
        return TWriteResult::failed(reason);
    }
    if (!file.commit())
        return TWriteResult::failed(QStringLiteral("writing failed (%1)").arg(file.errorString()));
    return TWriteResult::done();
}

QString savefailure(const QString& what, const QString& path, const QString& reason)
{
    return QStringLiteral("Could not save the %1 as \u201C%2\u201D: %3. Nothing was written.")
        .arg(what, QDir::toNativeSeparators(path), reason);
}
