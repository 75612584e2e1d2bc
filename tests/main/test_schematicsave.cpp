// Saving a schematic from the window, worked as a person works it: "Save
// Model…", a name and a type, then the block. The file is read back by the
// tests' own reader against the shell rule; a bad block id and a cancel at
// the block write nothing, and the block chosen is offered again.

#include "savedialogs.h"
#include "schematicread.h"
#include "shellrule.h"
#include "testmain.h"
#include "windowtest.h"
#include "main/shapespage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

using namespace savedialogs;
using namespace windowtest;

namespace {

// Yes to the question whether to replace a file, once it is asked.
void agreetoreplace(QObject* owner)
{
    poll(owner, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->text().contains(QStringLiteral("already exists")))
            return false;
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        return true;
    });
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

std::string contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

} // namespace

class TestSchematicSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typeAndBlockAreThePersonsChoice_data();
    void typeAndBlockAreThePersonsChoice();
    void aBadBlockIdWritesNothing();
    void whatIsTypedIsWritten_data();
    void whatIsTypedIsWritten();
    void cancellingTheBlockLeavesAllAsItWas();
    void aFailedWriteSaysWhy_data();
    void aFailedWriteSaysWhy();
    void aStructureFileTooLargeIsRefused();

private:
    QFileDialog* opensave();
    void name(QFileDialog* dialog, const QString& filter, const QString& typed);
    QInputDialog* blockdialog();

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> scratch;
    // A small file system mounted for one case, taken away after it.
    QByteArray mounted;
};

void TestSchematicSave::init()
{
    form = open();
    scratch = std::make_unique<QTemporaryDir>();
    showPage(*form, 1);
    type(form->AdvSpinEdit2, QStringLiteral("5"));
}

void TestSchematicSave::cleanup()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != form.get() && widget->isVisible() && (qobject_cast<QDialog*>(widget)))
            widget->close();
    }
    form.reset();
    if (!mounted.isEmpty() && ::umount(mounted.constData()) != 0)
        qWarning("could not unmount %s", mounted.constData());
    mounted.clear();
    scratch.reset();
}

// Ctrl+E from the diameter's field, the menu entry's key.
QFileDialog* TestSchematicSave::opensave()
{
    form->activateWindow();
    if (!quarrymatetest::waitForActive(form.get()))
        qWarning("the window did not become active");
    form->AdvSpinEdit2->setFocus();
    if (!QTest::qWaitFor([&] { return form->AdvSpinEdit2->hasFocus(); }))
        qWarning("the field took no focus");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    return shown<QFileDialog>();
}

// The type stepped to from the keyboard, unless none is given, then the name
// typed and Save clicked.
void TestSchematicSave::name(QFileDialog* dialog, const QString& filter, const QString& typed)
{
    if (!filter.isEmpty()) {
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QVERIFY2(types->findText(filter) >= 0, qPrintable(filter));
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Home);
        for (int i = 0; i < types->findText(filter); ++i)
            QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(dialog->selectedNameFilter(), filter);
    }
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, scratch->filePath(typed));
    QPushButton* save = buttonof(dialog, QDialogButtonBox::AcceptRole);
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
}

QInputDialog* TestSchematicSave::blockdialog()
{
    return shown<QInputDialog>(QStringLiteral("blockDialog"));
}

void TestSchematicSave::typeAndBlockAreThePersonsChoice_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("version");
    // Steps down the list of blocks, or else the text typed over it.
    QTest::addColumn<int>("down");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("block");
    const QString v3 = QStringLiteral("Sponge schematic, version 3 (*.schem)");
    const QString litematica = QStringLiteral("Litematica schematic (*.litematic)");
    QTest::newRow("version 2 by its ending") << "" << "ball.schem" << "ball.schem" << 2 << 0 << "" << "minecraft:stone";
    QTest::newRow("version 2 by its type") << "Sponge schematic (*.schem)" << "ball" << "ball.schem" << 2 << 1 << ""
                                           << "minecraft:smooth_stone";
    QTest::newRow("version 3 by its type") << v3 << "ball" << "ball.schem" << 3 << 2 << "" << "minecraft:stone_bricks";
    QTest::newRow("version 3 with the ending typed") << v3 << "ball.schem" << "ball.schem" << 3 << 0 << "glass"
                                                     << "minecraft:glass";
    QTest::newRow("Litematica by its type") << litematica << "ball" << "ball.litematic" << 6 << 0
                                            << " create:andesite_casing " << "create:andesite_casing";
    QTest::newRow("Litematica by its ending") << "" << "ball.litematic" << "ball.litematic" << 6 << 9 << ""
                                              << "minecraft:deepslate_bricks";
    QTest::newRow("the ending over the type") << litematica << "ball.schem" << "ball.schem" << 2 << 0 << ""
                                              << "minecraft:stone";
}

void TestSchematicSave::typeAndBlockAreThePersonsChoice()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(int, version);
    QFETCH(int, down);
    QFETCH(QString, text);
    QFETCH(QString, block);
    QFileDialog* dialog = opensave();
    QVERIFY(dialog);
    name(dialog, filter, typed);
    QInputDialog* ask = blockdialog();
    QVERIFY(ask);
    QCOMPARE(ask->windowTitle(), QStringLiteral("Schematic Block"));
    auto* blocks = ask->findChild<QComboBox*>();
    QVERIFY(blocks && blocks->isEditable());
    QCOMPARE(blocks->currentText(), QStringLiteral("minecraft:stone"));
    QCOMPARE(blocks->count(), 10);
    QVERIFY(entries(scratch->path()).isEmpty());
    blocks->setFocus();
    QTRY_VERIFY(blocks->hasFocus());
    for (int i = 0; i < down; ++i)
        QTest::keyClick(blocks, Qt::Key_Down);
    if (!text.isEmpty()) {
        QTest::keyClick(blocks->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(blocks->lineEdit(), text);
    }
    QTest::mouseClick(buttonof(ask, QDialogButtonBox::AcceptRole), Qt::LeftButton);
    const QString path = scratch->filePath(written);
    QTRY_VERIFY(QFile::exists(path));
    QTRY_COMPARE(entries(scratch->path()), QStringList{written});

    schematicread::Box box;
    const std::string file = contents(path);
    const std::string wrong = version == 6   ? schematicread::litematic(file, box)
                              : version == 3 ? schematicread::sponge3(file, box)
                                             : schematicread::sponge2(file, box);
    QVERIFY2(wrong.empty(), wrong.c_str());
    QCOMPARE(box.version, version);
    QCOMPARE(box.name, std::string("Sphere, diameter 5"));
    QCOMPARE(box.palette, (std::vector<std::string>{"minecraft:air", block.toStdString()}));
    QCOMPARE(box.size, (std::array<int, 3>{5, 5, 5}));
    for (int y = 0; y < 5; ++y)
        for (int z = 0; z < 5; ++z)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(box.cells[x + 5 * z + 25 * y] == 1, shellrule::inShell(5, x, z, y));

    // The type and the block are offered first the next time.
    dialog = opensave();
    QVERIFY(dialog);
    const QString offered = version == 6 ? "Litematica schematic (*.litematic)"
                            : version == 3 ? "Sponge schematic, version 3 (*.schem)"
                                           : "Sponge schematic (*.schem)";
    QCOMPARE(dialog->selectedNameFilter(), offered);
    name(dialog, QString(), QStringLiteral("again"));
    ask = blockdialog();
    QVERIFY(ask);
    QCOMPARE(ask->findChild<QComboBox*>()->currentText(), block);
    ask->reject();
}

void TestSchematicSave::aBadBlockIdWritesNothing()
{
    QFileDialog* dialog = opensave();
    QVERIFY(dialog);
    name(dialog, QStringLiteral("Litematica schematic (*.litematic)"), QStringLiteral("ball"));
    QInputDialog* ask = blockdialog();
    QVERIFY(ask);
    auto* blocks = ask->findChild<QComboBox*>();
    blocks->setFocus();
    QTRY_VERIFY(blocks->hasFocus());
    QTest::keyClick(blocks->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(blocks->lineEdit(), QStringLiteral("Stone Bricks"));
    QTest::keyClick(blocks->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(errorBoxes().size(), std::size_t{1});
    const QString said = errorBoxes().front()->text();
    QVERIFY2(said.contains(QStringLiteral("\u201cStone Bricks\u201d is not a block id")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("minecraft:stone_bricks")) && said.contains(QStringLiteral("nothing was written")),
             qPrintable(said));
    QTest::qWait(100);
    QCOMPARE(entries(scratch->path()), QStringList{});
    // The question stays open behind the box, the text as typed.
    QVERIFY(ask->isVisible());
    QCOMPARE(blocks->currentText(), QStringLiteral("Stone Bricks"));
    QTest::mouseClick(errorBoxes().front()->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(errorBoxes().empty());
    QVERIFY(ask->isVisible());
    QCOMPARE(blocks->currentText(), QStringLiteral("Stone Bricks"));
    const QPointer<QInputDialog> asked(ask);
    QTest::mouseClick(buttonof(ask, QDialogButtonBox::RejectRole), Qt::LeftButton);
    QTRY_VERIFY(!asked || !asked->isVisible());
    // Nothing was taken from the refused save: the type offered and the block.
    dialog = opensave();
    QVERIFY(dialog);
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Wavefront OBJ (*.obj)"));
    name(dialog, QString(), QStringLiteral("ball.schem"));
    ask = blockdialog();
    QVERIFY(ask);
    QCOMPARE(ask->findChild<QComboBox*>()->currentText(), QStringLiteral("minecraft:stone"));
    ask->reject();
    QTest::qWait(100);
    QCOMPARE(entries(scratch->path()), QStringList{});
}

// The text typed is the block written, even where it begins an id of the
// list; a refused text stays in the open question to be mended, and the
// save goes on from there.
void TestSchematicSave::whatIsTypedIsWritten_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    // The id written, or empty where the text is no block id.
    QTest::addColumn<QString>("block");
    QTest::newRow("sand, not sandstone") << "minecraft:sand" << true << "minecraft:sand";
    QTest::newRow("deepslate, not its bricks") << "minecraft:deepslate" << false << "minecraft:deepslate";
    QTest::newRow("a name alone") << "sand" << true << "minecraft:sand";
    QTest::newRow("the namespace alone") << "minecraft:" << true << "";
    QTest::newRow("capitals, as an id of the list") << "Minecraft:Stone" << true << "";
    QTest::newRow("cleared") << "" << false << "";
}

void TestSchematicSave::whatIsTypedIsWritten()
{
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(QString, block);
    QFileDialog* dialog = opensave();
    QVERIFY(dialog);
    name(dialog, QStringLiteral("Litematica schematic (*.litematic)"), QStringLiteral("ball"));
    QInputDialog* ask = blockdialog();
    QVERIFY(ask);
    const QPointer<QInputDialog> asked(ask);
    auto* blocks = ask->findChild<QComboBox*>();
    QLineEdit* field = blocks->lineEdit();
    blocks->setFocus();
    QTRY_VERIFY(blocks->hasFocus());
    // Typed where the focus is, as a person types.
    const auto enter = [&](const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused == blocks || focused == field);
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused, Qt::Key_Backspace);
        QTest::keyClicks(focused, text);
        QCOMPARE(field->text(), text);
        QCOMPARE(field->selectedText(), QString());
        if (byReturn)
            QTest::keyClick(focused, Qt::Key_Return);
        else
            QTest::mouseClick(buttonof(ask, QDialogButtonBox::AcceptRole), Qt::LeftButton);
    };
    enter(typed);
    const QString path = scratch->filePath(QStringLiteral("ball.litematic"));
    QString written = block;
    if (block.isEmpty()) {
        QTRY_COMPARE(errorBoxes().size(), std::size_t{1});
        QVERIFY2(errorBoxes().front()->text().contains(QStringLiteral("is not a block id")),
                 qPrintable(errorBoxes().front()->text()));
        QVERIFY(ask->isVisible());
        QCOMPARE(field->text(), typed);
        // The list stays the list: a refused text is not added to it.
        QCOMPARE(blocks->count(), 10);
        QTest::qWait(100);
        QCOMPARE(entries(scratch->path()), QStringList{});
        QTest::mouseClick(errorBoxes().front()->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(errorBoxes().empty());
        QTRY_VERIFY(ask->isVisible() && blocks->hasFocus());
        QCOMPARE(field->text(), typed);
        // Mended in the same question, the save goes on.
        enter(QStringLiteral("minecraft:sand"));
        written = QStringLiteral("minecraft:sand");
    }
    QTRY_VERIFY(QFile::exists(path));
    QTRY_VERIFY(!asked || !asked->isVisible());
    QVERIFY(errorBoxes().empty());
    schematicread::Box box;
    const std::string wrong = schematicread::litematic(contents(path), box);
    QVERIFY2(wrong.empty(), wrong.c_str());
    QCOMPARE(box.palette, (std::vector<std::string>{"minecraft:air", written.toStdString()}));
}

// A file the save would replace is asked about first; cancelling at the
// block then leaves it as it was.
void TestSchematicSave::cancellingTheBlockLeavesAllAsItWas()
{
    const QString path = scratch->filePath(QStringLiteral("ball.schem"));
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier file");
    }
    QFileDialog* dialog = opensave();
    QVERIFY(dialog);
    agreetoreplace(dialog);
    name(dialog, QString(), QStringLiteral("ball.schem"));
    QInputDialog* ask = blockdialog();
    QVERIFY(ask);
    QPushButton* cancel = buttonof(ask, QDialogButtonBox::RejectRole);
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!ask->isVisible() || !blockdialog());
    QTest::qWait(100);
    QCOMPARE(entries(scratch->path()), QStringList{"ball.schem"});
    QCOMPARE(contents(path), std::string("an earlier file"));
    QVERIFY(errorBoxes().empty());
    dialog = opensave();
    QVERIFY(dialog);
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Wavefront OBJ (*.obj)"));
    dialog->reject();
}

// A schematic that cannot be written says why, as every file the window
// writes does, and leaves the file it would have replaced as it was.
void TestSchematicSave::aFailedWriteSaysWhy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << "full" << "the disk is full (No space left on device)";
    QTest::newRow("read-only file") << "readonly" << "the file is read-only";
}

void TestSchematicSave::aFailedWriteSaysWhy()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString folder = scratch->filePath("target");
    QDir().mkpath(folder);
    if (kind == "full") {
        if (geteuid() != 0 || ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0)
            QSKIP("no small file system to fill: mounting a 16 KB tmpfs needs root");
        mounted = folder.toLocal8Bit();
    }
    const QString path = folder + "/ball.litematic";
    const QByteArray old("an earlier file");
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(old);
    }
    if (kind == "readonly")
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (kind == "full") {
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(QStorageInfo(folder).bytesAvailable(), 'x'));
    }
    const QStringList before = entries(folder);
    QFileDialog* dialog = opensave();
    QVERIFY(dialog);
    agreetoreplace(dialog);
    name(dialog, QString(), QStringLiteral("target/ball.litematic"));
    QInputDialog* ask = blockdialog();
    QVERIFY(ask);
    QTest::mouseClick(buttonof(ask, QDialogButtonBox::AcceptRole), Qt::LeftButton);
    QTRY_COMPARE(errorBoxes().size(), std::size_t{1});
    QCOMPARE(errorBoxes().front()->text(),
             QStringLiteral("Could not save the model as \u201C%1\u201D: %2. Nothing was written.").arg(path, reason));
    errorBoxes().front()->close();
    QCOMPARE(entries(folder), before);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// The Shapes page's largest solid is past what one structure file holds:
// the box says why, names the bound and the data pack, and no file is made.
void TestSchematicSave::aStructureFileTooLargeIsRefused()
{
    showPage(*form, 2);
    for (TAdvSpinEdit* field : {form->shapespage->WidthField, form->shapespage->DepthField,
                                form->shapespage->HeightField})
        type(field, QStringLiteral("384"));
    QCOMPARE(form->shapespage->shape().name(), std::string("Ellipsoid, 384 \u00d7 384 \u00d7 384, wall 1"));
    QFileDialog* dialog = opensave();
    QVERIFY(dialog);
    name(dialog, QStringLiteral("Structure file (*.nbt)"), QStringLiteral("big.nbt"));
    QInputDialog* ask = blockdialog();
    QVERIFY(ask);
    QTest::mouseClick(buttonof(ask, QDialogButtonBox::AcceptRole), Qt::LeftButton);
    QTRY_COMPARE(errorBoxes().size(), std::size_t{1});
    const QString text = errorBoxes().front()->text();
    QVERIFY2(text.startsWith(QStringLiteral("Could not save the model as \u201C%1\u201D: a structure file lists every cell")
                                 .arg(scratch->filePath("big.nbt"))),
             qPrintable(text));
    for (const char* words : {"2,097,152 cells", "384 \u00d7 384 \u00d7 384 holds 56,623,104", "data pack",
                              "Nothing was written."})
        QVERIFY2(text.contains(QString::fromUtf8(words)), words);
    errorBoxes().front()->close();
    QCOMPARE(entries(scratch->path()), QStringList());
}

QUARRYMATE_TEST_MAIN(TestSchematicSave)
#include "test_schematicsave.moc"
