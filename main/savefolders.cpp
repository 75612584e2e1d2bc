#include "savefolders.h"

#include "toolkit/picturefile.h"
#include "toolkit/savedialog.h"

#include <QDir>
#include <QFileInfo>

namespace {

QStandardPaths::StandardLocation standardof(TSaveFolders::TKind kind)
{
    return kind == TSaveFolders::TKind::picture ? QStandardPaths::PicturesLocation
                                                : QStandardPaths::DocumentsLocation;
}

} // namespace

QString TSaveFolders::folder(TKind kind) const
{
    const QString& folder = last[static_cast<std::size_t>(kind)];
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    return standardfolder(standardof(kind));
}

QString TSaveFolders::folderof(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

void TSaveFolders::saved(TKind kind, const QString& folder) noexcept
{
    last[static_cast<std::size_t>(kind)] = folder;
}

void TSaveFolders::askpicture(QWidget& parent, const QString& name, const QImage& image)
{
    askandsavepicture(parent, name, image, folder(TKind::picture),
                      [this](const QString& into) { saved(TKind::picture, into); });
}
