// Writing a file whole or not at all: what the writer says it did decides
// what happens to the file, the PDF writer says when it could not write, and
// the painter canvas never paints from its destructor.

#include "testmain.h"
#include "toolkit/paintercanvas.h"
#include "toolkit/printout.h"
#include "toolkit/savefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>

namespace {

QByteArray bytesof(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

Q_DECLARE_METATYPE(TWriteResult)

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void theWriterDecides_data();
    void theWriterDecides();
    void aPdfWithNowhereToGoFails();
    void aPdfStoppedByProgressIsCancelled();
    void heldFillsAreDroppedWithTheCanvas();
    void aPictureIsShownAgainOnlyUnderItsKey();
};

void TestSaveFile::theWriterDecides_data()
{
    QTest::addColumn<TWriteResult>("said");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("reason");
    QTest::newRow("written") << TWriteResult::done() << true << false << QString();
    QTest::newRow("cancelled") << TWriteResult::stopped() << false << true << QString();
    QTest::newRow("failed, saying why") << TWriteResult::failed("the encoder gave up") << false << false
                                        << "the encoder gave up";
    // The file itself has no error to tell: no words of a cancel stand in.
    QTest::newRow("failed, saying nothing") << TWriteResult::failed(QString()) << false << false
                                            << "writing failed (Unknown error)";
}

// Whatever the writer put on the device stays out of the file unless it says
// it wrote everything; an older file keeps its bytes, and no stray file stays.
void TestSaveFile::theWriterDecides()
{
    QFETCH(TWriteResult, said);
    QFETCH(bool, saved);
    QFETCH(bool, cancelled);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.png");
    const QByteArray old("an older picture");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const TWriteResult result = savefile(path, [&](QIODevice& device) {
        device.write("half of a new picture");
        return said;
    });
    QCOMPARE(result.wrote, saved);
    QCOMPARE(result.cancelled, cancelled);
    QCOMPARE(result.reason, reason);
    QCOMPARE(bytesof(path), saved ? QByteArray("half of a new picture") : old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.png"});
}

void TestSaveFile::aPdfWithNowhereToGoFails()
{
    QByteArray bytes;
    QBuffer readonly(&bytes);
    QVERIFY(readonly.open(QIODevice::ReadOnly));
    const TWriteResult result = printpdf(readonly, QPageSize(QPageSize::A4), "plan", 2,
                                        [](TCanvas& canvas, int, int, int) { canvas.Rectangle(0, 0, 100, 100); }, {});
    QVERIFY(!result.wrote);
    QVERIFY2(!result.cancelled, "a PDF that could not be written is no cancel");
    QVERIFY(!result.reason.isEmpty());
}

void TestSaveFile::aPdfStoppedByProgressIsCancelled()
{
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    int drawn = 0;
    const TWriteResult result = printpdf(buffer, QPageSize(QPageSize::A4), "plan", 5,
                                        [&](TCanvas&, int, int, int) { ++drawn; },
                                        [](int written) { return written < 2; });
    QVERIFY(!result.wrote);
    QVERIFY(result.cancelled);
    QCOMPARE(drawn, 2);
}

// Painting from a destructor could fail, and a destructor must not; the
// fills the canvas still holds back go with it, and only flush() paints them.
void TestSaveFile::heldFillsAreDroppedWithTheCanvas()
{
    for (bool flushed : {false, true}) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            TPainterCanvas canvas(painter);
            canvas.Brush.Color = clBlack;
            canvas.Pen.Color = clBlack;
            canvas.Rectangle(0, 0, 10, 10);
            if (flushed)
                canvas.flush();
        }
        QCOMPARE(image.pixel(5, 5), flushed ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
}

// A picture kept from one page shows again on the next under the same key in
// an area of the same size, from the very same pixels (a PDF then stores it
// once); under another key, in another size, or with nothing kept, it is to
// be drawn anew.
void TestSaveFile::aPictureIsShownAgainOnlyUnderItsKey()
{
    TKeptPicture kept;
    QImage first(200, 200, QImage::Format_RGB32);
    first.fill(Qt::white);
    {
        QPainter painter(&first);
        TPainterCanvas canvas(painter, 1.0, &kept);
        QVERIFY(!canvas.ShowPictureAgain(10, 10, 110, 110, 7));
        canvas.BeginPicture(10, 10, 110, 110, 7);
        canvas.Brush.Color = clBlack;
        canvas.Pen.Color = clBlack;
        canvas.Rectangle(10, 10, 60, 60);
        canvas.EndPicture();
    }
    QCOMPARE(kept.key, std::uint64_t{7});
    const qint64 pixels = kept.pixels.cacheKey();
    QImage second(200, 200, QImage::Format_RGB32);
    second.fill(Qt::white);
    {
        QPainter painter(&second);
        TPainterCanvas canvas(painter, 1.0, &kept);
        QVERIFY(!canvas.ShowPictureAgain(10, 10, 110, 110, 8));
        QVERIFY(!canvas.ShowPictureAgain(10, 10, 120, 110, 7));
        QVERIFY(canvas.ShowPictureAgain(10, 10, 110, 110, 7));
    }
    QCOMPARE(second, first);
    QCOMPARE(kept.pixels.cacheKey(), pixels);
    QImage third(200, 200, QImage::Format_RGB32);
    QPainter painter(&third);
    TPainterCanvas alone(painter, 1.0);
    QVERIFY(!alone.ShowPictureAgain(10, 10, 110, 110, 7));
}

QUARRYMATE_TEST_MAIN(TestSaveFile)
#include "test_savefile.moc"
