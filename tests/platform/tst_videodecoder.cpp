#include "platform/videodecoder.h"
#include "support/fileopenwatch.h"
#include "support/fixtures.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <cmath>

#include <sys/stat.h>

namespace {

struct Played
{
    QList<VideoDecoder::Unit> pictures;
    QList<double> soundTimes;
    qint64 soundSamples = 0; // per channel
    float soundPeak = 0;
};

// Every piece up to the end, pictures fitted into `box`.
Played playToEnd(VideoDecoder &decoder, const VideoDecoder::Stream &stream, QSize box)
{
    Played played;
    for (int pieces = 0; pieces < 100000; ++pieces) {
        VideoDecoder::Unit unit = decoder.next(box);
        if (unit.kind == VideoDecoder::Unit::Kind::end)
            break;
        if (unit.kind == VideoDecoder::Unit::Kind::picture) {
            played.pictures << unit;
            continue;
        }
        played.soundTimes << unit.seconds;
        const auto *samples = reinterpret_cast<const float *>(unit.sound.constData());
        const qsizetype count = unit.sound.size() / qsizetype(sizeof(float));
        played.soundSamples += count / stream.channels;
        for (qsizetype i = 0; i < count; ++i)
            played.soundPeak = std::max(played.soundPeak, std::abs(samples[i]));
    }
    return played;
}

} // namespace

// A video decoded for playback as the reader does it: pictures and sound in
// the file's order, fitted and upright; seeks that land on their point; and
// files that name other files or addresses, which open nothing but themselves.
class TestVideoDecoder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsPicturesAndSoundInOrder();
    void seekShowsThePictureAtThePoint_data();
    void seekShowsThePictureAtThePoint();
    void aTurnedVideoComesUpright();
    void filesThatNameOthersOpenNothing_data();
    void filesThatNameOthersOpenNothing();

private:
    QTemporaryDir m_dir;
    QString m_video;
};

void TestVideoDecoder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_video = Fixtures::makeVideo(m_dir.path(), "three.mp4", 3.0, {320, 240}, 1);
    QVERIFY(!m_video.isEmpty());
}

void TestVideoDecoder::playsPicturesAndSoundInOrder()
{
    VideoDecoder::Stream stream;
    const auto decoder = VideoDecoder::open(m_video, &stream);
    QVERIFY2(decoder, qPrintable(stream.error));
    QVERIFY(stream.ok);
    QCOMPARE(stream.size, QSize(320, 240));
    QVERIFY2(qAbs(stream.seconds - 3.0) < 0.1, qPrintable(QString::number(stream.seconds)));
    QVERIFY(stream.hasSound);
    QCOMPARE(stream.sampleRate, 44100);
    QCOMPARE(stream.channels, 1);

    const Played played = playToEnd(*decoder, stream, {160, 100});
    // 25 pictures a second, in their order, each fitted into the box with the video's shape.
    QCOMPARE(played.pictures.size(), 75);
    for (qsizetype i = 0; i < played.pictures.size(); ++i) {
        const VideoDecoder::Unit &unit = played.pictures.at(i);
        QVERIFY2(qAbs(unit.seconds - i * 0.04) < 0.002, qPrintable(QString::number(unit.seconds)));
        QCOMPARE(unit.picture.size(), QSize(133, 100));
        QCOMPARE(unit.picture.format(), QImage::Format_RGBA8888);
    }
    // The test pattern moves: the pictures differ.
    QVERIFY(played.pictures.first().picture != played.pictures.at(10).picture);
    // The sine tone, every sample of it, in order.
    QVERIFY(std::is_sorted(played.soundTimes.begin(), played.soundTimes.end()));
    QVERIFY2(qAbs(played.soundSamples - 3 * 44100) < 2048, qPrintable(QString::number(played.soundSamples)));
    QVERIFY2(played.soundPeak > 0.1f && played.soundPeak <= 1.0f, qPrintable(QString::number(played.soundPeak)));
    // The end stays the end.
    QCOMPARE(decoder->next({160, 100}).kind, VideoDecoder::Unit::Kind::end);
}

void TestVideoDecoder::seekShowsThePictureAtThePoint_data()
{
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("shown");
    QTest::newRow("the start") << 0.0 << 0.0;
    QTest::newRow("on a picture") << 1.2 << 1.2;
    // Between pictures the one from that point on; past the end the last one.
    QTest::newRow("between pictures") << 1.21 << 1.24;
    QTest::newRow("past the end") << 9.0 << 2.96;
}

void TestVideoDecoder::seekShowsThePictureAtThePoint()
{
    QFETCH(double, to);
    QFETCH(double, shown);
    VideoDecoder::Stream stream;
    const auto decoder = VideoDecoder::open(m_video, &stream);
    QVERIFY(decoder);
    // Played a little first: a seek back as well as forward.
    for (int i = 0; i < 30; ++i)
        decoder->next({320, 240});
    decoder->seek(to);
    VideoDecoder::Unit unit;
    do
        unit = decoder->next({320, 240});
    while (unit.kind == VideoDecoder::Unit::Kind::sound);
    QCOMPARE(unit.kind, VideoDecoder::Unit::Kind::picture);
    QVERIFY2(qAbs(unit.seconds - shown) < 0.002, qPrintable(QString::number(unit.seconds)));
    QVERIFY(!unit.picture.isNull());
}

void TestVideoDecoder::aTurnedVideoComesUpright()
{
    const QString turned = m_dir.filePath("turned.mp4");
    QVERIFY(Fixtures::run(Fixtures::toolPath("ffmpeg"),
                          {"-v", "error", "-y", "-i", m_video, "-c", "copy", "-metadata:s:v:0", "rotate=90", turned}));
    VideoDecoder::Stream stream;
    const auto decoder = VideoDecoder::open(turned, &stream);
    QVERIFY(decoder);
    QCOMPARE(stream.size, QSize(240, 320));
    VideoDecoder::Unit unit;
    do
        unit = decoder->next({120, 200});
    while (unit.kind == VideoDecoder::Unit::Kind::sound);
    // Portrait, fitted into the box by its turned shape.
    QCOMPARE(unit.picture.size(), QSize(120, 160));
}

void TestVideoDecoder::filesThatNameOthersOpenNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("refused");
    QTest::newRow("HLS playlist naming an address") << "hls-address" << true;
    QTest::newRow("HLS playlist naming a file beside it") << "hls-file" << true;
    QTest::newRow("HLS playlist after a byte order mark") << "hls-bom" << true;
    QTest::newRow("concat list naming a file beside it") << "concat" << true;
    // A picture whose name reads as a numbered sequence plays as itself, if at all.
    QTest::newRow("numbered image sequence") << "sequence" << false;
    QTest::newRow("text under a video's name") << "text" << true;
    QTest::newRow("FIFO under a video's name") << "fifo" << true;
    QTest::newRow("missing file") << "missing" << true;
}

void TestVideoDecoder::filesThatNameOthersOpenNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        ++connections;
        delete server.nextPendingConnection();
    });
    // What a list would name beside it: a real segment.
    QVERIFY(QFile::copy(m_video, dir.filePath("seg0.ts")));
    const QString path = dir.filePath(kind == "sequence" ? "frame%d.png" : "clip.mp4");
    QByteArray text;
    if (kind == "hls-address" || kind == "hls-bom") {
        text = "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3.0,\nhttp://127.0.0.1:"
            + QByteArray::number(server.serverPort()) + "/seg0.ts\n#EXT-X-ENDLIST\n";
        if (kind == "hls-bom")
            text.prepend("\xEF\xBB\xBF");
    } else if (kind == "hls-file") {
        text = "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3.0,\nseg0.ts\n#EXT-X-ENDLIST\n";
    } else if (kind == "concat") {
        text = "ffconcat version 1.0\nfile seg0.ts\n";
    } else if (kind == "text") {
        text = "not a video at all\n";
    }
    if (kind == "sequence") {
        QVERIFY(!Fixtures::makeImage(dir.path(), "frame1.png").isEmpty());
        QVERIFY(!Fixtures::makeImage(dir.path(), "frame2.png").isEmpty());
        QVERIFY(QFile::copy(dir.filePath("frame1.png"), path));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind != "missing") {
        QVERIFY(Fixtures::writeFile(path, text));
    }
    FileOpenWatch segment(dir.filePath("seg0.ts"));
    FileOpenWatch nextFrame(dir.filePath("frame2.png"));
    QVERIFY(segment.isWatching());

    // Beside this thread's event loop, which answers a connection with a close.
    VideoDecoder::Stream stream;
    QFuture<bool> opened = QtConcurrent::run([&] {
        auto decoder = VideoDecoder::open(path, &stream);
        for (int i = 0; decoder && i < 20; ++i)
            decoder->next({64, 64});
        return decoder != nullptr;
    });
    QTRY_VERIFY_WITH_TIMEOUT(opened.isFinished(), 30000);
    if (refused) {
        QVERIFY(!opened.result());
        QVERIFY(!stream.ok);
        QVERIFY(!stream.error.isEmpty());
    }
    // Whatever would have connected has had its chance.
    QTest::qWait(200);
    QCOMPARE(connections, 0);
    QVERIFY(!segment.touched());
    if (kind == "sequence")
        QVERIFY(!nextFrame.touched());
}

QTEST_MAIN(TestVideoDecoder)
#include "tst_videodecoder.moc"
