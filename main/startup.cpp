#include "startup.h"

#include "core/builderwords.h"
#include "main/buildkeeper.h"
#include "main/form1.h"
#include "toolkit/application.h"

#include <QCommandLineParser>
#include <QFile>
#include <QIcon>
#include <QTimer>

#include <cstdio>

TForm1& startup(TApplication& application)
{
    application.Initialize();
    application.SetTitle(QStringLiteral("Quarrymate"));
    // The desktop entry's name: the Wayland app id that finds the menu entry.
    application.setDesktopFileName(QStringLiteral("io.github.quarrymate.Quarrymate"));
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/quarrymate.svg")));
    return application.CreateForm<TForm1>();
}

TCommandLine readcommandline(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plans block-game builds one layer at a time: a Menger sponge, a hollow sphere or a dome."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("build"), QStringLiteral("A build file (.quarrymate) to open."),
                                 QStringLiteral("[build]"));
    // Without an application, Qt names the program by a placeholder.
    const QString usage =
        parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("quarrymate"));
    TCommandLine line;
    const auto refuse = [&line, &usage](const QString& why) {
        line.run = false;
        line.status = 1;
        line.errors = QStringLiteral("quarrymate: ") + why + u'\n' + usage;
        return line;
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(help)) {
        line.run = false;
        line.output = usage;
        return line;
    }
    if (parser.isSet(version)) {
        line.run = false;
        line.output = QStringLiteral("Quarrymate %1\n").arg(QStringLiteral(QUARRYMATE_VERSION));
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refuse(QStringLiteral("it opens one build file at a time, but %1 were named.")
                          .arg(QString::fromStdString(countwords(files.size()))));
    line.file = files.value(0);
    return line;
}

int answer(const TCommandLine& line)
{
    std::fputs(line.output.toLocal8Bit().constData(), stdout);
    std::fputs(line.errors.toLocal8Bit().constData(), stderr);
    return line.status;
}

QStringList commandarguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    return arguments;
}

void openonstart(TForm1& form, const TCommandLine& line)
{
    if (line.file.isEmpty())
        return;
    QTimer::singleShot(0, &form, [&form, file = line.file] { form.buildkeeper->openfile(file); });
}
