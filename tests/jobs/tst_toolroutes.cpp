/*
 * Turns small generated files into jobs, builds each job's command line with
 * CommandlineHelper::makeProcess, runs the real tools and checks the result by reading the output
 * back. The files are made once in initTestCase and kept in m_files under short keys, which the
 * data rows name as their input. Most routes go through runJob, which collects the progress
 * values, and probe, which lists the output's streams. The last two tests run the process
 * themselves, to watch what the queue and the dock receive and how a cancel ends a run.
 */
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobprogress.h"
#include "platform/defaults.h"
#include "platform/dockprogress.h"
#include "support/fixtures.h"
#include "support/tooljobfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// Every route run for real on small files made here: the output exists, ffprobe
// reads the expected format and size, and progress climbs from 0 to 1.
class ToolRoutesTest : public QObject, private ToolJobFixture
{
    Q_OBJECT

private:
    // One stream as ffprobe lists it. For a sound stream the size stays at QSize's invalid
    // default, as no width or height is read for it.
    struct Stream
    {
        QString type;
        QString codec;
        QSize size;
    };

    // Lists the streams of a file, or nothing when ffprobe fails, so callers have to check the
    // count as well as the entries. The options drop the section name but keep the keys, giving
    // lines such as "codec_name=h264,codec_type=video,width=160,height=120".
    static QList<Stream> probe(const QString &path)
    {
        QString text;
        if (!Fixtures::run("ffprobe",
                           {"-v", "error", "-show_entries", "stream=codec_type,codec_name,width,height", "-of",
                            "csv=p=0:nk=0", path},
                           &text))
            return {};
        QList<Stream> streams;
        for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
            Stream s;
            for (const QString &field : line.split(',')) {
                // Fields are told apart by key and not by position, so the order in which ffprobe
                // prints them does not matter.
                const QString key = field.section('=', 0, 0), value = field.section('=', 1);
                if (key == "codec_name")
                    s.codec = value;
                else if (key == "codec_type")
                    s.type = value;
                else if (key == "width")
                    s.size.setWidth(value.toInt());
                else if (key == "height")
                    s.size.setHeight(value.toInt());
            }
            streams << s;
        }
        return streams;
    }

    // Runs the job's command line as the queue does and gives the progress seen.
    QList<double> runJob(const JobPtr &j)
    {
        // A job whose command line cannot be built gives an empty list, which climbs() then
        // rejects.
        const auto process = CommandlineHelper::makeProcess(*j, context());
        if (process->error()) {
            qWarning("%s", qPrintable(process->error()->text));
            return {};
        }
        // Set for routes that first extract frames into a folder, such as video to GIF. The path
        // is noted before the run so that the folder can be looked for afterwards.
        QString frames;
        if (process->frameExtraction())
            frames = process->frameFolderPath();
        // An empty context is enough here, because the progress callback is replaced by one that
        // collects the values. The other options that attach() fills in stay as they are.
        ToolProcess::RunOptions options = JobProgress::attach(j, RunContext());
        QList<double> seen;
        options.progress = [&seen](double value) { seen << value; };
        options.timeoutMs = 120000;
        const auto error = process->run(options);
        // A failed run is only reported here; the test fails through the progress that falls short
        // of 1 or through the missing output.
        if (error)
            qWarning("%s", qPrintable(error->text));
        if (!frames.isEmpty() && QFileInfo::exists(frames)) {
            qWarning("the frames were left behind");
            return {};
        }
        return seen;
    }

    // True when the values begin at exactly 0, end at exactly 1 and never go down in between;
    // repeated values are allowed. Fewer than two values count as no progress.
    static bool climbs(const QList<double> &seen)
    {
        if (seen.size() < 2 || seen.first() != 0.0 || seen.last() != 1.0)
            return false;
        return std::is_sorted(seen.cbegin(), seen.cend());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(setUpFixture());
        const QString d = m_dir.path();
        // Long enough (over 1 s) that progress is read.
        m_files["mp4"] = Fixtures::makeVideo(d, "one.mp4", 1.5, {160, 120}, 1);
        m_files["three"] = Fixtures::makeVideo(d, "three.mp4", 1.5, {160, 120}, 3);
        m_files["mkv"] = Fixtures::makeVideo(d, "three.mkv", 1.5, {160, 120}, 3);
        m_files["pcm"] = Fixtures::makeVideo(d, "pcm.mov", 1.5, {160, 120}, 1, {}, "pcm_s16le");
        m_files["ts"] = Fixtures::makeVideo(d, "clip.ts", 1.5, {160, 120}, 1);
        m_files["ac3"] = Fixtures::makeVideo(d, "program.mpg", 1.5, {160, 120}, 1, {}, "ac3");
        m_files["flv"] = Fixtures::makeVideo(d, "clip.flv", 1.5, {160, 120}, 1);
        m_files["silent"] = Fixtures::makeVideo(d, "silent.mp4", 1.5, {160, 120}, 0);
        // Stored landscape, shown portrait (ffmpeg keeps a rotation on a copy, not on an encode).
        const QString turned = Fixtures::makeVideo(d, "stored.mp4", 1.5, {160, 120}, 1);
        m_files["turned"] = QDir(d).filePath("turned.mp4");
        // The copy keeps the stored 160x120 frames and only adds the rotation, so players show
        // 120x160. The GIF route has to scale the shown shape, not the stored one.
        QVERIFY(Fixtures::run("ffmpeg",
                              {"-nostdin", "-loglevel", "error", "-y", "-i", turned, "-map", "0", "-c", "copy",
                               "-metadata:s:v:0", "rotate=90", m_files["turned"]}));
        m_files["gif"] = Fixtures::makeAnimatedGif(d, "anim.gif", {64, 48}, 15);
        m_files["jpg"] = Fixtures::makeImage(d, "photo.jpg", {64, 48});
        m_files["alpha"] = Fixtures::makeImage(d, "alpha.png", {64, 48}, true);
        m_files["png"] = Fixtures::makeImage(d, "opaque.png", {64, 48});
        m_files["pdf"] = Fixtures::makePdf(d, "doc.pdf");
        // Stored landscape, shown portrait.
        m_files["rotated"] = Fixtures::makeImage(d, "rotated.jpg", {64, 48});
        // With -n exiftool takes the orientation as a number; 6 asks viewers to turn the picture
        // by 90 degrees. The 64x48 pixels are therefore shown as 48x64.
        QVERIFY(Fixtures::run("exiftool", {"-q", "-overwrite_original", "-n", "-Orientation=6", m_files["rotated"]}));
        // An empty path means that a file could not be made. Checking them all here names the
        // missing key at once instead of failing later in some route.
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
    }

    void init()
    {
        // Rows store their own codec in the settings, so without this a row with H.265 would
        // change the tests that run after it and set none.
        for (const char *key : {"encodingCodec", "targetVideoFPS", "coreCount"})
            m_defaults->remove(key);
    }

    // The codec column is the one chosen in the settings, while videoCodec is the one expected in
    // the output. They can differ by container: FLV with libx265 chosen is still expected to hold
    // H.264, and WebM holds VP9 with Opus.
    void videoRoutes_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<VideoFormat>("format");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<VideoDimension>("dimension");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("audio");
        QTest::newRow("mp4 same") << "mp4" << VideoFormat::same << "libx264" << VideoDimension::same << false << "h264"
                                  << QSize(160, 120) << QStringList {"aac"};
        QTest::newRow("mp4 to mov, H.265") << "mp4" << VideoFormat::mov << "libx265" << VideoDimension::same << false
                                           << "hevc" << QSize(160, 120) << QStringList {"aac"};
        QTest::newRow("PCM mov to mp4") << "pcm" << VideoFormat::mp4 << "libx264" << VideoDimension::same << false
                                        << "h264" << QSize(160, 120) << QStringList {"aac"};
        // The sound format is the input's own here, so the PCM is expected unchanged, whereas the
        // MP4 row above it expects AAC from the same file.
        QTest::newRow("PCM mov same keeps PCM") << "pcm" << VideoFormat::same << "libx264" << VideoDimension::same
                                                << false << "h264" << QSize(160, 120) << QStringList {"pcm_s16le"};
        QTest::newRow("three tracks into mp4")
            << "three" << VideoFormat::same << "libx264" << VideoDimension::same << false << "h264" << QSize(160, 120)
            << QStringList {"aac", "aac", "aac"};
        QTest::newRow("mkv to mp4 keeps its three tracks")
            << "mkv" << VideoFormat::mp4 << "libx264" << VideoDimension::same << false << "h264" << QSize(160, 120)
            << QStringList {"aac", "aac", "aac"};
        // MPEG-PS takes no AAC: its own MPEG audio stands in for a sound it cannot copy.
        QTest::newRow("AC-3 mpg same") << "ac3" << VideoFormat::same << "libx264" << VideoDimension::same << false
                                       << "h264" << QSize(160, 120) << QStringList {"mp2"};
        QTest::newRow("ts to mp4") << "ts" << VideoFormat::mp4 << "libx264" << VideoDimension::same << false << "h264"
                                   << QSize(160, 120) << QStringList {"aac"};
        QTest::newRow("flv with H.265 chosen") << "flv" << VideoFormat::same << "libx265" << VideoDimension::same
                                               << false << "h264" << QSize(160, 120) << QStringList {"aac"};
        QTest::newRow("webm") << "mp4" << VideoFormat::webm << "libx264" << VideoDimension::same << false << "vp9"
                              << QSize(160, 120) << QStringList {"opus"};
        QTest::newRow("scaled") << "mp4" << VideoFormat::same << "libx264" << VideoDimension::maxWidth << false
                                << "h264" << QSize(80, 60) << QStringList {"aac"};
        QTest::newRow("trimmed and scaled, three tracks")
            << "three" << VideoFormat::same << "libx264" << VideoDimension::maxWidth << true << "h264" << QSize(80, 60)
            << QStringList {"aac", "aac", "aac"};
        QTest::newRow("trimmed, silent, scaled")
            << "silent" << VideoFormat::mov << "libx264" << VideoDimension::maxHeight << true << "h264" << QSize(80, 60)
            << QStringList {};
        // No video is expected in an MP3, so the codec and the size stay empty and the output must
        // have exactly one stream.
        QTest::newRow("mp3") << "mp4" << VideoFormat::mp3 << "libx264" << VideoDimension::same << true << QString()
                             << QSize() << QStringList {"mp3"};
    }

    void videoRoutes()
    {
        QFETCH(QString, input);
        QFETCH(VideoFormat, format);
        QFETCH(QString, codec);
        QFETCH(VideoDimension, dimension);
        QFETCH(bool, trim);
        QFETCH(QString, videoCodec);
        QFETCH(QSize, size);
        QFETCH(QStringList, audio);
        m_defaults->setValue("encodingCodec", codec);
        OutputType::Video video;
        video.videoFormat = format;
        video.videoDimension = dimension;
        // Either limit leads to the same shape: 160x120 held to a width of 80 or to a height of 60
        // gives 80x60.
        video.videoDimensionValue = dimension == VideoDimension::maxHeight ? 60 : 80;
        video.hasAudio = input != "silent";
        if (trim) {
            // Leaves 1.4 - 0.2 = 1.2 s, which lies inside the 1.5 s clips and is still over the
            // one second from which progress is read.
            video.startTime = 0.2;
            video.endTime = 1.4;
        }
        const JobPtr j = job(m_files[input], video);
        const QList<double> seen = runJob(j);
        QVERIFY2(climbs(seen),
                 qPrintable(QString("progress %1").arg(QVariant::fromValue(seen).toStringList().join(' '))));
        const QList<Stream> streams = probe(j->outputFileURL().toLocalFile());
        QStringList audioCodecs;
        // Sound codecs are gathered in stream order, so the comparison below also checks the order
        // and number of the tracks.
        for (const Stream &s : streams) {
            if (s.type == "video") {
                QCOMPARE(s.codec, videoCodec);
                QCOMPARE(s.size, size);
            } else if (s.type == "audio") {
                audioCodecs << s.codec;
            }
        }
        QCOMPARE(audioCodecs, audio);
        // The loop checks a video stream only if it meets one. This count fails when the video is
        // missing, and also when the output holds a stream that nobody asked for.
        QVERIFY(streams.size() == audio.size() + (videoCodec.isEmpty() ? 0 : 1));
    }

    void gifRoutes_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("compress");
        QTest::addColumn<GifDimension>("dimension");
        QTest::addColumn<QSize>("size");
        QTest::newRow("video to gif, half") << "mp4" << false << GifDimension::half << QSize(80, 60);
        QTest::newRow("video to gif, same") << "mp4" << false << GifDimension::same << QSize(160, 120);
        // Stored as 160x120 but shown as 120x160, so half is 60x80. Ignoring the rotation would
        // give 80x60.
        QTest::newRow("turned video to gif, half") << "turned" << false << GifDimension::half << QSize(60, 80);
        QTest::newRow("gif compression") << "gif" << true << GifDimension::same << QSize(64, 48);
    }

    // Covers two kinds of job, GIF compression and video to GIF, which take different option types
    // but must both end in a single GIF stream with climbing progress.
    void gifRoutes()
    {
        QFETCH(QString, input);
        QFETCH(bool, compress);
        QFETCH(GifDimension, dimension);
        QFETCH(QSize, size);
        JobPtr j;
        if (compress) {
            OutputType::GifCompress gif;
            gif.dimension = dimension;
            j = job(m_files[input], gif);
        } else {
            OutputType::Gif gif;
            gif.dimension = dimension;
            gif.fpsValue = 10;
            j = job(m_files[input], gif);
        }
        const QList<double> seen = runJob(j);
        QVERIFY2(climbs(seen), qPrintable(QVariant::fromValue(seen).toStringList().join(' ')));
        const QList<Stream> streams = probe(j->outputFileURL().toLocalFile());
        QCOMPARE(streams.size(), 1);
        QCOMPARE(streams.first().codec, QString("gif"));
        QCOMPARE(streams.first().size, size);
    }

    void imageRoutes_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<ImageFormat>("format");
        QTest::addColumn<ImageSize>("rule");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QSize>("size");
        QTest::newRow("jpeg half") << "jpg" << ImageFormat::same << ImageSize::percentage << 50 << "mjpeg"
                                   << QSize(32, 24);
        QTest::newRow("transparent png to jpeg")
            << "alpha" << ImageFormat::jpg << ImageSize::same << 100 << "mjpeg" << QSize(64, 48);
        // A width limit of 24 on the shown 48x64 gives 24x32. Applied to the stored 64x48 it would
        // give 24x18.
        QTest::newRow("rotated jpeg keeps its shape")
            << "rotated" << ImageFormat::same << ImageSize::maxWidth << 24 << "mjpeg" << QSize(24, 32);
        QTest::newRow("pngquant") << "png" << ImageFormat::same << ImageSize::same << 100 << "png" << QSize(64, 48);
        QTest::newRow("jpeg to png") << "jpg" << ImageFormat::png << ImageSize::maxWidth << 32 << "png"
                                     << QSize(32, 24);
        QTest::newRow("avif") << "jpg" << ImageFormat::avif << ImageSize::same << 100 << "av1" << QSize(64, 48);
        QTest::newRow("avif with alpha, resized")
            << "alpha" << ImageFormat::avif << ImageSize::maxWidth << 32 << "av1" << QSize(32, 24);
    }

    // The progress list from runJob is not looked at, since image jobs report none; the output
    // alone decides.
    void imageRoutes()
    {
        QFETCH(QString, input);
        QFETCH(ImageFormat, format);
        QFETCH(ImageSize, rule);
        QFETCH(int, value);
        QFETCH(QString, codec);
        QFETCH(QSize, size);
        OutputType::Image image;
        image.imageFormat = format;
        image.imageSize = rule;
        image.imageSizeValue = value;
        const JobPtr j = job(m_files[input], image);
        runJob(j);
        const QList<Stream> streams = probe(j->outputFileURL().toLocalFile());
        // Without this, an output that cannot be read would pass, as the loop below would have
        // nothing to compare.
        QVERIFY(!streams.isEmpty());
        // Every picture of the output (an AVIF's colour and alpha images) has the one size.
        for (const Stream &s : streams) {
            QCOMPARE(s.codec, codec);
            QCOMPARE(s.size, size);
        }
        if (format == ImageFormat::avif) {
            // ffprobe 5.1 shows an AVIF's primary image only: read every item's size from its "ispe" box.
            QFile file(j->outputFileURL().toLocalFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QList<QSize> items;
            // The search finds the box's type field. Four bytes of version and flags follow it,
            // then width and height as big-endian 32-bit numbers, at offsets 8 and 12 from the
            // type. A box therefore needs 16 bytes from there, which the loop condition ensures
            // before reading.
            for (qsizetype at = bytes.indexOf("ispe"); at >= 0 && at + 16 <= bytes.size();
                 at = bytes.indexOf("ispe", at + 4))
                items << QSize(qFromBigEndian<quint32>(bytes.constData() + at + 8),
                               qFromBigEndian<quint32>(bytes.constData() + at + 12));
            // A picture with transparency is stored as two images, colour and alpha, and both must
            // have been resized; an opaque one has a single image.
            QCOMPARE(items.size(), input == "alpha" ? 2 : 1);
            for (const QSize &item : items)
                QCOMPARE(item, size);
        }
    }

    // Checks the bytes of the output directly, as ffprobe does not read PDF.
    void pdfRoute()
    {
        OutputType::PdfCompress pdf;
        pdf.pdfQuality = PDFQuality::low;
        const JobPtr j = job(m_files["pdf"], pdf);
        runJob(j);
        QFile out(j->outputFileURL().toLocalFile());
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray bytes = out.readAll();
        // Written by Ghostscript at the asked level, complete to its end.
        QVERIFY(bytes.startsWith("%PDF-1.7"));
        // Trimmed first, because a line break may follow the end marker.
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        QVERIFY(bytes.contains("Ghostscript"));
    }

    // Names that tools could take for something else: a %d or %03d can be read as a counter for
    // pages or frames, and a leading dash as the start of an option.
    void awkwardNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("pdf with %d") << "pdf"
                                     << "rep 50%d off.pdf";
        QTest::newRow("png with %03d") << "png"
                                       << "img%03d.png";
        QTest::newRow("jpeg with %d and a dash") << "jpg"
                                                 << "-out%d.jpg";
        QTest::newRow("avif with %d") << "avif"
                                      << "-a%d.png";
        QTest::newRow("video starting with a dash") << "video"
                                                    << "-y.mp4";
    }

    void awkwardNames()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        // The first character of the row's tag goes in as its code: "p" gives names-112. The pdf
        // and png rows therefore share a folder, which works because their file names differ and
        // the listing is taken afresh for each row.
        const QString folder = m_dir.filePath("names-" + QString::number(QTest::currentDataTag()[0]));
        QDir().mkpath(folder);
        const QString input = folder + "/" + name;
        QString source = kind == "pdf" ? m_files["pdf"]
            : kind == "video"          ? m_files["mp4"]
            : kind == "jpg"            ? m_files["jpg"]
                                       : m_files["png"];
        // QFile::copy does not overwrite, so the name must be new in its folder.
        QVERIFY(QFile::copy(source, input));
        JobPtr j;
        if (kind == "pdf") {
            j = job(input, OutputType::PdfCompress());
        } else if (kind == "video") {
            j = job(input, OutputType::Video());
        } else {
            OutputType::Image image;
            image.imageFormat = kind == "avif" ? ImageFormat::avif
                : kind == "png"                ? ImageFormat::png
                                               : ImageFormat::same;
            j = job(input, image);
        }
        const QString out = j->outputFileURL().toLocalFile();
        // Taken after the input was copied and before the run, so that the difference afterwards
        // is what the tools left. For example, a "%d" replaced by the page number would turn "rep
        // 50%d off.pdf" into "rep 501 off.pdf".
        const QStringList before = QDir(QFileInfo(out).path()).entryList(QDir::Files);
        runJob(j);
        QVERIFY2(QFileInfo(out).size() > 0, qPrintable(out));
        // Nothing else appeared beside the output (no "rep 501 off.pdf").
        QStringList after = QDir(QFileInfo(out).path()).entryList(QDir::Files);
        // The output is expected to be new, so it is taken out before the two listings are
        // compared.
        after.removeAll(QFileInfo(out).fileName());
        QCOMPARE(after, before);
    }

    // Uses the real context, unlike runJob, so that the values travel through the manager and on
    // to the dock.
    void progressReachesTheQueueAndTheDock()
    {
        OutputType::Video video;
        const JobPtr j = job(m_files["mp4"], video);
        // A value other than 0 makes the reset at the start of the job visible: the first change
        // the spy records must be to 0.
        m_manager->setCurrentProgress(0.7);
        QSignalSpy spy(m_manager.get(), &JobManager::currentProgressChanged);
        const auto process = CommandlineHelper::makeProcess(*j, context());
        ToolProcess::RunOptions options = JobProgress::attach(j, context());
        QVERIFY(options.duration > 1);
        // The run watches the very flag the manager sets, so the pointers are compared and not the
        // values.
        QCOMPARE(options.cancel, m_manager->terminationFlag());
        // The time limit grows with the length of the clip, so a video job gets more than the base
        // limit.
        QVERIFY(ToolProcess::timeoutFor(options) > ToolProcess::BaseTimeoutMs);
        QVERIFY(!process->run(options));
        // Waits with the event loop running, so an update that is delivered through it can still
        // arrive after run() has returned.
        QTRY_COMPARE(m_manager->currentProgress(), 1.0);
        QCOMPARE(spy.first().first().toDouble(), 0.0); // reset first
        QCOMPARE(j->status(), QString("Compressing"));
        QCOMPARE(DockProgress::shared().progress(), 1.0);

        // An image job leaves the queue's progress alone.
        m_manager->setCurrentProgress(0.7);
        const JobPtr image = job(m_files["jpg"], OutputType::Image());
        const ToolProcess::RunOptions imageOptions = JobProgress::attach(image, context());
        QVERIFY(!imageOptions.progress);
        // Leaves time for an update that might be queued; without the wait an unwanted change
        // could come after the check.
        QTest::qWait(50);
        QCOMPARE(m_manager->currentProgress(), 0.7);
    }

    void cancelStopsTheRun()
    {
        // A long GIF run stopped by the queue's cancel: no output, the frames gone.
        const QString longVideo = Fixtures::makeVideo(m_dir.path(), "long.mp4", 30, {320, 240}, 0);
        // 30 s at 25 frames a second make 750 frames, enough work for the cancel to arrive in the
        // middle of the run.
        OutputType::Gif gif;
        gif.fpsValue = 25;
        const JobPtr j = job(longVideo, gif);
        const auto process = CommandlineHelper::makeProcess(*j, context());
        // The extraction's last argument is the path its frames are written to, so the folder of
        // that path is the one that has to be gone afterwards.
        const QString frames = QFileInfo(process->frameExtraction()->arguments.last()).path();
        std::atomic_bool cancel = false;
        ToolProcess::RunOptions options;
        options.cancel = &cancel;
        options.progress = [&cancel](double value) {
            // The 0 reported at the start does not cancel; the first value above it does, so the
            // tools are known to be at work by then.
            if (value > 0)
                cancel = true;
        };
        // The options are filled in by hand instead of through JobProgress::attach, so kind and
        // duration have to be given here for the tool's output to be turned into progress.
        options.progressKind = ProgressParser::Kind::gif;
        options.duration = 30;
        const auto error = process->run(options);
        QVERIFY(error);
        // A cancelled run comes back as an error of its own kind, which sets it apart from a tool
        // that failed.
        QCOMPARE(error->kind, FailureKind::cancelled);
        QVERIFY(!QFileInfo::exists(frames));
        QVERIFY(!QFileInfo::exists(j->outputFileURL().toLocalFile()));
    }
};

QTEST_GUILESS_MAIN(ToolRoutesTest)
#include "tst_toolroutes.moc"
