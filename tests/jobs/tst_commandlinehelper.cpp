/*
 * Checks what CommandlineHelper::makeProcess makes of a job: the program, its arguments in order,
 * and the error it reports; the processes built are inspected and not run. Real media files are
 * generated once before the tests, and a test turns one of them plus an OutputType into a job,
 * builds the process and compares. Expected lists are written with IN and OUT, which are replaced
 * by the job's own paths just before the comparison. The settings store is shared by the tests and
 * read while a process is built, so a setting has to be written before makeProcess is called, and
 * it is put back before each test row.
 */
#include "core/toolpaths.h"
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/fixtures.h"
#include "support/tooljobfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// Command lines as tables: IN and OUT stand for the job's absolute input and output paths.
class CommandlineHelperTest : public QObject, private ToolJobFixture
{
    Q_OBJECT

private:
    // Replaces a piece only when the whole of it is IN or OUT; other text passes through
    // unchanged. With the pattern {"-i", "IN"} the second piece becomes the input path, but
    // "-sOutputFile=OUT" would stay as it is, so a path glued to an option has to be spelled out
    // by the caller.
    static QStringList expand(const QStringList &pattern, const Job &job)
    {
        QStringList list;
        for (const QString &piece : pattern)
            list << (piece == "IN"        ? job.inputFileURL().toLocalFile()
                         : piece == "OUT" ? job.outputFileURL().toLocalFile()
                                          : piece);
        return list;
    }

    // An executable file at `name` under the test folder, which is not the tool it is named after.
    QString program(const QString &name)
    {
        const QString path = m_dir.filePath("programs/" + name);
        // QFile creates the file but not the folders above it, so the folder has to exist before
        // the open below.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("#!/bin/sh\nexit 1\n");
            file.close();
            // A newly written file has no execute bit. It is added to the permissions already
            // there, so the owner can still read and write the file.
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        return path;
    }

    // Every tool named and the options at their defaults.
    void resetSettings()
    {
        setTools();
        // The keys are removed rather than set to a value, so the defaults of the code under test
        // apply, and a codec or core count chosen by one test does not reach the next.
        for (const char *key : {"encodingCodec", "targetVideoFPS", "coreCount", "hardwareAccelerationEnabled"})
            m_defaults->remove(key);
    }

private slots:
    // Makes the inputs once for the whole run, since each one costs a run of a tool or an encoder.
    // The tests look them up by the key used here, so a renamed key has to be changed in the
    // tables too. The names say what sets a file apart: "silent" has no sound track, "three" has
    // three, "fps60" runs at 60 frames per second.
    void initTestCase()
    {
        QVERIFY(setUpFixture());
        const QString d = m_dir.path();
        m_files["mp4"] = Fixtures::makeVideo(d, "one.mp4", 0.5, {160, 120}, 1);
        m_files["silent"] = Fixtures::makeVideo(d, "silent.mp4", 0.5, {160, 120}, 0);
        m_files["wide"] = Fixtures::makeVideo(d, "wide.mp4", 0.5, {1280, 720}, 1);
        m_files["webm"] = Fixtures::makeVideo(d, "clip.webm", 0.5, {160, 120}, 1);
        m_files["three"] = Fixtures::makeVideo(d, "three.mp4", 0.5, {160, 120}, 3);
        m_files["mkv"] = Fixtures::makeVideo(d, "clip.mkv", 0.5, {160, 120}, 1);
        m_files["ts"] = Fixtures::makeVideo(d, "clip.ts", 0.5, {160, 120}, 1);
        m_files["flv"] = Fixtures::makeVideo(d, "clip.flv", 0.5, {160, 120}, 1);
        m_files["fps60"] = Fixtures::makeVideo(d, "sixty.mp4", 0.5, {160, 120}, 0, {}, {}, 60);
        m_files["jpg"] = Fixtures::makeImage(d, "photo.jpg", {64, 48});
        m_files["alpha"] = Fixtures::makeImage(d, "alpha.png", {64, 48}, true);
        m_files["opaque"] = Fixtures::makeImage(d, "opaque.png", {64, 48});
        m_files["pdf"] = Fixtures::makePdf(d, "doc.pdf");
        m_files["gif"] = Fixtures::makeAnimatedGif(d, "anim.gif", {64, 48}, 10);
        // An empty path means a file could not be made, and the message then gives its key. "odd"
        // and "ntsc" are added after this loop because they are checked by the result of their own
        // ffmpeg run.
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
        // An odd pixel size (the test pattern of the fixtures is always even).
        m_files["odd"] = d + "/odd.mkv";
        // FFV1 stores 161 × 121 as it is, where H.264 in yuv420p needs even sides. The sine track
        // gives the file sound, so the odd-size row can expect an audio mapping as well.
        QVERIFY(Fixtures::run("ffmpeg",
                              {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                               "testsrc=size=161x121:duration=0.5", "-f", "lavfi", "-i", "sine=duration=0.5", "-c:v",
                               "ffv1", m_files["odd"]}));
        // 29.97 frames per second, for the GIF rate rule.
        m_files["ntsc"] = d + "/ntsc.mp4";
        // The rate is given as the fraction 30000/1001, which is 29.97002997 when divided out; the
        // GIF table expects exactly those digits.
        QVERIFY(Fixtures::run("ffmpeg",
                              {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                               "testsrc2=size=160x120:rate=30000/1001:duration=0.5", "-pix_fmt", "yuv420p",
                               m_files["ntsc"]}));
    }

    // Qt Test calls this before each test function and again before each data row, so a row starts
    // from the defaults even when the one before it failed halfway.
    void init() { resetSettings(); }

    // The expected lists are put together from shared pieces in the order the command line must
    // have: input, video encoder, stream maps, audio encoder, pixel format, output. A change to
    // one of the pieces changes each row that uses it.
    void videoCommandLines_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<VideoFormat>("format");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<bool>("removeAudio");
        QTest::addColumn<QStringList>("expected");
        const QStringList head {"-y", "-i", "IN"};
        const QStringList crf {"-c:v", "libx264", "-crf", "23"};
        const QStringList pix {"-pix_fmt", "yuv420p", "OUT"};
        const QStringList first {"-map", "0:v:0", "-map", "0:a:0"};
        const QStringList copy {"-c:a", "copy"};
        const QStringList aac128 {"-c:a", "aac", "-b:a", "128k"};
        QTest::newRow("mp4 same copies the first track")
            << "mp4" << VideoFormat::same << "Good" << false << head + crf + first + copy + pix;
        QTest::newRow("mp4 to mov copies all audio")
            << "mp4" << VideoFormat::mov << "Good" << false << head + crf + first + copy + pix;
        // Each further track needs its own map, because ffmpeg takes only the streams named once
        // there is a "-map". Three tracks therefore give 0:a:0, 0:a:1 and 0:a:2, followed by a
        // single "-c:a copy" that applies to them all.
        QTest::newRow("three tracks into mp4")
            << "three" << VideoFormat::same << "Good" << false
            << head + crf + first + QStringList {"-map", "0:a:1", "-map", "0:a:2"} + copy + pix;
        // The container decides between copying and encoding: the same Matroska sound is encoded
        // to AAC when it goes into MP4, and copied in the next row, where the container stays.
        QTest::newRow("mkv to mp4 makes AAC")
            << "mkv" << VideoFormat::mp4 << "Good" << false << head + crf + first + aac128 + pix;
        QTest::newRow("mkv same copies") << "mkv" << VideoFormat::same << "Good" << false
                                         << head + crf + first + copy + pix;
        QTest::newRow("ts to mp4 makes AAC")
            << "ts" << VideoFormat::mp4 << "Good" << false << head + crf + first + aac128 + pix;
        QTest::newRow("flv with its sound removed has none")
            << "flv" << VideoFormat::same << "Good" << true << head + crf + QStringList {"-an"} + pix;
        QTest::newRow("removed audio") << "mp4" << VideoFormat::same << "Good" << true
                                       << head + crf + QStringList {"-an"} + pix;
        // Sound is not removed by the user here, yet "-an" is expected and there are no maps: a
        // map of 0:a:0 would make ffmpeg fail on a file without sound. The row also pins High at
        // CRF 17, against 23 for Good.
        QTest::newRow("silent input") << "silent" << VideoFormat::same << "High" << false
                                      << head + QStringList {"-c:v", "libx264", "-crf", "17", "-an"} + pix;
        // Each side goes down to the even number below it: 161 becomes 160 and 121 becomes 120.
        // The filter stands before the encoder options.
        QTest::newRow("odd size is made even")
            << "odd" << VideoFormat::same << "Good" << false
            << head + QStringList {"-filter:v", "scale=160:120"} + crf + first + copy + pix;
        // VP9 at libvpx's faster constant-quality settings, one tile column per 256 pixels of width.
        const QStringList vp9 {"-c:v", "libvpx-vp9", "-b:v", "0",       "-crf", "23",           "-deadline",
                               "good", "-cpu-used",  "4",    "-row-mt", "1",    "-tile-columns"};
        // The shared VP9 list ends with "-tile-columns" and no value, so each row has to add it
        // first. The value is a power of two: a width of 160 has no room for a second column of
        // 256 pixels, which gives 0, or one column. Unlike the H.264 rows, no "-pix_fmt" is
        // expected.
        QTest::newRow("webm names its audio codec once")
            << "mp4" << VideoFormat::webm << "Good" << false
            << head + vp9 + QStringList {"0"} + first + QStringList {"-c:a", "libopus", "OUT"};
        QTest::newRow("webm without audio")
            << "mp4" << VideoFormat::webm << "Good" << true << head + vp9 + QStringList {"0", "-an", "OUT"};
        // 1280 pixels hold five columns of 256; the largest power of two within that is 4, written
        // as its exponent, 2. Acceptable gives CRF 30 here, where Good gives 23.
        QTest::newRow("720p webm in four tile columns") << "wide" << VideoFormat::webm << "Acceptable" << false
                                                        << head
                + QStringList {"-c:v",      "libvpx-vp9", "-b:v",    "0", "-crf",          "30", "-deadline", "good",
                               "-cpu-used", "4",          "-row-mt", "1", "-tile-columns", "2"}
                + first + QStringList {"-c:a", "libopus", "OUT"};
        // The format stays the same, but the input's container still selects VP9 and Opus. The
        // sound is encoded again and not copied, unlike the MP4 and Matroska rows that keep their
        // container.
        QTest::newRow("webm input keeps the VP9 encoder")
            << "webm" << VideoFormat::same << "Good" << false
            << head + vp9 + QStringList {"0"} + first + QStringList {"-c:a", "libopus", "OUT"};
    }

    // Compares the complete argument list, so an option that is added, lost or moved fails the
    // row. The order matters to ffmpeg too: options before "-i" apply to the input, those after it
    // to the output.
    void videoCommandLines()
    {
        QFETCH(QString, input);
        QFETCH(VideoFormat, format);
        QFETCH(QString, quality);
        QFETCH(bool, removeAudio);
        QFETCH(QStringList, expected);
        OutputType::Video video;
        // The optional is dereferenced without a check, so the quality names in the table must be
        // ones that fromRawValue knows.
        video.videoQuality = *VideoQuality::fromRawValue(quality);
        video.videoFormat = format;
        // The job is told whether there is sound. In this table only the input "silent" has none,
        // so its name is enough to tell; a new soundless input would have to be added to this
        // condition.
        video.hasAudio = input != "silent";
        video.removeAudio = removeAudio;
        const JobPtr j = job(file(input), video);
        const auto process = CommandlineHelper::makeProcess(*j, context());
        QCOMPARE(process->arguments(), expand(expected, *j));
        QCOMPARE(process->program(), Fixtures::toolPath("ffmpeg"));
        QCOMPARE(process->error(), std::nullopt);
    }

    // Encoding to a target size sets bit rates instead of a CRF. The rates follow from the clip
    // and the target, so the test checks that they are there and end in "k", not their numbers.
    void targetSizeAudio()
    {
        OutputType::Video video;
        video.videoQuality = VideoQuality::fileSize();
        video.targetFileSize = 20000; // far below the input
        const JobPtr j = job(file("mp4"), video);
        const QStringList arguments = CommandlineHelper::makeProcess(*j, context())->arguments();
        const qsizetype rate = arguments.indexOf("-b:v");
        // indexOf gives -1 for a missing option, and the next line would then read the first
        // argument instead of a rate. The check has to come before it.
        QVERIFY(rate > 0);
        QVERIFY(arguments.at(rate + 1).endsWith('k'));
        // The order relied on is "-c:a", "aac", "-b:a", rate, which puts the rate three places
        // after "-c:a". Without that option the index is -1, the next line reads the first
        // argument, and the comparison with "aac" fails.
        const qsizetype audio = arguments.indexOf("-c:a");
        QCOMPARE(arguments.at(audio + 1), QString("aac"));
        QVERIFY(arguments.at(audio + 3).endsWith('k'));
        // A copied track keeps the bit rate it has, so it could not be made to fit the target
        // size.
        QVERIFY(!arguments.contains("copy"));
    }

    // Sets four options together to pin where each lands in the command line: hardware decoding
    // before the input, the thread count and the frame rate after it, and the codec with its tag.
    void settingsShapeVideo()
    {
        m_defaults->setValue("hardwareAccelerationEnabled", true);
        m_defaults->setValue("coreCount", "4");
        // The value has to be spelled exactly like this: it is the stored name that stands for a
        // cap of 30, as the "-r 30" expected below shows.
        m_defaults->setValue("targetVideoFPS", "thirdty");
        m_defaults->setValue("encodingCodec", "libx265");
        OutputType::Video video;
        video.hasAudio = false;
        const JobPtr fast = job(file("fps60"), video);
        // The source runs at 60 frames per second, above the cap of 30, so "-r 30" is expected.
        // H.265 in MP4 carries the tag hvc1, which Apple's players look for.
        QCOMPARE(CommandlineHelper::makeProcess(*fast, context())->arguments(),
                 expand({"-hwaccel", "auto", "-y", "-i", "IN", "-threads", "4", "-r", "30", "-c:v", "libx265", "-crf",
                         "23", "-an", "-pix_fmt", "yuv420p", "-tag:v", "hvc1", "OUT"},
                        *fast));
        // A source at the cap or below it gets no "-r".
        m_defaults->setValue("targetVideoFPS", "sixty");
        // The same job is used again. Only the setting has changed, so the different result shows
        // that settings are read each time a process is built and not when the job is made.
        QVERIFY(!CommandlineHelper::makeProcess(*fast, context())->arguments().contains("-r"));
        // "max" sets no number of threads: the option is left out and ffmpeg chooses for itself.
        m_defaults->setValue("coreCount", "max");
        QVERIFY(!CommandlineHelper::makeProcess(*fast, context())->arguments().contains("-threads"));
    }

    // The output keeps the FLV container of the input, for which H.265 is not used, so the
    // container overrides the codec in the settings. The hvc1 tag has to go together with the
    // codec, as it would be wrong on an H.264 stream.
    void h265IntoFlvFallsBackToH264()
    {
        m_defaults->setValue("encodingCodec", "libx265");
        OutputType::Video video;
        const JobPtr j = job(file("flv"), video);
        const QStringList arguments = CommandlineHelper::makeProcess(*j, context())->arguments();
        QCOMPARE(arguments.at(arguments.indexOf("-c:v") + 1), QString("libx264"));
        QVERIFY(!arguments.contains("hvc1"));
    }

    // There are two forms. With sound, picture and tracks are cut in one "-filter_complex" whose
    // labelled ends are mapped one by one; without sound, a plain "-vf" chain is enough. Both
    // restart the timestamps with PTS-STARTPTS, because the trimmed part would otherwise begin at
    // 0.1 seconds instead of zero.
    void trimGraphs_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("removeAudio");
        QTest::addColumn<VideoDimension>("dimension");
        QTest::addColumn<QStringList>("trim");
        QTest::addColumn<QStringList>("sound");
        const QString v = "[0:v]trim=start=0.1:end=0.4,setpts=PTS-STARTPTS";
        // Has no input label, because each track puts its own in front: "[0:a:1]" + a + "[a1]"
        // cuts the second track and names the result for its map.
        const QString a = "atrim=start=0.1:end=0.4,asetpts=PTS-STARTPTS";
        const QStringList aac {"-c:a", "aac", "-b:a", "128k"};
        QTest::newRow("one track") << "mp4" << false << VideoDimension::same
                                   << QStringList {"-filter_complex", v + "[v];[0:a:0]" + a + "[a0]", "-map", "[v]"}
                                   << QStringList {"-map", "[a0]"} + aac;
        QTest::newRow("three tracks") << "three" << false << VideoDimension::same
                                      << QStringList {"-filter_complex",
                                                      v + "[v];[0:a:0]" + a + "[a0];[0:a:1]" + a + "[a1];[0:a:2]" + a
                                                          + "[a2]",
                                                      "-map", "[v]"}
                                      << QStringList {"-map", "[a0]", "-map", "[a1]", "-map", "[a2]"} + aac;
        QTest::newRow("audio removed") << "mp4" << true << VideoDimension::same
                                       << QStringList {"-vf", "trim=start=0.1:end=0.4,setpts=PTS-STARTPTS"}
                                       << QStringList {"-an"};
        // ffmpeg does not take a simple filter for a stream that comes out of a complex graph, so
        // the scale has to be a step inside the graph. For the 160 pixel clip, min(80,160) is 80,
        // and halving, truncating and doubling keeps it at 80; "-2" then gives an even height in
        // proportion, 60.
        QTest::newRow("scale folded into the graph")
            << "mp4" << false << VideoDimension::maxWidth
            << QStringList {"-filter_complex", v + ",scale='trunc(min(80,iw)/2)*2:-2'[v];[0:a:0]" + a + "[a0]", "-map",
                            "[v]"}
            << QStringList {"-map", "[a0]"} + aac;
        QTest::newRow("scale folded into the chain")
            << "mp4" << true << VideoDimension::maxWidth
            << QStringList {"-vf", "trim=start=0.1:end=0.4,setpts=PTS-STARTPTS,scale='trunc(min(80,iw)/2)*2:-2'"}
            << QStringList {"-an"};
    }

    // The trim graph cuts picture and sound; the sound is encoded with the
    // encoder of the output's container, never left to the muxer's default.
    void trimGraphs()
    {
        QFETCH(QString, input);
        QFETCH(bool, removeAudio);
        QFETCH(VideoDimension, dimension);
        QFETCH(QStringList, trim);
        QFETCH(QStringList, sound);
        OutputType::Video video;
        video.removeAudio = removeAudio;
        video.videoDimension = dimension;
        video.videoDimensionValue = 80;
        video.startTime = 0.1;
        video.endTime = 0.4;
        const JobPtr j = job(file(input), video);
        const QStringList arguments = CommandlineHelper::makeProcess(*j, context())->arguments();
        // The first three arguments are "-y", "-i" and the input, so the trim options are expected
        // from index 3 on.
        QCOMPARE(arguments.mid(3, trim.size()), trim);
        QVERIFY(!arguments.contains("-filter:v"));
        // Skips "-crf" and its value. The sound options have to follow the quality directly.
        const qsizetype tail = arguments.indexOf("-crf") + 2;
        QCOMPARE(arguments.mid(tail, sound.size()), sound);
        // Only a start time trims nothing.
        video.endTime.reset();
        const JobPtr untrimmed = job(file(input), video);
        // The joined text is searched, which finds "trim" and "atrim" alike, wherever they stand.
        // It includes the file paths, so the inputs in this table must not have "trim" in their
        // names.
        QVERIFY(!CommandlineHelper::makeProcess(*untrimmed, context())->arguments().join(' ').contains("trim"));
    }

    // H.264 takes no picture a pixel wide: the reason names the size, not the
    // closing lines of whatever encoder ffmpeg stopped last.
    void onePixelVideoIsRefusedWithItsSize()
    {
        const QString dot = QDir(m_dir.path()).filePath("dot.avi");
        // MPEG-4 Part 2 in an AVI accepts a picture of a single pixel, so the input itself is
        // valid and only the encoding to H.264 is impossible.
        QVERIFY(Fixtures::run("ffmpeg", {"-nostdin", "-loglevel", "error", "-y",
                                         "-f",       "lavfi",     "-i",    "testsrc2=size=16x16:duration=0.5",
                                         "-f",       "lavfi",     "-i",    "sine=duration=0.5",
                                         "-vf",      "scale=1:1", "-ac",   "6",
                                         "-c:v",     "mpeg4",     "-c:a",  "ac3",
                                         dot}));
        const JobPtr j = job(dot, OutputType::Video {});
        // The error is there as soon as the process is built, before a tool has started. Rounding
        // down to even sides, as for the odd-size video, would turn 1 into 0, which is why 2 is
        // the smallest side. The message gives the file name without its folder.
        QCOMPARE(CommandlineHelper::makeProcess(*j, context())->error(),
                 Failure({FailureKind::unsupported,
                          "“dot.avi” is 1 × 1 pixels: a video must be at least 2 pixels wide and high to be encoded"}));
    }

    void mp3Extraction()
    {
        OutputType::Video video;
        video.videoFormat = VideoFormat::mp3;
        // Both times lie beyond the end of the half-second clip. That does no harm here, since
        // only the command line is built. The end is given as 10 and expected as "10.0", which
        // pins how whole seconds are written.
        video.startTime = 2.5;
        video.endTime = 10;
        const JobPtr trimmed = job(file("mp4"), video);
        // Cut from the decoded sound, as the video routes cut it.
        QCOMPARE(CommandlineHelper::makeProcess(*trimmed, context())->arguments(),
                 expand({"-y", "-i", "IN", "-vn", "-filter_complex",
                         "[0:a:0]atrim=start=2.5:end=10.0,asetpts=PTS-STARTPTS[a0]", "-map", "[a0]", "-c:a",
                         "libmp3lame", "-q:a", "0", "OUT"},
                        *trimmed));
        // Without an end time there is no cut, as for video: the graph is gone and the track is
        // mapped directly, and the start time of 2.5 leaves no trace in the arguments.
        video.endTime.reset();
        const JobPtr startOnly = job(file("mp4"), video);
        QCOMPARE(
            CommandlineHelper::makeProcess(*startOnly, context())->arguments(),
            expand({"-y", "-i", "IN", "-vn", "-map", "0:a:0", "-c:a", "libmp3lame", "-q:a", "0", "OUT"}, *startOnly));
        // A job without sound has nothing to extract, so program and arguments stay empty. A
        // missing tool is different: there the argument list is still complete, as the toolPaths
        // test checks.
        video.hasAudio = false;
        const JobPtr silent = job(file("silent"), video);
        const auto process = CommandlineHelper::makeProcess(*silent, context());
        QCOMPARE(process->error(), Failure({FailureKind::noAudio, "Video has no audio track to extract"}));
        QVERIFY(process->program().isEmpty());
        QVERIFY(process->arguments().isEmpty());
    }

    // Each row puts one path into one setting and names the kind of job that needs that tool. An
    // empty error means the path is accepted. An empty path and one that ends in a slash both
    // count as no program named, so the text says how to install the tool and not that the setting
    // is wrong.
    void toolPaths_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        // The program's name is compared without regard to case, while the whole name has to
        // match: the next row refuses "ffmpeg-5".
        QTest::newRow("ffmpeg in capitals") << "ffmpegPath"
                                            << "/opt/bin/FFMPEG"
                                            << "video" << QString();
        QTest::newRow("ffmpeg with a version suffix") << "ffmpegPath"
                                                      << "/usr/bin/ffmpeg-5"
                                                      << "video"
                                                      << "FFmpeg setting is not correct";
        // Found nowhere: the failure names the program and how to get it.
        QTest::newRow("ffmpeg empty, video")
            << "ffmpegPath"
            << ""
            << "video"
            << "FFmpeg is not installed, and this conversion needs it. Install it with: sudo apt install ffmpeg";
        QTest::newRow("ffmpeg trailing slash, mp3")
            << "ffmpegPath"
            << "/usr/bin/ffmpeg/"
            << "mp3"
            << "FFmpeg is not installed, and this conversion needs it. Install it with: sudo apt install ffmpeg";
        QTest::newRow("ffmpeg empty, image")
            << "ffmpegPath"
            << ""
            << "jpg"
            << "FFmpeg is not installed, and this conversion needs it. Install it with: sudo apt install ffmpeg";
        QTest::newRow("ffmpeg empty, AVIF")
            << "ffmpegPath"
            << ""
            << "avif"
            << "FFmpeg is not installed, and this conversion needs it. Install it with: sudo apt install ffmpeg";
        // optipng is a real program name but not the one this setting is for, so the text
        // complains about the setting and does not suggest an installation.
        QTest::newRow("pngquant wrong") << "pngquantPath"
                                        << "/usr/bin/optipng"
                                        << "png"
                                        << "pngquant setting is incorrect";
        QTest::newRow("gifski missing") << "gifskiPath"
                                        << ""
                                        << "gif"
                                        << "gifski is not installed, and GIF output needs it. Choose Help ▸ "
                                           "Install Missing Tools to download it.";
        QTest::newRow("gifski wrong, compress") << "gifskiPath"
                                                << "/usr/bin/gifsicle"
                                                << "gifCompress"
                                                << "gifski setting is incorrect";
        QTest::newRow("ghostscript not a program") << "ghostscriptPath"
                                                   << "/nonexistent/gs"
                                                   << "pdf"
                                                   << "Ghostscript setting is incorrect";
        QTest::newRow("ghostscript any name") << "ghostscriptPath" << Fixtures::toolPath("gs") << "pdf" << QString();
    }

    void toolPaths()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QFETCH(QString, error);
        // A named program that is there is checked by its name; one that is not
        // there gives way to the one found, and with nothing on PATH to none.
        QString chosen = path;
        // Paths that should name an existing program are replaced by a small script of the same
        // name in the test folder, so the row does not depend on what is installed under /usr/bin.
        // Left alone are the paths meant to be absent or to name no file, and the real
        // Ghostscript.
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && !path.startsWith("/nonexistent")
            && path != Fixtures::toolPath("gs")) {
            chosen = m_dir.filePath("named/" + QFileInfo(path).fileName());
            QDir().mkpath(m_dir.filePath("named"));
            QFile program(chosen);
            QVERIFY(program.open(QIODevice::WriteOnly));
            program.write("#!/bin/sh\n");
            program.close();
            program.setPermissions(program.permissions() | QFile::ExeOwner);
        }
        // PATH is pointed at a folder that this code does not create, so a search finds none of
        // the installed tools. The old value has to be read first, for the guard to put back.
        const QByteArray searchPath = qgetenv("PATH");
        qputenv("PATH", m_dir.filePath("no-tools").toUtf8());
        // QCOMPARE and QVERIFY leave the function when they fail, so the restoring must not wait
        // for its last line. Without the guard, one failed row would leave the following tests
        // without their tools.
        const auto restore = qScopeGuard([&searchPath] { qputenv("PATH", searchPath); });
        // Cutting the four letters of "Path" turns "ffmpegPath" into "ffmpeg". Ghostscript is the
        // exception, as its program is called gs.
        const QString tool = key == "ghostscriptPath" ? "gs" : key.chopped(4);
        // The expected program comes from the same resolver, so this test covers how makeProcess
        // reacts to the result, not how a path is resolved. If the resolver finds some other
        // program than the one named, the row's error does not apply and none is expected.
        const QString expectedProgram = ToolPaths::resolve(chosen, tool);
        // gifski is also found where the setup script puts it.
        const QString expectedError = expectedProgram.isEmpty() || expectedProgram == chosen ? error : QString();
        m_defaults->setValue(key, chosen);
        JobPtr j;
        // Picks a job that cannot do without the tool in question. An opaque PNG that keeps its
        // format goes through pngquant, while the JPEG and AVIF rows go through ffmpeg.
        if (kind == "video" || kind == "mp3") {
            OutputType::Video video;
            video.videoFormat = kind == "mp3" ? VideoFormat::mp3 : VideoFormat::same;
            j = job(file("mp4"), video);
        } else if (kind == "jpg" || kind == "avif" || kind == "png") {
            OutputType::Image image;
            image.imageFormat = kind == "avif" ? ImageFormat::avif : ImageFormat::same;
            j = job(file(kind == "png" ? "opaque" : "jpg"), image);
        } else if (kind == "gif") {
            j = job(file("mp4"), OutputType::Gif());
        } else if (kind == "gifCompress") {
            j = job(file("gif"), OutputType::GifCompress());
        } else {
            j = job(file("pdf"), OutputType::PdfCompress());
        }
        const auto process = CommandlineHelper::makeProcess(*j, context());
        QCOMPARE(process->error().value_or(Failure()).text, expectedError);
        // The kind is compared only when an error is expected, since there is no failure to
        // dereference otherwise.
        if (!expectedError.isEmpty())
            QCOMPARE(process->error()->kind, FailureKind::missingTool);
        QCOMPARE(process->program(), expectedProgram);
        QVERIFY(!process->arguments().isEmpty()); // the list is complete whatever the path
        // The arguments are joined before the search because Ghostscript's output path is not an
        // argument of its own but part of "-sOutputFile=".
        QVERIFY(process->arguments().join('\n').contains(j->outputFileURL().toLocalFile()));
    }

    // Covers two failures of the same job: an ffmpeg that lacks the encoder, then a program that
    // is not ffmpeg at all. The first part needs an ffmpeg without libvvenc on the machine that
    // runs the test.
    void h266NeedsTheEncoder()
    {
        m_defaults->setValue("encodingCodec", "libvvenc");
        OutputType::Video video;
        const JobPtr j = job(file("mp4"), video);
        const auto process = CommandlineHelper::makeProcess(*j, context());
        // Debian's ffmpeg 5.1 lists no libvvenc.
        QCOMPARE(process->error(),
                 Failure({FailureKind::missingTool, "Your FFmpeg build doesn't support H.266/VVC encoding"}));
        const QStringList arguments = process->arguments();
        // libvvenc takes its quality as "-qp", so Good is 30 on that scale and not the CRF of 23.
        // The arguments are complete even though the process has an error.
        QCOMPARE(arguments.mid(arguments.indexOf("-c:v"), 4), QStringList({"-c:v", "libvvenc", "-qp", "30"}));
        // The last argument is the output path; the four before it start at size - 5.
        QCOMPARE(arguments.mid(arguments.size() - 5, 4), QStringList({"-pix_fmt", "yuv420p10le", "-preset", "fast"}));
        // The file exists and can be executed, so only its name is wrong. The error now names the
        // setting, which shows that the program is checked before its encoders.
        m_defaults->setValue("ffmpegPath", program("avconv"));
        QCOMPARE(CommandlineHelper::makeProcess(*j, context())->error(),
                 Failure({FailureKind::missingTool, "FFmpeg setting is not correct"}));
    }

    // A GIF job has two stages, and a row describes both: gifski's arguments in "expected", and in
    // "extraction" the ffmpeg arguments that take the frames out of a video. The last column is -1
    // for a video, whose frames ffmpeg extracts, and 0 or more for a GIF.
    void gifCommandLines_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("compress");
        QTest::addColumn<int>("fpsValue");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<GifDimension>("dimension");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("extraction"); // after "-y -i IN"
        // A GIF's frames are composed in process, not by ffmpeg: at this width, 0 as they are.
        QTest::addColumn<int>("composedWidth");
        // Under the cap every frame is taken, at the video's own rate.
        QTest::newRow("29.97 fps under a cap of 30")
            << "ntsc" << false << 30 << "Good" << GifDimension::same
            << QStringList {"--width", "160", "--fps", "29.97002997", "--quality", "70", "-o", "OUT"}
            << QStringList {"-vf", "fps=29.97002997"} << -1;
        // Half of 160 is 80, and both stages have to be given the same numbers: ffmpeg takes 15
        // frames per second at a width of 80, and gifski is told the same rate and width. A
        // different rate in gifski would change the speed of the animation.
        QTest::newRow("15 below the source")
            << "ntsc" << false << 15 << "Custom (25)" << GifDimension::half
            << QStringList {"--width", "80", "--fps", "15", "--quality", "90", "-o", "OUT"}
            << QStringList {"-vf", "fps=15,scale=80:-1"} << -1;
        // A GIF's frames are taken as they come; the encoder's steps stand for its pictures.
        QTest::newRow("gif compression") << "gif" << true << 0 << "Medium" << GifDimension::same
                                         << QStringList {"--width", "64",        "--fps", "10", "--repeat",
                                                         "0",       "--quality", "60",    "-o", "OUT"}
                                         << QStringList {} << 0;
        // Half of 64 is 32, which appears in gifski's arguments and as the width at which the
        // frames are composed. No extraction is expected, as ffmpeg is not involved.
        QTest::newRow("gif compression at half width")
            << "gif" << true << 0 << "High" << GifDimension::half
            << QStringList {"--width", "32", "--fps", "10", "--repeat", "0", "--quality", "80", "-o", "OUT"}
            << QStringList {} << 32;
    }

    void gifCommandLines()
    {
        QFETCH(QString, input);
        QFETCH(bool, compress);
        QFETCH(int, fpsValue);
        QFETCH(QString, quality);
        QFETCH(GifDimension, dimension);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, extraction);
        QFETCH(int, composedWidth);
        JobPtr j;
        // Compressing has no frame rate option, so fpsValue is not used on this branch and the
        // table gives 0 for it.
        if (compress) {
            OutputType::GifCompress gif;
            gif.gifQuality = *VideoQuality::fromRawValue(quality);
            gif.dimension = dimension;
            j = job(file(input), gif);
        } else {
            OutputType::Gif gif;
            gif.gifQuality = *VideoQuality::fromRawValue(quality);
            gif.fpsValue = fpsValue;
            gif.dimension = dimension;
            j = job(file(input), gif);
        }
        const auto process = CommandlineHelper::makeProcess(*j, context());
        QCOMPARE(process->arguments(), expand(expected, *j));
        QVERIFY(process->frameExtraction());
        if (composedWidth >= 0) {
            QCOMPARE(process->frameExtraction()->gifInput, j->inputFileURL().toLocalFile());
            // An unset width means the frames keep their size; value_or turns that into the 0 used
            // in the table.
            QCOMPARE(process->frameExtraction()->width.value_or(0), composedWidth);
            QVERIFY(process->frameExtraction()->arguments.isEmpty());
            return;
        }
        const QStringList frames = process->frameExtraction()->arguments;
        // Only the beginning is compared: the three input arguments and the row's filters. What
        // comes between them and the frame names is left open.
        QCOMPARE(frames.mid(0, 3 + extraction.size()),
                 QStringList({"-y", "-i", j->inputFileURL().toLocalFile()}) + extraction);
        // The frames are numbered with six digits and leading zeros, so that sorting by name is
        // also sorting by time: frame000002 comes before frame000010.
        QVERIFY(frames.last().endsWith("/frame%06d.png"));
    }

    // With content that is not a GIF, the size is unknown as well as the rate. That is why "--fps"
    // stands first here, where readable GIFs have "--width" before it.
    void gifCompressionWithoutRate()
    {
        // A GIF whose rate cannot be read: 20 frames per second.
        const QString broken = m_dir.filePath("broken.gif");
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("plain text, not a picture");
        f.close();
        const JobPtr j = job(broken, OutputType::GifCompress());
        const QStringList arguments = CommandlineHelper::makeProcess(*j, context())->arguments();
        QCOMPARE(arguments.mid(0, 2), QStringList({"--fps", "20"}));
    }

    // The input options name the decoder and switch off the file name patterns of ffmpeg's image
    // reader, so that a "%03d" in a name is taken literally. "-update 1" does the same on the
    // output side: one picture is written under exactly that name.
    void imageCommandLines_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<ImageFormat>("format");
        QTest::addColumn<ImageQuality>("quality");
        QTest::addColumn<ImageSize>("size");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("expected");
        // The decoder is named from the content: a JPEG is read as one whatever its name.
        const QStringList jpg {"-y", "-f", "image2", "-pattern_type", "none", "-c:v", "mjpeg", "-i", "IN"};
        const QStringList png {"-y", "-f", "image2", "-pattern_type", "none", "-c:v", "png", "-i", "IN"};
        // JPEG has no transparency, so pixels that are nearly clear are painted white before it is
        // dropped. A pixel with an alpha of 10 gets 255 in red, green and blue; one with an alpha
        // of 200 keeps its colours, as it is above the limit of 16.
        const QString geq
            = "format=rgba,geq=r='if(lte(alpha(X,Y),16),255,r(X,Y))':g='if(lte(alpha(X,Y),16),255,g(X,Y))':"
              "b='if(lte(alpha(X,Y),16),255,b(X,Y))'";
        QTest::newRow("jpeg same size") << "jpg" << ImageFormat::same << ImageQuality::good << ImageSize::same << 100
                                        << "ffmpeg" << jpg + QStringList {"-q:v", "8", "-update", "1", "OUT"};
        // 50 is a percentage here: 64 × 48 becomes 32 × 24. The same column is a width in pixels
        // in the row that uses maxWidth.
        QTest::newRow("jpeg half") << "jpg" << ImageFormat::jpg << ImageQuality::medium << ImageSize::percentage << 50
                                   << "ffmpeg"
                                   << jpg + QStringList {"-vf", "scale=32:24", "-q:v", "12", "-update", "1", "OUT"};
        QTest::newRow("transparent png to jpeg")
            << "alpha" << ImageFormat::jpg << ImageQuality::highest << ImageSize::same << 100 << "ffmpeg"
            << png + QStringList {"-vf", geq, "-q:v", "2", "-update", "1", "OUT"};
        // The scale filter stays although the size does not change, and its numbers are written
        // with a decimal point, unlike those of the percentage row. The comparison is by text, so
        // "64:48" would fail.
        QTest::newRow("jpeg to png keeps the unchanged scale")
            << "jpg" << ImageFormat::png << ImageQuality::acceptable << ImageSize::same << 100 << "ffmpeg"
            << jpg + QStringList {"-vf", "scale=64.0:48.0", "-compression_level", "100", "-update", "1", "OUT"};
        QTest::newRow("png through pngquant")
            << "opaque" << ImageFormat::same << ImageQuality::high << ImageSize::same << 100 << "pngquant"
            << QStringList {"IN", "--quality", "0-75", "--force", "-o", "OUT"};
        QTest::newRow("avif opaque") << "jpg" << ImageFormat::avif << ImageQuality::good << ImageSize::same << 100
                                     << "ffmpeg"
                                     << jpg
                + QStringList {"-vf", "scale=64.0:48.0", "-c:v", "libaom-av1", "-still-picture", "1", "-crf",
                               "27",  "-update",         "1",    "OUT"};
        // A maximum width of 32 halves 64 × 48 to 32 × 24. AVIF keeps transparency as a second
        // picture, so the frame is split, the alpha is taken from one copy, and both results are
        // mapped. The resizing has to come before the split so that colour and alpha have the same
        // size.
        QTest::newRow("avif with alpha, resized in one graph")
            << "alpha" << ImageFormat::avif << ImageQuality::medium << ImageSize::maxWidth << 32 << "ffmpeg"
            << png
                + QStringList {"-filter_complex",
                               "[0:v]scale=32.0:24.0,format=rgba,split=2[colour][shape];[shape]alphaextract[alpha]",
                               "-map",
                               "[colour]",
                               "-map",
                               "[alpha]",
                               "-frames:v",
                               "1",
                               "-c:v",
                               "libaom-av1",
                               "-still-picture",
                               "1",
                               "-crf",
                               "35",
                               "-update",
                               "1",
                               "OUT"};
    }

    void imageCommandLines()
    {
        QFETCH(QString, input);
        QFETCH(ImageFormat, format);
        QFETCH(ImageQuality, quality);
        QFETCH(ImageSize, size);
        QFETCH(int, value);
        QFETCH(QString, program);
        QFETCH(QStringList, expected);
        OutputType::Image image;
        image.imageFormat = format;
        image.imageQuality = quality;
        image.imageSize = size;
        image.imageSizeValue = value;
        const JobPtr j = job(file(input), image);
        const auto process = CommandlineHelper::makeProcess(*j, context());
        QCOMPARE(process->arguments(), expand(expected, *j));
        // A tool is given in the table by its bare name and looked up here, so the row holds
        // wherever the tool is installed.
        QCOMPARE(process->program(), Fixtures::toolPath(program));
        QCOMPARE(process->error(), std::nullopt);
    }

    // One row for each quality, one column for each encoder. The scales run in different
    // directions: for JPEG, PNG and AVIF a larger number means a smaller file, for pngquant it
    // means a better picture. A target file size starts from the same numbers as the highest
    // quality.
    void qualityTables_data()
    {
        QTest::addColumn<ImageQuality>("quality");
        QTest::addColumn<QString>("jpeg");
        QTest::addColumn<QString>("pngquant");
        QTest::addColumn<QString>("png");
        QTest::addColumn<QString>("avif");
        QTest::newRow("highest") << ImageQuality::highest << "2"
                                 << "0-90"
                                 << "30"
                                 << "18";
        QTest::newRow("high") << ImageQuality::high << "3"
                              << "0-75"
                              << "50"
                              << "23";
        QTest::newRow("good") << ImageQuality::good << "8"
                              << "0-60"
                              << "70"
                              << "27";
        QTest::newRow("medium") << ImageQuality::medium << "12"
                                << "0-45"
                                << "80"
                                << "35";
        QTest::newRow("acceptable") << ImageQuality::acceptable << "20"
                                    << "0-30"
                                    << "100"
                                    << "50";
        QTest::newRow("file size") << ImageQuality::fileSize << "2"
                                   << "0-90"
                                   << "30"
                                   << "18";
    }

    void qualityTables()
    {
        QFETCH(ImageQuality, quality);
        // The value that follows an option in the command line of one route.
        auto valueAfter = [&](const QString &input, ImageFormat format, const QString &option) {
            OutputType::Image image;
            image.imageFormat = format;
            image.imageQuality = quality;
            const QStringList arguments
                = CommandlineHelper::makeProcess(*job(file(input), image), context())->arguments();
            const qsizetype at = arguments.indexOf(option);
            // A missing option, or one with nothing after it, gives an empty string, so the
            // comparison fails with a readable message instead of reading past the end of the
            // list.
            return at < 0 || at + 1 >= arguments.size() ? QString() : arguments.at(at + 1);
        };
        // QTEST compares with the column of that name in the current row. Input and format
        // together choose the route: an opaque PNG goes to pngquant, and a JPEG turned into PNG to
        // ffmpeg's "-compression_level".
        QTEST(valueAfter("jpg", ImageFormat::jpg, "-q:v"), "jpeg");
        QTEST(valueAfter("opaque", ImageFormat::png, "--quality"), "pngquant");
        QTEST(valueAfter("jpg", ImageFormat::png, "-compression_level"), "png");
        QTEST(valueAfter("jpg", ImageFormat::avif, "-crf"), "avif");
    }

    // Names meant for video can reach the GIF route too. Those without a GIF step of their own,
    // such as Full HD, File size or a custom number, give 90, the same as Highest; the 40 in
    // "Custom (40)" plays no part.
    void gifskiQualityTable()
    {
        const QList<std::pair<QString, QString>> table {{"Highest", "90"}, {"High", "80"},       {"Good", "70"},
                                                        {"Medium", "60"},  {"Acceptable", "50"}, {"Ultra HD", "90"},
                                                        {"Full HD", "90"}, {"File size", "90"},  {"Custom (40)", "90"}};
        for (const auto &[raw, expected] : table) {
            const auto quality = VideoQuality::fromRawValue(raw);
            // Has to come before the optional is dereferenced below; the message gives the name
            // that was not recognised.
            QVERIFY2(quality, qPrintable(raw));
            OutputType::GifCompress gif;
            gif.gifQuality = *quality;
            const QStringList arguments
                = CommandlineHelper::makeProcess(*job(file("gif"), gif), context())->arguments();
            QCOMPARE(arguments.value(arguments.indexOf("--quality") + 1), expected);
        }
    }

    // When a PNG has been resized beforehand, pngquant must read that copy, or the new size would
    // be lost. The copy replaces only the input; the output is still the job's own. The file need
    // not exist, since nothing is run.
    void pngquantReadsTheResizedCopy()
    {
        const JobPtr j = job(file("opaque"), OutputType::Image());
        const QString resized = m_dir.filePath("resized.png");
        j->setResizedPNGTempURL(QUrl::fromLocalFile(resized));
        // The path is written out because IN would give the original picture. "0-60" is the range
        // for Good, so that is the quality of an image job with nothing chosen.
        QCOMPARE(CommandlineHelper::makeProcess(*j, context())->arguments(),
                 expand({resized, "--quality", "0-60", "--force", "-o", "OUT"}, *j));
    }

    void ghostscript()
    {
        OutputType::PdfCompress pdf;
        pdf.pdfQuality = PDFQuality::balance;
        const JobPtr j = job(file("pdf"), pdf);
        // The output path is joined to its option and so cannot be written as OUT, which is
        // replaced only as a piece of its own.
        QCOMPARE(
            CommandlineHelper::makeProcess(*j, context())->arguments(),
            expand({"-sDEVICE=pdfwrite", "-dCompatibilityLevel=1.7", "-dPDFSETTINGS=/ebook", "-dNOPAUSE", "-dBATCH",
                    "-dAutoRotatePages=/None", "-dColorImageDownsampleType=/Bicubic",
                    "-dGrayImageDownsampleType=/Bicubic", "-sOutputFile=" + j->outputFileURL().toLocalFile(), "IN"},
                   *j));
        for (auto [quality, name] : {std::pair {PDFQuality::best, "prepress"}, std::pair {PDFQuality::high, "printer"},
                                     std::pair {PDFQuality::low, "screen"}}) {
            pdf.pdfQuality = quality;
            const JobPtr other = job(file("pdf"), pdf);
            // Index 2 is the place of "-dPDFSETTINGS" in the full list above; an option inserted
            // before it would break this loop as well.
            QCOMPARE(CommandlineHelper::makeProcess(*other, context())->arguments().at(2),
                     QString("-dPDFSETTINGS=/") + name);
        }
    }

    // The PDF serves as any input would: the output type alone leads to the refusal. A process
    // object is still returned, with the reason in its error and no program, so a caller has to
    // look at the error before it starts anything.
    void epubIsNotACommandLine()
    {
        const JobPtr j = job(file("pdf"), OutputType::EpubCompress());
        const auto process = CommandlineHelper::makeProcess(*j, context());
        QCOMPARE(process->error().value_or(Failure()).text, QString("EPUB compression is handled internally"));
        QVERIFY(process->program().isEmpty());
    }
};

// Runs with a QCoreApplication, so no display is needed. The class is declared in a source file,
// which is why the moc output has to be included after it.
QTEST_GUILESS_MAIN(CommandlineHelperTest)
#include "tst_commandlinehelper.moc"
