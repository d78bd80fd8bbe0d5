/*
 * Builds a set of GIFs once, then cuts, pads or damages them in memory and compares the verdict of
 * ImageIntegrity::check with the expected one. initTestCase fills m_files from external encoders
 * and from handGIF, and the data functions derive their rows from those bytes, so it has to run
 * first. The undecodable pictures are made separately through GifBlocks, with LZW codes chosen by
 * hand. Every row carries the columns "bytes" and "expected", which lets verdict() serve as the
 * body of all three tests. A cut that loses part of an announced image expects cutShort, while
 * blocks or codes that cannot be followed expect corrupt.
 */
#include "platform/integrity/imageintegrity.h"

#include "support/fixtures.h"
#include "support/gifblocks.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using Verdict = ImageIntegrity::Verdict;
Q_DECLARE_METATYPE(ImageIntegrity::Verdict)

namespace {

// Appends the low byte first, as GIF stores its numbers: 1200 (0x04B0) becomes B0 04. Anything
// above 16 bits is dropped.
void put16(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

using GifBlocks::literalLZW;
using GifBlocks::subBlocks;

using GifBlocks::nineBitCodes;

// Gives 256 colours of three bytes, 768 in all, the size that the flag bytes in handGIF announce.
// A different shift moves only the green ramp, so tables made with different shifts differ.
QByteArray palette(int shift)
{
    QByteArray colours;
    for (int i = 0; i < 256; ++i)
        colours.append(char(i)).append(char((i + shift) & 0xFF)).append(char((255 - i) & 0xFF));
    return colours;
}

struct HandFrame
{
    // When set, the frame brings its own colour table. If all frames do, handGIF writes no global
    // one.
    bool localPalette = false;
    bool interlaced = false;
};

// A GIF89a written block by block: a global palette unless every frame has its
// own, a comment and a looping application extension, and per frame a graphic
// control extension and an image of 8-bit pixels.
QByteArray handGIF(int width, int height, const QList<HandFrame> &frames)
{
    // One frame without its own table is enough to need the global one; an empty list gives false.
    const bool global = std::any_of(frames.begin(), frames.end(), [](const HandFrame &f) { return !f.localPalette; });
    QByteArray file("GIF89a");
    put16(file, width);
    put16(file, height);
    // The top bit announces a global table and the low three bits its size: 7 means 2^(7+1) = 256
    // entries. 0x70 has both cleared, so the blocks follow the screen descriptor directly.
    file.append(char(global ? 0xF7 : 0x70)).append('\0').append('\0');
    if (global)
        file += palette(0);
    file += QByteArray("\x21\xFE", 2) + subBlocks("made by hand for a test");
    // The chopped byte is the terminator that would end the extension after the name. Without it
    // the next sub-block still belongs to the extension: three bytes long, 01 and a loop count of
    // 0, for ever, then the real terminator.
    file += QByteArray("\x21\xFF", 2) + subBlocks("NETSCAPE2.0").chopped(1) + QByteArray("\x03\x01\x00\x00\x00", 5);
    for (qsizetype n = 0; n < frames.size(); ++n) {
        // Eight bytes with the terminator, holding a delay of 10 hundredths of a second.
        // verdict_data relies on this length when it steps back from an image to the start of its
        // control block.
        file += QByteArray("\x21\xF9\x04\x04\x0A\x00\x00\x00", 8);
        file.append('\x2C');
        put16(file, 0);
        put16(file, 0);
        put16(file, width);
        put16(file, height);
        // 0x87 announces a local table of 256 entries and 0x40 interlaced rows; a frame with both
        // gets 0xC7.
        file.append(char((frames[n].localPalette ? 0x87 : 0) | (frames[n].interlaced ? 0x40 : 0)));
        if (frames[n].localPalette)
            file += palette(int(n) * 40 + 1);
        QByteArray pixels(qsizetype(width) * height, Qt::Uninitialized);
        // A diagonal pattern that moves on by 17 with each frame: at width 64, pixel 65 of frame 1
        // is 1 + 3 + 17 = 21.
        for (qsizetype i = 0; i < pixels.size(); ++i)
            pixels[i] = char((i % width + i / width * 3 + n * 17) & 0xFF);
        // The leading 8 is the minimum code size for 8-bit pixels, which makes 256 the clear code
        // and 257 the end code.
        file.append('\x08') += subBlocks(literalLZW(pixels));
    }
    return file.append('\x3B');
}

} // namespace

// GIFs told whole or cut by their blocks, on files written by ffmpeg,
// ImageMagick and gifski and on ones written here block by block.
class TestGIFIntegrity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verdict_data();
    void verdict();
    void noCompleteImage_data();
    void noCompleteImage();
    void undecodablePicture_data();
    void undecodablePicture();

private:
    QString keep(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    // The intact files by name. Rows are cut from these bytes, so the files on disk are not read
    // again.
    QMap<QString, QByteArray> m_files;
};

// Writes the bytes into the temporary directory and remembers them under their name. Empty bytes
// or a failed write give an empty path and no entry, which the caller notices when the reader
// finds no image.
QString TestGIFIntegrity::keep(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    if (bytes.isEmpty() || !Fixtures::writeFile(path, bytes))
        return {};
    m_files[name] = bytes;
    return path;
}

void TestGIFIntegrity::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString frames = m_dir.filePath("frame%02d.png");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=96x64:rate=10",
                           "-frames:v", "6", frames}));
    QStringList pngs;
    // Padded to two digits to match the frame%02d.png that ffmpeg wrote, so frame01.png to
    // frame06.png.
    for (int i = 1; i <= 6; ++i)
        pngs << m_dir.filePath(QString("frame%1.png").arg(i, 2, 10, QChar('0')));
    const QString gifski = Fixtures::toolPath("gifski");
    QVERIFY2(!gifski.isEmpty(), "gifski is missing");
    const QList<std::pair<QString, QStringList>> writers {
        {"ffmpeg animation.gif", {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", frames, "-loop", "0", "OUT"}},
        {"ffmpeg still.gif", {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", pngs.first(), "OUT"}},
        {"imagemagick still.gif", {"convert", pngs.first(), "OUT"}},
        {"imagemagick interlaced.gif", {"convert", pngs.first(), "-interlace", "GIF", "OUT"}},
        {"imagemagick commented animation.gif",
         QStringList {"convert", "-comment", "a comment", "-delay", "10", "-loop", "0"} + pngs + QStringList {"OUT"}},
        {"gifski animation.gif", QStringList {gifski, "--quiet", "--fps", "10", "-o", "OUT"} + pngs},
    };
    for (const auto &[name, command] : writers) {
        const QString path = m_dir.filePath(name);
        // The first word is the program, the rest its arguments, in which OUT is replaced by the
        // file's real path.
        QVERIFY2(Fixtures::run(command.first(), QStringList(command.mid(1)).replaceInStrings("OUT", path)),
                 qPrintable(name));
        m_files[name] = Fixtures::readFile(path);
    }
    const QList<std::pair<QString, QByteArray>> hand {
        {"hand local palettes.gif", handGIF(64, 48, {{true, false}, {true, false}, {true, false}})},
        {"hand interlaced.gif", handGIF(64, 48, {{false, true}, {true, true}})},
        // Larger than the reader's window: its sub-blocks are read across refills.
        {"hand large.gif", handGIF(1200, 900, {{}, {true, false}})},
    };
    for (const auto &[name, bytes] : hand) {
        const QString path = keep(name, bytes);
        QImageReader reader(path);
        QVERIFY2(!reader.read().isNull(), qPrintable(name)); // a GIF Qt decodes
    }
}

void TestGIFIntegrity::verdict_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Verdict>("expected");
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        const QByteArray &gif = it.value();
        // The cuts below count back from the end and need the trailer to be the last byte.
        QVERIFY2(gif.endsWith('\x3B'), qPrintable(it.key()));
        const QByteArray name = it.key().toUtf8();
        QTest::addRow("%s", name.constData()) << gif << Verdict::whole;
        QTest::addRow("%s cut at 50 %%", name.constData()) << gif.left(gif.size() / 2) << Verdict::cutShort;
        QTest::addRow("%s cut at 99 %%", name.constData()) << gif.left(gif.size() * 99 / 100) << Verdict::cutShort;
        // Takes away the trailer, the terminator of the sub-blocks and one byte before it, so the
        // last sub-block is shorter than its length byte says.
        QTest::addRow("%s cut in its last image's data", name.constData())
            << gif.left(gif.size() - 3) << Verdict::cutShort;
        // Five bytes are the separator, left and top, half of the ten-byte descriptor.
        QTest::addRow("%s cut in its last image descriptor", name.constData())
            << gif.left(GifBlocks::imageOffsets(gif).constLast() + 5) << Verdict::cutShort;
        // Every image whole: only the end of the file is missing.
        QTest::addRow("%s without its trailer", name.constData()) << gif.chopped(1) << Verdict::whole;
        QTest::addRow("%s with bytes after its trailer", name.constData())
            << gif + QByteArray(100, '\0') + "more" << Verdict::whole;
    }
    // Three frames, so that two whole images remain when the third is cut off.
    const QByteArray two = m_files.value("hand local palettes.gif");
    QCOMPARE(GifBlocks::imageOffsets(two).size(), 3);
    const qsizetype third = GifBlocks::imageOffsets(two).constLast();
    // Its graphic control extension announces the third frame.
    QTest::newRow("cut where its last frame starts") << two.left(third) << Verdict::cutShort;
    // Four of the control block's eight bytes remain.
    QTest::newRow("cut in an extension after whole images") << two.left(third - 4) << Verdict::cutShort;
    QTest::newRow("cut between blocks after whole images")
        << two.left(third - 8) << Verdict::whole; // before the graphic control extension
    QTest::newRow("padding after whole images") << two.left(third - 8) + QByteArray(64, '\0') << Verdict::whole;
}

void TestGIFIntegrity::verdict()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Verdict, expected);
    // Each row overwrites the same file.
    const QString path = m_dir.filePath("checked.gif");
    QVERIFY(Fixtures::writeFile(path, bytes));
    QCOMPARE(ImageIntegrity::check(path), expected);
}

void TestGIFIntegrity::noCompleteImage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Verdict>("expected");
    const QByteArray gif = m_files.value("ffmpeg animation.gif");
    QVERIFY(GifBlocks::imageOffsets(gif).size() > 1);
    const qsizetype first = GifBlocks::imageOffsets(gif).constFirst();
    QTest::newRow("signature only") << gif.left(6) << Verdict::cutShort;
    // The screen descriptor takes bytes 6 to 12, so only four of its seven are there.
    QTest::newRow("cut in the screen descriptor") << gif.left(10) << Verdict::cutShort;
    QTest::newRow("cut before the first image") << gif.left(first) << Verdict::cutShort;
    QTest::newRow("cut in the first image's data") << gif.left(first + 40) << Verdict::cutShort;
    QTest::newRow("trailer before any image") << gif.left(first) + '\x3B' << Verdict::corrupt;
    // The zero is where a block should start. After a whole image such bytes pass as padding, but
    // here no image has come yet.
    QTest::newRow("a byte that starts no block before any image")
        << gif.left(first) + QByteArray("\x00\x3B", 2) << Verdict::corrupt;
    // The flag byte is 0, so no colour table follows the 13 bytes of signature and screen, and 01
    // stands where a block should begin.
    QTest::newRow("a byte that starts no block after the screen")
        << QByteArray("GIF89a\x10\x00\x10\x00\x00\x00\x00\x01\x02\x03", 16) << Verdict::corrupt;
}

void TestGIFIntegrity::noCompleteImage()
{
    verdict();
}

// Data whose codes a decoder cannot follow to the last pixel loses the rest of
// the picture (ffmpeg says "LZW decode failed" and shows what came before).
void TestGIFIntegrity::undecodablePicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Verdict>("expected");
    const QSize screen(8, 4);
    const QRect all(QPoint(0, 0), screen);
    // Writes five images of 8 by 4 pixels and swaps the data of one for the given codes. The
    // others stay decodable, so the verdict hangs on that image alone, wherever it stands in the
    // file.
    const auto five = [&](int broken, const QByteArray &lzw, int minimumBits = 8) {
        QList<GifBlocks::Image> images;
        for (int i = 0; i < 5; ++i)
            images << GifBlocks::filled(all, i);
        images[broken].lzw = lzw;
        QByteArray gif = GifBlocks::write(screen, images);
        if (minimumBits != 8)
            gif[GifBlocks::imageOffsets(gif).at(broken) + 10] = char(minimumBits);
        return gif;
    };
    const QByteArray red(32, '\1');
    // Codes that give the whole picture: the table grows from what came before.
    // 258 is "1 1", 259 (the entry being made) "1 1 1", 260 "1 1 1 1".
    const QByteArray grown = nineBitCodes({256, 1, 258, 259, 260, 260, 260, 260, 260, 260, 1, 1, 257});
    // The codes give 1 + 2 + 3 + 6 × 4 + 1 + 1 = 32 pixels, exactly the picture.
    QTest::newRow("codes that reuse the table") << five(1, grown) << Verdict::whole;
    QTest::newRow("no end code after the last pixel") << five(1, grown.chopped(1)) << Verdict::whole;
    // After 1, 1 the table ends at 258 and the entry being made is 259, so 300 names nothing.
    QTest::newRow("a code past the table in frame 2 of 5")
        << five(1, nineBitCodes({256, 1, 1, 300, 1, 257})) << Verdict::corrupt;
    // A clear leaves no earlier string from which 258 could be made.
    QTest::newRow("a table code right after a clear")
        << five(3, nineBitCodes({256, 258, 1, 1, 257})) << Verdict::corrupt;
    // Only 3 of the 32 pixels come before the end code.
    QTest::newRow("the end code before the last pixel")
        << five(4, nineBitCodes({256, 1, 1, 1, 257})) << Verdict::corrupt;
    // Twenty bytes hold at most 17 codes of nine bits, too few for 32 pixels at one pixel a code.
    QTest::newRow("the data ends before the last pixel") << five(0, literalLZW(red).left(20)) << Verdict::corrupt;
    // Codes start one bit wider than this size, so they would need 13 bits where GIF allows 12.
    QTest::newRow("no room for codes of a size of 12 bits") << five(2, literalLZW(red), 12) << Verdict::corrupt;
    QTest::newRow("a code size of 0") << five(2, literalLZW(red), 0) << Verdict::corrupt;
    // Without its trailer the verdict stays.
    QTest::newRow("a bad code, no trailer")
        << five(4, nineBitCodes({256, 1, 1, 300, 257})).chopped(1) << Verdict::corrupt;
    // A picture of no pixels has nothing to lose.
    QList<GifBlocks::Image> empty {GifBlocks::filled(all, 1), GifBlocks::filled(QRect(2, 2, 0, 0), 1)};
    empty[1].lzw = nineBitCodes({256, 257});
    QTest::newRow("an image of no pixels") << GifBlocks::write(screen, empty) << Verdict::whole;
}

void TestGIFIntegrity::undecodablePicture()
{
    verdict();
}

QTEST_GUILESS_MAIN(TestGIFIntegrity)
#include "tst_gifintegrity.moc"
