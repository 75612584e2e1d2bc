#include "main/form1.h"
#include "toolkit/application.h"

#include <QIcon>

int main()
{
    TApplication Application;
    Application.Initialize();
    Application.SetTitle(QStringLiteral("Quarrymate"));
    // The desktop entry's name: the Wayland app id that finds the menu entry.
    Application.setDesktopFileName(QStringLiteral("io.github.quarrymate.Quarrymate"));
    Application.setWindowIcon(QIcon(QStringLiteral(":/icons/quarrymate.svg")));
    Application.CreateForm<TForm1>();
    return Application.Run();
}
