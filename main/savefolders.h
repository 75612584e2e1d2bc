#pragma once

#include <QString>

class QImage;
class QWidget;

#include <array>
#include <cstdint>

// Where each kind of file the window saves was last written in this run, so
// that its save dialog opens there again: the desktop's folder of that kind
// until then, and again once the folder saved to is gone. Held in memory by
// the window only, so a new window, like a new run, starts from the desktop's
// folders.
class TSaveFolders
{
public:
    enum class TKind : std::uint8_t { picture, plan, model };

    // The folder the save dialog for that kind opens in.
    QString folder(TKind kind) const;
    // The folder a file is written into: taken before it is written, so
    // that keeping it once written takes no memory and cannot fail.
    static QString folderof(const QString& path);
    // A file of that kind was written into folder. Only a save that wrote
    // is told, so a cancelled or failed one leaves the folder as it was.
    void saved(TKind kind, const QString& folder) noexcept;
    // The save dialog for a picture, over parent, in the pictures' folder,
    // which a save that wrote moves; the folders must outlive parent.
    void askpicture(QWidget& parent, const QString& name, const QImage& image);

private:
    std::array<QString, 3> last;
};
