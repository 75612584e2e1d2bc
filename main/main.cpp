#include "main/startup.h"
#include "toolkit/application.h"

int main()
{
    TApplication Application;
    startup(Application);
    return Application.Run();
}
