#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

// The save dialogs as a person meets them: the one of a kind now shown, and
// the button that accepts it.
namespace savedialogs {

// The visible dialog of that class, and of that object name if one is given,
// once it has appeared; null when none appears.
template <class Dialog>
Dialog* shown(const QString& name = QString())
{
    Dialog* found = nullptr;
    const bool appeared = QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Dialog*>(widget);
            if (dialog && dialog->isVisible() && (name.isEmpty() || dialog->objectName() == name))
                found = dialog;
        }
        return found != nullptr;
    });
    return appeared ? found : nullptr;
}

inline QPushButton* buttonof(QWidget* dialog, QDialogButtonBox::ButtonRole role)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>{}) {
        if (box->buttonRole(button) == role)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

} // namespace savedialogs
