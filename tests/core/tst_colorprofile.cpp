/*
 * Checks embedICCProfile byte by byte for JPEG, PNG and WebP input, along with readICCProfile and
 * the helpers crc32 and bigEndianBytes. The namespace functions assemble tiny files by hand, and
 * the tests then compare the inserted segment or chunk, its position, and the untouched bytes
 * before and after it. Input that can't take a profile must give an empty optional. The last tests
 * use generated image files on disk and have exiftool, Qt's decoder and webpinfo read the result,
 * so the expectations don't rest on the hand-built bytes alone. No test depends on another's
 * state.
 */
#include "core/colorprofile.h"

#include "support/fixtures.h"

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>
#include <zlib.h>

namespace {

const QByteArray soi("\xFF\xD8", 2);
// The explicit length is needed because the payload holds NUL bytes; a plain literal would stop at
// the first one.
const QByteArray app0 = Fixtures::jpegSegment(0xE0, QByteArray("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
const QByteArray app1 = Fixtures::jpegSegment(0xE1, QByteArray("Exif\0\0MM\0*", 10));
const QByteArray dqt = Fixtures::jpegSegment(0xDB, QByteArray(65, '\x01'));
const QByteArray scan = Fixtures::jpegSegment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6))
    + QByteArray("\x12\x34\x56", 3) + QByteArray("\xFF\xD9", 2);

// A profile-shaped blob of the given size: "RGB " where the header says the colour space.
QByteArray fakeProfile(qsizetype size)
{
    // The factor 31 is odd, so the pattern repeats only after 256 bytes. The JPEG cut size 65519
    // is no multiple of 256, so consecutive pieces start at different points of the pattern and a
    // swapped or shifted piece shows.
    QByteArray p(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        p[i] = char((i * 31 + 7) & 0xFF);
    // Shorter blobs are left alone so that the returned size is exactly the one asked for; size 0
    // must stay empty for the "empty profile" refusal.
    if (size >= 20)
        p.replace(16, 4, "RGB ");
    return p;
}

QByteArray srgbProfile()
{
    return QColorSpace(QColorSpace::SRgb).iccProfile();
}

QByteArray grayProfile()
{
    // The profile and the curve are separate Little CMS objects, and the caller frees both;
    // closing the profile doesn't release the curve.
    cmsToneCurve *curve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsUInt32Number size = 0;
    // With a null buffer this call only reports the size needed, so it has to come before the
    // allocation; the second call fills the buffer.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(size, Qt::Uninitialized);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    cmsFreeToneCurve(curve);
    return bytes;
}

// Builds length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data but not the length. The CRC comes from the function under test, so crc32OfKnownBytes
// has to pin that function to outside values.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray c = bigEndianBytes(quint32(data.size())) + type + data;
    return c + bigEndianBytes(crc32(type + data));
}

const QByteArray pngSignature("\x89PNG\r\n\x1A\n", 8);
const QByteArray ihdr = pngChunk("IHDR", QByteArray("\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0", 13));
const QByteArray idat = pngChunk("IDAT", QByteArray("\x78\x9C\x03\0\0\0\0\x01", 8));
const QByteArray iend = pngChunk("IEND", {});

quint32 le32(const QByteArray &b, qsizetype at)
{
    // Each byte goes through quint8 first, because a signed char such as 0xE7 would be
    // sign-extended and fill the upper bits of the result. The caller must make sure that four
    // bytes exist from at onwards.
    return quint8(b[at]) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
        | quint32(quint8(b[at + 3])) << 24;
}

QByteArray le32Bytes(quint32 v)
{
    // Reverse of le32, lowest byte first: 1000 is 0x3E8 and gives E8 03 00 00.
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// A simple lossy WebP header: RIFF, "VP8 " chunk with a key frame of w × h.
QByteArray lossyWebP(quint16 w, quint16 h)
{
    // The frame comes to 6 + 4 + 6 = 16 bytes, an even number, so the chunk needs no padding byte.
    // The whole file is then 12 + 8 + 16 = 36 bytes.
    QByteArray frame("\x10\x02\x00\x9D\x01\x2A", 6);
    frame.append(char(w & 0xFF)).append(char(w >> 8)).append(char(h & 0xFF)).append(char(h >> 8));
    frame.append(QByteArray(6, '\x55'));
    QByteArray body = "WEBP" + QByteArray("VP8 ") + le32Bytes(quint32(frame.size())) + frame;
    return "RIFF" + le32Bytes(quint32(body.size())) + body;
}

QByteArray losslessWebP(quint32 w, quint32 h, bool alpha)
{
    // Width and height are stored minus one in 14 bits each, with alpha in bit 28. For 16 × 9 that
    // is 15 | (8 << 14). Both sizes must lie in 1 to 16384: 0 would wrap around and a larger value
    // would spill into the next field.
    const quint32 bits = (w - 1) | ((h - 1) << 14) | (alpha ? 1u << 28 : 0);
    // The signature byte 0x2F lands at file offset 20, after 12 bytes of RIFF header and 8 of
    // chunk header; webpRefusals_data relies on that offset. The 10 data bytes need no padding.
    QByteArray data = QByteArray(1, '\x2F') + le32Bytes(bits) + QByteArray(5, '\x00');
    QByteArray body = "WEBP" + QByteArray("VP8L") + le32Bytes(quint32(data.size())) + data;
    return "RIFF" + le32Bytes(quint32(body.size())) + body;
}

// The profile as exiftool extracts it from the file.
QByteArray exiftoolProfile(const QString &path)
{
    // The output is also empty when exiftool can't be started, so an empty result proves nothing
    // by itself. Tests that expect no profile need a later comparison with the full profile to
    // show that the tool really ran.
    QProcess p;
    p.start("exiftool", {"-b", "-ICC_Profile", path});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table of rows for
// the slot of the same name without that ending.
class TestColorProfile : public QObject
{
    Q_OBJECT
private slots:
    void crc32OfKnownBytes_data();
    void crc32OfKnownBytes();
    void bigEndianEncoding();
    void jpegProfileGoesAfterLeadingAppSegments_data();
    void jpegProfileGoesAfterLeadingAppSegments();
    void jpegProfileIsCutIntoSegments_data();
    void jpegProfileIsCutIntoSegments();
    void jpegRefusals_data();
    void jpegRefusals();
    void pngProfileChunk();
    void pngRefusals_data();
    void pngRefusals();
    void webpLossyGetsExtendedHeader();
    void webpLosslessAlphaFlag();
    void webpOddProfileIsPadded();
    void webpExtendedFileKeepsItsFlags();
    void webpRefusals_data();
    void webpRefusals();
    void otherFormatsGiveNothing();
    void independentReaderSeesTheProfile_data();
    void independentReaderSeesTheProfile();
    void readICCProfileOfFiles();
};

void TestColorProfile::crc32OfKnownBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("crc");
    QTest::newRow("IEND") << QByteArray("IEND") << quint32(0xAE426082);
    // Empty input must give 0: the initial value and the final inversion cancel out when no byte
    // comes between them.
    QTest::newRow("nothing") << QByteArray() << quint32(0);
    QTest::newRow("check string") << QByteArray("123456789") << quint32(0xCBF43926);
}

void TestColorProfile::crc32OfKnownBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, crc);
    QCOMPARE(crc32(bytes), crc);
    // Same as zlib's, on a longer run of every byte value.
    QByteArray all;
    // As 7 is odd, i * 7 passes through all 256 byte values in the first 256 steps, and 1000 steps
    // cover them more than three times.
    for (int i = 0; i < 1000; ++i)
        all.append(char(i * 7));
    // The three-argument ::crc32 is zlib's; the one-argument crc32 is the function being tested.
    QCOMPARE(crc32(all), quint32(::crc32(0, reinterpret_cast<const Bytef *>(all.constData()), uInt(all.size()))));
}

void TestColorProfile::bigEndianEncoding()
{
    QCOMPARE(bigEndianBytes(0x01020304u), QByteArray("\x01\x02\x03\x04"));
    // Bytes above 0x7F would expose a sign error that the first value can't show.
    QCOMPARE(bigEndianBytes(0xAE426082u), QByteArray("\xAE\x42\x60\x82"));
}

void TestColorProfile::jpegProfileGoesAfterLeadingAppSegments_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("insertAt");
    QTest::newRow("SOI APP0 APP1 DQT") << soi + app0 + app1 + dqt + scan << int(2 + app0.size() + app1.size());
    // APP1 comes after DQT here, so it isn't part of the leading run and doesn't move the
    // insertion point.
    QTest::newRow("SOI APP0 DQT APP1") << soi + app0 + dqt + app1 + scan << int(2 + app0.size());
    // Without leading APP segments the profile goes straight behind the two SOI bytes, even though
    // an APP0 follows later.
    QTest::newRow("SOI DQT") << soi + dqt + app0 + scan << 2;
    // An extra FF may stand before a marker. It is kept as it is and counts towards the offset,
    // hence 3 instead of 2.
    QTest::newRow("fill bytes before a marker")
        << soi + QByteArray("\xFF", 1) + app0 + dqt + scan << int(3 + app0.size());
    QTest::newRow("other APP2 does not stop it")
        << soi + app0 + Fixtures::jpegSegment(0xE2, "MPF\0rest") + dqt + scan << int(2 + app0.size());
}

void TestColorProfile::jpegProfileGoesAfterLeadingAppSegments()
{
    QFETCH(QByteArray, file);
    QFETCH(int, insertAt);
    const QByteArray profile = fakeProfile(100);
    const auto result = embedICCProfile(file, profile);
    QVERIFY(result);
    // The 14 bytes before the profile are the identifier with its closing NUL (12), the segment
    // number 1 and the segment count 1.
    const QByteArray expectedSegment = Fixtures::jpegSegment(0xE2, QByteArray("ICC_PROFILE\0\x01\x01", 14) + profile);
    QCOMPARE(result->size(), file.size() + expectedSegment.size());
    QCOMPARE(result->mid(insertAt, expectedSegment.size()), expectedSegment);
    // Together with the size check, comparing what lies before and after the segment proves that
    // no other byte of the file changed.
    QCOMPARE(result->left(insertAt), file.left(insertAt));
    QCOMPARE(result->mid(insertAt + expectedSegment.size()), file.mid(insertAt));
}

void TestColorProfile::jpegProfileIsCutIntoSegments_data()
{
    QTest::addColumn<int>("profileSize");
    QTest::addColumn<QList<int>>("pieces");
    // A segment's two-byte length can be at most 65535 and counts itself (2) and the 14 bytes
    // before the profile data, which leaves 65535 - 16 = 65519. So 140000 bytes give 65519 + 65519
    // + 8962.
    QTest::newRow("one full segment") << 65519 << QList<int> {65519};
    QTest::newRow("one byte over") << 65520 << QList<int> {65519, 1};
    QTest::newRow("three segments") << 140000 << QList<int> {65519, 65519, 8962};
}

void TestColorProfile::jpegProfileIsCutIntoSegments()
{
    QFETCH(int, profileSize);
    QFETCH(QList<int>, pieces);
    const QByteArray profile = fakeProfile(profileSize);
    const QByteArray file = soi + dqt + scan;
    const auto result = embedICCProfile(file, profile);
    QVERIFY(result);
    // The file has no APP segments, so the first profile segment starts right after SOI.
    qsizetype at = 2;
    QByteArray joined;
    for (int i = 0; i < pieces.size(); ++i) {
        QCOMPARE(quint8(result->at(at)), quint8(0xFF));
        QCOMPARE(quint8(result->at(at + 1)), quint8(0xE2));
        const int length = quint8(result->at(at + 2)) << 8 | quint8(result->at(at + 3));
        // The 16 is made of 2 length bytes, 12 identifier bytes, the number and the count. The
        // profile data therefore starts at at + 18, after the two marker bytes as well.
        QCOMPARE(length, 16 + pieces[i]);
        QCOMPARE(result->mid(at + 4, 12), QByteArray("ICC_PROFILE\0", 12));
        // Segment numbers start at 1, not 0, and each segment repeats the total.
        QCOMPARE(int(quint8(result->at(at + 16))), i + 1);
        QCOMPARE(int(quint8(result->at(at + 17))), int(pieces.size()));
        joined += result->mid(at + 18, pieces[i]);
        // The length doesn't include the two marker bytes, so they are added to reach the next
        // segment.
        at += 2 + length;
    }
    QCOMPARE(joined, profile);
    QCOMPARE(result->mid(at), file.mid(2));
    // A full segment has to use the largest length there is: 65519 + 16 = 65535, or FF FF.
    if (profileSize == 65519)
        QCOMPARE(result->mid(4, 2), QByteArray("\xFF\xFF"));
}

void TestColorProfile::jpegRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("profileSize");
    const QByteArray good = soi + app0 + dqt + scan;
    QTest::newRow("empty profile") << good << 0;
    // The segment count is one byte, so 255 pieces are the limit: 255 × 65519 = 16707345, and this
    // profile is one byte longer.
    QTest::newRow("profile over 255 segments") << good << 16707346;
    QTest::newRow("profile already there")
        << soi + app0 + Fixtures::jpegSegment(0xE2, QByteArray("ICC_PROFILE\0\x01\x01xyz", 17)) + dqt + scan << 100;
    QTest::newRow("no FF where a marker belongs") << soi + app0 + QByteArray("\x00\x11\x22\x33\x44", 5) + scan << 100;
    // The length counts its own two bytes, so 1 is impossible, and a walk that trusted it could
    // not move on properly.
    QTest::newRow("length below 2") << soi + QByteArray("\xFF\xDB\x00\x01\x00\x00", 6) + scan << 100;
    // The segment claims 0x4000 = 16384 bytes in a file of eight.
    QTest::newRow("segment past the end") << soi + QByteArray("\xFF\xDB\x40\x00\x00\x00", 6) << 100;
    // The two FF bytes after SOI's own are fill or marker start, DB is the marker, and the file
    // ends where the length should be.
    QTest::newRow("length bytes missing") << soi + QByteArray("\xFF\xFF\xFF\xDB", 4) << 100;
}

void TestColorProfile::jpegRefusals()
{
    QFETCH(QByteArray, file);
    QFETCH(int, profileSize);
    QVERIFY(!embedICCProfile(file, fakeProfile(profileSize)));
}

void TestColorProfile::pngProfileChunk()
{
    const QByteArray file = pngSignature + ihdr + pngChunk("tEXt", "a\0b") + idat + iend;
    const QByteArray profile = srgbProfile();
    const auto result = embedICCProfile(file, profile);
    QVERIFY(result);
    // The new chunk must directly follow IHDR. From here on, at is the chunk's length field, at +
    // 4 its type and at + 8 its data.
    const qsizetype at = pngSignature.size() + ihdr.size();
    QCOMPARE(result->left(at), file.left(at));
    const quint32 length = quint32(quint8(result->at(at))) << 24 | quint8(result->at(at + 1)) << 16
        | quint8(result->at(at + 2)) << 8 | quint8(result->at(at + 3));
    QCOMPARE(result->mid(at + 4, 4), QByteArray("iCCP"));
    // The 13 bytes are the 11-character profile name, its closing NUL and the compression method
    // 0. The zlib stream starts after them at at + 21 and is length - 13 bytes long.
    QCOMPARE(result->mid(at + 8, 13), QByteArray("ICC Profile\0\0", 13));
    const QByteArray compressed = result->mid(at + 21, length - 13);
    // The CRC covers the 4 type bytes and the data, and stands right behind the data. With its own
    // 4 bytes the chunk ends at at + 12 + length, where the old chunks go on.
    QCOMPARE(result->mid(at + 8 + length, 4), bigEndianBytes(crc32(result->mid(at + 4, 4 + length))));
    QCOMPARE(result->mid(at + 12 + length), file.mid(at));
    // The buffer is exactly as large as the profile, so a stream that inflates to more gives
    // Z_BUF_ERROR instead of Z_OK.
    QByteArray inflated(profile.size(), Qt::Uninitialized);
    uLongf inflatedSize = uLongf(inflated.size());
    QCOMPARE(uncompress(reinterpret_cast<Bytef *>(inflated.data()), &inflatedSize,
                        reinterpret_cast<const Bytef *>(compressed.constData()), uLong(compressed.size())),
             Z_OK);
    QCOMPARE(inflated, profile);
}

void TestColorProfile::pngRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("sRGB before IDAT") << pngSignature + ihdr + pngChunk("sRGB", "\0") + idat + iend;
    QTest::newRow("cICP before IDAT") << pngSignature + ihdr + pngChunk("cICP", "\x01\x0D\0\x01") + idat + iend;
    QTest::newRow("iCCP already") << pngSignature + ihdr + pngChunk("iCCP", "x\0\0zz") + idat + iend;
    // Twelve bytes keep the length, the type and four of the six data bytes, so the chunk's
    // declared end lies past the end of the file.
    QTest::newRow("cut inside a chunk") << pngSignature + ihdr + pngChunk("tEXt", "abcdef").left(12);
    // The profile's place is defined by IHDR, so without that chunk there is nowhere to put it.
    QTest::newRow("no IHDR") << pngSignature + idat + iend;
}

void TestColorProfile::pngRefusals()
{
    QFETCH(QByteArray, file);
    QVERIFY(!embedICCProfile(file, srgbProfile()));
}

void TestColorProfile::webpLossyGetsExtendedHeader()
{
    const QByteArray file = lossyWebP(1000, 800);
    const QByteArray profile = fakeProfile(100);
    const auto result = embedICCProfile(file, profile);
    QVERIFY(result);
    QCOMPARE(result->left(4), QByteArray("RIFF"));
    // The RIFF size leaves out the first eight bytes, the tag and the size field itself.
    QCOMPARE(le32(*result, 4), quint32(result->size() - 8));
    QCOMPARE(result->mid(8, 4), QByteArray("WEBP"));
    // The new VP8X chunk has 8 header and 10 data bytes. Flag 0x20 announces the profile, and the
    // canvas is stored minus one in three bytes each: 999 is 0x3E7, so E7 03 00, and 799 is 0x31F,
    // so 1F 03 00.
    QCOMPARE(result->mid(12, 18), QByteArray("VP8X\x0A\0\0\0\x20\0\0\0\xE7\x03\x00\x1F\x03\x00", 18));
    QCOMPARE(result->mid(30, 4), QByteArray("ICCP"));
    QCOMPARE(le32(*result, 34), quint32(100));
    QCOMPARE(result->mid(38, 100), profile);
    // The profile ends at 38 + 100 = 138, and there the original chunks follow, starting from byte
    // 12 of the input.
    QCOMPARE(result->mid(138), file.mid(12));
}

void TestColorProfile::webpLosslessAlphaFlag()
{
    const auto withAlpha = embedICCProfile(losslessWebP(16, 9, true), fakeProfile(40));
    QVERIFY(withAlpha);
    // Byte 20 holds the VP8X flags: 0x20 for the profile plus 0x10 for alpha, which has to be
    // taken over from the lossless header. The opaque image below gets 0x20 alone.
    QCOMPARE(quint8(withAlpha->at(20)), quint8(0x30));
    QCOMPARE(withAlpha->mid(24, 6), QByteArray("\x0F\0\0\x08\0\0", 6));
    const auto opaque = embedICCProfile(losslessWebP(16, 9, false), fakeProfile(40));
    QVERIFY(opaque);
    QCOMPARE(quint8(opaque->at(20)), quint8(0x20));
}

void TestColorProfile::webpOddProfileIsPadded()
{
    const QByteArray file = lossyWebP(10, 10);
    const auto result = embedICCProfile(file, fakeProfile(101));
    QVERIFY(result);
    // The size field gives the true 101 bytes without the padding byte; RIFF chunks start at even
    // offsets, so a zero follows at 139 and the next chunk at 140.
    QCOMPARE(le32(*result, 34), quint32(101));
    QCOMPARE(result->at(38 + 101), '\0');
    QCOMPARE(result->mid(38 + 102), file.mid(12));
    // The sum is the WEBP tag, the VP8X chunk, the ICCP header, the padded profile and the old
    // chunks: 4 + 18 + 8 + 102 + 24 = 156.
    QCOMPARE(le32(*result, 4), quint32(4 + 18 + 8 + 102 + file.size() - 12));
    QCOMPARE(le32(*result, 4), quint32(result->size() - 8));
}

void TestColorProfile::webpExtendedFileKeepsItsFlags()
{
    // An extended file with alpha (0x10) and an odd-sized chunk after VP8X.
    QByteArray vp8x = "VP8X" + le32Bytes(10) + QByteArray("\x10\0\0\0\x09\0\0\x04\0\0", 10);
    QByteArray rest = "ALPH" + le32Bytes(3) + QByteArray("abc\0", 4) + QByteArray("VP8 ") + le32Bytes(2) + "zz";
    QByteArray body = "WEBP" + vp8x + rest;
    const QByteArray file = "RIFF" + le32Bytes(quint32(body.size())) + body;
    const auto result = embedICCProfile(file, fakeProfile(50));
    QVERIFY(result);
    // The existing VP8X chunk is reused, not doubled: only its flag byte changes, from 0x10 to
    // 0x10 | 0x20 = 0x30.
    QCOMPARE(result->mid(12, 18), QByteArray(vp8x).replace(8, 1, "\x30"));
    QCOMPARE(result->mid(30, 4), QByteArray("ICCP"));
    // Everything after VP8X has to move as a block, including the padding byte behind the three
    // bytes of ALPH.
    QCOMPARE(result->mid(30 + 8 + 50), rest);
    QCOMPARE(le32(*result, 4), quint32(result->size() - 8));
}

void TestColorProfile::webpRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    // The 0x20 flag is set but no ICCP chunk follows, so the flag alone must be enough for a
    // refusal.
    QByteArray declared = "WEBP" + QByteArray("VP8X") + le32Bytes(10) + QByteArray("\x20\0\0\0\x09\0\0\x04\0\0", 10);
    QTest::newRow("profile flag already set") << "RIFF" + le32Bytes(quint32(declared.size())) + declared;
    // The chunk declares 30 data bytes while only 10 follow.
    QByteArray cut = "WEBP" + QByteArray("VP8X") + le32Bytes(30) + QByteArray("\0\0\0\0\x09\0\0\x04\0\0", 10);
    QTest::newRow("VP8X past the end") << "RIFF" + le32Bytes(quint32(cut.size())) + cut;
    QByteArray lossless = losslessWebP(8, 8, false);
    lossless[20] = '\x2E';
    QTest::newRow("lossless without its signature") << lossless;
    // The canvas is stored minus one, so a width of 0 has no valid VP8X form.
    QTest::newRow("lossy frame of width 0") << lossyWebP(0, 800);
    QByteArray unknown = lossyWebP(10, 10);
    unknown.replace(12, 4, "ANIM");
    QTest::newRow("unknown first chunk") << unknown;
}

void TestColorProfile::webpRefusals()
{
    QFETCH(QByteArray, file);
    QVERIFY(!embedICCProfile(file, fakeProfile(64)));
}

void TestColorProfile::otherFormatsGiveNothing()
{
    QVERIFY(!embedICCProfile(QByteArray("GIF89a\x01\0\x01\0\0\0\0;", 14), srgbProfile()));
    QVERIFY(!embedICCProfile(QByteArray("II*\0\x08\0\0\0", 8), srgbProfile()));
    // One byte is too short even for the two-byte JPEG start.
    QVERIFY(!embedICCProfile(QByteArray("\xFF", 1), srgbProfile()));
    QVERIFY(!embedICCProfile(QByteArray("RIFF\0\0\0\0WEBP", 12), srgbProfile()));
}

void TestColorProfile::independentReaderSeesTheProfile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("profileSize");
    QTest::newRow("jpeg") << "photo.jpg" << 0;
    // A profileSize of 0 means the sRGB profile as it is. 150000 bytes need three segments: 65519
    // + 65519 + 18962.
    QTest::newRow("jpeg, profile over three segments") << "photo.jpg" << 150000;
    QTest::newRow("png") << "photo.png" << 0;
    QTest::newRow("webp lossy") << "photo.webp" << 0;
}

void TestColorProfile::independentReaderSeesTheProfile()
{
    QFETCH(QString, fileName);
    QFETCH(int, profileSize);
    QTemporaryDir dir;
    const QString path = Fixtures::makeImage(dir.path(), fileName, {64, 48});
    QVERIFY(!path.isEmpty());
    // The starting file must have no profile, so that what exiftool finds later can only come from
    // the embedding.
    QVERIFY(exiftoolProfile(path).isEmpty());
    QByteArray profile = srgbProfile();
    if (profileSize > 0) {
        // A real profile with its declared size raised and a padding tag area.
        profile.append(QByteArray(profileSize - profile.size(), '\0'));
        // An ICC profile starts with its own size as a big-endian number, which has to agree with
        // the enlarged data.
        profile.replace(0, 4, bigEndianBytes(quint32(profile.size())));
    }
    const auto result = embedICCProfile(Fixtures::readFile(path), profile);
    QVERIFY(result);
    QVERIFY(Fixtures::writeFile(path, *result));
    QCOMPARE(exiftoolProfile(path), profile);
    const QImage decoded(path);
    QCOMPARE(decoded.size(), QSize(64, 48));
    if (fileName.endsWith(".webp"))
        QVERIFY(Fixtures::run("webpinfo", {path}));
    // The colour space is compared only for the unchanged profile; the enlarged one is checked by
    // its bytes alone.
    if (profileSize == 0)
        QCOMPARE(decoded.colorSpace(), QColorSpace(QColorSpace::SRgb));
}

void TestColorProfile::readICCProfileOfFiles()
{
    QTemporaryDir dir;
    const QString plain = Fixtures::makeImage(dir.path(), "plain.jpg");
    QVERIFY(!readICCProfile(plain));
    // A missing file gives the same empty result as a file without a profile.
    QVERIFY(!readICCProfile(dir.filePath("missing.jpg")));

    const QString rgb = dir.filePath("rgb.jpg");
    QVERIFY(Fixtures::writeFile(rgb, *embedICCProfile(Fixtures::readFile(plain), srgbProfile())));
    QCOMPARE(readICCProfile(rgb), std::optional<QByteArray>(srgbProfile()));

    const QString gray = dir.filePath("gray.jpg");
    const QByteArray grayBytes = grayProfile();
    // Makes sure that Little CMS wrote a gray colour space into the header; otherwise the refusal
    // below would prove nothing.
    QCOMPARE(grayBytes.mid(16, 4), QByteArray("GRAY"));
    QVERIFY(Fixtures::writeFile(gray, *embedICCProfile(Fixtures::readFile(plain), grayBytes)));
    // exiftool finds the gray profile in the file, so the empty result on the next line comes from
    // readICCProfile turning it down and not from a failed embedding.
    QCOMPARE(exiftoolProfile(gray), grayBytes);
    QVERIFY(!readICCProfile(gray));

    const QString png = Fixtures::makeImage(dir.path(), "rgb.png");
    QVERIFY(Fixtures::writeFile(png, *embedICCProfile(Fixtures::readFile(png), srgbProfile())));
    QCOMPARE(readICCProfile(png), std::optional<QByteArray>(srgbProfile()));
}

QTEST_GUILESS_MAIN(TestColorProfile)
#include "tst_colorprofile.moc"
