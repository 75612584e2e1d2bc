// Quarrymate's start-up as the program makes it, up to the window's first
// frame on the screen, for the start-up benchmark: it then writes one line
// to standard output, the files it has mapped after it, and ends at once.

#include "main/form1.h"
#include "startupprobe.h"
#include "toolkit/application.h"

#include <QIcon>

int main()
{
    TApplication Application;
    Application.Initialize();
    Application.SetTitle(QStringLiteral("Quarrymate"));
    Application.setDesktopFileName(QStringLiteral("io.github.quarrymate.Quarrymate"));
    Application.setWindowIcon(QIcon(QStringLiteral(":/icons/quarrymate.svg")));
    TForm1& form = Application.CreateForm<TForm1>();
    form.FitScreen();
    form.show();
    return startupprobe::reportFirstFrame(form);
}
