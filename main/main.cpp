#include "main/startup.h"
#include "toolkit/application.h"

int main(int argc, char** argv)
{
    const TCommandLine line = readcommandline(commandarguments(argc, argv));
    if (!line.run)
        return answer(line);
    TApplication Application;
    openonstart(startup(Application), line);
    return Application.Run();
}
