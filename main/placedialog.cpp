#include "placedialog.h"

#include "toolkit/handlers.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

QDialog* askplace(QWidget& parent, const QString& x, const QString& y, const QString& z, TPlaceChosen chosen)
{
    auto* dialog = new QDialog(&parent);
    dialog->setObjectName(QStringLiteral("placeDialog"));
    dialog->setWindowTitle(QStringLiteral("Place in the World"));
    auto* layout = new QFormLayout(dialog);
    auto* words = new QLabel(QStringLiteral("The world coordinates of the block the schematics are pasted at; "
                                            "clear all three to give places from it instead."),
                             dialog);
    words->setWordWrap(true);
    layout->addRow(words);
    // A sign and digits only; a number past the world's bounds is still
    // taken, so that the refusal can name them.
    const QRegularExpression whole(QStringLiteral("[-\u2212]?[0-9]{0,10}"));
    const auto field = [&](const char* name, const QString& text, const QString& caption) {
        auto* edit = new QLineEdit(text, dialog);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setValidator(new QRegularExpressionValidator(whole, edit));
        edit->setAccessibleName(caption);
        layout->addRow(caption + u':', edit);
        return edit;
    };
    QLineEdit* xfield = field("placeX", x, QStringLiteral("x"));
    QLineEdit* yfield = field("placeY", y, QStringLiteral("y"));
    QLineEdit* zfield = field("placeZ", z, QStringLiteral("z"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, chosen, xfield, yfield, zfield] {
        bool taken = false;
        shielded([&] { taken = chosen(xfield->text(), yfield->text(), zfield->text()); });
        if (taken)
            dialog->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(360);
    dialog->open();
    return dialog;
}
