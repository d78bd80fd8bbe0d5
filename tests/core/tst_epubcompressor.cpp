#include "core/epubcompressor.h"
#include "core/epubcover.h"
#include "core/zipentryreader.h"
#include "support/fixtures.h"
#include "support/webpframes.h"
#include "support/zipwriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>

Q_DECLARE_METATYPE(ZipWriter::Entry)

namespace {

using Entries = QMap<QString, QByteArray>;

// A gradient with noise: fine detail that encoders can give up.
QImage picture(QSize size, bool withAlpha = false)
{
    QImage image(size, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QRandomGenerator random(size.width() * 7 + size.height());
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(40));
            line[x] = qRgba((x * 255 / size.width() + noise) & 0xFF, (y * 255 / size.height() + noise) & 0xFF,
                            (x + y + noise) & 0xFF, withAlpha ? 128 + (x % 128) : 255);
        }
    }
    return image;
}

QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fileHash(const QString &path)
{
    return QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256);
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray containerXml()
{
    return "<?xml version=\"1.0\"?><container version=\"1.0\" "
           "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
           "<rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
           "</rootfiles></container>";
}

QByteArray chapter()
{
    return "<html><body>" + QByteArray("<p>Some text.</p>").repeated(200) + "</body></html>";
}

QString drmText()
{
    return EPUBCompressor::description(EPUBCompressor::CompressorError::drmProtected);
}
Failure unpackText()
{
    return {FailureKind::damaged, EPUBCompressor::description(EPUBCompressor::CompressorError::unzipFailed)};
}

} // namespace

class TestEPUBCompressor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void descriptionsAreTheSystemsOwn();
    void booksAreCheckedBeforeAnyImage_data();
    void booksAreCheckedBeforeAnyImage();
    void imagesFollowTheQualityCaps_data();
    void imagesFollowTheQualityCaps();
    void imageThatWouldGrowKeepsItsBytes();
    void damagedImageKeepsItsBytes_data();
    void damagedImageKeepsItsBytes();
    void outputIsAValidEPUB();
    void repackNotSmallerDeliversTheInputUnchanged();
    void hostileBooksFailSafely_data();
    void hostileBooksFailSafely();
    void linkFoundOnlyAfterUnpackingFailsTheBook();
    void unpackerWarningsAndErrors_data();
    void unpackerWarningsAndErrors();
    void stoppingTheWorkFailsCleanly_data();
    void stoppingTheWorkFailsCleanly();
    void outputIsReplacedOnlyByACompleteBook();
    void wildcardInTheBookNameIsLiteral();
    void repackKeepsTheBooksEntries_data();
    void repackKeepsTheBooksEntries();
    void namesNotInUTF8KeepTheirReferences_data();
    void namesNotInUTF8KeepTheirReferences();
    void entriesTheUnpackerCannotKeepAreNamed_data();
    void entriesTheUnpackerCannotKeepAreNamed();
    void entriesThatNameOneFileKeepTheBook_data();
    void entriesThatNameOneFileKeepTheBook();
    void everyEntryComesThrough_data();
    void everyEntryComesThrough();
    void entryLostInRepackingKeepsTheBook();

private:
    QString book(const QString &name, const Entries &entries, const QByteArray &mimetype = "application/epub+zip");
    QString storedBook(const QString &name, const Entries &entries);
    QString writeBook(const QString &name, const QByteArray &bytes);
    QStringList workFolders() const;
    QByteArray animation(const QString &format, QSize size);

    QTemporaryDir m_tmp; // stands in for the system temporary folder
    QTemporaryDir m_dir;
    QString m_pngquant;
};

void TestEPUBCompressor::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    QCOMPARE(QDir::tempPath(), QDir(m_tmp.path()).canonicalPath());
    m_pngquant = Fixtures::toolPath("pngquant");
    QVERIFY2(!m_pngquant.isEmpty(), "pngquant is not installed");
}

void TestEPUBCompressor::init()
{
    QVERIFY(m_dir.isValid());
    // unzip, zip and pngquant write to the null device: reading them would log
    // a warning at every look.
    QTest::failOnWarning(QRegularExpression("QIODevice::read"));
}

void TestEPUBCompressor::cleanup()
{
    // Every path out removes the work folder.
    QCOMPARE(workFolders(), QStringList());
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        QFile::remove(m_dir.filePath(name));
}

QStringList TestEPUBCompressor::workFolders() const
{
    return QDir(m_tmp.path()).entryList({"tidalbyte-epub-*"}, QDir::AllEntries | QDir::Hidden);
}

QString TestEPUBCompressor::book(const QString &name, const Entries &entries, const QByteArray &mimetype)
{
    Entries all = entries;
    if (!all.contains("META-INF/container.xml"))
        all.insert("META-INF/container.xml", containerXml());
    if (!all.contains("OEBPS/content.opf"))
        all.insert("OEBPS/content.opf",
                   "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
                   "<metadata/><manifest/></package>");
    if (!all.contains("OEBPS/chapter.xhtml"))
        all.insert("OEBPS/chapter.xhtml",
                   "<html><body>" + QByteArray("<p>Some text.</p>").repeated(200) + "</body></html>");
    return Fixtures::makeEpub(m_dir.path(), name, all, mimetype);
}

QString TestEPUBCompressor::storedBook(const QString &name, const Entries &entries)
{
    // Images stored as they are: quicker to make than `zip -9` of noise.
    ZipWriter writer;
    writer.add("mimetype", "application/epub+zip", false);
    writer.add("META-INF/container.xml", containerXml());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        writer.add(it.key().toUtf8(), it.value(), false);
    return writeBook(name, writer.archive());
}

QString TestEPUBCompressor::writeBook(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    return writeAll(path, bytes) ? path : QString();
}

void TestEPUBCompressor::descriptionsAreTheSystemsOwn()
{
    using E = EPUBCompressor::CompressorError;
    QCOMPARE(EPUBCompressor::description(E::drmProtected),
             QString::fromUtf8("This EPUB is copy-protected (DRM), so its images are encrypted and can\u2019t be "
                               "compressed. The original file was left unchanged."));
    QCOMPARE(EPUBCompressor::description(E::invalidMimetype), QString("This file is not a valid EPUB"));
    QCOMPARE(EPUBCompressor::description(E::unzipFailed), QString("Failed to unpack EPUB"));
    QCOMPARE(EPUBCompressor::description(E::zipFailed), QString("Failed to repack EPUB"));
    QCOMPARE(EPUBCompressor::description(E::cancelled), QString("Cancelled"));
}

void TestEPUBCompressor::booksAreCheckedBeforeAnyImage_data()
{
    QTest::addColumn<QByteArray>("encryption"); // empty: no encryption.xml
    QTest::addColumn<QByteArray>("mimetype");
    QTest::addColumn<QString>("expected"); // empty: success

    const QByteArray head
        = "<?xml version=\"1.0\"?><encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\""
          " xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\">";
    auto listing = [&](const QList<QByteArray> &uris) {
        QByteArray xml = head;
        for (const QByteArray &uri : uris)
            xml += "<enc:EncryptedData><enc:CipherData><enc:CipherReference URI=\"" + uri
                + "\"/></enc:CipherData></enc:EncryptedData>";
        return xml + "</encryption>";
    };
    const QByteArray epub = "application/epub+zip";

    QTest::newRow("no encryption.xml") << QByteArray() << epub << QString();
    QTest::newRow("fonts only, any letter case")
        << listing({"OEBPS/fonts/a.OTF", "OEBPS/fonts/b.ttf", "OEBPS/fonts/c.woff2"}) << epub << QString();
    QTest::newRow("a chapter listed") << listing({"OEBPS/fonts/a.otf", "OEBPS/chapter.xhtml"}) << epub << drmText();
    QTest::newRow("an image listed") << listing({"OEBPS/images/a.jpg"}) << epub << drmText();
    QTest::newRow("nothing listed") << listing({}) << epub << drmText();
    QTest::newRow("single quotes only") << QByteArray(head + "<CipherReference URI='a.ttf'/></encryption>") << epub
                                        << drmText();
    QTest::newRow("not UTF-8") << QByteArray(listing({"a.ttf"}) + "\xff\xfe") << epub << drmText();
    QTest::newRow("mimetype with a line break") << QByteArray() << QByteArray("application/epub+zip\n") << QString();
    QTest::newRow("mimetype in other letter case")
        << QByteArray() << QByteArray("Application/epub+zip") << QString("This file is not a valid EPUB");
    QTest::newRow("mimetype not ASCII") << QByteArray() << QByteArray("application/epub+zip\xc2\xa0")
                                        << QString("This file is not a valid EPUB");
    QTest::newRow("encryption is checked before the mimetype")
        << listing({"OEBPS/chapter.xhtml"}) << QByteArray("text/plain") << drmText();
}

void TestEPUBCompressor::booksAreCheckedBeforeAnyImage()
{
    QFETCH(QByteArray, encryption);
    QFETCH(QByteArray, mimetype);
    QFETCH(QString, expected);

    Entries entries;
    if (!encryption.isEmpty())
        entries.insert("META-INF/encryption.xml", encryption);
    const QString input = book("in.epub", entries, mimetype);
    QVERIFY(!input.isEmpty());
    const QByteArray before = fileHash(input);
    const QString output = m_dir.filePath("out.epub");

    const std::optional<Failure> result = EPUBCompressor::compress(input, output, EPUBQuality::balance, m_pngquant);
    QCOMPARE(result.value_or(Failure()).text, expected);
    if (result)
        QCOMPARE(result->kind, expected == drmText() ? FailureKind::protectedBook : FailureKind::damaged);
    QCOMPARE(QFileInfo::exists(output), expected.isEmpty());
    QCOMPARE(fileHash(input), before);
}

void TestEPUBCompressor::imagesFollowTheQualityCaps_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<EPUBQuality>("quality");
    QTest::addColumn<QString>("pngquant"); // "tool": the real one
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<bool>("quantised"); // a PNG with a palette

    const QImage large = picture({3000, 2000});
    const QByteArray largeJpeg = encoded(large, "jpeg", 100);
    const QByteArray mediumJpeg = encoded(picture({1000, 800}), "jpeg", 100);
    const QByteArray largePng = encoded(picture({1600, 1000}, true), "png");
    const QByteArray smallPng = encoded(picture({400, 300}, true), "png");

    QTest::newRow("best keeps the size, re-encodes the JPEG")
        << "OEBPS/images/a.jpg" << largeJpeg << EPUBQuality::best << "tool" << QSize(3000, 2000) << false;
    QTest::newRow("balance caps the long edge at 1536")
        << "OEBPS/images/a.JPEG" << largeJpeg << EPUBQuality::balance << "tool" << QSize(1536, 1024) << false;
    QTest::newRow("high caps at 2048, rounding the short edge")
        << "OEBPS/images/a.jpe" << largeJpeg << EPUBQuality::high << "tool" << QSize(2048, 1365) << false;
    QTest::newRow("low leaves a 1000x800 image its size")
        << "OEBPS/a.jpg" << mediumJpeg << EPUBQuality::low << "tool" << QSize(1000, 800) << false;
    QTest::newRow("best sends a PNG through pngquant")
        << "OEBPS/images/a.png" << smallPng << EPUBQuality::best << "tool" << QSize(400, 300) << true;
    QTest::newRow("low resizes and quantises a PNG")
        << "OEBPS/images/a.png" << largePng << EPUBQuality::low << "tool" << QSize(1024, 640) << true;
    QTest::newRow("no pngquant still downscales")
        << "OEBPS/images/a.png" << largePng << EPUBQuality::low << "" << QSize(1024, 640) << false;
    QTest::newRow("a path that is not pngquant is not run") << "OEBPS/images/a.png" << largePng << EPUBQuality::low
                                                            << "/usr/bin/pngquant-helper" << QSize(1024, 640) << false;
    QTest::newRow("balance downscales a WebP") << "OEBPS/images/a.webp" << encoded(picture({1600, 800}), "webp", 90)
                                               << EPUBQuality::balance << "tool" << QSize(1536, 768) << false;
}

void TestEPUBCompressor::imagesFollowTheQualityCaps()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, bytes);
    QFETCH(EPUBQuality, quality);
    QFETCH(QString, pngquant);
    QFETCH(QSize, expectedSize);
    QFETCH(bool, quantised);
    QVERIFY(!bytes.isEmpty());

    const QString input = storedBook("in.epub", {{entry, bytes}});
    const QString output = m_dir.filePath("out.epub");
    const std::optional<Failure> result
        = EPUBCompressor::compress(input, output, quality, pngquant == "tool" ? m_pngquant : pngquant);
    QCOMPARE(result, std::nullopt);

    const std::optional<QByteArray> image = zipEntryData(entry, readAll(output));
    QVERIFY(image);
    QVERIFY2(image->size() < bytes.size(), "the image was not made smaller");
    const QImage decoded = QImage::fromData(*image);
    QCOMPARE(decoded.size(), expectedSize);
    if (entry.endsWith(".png")) {
        // IHDR colour type 3: the palette that pngquant writes.
        QCOMPARE(image->at(25) == 3, quantised);
    }
}

void TestEPUBCompressor::imageThatWouldGrowKeepsItsBytes()
{
    // Saved at quality 5: re-encoding at the quality's factor only makes it bigger.
    const QByteArray bytes = encoded(picture({64, 48}), "jpeg", 5);
    const QString input
        = storedBook("in.epub", {{"OEBPS/a.jpg", bytes}, {"OEBPS/chapter.xhtml", QByteArray(4000, 'x')}});
    const QString output = m_dir.filePath("out.epub");
    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::best, m_pngquant), std::nullopt);
    QCOMPARE(zipEntryData("OEBPS/a.jpg", readAll(output)), std::optional<QByteArray>(bytes));
}

void TestEPUBCompressor::damagedImageKeepsItsBytes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("bytes");

    // Each large enough for the cap to resize it: a partial picture read from
    // it would be drawn again as a whole one.
    const QByteArray jpeg = encoded(picture({2000, 1200}), "jpeg", 100);
    const QByteArray png = encoded(picture({2000, 1200}, true), "png");
    const QByteArray webp = encoded(picture({2000, 1200}), "webp", 90);
    QByteArray changedPng = png;
    changedPng[png.size() / 2] = char(changedPng.at(png.size() / 2) ^ 0x55); // its chunk's checksum no longer holds

    QTest::newRow("JPEG cut in half") << "OEBPS/a.jpg" << jpeg.left(jpeg.size() / 2);
    QTest::newRow("PNG cut in half") << "OEBPS/a.png" << png.left(png.size() / 2);
    QTest::newRow("PNG with a changed byte") << "OEBPS/a.png" << changedPng;
    QTest::newRow("WebP cut in half") << "OEBPS/a.webp" << webp.left(webp.size() / 2);
}

void TestEPUBCompressor::damagedImageKeepsItsBytes()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, bytes);
    const QByteArray whole = encoded(picture({2000, 1200}), "jpeg", 100);
    const QString input = storedBook("in.epub", {{entry, bytes}, {"OEBPS/whole.jpg", whole}});
    const QString output = m_dir.filePath("out.epub");
    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::balance, m_pngquant), std::nullopt);

    // The damaged picture goes into the book as it came, not as the part of it
    // a decoder could make out; the whole one beside it is still compressed.
    QCOMPARE(zipEntryData(entry, readAll(output)), std::optional<QByteArray>(bytes));
    const std::optional<QByteArray> compressed = zipEntryData("OEBPS/whole.jpg", readAll(output));
    QVERIFY(compressed);
    QCOMPARE(QImage::fromData(*compressed).size(), QSize(1536, 922));
}

void TestEPUBCompressor::outputIsAValidEPUB()
{
    const QByteArray cover = encoded(picture({1200, 1600}), "jpeg", 100);
    const QString input
        = book("in.epub",
               {{"OEBPS/content.opf",
                 "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
                 "<metadata/><manifest><item id=\"c\" href=\"cover.jpg\" properties=\"cover-image\"/>"
                 "</manifest></package>"},
                {"OEBPS/cover.jpg", cover},
                {"OEBPS/.hidden/secret.jpg", cover}});
    const QString output = m_dir.filePath("out.epub");
    QVERIFY(writeAll(output, "an older output that is to be replaced"));

    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::low, m_pngquant), std::nullopt);
    const QByteArray bytes = readAll(output);
    QVERIFY(bytes.size() < QFileInfo(input).size());

    // The first local header: "mimetype", stored, no extra field, no data descriptor.
    QCOMPARE(bytes.left(4), QByteArray("PK\x03\x04", 4));
    QCOMPARE(quint8(bytes[6]) & 0x08, 0);
    QCOMPARE(quint8(bytes[8]) | quint8(bytes[9]) << 8, 0);
    QCOMPARE(quint8(bytes[26]) | quint8(bytes[27]) << 8, 8);
    QCOMPARE(quint8(bytes[28]) | quint8(bytes[29]) << 8, 0);
    QCOMPARE(bytes.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(bytes.mid(38, 20), QByteArray("application/epub+zip"));

    // No folder entries; every file of the book is there.
    const std::optional<QList<ZipDirectoryEntry>> entries = zipDirectoryEntries(bytes);
    QVERIFY(entries);
    QStringList names;
    for (const ZipDirectoryEntry &e : *entries)
        names << QString::fromUtf8(e.name);
    names.sort();
    QCOMPARE(names,
             QStringList({"META-INF/container.xml", "OEBPS/.hidden/secret.jpg", "OEBPS/chapter.xhtml",
                          "OEBPS/content.opf", "OEBPS/cover.jpg", "mimetype"}));
    QVERIFY(Fixtures::run("unzip", {"-tqq", output}));

    // Hidden folders are left alone; the cover shrank and is still found.
    QCOMPARE(zipEntryData("OEBPS/.hidden/secret.jpg", bytes), std::optional<QByteArray>(cover));
    const std::optional<QByteArray> newCover = extractEPUBCover(output);
    QVERIFY(newCover && newCover->size() < cover.size());
    QCOMPARE(QImage::fromData(*newCover).size(), QSize(768, 1024));
}

void TestEPUBCompressor::repackNotSmallerDeliversTheInputUnchanged()
{
    // Only text and noise that no image step touches: the repack cannot beat `zip -9`.
    QByteArray noise(20000, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    const QString input = book("in.epub", {{"OEBPS/fonts/a.ttf", noise}});
    const QString output = m_dir.filePath("out.epub");
    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::low, m_pngquant), std::nullopt);
    QCOMPARE(readAll(output), readAll(input));
}

void TestEPUBCompressor::hostileBooksFailSafely_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("escapee"); // a file the book must not create, relative to the temporary folder

    auto epub = [](const QList<ZipWriter::Entry> &extra, ZipWriter::Ending ending = ZipWriter::Ending::plain) {
        ZipWriter writer;
        writer.add("mimetype", "application/epub+zip", false);
        writer.add("META-INF/container.xml", containerXml());
        writer.add("OEBPS/chapter.xhtml", "<html/>");
        for (const ZipWriter::Entry &e : extra)
            writer.add(e);
        writer.setEnding(ending);
        return writer.archive();
    };

    ZipWriter::Entry link {"OEBPS/x.txt", "/etc/hostname", false};
    link.unixMode = 0120777;
    QTest::newRow("symbolic link entry") << epub({link}) << QString();
    QTest::newRow("parent folder entry") << epub({{"../../escaped.txt", "out"}}) << QString("escaped.txt");
    QTest::newRow("absolute entry") << epub({{"/tmp/tidalbyte-escaped.txt", "out"}}) << QString();
    // unzip strips "../" and a leading "/" and unpacks such entries inside the
    // folder: the repack would rename them, so the names are refused whatever
    // end record the archive has.
    for (const auto &[ending, end] : {std::pair {ZipWriter::Ending::zip64Marked, "ZIP64 end record"},
                                      std::pair {ZipWriter::Ending::zip64Unmarked, "ZIP64 and plain end records"}}) {
        QTest::newRow(qPrintable(QString("parent folder entry, %1").arg(end)))
            << epub({{"../../escaped.txt", "out"}}, ending) << QString("escaped.txt");
        QTest::newRow(qPrintable(QString("absolute entry, %1").arg(end)))
            << epub({{"/tmp/tidalbyte-escaped.txt", "out"}}, ending) << QString();
    }
    QTest::newRow("parent folder entry after stray bytes")
        << QByteArray("junk") + epub({{"../../escaped.txt", "out"}}) << QString("escaped.txt");

    // 100 MiB of zeros, stated honestly: refused before anything is written.
    const QByteArray zeros(100 * 1024 * 1024, '\0');
    QTest::newRow("zip bomb") << epub({{"OEBPS/zeros.xhtml", zeros}}) << QString();
    // The same, stating 1 KiB: stopped while unpacking.
    ZipWriter::Entry liar {"OEBPS/zeros.xhtml", zeros};
    liar.statedSize = 1024;
    QTest::newRow("zip bomb that lies about its size") << epub({liar}) << QString();
    // Many entries, each below the limit, together above it.
    QList<ZipWriter::Entry> many;
    for (int i = 0; i < 8; ++i)
        many.append({QString("OEBPS/z%1.xhtml").arg(i).toUtf8(), QByteArray(12 * 1024 * 1024, '\0'), true, false,
                     0100644, 1024});
    QTest::newRow("lying entries that add up") << epub(many) << QString();
    QTest::newRow("not a ZIP") << QByteArray("PK\x03\x04 but nothing after it") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestEPUBCompressor::hostileBooksFailSafely()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, escapee);

    const QString input = writeBook("hostile.epub", archive);
    QVERIFY(!input.isEmpty());
    const QByteArray before = fileHash(input);
    const QString output = m_dir.filePath("out.epub");

    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::balance, m_pngquant), unpackText());
    QVERIFY(!QFileInfo::exists(output));
    QCOMPARE(fileHash(input), before);
    QVERIFY(!QFileInfo::exists("/tmp/tidalbyte-escaped.txt"));
    if (!escapee.isEmpty())
        QVERIFY(!QFileInfo::exists(m_tmp.filePath(escapee)));
}

void TestEPUBCompressor::linkFoundOnlyAfterUnpackingFailsTheBook()
{
    // A record made on BeOS hides the link from the directory check, which
    // takes modes from Unix records only; unzip makes it, and the check of the
    // unpacked folder refuses the book before the repack could copy
    // /etc/hostname into it.
    QTemporaryDir src;
    QVERIFY(writeAll(src.filePath("mimetype"), "application/epub+zip"));
    QVERIFY(QDir(src.path()).mkpath("META-INF"));
    QVERIFY(writeAll(src.filePath("META-INF/container.xml"), containerXml()));
    QVERIFY(QFile::link("/etc/hostname", src.filePath("META-INF/x.txt")));
    const QString input = m_dir.filePath("zip64.epub");
    QProcess zip;
    zip.setWorkingDirectory(src.path());
    zip.start("zip", {"-q", "-y", input, "mimetype", "META-INF/container.xml", "META-INF/x.txt"});
    QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
    QByteArray book = readAll(input);
    for (qsizetype at = book.indexOf("PK\x01\x02"); at >= 0; at = book.indexOf("PK\x01\x02", at + 4))
        book[at + 5] = 16; // the host that made the entry: BeOS
    QVERIFY(writeAll(input, book));
    const std::optional<QList<ZipDirectoryEntry>> entries = zipDirectoryEntries(book);
    QVERIFY(entries && entries->size() == 3 && !entries->last().isSymbolicLink());

    const QString output = m_dir.filePath("out.epub");
    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::balance, m_pngquant), unpackText());
    QVERIFY(!QFileInfo::exists(output));
}

void TestEPUBCompressor::unpackerWarningsAndErrors_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<bool>("compresses");

    ZipWriter writer;
    writer.add("mimetype", "application/epub+zip", false);
    writer.add("META-INF/container.xml", containerXml());
    // Stored text that the repack shrinks, so the output is the repacked book.
    writer.add("OEBPS/chapter.xhtml", chapter(), false);
    const QByteArray book = writer.archive();
    QTest::newRow("whole book") << book << true;
    // unzip warns (status 1) and goes on: among its warnings are entries it
    // skipped, so no warning counts as done.
    QTest::newRow("stray bytes before the archive") << QByteArray("junk") + book << false;
    // unzip writes the damaged file and reports an error (status 2).
    QByteArray damaged = book;
    damaged[damaged.indexOf("<p>")] = 'X';
    QTest::newRow("damaged entry") << damaged << false;
}

void TestEPUBCompressor::unpackerWarningsAndErrors()
{
    QFETCH(QByteArray, archive);
    QFETCH(bool, compresses);

    const QString input = writeBook("book.epub", archive);
    QVERIFY(!input.isEmpty());
    const QString output = m_dir.filePath("out.epub");
    const std::optional<Failure> result = EPUBCompressor::compress(input, output, EPUBQuality::balance, m_pngquant);
    if (!compresses) {
        QCOMPARE(result, unpackText());
        QVERIFY(!QFileInfo::exists(output));
        return;
    }
    QCOMPARE(result, std::nullopt);
    QVERIFY(QFileInfo(output).size() < archive.size());
    QCOMPARE(zipEntryData("OEBPS/chapter.xhtml", readAll(output)).value_or(QByteArray()), chapter());
}

void TestEPUBCompressor::stoppingTheWorkFailsCleanly_data()
{
    QTest::addColumn<QString>("program"); // the process the stop comes at
    QTest::addColumn<bool>("kill"); // kill it (the queue's cancel) or set the cancel flag
    QTest::addColumn<QString>("expected");

    QTest::newRow("killed unzip") << "unzip" << true << unpackText().text;
    QTest::newRow("cancelled while unpacking") << "unzip" << false << unpackText().text;
    QTest::newRow("cancelled between images") << "pngquant" << false << QString("Cancelled");
    QTest::newRow("killed zip") << "zip" << true << QString("Failed to repack EPUB");
    // The queue stops its work through the flag alone, so the flag must reach zip as well.
    QTest::newRow("cancelled while repacking") << "zip" << false << QString("Failed to repack EPUB");
}

void TestEPUBCompressor::stoppingTheWorkFailsCleanly()
{
    QFETCH(QString, program);
    QFETCH(bool, kill);
    QFETCH(QString, expected);

    // More images than the pool works on at once (its threads and the caller's),
    // so that some image always starts after the stop, however the threads run.
    const int imageCount = program == "pngquant" ? 2 * (QThread::idealThreadCount() + 1) + 1 : 4;
    Entries entries;
    for (int i = 0; i < imageCount; ++i)
        entries.insert(QString("OEBPS/images/p%1.png").arg(i), encoded(picture({300, 200}, true), "png"));
    const QString input = storedBook("in.epub", entries);
    const QByteArray before = fileHash(input);
    const QString output = m_dir.filePath("out.epub");
    QVERIFY(writeAll(output, "previous output"));

    std::atomic_bool cancel = false;
    std::atomic_int started = 0;
    const auto hook = [&](QProcess *process) {
        if (!process->program().endsWith("/" + program))
            return;
        ++started;
        if (!kill) {
            cancel = true;
            return;
        }
        // Terminated as the queue's cancel does it, before it can finish on its own.
        process->setChildProcessModifier([] { ::raise(SIGTERM); });
    };
    QCOMPARE(
        EPUBCompressor::compress(input, output, EPUBQuality::best, m_pngquant, hook, &cancel).value_or(Failure()).text,
        expected);
    QVERIFY(started > 0);
    QCOMPARE(readAll(output), QByteArray("previous output"));
    QCOMPARE(fileHash(input), before);
}

void TestEPUBCompressor::outputIsReplacedOnlyByACompleteBook()
{
    const QString input = book("in.epub", {{"OEBPS/a.jpg", encoded(picture({800, 600}), "jpeg", 100)}});

    // A folder that does not exist: the system's reason, and nothing left behind.
    const QString missing = m_dir.filePath("no such folder/out.epub");
    const std::optional<Failure> result = EPUBCompressor::compress(input, missing, EPUBQuality::low, m_pngquant);
    QVERIFY(result && !result->text.isEmpty());
    QCOMPARE(result->kind, FailureKind::notSaved);
    QVERIFY(!QFileInfo::exists(m_dir.filePath("no such folder")));

    // A path through a file: the same, and the file is untouched.
    const QString notAFolder = m_dir.filePath("plain.txt");
    QVERIFY(writeAll(notAFolder, "plain"));
    QVERIFY(EPUBCompressor::compress(input, notAFolder + "/out.epub", EPUBQuality::low, m_pngquant).has_value());
    QCOMPARE(readAll(notAFolder), QByteArray("plain"));
}

void TestEPUBCompressor::wildcardInTheBookNameIsLiteral()
{
    // unzip reads "book[1].epub" as a pattern that matches "book1.epub".
    const QString input = book("book[1].epub", {});
    const QString decoy = writeBook("book1.epub", "not a book");
    QVERIFY(!input.isEmpty() && !decoy.isEmpty());
    const QString output = m_dir.filePath("out.epub");
    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::balance, m_pngquant), std::nullopt);
    QVERIFY(zipEntryData("OEBPS/chapter.xhtml", readAll(output)).has_value());
}

void TestEPUBCompressor::repackKeepsTheBooksEntries_data()
{
    QTest::addColumn<bool>("folderEntry"); // the book has an entry "OEBPS/"
    QTest::addColumn<bool>("utf8Flag"); // the cover's non-ASCII name is flagged as UTF-8
    QTest::newRow("name flagged as UTF-8") << false << true;
    QTest::newRow("name not flagged") << false << false;
    QTest::newRow("folder entry") << true << false;
    QTest::newRow("folder entry and a name flagged as UTF-8") << true << true;
}

// The repacked book has the entries the book had: its folder entries and no
// others, each name flagged as UTF-8 where it was (in the local header as in
// the directory), and the names that zip would read as wildcards.
void TestEPUBCompressor::repackKeepsTheBooksEntries()
{
    QFETCH(bool, folderEntry);
    QFETCH(bool, utf8Flag);
    const QByteArray coverName = QString("OEBPS/Schöne Grüße.jpg").toUtf8();
    const QByteArray cover = encoded(picture({1200, 1600}), "jpeg", 100);
    ZipWriter writer;
    writer.add("mimetype", "application/epub+zip", false);
    writer.add("META-INF/container.xml", containerXml());
    if (folderEntry)
        writer.add(ZipWriter::Entry {"OEBPS/", {}, false, false, 040755});
    writer.add("OEBPS/content.opf",
               "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
               "<metadata/><manifest><item id=\"c\" href=\""
                   + coverName.mid(6)
                   + "\" properties=\"cover-image\" media-type=\"image/jpeg\"/>"
                     "</manifest></package>");
    writer.add(ZipWriter::Entry {.name = coverName, .data = cover, .deflate = false, .utf8Name = utf8Flag});
    writer.add("OEBPS/chapter.xhtml", chapter());
    writer.add("OEBPS/text/[1]*.xhtml", chapter()); // its folder has no entry of its own
    const QString input = writeBook("in.epub", writer.archive());
    const QString output = m_dir.filePath("out.epub");

    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::low, m_pngquant), std::nullopt);
    const QByteArray bytes = readAll(output);
    QVERIFY(bytes.size() < QFileInfo(input).size()); // the repacked book, not the input
    QVERIFY(Fixtures::run("unzip", {"-tqq", output}));
    const std::optional<QList<ZipDirectoryEntry>> entries = zipDirectoryEntries(bytes);
    QVERIFY(entries);
    QCOMPARE(entries->constFirst().name, QByteArray("mimetype"));
    QList<QByteArray> names;
    QList<QByteArray> utf8Names;
    for (const ZipDirectoryEntry &entry : *entries) {
        names << entry.name;
        const qsizetype at = entry.localHeaderOffset;
        const quint16 localFlags = quint8(bytes[at + 6]) | quint8(bytes[at + 7]) << 8;
        QCOMPARE(bool(localFlags & 0x0800), entry.hasUTF8Name());
        if (entry.hasUTF8Name())
            utf8Names << entry.name;
    }
    std::sort(names.begin(), names.end());
    QList<QByteArray> expected {"META-INF/container.xml", coverName, "OEBPS/chapter.xhtml", "OEBPS/content.opf",
                                "OEBPS/text/[1]*.xhtml",  "mimetype"};
    if (folderEntry)
        expected << "OEBPS/";
    std::sort(expected.begin(), expected.end());
    QCOMPARE(names, expected);
    QCOMPARE(utf8Names, utf8Flag ? QList<QByteArray> {coverName} : QList<QByteArray>());
    const std::optional<QByteArray> newCover = extractEPUBCover(output);
    QVERIFY(newCover && newCover->size() < cover.size());
}

namespace {

// Writes a book whose cover is named in raw bytes that Python's zipfile would
// otherwise write as flagged UTF-8: argv holds the output, the cover's PNG, the
// raw name as hex, the host system, and the Unicode Path field's name (or "").
const char *kRawNameBook = R"(
import sys, struct, zipfile, zlib
out, cover, raw, host, unicode_path = sys.argv[1:6]
raw = bytes.fromhex(raw)
class RawName(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return raw, self.flag_bits
opf = ('<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="3.0"><metadata/>'
       '<manifest><item id="c" href="images/RCsteadystate-ph%C3%B6t%C3%B6.png" properties="cover-image" '
       'media-type="image/png"/></manifest></package>')
with zipfile.ZipFile(out, 'w') as book:
    book.writestr('mimetype', 'application/epub+zip')
    book.writestr('META-INF/container.xml', '<?xml version="1.0"?><container version="1.0" '
                  'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles><rootfile '
                  'full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>')
    book.writestr('OEBPS/content.opf', opf, zipfile.ZIP_DEFLATED)
    info = RawName('cover')
    info.create_system = int(host)
    info.external_attr = 0o100644 << 16 if info.create_system == 3 else 0
    if unicode_path:
        name = unicode_path.encode()
        info.extra = struct.pack('<HHBI', 0x7075, 5 + len(name), 1, zlib.crc32(raw)) + name
    book.writestr(info, open(cover, 'rb').read())
)";

} // namespace

void TestEPUBCompressor::namesNotInUTF8KeepTheirReferences_data()
{
    const QString name = QString::fromUtf8("OEBPS/images/RCsteadystate-ph\u00f6t\u00f6.png");
    QTest::addColumn<QByteArray>("rawName");
    QTest::addColumn<int>("host");
    QTest::addColumn<QString>("unicodePath");
    // unzip turns CP437 names of DOS records into Latin-1.
    QTest::newRow("CP437 written on DOS") << name.toLatin1().replace('\xf6', '\x94') << 0 << QString();
    QTest::newRow("CP437 written on Unix") << name.toLatin1().replace('\xf6', '\x94') << 3 << QString();
    // Read as CP437 the raw name would say "ph\u00f7t\u00f7": only the field names the file.
    QTest::newRow("Unicode Path field") << name.toLatin1() << 0 << name;
}

// An entry whose name is not UTF-8 comes back under the name the ZIP rules give
// it, in UTF-8 and flagged so, where the book's references find it; and the
// unpacked copy goes whatever bytes its names hold.
void TestEPUBCompressor::namesNotInUTF8KeepTheirReferences()
{
    QFETCH(QByteArray, rawName);
    QFETCH(int, host);
    QFETCH(QString, unicodePath);
    const QString coverFile = m_dir.filePath("cover.png");
    QVERIFY(writeAll(coverFile, encoded(picture({1200, 1600}), "png")));
    const QString input = m_dir.filePath("in.epub");
    QVERIFY(Fixtures::run("python3",
                          {"-c", QString::fromUtf8(kRawNameBook), input, coverFile,
                           QString::fromLatin1(rawName.toHex()), QString::number(host), unicodePath}));
    QCOMPARE(zipDirectoryEntries(readAll(input))->constLast().name, rawName);
    const QString output = m_dir.filePath("out.epub");

    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::low, m_pngquant), std::nullopt);
    const QByteArray bytes = readAll(output);
    QVERIFY(bytes.size() < QFileInfo(input).size()); // the repacked book, not the input
    const QByteArray opf = zipEntryData("OEBPS/content.opf", bytes).value_or(QByteArray());
    const QRegularExpressionMatch href = QRegularExpression(" href=\"([^\"]+)\"").match(QString::fromUtf8(opf));
    QVERIFY(href.hasMatch());
    const QString target = "OEBPS/" + QUrl::fromPercentEncoding(href.captured(1).toUtf8());
    const std::optional<QByteArray> cover = zipEntryData(target, bytes);
    QVERIFY2(cover, qPrintable(target));
    QVERIFY(QImage::fromData(*cover, "PNG").size() == QSize(768, 1024));
    const std::optional<QList<ZipDirectoryEntry>> entries = zipDirectoryEntries(bytes);
    QVERIFY(entries);
    const auto stored = std::find_if(entries->cbegin(), entries->cend(),
                                     [&](const ZipDirectoryEntry &entry) { return entry.name == target.toUtf8(); });
    QVERIFY(stored != entries->cend());
    QVERIFY(stored->hasUTF8Name());
    QCOMPARE(quint8(bytes[stored->localHeaderOffset + 7]) & 0x08, 0x08); // the local header's flag too
    QCOMPARE(extractEPUBCover(output), cover);
    QCOMPARE(workFolders(), QStringList());
}

namespace {

// Writes a book with chapters given as "<raw name in hex>,<1: flagged UTF-8>,<method>"
// after argv's output path. zipfile packs bzip2 and LZMA itself; other methods
// are stated over stored bytes, which is all a reader looks at before unpacking.
const char *kChaptersBook = R"(
import struct, sys, zipfile
out = sys.argv[1]
class RawName(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return self.raw, self.flag_bits | (0x800 if self.utf8 else 0)
stated = []
with zipfile.ZipFile(out, 'w') as book:
    book.writestr('mimetype', 'application/epub+zip')
    book.writestr('META-INF/container.xml', '<?xml version="1.0"?><container version="1.0" '
                  'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles><rootfile '
                  'full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>')
    book.writestr('OEBPS/content.opf', '<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" '
                  'version="3.0"><metadata/><manifest/></package>', zipfile.ZIP_DEFLATED)
    for spec in sys.argv[2:]:
        raw, utf8, method = spec.split(',')
        info = RawName('chapter')
        info.raw, info.utf8, method = bytes.fromhex(raw), utf8 == '1', int(method)
        info.create_system = 3
        info.external_attr = 0o100644 << 16
        info.compress_type = method if method in (0, 8, 12, 14) else 0
        book.writestr(info, '<html><body>' + '<p>Some text.</p>' * 200 + '</body></html>')
        if info.compress_type != method:
            info.compress_type = method
            stated.append((info.header_offset, method))
with open(out, 'r+b') as book:
    for offset, method in stated:
        book.seek(offset + 8)
        book.write(struct.pack('<H', method))
)";

// How a book came out in the tables below: compressed, left as it was with a
// reason, or else failed with a kind of FailureKind.
constexpr int compressed = -1;
constexpr int kept = -2;

QString chapterSpec(const QByteArray &rawName, bool utf8, int method)
{
    return QString("%1,%2,%3").arg(QString::fromLatin1(rawName.toHex())).arg(utf8 ? 1 : 0).arg(method);
}

} // namespace

void TestEPUBCompressor::entriesTheUnpackerCannotKeepAreNamed_data()
{
    QTest::addColumn<QStringList>("chapters");
    QTest::addColumn<int>("kind"); // compressed, kept, or the failure's kind
    QTest::addColumn<QStringList>("named"); // what the reason names besides the book

    const QByteArray accented = QString::fromUtf8("OEBPS/caf\u00e9.xhtml").toUtf8();
    // CP437 0x82 is é: unflagged, these bytes read as the name above.
    const QByteArray cp437 = "OEBPS/caf\x82.xhtml";
    const int unsupported = int(FailureKind::unsupported);
    QTest::newRow("UTF-8 and CP437 names that read alike")
        << QStringList {chapterSpec(accented, true, 8), chapterSpec(cp437, false, 8)} << kept
        << QStringList {QString::fromUtf8(accented)};
    QTest::newRow("one name twice, the second with ./")
        << QStringList {chapterSpec("OEBPS/a.xhtml", false, 8), chapterSpec("./OEBPS/a.xhtml", false, 8)} << kept
        << QStringList {"OEBPS/a.xhtml", "./OEBPS/a.xhtml"};

    // Plain names go to unzip, which reads bzip2; others to the own unpacker, which does not.
    for (const auto &[method, name] : {std::pair {14, "LZMA"}, std::pair {93, "Zstandard"}, std::pair {95, "xz"},
                                       std::pair {98, "PPMd"}, std::pair {77, "method 77"}}) {
        QTest::newRow(qPrintable(QString("%1, plain names").arg(name)))
            << QStringList {chapterSpec("OEBPS/a.xhtml", false, method)} << unsupported
            << QStringList {"OEBPS/a.xhtml", name};
    }
    QTest::newRow("LZMA, accented names") << QStringList {chapterSpec(accented, true, 14)} << unsupported
                                          << QStringList {QString::fromUtf8(accented), "LZMA"};
    QTest::newRow("bzip2, accented names") << QStringList {chapterSpec(accented, true, 12)} << unsupported
                                           << QStringList {QString::fromUtf8(accented), "bzip2"};
    QTest::newRow("bzip2, plain names") << QStringList {chapterSpec("OEBPS/a.xhtml", false, 12)} << compressed
                                        << QStringList();
}

// A book whose entries the unpacker would lose or cannot read is left alone, with
// a reason that names the entry: not as damaged where it is whole.
void TestEPUBCompressor::entriesTheUnpackerCannotKeepAreNamed()
{
    QFETCH(QStringList, chapters);
    QFETCH(int, kind);
    QFETCH(QStringList, named);
    const QString input = m_dir.filePath("Stories.epub");
    QVERIFY(Fixtures::run("python3", QStringList {"-c", QString::fromUtf8(kChaptersBook), input} + chapters));
    const QByteArray before = fileHash(input);
    const QString output = m_dir.filePath("out.epub");

    std::optional<QString> keptReason;
    const std::optional<Failure> failure
        = EPUBCompressor::compress(input, output, EPUBQuality::low, m_pngquant, {}, nullptr, &keptReason);
    QCOMPARE(fileHash(input), before);
    if (kind == compressed) {
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(keptReason, std::nullopt);
        QVERIFY(Fixtures::run("unzip", {"-tqq", output}));
        QCOMPARE(zipDirectoryEntries(readAll(output))->size(), zipDirectoryEntries(readAll(input))->size());
        return;
    }
    QString reason;
    if (kind == kept) {
        QCOMPARE(failure, std::nullopt);
        QVERIFY(keptReason);
        reason = *keptReason;
    } else {
        QVERIFY(failure);
        QCOMPARE(keptReason, std::nullopt);
        QCOMPARE(int(failure->kind), kind);
        reason = failure->text;
    }
    for (const QString &part : named + QStringList {"Stories.epub"})
        QVERIFY2(reason.contains(part), qPrintable(reason));
    QVERIFY(!QFileInfo::exists(output));
}

namespace {

// The names of an archive's entries as an unpacker writes them, "\\" of MS-DOS
// names as "/".
QStringList unpackedNames(const QByteArray &archive)
{
    QStringList names;
    for (const ZipDirectoryEntry &entry : zipDirectoryEntries(archive).value_or(QList<ZipDirectoryEntry>()))
        names << entry.unicodeName().value_or(QString()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    names.sort();
    return names;
}

ZipWriter::Entry msdos(const QByteArray &name, const QByteArray &data)
{
    return {.name = name, .data = data, .deflate = false, .msdos = true};
}

ZipWriter::Entry stored(const QByteArray &name, const QByteArray &data)
{
    return {.name = name, .data = data, .deflate = false};
}

} // namespace

void TestEPUBCompressor::entriesThatNameOneFileKeepTheBook_data()
{
    QTest::addColumn<QList<ZipWriter::Entry>>("entries"); // beside mimetype, the container and the package
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("named");

    const QByteArray text = chapter();
    QTest::newRow("MS-DOS backslashes beside slashes")
        << QList<ZipWriter::Entry> {msdos("OEBPS\\a.xhtml", text), stored("OEBPS/a.xhtml", text)} << kept
        << QStringList {"OEBPS\\a.xhtml", "OEBPS/a.xhtml"};
    QTest::newRow("names that differ in case")
        << QList<ZipWriter::Entry> {stored("OEBPS/Text/a.xhtml", text), stored("OEBPS/text/A.xhtml", text)} << kept
        << QStringList {"OEBPS/Text/a.xhtml", "OEBPS/text/A.xhtml"};
    QTest::newRow("one name twice") << QList<ZipWriter::Entry> {stored("OEBPS/a.xhtml", text),
                                                                stored("OEBPS/a.xhtml", "<html/>")}
                                    << kept << QStringList {"OEBPS/a.xhtml"};
    QTest::newRow("a file where a folder of other entries is")
        << QList<ZipWriter::Entry> {stored("OEBPS/text", text), stored("OEBPS/text/a.xhtml", text)} << kept
        << QStringList {"OEBPS/text", "OEBPS/text/a.xhtml"};
    QTest::newRow("a file where an MS-DOS entry needs a folder")
        << QList<ZipWriter::Entry> {msdos("OEBPS\\text\\a.xhtml", text), stored("OEBPS/text", text)} << kept
        << QStringList {"OEBPS/text", "OEBPS\\text\\a.xhtml"};
    QTest::newRow("a file and a folder entry of one name, in other cases")
        << QList<ZipWriter::Entry> {stored("OEBPS/images", text), {"OEBPS/Images/", {}, false, false, 040755}} << kept
        << QStringList {"OEBPS/images", "OEBPS/Images/"};
    const QByteArray composed = QString::fromUtf8("OEBPS/caf\u00e9.xhtml").toUtf8();
    const QByteArray decomposed = QString::fromUtf8("OEBPS/cafe\u0301.xhtml").toUtf8();
    QTest::newRow("one accented name written two ways")
        << QList<ZipWriter::Entry> {{.name = composed, .data = text, .deflate = false, .utf8Name = true},
                                    {.name = decomposed, .data = text, .deflate = false, .utf8Name = true}}
        << kept << QStringList {QString::fromUtf8(composed), QString::fromUtf8(decomposed)};
    // Nothing is lost where names only look alike.
    QTest::newRow("MS-DOS backslashes alone")
        << QList<ZipWriter::Entry> {msdos("OEBPS\\a.xhtml", text), msdos("OEBPS\\text\\b.xhtml", text)} << compressed
        << QStringList();
    QTest::newRow("folders whose names differ in case, of other files")
        << QList<ZipWriter::Entry> {stored("OEBPS/Text/a.xhtml", text), stored("OEBPS/text/b.xhtml", text)}
        << compressed << QStringList();
    QTest::newRow("a folder entry and its files")
        << QList<ZipWriter::Entry> {{"OEBPS/text/", {}, false, false, 040755}, stored("OEBPS/text/a.xhtml", text)}
        << compressed << QStringList();
}

// Entries that one file system path would hold, however their names are
// written, leave the book as it was, with a reason naming both; the book is
// never repacked with one of them lost.
void TestEPUBCompressor::entriesThatNameOneFileKeepTheBook()
{
    QFETCH(QList<ZipWriter::Entry>, entries);
    QFETCH(int, kind);
    QFETCH(QStringList, named);
    ZipWriter writer;
    writer.add("mimetype", "application/epub+zip", false);
    writer.add("META-INF/container.xml", containerXml());
    writer.add("OEBPS/content.opf",
               "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
               "<metadata/><manifest/></package>");
    for (const ZipWriter::Entry &entry : entries)
        writer.add(entry);
    const QString input = writeBook("Stories.epub", writer.archive());
    const QString output = m_dir.filePath("out.epub");

    std::optional<QString> keptReason;
    const std::optional<Failure> failure
        = EPUBCompressor::compress(input, output, EPUBQuality::low, m_pngquant, {}, nullptr, &keptReason);
    QCOMPARE(failure, std::nullopt);
    if (kind == compressed) {
        QCOMPARE(keptReason, std::nullopt);
        QVERIFY(QFileInfo(output).size() < QFileInfo(input).size()); // the repacked book
        QVERIFY(Fixtures::run("unzip", {"-tqq", output}));
        QCOMPARE(unpackedNames(readAll(output)), unpackedNames(readAll(input)));
        return;
    }
    QVERIFY(keptReason);
    for (const QString &part : named + QStringList {"Stories.epub"})
        QVERIFY2(keptReason->contains(part), qPrintable(*keptReason));
    QVERIFY(!QFileInfo::exists(output));
}

QByteArray TestEPUBCompressor::animation(const QString &format, QSize size)
{
    const QString path = m_dir.filePath("moving." + format);
    QStringList frames;
    for (int i = 0; i < 3; ++i) {
        QImage frame = picture(size);
        QPainter(&frame).fillRect(i * size.width() / 3, 0, size.width() / 3, size.height(), Qt::red);
        frames << m_dir.filePath(QString("frame%1.png").arg(i));
        if (!frame.save(frames.last()))
            return {};
    }
    const bool made = format == "webp"
        ? Fixtures::run("img2webp",
                        QStringList {"-loop", "0", "-lossy", "-q", "90", "-d", "300"} + frames
                            + QStringList {"-o", path})
        : Fixtures::run("ffmpeg",
                        {"-nostdin", "-v", "error", "-y", "-framerate", "3", "-i", m_dir.filePath("frame%d.png"),
                         "-plays", "0", "-f", "apng", path});
    for (const QString &frame : frames)
        QFile::remove(frame);
    return made ? readAll(path) : QByteArray();
}

void TestEPUBCompressor::everyEntryComesThrough_data()
{
    // Names unzip would write otherwise (an MS-DOS name, one beyond ASCII): the
    // book is unpacked entry by entry, not by unzip.
    QTest::addColumn<bool>("ownNames");
    QTest::newRow("names unzip keeps") << false;
    QTest::newRow("an MS-DOS name and an accented one") << true;
}

// A whole book comes back with every entry it had, by name, its folder entries
// and an MS-DOS name among them; its animations stay animations, its still
// pictures shrink.
void TestEPUBCompressor::everyEntryComesThrough()
{
    QFETCH(bool, ownNames);
    const QSize large(1200, 900);
    const QByteArray webp = animation("webp", large);
    const QByteArray apng = animation("png", large);
    QVERIFY(!webp.isEmpty() && !apng.isEmpty());
    const QByteArray photo = encoded(picture(large), "jpeg", 100);
    QByteArray font(4096, '\0');
    for (qsizetype i = 0; i < font.size(); ++i)
        font[i] = char(QRandomGenerator::global()->bounded(256));

    ZipWriter writer;
    writer.add("mimetype", "application/epub+zip", false);
    writer.add("META-INF/container.xml", containerXml());
    writer.add({"OEBPS/", {}, false, false, 040755});
    writer.add("OEBPS/content.opf",
               "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
               "<metadata/><manifest/></package>");
    writer.add(stored("OEBPS/text/ch1.xhtml", chapter()));
    writer.add(stored("OEBPS/text/ch2.xhtml", chapter()));
    writer.add("OEBPS/styles/main.css", "body { margin: 0 }");
    writer.add(stored("OEBPS/fonts/serif.ttf", font));
    writer.add(stored("OEBPS/images/photo.jpg", photo));
    writer.add(stored("OEBPS/images/still.png", encoded(picture(large), "png")));
    writer.add(stored("OEBPS/images/moving.webp", webp));
    writer.add(stored("OEBPS/images/moving.png", apng));
    writer.add(stored("OEBPS/images/empty.txt", {}));
    if (ownNames) {
        writer.add(msdos("OEBPS\\notes.xhtml", chapter()));
        writer.add({.name = QString::fromUtf8("OEBPS/images/Sch\u00f6ne Gr\u00fc\u00dfe.jpg").toUtf8(),
                    .data = photo,
                    .deflate = false,
                    .utf8Name = true});
    }
    const QString input = writeBook("book.epub", writer.archive());
    const QString output = m_dir.filePath("out.epub");

    std::optional<QString> keptReason;
    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::low, m_pngquant, {}, nullptr, &keptReason),
             std::nullopt);
    QCOMPARE(keptReason, std::nullopt);
    const QByteArray book = readAll(output);
    QVERIFY(book.size() < QFileInfo(input).size()); // the repacked book
    QVERIFY(Fixtures::run("unzip", {"-tqq", output}));
    QCOMPARE(unpackedNames(book), unpackedNames(readAll(input)));

    QVERIFY(zipEntryData("OEBPS/images/photo.jpg", book).value_or(photo).size() < photo.size());
    QCOMPARE(zipEntryData("OEBPS/images/moving.png", book), std::optional<QByteArray>(apng));
    const QString movingWebP = m_dir.filePath("moving out.webp");
    QVERIFY(writeAll(movingWebP, zipEntryData("OEBPS/images/moving.webp", book).value_or(QByteArray())));
    const QList<QImage> frames = WebPFrames::composited(movingWebP);
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames.first().size(), large);
    QCOMPARE(zipEntryData("OEBPS/fonts/serif.ttf", book), std::optional<QByteArray>(font));
}

// A repack that leaves an entry out is caught before anything is saved: the
// book stays as it was, with the entry named.
void TestEPUBCompressor::entryLostInRepackingKeepsTheBook()
{
    const QString input = book("Stories.epub", {{"OEBPS/notes.xhtml", chapter()}});
    const QString output = m_dir.filePath("out.epub");
    QVERIFY(writeAll(output, "previous output"));
    bool dropped = false;
    // zip is handed the names to pack one a line: one of them goes missing on the way.
    const auto dropNotes = [&](QProcess *process) {
        const QStringList arguments = process->arguments();
        if (!process->program().endsWith("/zip") || !arguments.contains("-@"))
            return;
        const QString list = arguments.at(2) + ".names";
        QByteArray names = readAll(list);
        dropped = names.contains("OEBPS/notes.xhtml\n");
        QVERIFY(writeAll(list, names.replace("OEBPS/notes.xhtml\n", "")));
    };
    std::optional<QString> keptReason;
    QCOMPARE(EPUBCompressor::compress(input, output, EPUBQuality::low, m_pngquant, dropNotes, nullptr, &keptReason),
             std::nullopt);
    QVERIFY(dropped);
    QCOMPARE(keptReason,
             std::optional<QString>(
                 "“Stories.epub” was left unchanged: its entry “OEBPS/notes.xhtml” did not come through repacking."));
    QCOMPARE(readAll(output), QByteArray("previous output"));
}

QTEST_GUILESS_MAIN(TestEPUBCompressor)
#include "tst_epubcompressor.moc"
