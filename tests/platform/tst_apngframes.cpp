/*
 * Passes small animations through the APNG reader and writer and holds the frames against ffmpeg's
 * with difference(). For the reader, makeAnimation() has ffmpeg encode a file which readFrames()
 * and decodedByFFmpeg() then both decode. For the writer, painted frames go through add() and
 * finish(), and ffmpeg decodes the bytes. The remaining tests damage a file or change a frame's
 * size and expect a refusal. The files lie in a temporary folder that init() makes anew for each
 * test.
 */
#include "platform/apngreader.h"
#include "platform/apngwriter.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

// Animated PNGs read and written frame by frame, judged by ffmpeg's APNG
// decoder: the same pixels in every frame, the same durations and plays.
class TestApngFrames : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readerShowsWhatFFmpegShows_data();
    void readerShowsWhatFFmpegShows();
    void readerRefusesAnAnimationThatIsShort_data();
    void readerRefusesAnAnimationThatIsShort();
    void writtenFramesReadBackInFFmpeg_data();
    void writtenFramesReadBackInFFmpeg();
    void writerRefusesAFrameOfAnotherSize();

private:
    // Both lists are empty when ffprobe or ffmpeg could not be run to a good end, so callers
    // compare the counts before they use an index.
    struct Decoded
    {
        QList<QImage> frames; // RGBA8888, not premultiplied
        QList<int> durationsMs;
    };
    // Every frame of an animated PNG as ffmpeg's APNG demuxer and decoder give it,
    // once each, whatever its duration.
    Decoded decodedByFFmpeg(const QString &path);
    // The animation made by ffmpeg from a lavfi source, played `plays` times.
    QString makeAnimation(const QString &name, const QString &source, int plays);
    // The first difference between two frames, empty when they show the same: the
    // colour of a fully transparent pixel does not count.
    static QString difference(const QImage &a, const QImage &b);

    // Replacing the pointer in init() deletes the folder of the test before, with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestApngFrames::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

TestApngFrames::Decoded TestApngFrames::decodedByFFmpeg(const QString &path)
{
    QString text;
    if (!Fixtures::run(Fixtures::toolPath("ffprobe"),
                       {"-v", "error", "-f", "apng", "-select_streams", "v:0", "-show_entries",
                        "stream=width,height:packet=duration_time", "-of", "csv=p=0", path},
                       &text))
        return {};
    Decoded decoded;
    QSize size;
    // Lines are told apart by their number of fields, not by their order: "64,48" is the stream's
    // size, while a packet's line holds one duration, as 0.2 seconds for 200 ms. Rounding keeps a
    // product just below a whole number from losing a millisecond.
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(',');
        if (fields.size() == 2)
            size = QSize(fields[0].toInt(), fields[1].toInt());
        else
            decoded.durationsMs << qRound(fields[0].toDouble() * 1000);
    }
    const QString raw = m_dir->filePath("frames.rgba");
    // Without a size the raw output cannot be split, and frameBytes would be 0, so the loop below
    // would not advance. The passthrough mode keeps ffmpeg from repeating or dropping frames to
    // hold a steady rate, which would break the match between frames and durations.
    if (size.isEmpty()
        || !Fixtures::run(Fixtures::toolPath("ffmpeg"),
                          {"-v", "error", "-y", "-f", "apng", "-i", path, "-fps_mode", "passthrough", "-f", "rawvideo",
                           "-pix_fmt", "rgba", raw}))
        return {};
    const QByteArray bytes = Fixtures::readFile(raw);
    // The raw file is bare pixels, four bytes each, without headers: a 64x48 frame takes 64 * 48 *
    // 4 = 12288 bytes, and five of them 61440. The loop leaves out a tail shorter than a frame. A
    // QImage built on foreign memory does not own it, hence the copy() before bytes goes out of
    // scope.
    const qsizetype frameBytes = qsizetype(size.width()) * size.height() * 4;
    for (qsizetype at = 0; at + frameBytes <= bytes.size(); at += frameBytes)
        decoded.frames << QImage(reinterpret_cast<const uchar *>(bytes.constData() + at), size.width(), size.height(),
                                 size.width() * 4, QImage::Format_RGBA8888)
                              .copy();
    return decoded;
}

QString TestApngFrames::makeAnimation(const QString &name, const QString &source, int plays)
{
    const QString path = m_dir->filePath(name);
    // An empty path tells the caller that ffmpeg failed. In APNG a play count of 0 means for ever.
    return Fixtures::run(
               Fixtures::toolPath("ffmpeg"),
               {"-v", "error", "-y", "-f", "lavfi", "-i", source, "-f", "apng", "-plays", QString::number(plays), path})
        ? path
        : QString();
}

QString TestApngFrames::difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    // One common format for both sides, so that only the colours count and not how the reader, the
    // writer's input or ffmpeg lay out their pixels.
    const QImage left = a.convertToFormat(QImage::Format_RGBA8888);
    const QImage right = b.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb l = left.pixel(x, y);
            const QRgb r = right.pixel(x, y);
            // Alpha must agree exactly, colour only where something shows: 00ff0000 equals
            // 00000000, but 80ff0000 differs from 80fe0000. The values are reported in
            // hexadecimal, alpha first.
            if (qAlpha(l) != qAlpha(r) || (qAlpha(l) > 0 && l != r))
                return QStringLiteral("(%1, %2): %3 against %4").arg(x).arg(y).arg(l, 8, 16).arg(r, 8, 16);
        }
    }
    return {};
}

void TestApngFrames::readerShowsWhatFFmpegShows_data()
{
    // ffmpeg's encoder writes the frames after the first as the part that changed,
    // drawn over the frame before or replacing it, and clears or restores what it
    // covered as suits it best.
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("plays");
    QTest::newRow("opaque, for ever") << "testsrc=size=64x48:rate=5,trim=end_frame=5" << 0;
    // The window is 16 columns wide and moves by 9: columns 0 to 15 in frame 0, 9 to 24 in frame
    // 1. Columns 0 to 8 thus have to turn opaque again while new ones turn transparent.
    QTest::newRow("a transparent window that moves, three plays")
        << "testsrc=size=64x48:rate=4,trim=end_frame=6,format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':"
           "a='if(between(X,N*9,N*9+15),0,255)'"
        << 3;
    // The top 0, 10 and 20 rows are transparent in the first three frames, then the cycle starts
    // over with a fully opaque one. A third of a second per frame also has to round to the same
    // milliseconds on both sides.
    QTest::newRow("transparency that grows, then comes back")
        << "testsrc=size=48x32:rate=3,trim=end_frame=6,format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':"
           "a='if(lt(Y,mod(N,3)*10),0,255)'"
        << 1;
    QTest::newRow("grey") << "testsrc=size=32x32:rate=10,trim=end_frame=4,format=gray" << 0;
}

void TestApngFrames::readerShowsWhatFFmpegShows()
{
    QFETCH(QString, source);
    QFETCH(int, plays);
    const QString path = makeAnimation("anim.png", source, plays);
    QVERIFY(!path.isEmpty());
    const Decoded expected = decodedByFFmpeg(path);
    // Keeps a failed decoding, which gives no frames, or a still picture from passing as an
    // animation.
    QVERIFY(expected.frames.size() > 1);

    QList<QImage> frames;
    QList<int> durations;
    // No row expects -1, so the reader has to fill in the count itself.
    int loopCount = -1;
    QString error;
    QVERIFY2(ApngReader::readFrames(
                 path, &loopCount,
                 [&](const QImage &frame, int durationMs) {
                     // A deep copy, so the kept frame does not depend on memory the reader may use
                     // again for the next one.
                     frames << frame.copy();
                     durations << durationMs;
                     return true;
                 },
                 &error),
             qPrintable(error));
    QCOMPARE(loopCount, plays);
    QCOMPARE(durations, expected.durationsMs);
    // Equal counts also make the index into expected.frames valid in the loop below.
    QCOMPARE(frames.size(), expected.frames.size());
    for (qsizetype i = 0; i < frames.size(); ++i)
        QVERIFY2(difference(frames[i], expected.frames[i]).isEmpty(),
                 qPrintable(QString("frame %1: %2").arg(i + 1).arg(difference(frames[i], expected.frames[i]))));
}

void TestApngFrames::readerRefusesAnAnimationThatIsShort_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut in half") << "cut";
    QTest::newRow("announces a frame it does not hold") << "announced";
    QTest::newRow("a changed byte in a frame") << "flipped";
}

// An animation that cannot be read whole fails: a shorter one would pass for it.
void TestApngFrames::readerRefusesAnAnimationThatIsShort()
{
    QFETCH(QString, damage);
    const QString path = makeAnimation("short.png", "testsrc=size=64x48:rate=5,trim=end_frame=5", 0);
    QVERIFY(!path.isEmpty());
    QByteArray bytes = Fixtures::readFile(path);
    if (damage == "cut") {
        // Half the file loses the later chunks, the closing IEND among them.
        bytes.truncate(bytes.size() / 2);
    } else if (damage == "announced") {
        // The acTL chunk's frame count, and its checksum over type and data.
        const qsizetype at = bytes.indexOf("acTL");
        QVERIFY(at > 0);
        // Counted from the chunk's type name, the frame count is at +4, the plays at +8 and the
        // checksum at +12. Five frames become six announced, while the frames themselves stay as
        // they are.
        qToBigEndian<quint32>(qFromBigEndian<quint32>(bytes.constData() + at + 4) + 1, bytes.data() + at + 4);
        // The sum covers 12 bytes, four of type and eight of data, but not the length before them.
        // It has to be renewed, or the reader could refuse the file for its checksum and the
        // missing frame would go untested.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(bytes.constData() + at), 12);
        qToBigEndian<quint32>(quint32(crc), bytes.data() + at + 12);
    } else {
        const qsizetype at = bytes.lastIndexOf("fdAT");
        QVERIFY(at > 0);
        // The four bytes after the type name are the sequence number, so +10 is the third byte of
        // compressed data. The exclusive-or flips one bit, which changes the byte whatever it was,
        // and the chunk's checksum is left as it stood.
        bytes[at + 10] = char(bytes[at + 10] ^ 0x40);
    }
    QVERIFY(Fixtures::writeFile(path, bytes));

    int frames = 0;
    QString error;
    // Null for the loop count has to be accepted. Frames before the damage may still reach the
    // callback, so only the return value tells that the animation is not whole.
    QVERIFY(!ApngReader::readFrames(
        path, nullptr,
        [&](const QImage &, int) {
            ++frames;
            return true;
        },
        &error));
    // The message names the file but must not give away the folder it lies in.
    QVERIFY2(error.contains("“short.png”") && !error.contains(m_dir->path()), qPrintable(error));
    QVERIFY(frames < 6);
}

void TestApngFrames::writtenFramesReadBackInFFmpeg_data()
{
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<int>("plays");
    QTest::newRow("transparent, for ever") << true << QList<int> {100, 40, 250} << 0;
    QTest::newRow("opaque, twice") << false << QList<int> {1000, 20} << 2;
    // Past 65,535 ms the duration is written in hundredths of a second.
    QTest::newRow("a frame of 70 seconds") << true << QList<int> {70000, 500} << 1;
}

void TestApngFrames::writtenFramesReadBackInFFmpeg()
{
    QFETCH(bool, alpha);
    QFETCH(QList<int>, durations);
    QFETCH(int, plays);
    QList<QImage> frames;
    for (qsizetype i = 0; i < durations.size(); ++i) {
        QImage frame(40, 30, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        // Hues 0, 90 and 180 make the whole area differ from frame to frame, not just the square.
        frame.fill(QColor::fromHsv(int(i) * 90, 200, 220));
        QPainter painter(&frame);
        // The default mode blends, and blending a transparent colour changes nothing; Source
        // writes it over the fill and so makes the hole.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // A square that moves, transparent where the frame has transparency.
        painter.fillRect(QRect(int(i) * 8, 5, 12, 12), alpha ? QColor(Qt::transparent) : QColor(Qt::black));
        // Painting has to end before the image is shared with the list.
        painter.end();
        frames << frame;
    }
    ApngWriter writer(plays);
    for (qsizetype i = 0; i < frames.size(); ++i)
        QVERIFY(writer.add(frames[i], durations[i]));
    const QByteArray bytes = writer.finish();
    QVERIFY(!bytes.isEmpty());
    const QString path = m_dir->filePath("written.png");
    QVERIFY(Fixtures::writeFile(path, bytes));

    const Decoded decoded = decodedByFFmpeg(path);
    // Durations must come back exactly. 70000 ms is too much for APNG's 16-bit numerator, but 7000
    // hundredths fit and still mean 70 seconds.
    QCOMPARE(decoded.durationsMs, durations);
    QCOMPARE(decoded.frames.size(), frames.size());
    for (qsizetype i = 0; i < frames.size(); ++i)
        QVERIFY2(difference(decoded.frames[i], frames[i]).isEmpty(),
                 qPrintable(QString("frame %1: %2").arg(i + 1).arg(difference(decoded.frames[i], frames[i]))));
    // IHDR's colour type: RGBA only where a frame has transparency; acTL's plays.
    QCOMPARE(int(bytes[25]), alpha ? 6 : 2);
    // The control chunk has to precede the first IDAT, or decoders take the file for a still
    // picture.
    const qsizetype control = bytes.indexOf("acTL");
    QVERIFY(control > 0 && control < bytes.indexOf("IDAT"));
    // Skips the type name and the frame count, four bytes each, to reach the plays.
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + control + 8), quint32(plays));
}

void TestApngFrames::writerRefusesAFrameOfAnotherSize()
{
    QImage frame(40, 30, QImage::Format_RGB32);
    frame.fill(Qt::red);
    ApngWriter writer(0);
    QVERIFY(writer.add(frame, 100));
    QVERIFY(!writer.add(frame.scaled(20, 15), 100));
    // One refused frame spoils the writer for good: even a frame of the right size is turned down
    // afterwards, and finish() gives nothing. A caller that overlooked the refusal thus cannot
    // save an animation with a frame missing.
    QVERIFY(!writer.add(frame, 100));
    QVERIFY(writer.finish().isEmpty());
}

QTEST_GUILESS_MAIN(TestApngFrames)
#include "tst_apngframes.moc"
