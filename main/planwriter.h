#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QFileDialog;
class QString;

class QWidget;
struct TPlanSolid;
class TSaveFolders;
struct TWriteResult;

// Saving a plan as a PDF: the save dialog, in the folder of the last plan
// saved or else the documents folder, offers the
// two layouts, sheets with large cells or one page a layer, and the layers
// to print, all of them or from one to another, and the plan is
// written page by page, its progress shown once it takes a while, and can be
// cancelled between any two pages. It is written from the copy of the solid
// taken when the person chose to save it.
class TPlanWriter : public QObject
{
    Q_OBJECT

public:
    // The folders must outlive the writer.
    TPlanWriter(QWidget& window, TSaveFolders& folders);

    // Asks where to save the plan of solid, and in which layout, then
    // writes it. Nothing while another plan is being written.
    void save(std::shared_ptr<const TPlanSolid> solid);
    bool writing() const { return busy; }

    // How long writing a plan runs before its progress shows, in milliseconds.
    int progressdelay = 500;

private:
    void offerlayers(QFileDialog& dialog, std::shared_ptr<TPlanSolid> range,
                     std::function<QStringList(const TPlanSolid&)> namesof);
    void write(const TPlanSolid& solid, const QString& path, bool compact);
    TWriteResult print(const TPlanSolid& solid, const QString& path, bool compact);

    QWidget& window;
    TSaveFolders& folders;
    bool busy = false;
};
