/*
 * Builds small ZIP archives in memory, saves each in a temporary folder and unpacks it there, so
 * the reader of the directory and the unpacker are tested together on real files. An unpacking
 * that works gives no value, while a refused one gives its reason as text. Good archives are
 * checked by the tree and bytes left on disk, bad ones by a fragment of that reason.
 */
#include "core/zipentryreader.h"
#include "core/zipunpacker.h"
#include "support/zipwriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Unpacking entry by entry under the names given: files and folders as the
// archive holds them, and damaged, lying or oversized entries refused.
class TestZipUnpacker : public QObject
{
    Q_OBJECT
private slots:
    void entriesComeOutWhole();
    void badEntriesAreRefused_data();
    void badEntriesAreRefused();
    void cancelEndsTheWork();
};

namespace {

// Seeded with the size, so two calls with one size give the same bytes: the expected data can be
// made again instead of kept.
QByteArray noise(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(size);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// The text's bytes repeated: deflates to a small part of its size.
QByteArray text(int size)
{
    // The phrase is 24 bytes long and one extra copy covers the remainder: for 1000, 41 + 1 copies
    // make 1008 bytes, cut to 1000.
    return QByteArray("Some text of a chapter. ").repeated(size / 24 + 1).left(size);
}

// Gives an empty path when writing fails; unpack() then cannot open it and reports a reason that
// no test expects.
QString write(const QTemporaryDir &dir, const QByteArray &archive)
{
    const QString path = dir.filePath("archive.zip");
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(archive) == archive.size() ? path : QString();
}

// Both copies of a 16-bit field: the local header's (at offset) and the directory record's.
void patch16(QByteArray &archive, qsizetype localAt, qsizetype recordAt, quint16 value)
{
    for (const qsizetype at : {localAt, recordAt}) {
        // ZIP fields are little-endian: 12 becomes 0C 00. Changing both copies keeps the two
        // headers in agreement, so the value itself is what gets tested.
        archive[at] = char(value & 0xFF);
        archive[at + 1] = char(value >> 8);
    }
}

std::optional<QString>
unpack(const QString &archivePath, const QString &folder, qint64 limit, const std::atomic_bool *cancel = nullptr)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable test archive");
    const std::optional<QList<ZipDirectoryEntry>> entries = zipDirectoryEntries(file);
    if (!entries)
        return QStringLiteral("no directory");
    // One name for each entry, in the same order as the entries.
    QStringList names;
    for (const ZipDirectoryEntry &entry : *entries)
        names << QString::fromUtf8(entry.name);
    return ZipUnpacker::unpack(archivePath, *entries, names, folder, limit, cancel);
}

} // namespace

void TestZipUnpacker::entriesComeOutWhole()
{
    QTemporaryDir dir;
    ZipWriter writer;
    writer.add("mimetype", "application/epub+zip", false);
    writer.add(ZipWriter::Entry {"OEBPS/", {}, false, false, 040755});
    writer.add("OEBPS/big.xhtml", text(300 * 1024)); // many pieces of input and output
    writer.add("OEBPS/noise.bin", noise(200 * 1024), false);
    // The odd spelling must come out as OEBPS/empty.txt.
    writer.add(ZipWriter::Entry {.name = "./OEBPS//empty.txt", .data = {}, .deflate = false});
    // No entry names the folder "late", so it has to be made for this file.
    writer.add(ZipWriter::Entry {.name = "late/descriptor.txt", .data = text(5000), .dataDescriptor = true});
    writer.add("empty folder/", {}, false);
    const QString archive = write(dir, writer.archive());
    const QString folder = dir.filePath("out");

    QCOMPARE(unpack(archive, folder, 1 << 30), std::nullopt);
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // Directory iteration has no fixed order. The list is compared whole, so a stray file, even a
    // hidden one, fails the test.
    found.sort();
    QCOMPARE(found,
             (QStringList {"OEBPS", "OEBPS/big.xhtml", "OEBPS/empty.txt", "OEBPS/noise.bin", "empty folder", "late",
                           "late/descriptor.txt", "mimetype"}));
    const auto bytes = [&](const QString &name) {
        QFile file(folder + "/" + name);
        // A missing file must not read as empty, or the check of empty.txt would pass without it.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    };
    QCOMPARE(bytes("OEBPS/big.xhtml"), text(300 * 1024));
    QCOMPARE(bytes("OEBPS/noise.bin"), noise(200 * 1024));
    QCOMPARE(bytes("OEBPS/empty.txt"), QByteArray());
    QCOMPARE(bytes("late/descriptor.txt"), text(5000));
    QCOMPARE(bytes("mimetype"), QByteArray("application/epub+zip"));
}

// Each row holds an archive, the size limit to unpack it with and a fragment that the reason must
// contain.
void TestZipUnpacker::badEntriesAreRefused_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("reason");
    const qint64 roomy = 1 << 30;
    const QByteArray name = "OEBPS/chapter.xhtml";
    const auto one = [&](ZipWriter::Entry entry) {
        ZipWriter writer;
        writer.add(entry);
        return writer.archive();
    };
    const qsizetype localFlags = 6, localMethod = 8;
    // The local header has 30 fixed bytes, then the name: 30 + 19 = 49 here. This holds only while
    // the writer adds no extra field.
    const qsizetype dataAt = 30 + name.size();

    QTest::newRow("stated size smaller than the data")
        << one({.name = name, .data = text(100000), .statedSize = 1000}) << roomy << "damaged";
    QTest::newRow("stated size larger than the data")
        << one({.name = name, .data = text(1000), .statedSize = 100000}) << roomy << "damaged";
    QByteArray flipped = one({.name = name, .data = noise(4000), .deflate = false});
    // One flipped bit in stored data leaves every size right, so only the checksum can tell.
    flipped[dataAt + 100] = char(flipped[dataAt + 100] ^ 0x20);
    QTest::newRow("bytes that differ from the CRC-32") << flipped << roomy << "damaged";
    QByteArray broken = one({.name = name, .data = text(100000)});
    for (qsizetype i = dataAt + 10; i < dataAt + 60; ++i)
        broken[i] = char(0xFF);
    QTest::newRow("deflate stream damaged") << broken << roomy << "damaged";
    // The stated size is true here; the limit is one byte short of it.
    QTest::newRow("past the limit") << one({.name = name, .data = text(100000)}) << qint64(99999) << "more than";

    const QByteArray plain = one({.name = name, .data = text(1000), .deflate = false});
    // The signature that opens a directory record. With a single entry, the first match is its
    // record.
    const qsizetype recordAt = plain.indexOf(QByteArray("PK\1\2", 4));
    QByteArray bzip2 = plain;
    // The record has one more 16-bit field ahead of these than the local header, so its offsets
    // are 2 higher: 10 against 8 for the method, 8 against 6 for the flags.
    patch16(bzip2, localMethod, recordAt + 10, 12);
    QTest::newRow("method other than stored or deflated") << bzip2 << roomy << "method 12";
    QByteArray encrypted = plain;
    patch16(encrypted, localFlags, recordAt + 8, 0x0001);
    QTest::newRow("encrypted") << encrypted << roomy << "encrypted";
    QByteArray noHeader = plain;
    // Spoils the local header's signature only; the directory still lists the entry.
    noHeader[2] = 'X';
    QTest::newRow("no local header") << noHeader << roomy << "outside";
    // The length is given because a plain C string would end at the NUL.
    QTest::newRow("name with a NUL") << one({.name = QByteArray("a\0b", 3), .data = "x", .deflate = false}) << roomy
                                     << "NUL";
    ZipWriter clash;
    clash.add("OEBPS", "a file where a folder goes", false);
    clash.add(name, "x", false);
    QTest::newRow("a file in the way of a folder") << clash.archive() << roomy << "cannot be made";
    ZipWriter twice;
    twice.add(name, "first", false);
    // Differs from the first name as text, but leads to the same file once "./" and the doubled
    // slash are dropped.
    twice.add("./OEBPS//chapter.xhtml", "second", false);
    QTest::newRow("two entries under one path") << twice.archive() << roomy << "two entries";
}

void TestZipUnpacker::badEntriesAreRefused()
{
    QFETCH(QByteArray, archive);
    QFETCH(qint64, limit);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const std::optional<QString> failure = unpack(write(dir, archive), dir.filePath("out"), limit);
    // Ends the test when nothing was refused, before the empty optional is read below.
    QVERIFY(failure);
    QVERIFY2(failure->contains(reason), qPrintable(*failure));
}

void TestZipUnpacker::cancelEndsTheWork()
{
    QTemporaryDir dir;
    ZipWriter writer;
    writer.add("a.txt", text(1000));
    // Set before unpacking starts, so the outcome does not hang on timing.
    const std::atomic_bool cancel = true;
    QCOMPARE(unpack(write(dir, writer.archive()), dir.filePath("out"), 1 << 30, &cancel), QString("cancelled"));
    QVERIFY(!QFileInfo::exists(dir.filePath("out/a.txt")));
}

QTEST_GUILESS_MAIN(TestZipUnpacker)
#include "tst_zipunpacker.moc"
