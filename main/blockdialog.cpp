#include "blockdialog.h"

#include "toolkit/handlers.h"

#include <QComboBox>
#include <QInputDialog>

QInputDialog* askblock(QWidget& parent, const QString& current, const QStringList& blocks, TBlockChosen chosen)
{
    auto* dialog = new QInputDialog(&parent);
    dialog->setObjectName(QStringLiteral("blockDialog"));
    dialog->setWindowTitle(QStringLiteral("Schematic Block"));
    dialog->setLabelText(QStringLiteral("Every block of the solid is written as (namespace:name):"));
    dialog->setComboBoxItems(blocks);
    dialog->setComboBoxEditable(true);
    dialog->setTextValue(current);
    // Room for the longest id of the list, and a little more for one typed.
    if (auto* field = dialog->findChild<QComboBox*>())
        field->setMinimumContentsLength(34);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QInputDialog::textValueSelected, &parent, [&parent, chosen](const QString& block) {
        // Posted, and so run once the dialog has closed.
        QMetaObject::invokeMethod(&parent, [chosen, block] { shielded([&] { chosen(block); }); }, Qt::QueuedConnection);
    });
    dialog->open();
    return dialog;
}
