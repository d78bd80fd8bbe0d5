/*
 * Checks the image decoder on pictures made on the spot: Qt's formats, HEIF, DNG, SVG plain and
 * gzipped, TIFF with grey and alpha, and animations. The helpers at the top write the files, some
 * of them damaged or far larger than they look, and the tests compare pixels, size, alpha and the
 * wording of refusals. Several tests first prove that a file is sound and only then damage it, so
 * the refusal can have one cause. Where memory matters, the decoder runs in a forked child whose
 * peak is measured and sent back over a pipe.
 */
#include "platform/imagedecoder.h"

#include "core/colorprofile.h"
#include "platform/apngchunks.h"
#include "platform/readerclient.h"
#include "platform/svgdocument.h"
#include "support/fixtures.h"
#include "support/readertraps.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtEndian>
#include <QtTest>

#include <libheif/heif.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <functional>

namespace {

// A short write counts as failure. The file is closed, and its buffer flushed, when `f` goes out
// of scope, so the path can be read as soon as this returns.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Rewrites the Photometric tag of the first directory of a little-endian TIFF.
bool setPhotometric(const QString &path, quint16 value)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // The byte order mark "II" is required because all numbers below are read as little-endian;
    // the eight header bytes must be there before the offset at byte 4 is read.
    if (!bytes.startsWith("II*") || bytes.size() < 8)
        return false;
    const qsizetype directory = qFromLittleEndian<quint32>(bytes.constData() + 4);
    // A directory past the end of the file gives a count of 0, so the loop is skipped and the
    // result is false.
    const int count = directory + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + directory) : 0;
    // An entry takes 12 bytes after the two of the count: with the directory at 8, entry 0 spans
    // bytes 10 to 21 and entry 1 bytes 22 to 33. The condition keeps the whole entry inside the
    // file.
    for (int i = 0; i < count && directory + 2 + (i + 1) * 12 <= bytes.size(); ++i) {
        char *entry = bytes.data() + directory + 2 + i * 12;
        if (qFromLittleEndian<quint16>(entry) == 262) {
            // The value field starts 8 bytes into the entry, after tag, type and count, and a
            // 16-bit value fills its first two bytes. The length of the file stays the same, so it
            // is simply written over from the start.
            qToLittleEndian<quint16>(value, entry + 8);
            return file.seek(0) && file.write(bytes) == bytes.size();
        }
    }
    return false;
}

// The left half is red, the upper right quarter blue, and the lower right quarter keeps the
// background: transparent with alpha, white without. At 64 × 48, red covers x 0 to 31 and blue x
// 32 to 63 with y 0 to 23. The tests sample points well inside these areas, so a change here moves
// what they expect.
QImage picture(QSize size, bool alpha)
{
    QImage image(size, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    image.fill(alpha ? QColor(0, 0, 0, 0) : QColor(Qt::white));
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 2, size.height(), QColor(220, 30, 30));
    p.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height() / 2, QColor(30, 30, 220));
    return image;
}

// A HEIC or AVIF file written with libheif's own encoders.
QString
writeHeif(const QString &path, heif_compression_format format, QSize size, bool alpha, const QByteArray &profile = {})
{
    const QImage image = picture(size, alpha);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    // A libheif built without an encoder for this format gives an empty path, which the callers
    // treat as a failed fixture.
    if (heif_context_get_encoder_for_format(context, format, &encoder).code != heif_error_Ok) {
        heif_context_free(context);
        return {};
    }
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image *heifImage = nullptr;
    heif_image_create(size.width(), size.height(), heif_colorspace_RGB,
                      alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &heifImage);
    heif_image_add_plane(heifImage, heif_channel_interleaved, size.width(), size.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(heifImage, heif_channel_interleaved, &stride);
    // Copied row by row because the two sides pad their rows differently: QImage aligns a row to 4
    // bytes, while libheif reports its own stride. Only the bytes of the pixels are taken.
    for (int y = 0; y < size.height(); ++y)
        memcpy(plane + y * stride, image.constScanLine(y), size_t(size.width()) * (alpha ? 4 : 3));
    // "prof" marks an unrestricted ICC profile. It is attached before encoding so that it lands in
    // the file.
    if (!profile.isEmpty())
        heif_image_set_raw_color_profile(heifImage, "prof", profile.constData(), size_t(profile.size()));
    // The file is written only if encoding succeeded; the three handles are released either way.
    const bool ok = heif_context_encode_image(context, heifImage, encoder, nullptr, nullptr).code == heif_error_Ok
        && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    heif_image_release(heifImage);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return ok ? path : QString();
}

// A PNG whose header announces a huge picture but which carries no pixels.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // from a C string would stop.
    QByteArray data = bigEndianBytes(width) + bigEndianBytes(height) + QByteArray("\x08\x06\0\0\0", 5);
    // A PNG chunk is length, type, data and checksum. The length counts the data alone, here 4 + 4
    // + 5 = 13 bytes, while the checksum covers type and data. With correct checksums the file can
    // be refused for its size rather than for damage.
    QByteArray ihdr = bigEndianBytes(13) + "IHDR" + data + bigEndianBytes(crc32("IHDR" + data));
    const QByteArray deflated("\x78\x9C\x03\0\0\0\0\x01", 8);
    QByteArray idat = bigEndianBytes(8) + "IDAT" + deflated + bigEndianBytes(crc32("IDAT" + deflated));
    QByteArray iend = bigEndianBytes(0) + "IEND" + bigEndianBytes(crc32("IEND"));
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + ihdr + idat + iend;
}

// `head`, `spaces` spaces and `tail` as one gzip stream.
QByteArray gzipped(const QByteArray &head, qint64 spaces = 0, const QByteArray &tail = {})
{
    z_stream stream {};
    // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own. Run-length
    // matching is enough for long runs of spaces and keeps the big fixtures quick to build.
    if (deflateInit2(&stream, 9, Z_DEFLATED, MAX_WBITS + 16, 9, Z_RLE) != Z_OK)
        return {};
    QByteArray packed;
    const auto feed = [&](const QByteArray &input, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        stream.avail_in = uInt(input.size());
        // A full output buffer means that zlib may hold more, so it is called again until it
        // leaves room. This also drains the end of the stream when `flush` is Z_FINISH.
        do {
            char out[65536];
            stream.next_out = reinterpret_cast<Bytef *>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            packed.append(out, qsizetype(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    const QByteArray block(1 << 20, ' ');
    // Spaces go in as whole blocks of 1 MiB, so the count is rounded up: 50,000,000 asked for
    // become 48 blocks, or 50,331,648.
    for (qint64 done = 0; done < spaces; done += block.size())
        feed(block, Z_NO_FLUSH);
    // Finishing is needed even when `tail` is empty, since it writes the gzip trailer; gzipped({})
    // is a complete member with no text.
    feed(tail, Z_FINISH);
    deflateEnd(&stream);
    return packed;
}

// A drawing whose comment of spaces inflates to eight times the bound, from a
// few hundred kilobytes.
const QByteArray &svgBomb()
{
    // Built once, on first use, and shared by all rows of the test, since packing that many spaces
    // takes time.
    static const QByteArray bomb
        = gzipped("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'><rect width='64' height='48'/><!--",
                  8 * SvgDocument::maxTextBytes, "--></svg>");
    return bomb;
}

// The default value stands for failure: `ended` becomes true only when the child has exited with
// status 0.
struct ChildAnswer
{
    bool ended = false;
    qint64 grownKiB = 0; // how far the child's peak resident memory grew during `work`
    QString text;
};

// `work` run in a child process of its own, whose peak memory is its own to measure.
ChildAnswer answerInChild(const std::function<QString()> &work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    // The child starts with a copy of the parent's memory, so `work` can use what it captured by
    // reference, but nothing it changes comes back except through the pipe.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The child reads the file itself, as the reader process would: the peak is the reader's.
        ReaderClient::becomeReader();
        // Taken after the switch to a reader, so its cost is not counted. The figure is a
        // high-water mark, in KiB on Linux, so the difference is what `work` added to the earlier
        // peak.
        rusage before {};
        getrusage(RUSAGE_SELF, &before);
        const QByteArray text = work().toUtf8();
        rusage after {};
        getrusage(RUSAGE_SELF, &after);
        // The growth stands on the first line and the text follows, as in "2048\ntoo large"; the
        // text may hold line breaks of its own.
        const QByteArray answer = QByteArray::number(qint64(after.ru_maxrss - before.ru_maxrss)) + '\n' + text;
        const bool written = write(fds[1], answer.constData(), size_t(answer.size())) == answer.size();
        // Leaves without running destructors or exit handlers. An ordinary return would go on
        // running the tests in the child and remove the temporary directory the parent still uses.
        _exit(written ? 0 : 1);
    }
    // The parent must drop its copy of the write end, or read() would never report the end of the
    // stream.
    close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    // Reads to the end before waiting for the child: in the other order, a child with more to say
    // than the pipe holds would block in write() while the parent waits for it. An interrupted
    // read is tried again.
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        answer.append(buffer, got);
    }
    close(fds[0]);
    int status = 0;
    // A failed fork skips the wait. A child killed by a signal fails WIFEXITED, so a crash in the
    // decoder is reported as not ended.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const qsizetype newline = answer.indexOf('\n');
    return {true, answer.left(newline).toLongLong(), QString::fromUtf8(answer.mid(newline + 1))};
}

} // namespace

class TestImageDecoder : public QObject
{
    Q_OBJECT
private slots:
    void readsQtFormats_data();
    void readsQtFormats();
    void readsHeifFiles_data();
    void readsHeifFiles();
    void readsDng();
    void readsFullSvg();
    void readsSvgzAsGzipDoes_data();
    void readsSvgzAsGzipDoes();
    void readsLongSvgText_data();
    void readsLongSvgText();
    void appliesExifOrientation();
    void readsGreyAndAlphaTiff_data();
    void readsGreyAndAlphaTiff();
    void greyAndAlphaTiffIsTurnedUpright();
    void refusedHeifHeaderIsTheReason();
    void heifWithoutASizeIsDamaged_data();
    void heifWithoutASizeIsDamaged();
    void refusesHugeImages_data();
    void refusesHugeImages();
    void boundsInflatedSvgText_data();
    void boundsInflatedSvgText();
    void decodeBound();
    void animationsPastTheBoundByTheirFrames_data();
    void animationsPastTheBoundByTheirFrames();
    void errorsNameTheFileOnly();
    void decodesOnWorkerThreads();
};

void TestImageDecoder::readsQtFormats_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("alpha");
    for (const char *name : {"a.png", "a.jpg", "a.webp", "a.tif", "a.gif", "a.bmp"})
        QTest::newRow(name) << QString(name) << false;
    QTest::newRow("a.png with alpha") << "b.png" << true;
    QTest::newRow("a.webp with alpha") << "b.webp" << true;
}

void TestImageDecoder::readsQtFormats()
{
    QFETCH(QString, fileName);
    QFETCH(bool, alpha);
    QTemporaryDir dir;
    const QString path = Fixtures::makeImage(dir.path(), fileName, {40, 30}, alpha);
    QVERIFY(!path.isEmpty());
    QString error;
    const QImage image = ImageDecoder::read(path, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(40, 30));
    // The size and alpha queries are asked separately and must agree with the picture that was
    // decoded.
    QCOMPARE(ImageDecoder::pixelSize(path), std::optional<QSize>(QSize(40, 30)));
    QCOMPARE(ImageDecoder::hasAlpha(path), alpha);
}

void TestImageDecoder::readsHeifFiles_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("alpha");
    QTest::newRow("heic") << int(heif_compression_HEVC) << false;
    QTest::newRow("avif") << int(heif_compression_AV1) << false;
    QTest::newRow("avif with alpha") << int(heif_compression_AV1) << true;
}

void TestImageDecoder::readsHeifFiles()
{
    QFETCH(int, format);
    QFETCH(bool, alpha);
    QTemporaryDir dir;
    // Display P3 differs from sRGB, so a profile that was dropped or replaced by a default would
    // show in the comparisons below.
    const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const QString path = writeHeif(dir.filePath(format == heif_compression_HEVC ? "photo.heic" : "photo.avif"),
                                   heif_compression_format(format), {64, 48}, alpha, profile);
    QVERIFY(!path.isEmpty());
    QString error;
    const QImage image = ImageDecoder::read(path, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(64, 48));
    QCOMPARE(image.hasAlphaChannel(), alpha);
    // One point in the red half and one in the blue quarter. The limits are loose because the
    // encoding is lossy.
    const QColor left = image.pixelColor(10, 24);
    const QColor right = image.pixelColor(54, 10);
    QVERIFY2(left.red() > 180 && left.blue() < 80, qPrintable(left.name()));
    QVERIFY2(right.blue() > 180 && right.red() < 80, qPrintable(right.name()));
    if (alpha)
        QCOMPARE(image.pixelColor(54, 40).alpha(), 0);
    QCOMPARE(ImageDecoder::pixelSize(path), std::optional<QSize>(QSize(64, 48)));
    QCOMPARE(ImageDecoder::hasAlpha(path), alpha);
    QCOMPARE(ImageDecoder::embeddedICCProfile(path), profile);
    QCOMPARE(image.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
}

void TestImageDecoder::readsDng()
{
    QTemporaryDir dir;
    const QString path = Fixtures::makeDng(dir.path(), "raw.dng", {64, 48});
    QVERIFY(!path.isEmpty());
    QString error;
    const QImage image = ImageDecoder::read(path, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(64, 48));
    QCOMPARE(ImageDecoder::pixelSize(path), std::optional<QSize>(QSize(64, 48)));
    QVERIFY(!ImageDecoder::hasAlpha(path));
    const QColor left = image.pixelColor(10, 24);
    const QColor right = image.pixelColor(54, 24);
    // Developing a raw file shifts the exact colours, so only the balance of red and blue is
    // checked.
    QVERIFY2(left.red() > left.blue(), qPrintable(left.name()));
    QVERIFY2(right.blue() > right.red(), qPrintable(right.name()));
}

void TestImageDecoder::readsFullSvg()
{
    // A style sheet and a filter: beyond SVG Tiny, which Qt's own reader implements.
    QTemporaryDir dir;
    const QString path = dir.filePath("drawing.svg");
    // The view box of 60 × 40 is shown at 120 × 80, so each unit is two pixels: pixel (20, 40) is
    // at (10, 20) in the green rectangle, and (100, 40) is at (50, 20) in the blue one. The second
    // rectangle has no fill of its own and would be black if the filter were ignored.
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80' viewBox='0 0 60 40'>"
                           "<style>.left { fill: #00ff00 }</style>"
                           "<filter id='f'><feFlood flood-color='#0000ff'/></filter>"
                           "<rect class='left' x='0' y='0' width='30' height='40'/>"
                           "<rect x='30' y='0' width='30' height='40' filter='url(#f)'/></svg>";
    QVERIFY(writeFile(path, svg));
    QString error;
    const QImage image = ImageDecoder::read(path, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(120, 80));
    QCOMPARE(image.pixelColor(20, 40), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(100, 40), QColor(0, 0, 255));
    QVERIFY(image.hasAlphaChannel());
    // Gzipped, it reads the same, by its name or by its content.
    for (const QString name : {"drawing.svgz", "drawing.png"}) {
        const QString packed = dir.filePath(name);
        QVERIFY(writeFile(packed, gzipped(svg)));
        // The whole picture is compared. The copy called drawing.png shows that the content
        // decides, not the name.
        QCOMPARE(ImageDecoder::read(packed, &error), image);
        QCOMPARE(ImageDecoder::pixelSize(packed), std::optional<QSize>(QSize(120, 80)));
        QVERIFY(ImageDecoder::hasAlpha(packed));
    }
    QCOMPARE(ImageDecoder::pixelSize(path), std::optional<QSize>(QSize(120, 80)));
}

void TestImageDecoder::readsSvgzAsGzipDoes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("answer"); // "drawn", or a word of the refusal
    const QByteArray head = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'>";
    const QByteArray tail = "<rect width='32' height='48' fill='#0000ff'/></svg>";
    QTest::newRow("one member") << gzipped(head + tail) << "drawn";
    // cat a.gz b.gz: gzip reads the members as one text.
    QTest::newRow("text split across two members") << gzipped(head) + gzipped(tail) << "drawn";
    QTest::newRow("an empty member between") << gzipped(head) + gzipped({}) + gzipped(tail) << "drawn";
    QTest::newRow("trailing zeros") << gzipped(head + tail) + QByteArray(512, '\0') << "drawn";
    QTest::newRow("trailing garbage") << gzipped(head + tail) + "not gzip"
                                      << "drawn";
    // The gzip trailer is 8 bytes long, so cutting 12 also removes the end of the compressed data.
    // Unlike trailing garbage, a member that has begun must be complete.
    QTest::newRow("second member cut short") << gzipped(head) + gzipped(tail).chopped(12) << "readable";
    // Each member within the bound, together past it.
    const qint64 half = SvgDocument::maxTextBytes / 2 + 1024;
    // The first member opens a comment that the second closes, so the joined text would be a sound
    // drawing and only its length can be the reason for refusal.
    QTest::newRow("members past the bound together")
        << gzipped(head + "<!--", half) + gzipped({}, half, "-->" + tail) << "too large";
}

void TestImageDecoder::readsSvgzAsGzipDoes()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, answer);
    QTemporaryDir dir;
    const QString path = dir.filePath("drawing.svgz");
    QVERIFY(writeFile(path, content));
    QString error;
    const QImage image = ImageDecoder::read(path, &error);
    // For a refusal the answer is a word expected in the message, which must also name the file.
    if (answer != "drawn") {
        QVERIFY(image.isNull());
        QVERIFY2(error.contains(answer) && error.contains("drawing.svgz"), qPrintable(error));
        return;
    }
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(64, 48));
    // The rectangle is 32 wide in a drawing of 64, so x = 10 is blue and x = 54 stays transparent.
    QCOMPARE(image.pixelColor(10, 24), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(54, 24).alpha(), 0);
}

void TestImageDecoder::readsLongSvgText_data()
{
    QTest::addColumn<bool>("packed");
    QTest::newRow("svg") << false;
    QTest::newRow("svgz") << true;
}

// A path whose data runs past the 10 MB that libxml2 takes by default, well
// within the bound on the text: blanks keep it cheap to draw.
void TestImageDecoder::readsLongSvgText()
{
    QFETCH(bool, packed);
    const QByteArray head
        = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'><path fill='#0000ff' d='M0 0";
    const QByteArray tail = "H32 V48 H0 Z'/></svg>";
    const qint64 blanks = 50 * 1000 * 1000;
    // Guards the fixture itself: if the bound were lowered below this length, the drawing would be
    // refused for its size and the parser's limit would go untested.
    QVERIFY(head.size() + blanks + tail.size() < SvgDocument::maxTextBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(packed ? "long.svgz" : "long.svg");
    // The blanks stand inside the path data, between "M0 0" and "H32", so the parser has to take
    // the attribute as one long value to draw the left half.
    QVERIFY(writeFile(path, packed ? gzipped(head, blanks, tail) : head + QByteArray(blanks, ' ') + tail));
    QString error;
    const QImage image = ImageDecoder::read(path, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(64, 48));
    QCOMPARE(image.pixelColor(10, 24), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(54, 24).alpha(), 0);
}

void TestImageDecoder::appliesExifOrientation()
{
    QTemporaryDir dir;
    const QString path = Fixtures::makeImage(dir.path(), "turned.jpg", {64, 48});
    // With -n the number 6 is stored as it is; it asks for a quarter turn on display. The 64 × 48
    // picture is thus read as 48 × 64, and its stored size is given only on request.
    QVERIFY(Fixtures::run("exiftool", {"-overwrite_original", "-n", "-EXIF:Orientation=6", path}));
    QCOMPARE(ImageDecoder::read(path).size(), QSize(48, 64));
    QCOMPARE(ImageDecoder::pixelSize(path), std::optional<QSize>(QSize(48, 64)));
    QCOMPARE(ImageDecoder::pixelSize(path, ImageDecoder::Orientation::AsStored), std::optional<QSize>(QSize(64, 48)));
}

void TestImageDecoder::readsGreyAndAlphaTiff_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("whiteIsZero"); // the Photometric tag turned to white-is-zero after writing
    QTest::newRow("8 bits") << QStringList {"-depth", "8"} << false;
    QTest::newRow("16 bits") << QStringList {"-depth", "16"} << false;
    // With associated alpha the stored grey is already multiplied by the alpha, and the reader has
    // to undo that to give the same colours as the other rows.
    QTest::newRow("associated alpha") << QStringList {"-depth", "8", "-define", "tiff:alpha=associated"} << false;
    QTest::newRow("in planes") << QStringList {"-depth", "8", "-interlace", "plane"} << false;
    QTest::newRow("16-bit tiles") << QStringList {"-depth", "16", "-define", "tiff:tile-geometry=16x16"} << false;
    QTest::newRow("white is zero") << QStringList {"-depth", "8"} << true;
}

void TestImageDecoder::readsGreyAndAlphaTiff()
{
    QFETCH(QStringList, options);
    QFETCH(bool, whiteIsZero);
    QTemporaryDir dir;
    const QString path = Fixtures::makeGreyAlphaTiff(dir.path(), "grey.tiff", options);
    QVERIFY(!path.isEmpty());
    // Only the tag changes, not the samples, so every stored grey now means its opposite.
    if (whiteIsZero)
        QVERIFY(setPhotometric(path, 0));
    QVERIFY(ImageDecoder::hasAlpha(path));
    QString error;
    const QImage image = ImageDecoder::read(path, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(128, 96));
    QCOMPARE(image.pixelColor(10, 48).alpha(), 0);
    // Grey 40 % opaque, and grey 80 % at half alpha.
    const QColor opaque = image.pixelColor(100, 60);
    const QColor half = image.pixelColor(100, 10);
    // 40 % of 255 is 102 and 80 % is 204. With white as zero they turn into 153 and 51, while the
    // alpha is not inverted.
    const int dark = whiteIsZero ? 255 - 102 : 102;
    const int light = whiteIsZero ? 255 - 204 : 204;
    QCOMPARE(opaque.alpha(), 255);
    QVERIFY2(qAbs(opaque.red() - dark) <= 1 && opaque.red() == opaque.blue(), qPrintable(opaque.name()));
    QVERIFY2(qAbs(half.alpha() - 128) <= 1, qPrintable(QString::number(half.alpha())));
    // One step more of tolerance than for the opaque grey: at half alpha, dividing by the alpha
    // doubles a rounding error of one step in the stored value.
    QVERIFY2(qAbs(half.red() - light) <= 2 && half.red() == half.green(), qPrintable(half.name()));
    QCOMPARE(ImageDecoder::readPage(path, 0), image);
}

void TestImageDecoder::greyAndAlphaTiffIsTurnedUpright()
{
    // Right-top: the stored rows are shown as columns from the right, so the
    // transparent left half comes out on top.
    QTemporaryDir dir;
    const QString path = Fixtures::makeGreyAlphaTiff(dir.path(), "turned.tiff", {"-depth", "8", "-orient", "RightTop"});
    QVERIFY(!path.isEmpty());
    const QImage image = ImageDecoder::read(path);
    // The stored 128 × 96 becomes 96 × 128, and the stored pixel (x, y) is shown at (95 - y, x).
    // So (48, 10) comes from (10, 47) in the transparent half, (48, 100) from (100, 47) in the
    // opaque grey, and (90, 100) from (100, 5) in the band at half alpha.
    QCOMPARE(image.size(), QSize(96, 128));
    QCOMPARE(image.pixelColor(48, 10).alpha(), 0);
    QCOMPARE(image.pixelColor(48, 100).alpha(), 255);
    QVERIFY(qAbs(image.pixelColor(90, 100).alpha() - 128) <= 1);
}

void TestImageDecoder::refusedHeifHeaderIsTheReason()
{
    // A size box that states 65535 × 65535: libheif refuses the header, so
    // neither the size nor the transparency of the picture is known.
    QTemporaryDir dir;
    const QString path = writeHeif(dir.filePath("huge.avif"), heif_compression_AV1, {64, 48}, true);
    QVERIFY(!path.isEmpty());
    // The untouched file opens without complaint, so the refusal below is due to the restated size
    // alone.
    QCOMPARE(ImageDecoder::openingRefusal(path), std::nullopt);
    QVERIFY(Fixtures::restateHeifSize(path, 65535, 65535));
    QString error;
    QVERIFY(ImageDecoder::read(path, &error).isNull());
    QVERIFY2(error.contains("“huge.avif”") && error.contains("65535"), qPrintable(error));
    // The check before opening and the read itself must give the same sentence, so a user sees one
    // reason whichever comes first.
    QCOMPARE(ImageDecoder::openingRefusal(path), std::optional<QString>(error));
}

void TestImageDecoder::heifWithoutASizeIsDamaged_data()
{
    QTest::addColumn<QString>("maker"); // "ffmpeg" (libaom) or "libheif"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("stated");
    QTest::newRow("AVIF from ffmpeg, 0 × 0") << "ffmpeg"
                                             << "still.avif" << QSize(0, 0);
    // One side of zero is enough to leave no pixels.
    QTest::newRow("AVIF from ffmpeg, no height") << "ffmpeg"
                                                 << "still.avif" << QSize(64, 0);
    QTest::newRow("HEIC from libheif, 0 × 0") << "libheif"
                                              << "photo.heic" << QSize(0, 0);
}

// A size box that states no pixels is damage: the reason says so, and the
// tools are never handed the file, which libheif would decode unbounded.
void TestImageDecoder::heifWithoutASizeIsDamaged()
{
    QFETCH(QString, maker);
    QFETCH(QString, name);
    QFETCH(QSize, stated);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (maker == "ffmpeg")
        QVERIFY(Fixtures::run("ffmpeg",
                              {"-v", "error", "-f", "lavfi", "-i", "testsrc=s=64x48", "-frames:v", "1", "-c:v",
                               "libaom-av1", "-still-picture", "1", path}));
    else
        QVERIFY(!writeHeif(path, heif_compression_HEVC, {64, 48}, false).isEmpty());
    // Proves that the file is sound before its size box is changed.
    QCOMPARE(ImageDecoder::pixelSize(path), std::optional<QSize>(QSize(64, 48)));
    QVERIFY(Fixtures::restateHeifSize(path, stated.width(), stated.height()));

    QString error;
    QVERIFY(ImageDecoder::read(path, &error).isNull());
    // A side of zero fails fitsDecodeBound as well, so the wording is checked: such a file is
    // damaged, and calling it too large would mislead.
    QVERIFY2(error.contains("“" + name + "”") && error.contains("damaged") && !error.contains("too large"),
             qPrintable(error));
    QCOMPARE(ImageDecoder::openingRefusal(path), std::optional<QString>(error));
    // No size at all, rather than an empty one that a caller might calculate with.
    QCOMPARE(ImageDecoder::pixelSize(path), std::nullopt);
}

void TestImageDecoder::refusesHugeImages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // 20,000 × 20,000 at 4 bytes is about 1.5 GiB.
    QTest::newRow("png header") << "bomb.png" << pngHeaderOnly(20000, 20000);
    QTest::newRow("svg") << "bomb.svg"
                         << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='20000' height='20000'/>");
    // A side beyond any pixel count must not wrap round into a small picture.
    QTest::newRow("svg wider than an int") << "wide.svg"
                                           << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='3e9' "
                                                         "height='10'><rect width='5' height='5'/></svg>");
}

void TestImageDecoder::refusesHugeImages()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeFile(path, content));
    const auto size = ImageDecoder::pixelSize(path);
    // The size stated in the header is still reported for a picture that is too large to decode,
    // and it is the size that must fail the bound. For the wide drawing, 3e9 is past the largest
    // int, 2,147,483,647, and wrapped to 32 bits it would come out negative.
    QVERIFY(size);
    QVERIFY(!ImageDecoder::fitsDecodeBound(size->width(), size->height()));
    QString error;
    QVERIFY(ImageDecoder::read(path, &error).isNull());
    QVERIFY2(error.contains("too large") && error.contains(name), qPrintable(error));
}

void TestImageDecoder::boundsInflatedSvgText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer"); // "refusal": the reason says it is too large to open
    // By its name, and named as another kind: Qt's readers would pick the SVG reader by the content.
    for (const char *name : {"bomb.svgz", "bomb.png", "bomb.tif"}) {
        // Each name is tried with each entry point, since any of them may be the first to open a
        // file. The row's tag joins the two, as in "bomb.png hasAlpha".
        const auto row = [&](const char *entry, const char *answer) {
            QTest::addRow("%s %s", name, entry) << QString(name) << QString(entry) << QString(answer);
        };
        row("read", "refusal");
        row("openingRefusal", "refusal");
        row("readPage", "refusal");
        // The calls that return no message fall back to a plain negative answer: no alpha, no
        // size, no frames.
        row("hasAlpha", "false");
        row("pixelSize", "none");
        row("readFrames", "false");
    }
}

void TestImageDecoder::boundsInflatedSvgText()
{
    QFETCH(QString, name);
    QFETCH(QString, entry);
    QFETCH(QString, answer);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The packed file is below a 64th of the bound while its text is eight times the bound, a
    // ratio above 512. The size on disk therefore gives no hint, and the reader has to count while
    // it inflates.
    QVERIFY(!svgBomb().isEmpty() && svgBomb().size() < SvgDocument::maxTextBytes / 64);
    QVERIFY(writeFile(path, svgBomb()));

    // Runs in a child so that the peak is that of this one call; in the test process, earlier rows
    // would already have raised it.
    const ChildAnswer child = answerInChild([&]() -> QString {
        QString error;
        if (entry == "read")
            return ImageDecoder::read(path, &error).isNull() ? error : QStringLiteral("decoded");
        if (entry == "openingRefusal")
            return ImageDecoder::openingRefusal(path).value_or(QStringLiteral("none"));
        if (entry == "readPage")
            return ImageDecoder::readPage(path, 0, &error).isNull() ? error : QStringLiteral("decoded");
        if (entry == "hasAlpha")
            return ImageDecoder::hasAlpha(path) ? QStringLiteral("true") : QStringLiteral("false");
        if (entry == "pixelSize") {
            const std::optional<QSize> size = ImageDecoder::pixelSize(path);
            return size ? QStringLiteral("%1x%2").arg(size->width()).arg(size->height()) : QStringLiteral("none");
        }
        const auto everyFrame = [](const QImage &, int) { return true; };
        return ImageDecoder::readFrames(path, nullptr, everyFrame, &error) ? QStringLiteral("true")
                                                                           : QStringLiteral("false");
    });
    // The refusal has to be an ordinary answer: a reader that crashed or was killed for its memory
    // use would fail here.
    QVERIFY2(child.ended, "the reader ended its process");
    if (answer == "refusal")
        QVERIFY2(child.text.contains("too large to open") && child.text.contains(name), qPrintable(child.text));
    else
        QCOMPARE(child.text, answer);
    // The bounded text and the buffers it grew through (which the sanitizers keep
    // aside, and shadow), well below what the file inflates to.
    const qint64 grownMiB = child.grownKiB / 1024;
    // The shift turns bytes into MiB. Five times the bound leaves room for growing buffers, yet a
    // reader that inflated the whole text would need at least eight times.
    QVERIFY2(grownMiB < 5 * (SvgDocument::maxTextBytes >> 20), qPrintable(QString::number(grownMiB)));
}

void TestImageDecoder::decodeBound()
{
    QVERIFY(!ImageDecoder::fitsDecodeBound(20000, 20000));
    // 11585 × 11585 is 134,212,225 pixels, which at 4 bytes each makes 536,848,900 bytes, just
    // under 512 MiB. An empty side does not fit either.
    QVERIFY(ImageDecoder::fitsDecodeBound(11585, 11585));
    QVERIFY(!ImageDecoder::fitsDecodeBound(0, 10));
}

void TestImageDecoder::errorsNameTheFileOnly()
{
    QTemporaryDir dir;
    for (const QString name : {"junk.jpg", "junk.heic", "junk.dng", "junk.svg", "missing.png"}) {
        const QString path = dir.filePath(name);
        // The missing file is never written, so it tests the failure to open; the others fail on
        // their content.
        if (!name.startsWith("missing")) {
            QByteArray junk = "not an image at all";
            // The first box is complete at its stated 24 bytes, so the file looks like HEIF at its
            // start and breaks only after that. The length is given because of the zero bytes.
            if (name.endsWith(".heic"))
                junk = QByteArray("\0\0\0\x18"
                                  "ftypheic\0\0\0\0mif1heic",
                                  24)
                    + "broken";
            if (name.endsWith(".dng"))
                junk = QByteArray("II*\0\x08\0\0\0\0\0", 10);
            QVERIFY(writeFile(path, junk));
        }
        QString error;
        QVERIFY(ImageDecoder::read(path, &error).isNull());
        QVERIFY2(error.contains(name), qPrintable(error));
        // The reason may name the file but not the folder it lies in.
        QVERIFY2(!error.contains(dir.path()), qPrintable(error));
    }
}

void TestImageDecoder::decodesOnWorkerThreads()
{
    QTemporaryDir dir;
    QStringList paths {writeHeif(dir.filePath("a.heic"), heif_compression_HEVC, {64, 48}, false),
                       Fixtures::makeDng(dir.path(), "b.dng", {64, 48}),
                       Fixtures::makeImage(dir.path(), "c.jpg", {64, 48}),
                       Fixtures::makeImage(dir.path(), "d.webp", {64, 48})};
    QVERIFY(writeFile(dir.filePath("e.svg"),
                      "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'>"
                      "<circle cx='32' cy='24' r='20'/></svg>"));
    paths << dir.filePath("e.svg");
    // A fixture that could not be made leaves an empty path in the list; caught here, it is not
    // mistaken for a decoding error.
    QVERIFY(!paths.contains(QString()));
    // Decoded one after another first, as the reference for the parallel run.
    QList<QImage> expected;
    for (const QString &path : paths)
        expected << ImageDecoder::read(path);
    QStringList many;
    for (int i = 0; i < 8; ++i)
        many += paths;
    // Five files eight times over make 40 decodes, with different formats running side by side.
    // The results come back in the order of the input, so entry i belongs to file i % 5.
    const QList<QImage> decoded
        = QtConcurrent::blockingMapped(many, [](const QString &path) { return ImageDecoder::read(path); });
    for (int i = 0; i < many.size(); ++i)
        QVERIFY2(decoded[i] == expected[i % paths.size()], qPrintable(many[i]));
}

namespace {

// An animated PNG of `frames` frames of 1 × 1 on a canvas of `canvas`; its
// still image, no frame of the animation, holds a few rows only.
QByteArray apngFramesOn(QSize canvas, int frames)
{
    const QByteArray header = ApngChunks::bigEndianBytes(quint32(canvas.width()))
        + ApngChunks::bigEndianBytes(quint32(canvas.height())) + QByteArray("\x08\x06\x00\x00\x00", 5);
    // The acTL chunk states the number of frames and must come before IDAT. Since qCompress puts a
    // length of 4 bytes before the zlib stream, mid(4) removes it. The 64 bytes of image data are
    // far fewer than the canvas needs, which keeps the file small.
    QByteArray bytes = ApngChunks::signature() + ApngChunks::bytes("IHDR", header)
        + ApngChunks::bytes("acTL",
                            ApngChunks::bigEndianBytes(quint32(frames)) + ApngChunks::bigEndianBytes(quint32(0)))
        + ApngChunks::bytes("IDAT", qCompress(QByteArray(64, '\0')).mid(4));
    // One row of one pixel: a filter byte and four samples.
    const QByteArray pixel = qCompress(QByteArray("\0\xFF\0\0\xFF", 5)).mid(4);
    // The fcTL and fdAT chunks share one running number, so frame i uses 2i and 2i + 1, and a gap
    // would make the animation invalid.
    quint32 sequence = 0;
    for (int i = 0; i < frames; ++i) {
        // After the number come the width and height of 1, eight zero bytes for the offset, a
        // delay of 1/10 second, and two zero bytes for how the frame is disposed of and blended.
        bytes += ApngChunks::bytes("fcTL",
                                   ApngChunks::bigEndianBytes(sequence++) + ApngChunks::bigEndianBytes(quint32(1))
                                       + ApngChunks::bigEndianBytes(quint32(1)) + QByteArray(8, '\0')
                                       + ApngChunks::bigEndianBytes(quint16(1))
                                       + ApngChunks::bigEndianBytes(quint16(10)) + QByteArray(2, '\0'));
        bytes += ApngChunks::bytes("fdAT", ApngChunks::bigEndianBytes(sequence++) + pixel);
    }
    return bytes + ApngChunks::bytes("IEND", {});
}

} // namespace

void TestImageDecoder::animationsPastTheBoundByTheirFrames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal"); // empty: within the bound
    // The work is counted as canvas times frames, not as the pixels a frame really holds: 7000 ×
    // 7000 × 2000 is 98 billion, although each frame here is tiny.
    const QString refused = "“%1” is too large to convert: %2 frames of %3 pixels come to %4 billion pixels, more "
                            "than the 20 billion an animation may have. Cut it to fewer frames or make it smaller, "
                            "then try again.";
    QTest::newRow("WebP of 2000 frames on 7000 × 7000") << "in.webp" << ReaderTraps::pixelFramesWebP({7000, 7000}, 2000)
                                                        << refused.arg("in.webp", "2000", "7000 × 7000", "98.0");
    // Frames are composed one at a time: length costs time, not memory.
    QTest::newRow("WebP of 200 frames on 1920 × 1080")
        << "in.webp" << ReaderTraps::pixelFramesWebP({1920, 1080}, 200) << QString();
    QTest::newRow("WebP of 600 frames on 4000 × 4000")
        << "in.webp" << ReaderTraps::pixelFramesWebP({4000, 4000}, 600) << QString();
    // A canvas of 1920 × 1080 has 2,073,600 pixels. 9645 frames come to 19,999,872,000, just under
    // the limit, and 9646 to 20,001,945,600, which is refused even though it is rounded to "20.0"
    // in the message.
    QTest::newRow("WebP of 9645 frames on 1920 × 1080, just within")
        << "in.webp" << ReaderTraps::pixelFramesWebP({1920, 1080}, 9645) << QString();
    QTest::newRow("WebP of 9646 frames on 1920 × 1080, just past")
        << "in.webp" << ReaderTraps::pixelFramesWebP({1920, 1080}, 9646)
        << refused.arg("in.webp", "9646", "1920 × 1080", "20.0");
    QTest::newRow("APNG of 10000 frames on 7000 × 7000")
        << "in.png" << apngFramesOn({7000, 7000}, 10000) << refused.arg("in.png", "10000", "7000 × 7000", "490.0");
    QTest::newRow("APNG of 145 frames on 1280 × 720") << "in.png" << apngFramesOn({1280, 720}, 145) << QString();
}

// Frames are composed one at a time, so the length of an animation is refused
// only past the work no real one reaches, counted from its headers before a
// frame is decoded, and the reason says the numbers, the limit and what to do.
void TestImageDecoder::animationsPastTheBoundByTheirFrames()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QVERIFY(!bytes.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Closed by hand because `file` lives on to the end of the test, and buffered bytes might
    // otherwise be absent when the decoder opens the path.
    file.close();
    QVERIFY(ImageDecoder::isAnimation(path));
    // An animation within the bound gives no refusal, which value_or turns into the empty text of
    // its row; otherwise the whole sentence must match.
    QCOMPARE(ImageDecoder::openingRefusal(path).value_or(QString()), refusal);
}

QTEST_GUILESS_MAIN(TestImageDecoder)
#include "tst_imagedecoder.moc"
