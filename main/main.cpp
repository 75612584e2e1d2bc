#include "main/form1.h"
#include "toolkit/application.h"

int main()
{
    TApplication Application;
    Application.Initialize();
    Application.SetTitle(QStringLiteral("Quarrymate"));
    Application.CreateForm<TForm1>();
    return Application.Run();
}
