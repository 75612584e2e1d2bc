#include "planwriter.h"

#include "plan/planpages.h"
#include "plan/plansolid.h"
#include "toolkit/handlers.h"
#include "toolkit/printout.h"
#include "toolkit/savedialog.h"
#include "toolkit/savefile.h"
#include "main/savefolders.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QProgressDialog>
#include <QSize>
#include <QStringList>

namespace {

// The plan's two layouts, offered as the save dialog's two kinds of file.
const QString sheetsfilter = QStringLiteral("Sheets with large cells (*.pdf)");
const QString compactfilter = QStringLiteral("One page per layer (*.pdf)");

} // namespace

TPlanWriter::TPlanWriter(QWidget& window, TSaveFolders& folders)
    : QObject(&window)
    , window(window)
    , folders(folders)
{
    setObjectName(QStringLiteral("planWriter"));
}

void TPlanWriter::save(std::shared_ptr<const TPlanSolid> solid)
{
    if (!solid || busy)
        return;
    // The two layouts are two plans, so they are offered under two names.
    const QString stem = QString::fromStdString(solid->shape().filestem());
    const QStringList names{QString::fromStdString(solid->filename()), stem + QStringLiteral("-one-page-per-layer.pdf")};
    // A plan is a PDF whatever it is named, so its name says so.
    auto finalname = [](const QString& typed, const QString&) {
        return QFileInfo(typed).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0
                   ? typed
                   : withending(typed, QStringLiteral("pdf"));
    };
    asksave(window, QStringLiteral("Save Plan"), folders.folder(TSaveFolders::TKind::plan), names.front(),
            {sheetsfilter, compactfilter},
            [this, solid](const QString& path, const QString& filter) {
                write(*solid, path, filter == compactfilter);
            },
            finalname, names);
}

void TPlanWriter::write(const TPlanSolid& solid, const QString& path, bool compact)
{
    if (busy)
        return;
    busy = true;
    QString folder;
    TWriteResult result;
    try {
        folder = TSaveFolders::folderof(path);
        result = print(solid, path, compact);
    } catch (...) {
        busy = false;
        throw;
    }
    busy = false;
    if (result.wrote)
        folders.saved(TSaveFolders::TKind::plan, folder);
    else if (!result.cancelled)
        showErrorBox(savefailure(QStringLiteral("plan"), path, result.reason));
}

TWriteResult TPlanWriter::print(const TPlanSolid& solid, const QString& path, bool compact)
{
    const QSize paper = papersize(localpaper());
    const TPlanPages book(solid, TPaper{paper.width(), paper.height()},
                          compact ? TPlanLayout::compact : TPlanLayout::sheets);
    const int pages = book.count();
    QProgressDialog progress(QStringLiteral("Writing the plan\u2026"), QStringLiteral("Cancel"), 0, pages, &window);
    progress.setObjectName(QStringLiteral("planProgress"));
    progress.setWindowTitle(QApplication::applicationDisplayName());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressdelay);
    progress.setValue(0);
    auto draw = [&](TCanvas& canvas, int page, int, int) { book.draw(canvas, page); };
    auto written = [&](int done) {
        progress.setLabelText(QStringLiteral("Writing the plan: page %1 of %2").arg(done).arg(pages));
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    return savefile(path, [&](QIODevice& device) {
        return printpdf(device, localpaper(), QString::fromStdString(solid.name()), pages, draw, written);
    });
}
