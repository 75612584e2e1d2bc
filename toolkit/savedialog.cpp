#include "savedialog.h"

#include "toolkit/handlers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Qt's own question, in its own words.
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

// Asks about the file that will be written, once, before the dialog closes:
// Qt's own question is turned off, as it asks about the name typed, which
// need not be the name written. A "No" leaves the dialog open with the name
// as typed.
class TAskingDialog : public QFileDialog
{
public:
    TAskingDialog(QWidget& parent, const QString& caption, const QString& folder, const QString& filter,
                  TFinalName finalname)
        : QFileDialog(&parent, caption, folder, filter)
        , finalname(std::move(finalname))
    {
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    void accept() override
    {
        bool agreed = false;
        shielded([&] {
            const QString typed = selectedFiles().value(0);
            // A folder's name opens it, which replaces nothing.
            if (typed.isEmpty() || QFileInfo(typed).isDir()) {
                agreed = true;
                return;
            }
            const QString path = finalname ? finalname(typed, selectedNameFilter()) : typed;
            agreed = !QFileInfo::exists(path) || mayreplace(*this, path);
        });
        if (agreed)
            QFileDialog::accept();
    }

private:
    TFinalName finalname;
};

} // namespace

QString withending(const QString& typed, const QString& suffix)
{
    QString stem = typed;
    while (stem.endsWith(u'.'))
        stem.chop(1);
    return stem + u'.' + suffix;
}

QString standardfolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

QFileDialog* asksave(QWidget& parent, const QString& caption, const QString& folder, const QString& name,
                     const QStringList& filters, TSaveChosen chosen, TFinalName finalname, const QStringList& names)
{
    auto* dialog = new TAskingDialog(parent, caption, folder, filters.join(QStringLiteral(";;")), finalname);
    dialog->setObjectName(QStringLiteral("saveDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QFileInfo(name).suffix());
    dialog->selectFile(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, filters, names](const QString& filter) {
        shielded([&] {
            dialog->setDefaultSuffix(suffixof(filter));
            // The name proposed for one type gives way to the one proposed
            // for the type chosen; a name the person typed stays.
            const qsizetype chosen = filters.indexOf(filter);
            const QString shown = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            if (chosen >= 0 && chosen < names.size() && names.contains(shown))
                dialog->selectFile(names[chosen]);
        });
    });
    QObject::connect(dialog, &QFileDialog::fileSelected, &parent, [&parent, dialog, chosen, finalname](const QString& typed) {
        shielded([&] {
            const QString filter = dialog->selectedNameFilter();
            // Posted to the parent, and so run once the dialog has closed.
            QMetaObject::invokeMethod(&parent, [&parent, chosen, finalname, typed, filter] {
                shielded([&] {
                    chosen(finalname ? finalname(typed, filter) : typed, filter);
                });
            }, Qt::QueuedConnection);
        });
    });
    dialog->open();
    return dialog;
}
