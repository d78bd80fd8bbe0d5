/*
 * Drives JobManager with jobs whose external tool is killed, exits with an error or hangs, then
 * inspects the job's error, the output path and the input file. Each test prepares its inputs,
 * builds jobs through the fixture, hands them to setJobs and waits for the run to end, with
 * runToEnd or with a spy on runEnded. Hanging tools are shell scripts put in the real tool's place
 * by a path setting, and the wait is shortened through static setters of JobProcessor or
 * ProcessRunner. Those values outlive a single test, so a scope guard puts -1 back.
 */
#include "core/processrunner.h"
#include "core/toolpathsettings.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobprocessor.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// The main queue when a real tool crashes, reports a failure or stalls: the job
// fails with the tool's fault, leaves nothing behind, and the queue goes on.
class TestToolFailures : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestToolFailures()
        : JobManagerFixture(120000)
    {
    }

private slots:
    void initTestCase() { setUpProgram(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void crashedToolIsAFailure();
    void toolThatReportsFailureIsAFailure();
    void stalledFfmpegIsStopped_data();
    void stalledFfmpegIsStopped();
    void aStalledToolFailsItsJobAndTheQueueGoesOn_data();
    void aStalledToolFailsItsJobAndTheQueueGoesOn();
};

// Starts the run by hand rather than through runToEnd, because the encoder has to be killed while
// it is still writing: the test waits for a non-empty output, kills the process and then waits for
// runEnded.
void TestToolFailures::crashedToolIsAFailure()
{
    // Twenty seconds at the highest quality keep the encoder busy long enough to be caught midway;
    // a clip finished sooner would leave pkill nothing to kill.
    const QString clip = Fixtures::makeVideo(m_dir->path(), "crash.mp4", 20.0, {320, 240}, 1);
    OutputType::Video slow;
    slow.videoQuality = VideoQuality::highest();
    JobPtr crashing = job(clip, OutputType(slow), OutputFolder::same, true);
    m_manager->setJobs({crashing});
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    const QString planned = crashing->outputFileURL().toLocalFile();
    // The URL is read again on every try, as it may differ from the one read right after start. A
    // size above zero shows that the encoder has begun to write.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(crashing->outputFileURL().toLocalFile()).size() > 0, 60000);
    const QString output = crashing->outputFileURL().toLocalFile(); // the name ffmpeg writes to
    // Kill the encoder as a crash would.
    QProcess pkill;
    // With -f, pkill matches its pattern against whole command lines, so the output path picks out
    // the process that writes this file and leaves other ffmpeg runs alone. SIGKILL cannot be
    // caught, so the tool gets no chance to tidy up after itself.
    pkill.start("pkill", {"-KILL", "-f", output});
    QVERIFY(pkill.waitForFinished());
    QVERIFY(ended.wait(60000));
    QVERIFY(crashing->error().has_value());
    // The name read during writing and the one read at the start must both be free afterwards,
    // whether or not they are the same.
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(!QFileInfo::exists(planned));
    QVERIFY(QFileInfo::exists(clip)); // never moved to the Trash
}

void TestToolFailures::toolThatReportsFailureIsAFailure()
{
    // Ghostscript gives up on a file that is no PDF at all with exit code 1, yet
    // leaves a small PDF behind.
    const QString damaged = m_dir->filePath("damaged.pdf");
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray bytes;
    quint32 state = 1;
    // Noise that is the same in every run: quint32 arithmetic wraps modulo 2^32, and the top eight
    // bits of the state become the next byte. One byte is added per turn, so the loop ends at
    // exactly 100,000.
    while (bytes.size() < 100'000) {
        state = state * 1664525u + 1013904223u;
        bytes += char(state >> 24);
    }
    file.write(bytes);
    // Closing flushes the buffered bytes, so Ghostscript meets the whole file and the size
    // compared at the end is the size on disk.
    file.close();
    JobPtr pdf = job(damaged, OutputType(OutputType::PdfCompress {}), OutputFolder::same, true);
    m_manager->setJobs({pdf});
    QVERIFY(runToEnd());
    QVERIFY2(pdf->error().has_value(), "a failed Ghostscript run passed for a result");
    QVERIFY(!QFileInfo::exists(pdf->outputFileURL().toLocalFile()));
    QCOMPARE(QFileInfo(damaged).size(), qint64(bytes.size())); // not moved to the Trash
}

// Each value picks a branch of the test below; "transparency" is the one its last else takes.
void TestToolFailures::stalledFfmpegIsStopped_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("PNG pre-resize") << "resize";
    QTest::newRow("JPEG target-size search") << "search";
    QTest::newRow("transparency export") << "transparency";
}

// Puts a sleeping script in ffmpeg's place and runs one job per route. What counts as right
// depends on the route: the resize may be skipped, while the other two must end in an error.
void TestToolFailures::stalledFfmpegIsStopped()
{
    QFETCH(QString, route);
    const QString bin = m_dir->filePath("bin");
    QDir().mkpath(bin);
    // Another container than the one named, so the output is a conversion, never the kept original.
    const QString input = m_dir->filePath("alpha.mkv");
    // Three seconds of half-transparent red, kept as rgba by the png codec, so that the input
    // really has an alpha channel to preserve.
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                           "color=c=red@0.5:size=64x48:rate=10,format=rgba", "-t", "3", "-c:v", "png", input}));
    const QString shot = Fixtures::makeImage(m_dir->path(), "shot.png", {160, 120});
    const QString photo = Fixtures::makeImage(m_dir->path(), "photo.jpg", {160, 120});
    // An ffmpeg that hangs; the marker appears only if it is left to run on.
    const QString marker = m_dir->filePath("ran-to-the-end");
    QFile script(bin + "/ffmpeg");
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script sleeps for 20 s against a limit of 500 ms, so a run that waited for it to finish
    // would find the marker.
    script.write("#!/bin/sh\nsleep 20\ntouch '" + marker.toUtf8() + "'\n");
    script.close();
    // Without the execute bit the script could not be started at all, and the job would meet
    // another failure than a stall.
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    m_defaults->setValue("ffmpegPath", script.fileName());
    JobProcessor::setTimeoutMs(500);
    // Runs on an early return from a failed QVERIFY as well, so the 500 ms limit does not reach
    // the rows and tests that follow.
    const auto restore = qScopeGuard([] { JobProcessor::setTimeoutMs(-1); });

    JobPtr j;
    if (route == "resize") {
        j = job(shot, halfSize(), OutputFolder::nested);
    } else if (route == "search") {
        OutputType::Image sized;
        sized.imageQuality = ImageQuality::fileSize;
        sized.targetFileSize = 1000;
        j = job(photo, OutputType(sized), OutputFolder::nested);
    } else {
        OutputType::Video keep;
        keep.preserveTransparency = true;
        keep.hasAudio = false;
        keep.videoFormat = VideoFormat::mov;
        j = job(input, OutputType(keep), OutputFolder::nested);
    }
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!QFileInfo::exists(marker), "the stalled ffmpeg was left to run");
    if (route == "resize") {
        // A resize that did not finish is silent: pngquant works on the original size.
        QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
        // The full 160x120 shows that the output was made without the resize.
        QCOMPARE(QImageReader(j->outputFileURL().toLocalFile()).size(), QSize(160, 120));
    } else {
        // These routes cannot do without ffmpeg's result: the error has to tell of the unfinished
        // run, and no partial output may stay.
        QVERIFY2(j->error().value_or("").contains("did not finish"), qPrintable(j->error().value_or("(none)")));
        QVERIFY(!QFileInfo::exists(j->outputFileURL().toLocalFile()));
    }
}

// Three rows hang without a word and two print one sign of progress first, so the limit is tried
// both from the start of a run and after progress has been seen.
void TestToolFailures::aStalledToolFailsItsJobAndTheQueueGoesOn_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("stuck"); // what the stand-in does on the first input
    // With exec, sleep takes the shell's own process, so stopping that process leaves no sleeping
    // child behind.
    const QByteArray idle = "exec sleep 60";
    QTest::newRow("Ghostscript") << "gs"
                                 << "ghostscriptPath"
                                 << "Ghostscript"
                                 << "pdf" << idle;
    QTest::newRow("FFmpeg") << "ffmpeg"
                            << "ffmpegPath"
                            << "FFmpeg"
                            << "mp4" << idle;
    QTest::newRow("pngquant") << "pngquant"
                              << "pngquantPath"
                              << "pngquant"
                              << "png" << idle;
    // Busy for ever after the first progress they tell: an endless loop.
    QTest::newRow("Ghostscript busy on its first page") << "gs"
                                                        << "ghostscriptPath"
                                                        << "Ghostscript"
                                                        << "pdf" << QByteArray("echo 'Page 1'; while :; do :; done");
    // The statistics line goes to standard error, where ffmpeg prints its own; the Ghostscript row
    // above writes its page line to standard output.
    QTest::newRow("FFmpeg busy after its first frame")
        << "ffmpeg"
        << "ffmpegPath"
        << "FFmpeg"
        << "mp4"
        << QByteArray("echo 'frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.04' >&2; while :; do :; done");
}

void TestToolFailures::aStalledToolFailsItsJobAndTheQueueGoesOn()
{
    OutputType::Video options;
    options.videoQuality = VideoQuality::good();
    const OutputType video(options);
    QFETCH(QString, tool);
    QFETCH(QString, setting);
    QFETCH(QString, named);
    QFETCH(QString, extension);
    QFETCH(QByteArray, stuck);
    // This path must not contain the word "stuck". The script looks for it anywhere in its joined
    // arguments: stuck.pdf matches and hangs, while fine.pdf falls through to the exec, which
    // passes all arguments on to the real tool unchanged.
    const QString dir = m_dir->path();
    // The tool hangs on the first input only; the real one does the second.
    const QString standIn = Fixtures::standInTool(dir, tool,
                                                  "#!/bin/sh\ncase \"$*\" in *stuck*) " + stuck + ";; esac\nexec '"
                                                      + Fixtures::toolPath(tool).toUtf8() + "' \"$@\"\n");
    QVERIFY(!standIn.isEmpty());
    m_defaults->setValue(setting, standIn);
    ProcessRunner::setStallLimitMs(2000);
    const auto restore = qScopeGuard([] { ProcessRunner::setStallLimitMs(-1); });
    QList<JobPtr> jobs;
    for (const QString name : {"stuck", "fine"}) {
        const QString file = name + '.' + extension;
        if (extension == "pdf")
            jobs << job(Fixtures::makePdf(dir, file, 2), OutputType(OutputType::PdfCompress {}), OutputFolder::nested);
        else if (extension == "mp4")
            jobs << job(Fixtures::makeVideo(dir, file, 1.0, {160, 120}, 0), video, OutputFolder::nested);
        else
            jobs << job(Fixtures::makeImage(dir, file, {160, 120}), image(), OutputFolder::nested);
    }
    m_manager->setJobs(jobs);
    QVERIFY(runToEnd());
    const std::optional<Failure> stalled = jobs[0]->failure();
    QVERIFY(stalled);
    QCOMPARE(stalled->kind, FailureKind::stalled);
    // The 2000 ms set above are told as "2 s", and the tool goes by the row's display name, such
    // as FFmpeg for ffmpeg.
    QCOMPARE(stalled->text, named + " made no progress for 2 s and was stopped.");
    QVERIFY(!QFileInfo::exists(jobs[0]->outputFileURL().toLocalFile()));
    QVERIFY(QFileInfo::exists(jobs[0]->inputFileURL().toLocalFile()));
    QVERIFY2(!jobs[1]->failure(), qPrintable(jobs[1]->error().value_or("")));
    QVERIFY(QFileInfo(jobs[1]->outputFileURL().toLocalFile()).size() > 0);
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestToolFailures)
#include "tst_toolfailures.moc"
