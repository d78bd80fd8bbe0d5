#include "platform/gifdecoder.h"
#include "platform/imagedecoder.h"
#include "support/gifblocks.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Pixels written as letters: K black, R red, B blue, G green, Y yellow (the
// hand-written palette's first five), '.' the transparent index 255, or a
// pixel that shows nothing.
int indexOf(QChar letter)
{
    static const QString letters = QStringLiteral("KRBGY");
    const qsizetype index = letters.indexOf(letter);
    return index >= 0 ? int(index) : 255;
}

QChar letterOf(QRgb pixel)
{
    if (qAlpha(pixel) == 0)
        return '.';
    for (int index = 0; index < 5; ++index) {
        if (pixel == GifBlocks::paletteColour(index))
            return QStringLiteral("KRBGY").at(index);
    }
    return '?';
}

// An image of the rectangle with its pixels given row by row ('/' between rows).
GifBlocks::Image image(const QRect &rect, const QString &pixels, int disposal = 1, int delay = 10)
{
    QByteArray indices;
    for (const QChar letter : pixels) {
        if (letter != '/')
            indices.append(char(indexOf(letter)));
    }
    return GifBlocks::Image {rect, indices, delay, disposal, {}};
}

QString picture(const QImage &canvas)
{
    QStringList rows;
    for (int y = 0; y < canvas.height(); ++y) {
        QString row;
        for (int x = 0; x < canvas.width(); ++x)
            row += letterOf(canvas.pixel(x, y));
        rows << row;
    }
    return rows.join('/');
}

struct Decoded
{
    QStringList pictures;
    QList<int> delays;
    GifDecoder::End end = GifDecoder::End::trailer;
    std::optional<int> loopCount;
};

Decoded decode(QByteArray bytes, qint64 maxBytes = ImageDecoder::maxDecodedBytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    GifDecoder gif(buffer, maxBytes);
    Decoded decoded;
    while (gif.next()) {
        decoded.pictures << picture(gif.canvas());
        decoded.delays << gif.delay();
    }
    decoded.end = gif.end();
    decoded.loopCount = gif.loopCount();
    return decoded;
}

} // namespace

Q_DECLARE_METATYPE(GifDecoder::End)

// Our own GIF reader: each frame composed as browsers show it, and files that
// are cut, broken or made to harm read safely up to where they stop.
class TestGifDecoder : public QObject
{
    Q_OBJECT

private slots:
    void framesComposeAsBrowsersShowThem_data();
    void framesComposeAsBrowsersShowThem();
    void brokenFilesGiveTheirFramesUpToTheBreak_data();
    void brokenFilesGiveTheirFramesUpToTheBreak();
    void everyCutOfAFileReadsSafely();
    void hostileFilesReadSafely_data();
    void hostileFilesReadSafely();
    void canvasesPastTheBoundAreRefused();
    void delaysAndLoopCountAreRead();
    void animationReadersGetTheComposedFrames_data();
    void animationReadersGetTheComposedFrames();
};

void TestGifDecoder::framesComposeAsBrowsersShowThem_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QList<GifBlocks::Image>>("images");
    QTest::addColumn<QStringList>("expected");
    const QSize row(4, 1);
    QTest::newRow("left in place") << row << QList {image({0, 0, 2, 1}, "RR", 1), image({2, 0, 2, 1}, "BB")}
                                   << QStringList {"RR..", "RRBB"};
    QTest::newRow("cleared to transparent, not to the background")
        << row << QList {image({0, 0, 2, 1}, "RR", 2), image({2, 0, 2, 1}, "BB")} << QStringList {"RR..", "..BB"};
    QTest::newRow("the first frame restored to the blank canvas")
        << row << QList {image({0, 0, 4, 1}, "RRRR", 3), image({1, 0, 2, 1}, "BB", 3), image({3, 0, 1, 1}, "G")}
        << QStringList {"RRRR", ".BB.", "...G"};
    QTest::newRow("restored to the frame before")
        << row << QList {image({0, 0, 2, 1}, "RR"), image({2, 0, 2, 1}, "BB", 3), image({3, 0, 1, 1}, "G")}
        << QStringList {"RR..", "RRBB", "RR.G"};
    QTest::newRow("disposal 4 restores as 3")
        << row << QList {image({0, 0, 4, 1}, "RRRR", 4), image({1, 0, 1, 1}, "B")} << QStringList {"RRRR", ".B.."};
    QTest::newRow("a frame smaller than the screen without transparency")
        << row << QList {image({1, 0, 1, 1}, "R")} << QStringList {".R.."};
    GifBlocks::Image holes = image({0, 0, 4, 1}, ".B.B");
    holes.transparent = 255;
    QTest::newRow("transparent pixels keep the canvas")
        << row << QList {image({0, 0, 4, 1}, "RRRR"), holes} << QStringList {"RRRR", "RBRB"};
    QTest::newRow("a frame partly past the screen is cut to it")
        << row << QList {image({2, 0, 4, 1}, "RBGY")} << QStringList {"..RB"};
    QTest::newRow("a frame outside the screen draws nothing")
        << row << QList {image({0, 0, 4, 1}, "RRRR"), image({6, 0, 2, 1}, "BB"), image({0, 0, 1, 1}, "G")}
        << QStringList {"RRRR", "RRRR", "GRRR"};
    QTest::newRow("a frame cleared before one outside the screen")
        << row << QList {image({0, 0, 4, 1}, "RRRR", 2), image({0, 3, 2, 1}, "BB")} << QStringList {"RRRR", "...."};
    GifBlocks::Image interlaced = image({0, 0, 2, 10}, "KK/RR/BB/GG/YY/KR/RB/BG/GY/YK");
    interlaced.interlaced = true;
    QTest::newRow("interlaced rows") << QSize(2, 10) << QList {interlaced}
                                     << QStringList {"KK/RR/BB/GG/YY/KR/RB/BG/GY/YK"};
    QTest::newRow("a square composed") << QSize(3, 3)
                                       << QList {image({0, 0, 3, 3}, "RRR/RRR/RRR", 2), image({1, 1, 2, 2}, "BB/BB")}
                                       << QStringList {"RRR/RRR/RRR", ".../.BB/.BB"};
}

void TestGifDecoder::framesComposeAsBrowsersShowThem()
{
    QFETCH(QSize, screen);
    QFETCH(QList<GifBlocks::Image>, images);
    QFETCH(QStringList, expected);
    const Decoded decoded = decode(GifBlocks::write(screen, images));
    QCOMPARE(decoded.pictures, expected);
    QCOMPARE(decoded.end, GifDecoder::End::trailer);
}

void TestGifDecoder::brokenFilesGiveTheirFramesUpToTheBreak_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<GifDecoder::End>("end");
    const QSize row(4, 1);
    const GifBlocks::Image yellow = image({0, 0, 4, 1}, "YYYY");
    GifBlocks::Image badCode = image({0, 0, 4, 1}, "RBGR");
    badCode.lzw = GifBlocks::nineBitCodes({256, 1, 2, 3, 400, 1, 257});
    QTest::newRow("a code past the table")
        << GifBlocks::write(row, {yellow, badCode, yellow}) << QStringList {"YYYY", "RBGY"} << GifDecoder::End::broken;
    GifBlocks::Image early = image({0, 0, 4, 1}, "RBGR");
    early.lzw = GifBlocks::nineBitCodes({256, 1, 257});
    QTest::newRow("the end code before the last pixel")
        << GifBlocks::write(row, {yellow, early, image({3, 0, 1, 1}, "G")}) << QStringList {"YYYY", "RYYY", "RYYG"}
        << GifDecoder::End::trailer;
    GifBlocks::Image afterClear = image({0, 0, 4, 1}, "RBGR");
    afterClear.lzw = GifBlocks::nineBitCodes({256, 259, 1, 257});
    QTest::newRow("a table code right after a clear")
        << GifBlocks::write(row, {yellow, afterClear}) << QStringList {"YYYY", "YYYY"} << GifDecoder::End::broken;
    // A 16 × 16 frame cut halfway through its data: its upper rows drawn, the rest as before.
    QByteArray cut
        = GifBlocks::write(QSize(16, 16), {GifBlocks::filled({0, 0, 16, 16}, 4), GifBlocks::filled({0, 0, 16, 16}, 1)});
    const qsizetype second = GifBlocks::imageOffsets(cut).at(1);
    cut.truncate(second + (cut.size() - second) / 2);
    const QString yellowRows = QStringList(16, QString(16, 'Y')).join('/');
    QString halfRed = yellowRows;
    halfRed.replace(0, 17 * 4, QStringList(4, QString(16, 'R')).join('/') + '/');
    QTest::newRow("cut in its second frame") << cut << QStringList {yellowRows, halfRed} << GifDecoder::End::cut;
    QByteArray noTrailer = GifBlocks::write(row, {yellow});
    noTrailer.chop(1);
    QTest::newRow("no trailer") << noTrailer << QStringList {"YYYY"} << GifDecoder::End::cut;
    QTest::newRow("a byte that starts no block")
        << GifBlocks::write(row, {yellow}).chopped(1) + QByteArray("\x99") + GifBlocks::write(row, {yellow}).right(40)
        << QStringList {"YYYY"} << GifDecoder::End::trailer;
}

// Browsers show the frames before the break, and the frame it breaks in as far
// as its data went; nothing after it.
void TestGifDecoder::brokenFilesGiveTheirFramesUpToTheBreak()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(GifDecoder::End, end);
    const Decoded decoded = decode(bytes);
    if (QTest::currentDataTag() == QByteArray("cut in its second frame")) {
        // Where in its rows the data stops is the encoder's business: the top is drawn, the bottom is not.
        QCOMPARE(decoded.pictures.size(), 2);
        QCOMPARE(decoded.pictures.first(), expected.first());
        QCOMPARE(decoded.pictures.at(1).left(16 * 4 + 3), expected.at(1).left(16 * 4 + 3));
        QCOMPARE(decoded.pictures.at(1).right(16), QString(16, 'Y'));
    } else {
        QCOMPARE(decoded.pictures, expected);
    }
    QCOMPARE(decoded.end, end);
}

// Every prefix of a file with a local palette, an interlaced frame, a restoring
// frame and a loop block reads without touching memory it should not (the
// sanitizer build says so), never giving more frames than the whole file.
void TestGifDecoder::everyCutOfAFileReadsSafely()
{
    GifBlocks::Image interlaced = image({1, 0, 3, 9}, "RBG/BGR/GRB/RBG/BGR/GRB/RBG/BGR/GRB", 3);
    interlaced.interlaced = true;
    const QByteArray whole = GifBlocks::write(
        QSize(5, 9),
        {image({0, 0, 5, 1}, "RRRRR", 2), interlaced, image({2, 2, 2, 2}, "YY/YY"), image({9, 9, 1, 1}, "K")});
    const Decoded full = decode(whole);
    QCOMPARE(full.pictures.size(), 4);
    for (qsizetype length = 0; length < whole.size(); ++length) {
        const Decoded part = decode(whole.left(length));
        QVERIFY2(part.pictures.size() <= full.pictures.size(), qPrintable(QString::number(length)));
        QVERIFY2(part.end == GifDecoder::End::cut || part.end == GifDecoder::End::noGif,
                 qPrintable(QString::number(length)));
        // A frame whose data came whole shows as in the whole file.
        for (qsizetype i = 0; i + 1 < part.pictures.size(); ++i)
            QCOMPARE(part.pictures.at(i), full.pictures.at(i));
    }
}

void TestGifDecoder::hostileFilesReadSafely_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frames");
    QTest::addColumn<GifDecoder::End>("end");
    const QSize row(4, 1);
    // A frame that states 65535 × 65535 pixels on a screen of four, with data for few.
    QByteArray huge = GifBlocks::write(row, {image({0, 0, 4, 1}, "RRRR")});
    const qsizetype at = GifBlocks::imageOffsets(huge).first();
    huge[at + 5] = huge[at + 6] = huge[at + 7] = huge[at + 8] = char(0xFF);
    QTest::newRow("a frame of 65535 × 65535") << huge << 1 << GifDecoder::End::trailer;
    for (const int bits : {0, 12, 255}) {
        QByteArray wrongBits = GifBlocks::write(row, {image({0, 0, 4, 1}, "RRRR")});
        wrongBits[GifBlocks::imageOffsets(wrongBits).first() + 10] = char(bits);
        QTest::addRow("a minimum code size of %d", bits) << wrongBits << 1 << GifDecoder::End::broken;
    }
    // Codes that make every string of the table as long as it gets, far past the pixels wanted.
    QList<int> growing {256, 1};
    for (int code = 258; code < 511; ++code)
        growing << code;
    GifBlocks::Image longStrings = image({0, 0, 4, 1}, "RRRR");
    longStrings.lzw = GifBlocks::nineBitCodes(growing);
    QTest::newRow("strings far longer than the frame")
        << GifBlocks::write(row, {longStrings}) << 1 << GifDecoder::End::trailer;
    QTest::newRow("a header alone") << QByteArray("GIF89a") << 0 << GifDecoder::End::cut;
    QTest::newRow("no GIF") << QByteArray("\x89PNG\r\n\x1A\n0000000000") << 0 << GifDecoder::End::noGif;
    QTest::newRow("a screen of 0 × 0") << GifBlocks::write({0, 0}, {image({0, 0, 1, 1}, "R")}) << 0
                                       << GifDecoder::End::emptyScreen;
}

void TestGifDecoder::hostileFilesReadSafely()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, frames);
    QFETCH(GifDecoder::End, end);
    const Decoded decoded = decode(bytes);
    QCOMPARE(decoded.pictures.size(), frames);
    QCOMPARE(decoded.end, end);
}

void TestGifDecoder::canvasesPastTheBoundAreRefused()
{
    // 65535 × 65535 is 16 GiB of canvas: refused before anything is allocated.
    const Decoded vast = decode(GifBlocks::write({65535, 65535}, {image({0, 0, 1, 1}, "R")}));
    QCOMPARE(vast.pictures.size(), 0);
    QCOMPARE(vast.end, GifDecoder::End::tooLarge);
    // The canvas fits alone; a frame that restores it needs a copy beside it, which does not.
    const QByteArray restoring = GifBlocks::write(
        {100, 100}, {image({0, 0, 1, 1}, "R"), image({0, 0, 1, 1}, "B", 3), image({0, 0, 1, 1}, "G")});
    const Decoded bounded = decode(restoring, 100 * 100 * 4 + 100);
    QCOMPARE(bounded.pictures.size(), 1);
    QCOMPARE(bounded.end, GifDecoder::End::tooLarge);
    QCOMPARE(decode(restoring).pictures.size(), 3);
}

void TestGifDecoder::delaysAndLoopCountAreRead()
{
    const Decoded decoded
        = decode(GifBlocks::write({2, 1}, {image({0, 0, 2, 1}, "RR", 1, 7), image({0, 0, 2, 1}, "BB", 1, 0)}));
    QCOMPARE(decoded.delays, (QList<int> {7, 0}));
    QCOMPARE(decoded.loopCount, std::optional<int>(0));
}

void TestGifDecoder::animationReadersGetTheComposedFrames_data()
{
    QTest::addColumn<int>("loopBlock"); // -1: none
    QTest::addColumn<int>("plays"); // as readFrames says: 0 for ever
    QTest::newRow("for ever") << 0 << 0;
    QTest::newRow("two repeats") << 2 << 3;
    QTest::newRow("no loop block") << -1 << 1;
}

// ImageDecoder's animation readers (WebP and animated PNG outputs) get the frames
// as browsers compose them, held as players hold them, and how often they play.
void TestGifDecoder::animationReadersGetTheComposedFrames()
{
    QFETCH(int, loopBlock);
    QFETCH(int, plays);
    QByteArray bytes = GifBlocks::write({4, 1}, {image({0, 0, 4, 1}, "RRRR", 3, 7), image({1, 0, 1, 1}, "B", 1, 0)});
    const qsizetype loop = bytes.indexOf("NETSCAPE2.0");
    QVERIFY(loop > 0);
    if (loopBlock < 0)
        bytes.remove(loop - 3, 3 + 11 + 5);
    else
        bytes[loop + 13] = char(loopBlock);
    QTemporaryDir dir;
    const QString path = dir.filePath("anim.gif");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    int loopCount = -1;
    QStringList pictures;
    QList<int> durations;
    QString error;
    QVERIFY2(ImageDecoder::readFrames(
                 path, &loopCount,
                 [&](const QImage &frame, int ms) {
                     pictures << picture(frame);
                     durations << ms;
                     return true;
                 },
                 &error),
             qPrintable(error));
    QCOMPARE(pictures, (QStringList {"RRRR", ".B.."}));
    QCOMPARE(durations, (QList<int> {70, 100})); // a delay under 2 cs stays 100 ms
    QCOMPARE(loopCount, plays);
    QCOMPARE(picture(ImageDecoder::read(path)), QString("RRRR"));
}

QTEST_GUILESS_MAIN(TestGifDecoder)
#include "tst_gifdecoder.moc"
