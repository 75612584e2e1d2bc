#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// A desktop of the test's own: a Pictures and a Documents folder, each
// existing and each somewhere else, named in a user-dirs.dirs as a desktop
// session names them. On a machine without these folders every dialog would
// open in the home folder, and a test could not tell one folder from the
// other. Made before the application, for the whole run; the environment is
// put back when it goes.
class DesktopFolders
{
public:
    DesktopFolders()
        : kept(qgetenv("XDG_CONFIG_HOME")), hadconfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        const QString root = scratch.path();
        ok = scratch.isValid() && QDir().mkpath(root + "/config") && QDir().mkpath(pictures())
             && QDir().mkpath(documents());
        QFile dirs(root + "/config/user-dirs.dirs");
        ok = ok && dirs.open(QIODevice::WriteOnly | QIODevice::Text);
        ok = ok && dirs.write("XDG_PICTURES_DIR=\"" + pictures().toUtf8() + "\"\n"
                               "XDG_DOCUMENTS_DIR=\"" + documents().toUtf8() + "\"\n") > 0;
        dirs.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
        ok = ok && QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) == pictures()
             && QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) == documents();
    }
    ~DesktopFolders()
    {
        if (hadconfig)
            qputenv("XDG_CONFIG_HOME", kept);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    DesktopFolders(const DesktopFolders&) = delete;
    DesktopFolders& operator=(const DesktopFolders&) = delete;

    QString pictures() const { return scratch.path() + "/desk/Bilder"; }
    QString documents() const { return scratch.path() + "/desk/Dokumente"; }
    // Whether Qt reads the folders as named; a test that relies on them
    // checks this first.
    bool inplace() const { return ok; }

private:
    QTemporaryDir scratch;
    QByteArray kept;
    bool hadconfig = false;
    bool ok = false;
};
