#include "modelwriter.h"

#include "solid/shape.h"
#include "toolkit/handlers.h"
#include "toolkit/savedialog.h"
#include "toolkit/savefile.h"
#include "toolkit/savefolders.h"

#include <QFileInfo>
#include <QIODevice>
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

QString filterof(TModelFormat format)
{
    const std::string_view filter = modelformat(format).filter;
    return QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()));
}

QString suffixof(TModelFormat format)
{
    const std::string_view suffix = modelformat(format).suffix;
    return QString::fromUtf8(suffix.data(), static_cast<qsizetype>(suffix.size()));
}

// The type named by a file name's ending, if it is one of the four.
const TModelFormatName* typenamed(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const TModelFormatName& format : modelformats()) {
        if (suffix == QString::fromUtf8(format.suffix.data(), static_cast<qsizetype>(format.suffix.size())))
            return &format;
    }
    return nullptr;
}

} // namespace

TModelWriter::TModelWriter(QWidget& window, TSaveFolders& folders)
    : QObject(&window)
    , window(window)
    , folders(folders)
{
    setObjectName(QStringLiteral("modelWriter"));
}

void TModelWriter::save(const TShape& shape)
{
    if (shape.nothing())
        return;
    QStringList filters{filterof(chosen)};
    for (const TModelFormatName& format : modelformats()) {
        if (format.format != chosen)
            filters.append(filterof(format.format));
    }
    const QString name = QString::fromStdString(shape.filestem()) + u'.' + suffixof(chosen);
    // The type goes by the name's ending where it names one of the four,
    // else by the type chosen, whose ending the name then gets.
    auto formatof = [](const QString& path, const QString& filter) {
        if (const TModelFormatName* named = typenamed(path))
            return named->format;
        for (const TModelFormatName& format : modelformats()) {
            if (filterof(format.format) == filter)
                return format.format;
        }
        return TModelFormat::obj;
    };
    auto finalname = [formatof](const QString& typed, const QString& filter) {
        return typenamed(typed) ? typed : typed + u'.' + suffixof(formatof(typed, filter));
    };
    asksave(window, QStringLiteral("Save Model"), folders.folder(TSaveFolders::TKind::model), name, filters,
            [this, shape, formatof](const QString& path, const QString& filter) {
                chosen = formatof(path, filter);
                write(shape, path, chosen);
            },
            finalname);
}

void TModelWriter::write(const TShape& shape, const QString& path, TModelFormat format)
{
    const QString folder = TSaveFolders::folderof(path);
    const TWriteResult result = savefile(path, [&](QIODevice& device) {
        TDeviceSink sink(device);
        switch (writemodel(format, shape, sink)) {
        case TModelWriteResult::written:
            return TWriteResult::done();
        case TModelWriteResult::refused:
            return TWriteResult::failed(QString::fromStdString(modelrefusal(format, shape)));
        case TModelWriteResult::failed:
            break;
        }
        return TWriteResult::failed(QString());
    });
    if (result.wrote)
        folders.saved(TSaveFolders::TKind::model, folder);
    else if (!result.cancelled)
        showErrorBox(savefailure(QStringLiteral("model"), path, result.reason));
}
