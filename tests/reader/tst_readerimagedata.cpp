#include "platform/imagedecoder.h"
#include "platform/imagemetadata.h"
#include "platform/previewimage.h"
#include "platform/readerclient.h"
#include "platform/readerscope.h"
#include "platform/tiffreader.h"
#include "support/fixtures.h"
#include "support/readertraps.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Pictures held in memory, and the image files' readers beside ImageDecoder
// (Qt's format detection, libtiff's whole read, exiv2), answer from the reader
// process: what they read arrives as read there, and bytes that take a reader
// down end that one request while the test process and the next request go on.
class TestReaderImageData : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bytesDecodeAsTheirFileDoes_data();
    void bytesDecodeAsTheirFileDoes();
    void bytesThatDoNotDecodeSayWhyUnderTheirName_data();
    void bytesThatDoNotDecodeSayWhyUnderTheirName();
    void bytesThatTakeTheReaderDownEndOneRequest_data();
    void bytesThatTakeTheReaderDownEndOneRequest();
    void formatComesFromTheContent_data();
    void formatComesFromTheContent();
    void tiffReadsWholeOnlyWhenEveryStripDoes();
    void metadataArrivesAsTheFileHoldsIt();

private:
    // A small picture that any reader reads: the request after a failed one.
    bool nextBytesRead();

    QTemporaryDir m_dir;
};

void TestReaderImageData::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ReaderClient::forwards());
}

void TestReaderImageData::cleanup()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds);
}

bool TestReaderImageData::nextBytesRead()
{
    const QString path = Fixtures::makeImage(m_dir.path(), QStringLiteral("next.png"), {40, 30});
    QString error;
    const QImage image = ImageDecoder::readData(Fixtures::readFile(path), QStringLiteral("next.png"), &error);
    if (image.size() != QSize(40, 30))
        qWarning("the next bytes did not read: %s", qPrintable(error));
    return image.size() == QSize(40, 30);
}

void TestReaderImageData::bytesDecodeAsTheirFileDoes_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("size");
    QTest::newRow("PNG") << "cover.png" << QSize() << QSize(320, 240);
    QTest::newRow("JPEG") << "cover.jpg" << QSize() << QSize(320, 240);
    QTest::newRow("GIF, its first frame") << "cover.gif" << QSize() << QSize(320, 240);
    QTest::newRow("TIFF") << "cover.tiff" << QSize() << QSize(320, 240);
    QTest::newRow("WebP") << "cover.webp" << QSize() << QSize(320, 240);
    // Decoded for the box: a JPEG at a fraction of its size, the rest scaled after.
    QTest::newRow("JPEG for a box") << "cover.jpg" << QSize(80, 80) << QSize(80, 60);
    QTest::newRow("PNG for a box") << "cover.png" << QSize(160, 160) << QSize(160, 120);
}

void TestReaderImageData::bytesDecodeAsTheirFileDoes()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, box);
    QFETCH(QSize, size);
    const QString path = fileName.endsWith(".gif") ? Fixtures::makeAnimatedGif(m_dir.path(), fileName, {320, 240}, 3)
                                                   : Fixtures::makeImage(m_dir.path(), fileName, {320, 240});
    QVERIFY(!path.isEmpty());
    const QByteArray bytes = Fixtures::readFile(path);

    QString error;
    const QImage fromBytes = ImageDecoder::readData(bytes, fileName, &error, box);
    QVERIFY2(!fromBytes.isNull(), qPrintable(error));
    QCOMPARE(fromBytes.size(), size);
    const QImage fromFile = box.isValid() ? PreviewImage::read(path, box, false) : ImageDecoder::read(path);
    QCOMPARE(fromBytes.format(), fromFile.format());
    QCOMPARE(fromBytes, fromFile);
}

void TestReaderImageData::bytesThatDoNotDecodeSayWhyUnderTheirName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray png = Fixtures::imageBytes("png", {64, 48});
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("text") << QByteArray("no picture at all, only words that go on for a while");
    QTest::newRow("a PNG cut after its header") << png.left(40);
    QTest::newRow("past what crosses to the reader") << QByteArray(qsizetype(ImageDecoder::maxDataBytes) + 1, '\x89');
}

void TestReaderImageData::bytesThatDoNotDecodeSayWhyUnderTheirName()
{
    QFETCH(QByteArray, bytes);
    const ReaderScope scope;
    QString error;
    QVERIFY(ImageDecoder::readData(bytes, m_dir.filePath("cover.png"), &error).isNull());
    QVERIFY2(error.contains(QStringLiteral("“cover.png”")), qPrintable(error));
    // Neither the descriptor the reader read them through nor any folder is named.
    QVERIFY2(!error.contains("/proc") && !error.contains(m_dir.path()), qPrintable(error));
    // A refusal, not a reader that ended.
    QVERIFY(!scope.stop());
    QVERIFY(nextBytesRead());
}

void TestReaderImageData::bytesThatTakeTheReaderDownEndOneRequest_data()
{
    QTest::addColumn<QString>("trap");
    QTest::addColumn<ReaderStop::Reason>("reason");
    QTest::newRow("librsvg panics on a convolution of order 21") << "convolve" << ReaderStop::Reason::crashed;
    QTest::newRow("libjpeg walks 65,535 scans") << "scans" << ReaderStop::Reason::timeLimit;
}

void TestReaderImageData::bytesThatTakeTheReaderDownEndOneRequest()
{
    QFETCH(QString, trap);
    QFETCH(ReaderStop::Reason, reason);
    // The scans would hold their reader for minutes: a short budget keeps the test short.
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    const QString path
        = trap == "convolve" ? ReaderTraps::convolveSvg(m_dir.path()) : ReaderTraps::manyScanJpeg(m_dir.path());
    QVERIFY(!path.isEmpty());
    const QString name = m_dir.filePath("book.epub");

    {
        const ReaderScope scope;
        QString error;
        QVERIFY(ImageDecoder::readData(Fixtures::readFile(path), name, &error).isNull());
        QVERIFY(scope.stop());
        QCOMPARE(scope.stop()->reason, reason);
        QCOMPARE(scope.stop()->path, name);
        QCOMPARE(error, scope.stop()->text());
        QVERIFY(error.startsWith(QStringLiteral("“book.epub”")));
    }
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds);
    // The next bytes are read by the next job: this one's reading may have used up its time.
    QVERIFY(nextBytesRead());
}

void TestReaderImageData::formatComesFromTheContent_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG named as a JPEG") << "picture.png"
                                         << "picture.jpg" << QByteArray("png");
    QTest::newRow("JPEG") << "picture.jpg"
                          << "picture.jpg" << QByteArray("jpeg");
    QTest::newRow("TIFF named as a PNG") << "picture.tiff"
                                         << "picture.png" << QByteArray("tiff");
    QTest::newRow("WebP") << "picture.webp"
                          << "picture.webp" << QByteArray("webp");
    QTest::newRow("a drawing, not handed to Qt") << "drawing.svg"
                                                 << "drawing.png" << QByteArray("svg");
    QTest::newRow("text") << "notes.txt"
                          << "notes.png" << QByteArray();
}

void TestReaderImageData::formatComesFromTheContent()
{
    QFETCH(QString, made);
    QFETCH(QString, named);
    QFETCH(QByteArray, format);
    QString path;
    if (made.endsWith(".txt")) {
        path = m_dir.filePath(made);
        QVERIFY(Fixtures::writeFile(path, "only words, which no picture reader takes for its own"));
    } else if (made.endsWith(".svg")) {
        path = m_dir.filePath(made);
        QVERIFY(Fixtures::writeFile(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"/>"));
    } else {
        path = Fixtures::makeImage(m_dir.path(), made, {32, 24});
    }
    QVERIFY(!path.isEmpty());
    const QString renamed = m_dir.filePath("as-" + named);
    QFile::remove(renamed);
    QVERIFY(QFile::rename(path, renamed));
    QCOMPARE(ImageDecoder::imageFormat(renamed), format);
}

void TestReaderImageData::tiffReadsWholeOnlyWhenEveryStripDoes()
{
    const QString whole = Fixtures::makeImage(m_dir.path(), "whole.tiff", {300, 200});
    QVERIFY(!whole.isEmpty());
    QVERIFY(TiffReader::readsWhole(whole));
    const QString cut = m_dir.filePath("cut.tiff");
    QVERIFY(QFile::copy(whole, cut));
    QVERIFY(Fixtures::cutInHalf(cut));
    QVERIFY(!TiffReader::readsWhole(cut));
    QVERIFY(!TiffReader::readsWhole(m_dir.filePath("missing.tiff")));
}

// Each kind of metadata crosses from the reader in its own way: EXIF tag by
// tag, XMP as its packet, IPTC as its block. All of it reaches an output.
void TestReaderImageData::metadataArrivesAsTheFileHoldsIt()
{
    const QString photo = Fixtures::makeImage(m_dir.path(), "photo.jpg", {320, 240});
    const QString output = Fixtures::makeImage(m_dir.path(), "output.jpg", {160, 120});
    QVERIFY(!photo.isEmpty() && !output.isEmpty());
    QVERIFY(Fixtures::run("exiftool",
                          {"-q", "-overwrite_original", "-n", "-EXIF:Orientation=6", "-EXIF:Make=Tidal Optics",
                           "-EXIF:DateTimeOriginal=2024:05:06 07:08:09", "-XMP-dc:Creator=Ada",
                           "-IPTC:Keywords=harbour", photo}));

    QString error;
    const auto metadata = ImageMetadata::read(photo, &error);
    QVERIFY2(metadata, qPrintable(error));
    QCOMPARE(metadata->exifValue("Exif.Image.Orientation"), QString("6"));
    QCOMPARE(metadata->exifValue("Exif.Image.Make"), QString("Tidal Optics"));
    QCOMPARE(metadata->exifValue("Exif.Photo.DateTimeOriginal"), QString("2024:05:06 07:08:09"));
    QCOMPARE(metadata->xmpValue("Xmp.dc.creator"), QString("Ada"));
    QVERIFY(ImageMetadata::knowsFormat(photo));

    QVERIFY2(metadata->writeTo(output, &error), qPrintable(error));
    const QJsonObject tags = Fixtures::exiftool(output, {"-G1", "-a"});
    QCOMPARE(tags.value("IFD0:Make").toString(), QString("Tidal Optics"));
    QCOMPARE(tags.value("IFD0:Orientation").toInt(), 6);
    QCOMPARE(tags.value("ExifIFD:DateTimeOriginal").toString(), QString("2024:05:06 07:08:09"));
    QCOMPARE(tags.value("XMP-dc:Creator").toString(), QString("Ada"));
    QCOMPARE(tags.value("IPTC:Keywords").toString(), QString("harbour"));

    // A file that is no image has none to give, and says so by its name.
    const QString text = m_dir.filePath("notes.jpg");
    QVERIFY(Fixtures::writeFile(text, "only words"));
    QVERIFY(!ImageMetadata::read(text, &error));
    QVERIFY2(error.contains(QStringLiteral("“notes.jpg”")), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestReaderImageData)
#include "tst_readerimagedata.moc"
