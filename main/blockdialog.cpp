#include "blockdialog.h"

#include "toolkit/handlers.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>

#include <utility>

namespace {

// QInputDialog closes on OK whatever the text; this one asks first.
class TBlockInput : public QInputDialog
{
public:
    TBlockInput(QWidget& parent, TBlockChosen chosen) : QInputDialog(&parent), chosen(std::move(chosen)) {}

    void done(int result) override
    {
        bool taken = result != Accepted;
        if (!taken) {
            auto* field = findChild<QComboBox*>();
            const QString typed = field ? field->currentText() : textValue();
            shielded([&] { taken = chosen(typed); });
            if (!taken)
                backtothefield(field);
        }
        if (taken)
            QInputDialog::done(result);
    }

private:
    // Once the box that says why has gone, the text is there to be mended:
    // not every desktop gives the dialog back its focus by itself.
    void backtothefield(QComboBox* field)
    {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!field || !box || box == this)
            return;
        connect(box, &QDialog::finished, this, [this, field] {
            activateWindow();
            field->setFocus(Qt::OtherFocusReason);
        });
    }

    TBlockChosen chosen;
};

} // namespace

QInputDialog* askblock(QWidget& parent, const QString& current, const QStringList& blocks, TBlockChosen chosen)
{
    auto* dialog = new TBlockInput(parent, std::move(chosen));
    dialog->setObjectName(QStringLiteral("blockDialog"));
    dialog->setWindowTitle(QStringLiteral("Schematic Block"));
    dialog->setLabelText(QStringLiteral("Every block of the solid is written as (namespace:name):"));
    dialog->setComboBoxItems(blocks);
    dialog->setComboBoxEditable(true);
    dialog->setTextValue(current);
    if (auto* field = dialog->findChild<QComboBox*>()) {
        // Room for the longest id of the list, and a little more for one typed.
        field->setMinimumContentsLength(34);
        // A block whose id begins another's, sand and sandstone, must stay
        // itself: no completion, and Return keeps the text.
        field->setCompleter(nullptr);
        field->setInsertPolicy(QComboBox::NoInsert);
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
