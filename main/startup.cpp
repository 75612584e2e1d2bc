#include "startup.h"

#include "main/form1.h"
#include "toolkit/application.h"

#include <QIcon>

TForm1& startup(TApplication& application)
{
    application.Initialize();
    application.SetTitle(QStringLiteral("Quarrymate"));
    // The desktop entry's name: the Wayland app id that finds the menu entry.
    application.setDesktopFileName(QStringLiteral("io.github.quarrymate.Quarrymate"));
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/quarrymate.svg")));
    return application.CreateForm<TForm1>();
}
