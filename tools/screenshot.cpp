// Makes the README's pictures of the window: the sponge page after two
// iterations and the sphere page showing a layer over the gray one below it.
// Usage: quarrymate_screenshot DIRECTORY

#include "main/form1.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/panels.h"
#include "toolkit/spinedit.h"

#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

bool save(TForm1& form, const QString& path)
{
    QTest::qWait(50);
    if (!form.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    TApplication application;
    application.Initialize();
    application.SetTitle(QStringLiteral("Quarrymate"));
    TForm1& form = application.CreateForm<TForm1>();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    QTest::mouseClick(form.AdvGlowButton1, Qt::LeftButton);
    QTest::mouseClick(form.AdvGlowButton1, Qt::LeftButton);
    if (!save(form, directory.filePath(QStringLiteral("sponge.png"))))
        return 1;

    form.AdvOfficePager1->setCurrentIndex(1);
    form.AdvSpinEdit2->SetValue(20);
    form.AdvSpinEdit3->SetValue(5);
    return save(form, directory.filePath(QStringLiteral("sphere.png"))) ? 0 : 1;
}
