#include "core/fileclassification.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/videocontainer.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

namespace {

// A route a video takes, as the user picks it.
struct Route
{
    const char *name;
    VideoFormat format;
    bool trimmed = false;
};

const QList<Route> routes {
    {"same as input", VideoFormat::same},
    {"MP4", VideoFormat::mp4},
    {"MOV", VideoFormat::mov},
    {"WebM", VideoFormat::webm},
    {"WebM, trimmed", VideoFormat::webm, true},
    {"MP3", VideoFormat::mp3},
};

// One sound track as ffprobe reads it from the file.
struct Sound
{
    int channels = 0;
    QString layout;
};

QList<Sound> soundsOf(const QString &path)
{
    QString output;
    if (!Fixtures::run("ffprobe",
                       {"-v", "error", "-select_streams", "a", "-show_entries", "stream=channels,channel_layout", "-of",
                        "json", path},
                       &output))
        return {};
    QList<Sound> sounds;
    const QJsonArray streams = QJsonDocument::fromJson(output.toUtf8()).object().value("streams").toArray();
    for (const QJsonValue &stream : streams)
        sounds.append({stream["channels"].toInt(), stream["channel_layout"].toString()});
    return sounds;
}

// How long the first sound track plays, counted in its decoded samples: AVI
// states a length of its own for AAC.
double soundSecondsOf(const QString &path)
{
    QString output;
    const QString raw = path + ".raw";
    if (!Fixtures::run(
            "ffmpeg",
            {"-nostdin", "-v", "error", "-y", "-i", path, "-map", "0:a:0", "-ac", "1", "-ar", "8000", "-f", "u8", raw},
            &output))
        return -1;
    const double seconds = double(QFileInfo(raw).size()) / 8000;
    QFile::remove(raw);
    return seconds;
}

// What ffmpeg says while it decodes the whole file: nothing for a file that plays.
QString decodingComplaints(const QString &path)
{
    QString output;
    if (!Fixtures::run("ffmpeg", {"-nostdin", "-v", "error", "-i", path, "-f", "null", "-"}, &output))
        return output.isEmpty() ? QStringLiteral("ffmpeg failed") : output;
    return output.trimmed();
}

const QStringList picture {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=0.5"};
const QStringList fatPicture {"-c:v", "mpeg4", "-q:v", "1"};

// The layouts a player meets, and ffmpeg's names for their counts of channels,
// Opus's own and those of other speakers, and the layout AAC holds of each.
struct Layout
{
    const char *name;
    int channels;
    int opusChannels; // what Opus holds of it: its count, 5.1 for a low-frequency channel, eight at most
    const char *opusLayout;
    int aacChannels; // its count, or one of AAC's own configurations that places each speaker
    const char *aacLayout; // none past eight channels
};

const QList<Layout> layouts {
    {"mono", 1, 1, "mono", 1, "mono"},       {"stereo", 2, 2, "stereo", 2, "stereo"},
    {"2.1", 3, 6, "5.1", 3, "2.1"},          {"4.0", 4, 4, "quad", 4, "4.0"},
    {"quad", 4, 4, "quad", 4, "quad"},       {"5.0", 5, 5, "5.0", 5, "5.0"},
    {"5.0(side)", 5, 5, "5.0", 5, "5.0"},    {"5.1", 6, 6, "5.1", 6, "5.1"},
    {"5.1(side)", 6, 6, "5.1", 6, "5.1"},    {"6.1", 7, 7, "6.1", 8, "7.1"},
    {"7.1", 8, 8, "7.1", 8, "7.1"},          {"7.1(wide)", 8, 8, "7.1", 8, "7.1"},
    {"hexadecagonal", 16, 8, "7.1", 16, ""},
};

} // namespace

Q_DECLARE_METATYPE(VideoFormat)

// The sound of videos through the video routes: every layout of channels is
// written, and every sound track the output's container holds is kept.
class TestSoundTracks : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestSoundTracks()
        : JobManagerFixture(120000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyLayoutIsWritten_data();
    void everyLayoutIsWritten();
    void everySoundTrackIsKept_data();
    void everySoundTrackIsKept();
    void flvHoldsOneSoundTrack_data();
    void flvHoldsOneSoundTrack();

private:
    // The job of the route over a copy of the source, run to its end; its output's path.
    QString runThrough(const QString &source, VideoFormat format, bool trimmed, bool toSize = false);

    QTemporaryDir m_sources;
};

void TestSoundTracks::initTestCase()
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
}

void TestSoundTracks::init()
{
    setUpCase();
}

void TestSoundTracks::cleanup()
{
    QVERIFY(tearDownCase());
}

QString TestSoundTracks::runThrough(const QString &source, VideoFormat format, bool trimmed, bool toSize)
{
    const QString dir = m_dir->filePath("in");
    const QString in = QDir(dir).filePath(QFileInfo(source).fileName());
    if (!QDir().mkpath(dir) || !QFile::copy(source, in))
        return {};
    OutputType::Video options;
    options.videoFormat = format;
    if (trimmed) {
        options.startTime = 0.1;
        options.endTime = 0.4;
    }
    if (toSize) {
        options.videoQuality = VideoQuality::fileSize();
        options.targetFileSize = double(QFileInfo(in).size()) * 0.6;
    }
    const JobPtr j = job(in, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    if (!runToEnd()) {
        qWarning("the run did not end");
        return {};
    }
    if (j->failure()) {
        qWarning("%s", qPrintable(j->failure()->text));
        return {};
    }
    return j->outputFileURL().toLocalFile();
}

void TestSoundTracks::everyLayoutIsWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<bool>("toSize");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("layout"); // where the encoder is sure to name it
    // PCM in AVI states its speakers and is encoded on every route: AAC but for WebM and MP3.
    for (const Layout &layout : layouts) {
        const QString name = QString("%1.avi").arg(QString(layout.name).remove(QRegularExpression("[().]")));
        const QStringList encoding = fatPicture
            + QStringList {"-af", QString("aformat=channel_layouts=%1").arg(layout.name), "-c:a", "pcm_s16le"};
        for (const Route &route : routes) {
            const bool opus = route.format == VideoFormat::webm;
            const bool mp3 = route.format == VideoFormat::mp3;
            const int channels = opus ? layout.opusChannels : mp3 ? std::min(layout.channels, 2) : layout.aacChannels;
            const QString named = opus ? QString(layout.opusLayout) : mp3 ? QString() : QString(layout.aacLayout);
            QTest::addRow("%s, %s", layout.name, route.name)
                << name << encoding << route.format << route.trimmed << false << channels << named;
        }
        QTest::addRow("%s, MP4 of a size", layout.name)
            << name << encoding << VideoFormat::mp4 << false << true << layout.aacChannels << QString(layout.aacLayout);
    }
    // Film sound: AC-3 and E-AC-3 with side speakers, whose layout the decoder tells.
    const QStringList ac3 {"-c:v", "libx264", "-af", "aformat=channel_layouts=5.1(side)", "-c:a", "ac3"};
    const QStringList eac3 = fatPicture + QStringList {"-af", "aformat=channel_layouts=5.1(side)", "-c:a", "eac3"};
    // Their times are misplaced in AVI: a trim cuts them at their samples' times,
    // and MP3 is measured against their samples.
    for (const Route &route : routes + QList<Route> {{"MP4, trimmed", VideoFormat::mp4, true}}) {
        const int channels = route.format == VideoFormat::mp3 ? 2 : 6;
        const QString layout = route.format == VideoFormat::mp3 ? QString() : QString("5.1");
        // MKV's own AC-3 is copied into MKV as it stands.
        QTest::addRow("AC-3 5.1(side) in MKV, %s", route.name)
            << "surround.mkv" << ac3 << route.format << route.trimmed << false << channels
            << (route.format == VideoFormat::same ? QString("5.1(side)") : layout);
        QTest::addRow("E-AC-3 5.1(side) in AVI, %s", route.name)
            << "eac3.avi" << eac3 << route.format << route.trimmed << false << channels << layout;
    }
    QTest::addRow("DTS 5.1(side) in AVI, MP3")
        << "dts.avi"
        << fatPicture + QStringList {"-af", "aformat=channel_layouts=5.1(side)", "-c:a", "dca", "-strict", "-2"}
        << VideoFormat::mp3 << false << false << 2 << QString();
    QTest::addRow("Speex in AVI, MP3") << "speex.avi"
                                       << fatPicture + QStringList {"-ar", "16000", "-ac", "1", "-c:a", "libspeex"}
                                       << VideoFormat::mp3 << false << false << 1 << QString();
    // MP4 states two channels for MP3 of any count: the sound is one.
    const QStringList mp3 {"-c:v", "libx264", "-ac", "1", "-c:a", "libmp3lame"};
    for (const auto &[route, format, toSize] :
         {std::tuple {"MOV", VideoFormat::mov, false}, std::tuple {"MP4 of a size", VideoFormat::mp4, true}})
        QTest::addRow("MP3 mono in MP4, %s", route)
            << "mono.mp4" << mp3 << format << false << toSize << 1 << QString("mono");
}

void TestSoundTracks::everyLayoutIsWritten()
{
    QFETCH(QString, name);
    QFETCH(QStringList, encoding);
    QFETCH(VideoFormat, format);
    QFETCH(bool, trimmed);
    QFETCH(bool, toSize);
    QFETCH(int, channels);
    QFETCH(QString, layout);
    const QString source = m_sources.filePath(name);
    if (!QFile::exists(source)) {
        QString messages;
        QVERIFY2(Fixtures::run("ffmpeg",
                               QStringList {"-nostdin", "-v", "error"} + picture
                                   + QStringList {"-f", "lavfi", "-i", "sine=sample_rate=48000:duration=0.5"} + encoding
                                   + QStringList {source},
                               &messages),
                 qPrintable(messages));
    }
    const QString output = runThrough(source, format, trimmed, toSize);
    QVERIFY(!output.isEmpty());
    const QList<Sound> sounds = soundsOf(output);
    QCOMPARE(sounds.size(), 1);
    QCOMPARE(sounds.first().channels, channels);
    if (!layout.isEmpty())
        QCOMPARE(sounds.first().layout, layout);
    QCOMPARE(decodingComplaints(output), QString());
    const double expected = trimmed ? 0.3 : 0.5;
    const double seconds = soundSecondsOf(output);
    QVERIFY2(std::abs(seconds - expected) < 0.1, qPrintable(QString::number(seconds)));
}

void TestSoundTracks::everySoundTrackIsKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<bool>("toSize");
    const QList<std::pair<QString, QStringList>> inputs {
        {"two.avi", fatPicture + QStringList {"-c:a", "libmp3lame"}},
        {"two.mkv", fatPicture + QStringList {"-c:a", "aac"}},
        {"two.ts", QStringList {"-c:v", "mpeg2video", "-q:v", "1", "-c:a", "mp2"}},
    };
    for (const auto &[name, encoding] : inputs) {
        for (const Route &route : routes) {
            if (route.format == VideoFormat::mp3)
                continue; // MP3 holds one
            QTest::addRow("%s, %s", qPrintable(name), route.name)
                << name << encoding << route.format << route.trimmed << false;
        }
        QTest::addRow("%s, MP4 of a size", qPrintable(name)) << name << encoding << VideoFormat::mp4 << false << true;
    }
}

// An input with a stereo track and a mono one: the output holds both, in their order.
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
        QVERIFY2(
            Fixtures::run("ffmpeg",
                          QStringList {"-nostdin", "-v", "error"} + picture
                              + QStringList {"-f", "lavfi", "-i", "sine=sample_rate=48000:duration=0.5", "-f", "lavfi",
                                             "-i", "sine=frequency=880:sample_rate=48000:duration=0.5", "-map", "0:v",
                                             "-map", "1:a", "-map", "2:a", "-ac:a:0", "2", "-ac:a:1", "1"}
                              + encoding + QStringList {source},
                          &messages),
            qPrintable(messages));
        QCOMPARE(soundsOf(source).size(), 2);
    }
    const QString output = runThrough(source, format, trimmed, toSize);
    QVERIFY(!output.isEmpty());
    const QList<Sound> sounds = soundsOf(output);
    QCOMPARE(sounds.size(), 2);
    QCOMPARE(sounds.at(0).channels, 2);
    QCOMPARE(sounds.at(1).channels, 1);
    QCOMPARE(decodingComplaints(output), QString());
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

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestSoundTracks)
#include "tst_soundtracks.moc"
