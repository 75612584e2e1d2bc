/*
 * Builds the box on the heap and shows it without waiting for an answer; closing it deletes it, so
 * no pointer is kept.
 */
#include "errorbox.h"

#include <QApplication>
#include <QMessageBox>

void showErrorBox(const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setObjectName(QString::fromLatin1(errorBoxName));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}
