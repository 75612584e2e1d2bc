#pragma once

#include "modelfile/modelformat.h"

#include <QObject>

class QString;
class QWidget;
class TSaveFolders;
class TShape;

// Saving the solid as a model for other programs: the save dialog, in the
// folder of the last model saved or else the documents folder, offers Wavefront OBJ, STL, MagicaVoxel and a block list,
// the type chosen last in this run first; the file is written whole or not
// at all, as every file the window writes. The model is written from the
// description taken when the person chose to save it.
class TModelWriter : public QObject
{
    Q_OBJECT

public:
    // The folders must outlive the writer.
    TModelWriter(QWidget& window, TSaveFolders& folders);

    // Asks where to save the solid, and as which type, then writes it.
    void save(const TShape& shape);

    // The type the dialog chooses first: the one chosen last.
    TModelFormat chosen = TModelFormat::obj;

private:
    void write(const TShape& shape, const QString& path, TModelFormat format);

    QWidget& window;
    TSaveFolders& folders;
};
