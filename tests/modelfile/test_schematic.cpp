// The block game's schematics (Sponge version 2 and 3, Litematica) read back
// by the tests' own reader, written from the formats' published descriptions,
// and by the widely used readers from npm, against the digit rule, the shell
// rule and a lopsided solid: the box, every block and air cell, the palette,
// the paste point, the data version, the names and the metadata. Also
// palettes of many entries, the block ids taken and refused, and a sink that
// fails.

#include "digitrule.h"
#include "offsetrule.h"
#include "schematicread.h"
#include "shellrule.h"
#include "modeltests.h"
#include "modelfile/blockid.h"
#include "modelfile/faces.h"
#include "modelfile/litematicwriter.h"
#include "modelfile/modelformat.h"
#include "modelfile/schematicbox.h"
#include "modelfile/spongewriter.h"
#include "solid/cellstore.h"
#include "solid/shape.h"
#include "solid/solidcells.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <set>

namespace {

TModelWriteResult writebox(TModelFormat format, const TSchematicBox& box, TByteSink& sink)
{
    if (format == TModelFormat::litematic)
        return writelitematic(box, sink);
    return writesponge(box, format == TModelFormat::schem3 ? 3 : 2, sink);
}

std::string readbox(TModelFormat format, const std::string& file, schematicread::Box& box)
{
    if (format == TModelFormat::litematic)
        return schematicread::litematic(file, box);
    return format == TModelFormat::schem3 ? schematicread::sponge3(file, box) : schematicread::sponge2(file, box);
}

TShape shapeof(const QString& kind, int size, int wall, bool dome)
{
    return kind == "sponge" ? TShape::sponge(size) : TShape::sphere(size, wall == 0 ? size : wall, dome);
}

// The file of a solid: a drawn one through the call the window makes, the
// lopsided one through the solid's cell-by-cell description.
std::string written(TModelFormat format, const QString& kind, int size, int wall, bool dome, const std::string& block)
{
    TMemorySink sink;
    TModelWriteResult result = TModelWriteResult::failed;
    if (kind == "lopsided") {
        const TSolidFaces faces(std::make_shared<const TSolidCells>("Lopsided", 3, 2, lopsided));
        result = writebox(format, schematicbox(faces, block), sink);
    } else {
        result = writemodel(format, TCellStore().of(shapeof(kind, size, wall, dome)), sink, block);
    }
    return result == TModelWriteResult::written ? sink.bytes : std::string();
}

// Where the paste point leaves the box's lowest corner: the paste point is the
// bottom layer's middle cell, column and row across / 2 rounded down.
std::array<int, 3> pastecorner(int across)
{
    const int middle = across / 2;
    return {0 - middle, 0, 0 - middle};
}

// The same for a box of columns x rows a layer: the pointer's centre,
// offsetrule's middle of the columns and of the rows.
std::array<int, 3> pastecorner(int columns, int rows)
{
    return {static_cast<int>(0 - offsetrule::middle(columns)), 0, static_cast<int>(0 - offsetrule::middle(rows))};
}

// The blocks of the rule as a reader counting from the paste point has them.
std::set<std::array<int, 3>> fromthepaste(const Solid& solid)
{
    const std::array<int, 3> corner = pastecorner(solid.columns, solid.rows);
    std::set<std::array<int, 3>> blocks;
    for (int l = 0; l < solid.layers; ++l)
        for (int r = 0; r < solid.rows; ++r)
            for (int c = 0; c < solid.columns; ++c)
                if (solid.rule(c, r, l))
                    blocks.insert({c + corner[0], l + corner[1], r + corner[2]});
    return blocks;
}

// The schematic as prismarine reads it, as one line of JSON; what is wrong
// in words, empty when nothing is.
QString prismarine(const std::string& file, TModelFormat format, QJsonObject& read)
{
    const QString modules = qEnvironmentVariable("QUARRYMATE_NODE_MODULES");
    if (!QFile::exists(modules + "/prismarine-nbt") || !QFile::exists(modules + "/prismarine-schematic"))
        return "the npm readers are not installed in " + modules;
    QTemporaryDir scratch;
    QFile out(scratch.filePath("solid"));
    if (!out.open(QIODevice::WriteOnly) || out.write(file.data(), static_cast<qint64>(file.size())) !=
                                               static_cast<qint64>(file.size()))
        return "the schematic could not be put in a file";
    out.close();
    QProcess node;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", modules);
    node.setProcessEnvironment(environment);
    node.start("node", {QFINDTESTDATA("readschematic.js"), out.fileName(),
                        format == TModelFormat::schem ? "schem" : format == TModelFormat::schem3 ? "schem3" : "litematic"});
    if (!node.waitForFinished(120000) || node.exitCode() != 0)
        return "node failed: " + QString::fromUtf8(node.readAllStandardError());
    read = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    return {};
}

const char* formatname(TModelFormat format)
{
    return format == TModelFormat::schem ? "schem" : format == TModelFormat::schem3 ? "schem3" : "litematic";
}

} // namespace

Q_DECLARE_METATYPE(TModelFormat)

class TestSchematic : public QObject
{
    Q_OBJECT

private slots:
    void solidsReadAsTheRulesSay_data();
    void solidsReadAsTheRulesSay();
    void widelyUsedReadersAgree_data();
    void widelyUsedReadersAgree();
    void palettesOfManyEntries_data();
    void palettesOfManyEntries();
    void airAsTheBlockLeavesAir();
    void blockIds_data();
    void blockIds();
    void aFailedWriteEndsTheFile_data();
    void aFailedWriteEndsTheFile();
    void formatsAreListedAfterTheOthers();
    void stretchedShapesReadAsTheRuleSays_data();
    void stretchedShapesReadAsTheRuleSays();
};

void solidrows()
{
    QTest::addColumn<TModelFormat>("format");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("wall");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<QString>("block");
}

// The solid of the row being run, as the rules have it, and its file.
struct Written {
    TModelFormat format;
    QString block;
    Solid solid;
    std::string file;
};

Written writtenrow()
{
    QFETCH(TModelFormat, format);
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, wall);
    QFETCH(bool, dome);
    QFETCH(QString, block);
    return {format, block, solidof(kind, size, wall, dome), written(format, kind, size, wall, dome, block.toStdString())};
}

void TestSchematic::solidsReadAsTheRulesSay_data()
{
    solidrows();
    for (TModelFormat format : {TModelFormat::schem, TModelFormat::schem3, TModelFormat::litematic}) {
        const char* f = formatname(format);
        for (int level = 1; level <= 4; ++level)
            QTest::addRow("%s sponge %d", f, level) << format << "sponge" << level << 1 << false << "minecraft:stone";
        for (int d : {1, 2, 20, 21, 64})
            QTest::addRow("%s sphere %d", f, d) << format << "sphere" << d << 1 << false << "minecraft:stone";
        QTest::addRow("%s sphere 20 wall 3", f) << format << "sphere" << 20 << 3 << false << "minecraft:glass";
        QTest::addRow("%s sphere 21 solid", f) << format << "sphere" << 21 << 0 << false << "minecraft:quartz_block";
        QTest::addRow("%s dome 48 wall 3", f) << format << "sphere" << 48 << 3 << true << "minecraft:stone_bricks";
        QTest::addRow("%s dome 21", f) << format << "sphere" << 21 << 1 << true << "minecraft:stone";
        QTest::addRow("%s lopsided", f) << format << "lopsided" << 0 << 0 << false << "mymod:deco/tile.v2";
    }
}

void TestSchematic::solidsReadAsTheRulesSay()
{
    const std::int64_t before = QDateTime::currentMSecsSinceEpoch();
    const Written row = writtenrow();
    const std::int64_t after = QDateTime::currentMSecsSinceEpoch();
    const TModelFormat format = row.format;
    const QString block = row.block;
    const Solid& solid = row.solid;
    const std::string& file = row.file;
    QVERIFY(!file.empty());
    schematicread::Box box;
    const std::string wrong = readbox(format, file, box);
    QVERIFY2(wrong.empty(), wrong.c_str());

    QCOMPARE(box.size, (std::array<int, 3>{solid.across, solid.layers, solid.across}));
    QCOMPARE(box.palette, (std::vector<std::string>{"minecraft:air", block.toStdString()}));
    long long blocks = 0;
    int misplaced = 0;
    QString first;
    for (int y = 0; y < solid.layers; ++y) {
        for (int z = 0; z < solid.across; ++z) {
            for (int x = 0; x < solid.across; ++x) {
                const std::uint32_t cell = box.cells[x + z * solid.across + y * solid.across * solid.across];
                blocks += cell == 1;
                // x the drawing's column, z its row, y the layer.
                if ((cell == 1) != solid.rule(x, z, y) && misplaced++ == 0)
                    first = QStringLiteral("x %1, y %2, z %3 holds %4").arg(x).arg(y).arg(z).arg(cell);
            }
        }
    }
    QVERIFY2(misplaced == 0, qPrintable(QStringLiteral("%1 cells wrong, first %2").arg(misplaced).arg(first)));
    QCOMPARE(blocks, solid.blocks);
    QCOMPARE(box.dataversion, 3465);
    QCOMPARE(box.name, solid.name);
    QCOMPARE(box.author, std::string("Quarrymate"));
    QVERIFY2(box.time >= before && box.time <= after, qPrintable(QString::number(box.time)));
    if (format == TModelFormat::litematic) {
        QCOMPARE(box.root, std::string());
        QCOMPARE(box.version, 6);
        QCOMPARE(box.region, solid.name);
        QCOMPARE(box.regioncount, 1);
        QCOMPARE(box.totalvolume, static_cast<std::int64_t>(solid.across) * solid.across * solid.layers);
        QCOMPARE(box.totalblocks, solid.blocks);
        QCOMPARE(box.enclosing, box.size);
        QCOMPARE(box.modified, box.time);
    } else {
        QCOMPARE(box.version, format == TModelFormat::schem3 ? 3 : 2);
    }
    // Every file is pasted at the bottom layer's middle: Litematica's region
    // stands at that offset from the schematic's origin, which its loader
    // puts at the builder's feet, the region's size counting on from there.
    QCOMPARE(box.offset, pastecorner(solid.across));
}

// prismarine-schematic reads version 2 as WorldEdit pastes it, each block
// where it lands from the paste point; prismarine-nbt reads the other two.
void TestSchematic::widelyUsedReadersAgree_data()
{
    solidrows();
    for (TModelFormat format : {TModelFormat::schem, TModelFormat::schem3, TModelFormat::litematic}) {
        const char* f = formatname(format);
        QTest::addRow("%s lopsided", f) << format << "lopsided" << 0 << 0 << false << "minecraft:glass";
        QTest::addRow("%s sponge 4", f) << format << "sponge" << 4 << 1 << false << "minecraft:stone";
        QTest::addRow("%s dome 48 wall 3", f) << format << "sphere" << 48 << 3 << true << "minecraft:white_concrete";
        QTest::addRow("%s sphere 21", f) << format << "sphere" << 21 << 1 << false << "minecraft:oak_planks";
    }
}

void TestSchematic::widelyUsedReadersAgree()
{
    const QString modules = qEnvironmentVariable("QUARRYMATE_NODE_MODULES");
    QVERIFY2(QFile::exists(modules + "/prismarine-nbt") && QFile::exists(modules + "/prismarine-schematic"),
             qPrintable("the npm readers are not installed in " + modules));
    const Written row = writtenrow();
    const TModelFormat format = row.format;
    const QString block = row.block;
    const Solid& solid = row.solid;
    const std::string& file = row.file;
    QTemporaryDir scratch;
    QFile out(scratch.filePath("solid"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(file.data(), static_cast<qint64>(file.size())), static_cast<qint64>(file.size()));
    out.close();
    QProcess node;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", modules);
    node.setProcessEnvironment(environment);
    node.start("node", {QFINDTESTDATA("readschematic.js"), out.fileName(), formatname(format)});
    QVERIFY(node.waitForFinished(120000));
    QVERIFY2(node.exitCode() == 0, node.readAllStandardError().constData());
    const QJsonObject read = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    QCOMPARE(read["endian"].toString(), QStringLiteral("big"));
    QCOMPARE(read["dataVersion"].toInt(), 3465);
    QCOMPARE(read["size"].toArray(), (QJsonArray{solid.across, solid.layers, solid.across}));
    QCOMPARE(read["palette"].toArray(), (QJsonArray{"minecraft:air", block}));
    QCOMPARE(read["name"].toString().toStdString(), solid.name);
    QCOMPARE(read["author"].toString(), QStringLiteral("Quarrymate"));
    // The blocks as the readers place them: from the paste point for
    // version 2, from the box's corner for the others, which the file's
    // Offset or region's Position then sets off from the paste point.
    const std::array<int, 3> corner = pastecorner(solid.across);
    const QJsonArray from = read[format == TModelFormat::litematic ? "position" : "offset"].toArray();
    std::set<std::array<int, 3>> expected;
    for (int l = 0; l < solid.layers; ++l)
        for (int r = 0; r < solid.across; ++r)
            for (int c = 0; c < solid.across; ++c)
                if (solid.rule(c, r, l))
                    expected.insert({c + corner[0], l + corner[1], r + corner[2]});
    const bool relative = format == TModelFormat::schem;
    std::set<std::array<int, 3>> found;
    for (const QJsonValue& value : read["blocks"].toArray()) {
        const QJsonArray cell = value.toArray();
        QCOMPARE(cell[3].toString(), block);
        const std::array<int, 3> at{cell[0].toInt(), cell[1].toInt(), cell[2].toInt()};
        found.insert(relative ? at
                              : std::array<int, 3>{at[0] + from[0].toInt(), at[1] + from[1].toInt(),
                                                   at[2] + from[2].toInt()});
    }
    QCOMPARE(static_cast<long long>(found.size()), solid.blocks);
    QVERIFY(found == expected);
    if (format == TModelFormat::schem) {
        QCOMPARE(read["root"].toString(), QStringLiteral("Schematic"));
        QCOMPARE(read["version"].toInt(), 2);
        QCOMPARE(read["paletteMax"].toInt(), 2);
    } else if (format == TModelFormat::schem3) {
        QCOMPARE(read["keys"].toArray(), QJsonArray{"Schematic"});
        QCOMPARE(read["version"].toInt(), 3);
        QCOMPARE(read["offset"].toArray(), (QJsonArray{corner[0], corner[1], corner[2]}));
    } else {
        QCOMPARE(read["version"].toInt(), 6);
        QCOMPARE(read["regions"].toArray(), QJsonArray{QString::fromStdString(solid.name)});
        QCOMPARE(read["position"].toArray(), (QJsonArray{corner[0], corner[1], corner[2]}));
        const QJsonObject size = read["metadata"].toObject()["EnclosingSize"].toObject();
        QCOMPARE(size["x"].toInt(), solid.across);
        QCOMPARE(size["y"].toInt(), solid.layers);
        QCOMPARE(size["z"].toInt(), solid.across);
        const QJsonObject metadata = read["metadata"].toObject();
        QCOMPARE(metadata["TotalBlocks"].toInteger(), solid.blocks);
        QCOMPARE(metadata["TotalVolume"].toInteger(), static_cast<qint64>(solid.across) * solid.across * solid.layers);
        QCOMPARE(metadata["RegionCount"].toInt(), 1);
    }
}

// A box of 7 x 5 x 6 whose cells run through a palette of n entries: varints
// of two bytes from 128 on, and Litematica's cells of 3, 5 and 9 bits
// running on from one word into the next.
void TestSchematic::palettesOfManyEntries_data()
{
    QTest::addColumn<TModelFormat>("format");
    QTest::addColumn<int>("entries");
    for (TModelFormat format : {TModelFormat::schem, TModelFormat::schem3, TModelFormat::litematic}) {
        for (int n : {1, 3, 5, 17, 130, 300})
            QTest::addRow("%s %d", formatname(format), n) << format << n;
    }
}

void TestSchematic::palettesOfManyEntries()
{
    QFETCH(TModelFormat, format);
    QFETCH(int, entries);
    const auto n = static_cast<std::uint32_t>(entries);
    auto state = [n](int x, int y, int z) { return static_cast<std::uint32_t>(x * 43 + y * 211 + z * 7 + x * z) % n; };
    TSchematicBox box;
    box.name = "Palette";
    box.width = 7;
    box.height = 5;
    box.length = 6;
    box.palette = {"minecraft:air"};
    for (std::uint32_t i = 1; i < n; ++i)
        box.palette.push_back("quarrymate:block_" + std::to_string(i));
    box.state = state;
    std::uint32_t highest = 0;
    for (int y = 0; y < 5; ++y)
        for (int z = 0; z < 6; ++z)
            for (int x = 0; x < 7; ++x)
                highest = std::max(highest, state(x, y, z));
    QVERIFY(entries < 130 || highest >= 128);
    TMemorySink sink;
    QCOMPARE(writebox(format, box, sink), TModelWriteResult::written);
    schematicread::Box read;
    const std::string wrong = readbox(format, sink.bytes, read);
    QVERIFY2(wrong.empty(), wrong.c_str());
    QCOMPARE(read.palette, box.palette);
    QCOMPARE(read.size, (std::array<int, 3>{7, 5, 6}));
    for (int y = 0; y < 5; ++y)
        for (int z = 0; z < 6; ++z)
            for (int x = 0; x < 7; ++x)
                QCOMPARE(read.cells[x + z * 7 + y * 42], state(x, y, z));
}

void TestSchematic::airAsTheBlockLeavesAir()
{
    for (TModelFormat format : {TModelFormat::schem, TModelFormat::schem3, TModelFormat::litematic}) {
        const std::string file = written(format, "sphere", 5, 1, false, "minecraft:air");
        schematicread::Box box;
        const std::string wrong = readbox(format, file, box);
        QVERIFY2(wrong.empty(), wrong.c_str());
        QCOMPARE(box.palette, std::vector<std::string>{"minecraft:air"});
        QCOMPARE(box.cells, std::vector<std::uint32_t>(125, 0));
    }
}

void TestSchematic::blockIds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("id");
    QTest::newRow("the default") << "minecraft:stone" << "minecraft:stone";
    QTest::newRow("a path alone") << "stone_bricks" << "minecraft:stone_bricks";
    QTest::newRow("spaces around") << "  minecraft:glass \t" << "minecraft:glass";
    QTest::newRow("another namespace") << "create:andesite_casing" << "create:andesite_casing";
    QTest::newRow("every mark") << "my-mod.x_1:deco/tile.v2-a_b" << "my-mod.x_1:deco/tile.v2-a_b";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("spaces alone") << "   " << "";
    QTest::newRow("capitals") << "minecraft:Stone" << "";
    QTest::newRow("no path") << "minecraft:" << "";
    QTest::newRow("no namespace") << ":stone" << "";
    QTest::newRow("a space inside") << "minecraft:stone bricks" << "";
    QTest::newRow("two colons") << "a:b:c" << "";
    QTest::newRow("a slash in the namespace") << "my/mod:stone" << "";
    QTest::newRow("a block state") << "minecraft:oak_log[axis=y]" << "";
    QTest::newRow("a letter beyond a-z") << "minecraft:p\u00e9tale" << "";
}

void TestSchematic::blockIds()
{
    QFETCH(QString, typed);
    QFETCH(QString, id);
    const std::optional<std::string> made = blockid(typed.toStdString());
    QCOMPARE(made.has_value(), !id.isEmpty());
    if (made)
        QCOMPARE(QString::fromStdString(*made), id);
}

// A write that fails ends the file: no write is asked after it, and the
// writer says it failed.
void TestSchematic::aFailedWriteEndsTheFile_data()
{
    QTest::addColumn<TModelFormat>("format");
    for (TModelFormat format : {TModelFormat::schem, TModelFormat::schem3, TModelFormat::litematic})
        QTest::addRow("%s", formatname(format)) << format;
}

void TestSchematic::aFailedWriteEndsTheFile()
{
    QFETCH(TModelFormat, format);
    // Random cells compress badly, so the file takes several writes.
    TSchematicBox box;
    box.name = "Noise";
    box.width = box.length = 81;
    box.height = 81;
    box.palette = {"minecraft:air", "minecraft:stone", "minecraft:glass", "minecraft:dirt", "minecraft:sand"};
    box.state = [](int x, int y, int z) {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                          static_cast<std::uint32_t>(z) * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        return (h ^ h >> 15) % 5;
    };
    // The solid itself, through the window's call, in one chunk.
    TFailingSink first(1);
    QCOMPARE(writemodel(format, TCellStore().of(TShape::sponge(4)), first), TModelWriteResult::failed);
    QCOMPARE(first.writes, 1);
    TFailingSink counting(0);
    QCOMPARE(writebox(format, box, counting), TModelWriteResult::written);
    QVERIFY2(counting.writes >= 3, qPrintable(QString::number(counting.writes)));
    for (int failAt = 1; failAt <= counting.writes; ++failAt) {
        TFailingSink failing(failAt);
        QCOMPARE(writebox(format, box, failing), TModelWriteResult::failed);
        QCOMPARE(failing.writes, failAt);
    }
}

void TestSchematic::formatsAreListedAfterTheOthers()
{
    QStringList listed;
    for (const TModelFormatName& format : modelformats())
        listed << QString::fromUtf8(format.filter.data(), static_cast<qsizetype>(format.filter.size()));
    QCOMPARE(listed, (QStringList{"Wavefront OBJ (*.obj)", "STL (*.stl)", "MagicaVoxel (*.vox)", "Block list (*.csv)",
                                  "Sponge schematic (*.schem)", "Sponge schematic, version 3 (*.schem)",
                                  "Litematica schematic (*.litematic)", "Data pack (*.zip)", "Structure file (*.nbt)"}));
}

void TestSchematic::stretchedShapesReadAsTheRuleSays_data()
{
    QTest::addColumn<TModelFormat>("format");
    QTest::addColumn<int>("shape");
    for (TModelFormat format : {TModelFormat::schem, TModelFormat::schem3, TModelFormat::litematic}) {
        for (int n = 0; n < static_cast<int>(stretchedshapes().size()); ++n)
            QTest::addRow("%s %s", formatname(format), stretchedshapes()[std::size_t(n)].name) << format << n;
    }
}

// A shape's box is columns x layers x rows, x east and z south, pasted at
// the cell the pointer calls the centre: both the tests' reader and
// prismarine find every block of the shapes' rule where it lands.
void TestSchematic::stretchedShapesReadAsTheRuleSays()
{
    QFETCH(TModelFormat, format);
    QFETCH(int, shape);
    const ShapeRow& row = stretchedshapes()[std::size_t(shape)];
    const Solid solid = shapesolid(row);
    QCOMPARE(solid.unsettled, 0);
    TMemorySink sink;
    QCOMPARE(writemodel(format, TCellStore().of(row.shape), sink, "minecraft:stone"), TModelWriteResult::written);

    schematicread::Box box;
    const std::string wrong = readbox(format, sink.bytes, box);
    QVERIFY2(wrong.empty(), wrong.c_str());
    QCOMPARE(box.size, (std::array<int, 3>{solid.columns, solid.layers, solid.rows}));
    QCOMPARE(box.offset, pastecorner(solid.columns, solid.rows));
    QCOMPARE(box.name, solid.name);
    std::set<std::array<int, 3>> found;
    for (int y = 0; y < solid.layers; ++y)
        for (int z = 0; z < solid.rows; ++z)
            for (int x = 0; x < solid.columns; ++x)
                if (box.cells[std::size_t(x + z * solid.columns + y * solid.columns * solid.rows)] == 1)
                    found.insert({x + box.offset[0], y + box.offset[1], z + box.offset[2]});
    const std::set<std::array<int, 3>> expected = fromthepaste(solid);
    QCOMPARE(static_cast<long long>(found.size()), solid.blocks);
    QVERIFY(found == expected);

    QJsonObject read;
    const QString failed = prismarine(sink.bytes, format, read);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(read["size"].toArray(), (QJsonArray{solid.columns, solid.layers, solid.rows}));
    const QJsonArray from = read[format == TModelFormat::litematic ? "position" : "offset"].toArray();
    std::set<std::array<int, 3>> placed;
    for (const QJsonValue& value : read["blocks"].toArray()) {
        const QJsonArray cell = value.toArray();
        const std::array<int, 3> at{cell[0].toInt(), cell[1].toInt(), cell[2].toInt()};
        placed.insert(format == TModelFormat::schem ? at
                                                    : std::array<int, 3>{at[0] + from[0].toInt(), at[1] + from[1].toInt(),
                                                                         at[2] + from[2].toInt()});
    }
    QVERIFY(placed == expected);
}

QTEST_GUILESS_MAIN(TestSchematic)
#include "test_schematic.moc"
