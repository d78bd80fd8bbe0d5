/*
 * Checks how files are classified by name and how HEIC and DNG pictures are turned into temporary
 * JPEG copies. Two helpers write small real pictures into a temporary folder: one encodes through
 * libheif, the other lays out a DNG byte by byte. The conversion tests pass such a file to
 * makeTemporaryJPEGCopy and read the copy back with QImageReader, checking its format and size
 * and, depending on the test, its name, colours or folder permissions. Damaged and missing inputs
 * must give an empty optional. The HEIC tests need a libheif that has an HEVC encoder.
 */
#include "core/fileclassification.h"

#include "support/fixtures.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <libheif/heif.h>

// Needed for FileType to be stored in the table column and fetched again.
Q_DECLARE_METATYPE(FileType)

namespace {

// A small HEIC written with libheif's own HEVC encoder.
bool writeHeic(const QString &path, QSize size)
{
    // Each step runs only if the one before succeeded. Both pointers start as null, so the
    // releases at the end fit whichever step failed, and the context is freed on every path.
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    bool ok = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok;
    heif_image *image = nullptr;
    if (ok)
        ok = heif_image_create(size.width(), size.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image)
                 .code
            == heif_error_Ok;
    if (ok)
        ok = heif_image_add_plane(image, heif_channel_interleaved, size.width(), size.height(), 8).code
            == heif_error_Ok;
    if (ok) {
        // Rows may be padded, so they must be addressed by the returned stride: 64 pixels fill 192
        // bytes, but the stride can be larger.
        int stride = 0;
        uint8_t *data = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                uint8_t *pixel = data + y * stride + x * 3;
                pixel[0] = 220; // red left half, blue right half
                pixel[1] = 20;
                // With a width of 64, columns 0 to 31 become (220, 20, 20) and columns 32 to 63
                // become (20, 20, 220).
                pixel[2] = x < size.width() / 2 ? 20 : 220;
                if (x >= size.width() / 2)
                    pixel[0] = 20;
            }
        }
        // The last null asks for no image handle, so there is none to release afterwards.
        ok = heif_context_encode_image(context, image, encoder, nullptr, nullptr).code == heif_error_Ok;
    }
    if (ok)
        ok = heif_context_write_to_file(context, path.toUtf8().constData()).code == heif_error_Ok;
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

// A minimal uncompressed LinearRaw DNG (three 8-bit samples per pixel), the
// layout LibRaw reads without any camera-specific data.
bool writeDng(const QString &path, QSize size)
{
    // The file holds an 8-byte header, the directory, the values too long for it, and the pixels.
    // Everything ahead of the pixels is sized first because the directory must contain their
    // offset. At 40 by 30 the directory starts at 8, the long values at 254 and the 3600 pixel
    // bytes at 396.
    const quint32 w = size.width(), h = size.height();
    QByteArray pixels;
    for (quint32 y = 0; y < h; ++y) {
        // Green rises from left to right, reaching 39 * 255 / 40 = 248 at a width of 40; the other
        // two samples are constant.
        for (quint32 x = 0; x < w; ++x)
            pixels.append(char(200)).append(char(x * 255 / w)).append(char(40));
    }
    // One directory entry. The count is in values, not bytes: three 16-bit numbers have count 3
    // and 6 data bytes, and nine fractions of two 32-bit numbers have count 9 and 72 data bytes.
    struct Entry
    {
        quint16 tag, type;
        quint32 count;
        QByteArray data; // little-endian value bytes
    };
    // Shifting puts the low byte first on any host, matching the II mark in the header: 34892, or
    // 0x884C, becomes 4C 88.
    auto u16 = [](std::initializer_list<quint16> values) {
        QByteArray b;
        for (quint16 v : values)
            b.append(char(v & 0xff)).append(char(v >> 8));
        return b;
    };
    auto u32 = [](std::initializer_list<quint32> values) {
        QByteArray b;
        for (quint32 v : values)
            b.append(char(v & 0xff)).append(char((v >> 8) & 0xff)).append(char((v >> 16) & 0xff)).append(char(v >> 24));
        return b;
    };
    // The explicit length keeps the closing NUL, which TIFF counts as part of a text value.
    const QByteArray model("Tidalbyte Test\0", 15);
    // TIFF wants entries in ascending tag order, so a new one belongs at its sorted place. Type,
    // count and data length must agree in each.
    QList<Entry> entries {
        {254, 4, 1, u32({0})},
        {256, 4, 1, u32({w})},
        {257, 4, 1, u32({h})},
        {258, 3, 3, u16({8, 8, 8})},
        {259, 3, 1, u16({1})},
        {262, 3, 1, u16({34892})},
        {271, 2, 5, QByteArray("Test\0", 5)},
        {272, 2, 5, QByteArray("Test\0", 5)},
        {273, 4, 1, u32({0})}, // strip offset, patched below
        {274, 3, 1, u16({1})},
        {277, 3, 1, u16({3})},
        {278, 4, 1, u32({h})},
        {279, 4, 1, u32({quint32(pixels.size())})},
        {284, 3, 1, u16({1})},
        {50706, 1, 4, QByteArray("\x01\x04\x00\x00", 4)},
        {50708, 2, quint32(model.size()), model},
        {50717, 4, 3, u32({255, 255, 255})},
        {50721, 10, 9, u32({1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1})},
        {50728, 5, 3, u32({1, 1, 1, 1, 1, 1})},
        {50778, 3, 1, u16({21})},
    };
    const quint32 ifdOffset = 8;
    // A 2-byte entry count, 12 bytes per entry and the 4-byte offset of the next directory: 2 + 20
    // * 12 + 4 = 246.
    const quint32 ifdSize = 2 + entries.size() * 12 + 4;
    quint32 extraOffset = ifdOffset + ifdSize;
    QByteArray extra;
    QByteArray ifd = u16({quint16(entries.size())});
    // Out-of-line values first, so the strip offset is known.
    QList<quint32> valueOffsets;
    for (const Entry &e : entries) {
        // Up to four bytes fit inside the entry itself. For longer data the offset is noted before
        // appending, and the pad byte keeps the next offset even, as TIFF requires.
        if (e.data.size() > 4) {
            valueOffsets << extraOffset + extra.size();
            extra.append(e.data);
            if (extra.size() % 2)
                extra.append('\0');
        } else {
            // The unused zero keeps this list in step with the entries, since the next loop
            // indexes both with i.
            valueOffsets << 0;
        }
    }
    const quint32 stripOffset = extraOffset + extra.size();
    for (int i = 0; i < entries.size(); ++i) {
        Entry e = entries[i];
        // The placeholder and the real offset are both four bytes long, so patching moves nothing
        // that is already laid out.
        if (e.tag == 273)
            e.data = u32({stripOffset});
        // The last four bytes of an entry hold either an offset or the value itself, padded on the
        // right: a 16-bit 1 is stored as 01 00 00 00.
        ifd.append(u16({e.tag, e.type})).append(u32({e.count}));
        if (e.data.size() > 4)
            ifd.append(u32({valueOffsets[i]}));
        else
            ifd.append(e.data.leftJustified(4, '\0'));
    }
    // A next-directory offset of zero ends the chain.
    ifd.append(u32({0}));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray("II*\0", 4) + u32({ifdOffset}));
    file.write(ifd);
    file.write(extra);
    file.write(pixels);
    return true;
}

} // namespace

class TestFileClassification : public QObject
{
    Q_OBJECT
private slots:
    void classifiesByName_data();
    void classifiesByName();
    void heicBecomesJpeg();
    void dngBecomesJpeg();
    void corruptInputsGiveNoCopy();
    void copiesOutliveTheirFolder();
};

void TestFileClassification::classifiesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileType>("expected");
    // Apart from PNG and GIF, the image rows all expect this type, including formats such as HEIC
    // and DNG that need converting first.
    const FileType jpg = FileType::image(ImageType::jpg);
    QTest::newRow("upper-case mp4") << "Movie.MP4" << FileType::video();
    QTest::newRow("upper-case png") << "photo.PNG" << FileType::image(ImageType::png);
    QTest::newRow("jpeg") << "photo.jpeg" << jpg;
    QTest::newRow("gif before image") << "anim.GIF" << FileType::gif();
    QTest::newRow("svg") << "logo.svg" << jpg;
    QTest::newRow("heic") << "shot.heic" << jpg;
    QTest::newRow("dng") << "raw.dng" << jpg;
    QTest::newRow("tiff") << "scan.tiff" << jpg;
    QTest::newRow("webp") << "pic.webp" << jpg;
    QTest::newRow("bmp") << "old.bmp" << jpg;
    QTest::newRow("mov") << "clip.mov" << FileType::video();
    QTest::newRow("webm") << "clip.webm" << FileType::video();
    QTest::newRow("mkv") << "clip.mkv" << FileType::video();
    // The same suffix is used for Qt translation sources, so a lookup by type could pick the wrong
    // meaning.
    QTest::newRow("ts is not a translation") << "stream.ts" << FileType::video();
    QTest::newRow("mts") << "cam.MTS" << FileType::video();
    QTest::newRow("pdf") << "doc.PDF" << FileType::pdf();
    QTest::newRow("epub") << "book.epub" << FileType::epub();
    // Debian's names for these are outside "video/": video/x-msvideo, and application/vnd.ms-asf for ASF.
    QTest::newRow("avi") << "clip.AVI" << FileType::video();
    QTest::newRow("asf") << "clip.asf" << FileType::video();
    QTest::newRow("wmv") << "clip.wmv" << FileType::video();
    QTest::newRow("flv") << "clip.flv" << FileType::video();
    QTest::newRow("audio is not video") << "song.m4a" << FileType::notSupported();
    QTest::newRow("audio in an ASF file is not video") << "song.wma" << FileType::notSupported();
    QTest::newRow("text") << "notes.txt" << FileType::notSupported();
    QTest::newRow("no extension") << "README" << FileType::notSupported();
    QTest::newRow("trailing dot") << "name." << FileType::notSupported();
    QTest::newRow("hidden name only") << ".png" << FileType::notSupported();
    // The extension must come from the last path component; the dot in the folder name does not
    // count.
    QTest::newRow("folder with dot") << "/tmp/a.mp4/notes" << FileType::notSupported();
    QTest::newRow("name only, no content read") << "/nonexistent/fake.mp4" << FileType::video();
}

void TestFileClassification::classifiesByName()
{
    QFETCH(QString, name);
    QFETCH(FileType, expected);
    QVERIFY(fileType(name) == expected);
}

void TestFileClassification::heicBecomesJpeg()
{
    QTemporaryDir dir;
    const QString heic = dir.filePath("IMG_0001.HEIC");
    QVERIFY2(writeHeic(heic, {64, 48}), "libheif could not encode the fixture");

    const std::optional<QString> copy = makeTemporaryJPEGCopy(heic);
    QVERIFY(copy.has_value());
    const QFileInfo info(*copy);
    // The name is the source's base name, an underscore, an upper-case UUID and the source's
    // extension in its original case.
    QVERIFY(QRegularExpression("^IMG_0001_[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.HEIC$")
                .match(info.fileName())
                .hasMatch());
    QVERIFY(!info.absolutePath().startsWith(dir.path()));
    // The folder of the copies is private to this user.
    const QFileInfo folder(info.absolutePath());
    // Mode 0700 leaves nothing under this mask, whereas 0750 would leave ReadGroup and ExeGroup.
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
             QFile::Permissions());

    QImageReader reader(*copy);
    // The format has to come from the contents, as the file name still ends in HEIC.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // The points sampled below lie 24 pixels from the colour edge at x = 32, because lossy coding
    // blurs colours near it. The limits 150 and 100 leave room around the written 220 and 20.
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(64, 48));
    // Left red, right blue: the pixels went through, not a blank picture.
    QVERIFY(qRed(image.pixel(8, 24)) > 150 && qBlue(image.pixel(8, 24)) < 100);
    QVERIFY(qBlue(image.pixel(56, 24)) > 150 && qRed(image.pixel(56, 24)) < 100);

    // Converting the same source again must give a new name, so the first copy is not overwritten.
    const std::optional<QString> second = makeTemporaryJPEGCopy(heic);
    QVERIFY(second.has_value());
    QVERIFY(*second != *copy);
    QVERIFY(QFile::exists(heic));
}

void TestFileClassification::dngBecomesJpeg()
{
    QTemporaryDir dir;
    const QString dng = dir.filePath("raw.dng");
    QVERIFY(writeDng(dng, {40, 30}));

    const std::optional<QString> copy = makeTemporaryJPEGCopy(dng);
    QVERIFY(copy.has_value());
    QVERIFY(copy->endsWith(".dng"));
    QImageReader reader(*copy);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    // Equal dimensions show that the raw picture was neither cropped nor decoded at reduced size.
    QCOMPARE(image.size(), QSize(40, 30));
}

// Covers three failures: a valid HEIC cut short, a raw extension on plain text, and a path with no
// file.
void TestFileClassification::corruptInputsGiveNoCopy()
{
    QTemporaryDir dir;
    const QString heic = dir.filePath("broken.heic");
    QVERIFY(writeHeic(heic, {64, 48}));
    QFile file(heic);
    // ReadWrite keeps the existing bytes, while WriteOnly would empty the file before it could be
    // cut to a third.
    QVERIFY(file.open(QIODevice::ReadWrite));
    file.resize(file.size() / 3);
    file.close();
    QVERIFY(!makeTemporaryJPEGCopy(heic).has_value());

    const QString text = dir.filePath("notes.dng");
    QFile notes(text);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a raw image at all");
    notes.close();
    QVERIFY(!makeTemporaryJPEGCopy(text).has_value());
    QVERIFY(!makeTemporaryJPEGCopy(dir.filePath("missing.heic")).has_value());
}

void TestFileClassification::copiesOutliveTheirFolder()
{
    QTemporaryDir dir;
    const QString heic = dir.filePath("again.heic");
    QVERIFY(writeHeic(heic, {32, 24}));
    const std::optional<QString> first = makeTemporaryJPEGCopy(heic);
    QVERIFY(first.has_value());
    // The queue deletes its copies and their folder once empty after a run; a
    // temporary-file cleaner may do the same. The next run still converts.
    const QString folder = QFileInfo(*first).absolutePath();
    // Both conversions happen in one process, so a folder remembered from the first call is gone
    // by the second and has to be made again.
    QVERIFY(QDir(folder).removeRecursively());
    const std::optional<QString> second = makeTemporaryJPEGCopy(heic);
    QVERIFY(second.has_value());
    QCOMPARE(QImageReader(*second).format(), QByteArray("jpeg"));
    // The folder made anew must have the same restricted permissions as the first one.
    const QFileInfo secondFolder(QFileInfo(*second).absolutePath());
    QCOMPARE(secondFolder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
             QFile::Permissions());
}

// QImage and QImageReader work without a GUI application, so a QCoreApplication is enough here.
QTEST_GUILESS_MAIN(TestFileClassification)
#include "tst_fileclassification.moc"
