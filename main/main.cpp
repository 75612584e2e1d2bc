#include "main/buildkeeper.h"
#include "main/form1.h"
#include "toolkit/application.h"

#include <QFile>
#include <QIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    TApplication Application;
    Application.Initialize();
    Application.SetTitle(QStringLiteral("Quarrymate"));
    // The desktop entry's name: the Wayland app id that finds the menu entry.
    Application.setDesktopFileName(QStringLiteral("io.github.quarrymate.Quarrymate"));
    Application.setWindowIcon(QIcon(QStringLiteral(":/icons/quarrymate.svg")));
    TForm1& form = Application.CreateForm<TForm1>();
    // A build file named on the command line, as the file manager opens one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    QTimer::singleShot(0, &form, [&form, arguments] { form.buildkeeper->openarguments(arguments); });
    return Application.Run();
}
