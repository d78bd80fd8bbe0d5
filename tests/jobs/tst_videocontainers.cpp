#include "core/fileclassification.h"
#include "core/fileidentity.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/outputregistry.h"
#include "platform/mediainfo.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/logcapture.h"
#include "support/privatesessionbus.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One small clip in a container the intake takes as a video: two seconds of
// test picture (with a tone where the container has sound), encoded fat enough
// that the route's output is smaller and is kept.
struct Sample
{
    QString name;
    QStringList encoding; // ffmpeg's options between the sources and the file
    QSize size {160, 120};
    int rate = 25;
    bool sound = true;
};

const QStringList x264 {"-c:v", "libx264", "-crf", "10", "-pix_fmt", "yuv420p"};

QList<Sample> samples()
{
    return {
        {"theora.ogv", {"-c:v", "libtheora", "-q:v", "10", "-c:a", "libvorbis"}},
        {"camera.dv", {"-target", "pal-dv"}, {720, 576}},
        {"flash.flv", {"-c:v", "flv1", "-q:v", "2", "-c:a", "libmp3lame", "-ar", "44100"}},
        {"h264.flv", x264 + QStringList {"-c:a", "aac"}},
        {"windows.wmv", {"-c:v", "wmv2", "-q:v", "2", "-c:a", "wmav2"}},
        {"phone.3gp", x264 + QStringList {"-c:a", "aac"}},
        {"phone.3g2", x264 + QStringList {"-c:a", "aac"}},
        {"player.m4v", x264 + QStringList {"-c:a", "aac"}},
        {"flash.f4v", x264 + QStringList {"-c:a", "aac"}},
        {"plain.mp4", x264 + QStringList {"-c:a", "aac"}},
        {"studio.mov", x264 + QStringList {"-c:a", "pcm_s16le"}},
        {"quicktime.qt", x264 + QStringList {"-c:a", "aac", "-f", "mov"}},
        {"matroska.mkv", x264 + QStringList {"-c:a", "libvorbis"}},
        {"web.webm", {"-c:v", "libvpx", "-b:v", "2M", "-c:a", "libvorbis"}},
        {"old.avi", {"-c:v", "mpeg4", "-q:v", "2", "-c:a", "libmp3lame"}},
        {"old.divx", {"-c:v", "mpeg4", "-q:v", "2", "-c:a", "libmp3lame", "-f", "avi"}},
        {"camcorder.mts", x264 + QStringList {"-c:a", "ac3"}},
        {"bluray.m2ts", x264 + QStringList {"-c:a", "aac"}},
        {"broadcast.ts", {"-c:v", "mpeg2video", "-q:v", "2", "-c:a", "mp2"}},
        {"vcd.mpg", {"-c:v", "mpeg1video", "-q:v", "2", "-c:a", "mp2"}},
        {"dvd.vob", {"-c:v", "mpeg2video", "-q:v", "2", "-c:a", "ac3", "-f", "vob"}},
        // Sound whose container's muxer is said to take it, and then refuses it.
        {"lossless.ogv", {"-c:v", "libtheora", "-q:v", "10", "-c:a", "flac"}},
        {"lossless.wmv", {"-c:v", "mpeg4", "-q:v", "2", "-c:a", "flac"}},
        {"opus.mp4", x264 + QStringList {"-c:a", "libopus"}},
        // Speex states a count of channels without their order.
        {"speex.mkv", x264 + QStringList {"-c:a", "libspeex", "-ar", "16000", "-ac", "2"}},
        {"speex.flv", {"-c:v", "flv1", "-q:v", "2", "-c:a", "libspeex", "-ar", "16000"}},
        // MOV states a layout for it; Speex's decoder then hands a bare count.
        {"speex.mov", x264 + QStringList {"-c:a", "libspeex", "-ar", "16000"}},
        // Sound the AVI reader times as if each packet held seconds.
        {"dts.avi", {"-c:v", "mpeg4", "-q:v", "2", "-c:a", "dca", "-strict", "-2"}},
        {"eac3.avi", {"-c:v", "mpeg4", "-q:v", "2", "-c:a", "eac3"}},
        {"speex.avi", {"-c:v", "mpeg4", "-q:v", "2", "-c:a", "libspeex", "-ar", "16000"}},
        {"vp9.webm",
         {"-c:v", "libvpx-vp9", "-b:v", "2M", "-deadline", "realtime", "-cpu-used", "8", "-c:a", "libopus"}},
    };
}

// The samples whose own container cannot hold H.264 with its sound (Ogg, DV), or
// for whose name ffmpeg has no muxer at all: "Same as input" makes an MP4 of them.
const QStringList movedToMP4 {"theora.ogv", "camera.dv", "quicktime.qt", "old.divx", "lossless.ogv"};

// Inputs whose sound MOV cannot hold as it stands (Opus, Vorbis), and WebM's VP9.
const QStringList movRoute {"web.webm", "vp9.webm", "opus.mp4", "plain.mp4"};

QString probed(const QString &path, const QStringList &options)
{
    QString output;
    if (!Fixtures::run("ffprobe", QStringList {"-v", "error"} + options + QStringList {"-of", "csv=p=0", path},
                       &output))
        return {};
    return output.trimmed();
}

QString containerOf(const QString &path)
{
    return probed(path, {"-show_entries", "format=format_name"});
}

double secondsOf(const QString &path)
{
    return probed(path, {"-show_entries", "format=duration"}).toDouble();
}

int soundTracksOf(const QString &path)
{
    const std::optional<MediaInfo> info = MediaInfo::read(path);
    return info ? int(info->audioTracks.size()) : -1;
}

// What ffmpeg says while it decodes the whole file: nothing for a file that plays.
QString decodingComplaints(const QString &path)
{
    QString output;
    if (!Fixtures::run("ffmpeg", {"-nostdin", "-v", "error", "-i", path, "-f", "null", "-"}, &output))
        return output.isEmpty() ? QStringLiteral("ffmpeg failed") : output;
    return output.trimmed();
}

const char *routeName(VideoFormat format)
{
    switch (format) {
    case VideoFormat::same:
        return "same as input";
    case VideoFormat::mov:
        return "MOV";
    default:
        return "MP4";
    }
}

} // namespace

Q_DECLARE_METATYPE(VideoFormat)

// Whole videos in every container the intake takes as a video, through "Same as
// input" and the MP4 route: each compresses into a file that plays, in a
// container that holds what was written, named for that container.
class TestVideoContainers : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestVideoContainers()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyContainerCompresses_data();
    void everyContainerCompresses();
    void movedOutputsTakeFreeNames();
    void soundOnlyFilesAreRefused_data();
    void soundOnlyFilesAreRefused();
    void unorderedChannelsAreEncoded_data();
    void unorderedChannelsAreEncoded();

private:
    // A copy of the sample in the case's input folder.
    QString input(const QString &name);

    QTemporaryDir m_sources;
};

void TestVideoContainers::initTestCase()
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
    for (const Sample &sample : samples()) {
        QStringList arguments {
            "-nostdin",
            "-v",
            "error",
            "-f",
            "lavfi",
            "-i",
            QString("testsrc2=size=%1x%2:rate=%3").arg(sample.size.width()).arg(sample.size.height()).arg(sample.rate)};
        if (sample.sound)
            arguments << "-f"
                      << "lavfi"
                      << "-i"
                      << "sine=frequency=440:sample_rate=48000";
        arguments << "-t"
                  << "2" << sample.encoding << m_sources.filePath(sample.name);
        QString messages;
        QVERIFY2(Fixtures::run("ffmpeg", arguments, &messages), qPrintable(sample.name + ": " + messages));
        // A row only counts for an input that the program takes as a video.
        QVERIFY2(fileType(sample.name) == FileType::video(), qPrintable(sample.name));
    }
}

void TestVideoContainers::init()
{
    setUpCase();
}

void TestVideoContainers::cleanup()
{
    QVERIFY(tearDownCase());
}

QString TestVideoContainers::input(const QString &name)
{
    const QString dir = m_dir->filePath("in");
    const QString path = QDir(dir).filePath(name);
    if (!QDir().mkpath(dir) || !QFile::copy(m_sources.filePath(name), path))
        return {};
    return path;
}

void TestVideoContainers::everyContainerCompresses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<QString>("extension");
    for (const Sample &sample : samples()) {
        const QString own = QFileInfo(sample.name).suffix();
        QTest::addRow("%s, %s", qPrintable(sample.name), routeName(VideoFormat::same))
            << sample.name << VideoFormat::same << (movedToMP4.contains(sample.name) ? QString("mp4") : own);
        QTest::addRow("%s, %s", qPrintable(sample.name), routeName(VideoFormat::mp4))
            << sample.name << VideoFormat::mp4 << QString("mp4");
        if (movRoute.contains(sample.name))
            QTest::addRow("%s, %s", qPrintable(sample.name), routeName(VideoFormat::mov))
                << sample.name << VideoFormat::mov << QString("mov");
    }
}

void TestVideoContainers::everyContainerCompresses()
{
    QFETCH(QString, name);
    QFETCH(VideoFormat, format);
    QFETCH(QString, extension);
    const QString in = input(name);
    QVERIFY(!in.isEmpty());
    OutputType::Video options;
    options.videoFormat = format;
    const JobPtr j = job(in, OutputType(options), OutputFolder::nested);
    QCOMPARE(QFileInfo(j->targetOutputURL().toLocalFile()).suffix(), extension);
    LogCapture log;
    QVERIFY(log.isActive());
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    QVERIFY2(!j->keptOriginal(), "the output was not smaller: the sample is too lean to show the container");
    const QString output = j->outputFileURL().toLocalFile();
    QCOMPARE(QFileInfo(output).suffix(), extension);
    QCOMPARE(output, j->targetOutputURL().toLocalFile());
    QVERIFY(OutputRegistry::shared().isOutput(output, FileIdentity::of(output)));
    // Read by its content, the file is in the container its name says.
    const QString container = containerOf(output);
    if (extension == QLatin1String("mp4") || extension == QLatin1String("mov"))
        QVERIFY2(QString(container).remove('"').split(',').contains(extension), qPrintable(container));
    else
        QCOMPARE(container, containerOf(in));
    // H.264 in MPEG-PS: ffmpeg's reader guesses the times of the packets that carry
    // none, and trips over the first two of this one; its length and sound hold.
    if (name == QLatin1String("dvd.vob") && format == VideoFormat::same)
        QEXPECT_FAIL("", "ffmpeg reads H.264 in MPEG-PS with guessed times", Continue);
    QCOMPARE(decodingComplaints(output), QString());
    QVERIFY2(std::abs(secondsOf(output) - secondsOf(in)) <= 0.3,
             qPrintable(QString("%1 s of %2 s").arg(secondsOf(output)).arg(secondsOf(in))));
    QCOMPARE(soundTracksOf(output), soundTracksOf(in));
    // Only a move out of the input's own container is told.
    const QStringList told = log.linesContaining("cannot hold the compressed video");
    const bool moved = format == VideoFormat::same && extension != QFileInfo(name).suffix();
    QCOMPARE(told.size(), moved ? 1 : 0);
    if (moved)
        QVERIFY2(told.first().contains(in) && told.first().contains(output), qPrintable(told.first()));
}

// Two inputs whose outputs both go into MP4 and a file that already has the
// first name: each output gets a name of its own, and the file is left alone.
void TestVideoContainers::movedOutputsTakeFreeNames()
{
    const QString ogv = input("theora.ogv");
    const QString dv = QFileInfo(ogv).dir().filePath("theora.dv");
    QVERIFY(QFile::copy(m_sources.filePath("camera.dv"), dv));
    const QString taken = QFileInfo(ogv).dir().filePath("theora.mp4");
    QVERIFY(Fixtures::writeFile(taken, "not a video"));
    const JobPtr first = job(ogv, OutputType(OutputType::Video {}));
    const JobPtr second = job(dv, OutputType(OutputType::Video {}));
    m_manager->setJobs({first, second});
    QVERIFY(runToEnd());

    const QString folder = QFileInfo(ogv).path() + '/';
    QCOMPARE(first->outputFileURL().toLocalFile(), folder + "theora 1.mp4");
    QCOMPARE(second->outputFileURL().toLocalFile(), folder + "theora 2.mp4");
    for (const JobPtr &j : {first, second}) {
        QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
        QCOMPARE(decodingComplaints(j->outputFileURL().toLocalFile()), QString());
    }
    QCOMPARE(Fixtures::readFile(taken), QByteArray("not a video"));
}

void TestVideoContainers::soundOnlyFilesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<VideoFormat>("format");
    const QList<QPair<QString, QStringList>> files {
        {"silence.mkv", {"-c:a", "libopus"}},
        {"finished.webm", {"-c:a", "libopus"}},
        {"voice.mp4", {"-c:a", "aac"}},
        {"theme.ogv", {"-c:a", "libvorbis"}},
        {"radio.mpg", {"-c:a", "mp2", "-f", "mpeg"}},
    };
    for (const auto &[name, encoding] : files) {
        for (const VideoFormat format :
             {VideoFormat::same, VideoFormat::mp4, VideoFormat::mov, VideoFormat::webm, VideoFormat::gif})
            QTest::addRow("%s, %s", qPrintable(name), qPrintable(rawValue(format))) << name << encoding << format;
    }
}

// A file of a video's kind that holds only sound fails on every route, before
// any tool runs, saying it holds no picture; its sound still goes to MP3.
void TestVideoContainers::soundOnlyFilesAreRefused()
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
    m_defaults->setValue("ffmpegPath", ffmpeg);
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
    QCOMPARE(Fixtures::recordedStarts(log), QStringList());
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {name});

    const JobPtr sound = run(VideoFormat::mp3);
    QVERIFY(sound);
    QVERIFY2(!sound->failure(), qPrintable(sound->failure().value_or(Failure {}).text));
}

void TestVideoContainers::unorderedChannelsAreEncoded_data()
{
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<bool>("transparency");
    // Every track is kept, with or without a trim.
    QTest::newRow("AAC marked to play, then Speex, MP4")
        << QStringList {"aac", "libspeex"} << VideoFormat::mp4 << false << false;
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
void TestVideoContainers::unorderedChannelsAreEncoded()
{
    QFETCH(QStringList, sounds);
    QFETCH(VideoFormat, format);
    QFETCH(bool, trimmed);
    QFETCH(bool, transparency);
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString in = QDir(dir).filePath("voices.mkv");
    QStringList arguments {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25"};
    for (int i = 0; i < sounds.size(); ++i)
        arguments += QStringList {"-f", "lavfi", "-i", "sine=sample_rate=16000"};
    arguments += QStringList {"-t", "2", "-map", "0:v"} + x264;
    for (int i = 0; i < sounds.size(); ++i)
        arguments << "-map" << QString("%1:a").arg(i + 1) << QString("-c:a:%1").arg(i) << sounds.at(i)
                  << QString("-ac:a:%1").arg(i) << (i == 0 ? "1" : "2");
    QString messages;
    QVERIFY2(Fixtures::run("ffmpeg", arguments << in, &messages), qPrintable(messages));
    OutputType::Video options;
    options.videoFormat = format;
    options.preserveTransparency = transparency;
    if (trimmed) {
        options.startTime = 0.5;
        options.endTime = 1.5;
    }
    const JobPtr j = job(in, OutputType(options));
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    const QString output = j->outputFileURL().toLocalFile();
    QCOMPARE(decodingComplaints(output), QString());
    QCOMPARE(soundTracksOf(output), int(sounds.size()));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestVideoContainers)
#include "tst_videocontainers.moc"
