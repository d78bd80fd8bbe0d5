/*
 * Makes small media files with ffmpeg and sends them through the job queue as video inputs, one
 * data row at a time. Each row writes its input into a folder "in", builds a job from the row's
 * format, hands it to m_manager and waits in runToEnd() before reading the job's failure or
 * output. One test expects a refusal and then a working MP3 from the same file; the other expects
 * an output that decodes without complaint and has as many sound tracks as its input.
 */
#include "core/fileclassification.h"
#include "platform/mediainfo.h"
#include "support/containerroutes.h"
#include "support/fixtures.h"
#include "support/privatesessionbus.h"
#include "support/soundroutes.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using ContainerRoutes::soundTracksOf;
using ContainerRoutes::x264;

// Files of a video's kind that hold sound alone, and sound that states its
// channels without their order, through the video routes.
class TestVideoSound : public QObject, protected ContainerRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSamples({}); }
    void init() { setUpCase(); }
    // Runs after each data row, so a false from tearDownCase() fails the row even when its body
    // passed.
    void cleanup() { QVERIFY(tearDownCase()); }
    void soundOnlyFilesAreRefused_data();
    void soundOnlyFilesAreRefused();
    void unorderedChannelsAreEncoded_data();
    void unorderedChannelsAreEncoded();
};

void TestVideoSound::soundOnlyFilesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<VideoFormat>("format");
    // The second value goes just before the output path on ffmpeg's command line, so it can name
    // the container as well as the codec, as for radio.mpg.
    const QList<QPair<QString, QStringList>> files {
        {"silence.mkv", {"-c:a", "libopus"}},
        {"finished.webm", {"-c:a", "libopus"}},
        {"voice.mp4", {"-c:a", "aac"}},
        {"theme.ogv", {"-c:a", "libvorbis"}},
        {"radio.mpg", {"-c:a", "mp2", "-f", "mpeg"}},
    };
    for (const auto &[name, encoding] : files) {
        // Five files by five formats make 25 rows. MP3 is left out because it is the route that
        // must succeed, and each row tries it at the end.
        for (const VideoFormat format :
             {VideoFormat::same, VideoFormat::mp4, VideoFormat::mov, VideoFormat::webm, VideoFormat::gif})
            QTest::addRow("%s, %s", qPrintable(name), qPrintable(rawValue(format))) << name << encoding << format;
    }
}

// A file of a video's kind that holds only sound fails on every route, before
// any tool runs, saying it holds no picture; its sound still goes to MP3.
void TestVideoSound::soundOnlyFilesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QStringList, encoding);
    QFETCH(VideoFormat, format);
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString in = QDir(dir).filePath(name);
    QVERIFY(
        Fixtures::run("ffmpeg",
                      QStringList {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=sample_rate=48000", "-t", "2"}
                          + encoding + QStringList {in}));
    const QString log = m_dir->filePath("starts.log");
    const QString ffmpeg = Fixtures::recordingTool(m_dir->path(), "ffmpeg", log);
    QVERIFY(!ffmpeg.isEmpty());
    // Set only after the input is made, so the log holds no start from making it.
    m_defaults->setValue("ffmpegPath", ffmpeg);
    // A null result means the queue did not finish, while a refused job comes back with its
    // failure set; callers check the pointer first.
    const auto run = [&](VideoFormat route) {
        OutputType::Video options;
        options.videoFormat = route;
        const JobPtr j = job(in, route == VideoFormat::gif ? OutputType(OutputType::Gif {}) : OutputType(options));
        m_manager->setJobs({j});
        return runToEnd() ? j : JobPtr {};
    };
    const JobPtr refused = run(format);
    QVERIFY(refused);
    QVERIFY(refused->failure());
    QCOMPARE(refused->failure()->kind, FailureKind::noPicture);
    QCOMPARE(refused->failure()->text, QString("“%1” holds no picture to compress or convert").arg(name));
    // Read before the MP3 run below, which goes through the same recording ffmpeg.
    QCOMPARE(Fixtures::recordedStarts(log), QStringList());
    // Hidden files count too, so a partial output left beside the input fails here.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {name});

    const JobPtr sound = run(VideoFormat::mp3);
    QVERIFY(sound);
    QVERIFY2(!sound->failure(), qPrintable(sound->failure().value_or(Failure {}).text));
}

void TestVideoSound::unorderedChannelsAreEncoded_data()
{
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<bool>("transparency");
    // Every track is kept, with or without a trim.
    QTest::newRow("AAC marked to play, then Speex, MP4")
        << QStringList {"aac", "libspeex"} << VideoFormat::mp4 << false << false;
    // The first track is made mono, so Speex is stereo in the row above and mono in this one.
    QTest::newRow("Speex marked to play, then AAC, MP4")
        << QStringList {"libspeex", "aac"} << VideoFormat::mp4 << false << false;
    QTest::newRow("Speex, trimmed to MP4") << QStringList {"libspeex"} << VideoFormat::mp4 << true << false;
    QTest::newRow("AAC and Speex, trimmed to MP4")
        << QStringList {"aac", "libspeex"} << VideoFormat::mp4 << true << false;
    QTest::newRow("Speex and AAC, trimmed to MOV")
        << QStringList {"libspeex", "aac"} << VideoFormat::mov << true << false;
    QTest::newRow("Speex, WebM") << QStringList {"libspeex"} << VideoFormat::webm << false << false;
    QTest::newRow("Speex, MOV keeping transparency") << QStringList {"libspeex"} << VideoFormat::mov << false << true;
}

// Speex states its channels without their order: an MKV whose first track is
// mono, the others stereo, made into outputs whose sound is encoded.
void TestVideoSound::unorderedChannelsAreEncoded()
{
    QFETCH(QStringList, sounds);
    QFETCH(VideoFormat, format);
    QFETCH(bool, trimmed);
    QFETCH(bool, transparency);
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString in = QDir(dir).filePath("voices.mkv");
    QStringList arguments {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25"};
    // The picture is input 0 and sound i is input i + 1. All inputs come before the first -map, as
    // options after the last -i belong to the output.
    for (int i = 0; i < sounds.size(); ++i)
        arguments += QStringList {"-f", "lavfi", "-i", "sine=sample_rate=16000"};
    arguments += QStringList {"-t", "2", "-map", "0:v"} + x264;
    // For {"libspeex", "aac"}, i = 1 adds "-map 2:a -c:a:1 aac -ac:a:1 2": input numbers are one
    // ahead of the output's sound track numbers.
    for (int i = 0; i < sounds.size(); ++i)
        arguments << "-map" << QString("%1:a").arg(i + 1) << QString("-c:a:%1").arg(i) << sounds.at(i)
                  << QString("-ac:a:%1").arg(i) << (i == 0 ? "1" : "2");
    QString messages;
    QVERIFY2(Fixtures::run("ffmpeg", arguments << in, &messages), qPrintable(messages));
    OutputType::Video options;
    options.videoFormat = format;
    options.preserveTransparency = transparency;
    // Both ends lie inside the 2 seconds made above, which leaves 1 second of sound to decode.
    if (trimmed) {
        options.startTime = 0.5;
        options.endTime = 1.5;
    }
    const JobPtr j = job(in, OutputType(options));
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    const QString output = j->outputFileURL().toLocalFile();
    QCOMPARE(SoundRoutes::decodingComplaints(output), QString());
    // A dropped track would leave a file that still decodes without complaint, so the tracks are
    // counted as well.
    QCOMPARE(soundTracksOf(output), int(sounds.size()));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestVideoSound)
#include "tst_videosound.moc"
