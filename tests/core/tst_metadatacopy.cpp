/*
 * Checks copyImageMetadata, which carries EXIF, XMP and IPTC from an input picture into an output
 * that has already been written. Most tests build a tagged input with exiftool, make an output of
 * another size, copy, and read the output's tags back. Fields about the picture, such as maker and
 * date, must arrive unchanged, while fields about pixels, such as size and orientation, must
 * describe the output. The result is an optional error: empty means the copy succeeded or there
 * was nothing to do. Where an output is refused or unreadable, its bytes must stay as they were.
 */
#include "core/metadatacopy.h"

#include "support/fixtures.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtEndian>
#include <QtTest>

#include <libheif/heif.h>

namespace {

// A camera-like input: EXIF with a 4000 × 3000 size turned by 90° (orientation 6), XMP and IPTC.
QString cameraInput(const QString &dir)
{
    // The file is really 64x48 while its EXIF will claim 4000x3000, so a size found later shows
    // whether it was copied or set anew.
    const QString path = Fixtures::makeImage(dir, "camera.jpg", {64, 48});
    // "-n" makes exiftool take the 6 as a raw orientation value. If either step fails the path is
    // empty, which callers check before relying on the tags.
    if (path.isEmpty()
        || !Fixtures::run("exiftool",
                          {"-overwrite_original", "-n", "-EXIF:Make=Tidal Optics", "-EXIF:Model=TB-1",
                           "-EXIF:Orientation=6", "-EXIF:ExifImageWidth=4000", "-EXIF:ExifImageHeight=3000",
                           "-EXIF:DateTimeOriginal=2024:05:06 07:08:09", "-XMP-dc:Creator=Ada",
                           "-IPTC:Keywords=harbour", path}))
        return {};
    return path;
}

// The chunks of a PNG in order: type, then the first bytes of the data (a text chunk's keyword).
QStringList pngChunks(const QString &path)
{
    const QByteArray png = Fixtures::readFile(path);
    QStringList chunks;
    // After the 8-byte signature, a chunk is a 4-byte big-endian length, a 4-byte type, the data
    // and a 4-byte checksum, so 12 bytes besides the data. With 13 bytes of data, IHDR takes the
    // offset from 8 to 33. The loop ends when fewer than 12 bytes remain.
    for (qsizetype offset = 8; offset + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + offset);
        // 21 is the length of "Raw profile type exif", the keyword that one test looks for. qMin
        // stops shorter chunks from running on into their checksum.
        chunks << QString::fromLatin1(png.mid(offset + 4, 4)) + ' '
                + QString::fromLatin1(png.mid(offset + 8, qMin<quint32>(length, 21)));
        offset += 12 + qsizetype(length);
    }
    return chunks;
}

} // namespace

// Tests make their files in temporary folders of their own and keep no state in the class, so they
// can run in any order.
class TestMetadataCopy : public QObject
{
    Q_OBJECT
private slots:
    void copiesIntoOutputsThatTakeIt_data();
    void copiesIntoOutputsThatTakeIt();
    void leavesOtherOutputsAlone_data();
    void leavesOtherOutputsAlone();
    void unreadableFilesAreErrors_data();
    void unreadableFilesAreErrors();
    void tiffInputLeavesItsPixelLayoutBehind_data();
    void tiffInputLeavesItsPixelLayoutBehind();
    void heicInputGivesItsOwnMetadata();
    void pngOutputHoldsTheExifInItsOwnChunk();
    void truncatedOutputIsLeftAsItWas();
    void copiesRunSideBySide();
};

void TestMetadataCopy::copiesIntoOutputsThatTakeIt_data()
{
    QTest::addColumn<QString>("outputName");
    QTest::newRow("jpeg") << "out.jpg";
    QTest::newRow("png") << "out.png";
    QTest::newRow("tiff") << "out.tif";
    QTest::newRow("webp") << "out.webp";
}

void TestMetadataCopy::copiesIntoOutputsThatTakeIt()
{
    QFETCH(QString, outputName);
    QTemporaryDir dir;
    const QString input = cameraInput(dir.path());
    QVERIFY(!input.isEmpty());
    // The output has a folder to itself, so the listing at the end can only show the output and
    // whatever the copy left behind.
    QTemporaryDir outDir;
    // The case of a turned 4000 × 3000 camera picture made into an 800 × 600 output.
    const QString output = Fixtures::makeImage(outDir.path(), outputName, {800, 600});
    // Decoded before the copy: encoding a JPEG again would change the pixels and show up in the
    // later comparison.
    const QImage pixelsBefore(output);

    const auto error = copyImageMetadata(input, output);
    QVERIFY2(!error, error ? qPrintable(error->description) : "");

    // "-G1" puts the group before each tag name, and "-a" keeps tags that occur more than once, so
    // a value can be checked in the exact place it was written.
    const QJsonObject tags = Fixtures::exiftool(output, {"-G1", "-a"});
    QCOMPARE(tags.value("IFD0:Make").toString(), QString("Tidal Optics"));
    QCOMPARE(tags.value("IFD0:Model").toString(), QString("TB-1"));
    QCOMPARE(tags.value("ExifIFD:DateTimeOriginal").toString(), QString("2024:05:06 07:08:09"));
    QCOMPARE(tags.value("ExifIFD:ExifImageWidth").toInt(), 800);
    QCOMPARE(tags.value("ExifIFD:ExifImageHeight").toInt(), 600);
    // The input says 6, a turn by 90 degrees. The output's pixels already stand upright, so
    // keeping 6 would make viewers turn them again.
    QCOMPARE(tags.value("IFD0:Orientation").toInt(), 1);
    // The input's XMP holds only a creator, so these two sizes are written by the copy itself.
    QCOMPARE(tags.value("XMP-tiff:ImageWidth").toInt(), 800);
    QCOMPARE(tags.value("XMP-tiff:ImageHeight").toInt(), 600);
    QCOMPARE(tags.value("XMP-dc:Creator").toString(), QString("Ada"));
    // WebP has no place for IPTC.
    if (!outputName.endsWith(".webp"))
        QCOMPARE(tags.value("IPTC:Keywords").toString(), QString("harbour"));
    // The pixels are the output's own, and no temporary file is left beside it.
    QCOMPARE(QImage(output), pixelsBefore);
    // Hidden files are listed too, since a temporary file may have a name that begins with a dot.
    QCOMPARE(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {outputName});
}

void TestMetadataCopy::leavesOtherOutputsAlone_data()
{
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<bool>("inputWithoutMetadata");
    QTest::addColumn<int>("code"); // 0: no error
    QTest::newRow("avif output") << "out.avif" << false << int(MetadataCopyError::OutputCannotHoldIt);
    QTest::newRow("gif output") << "out.gif" << false << int(MetadataCopyError::OutputCannotHoldIt);
    QTest::newRow("input without metadata") << "out.jpg" << true << 0;
    // With nothing to copy there is no error, even though the same kind of output is refused when
    // the input does have metadata.
    QTest::newRow("input without metadata, avif output") << "out.avif" << true << 0;
}

void TestMetadataCopy::leavesOtherOutputsAlone()
{
    QFETCH(QString, outputName);
    QFETCH(bool, inputWithoutMetadata);
    QFETCH(int, code);
    QTemporaryDir dir;
    const QString input = inputWithoutMetadata ? Fixtures::makeImage(dir.path(), "plain.png") : cameraInput(dir.path());
    QString output = dir.filePath(outputName);
    // One frame of ffmpeg's generated test pattern, encoded as a still AV1 picture; the other
    // outputs come from the image fixture.
    if (outputName.endsWith(".avif"))
        QVERIFY(Fixtures::run("ffmpeg",
                              {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=80x60", "-frames:v",
                               "1", "-c:v", "libaom-av1", "-still-picture", "1", output}));
    else
        output = Fixtures::makeImage(dir.path(), outputName, {80, 60});
    const QByteArray before = Fixtures::readFile(output);
    QVERIFY(!before.isEmpty());
    const auto error = copyImageMetadata(input, output);
    QCOMPARE(error ? error->code : 0, code);
    // Comparing bytes is stricter than comparing pixels: even a rewrite that kept the picture the
    // same would fail.
    QCOMPARE(Fixtures::readFile(output), before);
}

void TestMetadataCopy::unreadableFilesAreErrors_data()
{
    QTest::addColumn<bool>("brokenInput");
    QTest::newRow("input is not an image") << true;
    QTest::newRow("output is not an image") << false;
}

void TestMetadataCopy::unreadableFilesAreErrors()
{
    QFETCH(bool, brokenInput);
    QTemporaryDir dir;
    QString input = cameraInput(dir.path());
    QString output = Fixtures::makeImage(dir.path(), "out.jpg");
    // The name ends like a picture's, so only the content can give it away. It takes the place of
    // either the good input or the good output, depending on the row.
    const QString broken = dir.filePath("broken.jpg");
    QVERIFY(Fixtures::writeFile(broken, "this is text, not a picture"));
    (brokenInput ? input : output) = broken;
    // Read after the swap, so this is the good picture when the input is broken and the text file
    // when the output is. Neither may change.
    const QByteArray before = Fixtures::readFile(output);
    const auto error = copyImageMetadata(input, output);
    QVERIFY(error);
    QCOMPARE(error->code, int(MetadataCopyError::CannotOpenImages));
    QCOMPARE(error->description, QString("Unable to create image sources"));
    QCOMPARE(MetadataCopyError::domain, QString("com.tidalbyte.MetadataCopy"));
    QCOMPARE(Fixtures::readFile(output), before);

    // A missing output is nothing to do.
    QVERIFY(!copyImageMetadata(input, dir.filePath("never-written.jpg")));
}

void TestMetadataCopy::tiffInputLeavesItsPixelLayoutBehind_data()
{
    QTest::addColumn<QString>("outputName");
    QTest::newRow("jpeg") << "out.jpg";
    QTest::newRow("png") << "out.png";
    QTest::newRow("tiff") << "out.tif";
}

void TestMetadataCopy::tiffInputLeavesItsPixelLayoutBehind()
{
    // A TIFF's first directory describes how its own pixels are stored (size, samples, compression, strips,
    // colour profile); none of that is true of another file's pixels.
    QFETCH(QString, outputName);
    QTemporaryDir dir;
    const QString input = dir.filePath("scan.tif");
    QImage scan(80, 60, QImage::Format_RGB32);
    scan.fill(QColor(200, 120, 40));
    // Saving with a colour space embeds a profile in the TIFF, which must not reach the other
    // file.
    scan.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    QVERIFY(scan.save(input, "tiff"));
    QVERIFY(Fixtures::run("exiftool",
                          {"-overwrite_original", "-EXIF:Make=Tidal Optics", "-EXIF:XResolution=300",
                           "-EXIF:YResolution=300", "-EXIF:ResolutionUnit=inches", input}));
    // Makes sure that the profile really is in the input; otherwise finding none in the output
    // would prove nothing.
    QVERIFY(Fixtures::exiftool(input, {"-G1", "-a"}).contains("ICC-header:ColorSpaceData"));
    const QString output = Fixtures::makeImage(dir.path(), outputName, {40, 30});
    const QImage pixelsBefore(output);

    const auto error = copyImageMetadata(input, output);
    QVERIFY2(!error, error ? qPrintable(error->description) : "");

    const QJsonObject tags = Fixtures::exiftool(output, {"-G1", "-a"});
    QCOMPARE(tags.value("IFD0:Make").toString(), QString("Tidal Optics"));
    QCOMPARE(tags.value("ExifIFD:ExifImageWidth").toInt(), 40);
    QCOMPARE(QImage(output), pixelsBefore);
    // A TIFF output has layout tags of its own, so their absence cannot be asked for. Instead the
    // width must be its own 40 and not the scan's 80.
    if (outputName.endsWith(".tif")) {
        QCOMPARE(tags.value("IFD0:ImageWidth").toInt(), 40);
        return;
    }
    // The stated resolution is about the picture, not its storage, and stays.
    QCOMPARE(tags.value("IFD0:XResolution").toInt(), 300);
    // Tags that tell how the scan's pixels were stored, plus one from its profile. The failure
    // message shows the value that slipped through.
    for (const char *tag :
         {"IFD0:ImageWidth", "IFD0:ImageHeight", "IFD0:BitsPerSample", "IFD0:Compression", "IFD0:SamplesPerPixel",
          "IFD0:StripOffsets", "IFD0:PlanarConfiguration", "ICC-header:ColorSpaceData"})
        QVERIFY2(!tags.contains(tag),
                 qPrintable(QStringLiteral("%1 = %2").arg(tag, tags.value(tag).toVariant().toString())));
}

void TestMetadataCopy::heicInputGivesItsOwnMetadata()
{
    // Phone pictures: the Exif and XMP that the HEIC carries, and nothing a reader makes up about the file.
    QTemporaryDir dir;
    const QString camera = cameraInput(dir.path());
    QVERIFY(!camera.isEmpty());
    // Only EXIF and XMP are put into the HEIC, so IPTC is not checked below.
    const QString input = Fixtures::makeHeicWithMetadataOf(camera, dir.filePath("phone.heic"), {"EXIF", "XMP"});
    QVERIFY(!input.isEmpty());
    QTemporaryDir outDir;
    // Kept in another folder than the input, so that the input's path could reach the check below
    // only through copied metadata.
    const QString output = Fixtures::makeImage(outDir.path(), "out.jpg", {800, 600});

    const auto error = copyImageMetadata(input, output);
    QVERIFY2(!error, error ? qPrintable(error->description) : "");

    const QJsonObject tags = Fixtures::exiftool(output, {"-G1", "-a"});
    QCOMPARE(tags.value("IFD0:Make").toString(), QString("Tidal Optics"));
    QCOMPARE(tags.value("ExifIFD:DateTimeOriginal").toString(), QString("2024:05:06 07:08:09"));
    QCOMPARE(tags.value("ExifIFD:ExifImageWidth").toInt(), 800);
    QCOMPARE(tags.value("IFD0:Orientation").toInt(), 1);
    QCOMPARE(tags.value("XMP-dc:Creator").toString(), QString("Ada"));
    QString all;
    // Prints every XMP tag, repeated ones included, and searches the text for the input's folder
    // and file name.
    QVERIFY(Fixtures::run("exiftool", {"-a", "-XMP:all", output}, &all));
    QVERIFY2(!all.contains(dir.path()) && !all.contains("phone.heic"), qPrintable(all));
}

void TestMetadataCopy::pngOutputHoldsTheExifInItsOwnChunk()
{
    // Browsers and desktops read a PNG's EXIF from its eXIf chunk only: one of them, before the pixels, with the
    // input's fields in place of what the output had.
    QTemporaryDir dir;
    const QString input = cameraInput(dir.path());
    QVERIFY(!input.isEmpty());
    const QString output = Fixtures::makeImage(dir.path(), "out.png", {80, 60});
    // Gives the output EXIF of its own first. Maker also exists in the input and must be replaced;
    // Software does not and must vanish.
    QVERIFY(
        Fixtures::run("exiftool", {"-q", "-overwrite_original", "-EXIF:Make=Old Maker", "-EXIF:Software=Old", output}));
    // Confirms that the old EXIF sits in an eXIf chunk, so the copy has one to replace and not
    // merely one to add.
    QVERIFY(pngChunks(output).filter(QRegularExpression("^eXIf")).size() == 1);

    const auto error = copyImageMetadata(input, output);
    QVERIFY2(!error, error ? qPrintable(error->description) : "");

    const QStringList chunks = pngChunks(output);
    QCOMPARE(chunks.filter(QRegularExpression("^eXIf")).size(), 1);
    // indexOf with a pattern must match the whole string, hence the ".*", while filter above
    // accepts a match anywhere. The count of one already rules out -1 here.
    const qsizetype exif = chunks.indexOf(QRegularExpression("^eXIf.*"));
    QVERIFY2(exif < chunks.indexOf(QRegularExpression("^IDAT.*")), qPrintable(chunks.join(", ")));
    // Some tools keep EXIF as a text chunk with this keyword. One left beside the eXIf chunk would
    // be a second, competing copy.
    QVERIFY2(chunks.filter("Raw profile type exif").isEmpty(), qPrintable(chunks.join(", ")));
    const QJsonObject tags = Fixtures::exiftool(output, {"-G1", "-a"});
    QCOMPARE(tags.value("IFD0:Make").toString(), QString("Tidal Optics"));
    QCOMPARE(tags.value("ExifIFD:DateTimeOriginal").toString(), QString("2024:05:06 07:08:09"));
    // The input has no Software tag, so finding it would mean that old and new fields had been
    // merged.
    QVERIFY(!tags.contains("IFD0:Software"));
    QCOMPARE(tags.value("XMP-dc:Creator").toString(), QString("Ada"));
    QCOMPARE(QImage(output).size(), QSize(80, 60));
}

void TestMetadataCopy::truncatedOutputIsLeftAsItWas()
{
    // A PNG cut inside its first data chunk.
    QTemporaryDir dir;
    const QString input = cameraInput(dir.path());
    const QString output = Fixtures::makeImage(dir.path(), "out.png", {80, 60});
    QByteArray bytes = Fixtures::readFile(output);
    // The signature takes 8 bytes and IHDR 25, together 33. Another 20 bytes leave the header
    // whole and the rest of the file cut off.
    bytes.truncate(33 + 20);
    QVERIFY(Fixtures::writeFile(output, bytes));
    const auto error = copyImageMetadata(input, output);
    QVERIFY(error);
    QCOMPARE(error->code, int(MetadataCopyError::CannotOpenImages));
    QCOMPARE(Fixtures::readFile(output), bytes);
    // Just the camera picture and the cut output; a third file would be a temporary one left by
    // the failed copy.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestMetadataCopy::copiesRunSideBySide()
{
    // The queues copy from worker threads; outputs in one folder must not share a temporary file.
    QTemporaryDir dir;
    const QString input = cameraInput(dir.path());
    QVERIFY(!input.isEmpty());
    QStringList outputs;
    // Odd numbers become PNG and even ones JPEG, so both kinds of output are written at the same
    // time in one folder.
    for (int i = 0; i < 12; ++i)
        outputs << Fixtures::makeImage(dir.path(), QStringLiteral("out%1.%2").arg(i).arg(i % 2 ? "png" : "jpg"),
                                       {40, 30});
    // blockingMapped spreads the calls over the threads of the global pool and returns when all
    // are done, so the files can be read right after it. An entry is true when its copy gave no
    // error.
    const QList<bool> copied = QtConcurrent::blockingMapped(
        outputs, [&input](const QString &output) { return !copyImageMetadata(input, output); });
    QVERIFY(!copied.contains(false));
    QString out;
    // One exiftool call reads all the outputs; "-j" returns an array with one object per file,
    // which the size check below relies on.
    QVERIFY(Fixtures::run(
        "exiftool", QStringList {"-q", "-j", "-n", "-G1", "-IFD0:Make", "-ExifIFD:ExifImageWidth"} + outputs, &out));
    const QJsonArray all = QJsonDocument::fromJson(out.toUtf8()).array();
    QCOMPARE(all.size(), outputs.size());
    for (const QJsonValue &value : all) {
        const QJsonObject tags = value.toObject();
        QCOMPARE(tags.value("IFD0:Make").toString(), QString("Tidal Optics"));
        QCOMPARE(tags.value("ExifIFD:ExifImageWidth").toInt(), 40);
    }
    // Twelve outputs and the input make 13 files; more would mean that a temporary file was left
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), outputs.size() + 1);
}

// The guiless main starts a QCoreApplication, so the tests need no display; QImage works without
// one. The moc file is included because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestMetadataCopy)
#include "tst_metadatacopy.moc"
