#include "jobs/videocontainer.h"
#include "platform/readerclient.h"
#include "platform/readerscope.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// VideoContainer::takesSoundOf opens the input with libavformat, which it does
// in the reader process: the answers are those read here, and an input that
// holds its reader gives the safe answer (the sound made again) with the stop
// kept for the job.
class TestSoundCopyCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void soundIsJudgedInTheReader_data();
    void soundIsJudgedInTheReader();
    void anInputThatHoldsItsReaderIsNotCopied();
    // Last: from its first row on it reads in this process.
    void soundIsJudgedHereAsThere_data();
    void soundIsJudgedHereAsThere();

private:
    QString soundSample(const QString &encoder, const QString &container);

    QTemporaryDir m_dir;
};

void TestSoundCopyCheck::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ReaderClient::forwards());
}

// Half a second of a picture and sound of `encoder`, made once.
QString TestSoundCopyCheck::soundSample(const QString &encoder, const QString &container)
{
    const QString path = m_dir.filePath(QString("%1.%2").arg(encoder, container));
    if (QFileInfo::exists(path))
        return path;
    QString messages;
    if (!Fixtures::run("ffmpeg",
                       {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=64x48:rate=10", "-f",
                        "lavfi", "-i", "sine=sample_rate=48000", "-t", "0.5", "-c:v", "mpeg4", "-c:a", encoder, path},
                       &messages)) {
        qWarning("%s", qPrintable(messages));
        return {};
    }
    return path;
}

void TestSoundCopyCheck::soundIsJudgedInTheReader_data()
{
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("takes");
    QTest::newRow("AAC from MP4 into MOV") << "aac"
                                           << "mp4"
                                           << "out.mov" << true;
    QTest::newRow("AAC from MP4 into MPEG-PS") << "aac"
                                               << "mp4"
                                               << "out.mpg" << false;
    QTest::newRow("Opus from Matroska into WebM") << "libopus"
                                                  << "mkv"
                                                  << "out.webm" << true;
    QTest::newRow("Opus from Matroska into MOV") << "libopus"
                                                 << "mkv"
                                                 << "out.mov" << false;
    QTest::newRow("MP2 from NUT into MPEG-PS") << "mp2"
                                               << "nut"
                                               << "out.mpg" << true;
    QTest::newRow("FLAC from Matroska into FLV") << "flac"
                                                 << "mkv"
                                                 << "out.flv" << false;
}

void TestSoundCopyCheck::soundIsJudgedInTheReader()
{
    QFETCH(QString, encoder);
    QFETCH(QString, container);
    QFETCH(QString, output);
    QFETCH(bool, takes);
    const QString input = soundSample(encoder, container);
    QVERIFY(!input.isEmpty());
    const ReaderScope scope;
    QCOMPARE(VideoContainer::takesSoundOf(input, m_dir.filePath(output)), takes);
    QVERIFY(!scope.stop());
}

// libavformat follows a playlist into the segments it names, and the MPEG-TS
// demuxer reads noise for ever looking for the packets of a track its program
// table announced: the reader is held until its processor time is up.
void TestSoundCopyCheck::anInputThatHoldsItsReaderIsNotCopied()
{
    const QString segment = m_dir.filePath("announced.ts");
    QString messages;
    QVERIFY2(Fixtures::run("ffmpeg", {"-nostdin",   "-v",  "error",       "-y", "-f",         "lavfi", "-i",
                                      "sine=d=0.5", "-f",  "lavfi",       "-i", "sine=d=0.5", "-map",  "0:a",
                                      "-map",       "1:a", "-frames:a:1", "0",  "-c:a",       "mp2",   segment},
                           &messages),
             qPrintable(messages));
    QVERIFY(QFile::link("/dev/urandom", m_dir.filePath("noise.ts")));
    const QString playlist = m_dir.filePath("endless.m3u8");
    QVERIFY(Fixtures::writeFile(playlist,
                                "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nannounced.ts\n"
                                "#EXTINF:10,\nnoise.ts\n#EXT-X-ENDLIST\n"));
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    const auto restore = qScopeGuard(
        [] { ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds); });
    {
        const ReaderScope scope;
        QVERIFY(!VideoContainer::takesSoundOf(playlist, m_dir.filePath("out.mkv")));
        QVERIFY(scope.stop());
        QCOMPARE(scope.stop()->reason, ReaderStop::Reason::timeLimit);
        QCOMPARE(scope.stop()->path, playlist);
    }
    // The next input gets a reader of its own.
    const QString next = soundSample("mp2", "nut");
    QVERIFY(!next.isEmpty());
    const ReaderScope scope;
    QVERIFY(VideoContainer::takesSoundOf(next, m_dir.filePath("out.mpg")));
    QVERIFY(!scope.stop());
}

void TestSoundCopyCheck::soundIsJudgedHereAsThere_data()
{
    soundIsJudgedInTheReader_data();
}

void TestSoundCopyCheck::soundIsJudgedHereAsThere()
{
    ReaderClient::becomeReader();
    QVERIFY(!ReaderClient::forwards());
    QFETCH(QString, encoder);
    QFETCH(QString, container);
    QFETCH(QString, output);
    QFETCH(bool, takes);
    const QString input = soundSample(encoder, container);
    QVERIFY(!input.isEmpty());
    QCOMPARE(VideoContainer::takesSoundOf(input, m_dir.filePath(output)), takes);
}

QTEST_GUILESS_MAIN(TestSoundCopyCheck)
#include "tst_soundcopycheck.moc"
