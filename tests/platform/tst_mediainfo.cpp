#include "platform/mediainfo.h"
#include "support/fixtures.h"
#include "support/streamedsamples.h"
#include "support/videosamples.h"
#include "support/wholesamples.h"

#include <QTemporaryDir>
#include <QtTest>

// What libavformat reads from media files in process.
class TestMediaInfo : public QObject
{
    Q_OBJECT

private slots:
    void pictureSpanIsWhatTheDataHolds_data();
    void pictureSpanIsWhatTheDataHolds();
    void trackSpanIsWhatADecoderShows_data();
    void trackSpanIsWhatADecoderShows();
    void trackSpanIsWhatAPlayerPresents_data();
    void trackSpanIsWhatAPlayerPresents();
    void decodesBeyondReadsTheData_data();
    void decodesBeyondReadsTheData();
    void decodedSoundSpanCountsTheSamples_data();
    void decodedSoundSpanCountsTheSamples();
    void frameAtIsThePicture_data();
    void frameAtIsThePicture();

private:
    QTemporaryDir m_dir;
};

void TestMediaInfo::pictureSpanIsWhatTheDataHolds_data()
{
    // ffmpeg's arguments for a 3-second file (the name last), the share of its
    // bytes that is kept, and the seconds its packets span (±0.15).
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("seconds");
    const QStringList picture {"-f", "lavfi", "-i", "testsrc=size=96x64:rate=10:duration=3"};
    const QStringList sound {"-f", "lavfi", "-i", "sine=duration=3"};
    const QStringList h264 {"-c:v", "libx264", "-preset", "ultrafast"};
    QTest::newRow("GIF, which states no length") << picture + QStringList {"clip.gif"} << 1.0 << 3.0;
    QTest::newRow("MP4 with sound") << picture + sound + h264 + QStringList {"clip.mp4"} << 1.0 << 3.0;
    QTest::newRow("WebM written live, without a duration")
        << picture + QStringList {"-c:v", "libvpx", "-deadline", "realtime", "-live", "1", "live.webm"} << 1.0 << 3.0;
    // The header still states 3 seconds; the packets end where the data does.
    QTest::newRow("MP4 cut at half, index at the front")
        << picture + h264 + QStringList {"-movflags", "+faststart", "cut.mp4"} << 0.5 << 1.5;
    // Long enough to be read at its ends, where the index lists packets the file has lost.
    QTest::newRow("MP4 of many packets cut at half, index at the front")
        << QStringList {"-f", "lavfi", "-i", "testsrc=size=96x64:rate=10:duration=12"} + h264
            + QStringList {"-movflags", "+faststart", "longcut.mp4"}
        << 0.5 << 6.0;
}

void TestMediaInfo::pictureSpanIsWhatTheDataHolds()
{
    QFETCH(QStringList, arguments);
    QFETCH(double, share);
    QFETCH(double, seconds);
    arguments.last() = m_dir.filePath(arguments.last());
    QVERIFY(Fixtures::run("ffmpeg", QStringList {"-nostdin", "-loglevel", "error", "-y"} + arguments));
    const QString path = arguments.last();
    if (share < 1) {
        QByteArray bytes = Fixtures::readFile(path);
        bytes.truncate(qsizetype(bytes.size() * share));
        QVERIFY(Fixtures::writeFile(path, bytes));
    }
    QString error;
    const std::optional<MediaInfo::TrackSpan> span = MediaInfo::trackSpan(path, MediaInfo::Track::picture, &error);
    QVERIFY2(span, qPrintable(error));
    QVERIFY2(std::abs(span->seconds - seconds) <= 0.15 + (share < 1 ? 0.5 : 0),
             qPrintable(QString::number(span->seconds)));
}

Q_DECLARE_METATYPE(MediaInfo::Track)
Q_DECLARE_METATYPE(WholeSamples::Sample)
Q_DECLARE_METATYPE(VideoSamples::Sample)

void TestMediaInfo::trackSpanIsWhatADecoderShows_data()
{
    // A sample, the track measured, and the seconds it spans (±0.15).
    QTest::addColumn<QString>("name");
    QTest::addColumn<MediaInfo::Track>("track");
    QTest::addColumn<double>("seconds");
    QTest::newRow("picture that ends before the sound") << "longsound.mp4" << MediaInfo::Track::picture << 1.5;
    QTest::newRow("sound that goes on after the picture") << "longsound.mp4" << MediaInfo::Track::sound << 3.0;
    // Its packets start 0.4 s in, inside a group of pictures; the next key frame
    // comes at 1 s, and the packets end at 2.7 s.
    QTest::newRow("picture of a recording started inside a group")
        << "recording.ts" << MediaInfo::Track::picture << 1.7;
}

void TestMediaInfo::trackSpanIsWhatADecoderShows()
{
    QFETCH(QString, name);
    QFETCH(MediaInfo::Track, track);
    QFETCH(double, seconds);
    QList<VideoSamples::Sample> samples = VideoSamples::cuttable() + VideoSamples::loose();
    const auto sample = std::find_if(samples.begin(), samples.end(), [&](const auto &s) { return s.name == name; });
    QVERIFY(sample != samples.end());
    const QString path = VideoSamples::make(m_dir.path(), *sample);
    QVERIFY(!path.isEmpty());
    QString error;
    const std::optional<MediaInfo::TrackSpan> span = MediaInfo::trackSpan(path, track, &error);
    QVERIFY2(span, qPrintable(error));
    QVERIFY2(std::abs(span->seconds - seconds) <= 0.15, qPrintable(QString::number(span->seconds)));
    QVERIFY(span->packetSeconds > 0 && span->packetSeconds < 0.2);
}

void TestMediaInfo::trackSpanIsWhatAPlayerPresents_data()
{
    QTest::addColumn<WholeSamples::Sample>("sample");
    QTest::addColumn<MediaInfo::Track>("track");
    for (const WholeSamples::Sample &sample : WholeSamples::all()) {
        QTest::addRow("picture of %s", qPrintable(sample.name)) << sample << MediaInfo::Track::picture;
        QTest::addRow("sound of %s", qPrintable(sample.name)) << sample << MediaInfo::Track::sound;
    }
}

// Pre-roll an edit list hides is not counted, a clock's jump is not a length,
// and packets without a timestamp still last.
void TestMediaInfo::trackSpanIsWhatAPlayerPresents()
{
    QFETCH(WholeSamples::Sample, sample);
    QFETCH(MediaInfo::Track, track);
    const QString path = QFile::exists(m_dir.filePath(sample.name)) ? m_dir.filePath(sample.name)
                                                                    : WholeSamples::make(m_dir.path(), sample);
    QVERIFY(!path.isEmpty());
    QString error;
    const std::optional<MediaInfo::TrackSpan> span = MediaInfo::trackSpan(path, track, &error);
    QVERIFY2(span, qPrintable(error));
    QVERIFY2(std::abs(span->seconds - sample.seconds) <= 0.15, qPrintable(QString::number(span->seconds)));
}

void TestMediaInfo::decodesBeyondReadsTheData_data()
{
    // A sample, the track, and whether it decodes past 2.25 of its 3 seconds.
    QTest::addColumn<VideoSamples::Sample>("sample");
    QTest::addColumn<MediaInfo::Track>("track");
    QTest::addColumn<bool>("decodes");
    const VideoSamples::Sample whole = VideoSamples::cuttable().first();
    for (const MediaInfo::Track track : {MediaInfo::Track::picture, MediaInfo::Track::sound}) {
        const char *kind = track == MediaInfo::Track::picture ? "picture" : "sound";
        QTest::addRow("%s of a whole file", kind) << whole << track << true;
        // Every packet is indexed, but from the middle on they hold nothing.
        QTest::addRow("%s of a file blank from its middle", kind) << VideoSamples::blanked() << track << false;
    }
    // No index: a seek lands between key frames, where a decoder shows nothing.
    const VideoSamples::Sample oneKey {"onekey.ts",
                                       {"-c:v", "libx264", "-preset", "ultrafast", "-g", "1000", "-c:a", "aac"},
                                       VideoSamples::Shape::plain,
                                       3,
                                       3,
                                       false};
    QTest::newRow("picture of a transport stream with one key frame") << oneKey << MediaInfo::Track::picture << true;
}

void TestMediaInfo::decodesBeyondReadsTheData()
{
    QFETCH(VideoSamples::Sample, sample);
    QFETCH(MediaInfo::Track, track);
    QFETCH(bool, decodes);
    const QString path = QFile::exists(m_dir.filePath(sample.name)) ? m_dir.filePath(sample.name)
                                                                    : VideoSamples::make(m_dir.path(), sample);
    QVERIFY(!path.isEmpty());
    QString error;
    const std::optional<bool> beyond = MediaInfo::decodesBeyond(path, track, 2.25, &error);
    QVERIFY2(beyond, qPrintable(error));
    QCOMPARE(*beyond, decodes);
}

void TestMediaInfo::decodedSoundSpanCountsTheSamples_data()
{
    // ffmpeg's arguments for a file of a 3-second picture and sound (the name
    // last), and the seconds of its sound (±0.1), or -1 where it has none.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("seconds");
    const QStringList mpeg4 {"-c:v", "mpeg4"};
    // The AVI reader states minutes for a second of these.
    QTest::newRow("E-AC-3 in AVI") << mpeg4 + QStringList {"-c:a", "eac3", "eac3.avi"} << 3.0;
    QTest::newRow("DTS in AVI") << mpeg4 + QStringList {"-c:a", "dca", "-strict", "-2", "dts.avi"} << 3.0;
    QTest::newRow("AAC in MP4") << mpeg4 + QStringList {"-c:a", "aac", "aac.mp4"} << 3.0;
    QTest::newRow("no sound") << mpeg4 + QStringList {"-an", "silent.avi"} << -1.0;
}

void TestMediaInfo::decodedSoundSpanCountsTheSamples()
{
    QFETCH(QStringList, arguments);
    QFETCH(double, seconds);
    const QString path = m_dir.filePath(arguments.takeLast());
    QString messages;
    QVERIFY2(Fixtures::run("ffmpeg",
                           QStringList {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                        "testsrc=size=96x64:rate=10:duration=3", "-f", "lavfi", "-i",
                                        "sine=sample_rate=48000:duration=3"}
                               + arguments + QStringList {path},
                           &messages),
             qPrintable(messages));
    QString error;
    const std::optional<MediaInfo::TrackSpan> span = MediaInfo::decodedSoundSpan(path, &error);
    if (seconds < 0) {
        QVERIFY(!span);
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(span, qPrintable(error));
    QVERIFY2(std::abs(span->seconds - seconds) <= 0.1, qPrintable(QString::number(span->seconds)));
    QVERIFY(span->packetSeconds > 0 && span->packetSeconds < 0.1);
}

Q_DECLARE_METATYPE(StreamedSamples::Sample)

void TestMediaInfo::frameAtIsThePicture_data()
{
    QTest::addColumn<StreamedSamples::Sample>("sample");
    QTest::addColumn<double>("seconds");
    for (const StreamedSamples::Sample &sample : StreamedSamples::all()) {
        QTest::addRow("first frame of %s", qPrintable(sample.name)) << sample << 0.0;
        QTest::addRow("frame at 2 s of %s", qPrintable(sample.name)) << sample << 2.0;
    }
}

// The frame is the one ffmpeg decodes at that time, at its full size, converted
// without a byte of the picture lost or a byte written past it.
void TestMediaInfo::frameAtIsThePicture()
{
    QFETCH(StreamedSamples::Sample, sample);
    QFETCH(double, seconds);
    const QString path = QFile::exists(m_dir.filePath(sample.name)) ? m_dir.filePath(sample.name)
                                                                    : StreamedSamples::make(m_dir.path(), sample);
    QVERIFY(!path.isEmpty());
    const QString reference = m_dir.filePath(sample.name + QString::number(seconds) + ".png");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-ss", QString::number(seconds), "-i", path,
                           "-frames:v", "1", "-pix_fmt", "rgba", reference}));
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGBA8888);
    QVERIFY(!expected.isNull());

    QString error;
    const QImage frame = MediaInfo::frameAt(path, seconds, &error);
    QVERIFY2(!frame.isNull(), qPrintable(error));
    QCOMPARE(frame.size(), QSize(640, 360));
    QCOMPARE(frame.format(), QImage::Format_RGBA8888);
    // Both convert from the same decoded planes; only rounding differs.
    qint64 difference = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const uchar *ours = frame.constScanLine(y);
        const uchar *theirs = expected.constScanLine(y);
        for (int x = 0; x < frame.width() * 4; ++x)
            difference += std::abs(int(ours[x]) - int(theirs[x]));
    }
    const double mean = double(difference) / (frame.width() * frame.height() * 4);
    QVERIFY2(mean < 4, qPrintable(QString::number(mean)));
}

QTEST_GUILESS_MAIN(TestMediaInfo)
#include "tst_mediainfo.moc"
