#include "modelwriter.h"

#include "main/blockdialog.h"
#include "modelfile/blockid.h"
#include "solid/cellstore.h"
#include "solid/shape.h"
#include "toolkit/handlers.h"
#include "toolkit/savedialog.h"
#include "toolkit/savefile.h"
#include "main/savefolders.h"

#include <QFileInfo>
#include <QIODevice>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include <limits>

namespace {

// A model's bytes straight into the file being written.
class TDeviceSink : public TByteSink
{
public:
    explicit TDeviceSink(QIODevice& device) : device(device) {}

    bool write(const char* data, std::size_t size) override
    {
        while (size > 0) {
            const auto step = static_cast<qint64>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
            const qint64 wrote = device.write(data, step);
            if (wrote <= 0)
                return false;
            data += wrote;
            size -= static_cast<std::size_t>(wrote);
        }
        return true;
    }

private:
    QIODevice& device;
};

QString fromview(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString filterof(TModelFormat format)
{
    return fromview(modelformat(format).filter);
}

QString suffixof(TModelFormat format)
{
    return fromview(modelformat(format).suffix);
}

// What the error box says of a typed block that is no block id.
QString badblock(const QString& typed)
{
    return QStringLiteral("\u201c%1\u201d is not a block id, so nothing was written.\n\n"
                          "A block id is a namespace and a name joined by a colon, such as "
                          "minecraft:stone_bricks: lower-case letters a to z, digits 0 to 9, and the marks _ - . "
                          "in both, and / also in the name. A name alone, such as stone, means minecraft:stone.")
        .arg(typed.trimmed());
}

// The type named by a file name's ending, if it is one of the endings listed;
// of the types sharing an ending, the first.
const TModelFormatName* typenamed(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const TModelFormatName& format : modelformats()) {
        if (suffix == fromview(format.suffix))
            return &format;
    }
    return nullptr;
}

} // namespace

TModelWriter::TModelWriter(QWidget& window, TSaveFolders& folders, TCellStore& store)
    : QObject(&window)
    , window(window)
    , folders(folders)
    , store(store)
{
    setObjectName(QStringLiteral("modelWriter"));
}

void TModelWriter::save(const TShape& shape, const TWorldPlace& where)
{
    if (shape.nothing())
        return;
    place = where;
    QStringList filters{filterof(chosen)};
    for (const TModelFormatName& format : modelformats()) {
        if (format.format != chosen)
            filters.append(filterof(format.format));
    }
    const QString name = QString::fromStdString(shape.filestem()) + u'.' + suffixof(chosen);
    // The type goes by the name's ending where it names one of the types,
    // else by the type chosen, whose ending the name then gets. Of two types
    // with one ending, the one chosen, else the first.
    auto formatof = [](const QString& path, const QString& filter) {
        const TModelFormatName* picked = nullptr;
        for (const TModelFormatName& format : modelformats()) {
            if (filterof(format.format) == filter)
                picked = &format;
        }
        if (const TModelFormatName* named = typenamed(path))
            return picked && picked->suffix == named->suffix ? picked->format : named->format;
        return picked ? picked->format : TModelFormat::obj;
    };
    auto finalname = [formatof](const QString& typed, const QString& filter) {
        return typenamed(typed) ? typed : withending(typed, suffixof(formatof(typed, filter)));
    };
    asksave(window, QStringLiteral("Save Model"), folders.folder(TSaveFolders::TKind::model), name, filters,
            [this, shape, formatof](const QString& path, const QString& filter) {
                const TModelFormat format = formatof(path, filter);
                if (isschematic(format)) {
                    askblockthen(shape, path, format);
                    return;
                }
                chosen = format;
                write(shape, path, chosen);
            },
            finalname);
}

// Nothing changes until a good block id is chosen; a refused one leaves the
// question open with the text as typed.
void TModelWriter::askblockthen(const TShape& shape, const QString& path, TModelFormat format)
{
    QStringList blocks;
    for (const std::string_view common : commonblocks)
        blocks.append(fromview(common));
    askblock(window, block, blocks, [this, shape, path, format](const QString& typed) {
        const std::optional<std::string> id = blockid(typed.toStdString());
        if (!id) {
            showErrorBox(badblock(typed));
            return false;
        }
        chosen = format;
        block = QString::fromStdString(*id);
        // Posted, and so written once the dialog has closed.
        QMetaObject::invokeMethod(
            this, [this, shape, path, format] { shielded([&] { write(shape, path, format); }); }, Qt::QueuedConnection);
        return true;
    });
}

void TModelWriter::write(const TShape& shape, const QString& path, TModelFormat format)
{
    const QString folder = TSaveFolders::folderof(path);
    const TWriteResult result = savefile(path, [&](QIODevice& device) {
        TDeviceSink sink(device);
        switch (writemodel(format, store.of(shape), sink, block.toStdString(), place)) {
        case TModelWriteResult::written:
            return TWriteResult::done();
        case TModelWriteResult::refused:
            return TWriteResult::failed(QString::fromStdString(modelrefusal(format, shape)));
        case TModelWriteResult::failed:
            break;
        }
        return TWriteResult::failed(QString());
    });
    if (result.wrote) {
        folders.saved(TSaveFolders::TKind::model, folder);
        note(format, shape);
    } else if (!result.cancelled) {
        showErrorBox(savefailure(QStringLiteral("model"), path, result.reason));
    }
}

// Told once the file is written, in a box of its own that does not wait.
void TModelWriter::note(TModelFormat format, const TShape& shape)
{
    const std::string text = modelnote(format, shape);
    if (text.empty())
        return;
    auto* box = new QMessageBox(QMessageBox::Information, window.windowTitle(), QString::fromStdString(text),
                                QMessageBox::Ok, &window);
    box->setObjectName(QStringLiteral("modelNote"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
