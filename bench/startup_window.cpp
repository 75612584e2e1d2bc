// Quarrymate's start-up as the program makes it, up to the window's first
// frame on the screen, for the start-up benchmark: it then writes one line
// to standard output, the files it has mapped after it, and ends at once.

#include "main/form1.h"
#include "main/startup.h"
#include "startupprobe.h"
#include "toolkit/application.h"

int main()
{
    TApplication Application;
    TForm1& form = startup(Application);
    Application.ShowMainForm();
    return startupprobe::reportFirstFrame(form);
}
