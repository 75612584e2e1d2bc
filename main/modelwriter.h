#pragma once

#include "modelfile/modelformat.h"
#include "solid/worldplace.h"

#include <QObject>
#include <QString>

class QString;
class QWidget;
class TCellStore;
class TSaveFolders;
class TShape;

// Saving the solid as a model for other programs: the save dialog, in the
// folder of the last model saved or else the documents folder, offers Wavefront OBJ, STL, MagicaVoxel and a block list,
// then the block game's schematics (Sponge, version 2 and 3, and Litematica),
// the type chosen last in this run first; the file is written whole or not
// at all, as every file the window writes. The model is written from the
// cells of the solid described when the person chose to save it, taken from
// the window's store as the file is written. A schematic asks next
// which block it is built of; a badly formed block id is refused with an
// error box over the question, which stays open with the text as typed; nothing
// is written until a good one is chosen, and nothing at all on Cancel. The
// data pack and the structure file ask for the block as the schematics do;
// the data pack's functions stand at the solid's place in the world when it
// has one. A structure file larger than a structure block loads is followed
// by a note that says so.
class TModelWriter : public QObject
{
    Q_OBJECT

public:
    // The folders and the store must outlive the writer.
    TModelWriter(QWidget& window, TSaveFolders& folders, TCellStore& store);

    // Asks where to save the solid, and as which type, then writes it; a
    // data pack at the place given, when it is set.
    void save(const TShape& shape, const TWorldPlace& place = {});

    // The type the dialog chooses first: the one chosen last.
    TModelFormat chosen = TModelFormat::obj;
    // The block a schematic is built of: the one chosen last in this run.
    QString block = QString::fromUtf8(defaultblock.data(), static_cast<qsizetype>(defaultblock.size()));

private:
    void askblockthen(const TShape& shape, const QString& path, TModelFormat format);
    void write(const TShape& shape, const QString& path, TModelFormat format);
    void note(TModelFormat format, const TShape& shape);

    // The place in the world of the solid being saved.
    TWorldPlace place;

    QWidget& window;
    TSaveFolders& folders;
    TCellStore& store;
};
