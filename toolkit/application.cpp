#include "application.h"

#include "toolkit/controls.h"
#include "toolkit/handlers.h"

#include <QSettings>
#include <QStyleFactory>
#include <QWidget>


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
    KeepNoSettings();
}

void TApplication::KeepNoSettings()
{
    const QString nowhere = QStringLiteral("/dev/null");
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}

void TApplication::SetTitle(const QString& title)
{
    setApplicationDisplayName(title);
}

int TApplication::Run()
{
    ShowMainForm();
    return exec();
}

void TApplication::ShowMainForm()
{
    if (auto* form = qobject_cast<TForm*>(mainForm.get()))
        form->FitScreen();
    if (mainForm)
        mainForm->show();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentFailure();
    }
    return false;
}
