#include "handlers.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <exception>

void fire(const TNotifyEvent& handler, QObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (const std::exception& failure) {
        showErrorBox(QString::fromUtf8(failure.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("An unknown failure occurred."));
    }
}

void showErrorBox(const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setObjectName(QString::fromLatin1(errorBoxName));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}
