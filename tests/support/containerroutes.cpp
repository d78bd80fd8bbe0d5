#include "support/containerroutes.h"

#include "core/fileclassification.h"
#include "core/fileidentity.h"
#include "jobs/outputregistry.h"
#include "platform/mediainfo.h"
#include "support/fixtures.h"
#include "support/logcapture.h"
#include "support/soundroutes.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace ContainerRoutes {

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

namespace {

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

} // namespace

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

namespace {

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

void addCompressRows(const QStringList &names)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<QString>("extension");
    for (const Sample &sample : samples()) {
        if (!names.contains(sample.name))
            continue;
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

void Fixture::setUpSamples(const QStringList &names)
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
    for (const Sample &sample : samples()) {
        if (!names.contains(sample.name))
            continue;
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

QString Fixture::input(const QString &name)
{
    const QString dir = m_dir->filePath("in");
    const QString path = QDir(dir).filePath(name);
    if (!QDir().mkpath(dir) || !QFile::copy(m_sources.filePath(name), path))
        return {};
    return path;
}

void Fixture::checkCompresses()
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
    QCOMPARE(SoundRoutes::decodingComplaints(output), QString());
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

} // namespace ContainerRoutes
