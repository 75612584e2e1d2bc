#include "application.h"

#include "toolkit/handlers.h"

#include <QStyleFactory>
#include <QWidget>

#include <exception>

namespace {

// Qt sees only the program's name, never the arguments it was started with.
int argumentCount = 1;
char programName[] = "quarrymate";
char* startArguments[] = {programName, nullptr};

} // namespace

TApplication::TApplication()
    : QApplication(argumentCount, startArguments)
{
}

TApplication::~TApplication()
{
    mainForm.reset();
}

void TApplication::Initialize()
{
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TApplication::SetTitle(const QString& title)
{
    setApplicationDisplayName(title);
}

int TApplication::Run()
{
    if (mainForm)
        mainForm->show();
    return exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        showErrorBox(QString::fromUtf8(failure.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("An unknown failure occurred."));
    }
    return false;
}
