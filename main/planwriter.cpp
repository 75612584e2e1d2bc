#include "planwriter.h"

#include "plan/planpages.h"
#include "plan/plansolid.h"
#include "toolkit/handlers.h"
#include "toolkit/printout.h"
#include "toolkit/savedialog.h"
#include "toolkit/savefile.h"
#include "main/layerrangebox.h"
#include "main/savefolders.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPageSize>
#include <QProgressDialog>
#include <QSpinBox>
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
    // The two layouts are two plans, and some layers another plan, so each
    // is offered under a name of its own.
    const QString stem = QString::fromStdString(solid->shape().filestem());
    const auto namesof = [stem](const TPlanSolid& range) {
        const QString layers = QString::fromStdString(range.rangestem());
        return QStringList{stem + layers + QStringLiteral(".pdf"),
                           stem + layers + QStringLiteral("-one-page-per-layer.pdf")};
    };
    const QStringList names = namesof(*solid);
    // A plan is a PDF whatever it is named, so its name says so.
    auto finalname = [](const QString& typed, const QString&) {
        return QFileInfo(typed).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0
                   ? typed
                   : withending(typed, QStringLiteral("pdf"));
    };
    // Read when the dialog has gone, so kept apart from its fields.
    auto range = std::make_shared<TPlanSolid>(*solid);
    QFileDialog* dialog = asksave(window, QStringLiteral("Save Plan"), folders.folder(TSaveFolders::TKind::plan),
                                  names.front(), {sheetsfilter, compactfilter},
                                  [this, range](const QString& path, const QString& filter) {
                                      write(*range, path, filter == compactfilter);
                                  },
                                  finalname, names);
    offerlayers(*dialog, range, namesof);
}

// The layers' fields under the dialog's own; the name offered follows them
// as it follows the layout, and a name typed stays.
void TPlanWriter::offerlayers(QFileDialog& dialog, std::shared_ptr<TPlanSolid> range,
                              std::function<QStringList(const TPlanSolid&)> namesof)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    auto* box = new TLayerRangeBox(range->layers(), &dialog);
    auto* label = new QLabel(QStringLiteral("La&yers:"), &dialog);
    label->setBuddy(box->firstfield());
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    // The dialog shows already.
    label->show();
    box->show();
    auto offered = std::make_shared<QStringList>(namesof(*range));
    QFileDialog* files = &dialog;
    const auto rename = [files, range, namesof, offered](const QString& filter) {
        const QStringList names = namesof(*range);
        const QString shown = QFileInfo(files->selectedFiles().value(0)).fileName();
        if (offered->contains(shown))
            files->selectFile(names[filter == compactfilter ? 1 : 0]);
        for (const QString& name : names) {
            if (!offered->contains(name))
                *offered += name;
        }
    };
    box->OnChanged = [box, range, rename, files] {
        range->first = box->first();
        range->last = box->whole() ? -1 : box->last();
        rename(files->selectedNameFilter());
    };
    connect(&dialog, &QFileDialog::filterSelected, box,
            [rename](const QString& filter) { shielded([&] { rename(filter); }); });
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
