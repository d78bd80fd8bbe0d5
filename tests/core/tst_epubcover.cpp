/*
 * Builds EPUB and ZIP archives in memory, damages or rearranges some of them, and checks that the
 * cover lookup and the ZIP reader return the exact bytes or an empty optional. Cover tests write
 * an archive to a temporary file and pass its path on, while entry tests ask for a name both in a
 * byte array and through a device and expect the same answer. Directory tests compare the listing
 * read from an open file with the one read from bytes. The last test reads a book while a second
 * thread keeps shortening and restoring it.
 */
#include "core/epubcover.h"
#include "core/zipentryreader.h"
#include "support/fixtures.h"
#include "support/zipwriter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

using Entries = QList<QPair<QByteArray, QByteArray>>;

// Made on first use: image plugins need the application object.
QByteArray coverBytes()
{
    static const QByteArray bytes = Fixtures::imageBytes("jpeg", {40, 60});
    return bytes;
}

// The path goes into the attribute unescaped, so a row can put white space around it; characters
// special to XML would change the document itself.
QByteArray container(const QByteArray &fullPath)
{
    return "<?xml version=\"1.0\"?><container version=\"1.0\" "
           "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile full-path=\""
        + fullPath + "\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>";
}

// Both fragments are pasted in as they are, which lets a row pass an unclosed item and so make the
// whole package ill-formed.
QByteArray package(const QByteArray &metadata, const QByteArray &manifest)
{
    return "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\"><metadata>"
        + metadata + "</metadata><manifest>" + manifest + "</manifest></package>";
}

// Each call replaces book.epub in the given directory, so a path from an earlier call then leads
// to the new bytes. The file is closed, and its buffer written out, before the caller can open it.
// An empty path means that opening or writing failed.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("book.epub");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// The same lookup through the device reader, which reads only the pieces it needs.
std::optional<QByteArray> entryFromDevice(const QString &name, QByteArray archive)
{
    // QBuffer works on a non-const array that it does not own, hence the parameter taken by value,
    // which outlives the buffer.
    QBuffer buffer(&archive);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    return zipEntryData(name, buffer);
}

QByteArray book(const Entries &entries)
{
    ZipWriter writer;
    // EPUB wants this entry first and uncompressed; false stores the data as it is. It also makes
    // the archive hold one entry more than the caller listed.
    writer.add("mimetype", "application/epub+zip", false);
    for (const auto &[name, data] : entries)
        writer.add(name, data);
    return writer.archive();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is no test
// of its own: it fills the rows for the slot of the same name without that ending, which then runs
// once for each row.
class TestEPUBCover : public QObject
{
    Q_OBJECT
private slots:
    void coverIsFoundThroughThePackage_data();
    void coverIsFoundThroughThePackage();
    void bookMadeByZipGivesItsCover();
    void unreadableBooksGiveNoCover();
    void entryNamesMatch_data();
    void entryNamesMatch();
    void archiveLayouts_data();
    void archiveLayouts();
    void statedSizesAreNotTrusted();
    void directoryReadFromTheFile_data();
    void directoryReadFromTheFile();
    void bookCutShortWhileReadGivesNoCrash();
};

// The image is put at coverEntry in the rows that expect no cover too, so those rows show that the
// lookup turned the package down, not that the image was absent.
void TestEPUBCover::coverIsFoundThroughThePackage_data()
{
    QTest::addColumn<QByteArray>("fullPath");
    QTest::addColumn<QByteArray>("opf");
    QTest::addColumn<QByteArray>("coverEntry");
    QTest::addColumn<bool>("found");

    const QByteArray inFolder = "OEBPS/content.opf";
    // The href is relative to the package's folder: OEBPS/content.opf with images/cover.jpg gives
    // OEBPS/images/cover.jpg.
    QTest::newRow("properties with two tokens")
        << inFolder << package("", "<item id=\"c\" href=\"images/cover.jpg\" properties=\"nav cover-image\"/>")
        << QByteArray("OEBPS/images/cover.jpg") << true;
    QTest::newRow("token that only begins with cover-image")
        << inFolder << package("", "<item id=\"c\" href=\"images/cover.jpg\" properties=\"cover-image-x\"/>")
        << QByteArray("OEBPS/images/cover.jpg") << false;
    // The tab is written as a character reference because an XML parser turns a literal tab in an
    // attribute into a space, which would separate the tokens. The reference survives as a real
    // tab, so the value stays one token.
    QTest::newRow("tab is no token separator")
        << inFolder << package("", "<item id=\"c\" href=\"images/cover.jpg\" properties=\"nav&#9;cover-image\"/>")
        << QByteArray("OEBPS/images/cover.jpg") << false;
    // The name of the meta is matched without regard to case, and its content picks the item by
    // id, here the second one in the manifest.
    QTest::newRow("meta named Cover")
        << inFolder
        << package("<meta name=\"Cover\" content=\"cov\"/>",
                   "<item id=\"x\" href=\"text.xhtml\"/><item id=\"cov\" href=\"images/cover.jpg\"/>")
        << QByteArray("OEBPS/images/cover.jpg") << true;
    QTest::newRow("meta content differs from the id in case")
        << inFolder << package("<meta name=\"cover\" content=\"cov\"/>", "<item id=\"Cov\" href=\"images/cover.jpg\"/>")
        << QByteArray("OEBPS/images/cover.jpg") << false;
    // The first item claims the cover but has no href. The search ends there, although the meta
    // leads to an item whose image exists.
    QTest::newRow("cover-image item without href wins over meta")
        << inFolder
        << package("<meta name=\"cover\" content=\"cov\"/>",
                   "<item id=\"a\" properties=\"cover-image\"/><item id=\"cov\" href=\"images/cover.jpg\"/>")
        << QByteArray("OEBPS/images/cover.jpg") << false;
    QTest::newRow("package at the top level")
        << QByteArray("content.opf") << package("", "<item id=\"c\" href=\"cover.jpg\" properties=\"cover-image\"/>")
        << QByteArray("cover.jpg") << true;
    // A leading slash does not mean the top of the archive: the rest is still joined to OEBPS.
    QTest::newRow("href with a leading slash")
        << inFolder << package("", "<item id=\"c\" href=\"/images/cover.jpg\" properties=\"cover-image\"/>")
        << QByteArray("OEBPS/images/cover.jpg") << true;
    QTest::newRow("percent-encoded space")
        << inFolder << package("", "<item id=\"c\" href=\"images/my%20cover.jpg\" properties=\"cover-image\"/>")
        << QByteArray("OEBPS/images/my cover.jpg") << true;
    // The percent sign is followed by a dot, not by two hex digits, so there is nothing to decode
    // and the name must stay 100%.jpg.
    QTest::newRow("invalid escape kept as written")
        << inFolder << package("", "<item id=\"c\" href=\"images/100%.jpg\" properties=\"cover-image\"/>")
        << QByteArray("OEBPS/images/100%.jpg") << true;
    // Resolved from OEBPS, the href would reach cover.jpg at the top level, and the image does lie
    // there. The expected answer is still no cover.
    QTest::newRow("parent segment climbs out of the folder")
        << inFolder << package("", "<item id=\"c\" href=\"../cover.jpg\" properties=\"cover-image\"/>")
        << QByteArray("cover.jpg") << false;
    // No xmlns declares the opf prefix, which a parser with strict namespace handling reports as
    // an error. Elements have to be recognised all the same.
    QTest::newRow("undeclared opf prefixes")
        << inFolder
        << QByteArray("<opf:package version=\"2.0\"><opf:metadata><opf:meta name=\"cover\" content=\"c\"/>"
                      "</opf:metadata><opf:manifest><opf:item id=\"c\" href=\"images/cover.jpg\"/></opf:manifest>"
                      "</opf:package>")
        << QByteArray("OEBPS/images/cover.jpg") << true;
    // The item is complete before the parser meets the mismatched end tag, so a cover noted on the
    // way has to be dropped when the document fails later.
    QTest::newRow("package not well-formed")
        << inFolder << package("", "<item id=\"c\" href=\"images/cover.jpg\" properties=\"cover-image\">")
        << QByteArray("OEBPS/images/cover.jpg") << false;
    // The item has no id either; the cover-image property is enough to find it.
    QTest::newRow("full-path with white space around it")
        << QByteArray(" \n OEBPS/content.opf\n") << package("", "<item href=\"c.jpg\" properties=\"cover-image\"/>")
        << QByteArray("OEBPS/c.jpg") << true;
}

void TestEPUBCover::coverIsFoundThroughThePackage()
{
    QFETCH(QByteArray, fullPath);
    QFETCH(QByteArray, opf);
    QFETCH(QByteArray, coverEntry);
    QFETCH(bool, found);

    QTemporaryDir dir;
    // The package is stored under the trimmed path while the container keeps the raw one, so the
    // white space row works only if the reader trims as well.
    const QString path = writeFile(dir,
                                   book({{"META-INF/container.xml", container(fullPath)},
                                         {fullPath.trimmed(), opf},
                                         {"OEBPS/text.xhtml", "<html/>"},
                                         {coverEntry, coverBytes()}}));
    const std::optional<QByteArray> cover = extractEPUBCover(path);
    QCOMPARE(cover.has_value(), found);
    if (found)
        QCOMPARE(*cover, coverBytes());
}

void TestEPUBCover::bookMadeByZipGivesItsCover()
{
    QTemporaryDir dir;
    const QByteArray png = Fixtures::imageBytes("png", {30, 20});
    const QString path = Fixtures::makeEpub(
        dir.path(), "real.epub",
        {{"OEBPS/content.opf", package("", "<item id=\"c\" href=\"img/cover.png\" properties=\"cover-image\"/>")},
         {"OEBPS/img/cover.png", png},
         {"OEBPS/ch1.xhtml", QByteArray(5000, 'x')}});
    QVERIFY(!path.isEmpty());
    QCOMPARE(extractEPUBCover(path), std::optional<QByteArray>(png));
    // Through a relative, unclean path to the same file.
    QVERIFY(QDir::setCurrent(dir.path()));
    // This test creates no folder named sub. Handed to the system unchanged, the path could fail
    // on that missing folder, so the dots have to be resolved as text first.
    QCOMPARE(extractEPUBCover("./sub/../real.epub"), std::optional<QByteArray>(png));
}

void TestEPUBCover::unreadableBooksGiveNoCover()
{
    QTemporaryDir dir;
    QCOMPARE(extractEPUBCover(dir.filePath("missing.epub")), std::nullopt);
    QCOMPARE(extractEPUBCover(dir.path()), std::nullopt);
    // Writing zero bytes counts as success in writeFile, so this reads an existing empty file and
    // not an empty path.
    QCOMPARE(extractEPUBCover(writeFile(dir, {})), std::nullopt);
    QCOMPARE(extractEPUBCover(writeFile(dir, "not a zip at all, just some text that is long enough")), std::nullopt);
    // No container.
    QCOMPARE(extractEPUBCover(writeFile(dir, book({{"OEBPS/c.jpg", coverBytes()}}))), std::nullopt);

    // A whole book cut short at every tenth byte: never a crash, never a cover from the cut part.
    const QByteArray whole = book({{"META-INF/container.xml", container("c.opf")},
                                   {"c.opf", package("", "<item href=\"c.jpg\" properties=\"cover-image\"/>")},
                                   {"c.jpg", coverBytes()}});
    // The uncut book must give its cover first; otherwise the loop below could pass for a reason
    // that has nothing to do with the cuts.
    QVERIFY(extractEPUBCover(writeFile(dir, whole)).has_value());
    for (qsizetype cut = 0; cut < whole.size(); cut += 10)
        QCOMPARE(extractEPUBCover(writeFile(dir, whole.left(cut))), std::nullopt);
}

void TestEPUBCover::entryNamesMatch_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");

    QTest::newRow("backslashes") << QByteArray("OEBPS\\images\\c.jpg") << "OEBPS/images/c.jpg" << true;
    QTest::newRow("asked with backslashes") << QByteArray("OEBPS/images/c.jpg") << "OEBPS\\images\\c.jpg" << true;
    QTest::newRow("stored with ./") << QByteArray("./OEBPS/c.jpg") << "OEBPS/c.jpg" << true;
    QTest::newRow("stored with /") << QByteArray("/OEBPS/c.jpg") << "OEBPS/c.jpg" << true;
    // Stored as a plain e followed by U+0301, asked for as the single character U+00E9. The bytes
    // differ, but the names are equal once normalised.
    QTest::newRow("decomposed against precomposed")
        << QByteArray("OEBPS/cafe\xcc\x81.jpg") << QString::fromUtf8("OEBPS/caf\xc3\xa9.jpg") << true;
    QTest::newRow("letter case counts") << QByteArray("OEBPS/C.jpg") << "OEBPS/c.jpg" << false;
    // Dropping one prefix leaves ./OEBPS/c.jpg, which still differs from the name asked for.
    QTest::newRow("only one ./ is dropped") << QByteArray("././OEBPS/c.jpg") << "OEBPS/c.jpg" << false;
}

void TestEPUBCover::entryNamesMatch()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, asked);
    QFETCH(bool, found);

    ZipWriter writer;
    // An entry ahead of the wanted one makes the lookup walk past a name that does not match, and
    // its different content would show a wrong pick.
    writer.add("first.txt", "first");
    writer.add(stored, "payload");
    const std::optional<QByteArray> data = zipEntryData(asked, writer.archive());
    QCOMPARE(data.has_value(), found);
    if (found)
        QCOMPARE(*data, QByteArray("payload"));
    // Compares whole optionals, so the device reader must agree on a missing entry as well as on
    // the payload.
    QCOMPARE(entryFromDevice(asked, writer.archive()), data);
}

// Each row is an archive in which a.txt is looked up. An optional without a value means the lookup
// must fail, which is not the same as an empty entry.
void TestEPUBCover::archiveLayouts_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<std::optional<QByteArray>>("expected");

    const QByteArray text = QByteArray("chapter one ").repeated(500);
    ZipWriter plain;
    plain.add("a.txt", text);

    ZipWriter longComment = plain;
    // The comment length is a 16-bit field, so 65535 is its maximum. The end record then starts
    // 65535 + 22 = 65557 bytes before the end, the farthest back a search has to go.
    longComment.setComment(QByteArray(65535, 'c'));
    QTest::newRow("comment of 65535 bytes") << longComment.archive() << std::optional<QByteArray>(text);

    ZipWriter descriptors;
    // With a data descriptor the CRC-32 and sizes follow the data, and the local header may hold
    // zeros for them, so the sizes have to come from the directory.
    descriptors.add({"x.txt", "first entry", true, true});
    descriptors.add({"a.txt", text, true, true});
    QTest::newRow("data descriptors") << descriptors.archive() << std::optional<QByteArray>(text);

    ZipWriter stored;
    stored.add("a.txt", text, false);
    QTest::newRow("stored") << stored.archive() << std::optional<QByteArray>(text);

    ZipWriter emptyStored;
    // An empty entry is found and gives an empty array; it must not be reported as missing.
    emptyStored.add("a.txt", {}, false);
    QTest::newRow("stored and empty") << emptyStored.archive() << std::optional<QByteArray>(QByteArray());

    ZipWriter zeroStated;
    // The last field overrides the stated uncompressed size, here 0 for 6000 real bytes; 0100644
    // is the Unix mode of a regular file.
    zeroStated.add({"a.txt", text, true, false, 0100644, 0});
    QTest::newRow("deflated with stated size 0") << zeroStated.archive() << std::optional<QByteArray>();

    // Inflating stops at the stated size, and those bytes are not what the CRC-32 covers.
    ZipWriter shortStated;
    shortStated.add({"a.txt", text, true, false, 0100644, 100});
    QTest::newRow("cut at the stated size") << shortStated.archive() << std::optional<QByteArray>();

    // A byte of stored data changed after the CRC-32 was written (a book torn while read).
    QByteArray torn = stored.archive();
    // Offset 3 is the p of chapter. The text can be searched for in the archive because it is
    // stored uncompressed, and the length stays the same, so the checksum alone reveals the
    // change.
    torn[torn.indexOf("chapter one") + 3] = 'P';
    QTest::newRow("stored bytes that differ from their CRC-32") << torn << std::optional<QByteArray>();

    for (const auto &[ending, name] : {std::pair {ZipWriter::Ending::zip64Marked, "ZIP64, end record marked"},
                                       std::pair {ZipWriter::Ending::zip64Unmarked, "ZIP64, end record unmarked"}}) {
        ZipWriter zip64;
        zip64.add("b.txt", "other");
        zip64.add("a.txt", text);
        zip64.setEnding(ending);
        QTest::newRow(name) << zip64.archive() << std::optional<QByteArray>(text);
        // The prefix is 4 * 100 = 400 bytes, and the offsets written in the archive know nothing
        // of it. The reader has to work out that shift and add it to find the records.
        QTest::newRow(qPrintable(QString(name) + ", after stray bytes"))
            << QByteArray("stub").repeated(100) + zip64.archive() << std::optional<QByteArray>(text);
    }
    ZipWriter zip64Lost;
    zip64Lost.add("a.txt", text);
    zip64Lost.setEnding(ZipWriter::Ending::zip64Marked);
    QByteArray noLocator = zip64Lost.archive();
    // Breaks the signature of the ZIP64 locator. The end record still says that its values are
    // held elsewhere, but the way to them is gone, so the lookup has to give up.
    noLocator[noLocator.lastIndexOf(QByteArray("PK\x06\x07", 4)) + 2] = 'X';
    QTest::newRow("ZIP64 values without their record") << noLocator << std::optional<QByteArray>();
    QTest::newRow("stray bytes before the archive")
        << QByteArray("junk") + plain.archive() << std::optional<QByteArray>(text);

    // 4 + 17 = 21 bytes, one less than the smallest end record, although the signature is right.
    QTest::newRow("shorter than an end record")
        << QByteArray("PK\x05\x06", 4) + QByteArray(17, '\0') << std::optional<QByteArray>();

    const QByteArray whole = plain.archive();
    // Without a comment the end record takes 22 bytes, so cutting 30 removes it and the last 8
    // bytes of the directory.
    QTest::newRow("directory cut off") << whole.left(whole.size() - 30) << std::optional<QByteArray>();

    // The name bytes of the first entry made invalid UTF-8: the walk ends there.
    ZipWriter twoEntries;
    twoEntries.add("b.txt", "other");
    twoEntries.add("a.txt", text);
    QByteArray badName = twoEntries.archive();
    // A directory record has 46 fixed bytes before its name. Only this copy of the name is
    // changed, not the one in the local header, and a.txt behind it is intact but no longer
    // reached.
    const qsizetype firstName = badName.indexOf(QByteArray("PK\x01\x02", 4)) + 46;
    badName[firstName] = char(0xFF);
    QTest::newRow("invalid UTF-8 name before the entry") << badName << std::optional<QByteArray>();

    // A damaged DEFLATE stream: bytes after the first few overwritten.
    QByteArray damaged = plain.archive();
    // A local header is 30 bytes plus 5 for the name, so with no extra field the data starts at 35
    // and the damage begins at its sixth byte.
    for (int i = 40; i < 60; ++i)
        damaged[i] = char(0xFF);
    QTest::newRow("damaged data") << damaged << std::optional<QByteArray>();
}

void TestEPUBCover::archiveLayouts()
{
    QFETCH(QByteArray, archive);
    QFETCH(std::optional<QByteArray>, expected);
    QCOMPARE(zipEntryData("a.txt", archive), expected);
    QCOMPARE(entryFromDevice("a.txt", archive), expected);
}

void TestEPUBCover::statedSizesAreNotTrusted()
{
    // A small entry that claims nearly 4 GiB: read as what it really holds.
    const QByteArray text = "small but says it is huge";
    ZipWriter liar;
    // 0xFFFFFFF0 stays below 0xFFFFFFFF, the value that would send the reader to a ZIP64 field.
    // The entry really holds 25 bytes, so the stated size can't serve as the amount to expect.
    liar.add({"a.txt", text, true, false, 0100644, 0xFFFFFFF0u});
    QCOMPARE(zipEntryData("a.txt", liar.archive()), std::optional<QByteArray>(text));
    QCOMPARE(entryFromDevice("a.txt", liar.archive()), std::optional<QByteArray>(text));

    // An entry that really inflates past the cap gives nothing rather than all of it.
    const QByteArray zeros(int(kZipEntryMaxSize + 1024 * 1024), '\0');
    ZipWriter bomb;
    bomb.add("a.txt", zeros);
    const QByteArray archive = bomb.archive();
    // Zeros deflate to a tiny part of their size. This shows that the refusal below concerns what
    // the entry inflates to, not a large archive.
    QVERIFY(archive.size() < 200 * 1024);
    QCOMPARE(zipEntryData("a.txt", archive), std::nullopt);
    QCOMPARE(entryFromDevice("a.txt", archive), std::nullopt);
}

void TestEPUBCover::directoryReadFromTheFile_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<bool>("readable");

    ZipWriter commented;
    commented.add("OEBPS/a.txt", "some text");
    // 0120777 is the Unix mode of a symbolic link, whose data is its target path. The link is
    // added last because the test looks at the last entry.
    commented.add({"OEBPS/link", "/etc/hostname", false, false, 0120777});
    commented.setComment(QByteArray(65535, 'c'));
    QTest::newRow("comment of 65535 bytes, a link") << commented.archive() << true;
    const QByteArray whole = book({{"META-INF/container.xml", container("c.opf")}, {"c.jpg", coverBytes()}});
    QTest::newRow("book") << whole << true;
    QTest::newRow("directory cut off") << whole.left(whole.size() - 30) << false;
    // Without a comment the end record closes with a 4-byte little-endian offset and a 2-byte
    // comment length. The third byte from the end is thus the offset's highest, and 0x7f there
    // puts the directory beyond 2 billion.
    QByteArray farOffset = whole;
    farOffset[farOffset.size() - 3] = '\x7f'; // the directory's stated start, past the end record
    QTest::newRow("directory stated past its end") << farOffset << false;
    QTest::newRow("after stray bytes") << QByteArray("junk") + commented.archive() << true;
    ZipWriter zip64 = commented;
    zip64.setEnding(ZipWriter::Ending::zip64Marked);
    QTest::newRow("ZIP64, a link") << zip64.archive() << true;
    // Info-ZIP's own ZIP64 layout: the end record marks only the offset, and
    // each record only the sizes that zip could not know beforehand.
    QTemporaryDir src;
    QFile::link("/etc/hostname", src.filePath("link"));
    // The option -y stores the link itself instead of the file it leads to, -fz forces ZIP64, and
    // the order of the names puts the link last.
    Fixtures::run("sh", {"-c", "cd '" + src.path() + "' && echo text > a.txt && zip -q -fz -y made.zip a.txt link"});
    QFile made(src.filePath("made.zip"));
    // The bytes are copied into the row because src is deleted when this function ends. If zip did
    // not run, the row holds an empty array marked readable and fails, so the case can't drop out
    // unnoticed.
    QTest::newRow("ZIP64 by zip -fz") << (made.open(QIODevice::ReadOnly) ? made.readAll() : QByteArray()) << true;
    QTest::newRow("not a ZIP") << QByteArray("not a zip at all, just some text that is long enough") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestEPUBCover::directoryReadFromTheFile()
{
    QFETCH(QByteArray, archive);
    QFETCH(bool, readable);

    QTemporaryDir dir;
    QFile file(writeFile(dir, archive));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<QList<ZipDirectoryEntry>> fromFile = zipDirectoryEntries(file);
    QCOMPARE(fromFile.has_value(), readable);
    if (!readable)
        return;
    // The listing from bytes is the reference: same entries, same order, and the same offsets even
    // when stray bytes precede the archive.
    const std::optional<QList<ZipDirectoryEntry>> fromBytes = zipDirectoryEntries(archive);
    QVERIFY(fromBytes);
    QCOMPARE(fromFile->size(), fromBytes->size());
    for (qsizetype i = 0; i < fromFile->size(); ++i) {
        const ZipDirectoryEntry &a = fromFile->at(i);
        const ZipDirectoryEntry &b = fromBytes->at(i);
        QCOMPARE(a.name, b.name);
        QCOMPARE(a.uncompressedSize, b.uncompressedSize);
        QCOMPARE(a.localHeaderOffset, b.localHeaderOffset);
        QCOMPARE(a.isSymbolicLink(), b.isSymbolicLink());
    }
    // Compares the link flag, taken from the record, with the name. Rows without a link are
    // covered too, as both sides are then false.
    QCOMPARE(fromFile->last().isSymbolicLink(), fromFile->last().name.endsWith("link"));
    // Every entry that is no link reads back whole from where the record says it lies.
    for (const ZipDirectoryEntry &entry : *fromFile) {
        if (!entry.isSymbolicLink())
            QVERIFY2(zipEntryData(QString::fromUtf8(entry.name), archive), entry.name.constData());
    }
}

void TestEPUBCover::bookCutShortWhileReadGivesNoCrash()
{
    // Another program cuts the book short and writes it back while covers are
    // read: each read gives the cover or nothing, and never takes the process down
    // (a mapped file that shrinks under the reader raises SIGBUS).
    const QByteArray whole = book({{"META-INF/container.xml", container("c.opf")},
                                   {"c.opf", package("", "<item href=\"c.jpg\" properties=\"cover-image\"/>")},
                                   {"c.jpg", coverBytes()},
                                   {"filler.bin", QByteArray(512 * 1024, 'f')}});
    QTemporaryDir dir;
    const QString path = writeFile(dir, whole);
    QVERIFY(!path.isEmpty());

    std::atomic_bool done = false;
    // The thread uses path, whole and done by reference, so it must be joined before they go out
    // of scope.
    std::thread cutter([&] {
        QFile file(path);
        // ReadWrite keeps the existing content, while WriteOnly would empty the file on opening.
        if (!file.open(QIODevice::ReadWrite))
            return;
        const qint64 half = whole.size() / 2;
        // The flag is tested between rounds only, so the thread stops with the book complete
        // again. The seek is needed because the last write left the position at the end, and the
        // flush because QFile would otherwise hold bytes back in its buffer.
        while (!done) {
            file.resize(half);
            file.seek(half);
            file.write(whole.mid(half));
            file.flush();
        }
    });
    // Wrong results are counted, not checked at once: a failing QCOMPARE returns from the
    // function, and destroying a thread that is still joinable ends the process.
    int wrongCovers = 0;
    int wrongDirectories = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::optional<QByteArray> cover = extractEPUBCover(path);
        if (cover && *cover != coverBytes())
            ++wrongCovers;
        QFile file(path);
        const std::optional<QList<ZipDirectoryEntry>> entries
            = file.open(QIODevice::ReadOnly) ? zipDirectoryEntries(file) : std::nullopt;
        // The four entries listed above plus the mimetype that book adds make 5. A listing may be
        // absent during a cut, but one that is given has to be complete.
        if (entries && entries->size() != 5)
            ++wrongDirectories;
    }
    // Must come before join, which would otherwise wait forever on the loop in the thread.
    done = true;
    cutter.join();
    QCOMPARE(wrongCovers, 0);
    QCOMPARE(wrongDirectories, 0);
    // With the thread finished the file is whole again, so nothing but the cover is accepted here.
    QCOMPARE(extractEPUBCover(path), std::optional<QByteArray>(coverBytes()));
}

// Runs the tests with a QCoreApplication and no GUI. The moc file is included below because the
// class with Q_OBJECT is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestEPUBCover)
#include "tst_epubcover.moc"
