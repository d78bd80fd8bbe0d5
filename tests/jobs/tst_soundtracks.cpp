#include "jobs/videocontainer.h"
#include "support/fixtures.h"
#include "support/privatesessionbus.h"
#include "support/soundroutes.h"
#include "support/soundtones.h"

#include <QFileInfo>
#include <QTest>

using SoundRoutes::Route;
using SoundRoutes::Sound;

namespace {

// Whether ffmpeg writes a sound track's language and its title into the container.
bool holdsLanguage(const QString &path)
{
    return QFileInfo(path).suffix() != QLatin1String("avi");
}

bool holdsTitle(const QString &path)
{
    const QString extension = QFileInfo(path).suffix();
    return extension == QLatin1String("mkv") || extension == QLatin1String("webm");
}

} // namespace

// The sound tracks of videos through the video routes: every one the output's
// container holds is kept, in its order, with its language and title.
class TestSoundTracks : public QObject, protected SoundRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSources(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everySoundTrackIsKept_data();
    void everySoundTrackIsKept();
    void flvHoldsOneSoundTrack_data();
    void flvHoldsOneSoundTrack();
    void mp3TakesTheTrackAListenerHears_data();
    void mp3TakesTheTrackAListenerHears();
};

void TestSoundTracks::everySoundTrackIsKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<bool>("toSize");
    const QStringList fatPicture {"-c:v", "mpeg4", "-q:v", "1"};
    const QList<std::pair<QString, QStringList>> inputs {
        {"two.avi", fatPicture + QStringList {"-c:a", "libmp3lame"}},
        {"two.mkv", fatPicture + QStringList {"-c:a", "aac"}},
        {"two.ts", QStringList {"-c:v", "mpeg2video", "-q:v", "1", "-c:a", "mp2"}},
    };
    for (const auto &[name, encoding] : inputs) {
        for (const Route &route : SoundRoutes::routes() + QList<Route> {{"MP4, trimmed", VideoFormat::mp4, true}}) {
            if (route.format == VideoFormat::mp3)
                continue; // MP3 holds one
            QTest::addRow("%s, %s", qPrintable(name), route.name)
                << name << encoding << route.format << route.trimmed << false;
        }
        QTest::addRow("%s, same, trimmed", qPrintable(name)) << name << encoding << VideoFormat::same << true << false;
        QTest::addRow("%s, MP4 of a size", qPrintable(name)) << name << encoding << VideoFormat::mp4 << false << true;
    }
}

// An input with a stereo track in English titled "Dialogue" and a mono one in
// German: the output holds both, in their order, with what its container
// keeps of their tags.
void TestSoundTracks::everySoundTrackIsKept()
{
    QFETCH(QString, name);
    QFETCH(QStringList, encoding);
    QFETCH(VideoFormat, format);
    QFETCH(bool, trimmed);
    QFETCH(bool, toSize);
    const QString source = m_sources.filePath(name);
    if (!QFile::exists(source)) {
        QString messages;
        QVERIFY2(Fixtures::run("ffmpeg",
                               QStringList {"-nostdin", "-v", "error"} + SoundRoutes::picture()
                                   + QStringList {"-f",
                                                  "lavfi",
                                                  "-i",
                                                  "sine=sample_rate=48000:duration=0.5",
                                                  "-f",
                                                  "lavfi",
                                                  "-i",
                                                  "sine=frequency=880:sample_rate=48000:duration=0.5",
                                                  "-map",
                                                  "0:v",
                                                  "-map",
                                                  "1:a",
                                                  "-map",
                                                  "2:a",
                                                  "-ac:a:0",
                                                  "2",
                                                  "-ac:a:1",
                                                  "1",
                                                  "-metadata:s:a:0",
                                                  "language=eng",
                                                  "-metadata:s:a:0",
                                                  "title=Dialogue",
                                                  "-metadata:s:a:1",
                                                  "language=ger"}
                                   + encoding + QStringList {source},
                               &messages),
                 qPrintable(messages));
        QCOMPARE(SoundRoutes::soundsOf(source).size(), 2);
    }
    const QString output = runThrough(source, format, trimmed, toSize);
    QVERIFY(!output.isEmpty());
    const QList<Sound> sounds = SoundRoutes::soundsOf(output);
    const QList<Sound> made = SoundRoutes::soundsOf(source);
    QCOMPARE(sounds.size(), 2);
    QCOMPARE(sounds.at(0).channels, 2);
    QCOMPARE(sounds.at(1).channels, 1);
    for (qsizetype i = 0; i < sounds.size(); ++i) {
        if (holdsLanguage(output) && !made.at(i).language.isEmpty())
            QCOMPARE(sounds.at(i).language, made.at(i).language);
        if (holdsTitle(output))
            QCOMPARE(sounds.at(i).title, made.at(i).title);
    }
    QCOMPARE(SoundRoutes::decodingComplaints(output), QString());
    const double seconds = SoundRoutes::soundSecondsOf(output);
    QVERIFY2(std::abs(seconds - (trimmed ? 0.3 : 0.5)) < 0.1, qPrintable(QString::number(seconds)));
}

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
