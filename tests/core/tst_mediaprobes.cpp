/*
 * Checks what MediaProbes reports about media files: audio tracks, picture size, duration, frame
 * rate, stream maps and thumbnails. Files are read inside the process where possible, and ffmpeg's
 * printed report is the fallback. To tell the two paths apart, tests set a wrong ffmpeg path or a
 * script that prints a fixed report and leaves a marker file. initTestCase makes the clips once,
 * and init puts the real ffmpeg back before each test. The ffmpeg setting, PATH and the fallback
 * time-out belong to the whole process, so a test that changes PATH or the time-out also restores
 * it.
 */
#include "core/mediaprobes.h"
#include "platform/defaults.h"
#include "support/childprocesses.h"
#include "support/fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class MediaProbesTest : public QObject
{
    Q_OBJECT

private:
    // Holds the clips, the scripted ffmpeg and the broken files for the whole run, and deletes
    // them with the test object.
    QTemporaryDir m_dir;
    QString m_silent; // mp4 without audio
    QString m_oneTrack; // mp4 with one tone
    QString m_three; // mkv with three tones
    // Transport stream with one tone; the capital extension checks that case is ignored.
    QString m_ts;

    void setFFmpeg(const QString &path) { Defaults::shared().setValue("ffmpegPath", path); }

    // An "ffmpeg" that prints a fixed report on stderr and notes that it ran.
    QString scriptedFFmpeg(const QString &report)
    {
        const QString dir = m_dir.filePath("fake");
        QDir().mkpath(dir);
        const QString path = dir + "/ffmpeg";
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Quoting 'END' keeps the shell from expanding anything in the report. The marker goes
        // beside the script, found through $0, so it does not depend on the working directory.
        f.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\ncat >&2 <<'END'\n" + report.toUtf8() + "\nEND\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        // Clears the marker of an earlier run, so that scriptRan speaks only of probes made after
        // this call.
        QFile::remove(dir + "/ran");
        return path;
    }
    bool scriptRan() const { return QFile::exists(m_dir.filePath("fake/ran")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The number after the picture size is the count of tones: 0, 1, 3 and 1 for the four
        // clips.
        m_silent = Fixtures::makeVideo(m_dir.path(), "silent.mp4", 1.0, {160, 120}, 0);
        m_oneTrack = Fixtures::makeVideo(m_dir.path(), "one.mp4", 1.0, {160, 120}, 1, {}, {}, 30);
        m_three = Fixtures::makeVideo(m_dir.path(), "three.mkv", 1.0, {160, 120}, 3);
        m_ts = Fixtures::makeVideo(m_dir.path(), "clip.TS", 1.0, {160, 120}, 1);
        QVERIFY(!m_silent.isEmpty() && !m_oneTrack.isEmpty() && !m_three.isEmpty() && !m_ts.isEmpty());
    }

    // Qt Test calls this before every test and every data row, so a path set by one of them does
    // not reach the next.
    void init() { setFFmpeg(Fixtures::toolPath("ffmpeg")); }

    void readsFilesInProcess()
    {
        // A wrong ffmpeg path proves that nothing here needs ffmpeg.
        setFFmpeg("/nonexistent/ffmpeg");
        QVERIFY(MediaProbes::hasAudioTrack(m_oneTrack));
        QVERIFY(!MediaProbes::hasAudioTrack(m_silent));
        QCOMPARE(MediaProbes::videoSize(m_oneTrack), QSizeF(160, 120));
        QCOMPARE(MediaProbes::audioTrackCount(m_three), 3);
        QCOMPARE(MediaProbes::audioTrackCount(m_silent), 0);
        // value_or(0) turns a missing answer into a plain mismatch instead of an access to an
        // empty optional.
        QCOMPARE(MediaProbes::videoFrameRate(m_oneTrack).value_or(0), 30.0f);
        QVERIFY(qAbs(MediaProbes::mediaDuration(m_oneTrack) - 1.0) < 0.1);
        const qint64 audioBytes = MediaProbes::audioTrackByteSize(m_oneTrack);
        // The bounds are wide because the size of one second of encoded audio depends on the
        // encoder.
        QVERIFY2(audioBytes > 1000 && audioBytes < 100000, qPrintable(QString::number(audioBytes)));
        QVERIFY(MediaProbes::audioTrackByteSize(m_three) > audioBytes);
    }

    void silentVideoEstimatesAudioFromDuration()
    {
        const qint64 bytes = MediaProbes::audioTrackByteSize(m_silent);
        // Without audio the size is estimated at 16000 bytes per second, so a clip of exactly 1 s
        // gives 16000. The measured duration is used because the file need not last exactly one
        // second.
        QCOMPARE(bytes, qint64(MediaProbes::mediaDuration(m_silent) * 16000));
        QVERIFY(bytes > 0);
    }

    void noAudioAnswersWithoutFFmpeg()
    {
        // The script claims an audio stream, so falling back by mistake would show twice: as a
        // true answer and as a marker.
        setFFmpeg(scriptedFFmpeg("Stream #0:1: Audio: aac"));
        QVERIFY(!MediaProbes::hasAudioTrack(m_silent));
        QVERIFY(!scriptRan());
    }

    void transportStreamsAskFFmpeg()
    {
        // Even when libavformat knows the duration, ts/mts (any case) take ffmpeg's report.
        setFFmpeg(scriptedFFmpeg("  Duration: 01:00:00.50, start: 1.4, bitrate: 10 kb/s"));
        // One hour plus 0.50 s is 3600.5 s. The clip lasts about one second, so this value can
        // only come from the script.
        QCOMPARE(MediaProbes::mediaDuration(m_ts), 3600.5);
        QVERIFY(scriptRan());
        // With the real ffmpeg the real duration comes back.
        setFFmpeg(Fixtures::toolPath("ffmpeg"));
        QVERIFY(qAbs(MediaProbes::mediaDuration(m_ts) - 1.0) < 0.1);
        // No ffmpeg set and none on PATH.
        const QByteArray path = qgetenv("PATH");
        // This folder is not created, so the search finds nothing. PATH is put back before the
        // result is compared, because a failing QCOMPARE leaves the function at once.
        qputenv("PATH", m_dir.filePath("no-tools").toUtf8());
        setFFmpeg("");
        const double withoutFFmpeg = MediaProbes::mediaDuration(m_ts);
        qputenv("PATH", path);
        QCOMPARE(withoutFFmpeg, 0.0);
    }

    void fallbackReports_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QSizeF>("size");
        // The duration adds up as 0 h, 1 min and 23.45 s, which is 83.45 s.
        QTest::newRow("video and audio")
            << "  Duration: 00:01:23.45, start: 0\n  Stream #0:0: Video: h264 (High), yuv420p, 1280x720 [SAR 1:1]\n"
               "  Stream #0:1: Audio: aac, 48000 Hz"
            << true << 83.45 << QSizeF(1280, 720);
        QTest::newRow("stream and audio on different lines count")
            << "Stream #0:0: Data: none\nsomething Audio: here" << true << 0.0 << QSizeF();
        // 8x8 is passed over and the search goes on to 64x48 on the same line.
        QTest::newRow("size needs two digits a side")
            << "Stream #0:0: Video: rawvideo, 8x8, then 64x48" << false << 0.0 << QSizeF(64, 48);
        QTest::newRow("size on another line than Video")
            << "Stream #0:0: Video: rawvideo\n640x480" << false << 0.0 << QSizeF();
        QTest::newRow("case-insensitive size")
            << "STREAM #0:0: video: vp9, 320X240" << false << 0.0 << QSizeF(320, 240);
        // The report must give hundredths; "00:00:05" without them counts as no duration, hence 0.
        QTest::newRow("duration without hundredths") << "Duration: 00:00:05, start" << false << 0.0 << QSizeF();
    }

    void fallbackReports()
    {
        QFETCH(QString, report);
        QFETCH(bool, audio);
        QFETCH(double, duration);
        QFETCH(QSizeF, size);
        // Bytes that libavformat cannot read send every probe to the fallback.
        const QString garbage = m_dir.filePath("garbage.mp4");
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        setFFmpeg(scriptedFFmpeg(report));
        QCOMPARE(MediaProbes::hasAudioTrack(garbage), audio);
        QCOMPARE(MediaProbes::mediaDuration(garbage), duration);
        QString error;
        const auto probed = MediaProbes::videoSize(garbage, &error);
        // An empty optional becomes the default QSizeF, which is how the rows write "no size".
        QCOMPARE(probed.value_or(QSizeF()), size);
        QVERIFY(error.isEmpty());
        // With no readable tracks the estimate rests on the duration from the report: 83.45 s
        // gives about 1335200 bytes, and no duration gives 0.
        QCOMPARE(MediaProbes::audioTrackByteSize(garbage), qint64(duration * 16000));
        // The track count is not taken from the report: even the row that lists an audio stream
        // gives no count, but an error.
        QVERIFY(!MediaProbes::audioTrackCount(garbage, &error));
        QVERIFY(!error.isEmpty());
    }

    void unreadableFileWithoutFFmpeg_data()
    {
        QTest::addColumn<QString>("ffmpeg");
        QTest::newRow("empty setting") << QString();
        QTest::newRow("missing program") << QString("/nonexistent/ffmpeg");
    }

    void unreadableFileWithoutFFmpeg()
    {
        QFETCH(QString, ffmpeg);
        const QString garbage = m_dir.filePath("garbage.mov");
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a movie");
        f.close();
        setFFmpeg(ffmpeg);
        // Nothing on PATH either: no ffmpeg is found anywhere.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", m_dir.filePath("no-tools").toUtf8());
        // The guard restores PATH on every way out, including the early return of a failed check.
        const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
        QVERIFY(!MediaProbes::hasAudioTrack(garbage));
        QCOMPARE(MediaProbes::mediaDuration(garbage), 0.0);
        QString error;
        QVERIFY(!MediaProbes::videoSize(garbage, &error));
        QVERIFY(!error.isEmpty()); // the start failure reaches the caller
        QCOMPARE(MediaProbes::audioTrackByteSize(garbage), qint64(0));
        // Emptied so that the next check cannot pass on the message left by videoSize.
        error.clear();
        QVERIFY(!MediaProbes::videoFrameRate(garbage, &error));
        QVERIFY(!error.isEmpty());
    }

    void fifoTimesOutAndIsReaped()
    {
        const QString fifo = m_dir.filePath("stuck.mp4");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The time-out is a process-wide setting, so the old value is kept and put back after the
        // probes.
        const int before = MediaProbes::fallbackTimeoutMs();
        MediaProbes::setFallbackTimeoutMs(1500);
        // Nobody writes to the FIFO: ffmpeg blocks opening it until the time-out stops it.
        QCOMPARE(MediaProbes::mediaDuration(fifo), 0.0);
        QVERIFY(!MediaProbes::hasAudioTrack(fifo));
        QVERIFY(!MediaProbes::videoSize(fifo));
        QVERIFY(!MediaProbes::audioTrackCount(fifo));
        MediaProbes::setFallbackTimeoutMs(before);
        // A child that was stopped but not waited for would remain as a zombie and be counted
        // here.
        QCOMPARE(zombieChildren(), 0);
    }

    void audioStreamMaps_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("maps");
        // In these rows mp4, m4v and 3gp outputs name tracks one by one, while mov and webm take
        // "0:a". The output files are not created by the test, so the extension has to decide.
        QTest::newRow("mov output takes all audio") << "one.mp4"
                                                    << "out.mov" << QStringList {"0:a"};
        QTest::newRow("webm output takes all audio") << "three.mkv"
                                                     << "out.webm" << QStringList {"0:a"};
        QTest::newRow("MP4 in capitals, three tracks") << "three.mkv"
                                                       << "out.MP4" << QStringList {"0:a:0", "0:a:1", "0:a:2"};
        QTest::newRow("m4v, one track") << "one.mp4"
                                        << "out.m4v" << QStringList {"0:a:0"};
        // With no track to count, the map still names the first one, the same answer as for an
        // unreadable input.
        QTest::newRow("mp4 output, input without audio") << "silent.mp4"
                                                         << "out.mp4" << QStringList {"0:a:0"};
        QTest::newRow("mp4 output, unreadable input") << "missing.mp4"
                                                      << "out.3gp" << QStringList {"0:a:0"};
    }

    void audioStreamMaps()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QStringList, maps);
        QCOMPARE(MediaProbes::audioStreamMaps(m_dir.filePath(input), m_dir.filePath(output)), maps);
    }

    void thumbnailIsUpright()
    {
        const QImage plain = MediaProbes::videoThumbnail(m_oneTrack);
        QCOMPARE(plain.size(), QSize(160, 120));
        const QImage later = MediaProbes::videoThumbnail(m_oneTrack, 0.5);
        QCOMPARE(later.size(), QSize(160, 120));
        QVERIFY(later != plain); // the test pattern moves

        // A phone-style video: stored landscape, shown turned by 90 degrees.
        const QString rotated = m_dir.filePath("rotated.mp4");
        // "-c copy" keeps the encoded pictures as they are; only the rotation tag is added.
        QVERIFY(Fixtures::run("ffmpeg",
                              {"-nostdin", "-loglevel", "error", "-y", "-i", m_silent, "-c", "copy", "-metadata:s:v:0",
                               "rotate=90", rotated}));
        QCOMPARE(MediaProbes::videoSize(rotated), QSizeF(160, 120)); // as stored
        // videoSize ignores the rotation but the thumbnail applies it, so width and height change
        // places: 160x120 becomes 120x160.
        QCOMPARE(MediaProbes::videoThumbnail(rotated).size(), QSize(120, 160));
        QVERIFY(MediaProbes::videoThumbnail(m_dir.filePath("missing.mp4")).isNull());
    }
};

QTEST_GUILESS_MAIN(MediaProbesTest)
#include "tst_mediaprobes.moc"
