#include "jobs/videocontainer.h"
#include "support/fixtures.h"
#include "support/privatesessionbus.h"
#include "support/soundroutes.h"
#include "support/soundtones.h"

#include <QFileInfo>
#include <QTest>

// The sound tracks of videos through the video routes: every one the output's
// container holds is kept, in its order, with its language and title (inputs in
// Matroska and MPEG-TS have programs of their own); FLV holds one; MP3 takes the
// one a listener hears.
class TestSoundTracks : public QObject, protected SoundRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSources(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everySoundTrackIsKept_data() { SoundRoutes::addTrackRows({"two.avi"}); }
    void everySoundTrackIsKept() { checkSoundTracksAreKept(); }
    void flvHoldsOneSoundTrack_data();
    void flvHoldsOneSoundTrack();
    void mp3TakesTheTrackAListenerHears_data();
    void mp3TakesTheTrackAListenerHears();
};

void TestSoundTracks::flvHoldsOneSoundTrack_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("several");
    QTest::newRow("FLV") << "out.flv" << false;
    QTest::newRow("MP4") << "out.mp4" << true;
    QTest::newRow("MOV") << "out.mov" << true;
    QTest::newRow("MKV") << "out.mkv" << true;
    QTest::newRow("WebM") << "out.webm" << true;
    QTest::newRow("AVI") << "out.avi" << true;
    QTest::newRow("MPEG-TS") << "out.ts" << true;
}

// What the muxer answers when asked to write two sound tracks.
void TestSoundTracks::flvHoldsOneSoundTrack()
{
    QFETCH(QString, output);
    QFETCH(bool, several);
    QCOMPARE(VideoContainer::holdsSeveralSoundTracks(output), several);
}

void TestSoundTracks::mp3TakesTheTrackAListenerHears_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("marks"); // the dispositions of the two tracks
    QTest::addColumn<int>("taken");
    // AVI marks none: ffmpeg would take the one of most channels.
    QTest::newRow("none marked") << "unmarked.avi" << QStringList {} << 0;
    QTest::newRow("both marked") << "bothmarked.mkv" << QStringList {"default", "default"} << 0;
    QTest::newRow("the second marked") << "secondmarked.mkv" << QStringList {"0", "default"} << 1;
}

// A stereo track and, after it, one of six channels (a commentary, a dub): the
// MP3 holds the tone of the track a player starts with, not the one of most channels.
void TestSoundTracks::mp3TakesTheTrackAListenerHears()
{
    QFETCH(QString, name);
    QFETCH(QStringList, marks);
    QFETCH(int, taken);
    const int tones[] {SoundTones::frequency(0), SoundTones::frequency(5)};
    const QString source = m_sources.filePath(name);
    QString messages;
    QVERIFY2(
        Fixtures::run("ffmpeg",
                      QStringList {"-nostdin", "-v", "error"} + SoundRoutes::picture()
                          + QStringList {"-f",      "lavfi",
                                         "-i",      QString("sine=f=%1:sample_rate=48000:duration=0.5").arg(tones[0]),
                                         "-f",      "lavfi",
                                         "-i",      QString("sine=f=%1:sample_rate=48000:duration=0.5").arg(tones[1]),
                                         "-map",    "0:v",
                                         "-map",    "1:a",
                                         "-map",    "2:a",
                                         "-ac:a:0", "2",
                                         "-ac:a:1", "6",
                                         "-c:v",    "mpeg4",
                                         "-c:a",    "pcm_s16le"}
                          + (marks.isEmpty()
                                 ? QStringList {}
                                 : QStringList {"-disposition:a:0", marks.at(0), "-disposition:a:1", marks.at(1)})
                          + QStringList {source},
                      &messages),
        qPrintable(messages));
    QCOMPARE(SoundRoutes::soundsOf(source).size(), 2);
    const QString output = runThrough(source, VideoFormat::mp3, false);
    QVERIFY(!output.isEmpty());
    QCOMPARE(SoundTones::heard(output).tones, QList<int>({tones[taken], tones[taken]}));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestSoundTracks)
#include "tst_soundtracks.moc"
