// The data pack and the structure file that take a solid into the block game
// without mods. The zip is unpacked by Info-ZIP's unzip, pack.mcmeta read as
// JSON, and every function run command by command on the tests' own grid
// (packrun.h): each layer's blocks, the whole solid, the cleared box and the
// tiles against the digit rule, the shell rule and a lopsided solid, at a
// place in the world and relative to whoever runs them. The structure file
// and every tile are read back by the tests' own reader, the structure file
// also by prismarine-nbt, and the zip also by the tests' own reader (zipread.h). Also the game's limits kept by splitting, never by
// cutting short, and a sink that fails.

#include "modeltests.h"
#include "offsetrule.h"
#include "packrun.h"
#include "structureread.h"
#include "zipread.h"
#include "modelfile/datapackfiles.h"
#include "modelfile/datapackzip.h"
#include "modelfile/faces.h"
#include "modelfile/modelformat.h"
#include "modelfile/schematicbox.h"
#include "modelfile/structurewriter.h"
#include "solid/cellstore.h"
#include "solid/shape.h"
#include "solid/solidcells.h"
#include "solid/worldplace.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

namespace {

using packrun::Cell;
using packrun::key;

std::shared_ptr<const TSolidCells> cellsof(const SolidRow& row)
{
    if (row.kind == "lopsided")
        return std::make_shared<const TSolidCells>("Lopsided", 3, 2, lopsided);
    const TShape shape = row.kind == "sponge" ? TShape::sponge(row.size)
                                              : TShape::sphere(row.size, row.wall == 0 ? row.size : row.wall, row.dome);
    return TCellStore().of(shape);
}

std::string written(TModelFormat format, const SolidRow& row, const std::string& block, const TWorldPlace& place)
{
    TMemorySink sink;
    const TModelWriteResult result = writemodel(format, cellsof(row), sink, block, place);
    return result == TModelWriteResult::written ? sink.bytes : std::string();
}

// Every file of the zip as Info-ZIP's unzip unpacks it, by its path.
std::string unzipped(const std::string& zip, std::map<std::string, std::string>& files)
{
    QTemporaryDir scratch;
    const QString packed = scratch.filePath("pack.zip");
    if (!putinfile(packed, zip))
        return "the zip could not be put in a file";
    const QString into = scratch.filePath("pack");
    QProcess unzip;
    unzip.start("unzip", {"-q", packed, "-d", into});
    if (!unzip.waitForFinished(120000) || unzip.exitCode() != 0)
        return "unzip failed: " + unzip.readAllStandardError().toStdString();
    QDirIterator walk(into, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        QFile file(walk.next());
        if (!file.open(QIODevice::ReadOnly))
            return "an unpacked file could not be read";
        const QByteArray bytes = file.readAll();
        files[QDir(into).relativeFilePath(file.fileName()).toStdString()] = bytes.toStdString();
    }
    return {};
}

// Where cell (column, row, layer) lands: the paste point is the bottom
// layer's middle cell, column and row across / 2 rounded down; x along the
// columns, z down the rows, y up the layers.
Cell landing(const Cell& paste, int across, int c, int r, int l)
{
    return {paste[0] + c - across / 2, paste[1] + l, paste[2] + r - across / 2};
}

// The tiles of a box, named as the pack names them, each of at most 48 a
// side: ceil(side / 48) along each axis.
std::set<std::string> tilenames(int across, int layers)
{
    std::set<std::string> names;
    const auto count = [](int side) { return (side + 47) / 48; };
    for (int i = 0; i < count(across); ++i)
        for (int j = 0; j < count(layers); ++j)
            for (int k = 0; k < count(across); ++k)
                names.insert("tile_" + std::to_string(i) + '_' + std::to_string(j) + '_' + std::to_string(k));
    return names;
}

// The runs of a row by the rule: blocks side by side, counted.
int ruleruns(const Solid& solid, int r, int l)
{
    int runs = 0;
    for (int c = 0; c < solid.across; ++c)
        runs += solid.rule(c, r, l) && !solid.rule(c - 1, r, l);
    return runs;
}

std::string cellwords(const Cell& c)
{
    return std::to_string(c[0]) + ' ' + std::to_string(c[1]) + ' ' + std::to_string(c[2]);
}

// What differs between the blocks a world holds and those expected, in words;
// empty when none.
std::string difference(const packrun::World& world, const std::unordered_map<std::int64_t, std::string>& expected)
{
    long long wrong = 0;
    std::string first;
    for (const auto& [at, block] : expected) {
        const auto found = world.blocks.find(at);
        if ((found == world.blocks.end() || found->second != block) && wrong++ == 0)
            first = "missing " + block + " at " + cellwords(packrun::cellof(at));
    }
    for (const auto& [at, block] : world.blocks) {
        if (!expected.count(at) && wrong++ == 0)
            first = "an unexpected " + block + " at " + cellwords(packrun::cellof(at));
    }
    return wrong == 0 ? std::string() : std::to_string(wrong) + " cells wrong, first " + first;
}

// Inside the world for every solid the tests save.
const TWorldPlace somewhere{-1234, 70, 567, true};

} // namespace

Q_DECLARE_METATYPE(TModelFormat)

class TestDataPack : public QObject
{
    Q_OBJECT

private slots:
    void functionsPlaceWhatTheRulesSay_data();
    void functionsPlaceWhatTheRulesSay();
    void limitsAreKeptBySplitting();
    void tilesOfEverySidePlaceTheBox_data();
    void tilesOfEverySidePlaceTheBox();
    void structureFileReadsAsTheRulesSay_data();
    void structureFileReadsAsTheRulesSay();
    void prismarineReadsTheStructureFile_data();
    void prismarineReadsTheStructureFile();
    void aLargeStructureFileSaysSo_data();
    void aLargeStructureFileSaysSo();
    void aStructureFilePastItsBoundIsRefused_data();
    void aStructureFilePastItsBoundIsRefused();
    void aStructureFileOfTheLargestShapeIsRefused();
    void aFailedWriteEndsTheFile_data();
    void aFailedWriteEndsTheFile();
    void stretchedShapesPlaceWhatTheRuleSays_data();
    void stretchedShapesPlaceWhatTheRuleSays();
};

void TestDataPack::functionsPlaceWhatTheRulesSay_data()
{
    solidcolumns();
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QString>("folder");
    for (int level = 1; level <= 4; ++level)
        QTest::addRow("sponge %d", level) << "sponge" << level << 1 << false << (level == 2)
                                          << QString("menger_sponge_level_%1").arg(level);
    for (int d : {1, 2, 20, 64})
        QTest::addRow("sphere %d", d) << "sphere" << d << 1 << false << (d == 20) << QString("sphere_%1").arg(d);
    QTest::newRow("sphere 20 wall 3") << "sphere" << 20 << 3 << false << false << "sphere_20_wall_3";
    QTest::newRow("sphere 21 solid, placed") << "sphere" << 21 << 0 << false << true << "sphere_21_solid";
    QTest::newRow("dome 48 wall 3") << "sphere" << 48 << 3 << true << false << "dome_48_wall_3";
    QTest::newRow("dome 48 wall 3, placed") << "sphere" << 48 << 3 << true << true << "dome_48_wall_3";
    QTest::newRow("dome 64 solid") << "sphere" << 64 << 0 << true << false << "dome_64_solid";
    QTest::newRow("lopsided") << "lopsided" << 0 << 0 << false << false << "lopsided";
}

void TestDataPack::functionsPlaceWhatTheRulesSay()
{
    const SolidRow row = fetchsolid();
    QFETCH(bool, placed);
    QFETCH(QString, folder);
    const std::string block = "minecraft:stone_bricks";
    const Solid solid = solidof(row.kind, row.size, row.wall, row.dome);
    const TWorldPlace place = placed ? somewhere : TWorldPlace{};
    const std::string zip = written(TModelFormat::datapack, row, block, place);
    QVERIFY(!zip.empty());
    std::map<std::string, std::string> files;
    const std::string wrong = unzipped(zip, files);
    QVERIFY2(wrong.empty(), wrong.c_str());
    // The zip read again by the tests' own reader: every entry as unzip
    // unpacked it, the tiles stored as they are gzipped, the rest deflated.
    std::vector<zipread::Entry> entries;
    const std::string unread = zipread::read(zip, entries);
    QVERIFY2(unread.empty(), unread.c_str());
    QCOMPARE(entries.size(), files.size());
    for (const zipread::Entry& entry : entries) {
        QVERIFY2(files.count(entry.name) && files.at(entry.name) == entry.bytes, entry.name.c_str());
        QCOMPARE(entry.method, entry.name.ends_with(".nbt") ? 0 : 8);
    }

    // The files: pack.mcmeta, then each function and tile in both folders,
    // the same bytes in each.
    const std::string stem = folder.toStdString();
    std::set<std::string> expected = {"pack.mcmeta"};
    std::vector<std::string> functions = {"all", "clear", "place"};
    for (int l = 0; l < solid.layers; ++l)
        functions.push_back("layer_" + std::to_string(l));
    for (const std::string& name : functions) {
        expected.insert("data/quarrymate/functions/" + stem + '/' + name + ".mcfunction");
        expected.insert("data/quarrymate/function/" + stem + '/' + name + ".mcfunction");
    }
    for (const std::string& name : tilenames(solid.across, solid.layers)) {
        expected.insert("data/quarrymate/structures/" + stem + '/' + name + ".nbt");
        expected.insert("data/quarrymate/structure/" + stem + '/' + name + ".nbt");
    }
    std::set<std::string> found;
    for (const auto& [path, bytes] : files)
        found.insert(path);
    QVERIFY(found == expected);
    for (const auto& [path, bytes] : files) {
        for (const auto& [old, now] : {std::pair<std::string, std::string>{"/functions/", "/function/"},
                                       {"/structures/", "/structure/"}}) {
            if (const std::size_t at = path.find(old); at != std::string::npos)
                QVERIFY(files.at(std::string(path).replace(at, old.size(), now)) == bytes);
        }
    }

    // pack.mcmeta: 1.20.1's format, 15, and the range up to 1.21.9's, 88,
    // both as 1.20.2 to 1.21.8 and as games from 1.21.9 read it.
    QJsonParseError error;
    const QJsonObject pack =
        QJsonDocument::fromJson(QByteArray::fromStdString(files.at("pack.mcmeta")), &error).object()["pack"].toObject();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(pack["pack_format"].toInt(), 15);
    QCOMPARE(pack["supported_formats"].toObject(), (QJsonObject{{"min_inclusive", 15}, {"max_inclusive", 88}}));
    QCOMPARE(pack["min_format"].toInt(), 15);
    QCOMPARE(pack["max_format"].toInt(), 88);
    QVERIFY(pack["description"].toString().contains(QString::fromStdString(solid.name)));

    // Run as a player elsewhere: a placed pack stands at its place all the
    // same.
    const Cell player{300, 64, -200};
    const Cell paste = placed ? Cell{place.x, place.y, place.z} : player;
    const packrun::Runner runner(files, "function", placed);
    const std::string id = "quarrymate:" + stem + '/';
    std::unordered_map<std::int64_t, std::string> whole;
    for (int l = 0; l < solid.layers; ++l) {
        std::unordered_map<std::int64_t, std::string> layer;
        int runs = 0;
        for (int r = 0; r < solid.across; ++r) {
            runs += ruleruns(solid, r, l);
            for (int c = 0; c < solid.across; ++c)
                if (solid.rule(c, r, l))
                    layer[key(landing(paste, solid.across, c, r, l))] = block;
        }
        packrun::World world;
        const std::string ran = runner.run(id + "layer_" + std::to_string(l), player, world);
        QVERIFY2(ran.empty(), ran.c_str());
        const std::string differs = difference(world, layer);
        QVERIFY2(differs.empty(), qPrintable(QString("layer %1: %2").arg(l).arg(differs.c_str())));
        // A command a run, each of one row.
        QCOMPARE(world.commands, runs);
        for (const std::string& command : runner.commandsof(id + "layer_" + std::to_string(l))) {
            QVERIFY(command.rfind("setblock ", 0) == 0 || command.rfind("fill ", 0) == 0);
        }
        whole.insert(layer.begin(), layer.end());
    }
    packrun::World all;
    const std::string ran = runner.run(id + "all", player, all);
    QVERIFY2(ran.empty(), ran.c_str());
    const std::string differs = difference(all, whole);
    QVERIFY2(differs.empty(), differs.c_str());

    // clear and place, each in a world holding dirt in the box and a ring of
    // glass around it: the box all air, then the solid with air between, and
    // the glass untouched.
    std::unordered_map<std::int64_t, std::string> box, boxed, ring;
    for (int l = -1; l <= solid.layers; ++l)
        for (int r = -1; r <= solid.across; ++r)
            for (int c = -1; c <= solid.across; ++c) {
                const std::int64_t at = key(landing(paste, solid.across, c, r, l));
                const bool inside = l >= 0 && r >= 0 && c >= 0 && l < solid.layers && r < solid.across && c < solid.across;
                if (inside) {
                    box[at] = "minecraft:air";
                    boxed[at] = solid.rule(c, r, l) ? block : "minecraft:air";
                } else if ((l < 0 || l == solid.layers) + (r < 0 || r == solid.across) + (c < 0 || c == solid.across) == 1) {
                    ring[at] = "minecraft:glass";
                }
            }
    for (const auto& [job, after] : {std::pair{"clear", &box}, std::pair{"place", &boxed}}) {
        packrun::World world;
        for (const auto& [at, air] : box)
            world.blocks[at] = "minecraft:dirt";
        world.blocks.insert(ring.begin(), ring.end());
        const std::string done = runner.run(id + job, player, world);
        QVERIFY2(done.empty(), done.c_str());
        std::unordered_map<std::int64_t, std::string> want = *after;
        want.insert(ring.begin(), ring.end());
        const std::string off = difference(world, want);
        QVERIFY2(off.empty(), qPrintable(QString("%1: %2").arg(job).arg(off.c_str())));
        QCOMPARE(world.touched.size(), box.size());
        for (const std::int64_t at : world.touched)
            QVERIFY(box.count(at));
    }
    // The tiles together cover the box once.
    packrun::World tiled;
    QVERIFY(runner.run(id + "place", player, tiled).empty());
    QCOMPARE(tiled.tiled.size(), box.size());
    for (const auto& [at, times] : tiled.tiled)
        QVERIFY2(times == 1 && box.count(at), qPrintable(QString::fromStdString(cellwords(packrun::cellof(at)))));
}

// Limits far below the game's, on a sponge of level 2: fills of at most 4
// blocks, chains of 20 commands, tiles of 3 a side. Every job is split and
// its parts, run in turn, do the whole job within the limits.
void TestDataPack::limitsAreKeptBySplitting()
{
    const auto cells = TCellStore().of(TShape::sponge(2));
    const TSolidFaces faces(cells);
    const TSchematicBox box = schematicbox(faces, "minecraft:stone");
    TDataPackLimits small;
    small.fillblocks = 4;
    small.chain = 20;
    small.tile = 3;
    const auto made = datapackfiles(box, "small", TWorldPlace{}, small);
    QVERIFY(made.has_value());
    TMemorySink zip;
    QCOMPARE(writezip(*made, zip), TModelWriteResult::written);
    std::map<std::string, std::string> files;
    QVERIFY(unzipped(zip.bytes, files).empty());
    for (const char* job : {"all", "clear", "place", "layer_0"})
        QVERIFY2(files.count(std::string("data/quarrymate/function/small/") + job + "_part_2.mcfunction"), job);
    packrun::Limits limits;
    limits.fill = 4;
    limits.chain = 20;
    limits.tile = 3;
    const packrun::Runner runner(files, "function", false, limits);
    const Solid solid = solidof("sponge", 2);
    const Cell player{0, 0, 0};
    std::unordered_map<std::int64_t, std::string> whole, box9, boxed;
    for (int l = 0; l < 9; ++l)
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                const std::int64_t at = key(landing(player, 9, c, r, l));
                box9[at] = "minecraft:air";
                boxed[at] = solid.rule(c, r, l) ? "minecraft:stone" : "minecraft:air";
                if (solid.rule(c, r, l))
                    whole[at] = "minecraft:stone";
            }
    for (const auto& [job, want] : {std::pair{"all", &whole}, std::pair{"clear", &box9}, std::pair{"place", &boxed}}) {
        packrun::World world;
        const std::string ran = runner.runjob(std::string("quarrymate:small/") + job, player, world);
        QVERIFY2(ran.empty(), ran.c_str());
        const std::string off = difference(world, *want);
        QVERIFY2(off.empty(), qPrintable(QString("%1: %2").arg(job).arg(off.c_str())));
    }
}

void TestDataPack::tilesOfEverySidePlaceTheBox_data()
{
    QTest::addColumn<int>("side");
    for (const int side : {1, 2, 4, 5})
        QTest::addRow("tiles of %d", side) << side;
}

// A sponge of level 2 placed from tiles of 1 to 5 a side, the last tiles of
// a row narrower: each cell of its box, block or air, as the digit rule
// says, a tile of air alone included, down to tiles of a single cell.
void TestDataPack::tilesOfEverySidePlaceTheBox()
{
    QFETCH(int, side);
    const auto cells = TCellStore().of(TShape::sponge(2));
    const TSolidFaces faces(cells);
    const TSchematicBox box = schematicbox(faces, "minecraft:stone");
    TDataPackLimits limits;
    limits.tile = side;
    const auto made = datapackfiles(box, "tiled", TWorldPlace{}, limits);
    QVERIFY(made.has_value());
    TMemorySink zip;
    QCOMPARE(writezip(*made, zip), TModelWriteResult::written);
    std::map<std::string, std::string> files;
    const std::string wrong = unzipped(zip.bytes, files);
    QVERIFY2(wrong.empty(), wrong.c_str());
    packrun::Limits runlimits;
    runlimits.tile = side;
    const packrun::Runner runner(files, "function", false, runlimits);
    const Solid solid = solidof("sponge", 2);
    const Cell player{0, 0, 0};
    std::unordered_map<std::int64_t, std::string> boxed;
    for (int l = 0; l < 9; ++l)
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                boxed[key(landing(player, 9, c, r, l))] = solid.rule(c, r, l) ? "minecraft:stone" : "minecraft:air";
    packrun::World world;
    const std::string ran = runner.runjob("quarrymate:tiled/place", player, world);
    QVERIFY2(ran.empty(), ran.c_str());
    const std::string off = difference(world, boxed);
    QVERIFY2(off.empty(), off.c_str());
}

void TestDataPack::structureFileReadsAsTheRulesSay_data()
{
    solidcolumns();
    for (int level = 1; level <= 4; ++level)
        QTest::addRow("sponge %d", level) << "sponge" << level << 1 << false;
    for (int d : {1, 2, 20, 64})
        QTest::addRow("sphere %d", d) << "sphere" << d << 1 << false;
    QTest::newRow("sphere 20 wall 3") << "sphere" << 20 << 3 << false;
    QTest::newRow("sphere 21 solid") << "sphere" << 21 << 0 << false;
    QTest::newRow("dome 48 wall 3") << "sphere" << 48 << 3 << true;
    QTest::newRow("lopsided") << "lopsided" << 0 << 0 << false;
}

void TestDataPack::structureFileReadsAsTheRulesSay()
{
    const SolidRow row = fetchsolid();
    const Solid solid = solidof(row.kind, row.size, row.wall, row.dome);
    const std::string file = written(TModelFormat::structure, row, "minecraft:glass", TWorldPlace{});
    structureread::Structure s;
    const std::string wrong = structureread::read(file, s);
    QVERIFY2(wrong.empty(), wrong.c_str());
    QCOMPARE(s.dataversion, 3465);
    QCOMPARE(s.size, (std::array<int, 3>{solid.across, solid.layers, solid.across}));
    QCOMPARE(s.palette, (std::vector<std::string>{"minecraft:air", "minecraft:glass"}));
    QCOMPARE(s.listed, static_cast<std::int64_t>(solid.across) * solid.across * solid.layers);
    QCOMPARE(s.entities, std::int64_t{0});
    long long misplaced = 0;
    for (int y = 0; y < solid.layers; ++y)
        for (int z = 0; z < solid.across; ++z)
            for (int x = 0; x < solid.across; ++x)
                misplaced += (s.cells[x + z * solid.across + y * solid.across * solid.across] == 1) != solid.rule(x, z, y);
    QCOMPARE(misplaced, 0LL);
}

void TestDataPack::prismarineReadsTheStructureFile_data()
{
    solidcolumns();
    QTest::newRow("lopsided") << "lopsided" << 0 << 0 << false;
    QTest::newRow("sponge 4") << "sponge" << 4 << 1 << false;
    QTest::newRow("dome 48 wall 3") << "sphere" << 48 << 3 << true;
    QTest::newRow("sphere 64") << "sphere" << 64 << 1 << false;
}

void TestDataPack::prismarineReadsTheStructureFile()
{
    const QString modules = qEnvironmentVariable("QUARRYMATE_NODE_MODULES");
    QVERIFY2(QFile::exists(modules + "/prismarine-nbt"), qPrintable("prismarine-nbt is not installed in " + modules));
    const SolidRow row = fetchsolid();
    const Solid solid = solidof(row.kind, row.size, row.wall, row.dome);
    const std::string file = written(TModelFormat::structure, row, "minecraft:white_concrete", TWorldPlace{});
    QJsonObject read;
    const QString failed = readbynode(QFINDTESTDATA("readstructure.js"), file, {}, read);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(read["endian"].toString(), QStringLiteral("big"));
    QCOMPARE(read["root"].toString(), QString());
    QCOMPARE(read["dataVersion"].toInt(), 3465);
    QCOMPARE(read["size"].toArray(), (QJsonArray{solid.across, solid.layers, solid.across}));
    QCOMPARE(read["palette"].toArray(), (QJsonArray{"minecraft:air", "minecraft:white_concrete"}));
    QCOMPARE(read["listed"].toInteger(), static_cast<qint64>(solid.across) * solid.across * solid.layers);
    QCOMPARE(read["entities"].toInt(), 0);
    std::set<std::array<int, 3>> expected, found;
    for (int l = 0; l < solid.layers; ++l)
        for (int r = 0; r < solid.across; ++r)
            for (int c = 0; c < solid.across; ++c)
                if (solid.rule(c, r, l))
                    expected.insert({c, l, r});
    for (const QJsonValue& value : read["blocks"].toArray()) {
        const QJsonArray cell = value.toArray();
        QCOMPARE(cell[3].toString(), QStringLiteral("minecraft:white_concrete"));
        found.insert({cell[0].toInt(), cell[1].toInt(), cell[2].toInt()});
    }
    QVERIFY(found == expected);
}

void TestDataPack::aLargeStructureFileSaysSo_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("diameter");
    QTest::addColumn<bool>("dome");
    QTest::addColumn<bool>("large");
    QTest::newRow("sponge 3, 27") << 3 << 0 << false << false;
    QTest::newRow("sponge 4, 81") << 4 << 0 << false << true;
    QTest::newRow("sphere 48") << 0 << 48 << false << false;
    QTest::newRow("sphere 49") << 0 << 49 << false << true;
    QTest::newRow("dome 64, 32 layers") << 0 << 64 << true << true;
}

void TestDataPack::aLargeStructureFileSaysSo()
{
    QFETCH(int, level);
    QFETCH(int, diameter);
    QFETCH(bool, dome);
    QFETCH(bool, large);
    const TShape shape = level > 0 ? TShape::sponge(level) : TShape::sphere(diameter, 1, dome);
    const QString note = QString::fromStdString(modelnote(TModelFormat::structure, shape));
    QCOMPARE(!note.isEmpty(), large);
    if (large) {
        QVERIFY2(note.contains("48") && note.contains("data pack") && note.contains("place"), qPrintable(note));
        QVERIFY(note.contains(QString::number(shape.across())));
    }
    for (const TModelFormatName& format : modelformats()) {
        if (format.format != TModelFormat::structure)
            QCOMPARE(modelnote(format.format, shape), std::string());
    }
}

// A structure file holds at most 2,097,152 cells, a box of 128 a side: a
// box of exactly that many is written whole, one a layer more is refused
// with no byte written, and the refusal names the bound and the box as the
// Shapes page gives it, width by depth by height.
void TestDataPack::aStructureFilePastItsBoundIsRefused_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("layers");
    QTest::addColumn<bool>("written");
    QTest::newRow("128 a side, the bound") << 128 << 128 << true;
    QTest::newRow("129 across, 126 high: under it") << 129 << 126 << true;
    QTest::newRow("129 across, 127 high: past it") << 129 << 127 << false;
}

void TestDataPack::aStructureFilePastItsBoundIsRefused()
{
    QFETCH(int, across);
    QFETCH(int, layers);
    QFETCH(bool, written);
    const auto everyother = [](int c, int r, int l) { return (c + r + l) % 2 == 0; };
    const auto cells = std::make_shared<const TSolidCells>("Box", across, layers, everyother);
    QCOMPARE(cells->layers(), layers);
    TMemorySink sink;
    QCOMPARE(writemodel(TModelFormat::structure, cells, sink),
             written ? TModelWriteResult::written : TModelWriteResult::refused);
    if (!written) {
        QVERIFY(sink.bytes.empty());
        return;
    }
    structureread::Structure s;
    const std::string wrong = structureread::read(sink.bytes, s);
    QVERIFY2(wrong.empty(), wrong.c_str());
    QCOMPARE(s.size, (std::array<int, 3>{across, layers, across}));
    QCOMPARE(s.listed, std::int64_t{across} * across * layers);
}

// The window's shapes: the refusal is known from the description alone, so
// the store is not asked for the cells of a solid the file cannot hold.
void TestDataPack::aStructureFileOfTheLargestShapeIsRefused()
{
    QCOMPARE(modelrefusal(TModelFormat::structure, TShape::ellipsoid(128, 128, 128, 1)), std::string());
    QCOMPARE(modelrefusal(TModelFormat::structure, TShape::ellipsoid(384, 300, 200, 1)),
             std::string("a structure file lists every cell of its box and the game reads it whole into its memory, "
                         "so it holds at most 2,097,152 cells (a box of 128 a side), and this solid's box of "
                         "384 \u00d7 300 \u00d7 200 holds 23,040,000; the data pack places it in tiles of at most 48 "
                         "blocks a side, which the game loads one by one"));
    QVERIFY(!modelrefusal(TModelFormat::structure, TShape::ellipsoid(129, 128, 128, 1)).empty());
    TCellStore store;
    TMemorySink sink;
    QCOMPARE(writemodel(TModelFormat::structure, store, TShape::ellipsoid(384, 384, 384, 1), sink,
                        std::string(defaultblock), TWorldPlace{}),
             TModelWriteResult::refused);
    QVERIFY(sink.bytes.empty());
    QCOMPARE(writemodel(TModelFormat::datapack, store, TShape::ellipsoid(12, 10, 8, 1), sink,
                        std::string(defaultblock), TWorldPlace{}),
             TModelWriteResult::written);
}

void TestDataPack::aFailedWriteEndsTheFile_data()
{
    QTest::addColumn<TModelFormat>("format");
    QTest::newRow("data pack") << TModelFormat::datapack;
    QTest::newRow("structure file") << TModelFormat::structure;
}

void TestDataPack::aFailedWriteEndsTheFile()
{
    QFETCH(TModelFormat, format);
    const auto cells = TCellStore().of(TShape::sponge(4));
    TFailingSink counting(0);
    QCOMPARE(writemodel(format, cells, counting), TModelWriteResult::written);
    QVERIFY2(counting.writes >= 3, qPrintable(QString::number(counting.writes)));
    for (int failAt : {1, 2, counting.writes}) {
        TFailingSink failing(failAt);
        QCOMPARE(writemodel(format, cells, failing), TModelWriteResult::failed);
        QCOMPARE(failing.writes, failAt);
    }
}

void TestDataPack::stretchedShapesPlaceWhatTheRuleSays_data()
{
    QTest::addColumn<int>("shape");
    for (int n = 0; n < static_cast<int>(stretchedshapes().size()); ++n)
        QTest::addRow("%s", stretchedshapes()[std::size_t(n)].name) << n;
}

// A shape's pack, run by a player, sets every block of the shapes' rule
// where it lands from the player standing on the cell the pointer calls the
// centre, column columns / 2 and row rows / 2; place's tiles cover its box
// columns x rows once; its structure file is the box columns x layers x rows.
void TestDataPack::stretchedShapesPlaceWhatTheRuleSays()
{
    QFETCH(int, shape);
    const ShapeRow& row = stretchedshapes()[std::size_t(shape)];
    const Solid solid = shapesolid(row);
    QCOMPARE(solid.unsettled, 0);
    const std::string block = "minecraft:stone_bricks";
    TMemorySink sink;
    QCOMPARE(writemodel(TModelFormat::datapack, TCellStore().of(row.shape), sink, block, TWorldPlace{}),
             TModelWriteResult::written);
    std::map<std::string, std::string> files;
    const std::string wrong = unzipped(sink.bytes, files);
    QVERIFY2(wrong.empty(), wrong.c_str());
    const packrun::Runner runner(files, "function", false);
    const std::string id = "quarrymate:" + datapackfolder(*TCellStore().of(row.shape)) + '/';
    const Cell player{300, 64, -200};
    const auto lands = [&](int c, int r, int l) {
        return key({player[0] + c - static_cast<int>(offsetrule::middle(solid.columns)), player[1] + l,
                    player[2] + r - static_cast<int>(offsetrule::middle(solid.rows))});
    };
    std::unordered_map<std::int64_t, std::string> whole;
    std::set<std::int64_t> box;
    for (int l = 0; l < solid.layers; ++l)
        for (int r = 0; r < solid.rows; ++r)
            for (int c = 0; c < solid.columns; ++c) {
                box.insert(lands(c, r, l));
                if (solid.rule(c, r, l))
                    whole[lands(c, r, l)] = block;
            }
    packrun::World all;
    const std::string ran = runner.run(id + "all", player, all);
    QVERIFY2(ran.empty(), ran.c_str());
    const std::string differs = difference(all, whole);
    QVERIFY2(differs.empty(), differs.c_str());
    packrun::World tiled;
    const std::string placed = runner.run(id + "place", player, tiled);
    QVERIFY2(placed.empty(), placed.c_str());
    QCOMPARE(tiled.tiled.size(), box.size());
    for (const auto& [at, times] : tiled.tiled)
        QVERIFY2(times == 1 && box.count(at), qPrintable(QString::fromStdString(cellwords(packrun::cellof(at)))));

    TMemorySink structure;
    QCOMPARE(writemodel(TModelFormat::structure, TCellStore().of(row.shape), structure, "minecraft:glass"),
             TModelWriteResult::written);
    structureread::Structure s;
    const std::string unread = structureread::read(structure.bytes, s);
    QVERIFY2(unread.empty(), unread.c_str());
    QCOMPARE(s.size, (std::array<int, 3>{solid.columns, solid.layers, solid.rows}));
    long long misplaced = 0;
    for (int y = 0; y < solid.layers; ++y)
        for (int z = 0; z < solid.rows; ++z)
            for (int x = 0; x < solid.columns; ++x)
                misplaced += (s.cells[std::size_t(x + z * solid.columns + y * solid.columns * solid.rows)] == 1) !=
                             solid.rule(x, z, y);
    QCOMPARE(misplaced, 0LL);
}

QTEST_GUILESS_MAIN(TestDataPack)
#include "test_datapack.moc"
