#pragma once

#include <QString>
#include <QStringList>

class TApplication;
class TForm1;

// The program's start-up up to its shown window, one for the program and its
// start-up benchmark alike: the command line read, the application's style,
// title, desktop name and icon, then the main window made.
TForm1& startup(TApplication& application);

// What the command line asks, read before the application is made, so that
// it answers without a display: a build file to open, at most one; "--help"
// and "--version" answered; an option it does not know, or a second file,
// refused with the usage. The program runs only where it asks nothing else.
struct TCommandLine {
    bool run = true;
    // Where it does not run: its exit status and what it writes to standard
    // output or, for a refusal, to standard error.
    int status = 0;
    QString output;
    QString errors;
    // The build file named, empty for none.
    QString file;
};
TCommandLine readcommandline(const QStringList& arguments);
// Writes what the command line's answer says and gives its exit status.
int answer(const TCommandLine& line);
// The program's arguments as the system gave them, the program's name first.
QStringList commandarguments(int argc, char** argv);
// Opens the command line's build file once the window's events run.
void openonstart(TForm1& form, const TCommandLine& line);
