// The build file read and written: every build written is read back the
// same, by the program's reader and by Qt's JSON reader as a script would
// read it; every bad file gives a reason and no build.

#include "buildfile/buildreader.h"
#include "buildfile/buildwriter.h"
#include "digitrule.h"
#include "domebuild.h"
#include "shellrule.h"
#include "worldrule.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <array>
#include <cmath>

Q_DECLARE_METATYPE(TBuild)

namespace {

// The layers of each solid as the README counts them: 3^level for the
// sponge, the diameter for the sphere, the upper half rounded up for a dome.
std::int32_t layersof(const TBuild& b)
{
    if (b.kind == TShape::TKind::sponge)
        return static_cast<std::int32_t>(std::lround(std::pow(3.0, b.level)));
    return b.dome ? (b.diameter + 1) / 2 : b.diameter;
}

TBuild sponge(std::int32_t level, std::int32_t layer, std::set<std::int32_t> built)
{
    TBuild b;
    b.kind = TShape::TKind::sponge;
    b.level = level;
    b.layer = layer;
    b.built = std::move(built);
    return b;
}

TBuild sphere(std::int32_t diameter, std::int32_t wall, bool dome, std::int32_t layer, std::set<std::int32_t> built,
              TWorldPlace place = {})
{
    TBuild b;
    b.kind = TShape::TKind::sphere;
    b.diameter = diameter;
    b.wall = wall;
    b.dome = dome;
    b.layer = layer;
    b.built = std::move(built);
    b.place = place;
    return b;
}

TBuild boxed(TShape::TKind kind, std::int32_t width, std::int32_t depth, std::int32_t height, std::int32_t wall,
             std::int32_t layer, std::set<std::int32_t> built, TWorldPlace place = {})
{
    TBuild b;
    b.kind = kind;
    b.width = width;
    b.depth = depth;
    b.height = height;
    b.wall = wall;
    b.layer = layer;
    b.built = std::move(built);
    b.place = place;
    return b;
}

TBuild ellipsoiddome(std::int32_t width, std::int32_t depth, std::int32_t height, std::int32_t wall,
                     std::int32_t layer)
{
    TBuild b = boxed(TShape::TKind::ellipsoid, width, depth, height, wall, layer, {layer});
    b.dome = true;
    return b;
}

TBuild cylinder(TShape::TAxis axis, bool openends, std::int32_t width, std::int32_t depth, std::int32_t height,
                std::int32_t layer)
{
    TBuild b = boxed(TShape::TKind::cylinder, width, depth, height, 1, layer, {0, layer});
    b.axis = axis;
    b.openends = openends;
    return b;
}

// The shape's layers as the README counts them: the height, the upper half
// rounded up for an ellipsoid's dome.
std::int32_t shapelayers(const TBuild& b)
{
    return b.dome ? (b.height + 1) / 2 : b.height;
}

// A cylinder 40 x 9 x 9 lying east-west with open ends, one field a line.
const QByteArray tunnelfile = R"({
  "format": "Quarrymate build",
  "version": 1,
  "solid": "cylinder",
  "width": 40,
  "depth": 9,
  "height": 9,
  "wall": 2,
  "axis": "east-west",
  "openends": true,
  "layer": 4,
  "built": [0, 1, 8]
})";

QByteArray withshapefield(QByteArray bytes, const char* name, const char* value)
{
    const QByteArray key = QByteArray("\"") + name + "\": ";
    const qsizetype at = bytes.indexOf(key);
    if (at < 0)
        return bytes.insert(bytes.indexOf('{') + 1, "\n  " + key + value + ",");
    const qsizetype end = bytes.indexOf('\n', at);
    const qsizetype comma = bytes.at(end - 1) == ',' ? 1 : 0;
    return bytes.replace(at + key.size(), end - comma - at - key.size(), value);
}

QByteArray tunnelwith(const char* name, const char* value)
{
    return withshapefield(tunnelfile, name, value);
}

QByteArray shapefile(const char* solid, const char* width, const char* depth, const char* height, const char* more = "")
{
    return QByteArray(R"({"format": "Quarrymate build", "version": 1, "solid": ")") + solid + R"(", "width": )" +
           width + R"(, "depth": )" + depth + R"(, "height": )" + height + more + R"(, "layer": 0})";
}

QByteArray bytesof(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

std::string_view view(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

const QByteArray domefile = domebuild;

QByteArray withfield(const char* name, const char* value)
{
    QByteArray bytes = domefile;
    const QByteArray key = QByteArray("\"") + name + "\": ";
    const qsizetype at = bytes.indexOf(key);
    Q_ASSERT(at >= 0);
    const qsizetype end = bytes.indexOf('\n', at);
    const qsizetype comma = bytes.at(end - 1) == ',' ? 1 : 0;
    bytes.replace(at + key.size(), end - comma - at - key.size(), value);
    return bytes;
}

QByteArray spongefile(const char* level, const char* layer, const char* built = "[]")
{
    return QByteArray(R"({"format": "Quarrymate build", "version": 1, "solid": "sponge", "level": )") + level +
           R"(, "layer": )" + layer + R"(, "built": )" + built + "}";
}

// The file with its place given: in place of the one it has, or last.
QByteArray placed(QByteArray file, std::int64_t x, std::int64_t y, std::int64_t z)
{
    const QByteArray at = "{\"x\": " + QByteArray::number(x) + ", \"y\": " + QByteArray::number(y) +
                          ", \"z\": " + QByteArray::number(z) + "}";
    const QByteArray key = "\"place\": ";
    const qsizetype from = file.indexOf(key);
    if (from < 0)
        return file.insert(file.lastIndexOf('}'), ", " + key + at);
    const qsizetype value = from + key.size();
    return file.replace(value, file.indexOf('}', value) + 1 - value, at);
}

// A sponge of level 1 at layer 0 whose field "extra" of a script's own holds
// zeros in a list inside a list, so many that the file holds the given
// number of values: as the README counts them, the object, its six fields
// ("built" among them), the two lists and the zeros.
QByteArray withvalues(std::size_t values)
{
    const std::size_t zeros = values - 9;
    QByteArray list;
    list.reserve(static_cast<qsizetype>(2 * zeros));
    for (std::size_t i = 0; i < zeros; ++i)
        list += i == 0 ? "0" : ",0";
    return spongefile("1", "0").chopped(1) + ", \"extra\": [[" + list + "]]}";
}

} // namespace

class TestBuildFile : public QObject
{
    Q_OBJECT

private slots:
    void roundtrip_data()
    {
        QTest::addColumn<TBuild>("build");
        for (std::int32_t level = 1; level <= 4; ++level) {
            const std::int32_t last = static_cast<std::int32_t>(std::lround(std::pow(3.0, level))) - 1;
            std::set<std::int32_t> built{0, last};
            for (std::int32_t l = 0; l <= last; l += 3)
                built.insert(l);
            QTest::addRow("sponge level %d", level) << sponge(level, last, built);
        }
        QTest::addRow("sponge level 4, nothing built") << sponge(4, 40, {});
        QTest::addRow("sphere 10, the designed shell") << sphere(10, 1, false, 9, {0, 1, 2});
        QTest::addRow("sphere 1") << sphere(1, 1, false, 0, {0});
        QTest::addRow("sphere 64, wall 32") << sphere(64, 32, false, 63, {63}, TWorldPlace{0, 0, 0, true});
        QTest::addRow("dome 48, wall 3, placed")
            << sphere(48, 3, true, 23, {0, 1, 2, 3, 4, 23}, TWorldPlace{-120, 64, 3500, true});
        QTest::addRow("dome 21, the wall that fills the ball") << sphere(21, 11, true, 10, {10});
        const auto lowest = [](std::int64_t across) { return std::int32_t(worldrule::lowestX(across)); };
        const auto highest = [](std::int64_t across) { return std::int32_t(worldrule::highestX(across)); };
        QTest::addRow("dome 20 at the world's corners")
            << sphere(20, 2, true, 0, {}, TWorldPlace{lowest(20), -64, highest(20), true});
        QTest::addRow("sphere 33 at the world's top")
            << sphere(33, 5, false, 12, {1, 5, 32},
                      TWorldPlace{highest(33), std::int32_t(worldrule::highestY(33)), lowest(33), true});
    }

    // Qt's JSON reader finds every field where the README puts it, and the
    // program's reader gives back the same build.
    void roundtrip()
    {
        QFETCH(TBuild, build);
        const std::string written = writebuild(build);

        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(bytesof(written), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject o = doc.object();
        QCOMPARE(o.value("format").toString(), QStringLiteral("Quarrymate build"));
        QCOMPARE(o.value("version").toInt(), 1);
        const bool isSponge = build.kind == TShape::TKind::sponge;
        QCOMPARE(o.value("solid").toString(), isSponge ? QStringLiteral("sponge") : QStringLiteral("sphere"));
        if (isSponge) {
            QCOMPARE(o.value("level").toInt(), build.level);
        } else {
            QCOMPARE(o.value("diameter").toInt(), build.diameter);
            QCOMPARE(o.value("wall").toInt(), build.wall);
            QCOMPARE(o.value("dome").toBool(), build.dome);
            QVERIFY(o.value("dome").isBool());
        }
        QCOMPARE(o.value("layer").toInt(), build.layer);
        QList<int> marks;
        for (const QJsonValue& v : o.value("built").toArray())
            marks.append(v.toInt(-1));
        QCOMPARE(marks, QList<int>(build.built.begin(), build.built.end()));
        QCOMPARE(o.contains("place"), build.place.set);
        if (build.place.set) {
            const QJsonObject p = o.value("place").toObject();
            QCOMPARE(p.value("x").toInt(), build.place.x);
            QCOMPARE(p.value("y").toInt(), build.place.y);
            QCOMPARE(p.value("z").toInt(), build.place.z);
        }
        QCOMPARE(layersof(build), build.shape().layers());

        const TBuildRead read = readbuild(written);
        QVERIFY2(read.build.has_value(), read.reason.c_str());
        QVERIFY(*read.build == build);
    }

    void shaperoundtrip_data()
    {
        QTest::addColumn<TBuild>("build");
        using K = TShape::TKind;
        using A = TShape::TAxis;
        QTest::addRow("ellipsoid 30 x 20 x 12, wall 2") << boxed(K::ellipsoid, 30, 20, 12, 2, 6, {0, 6, 11});
        QTest::addRow("ellipsoid dome 30 x 20 x 13") << ellipsoiddome(30, 20, 13, 1, 6);
        QTest::addRow("ellipsoid 1 x 1 x 1") << boxed(K::ellipsoid, 1, 1, 1, 1, 0, {0});
        QTest::addRow("ellipsoid 384 across, placed")
            << boxed(K::ellipsoid, 384, 384, 384, 1, 383, {383}, TWorldPlace{0, -64, 0, true});
        QTest::addRow("cylinder upright") << cylinder(A::upright, false, 21, 21, 30, 29);
        QTest::addRow("cylinder east-west, open ends") << cylinder(A::eastwest, true, 40, 9, 9, 4);
        QTest::addRow("cylinder north-south") << cylinder(A::northsouth, false, 9, 40, 9, 8);
        QTest::addRow("cone 21 x 21 x 20, wall 3, placed")
            << boxed(K::cone, 21, 21, 20, 3, 19, {}, TWorldPlace{-500, 100, 77, true});
        QTest::addRow("torus 60 x 60 x 12") << boxed(K::torus, 60, 60, 12, 2, 11, {0, 1, 2});
    }

    // Each shape written is read by Qt's JSON reader with every field where
    // the README puts it, each choice only on the shape that has it, and read
    // back by the program's as the same build.
    void shaperoundtrip()
    {
        QFETCH(TBuild, build);
        const std::string written = writebuild(build);
        QJsonParseError error{};
        const QJsonObject o = QJsonDocument::fromJson(bytesof(written), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o.value("version").toInt(), 1);
        const char* const words[] = {"ellipsoid", "cylinder", "cone", "torus"};
        QCOMPARE(o.value("solid").toString(),
                 QString::fromLatin1(words[int(build.kind) - int(TShape::TKind::ellipsoid)]));
        QCOMPARE(o.value("width").toInt(), build.width);
        QCOMPARE(o.value("depth").toInt(), build.depth);
        QCOMPARE(o.value("height").toInt(), build.height);
        QCOMPARE(o.value("wall").toInt(), build.wall);
        QCOMPARE(o.contains("dome"), build.kind == TShape::TKind::ellipsoid);
        QCOMPARE(o.value("dome").toBool(), build.dome);
        const bool cylinder = build.kind == TShape::TKind::cylinder;
        QCOMPARE(o.contains("axis"), cylinder);
        QCOMPARE(o.contains("openends"), cylinder);
        if (cylinder) {
            const char* const axes[] = {"upright", "east-west", "north-south"};
            QCOMPARE(o.value("axis").toString(), QString::fromLatin1(axes[int(build.axis)]));
            QVERIFY(o.value("openends").isBool());
            QCOMPARE(o.value("openends").toBool(), build.openends);
        }
        QVERIFY(!o.contains("diameter") && !o.contains("level"));
        QCOMPARE(o.value("layer").toInt(), build.layer);
        QList<int> marks;
        for (const QJsonValue& v : o.value("built").toArray())
            marks.append(v.toInt(-1));
        QCOMPARE(marks, QList<int>(build.built.begin(), build.built.end()));
        QCOMPARE(o.contains("place"), build.place.set);
        if (build.place.set)
            QCOMPARE(o.value("place").toObject().value("y").toInt(), build.place.y);
        QCOMPARE(shapelayers(build), build.shape().layers());
        QVERIFY(build.shape().boxed());

        const TBuildRead read = readbuild(written);
        QVERIFY2(read.build.has_value(), read.reason.c_str());
        QVERIFY(*read.build == build);
        QVERIFY(read.build->shape() == build.shape());
    }

    // The writer's text for a shape, field for field as the README shows it.
    void shapetext()
    {
        QCOMPARE(QByteArray::fromStdString(writebuild(cylinder(TShape::TAxis::eastwest, true, 40, 9, 9, 4))),
                 QByteArray("{\n"
                            "  \"format\": \"Quarrymate build\",\n"
                            "  \"version\": 1,\n"
                            "  \"solid\": \"cylinder\",\n"
                            "  \"width\": 40,\n"
                            "  \"depth\": 9,\n"
                            "  \"height\": 9,\n"
                            "  \"wall\": 1,\n"
                            "  \"axis\": \"east-west\",\n"
                            "  \"openends\": true,\n"
                            "  \"layer\": 4,\n"
                            "  \"built\": [0, 4]\n"
                            "}\n"));
        QCOMPARE(QByteArray::fromStdString(writebuild(ellipsoiddome(30, 20, 12, 2, 3))),
                 QByteArray("{\n  \"format\": \"Quarrymate build\",\n  \"version\": 1,\n  \"solid\": \"ellipsoid\",\n"
                            "  \"width\": 30,\n  \"depth\": 20,\n  \"height\": 12,\n  \"wall\": 2,\n"
                            "  \"dome\": true,\n  \"layer\": 3,\n  \"built\": [3]\n}\n"));
        const TBuildRead tunnel = readbuild(view(tunnelfile));
        QVERIFY2(tunnel.build.has_value(), tunnel.reason.c_str());
        TBuild expected = cylinder(TShape::TAxis::eastwest, true, 40, 9, 9, 4);
        expected.wall = 2;
        expected.built = {0, 1, 8};
        QVERIFY(*tunnel.build == expected);
        // The least a shape's file needs: wall 1, no choice taken.
        const TBuildRead least = readbuild(view(shapefile("torus", "60", "60", "12")));
        QVERIFY2(least.build.has_value(), least.reason.c_str());
        QVERIFY(*least.build == boxed(TShape::TKind::torus, 60, 60, 12, 1, 0, {}));
        // A choice the shape lacks, written as not taken, is no fault.
        const TBuildRead untaken =
            readbuild(view(shapefile("cone", "5", "5", "5", R"(, "dome": false, "openends": false, "axis": "upright")")));
        QVERIFY2(untaken.build.has_value(), untaken.reason.c_str());
        QVERIFY(*untaken.build == boxed(TShape::TKind::cone, 5, 5, 5, 1, 0, {}));
    }

    void badshape_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::addRow("width 0") << tunnelwith("width", "0") << "its \u201Cwidth\u201D is 0, but a shape's sides are 1 to 384";
        QTest::addRow("depth 385") << tunnelwith("depth", "385") << "its \u201Cdepth\u201D is 385, but a shape's sides are 1 to 384";
        QTest::addRow("height -1") << tunnelwith("height", "-1") << "its \u201Cheight\u201D is -1";
        QTest::addRow("width 9.5") << tunnelwith("width", "9.5") << "its \u201Cwidth\u201D is not a whole number";
        QTest::addRow("no depth") << shapefile("cone", "5", "5", "5").replace(R"("depth": 5, )", "")
                                  << "it has no \u201Cdepth\u201D";
        QTest::addRow("wall 0") << tunnelwith("wall", "0") << "its \u201Cwall\u201D is 0";
        // 9 across, the tube's deepest cell 4 from its surface: a wall of 5 fills it.
        QTest::addRow("wall past the solid") << shapefile("cylinder", "9", "9", "20", R"(, "wall": 6)")
                                             << "its \u201Cwall\u201D is 6, but a wall of this shape is 1 to 5 blocks thick";
        QTest::addRow("an axis of its own") << tunnelwith("axis", "\"diagonal\"") << "its \u201Caxis\u201D is neither";
        QTest::addRow("an axis as a number") << tunnelwith("axis", "1") << "its \u201Caxis\u201D is neither";
        QTest::addRow("axis in capitals") << tunnelwith("axis", "\"East-West\"") << "its \u201Caxis\u201D is neither";
        QTest::addRow("open ends as text") << tunnelwith("openends", "\"yes\"") << "its \u201Copenends\u201D is neither true nor false";
        QTest::addRow("a cone's dome") << shapefile("cone", "5", "5", "5", R"(, "dome": true)")
                                       << "its \u201Cdome\u201D is true, but only an ellipsoid has one";
        QTest::addRow("a cylinder's dome") << tunnelwith("dome", "true") << "only an ellipsoid has one";
        QTest::addRow("an ellipsoid's axis") << shapefile("ellipsoid", "5", "5", "5", R"(, "axis": "north-south")")
                                             << "its \u201Caxis\u201D is \u201Cnorth-south\u201D, but only a cylinder has one";
        QTest::addRow("a torus's open ends") << shapefile("torus", "9", "9", "3", R"(, "openends": true)")
                                             << "its \u201Copenends\u201D is true, but only a cylinder has one";
        QTest::addRow("a layer past the last") << tunnelwith("layer", "9") << "its \u201Clayer\u201D is 9, but the solid's layers are 0 to 8";
        QTest::addRow("a dome's layer past its last")
            << shapefile("ellipsoid", "30", "20", "12", R"(, "dome": true)").replace(R"("layer": 0)", R"("layer": 6)")
            << "layers are 0 to 5";
        QTest::addRow("a mark past the last") << tunnelwith("built", "[9]") << "it marks layer 9 built, but the solid's layers are 0 to 8";
        QTest::addRow("a mark twice") << tunnelwith("built", "[1, 1]") << "marks layer 1 built twice";
        QTest::addRow("a shape 40 wide past the east")
            << placed(tunnelfile, worldrule::highestX(40) + 1, 0, 0)
            << QString::fromStdString("its place x " + offsetrule::signedWorld(worldrule::highestX(40) + 1) +
                                      " is outside the world");
        QTest::addRow("a shape 9 high past the top")
            << placed(tunnelfile, 0, worldrule::highestY(9) + 1, 0)
            << QString::fromStdString("its place y " + offsetrule::signedWorld(worldrule::highestY(9) + 1));
        QTest::addRow("a shape from a newer version") << tunnelwith("version", "2") << "it was made by a newer version of Quarrymate";
    }

    // Each bad value of a shape is refused with its own reason.
    void badshape()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const TBuildRead read = readbuild(view(bytes));
        QVERIFY2(!read.build.has_value(), "a bad file gave a build");
        QVERIFY2(QString::fromStdString(read.reason).contains(reason), read.reason.c_str());
    }

    void handwritten()
    {
        const TBuildRead read = readbuild(view(domefile));
        QVERIFY2(read.build.has_value(), read.reason.c_str());
        QVERIFY(*read.build == sphere(48, 3, true, 5, {0, 1, 2, 3, 4}, TWorldPlace{-120, 64, 3500, true}));

        // The least a file needs; wall, dome, marks and place have their defaults.
        const TBuildRead least = readbuild(
            R"({"version":1,"format":"Quarrymate\u0020build","solid":"sphere","diameter":20,"layer":19})");
        QVERIFY2(least.build.has_value(), least.reason.c_str());
        QVERIFY(*least.build == sphere(20, 1, false, 19, {}));

        const TBuildRead marked = readbuild(view("\xEF\xBB\xBF" + spongefile("3", "26", "[26, 0, 13]") + "\r\n"));
        QVERIFY2(marked.build.has_value(), marked.reason.c_str());
        QVERIFY(*marked.build == sponge(3, 26, {0, 13, 26}));
    }

    void badfile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QString notjson = QStringLiteral("it is not JSON text");
        QTest::addRow("empty") << QByteArray() << "it is empty";
        QTest::addRow("plain text") << QByteArray("layers 1 to 5 done\n") << notjson;
        QTest::addRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << "it is not UTF-8 text";
        QTest::addRow("overlong UTF-8") << QByteArray("{\"a\":\"\xC0\xAF\"}") << "it is not UTF-8 text";
        QTest::addRow("trailing comma") << spongefile("2", "3", "[1, 2,]") << notjson;
        QTest::addRow("two values") << spongefile("2", "3") + "{}" << notjson;
        QTest::addRow("a name twice") << withfield("layer", "5, \"layer\": 6") << "a name given twice";
        QTest::addRow("nested too deep") << QByteArray(100'000, '[') << "nested too deep";
        QTest::addRow("another program's") << QByteArray(R"({"name": "my-app", "version": "1.0.0"})")
                                            << "another program";
        QTest::addRow("a list") << QByteArray("[1, 2, 3]") << "another program";
        QTest::addRow("another format") << withfield("format", "\"Quarrymate plan\"") << "another program";
        QTest::addRow("a newer version") << withfield("version", "2") << "it was made by a newer version of Quarrymate";
        QTest::addRow("a far newer version") << withfield("version", "4000000000") << "newer version of Quarrymate";
        QTest::addRow("version 0") << withfield("version", "0") << "none that Quarrymate writes";
        QTest::addRow("version as text") << withfield("version", "\"1\"") << "not a whole number";
        QTest::addRow("no solid") << QByteArray(R"({"format": "Quarrymate build", "version": 1, "layer": 0})")
                                  << "it has no \u201Csolid\u201D";
        QTest::addRow("a cube") << withfield("solid", "\"cube\"") << "neither";
        QTest::addRow("level 5") << spongefile("5", "0") << "level\u201D is 5";
        QTest::addRow("level 0") << spongefile("0", "0") << "level\u201D is 0";
        QTest::addRow("level 2.5") << spongefile("2.5", "0") << "not a whole number";
        QTest::addRow("no level") << QByteArray(R"({"format":"Quarrymate build","version":1,"solid":"sponge","layer":0})")
                                  << "it has no \u201Clevel\u201D";
        QTest::addRow("diameter 65") << withfield("diameter", "65") << "diameter\u201D is 65";
        QTest::addRow("diameter 0") << withfield("diameter", "0") << "diameter\u201D is 0";
        QTest::addRow("wall 0") << withfield("wall", "0") << "wall\u201D is 0";
        QTest::addRow("wall 33") << withfield("wall", "33") << "wall\u201D is 33";
        // A sphere 48 across is the ball from a wall of 24 on, as its field says.
        QTest::addRow("wall past the ball") << withfield("wall", "25") << "1 to 24 blocks thick";
        QTest::addRow("dome as a number") << withfield("dome", "1") << "neither true nor false";
        QTest::addRow("a dome's layer past its last") << withfield("layer", "24") << "layers are 0 to 23";
        QTest::addRow("layer -1") << withfield("layer", "-1") << "layer\u201D is -1";
        QTest::addRow("a sponge's layer past its last") << spongefile("2", "9") << "layers are 0 to 8";
        QTest::addRow("a mark past the last") << withfield("built", "[0, 24]") << "marks layer 24 built";
        QTest::addRow("a mark below 0") << withfield("built", "[-1]") << "marks layer -1 built";
        QTest::addRow("a mark twice") << withfield("built", "[3, 4, 3]") << "marks layer 3 built twice";
        QTest::addRow("a mark as text") << withfield("built", "[\"3\"]") << "other than a layer";
        QTest::addRow("marks not a list") << withfield("built", "5") << "not a list";
        QTest::addRow("x past the world") << withfield("place", R"({"x": 30000001, "y": 0, "z": 0})")
                                          << "its place x 30000001 is outside the world";
        QTest::addRow("z past the world") << withfield("place", R"({"x": 0, "y": 0, "z": -30000001})")
                                          << "its place z \u221230000001 is outside the world";
        QTest::addRow("y under the world") << withfield("place", R"({"x": 0, "y": -65, "z": 0})")
                                           << "its place y \u221265 is outside the world";
        QTest::addRow("y over the world") << withfield("place", R"({"x": 0, "y": 320, "z": 0})")
                                          << "its place y 320 is outside the world";
        QTest::addRow("x as text") << withfield("place", R"({"x": "0", "y": 0, "z": 0})") << "its \u201Cx\u201D is not a whole number";
        QTest::addRow("x past 64 bits") << withfield("place", R"({"x": -9223372036854775809, "y": 0, "z": 0})")
                                        << "its \u201Cx\u201D is not a whole number";
        QTest::addRow("a place without y") << withfield("place", R"({"x": 0, "z": 0})") << "it has no \u201Cy\u201D";
        QTest::addRow("a place as a list") << withfield("place", "[0, 0, 0]") << "not a place";
        QByteArray large = domefile;
        large.insert(1, QByteArray(1024 * 1024 - domefile.size() + 1, ' '));
        QTest::addRow("over 1 MB") << large << "larger than any build file can be (over 1 MB)";
        QTest::addRow("cut inside a character") << domefile.left(domefile.indexOf("\\u00e9")) + "caf\xC3"
                                                << "it is cut short";
        QTest::addRow("cut inside a name") << domefile.left(domefile.indexOf("diameter") + 3) << "it is cut short";
    }

    void badfile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const TBuildRead read = readbuild(view(bytes));
        QVERIFY2(!read.build.has_value(), "a bad file gave a build");
        QVERIFY2(QString::fromStdString(read.reason).contains(reason), read.reason.c_str());
    }

    void placeedges_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("across");
        QTest::addColumn<qint64>("layers");
        QTest::addRow("dome 48") << domefile << qint64(48) << qint64(shellrule::layersOf(48, true));
        QTest::addRow("sponge level 4") << spongefile("4", "80", "[0, 80]") << qint64(digitrule::layers(4))
                                        << qint64(digitrule::layers(4));
        QTest::addRow("sphere 33")
            << QByteArray(R"({"format": "Quarrymate build", "version": 1, "solid": "sphere", "diameter": 33, "layer": 0})")
            << qint64(33) << qint64(33);
    }

    // A kept place is read as the dialog takes one: the solid at each edge
    // the tests' own rule gives it is read, one block past it is refused,
    // naming the highest y that solid allows.
    void placeedges()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, across);
        QFETCH(qint64, layers);
        const std::int64_t low = worldrule::lowestX(across);
        const std::int64_t high = worldrule::highestX(across);
        const std::int64_t top = worldrule::highestY(layers);
        const std::int64_t in[][3] = {{low, -64, high}, {high, top, low}, {0, top, 0}};
        for (const auto& p : in) {
            const TBuildRead read = readbuild(view(placed(file, p[0], p[1], p[2])));
            QVERIFY2(read.build.has_value(), read.reason.c_str());
            QCOMPARE(read.build->place, (TWorldPlace{int(p[0]), int(p[1]), int(p[2]), true}));
        }
        const std::pair<std::array<std::int64_t, 3>, std::string> out[] = {
            {{0, top + 1, 0}, "y " + offsetrule::signedWorld(top + 1)},
            {{0, 319, 0}, "y 319"},
            {{0, -65, 0}, "y \u221265"},
            {{low - 1, 0, 0}, "x " + offsetrule::signedWorld(low - 1)},
            {{high + 1, 0, 0}, "x " + offsetrule::signedWorld(high + 1)},
            {{0, 0, low - 1}, "z " + offsetrule::signedWorld(low - 1)},
            {{0, 0, high + 1}, "z " + offsetrule::signedWorld(high + 1)},
        };
        for (const auto& [p, what] : out) {
            const TBuildRead read = readbuild(view(placed(file, p[0], p[1], p[2])));
            QVERIFY2(!read.build.has_value(), what.c_str());
            QCOMPARE(read.reason, "its place " + worldrule::outside(what, across, layers));
        }
    }

    // At most 100,000 values, counted as the README counts them, the values
    // too deep to be kept among them.
    void values()
    {
        const TBuildRead most = readbuild(view(withvalues(100'000)));
        QVERIFY2(most.build.has_value(), most.reason.c_str());
        QVERIFY(*most.build == sponge(1, 0, {}));
        const TBuildRead more = readbuild(view(withvalues(100'001)));
        QVERIFY(!more.build.has_value());
        QVERIFY2(more.reason.find("too many values") != std::string::npos, more.reason.c_str());
    }

    void whereitbreaks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("where");
        QTest::addRow("a comma twice") << QByteArray("{\n  \"format\": \"Quarrymate build\",\n  \"version\": 1,,\n}")
                                       << "line 3, column 16";
        QTest::addRow("after a byte-order mark") << QByteArray("\xEF\xBB\xBF[1, 2,]") << "line 1, column 7";
        QTest::addRow("more after the value") << QByteArray("{}\r\n\n  x") << "line 3, column 3";
        QTest::addRow("a word JSON lacks") << QByteArray("[true, trux]") << "line 1, column 11";
        QTest::addRow("a tab in a string") << QByteArray("{\"a\":\n\"b\tc\"}") << "line 2, column 3";
        QTest::addRow("a lone surrogate") << QByteArray(R"({"a": "\udc00"})") << "line 1, column 13";
        QTest::addRow("a leading zero") << QByteArray("[01]") << "line 1, column 3";
        QTest::addRow("a name twice") << QByteArray("{\"a\": 1,\n   \"a\": 2}") << "line 2, column 4";
        QTest::addRow("33 deep") << QByteArray(32, '[') + "\n 0" + QByteArray(32, ']') << "line 2, column 2";
        QTest::addRow("33 deep, a list") << QByteArray(32, '[') + "[]" + QByteArray(32, ']') << "line 1, column 33";
    }

    // A text that is not JSON, or breaks a bound, is refused at the line and
    // the column (in bytes, from 1) where it does.
    void whereitbreaks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, where);
        const TBuildRead read = readbuild(view(bytes));
        QVERIFY(!read.build.has_value());
        const QString reason = QString::fromStdString(read.reason);
        QVERIFY2(reason.startsWith(QStringLiteral("it is not a build file: it is not JSON text (")), read.reason.c_str());
        QVERIFY2(reason.endsWith(" at " + where + ")"), read.reason.c_str());
    }

    // A file of exactly the largest size is still read.
    void largest()
    {
        QByteArray bytes = domefile;
        bytes.insert(1, QByteArray(1024 * 1024 - domefile.size(), '\n'));
        QCOMPARE(bytes.size(), 1024 * 1024);
        const TBuildRead read = readbuild(view(bytes));
        QVERIFY2(read.build.has_value(), read.reason.c_str());
    }

    // Every file cut before its closing brace is no build and says it is
    // cut short; cut after it, it is whole.
    void cutshort()
    {
        const std::string whole = writebuild(sphere(48, 3, true, 5, {0, 1, 2, 3, 4}, TWorldPlace{-1, 2, -3, true}));
        const std::size_t end = whole.rfind('}') + 1;
        for (std::size_t size = 1; size < end; ++size) {
            const TBuildRead read = readbuild(std::string_view(whole).substr(0, size));
            QVERIFY2(!read.build && read.reason.find("cut short") != std::string::npos,
                     (std::to_string(size) + ": " + read.reason).c_str());
        }
        QVERIFY(readbuild(std::string_view(whole).substr(0, end)).build.has_value());
    }

    // The fuzzer's seeds: its good files, named as the window names them,
    // are builds; each of the others is a reason.
    void corpus()
    {
        const QDir dir(QStringLiteral(QUARRYMATE_BUILD_CORPUS));
        const QStringList names = dir.entryList(QDir::Files);
        QVERIFY(names.contains(QStringLiteral("dome-48-wall-3.quarrymate")));
        QVERIFY(names.contains(QStringLiteral("newer-version")));
        for (const QString& name : names) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const TBuildRead read = readbuild(view(bytes));
            const bool good = name.endsWith(QStringLiteral(".quarrymate"));
            QVERIFY2(read.build.has_value() == good, qPrintable(name + ": " + QString::fromStdString(read.reason)));
        }
    }
};

QTEST_APPLESS_MAIN(TestBuildFile)
#include "test_buildfile.moc"
