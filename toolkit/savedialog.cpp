#include "savedialog.h"

#include "toolkit/handlers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Qt's own question, in its own words, for a name the dialog did not ask about.
bool mayreplace(QWidget& parent, const QString& path)
{
    const QString question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(path).fileName());
    return QMessageBox::warning(&parent, QStringLiteral("Save"), question, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

// "STL (*.stl)" gives "stl".
QString suffixof(const QString& filter)
{
    const qsizetype from = filter.lastIndexOf(QStringLiteral("(*."));
    return from < 0 ? QString() : filter.mid(from + 3).chopped(1);
}

} // namespace

QString standardfolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

QFileDialog* asksave(QWidget& parent, const QString& caption, const QString& folder, const QString& name,
                     const QStringList& filters, TSaveChosen chosen, TFinalName finalname)
{
    auto* dialog = new QFileDialog(&parent, caption, folder, filters.join(QStringLiteral(";;")));
    dialog->setObjectName(QStringLiteral("saveDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QFileInfo(name).suffix());
    dialog->selectFile(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog](const QString& filter) { dialog->setDefaultSuffix(suffixof(filter)); });
    QObject::connect(dialog, &QFileDialog::fileSelected, &parent, [&parent, dialog, chosen, finalname](const QString& typed) {
        shielded([&] {
            const QString filter = dialog->selectedNameFilter();
            // Posted to the parent, and so run once the dialog has closed.
            QMetaObject::invokeMethod(&parent, [&parent, chosen, finalname, typed, filter] {
                shielded([&] {
                    const QString path = finalname ? finalname(typed, filter) : typed;
                    if (path != typed && QFileInfo::exists(path) && !mayreplace(parent, path))
                        return;
                    chosen(path, filter);
                });
            }, Qt::QueuedConnection);
        });
    });
    dialog->open();
    return dialog;
}
