#include "main/buildkeeper.h"
#include "main/form1.h"
#include "main/startup.h"
#include "toolkit/application.h"

#include <QFile>
#include <QTimer>

int main(int argc, char** argv)
{
    TApplication Application;
    TForm1& form = startup(Application);
    // A build file named on the command line, as the file manager opens one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    QTimer::singleShot(0, &form, [&form, arguments] { form.buildkeeper->openarguments(arguments); });
    return Application.Run();
}
