/*
 * Runs the compression queue with real tools on small generated files, then checks what it leaves
 * behind: outputs, job errors, file statuses, counters, log lines and notifications. A test makes
 * its inputs under m_dir, wraps them in jobs, passes these to the queue with setJobs, and then
 * either waits in runToEnd or calls start and watches the runEnded signal. The run has a thread of
 * its own but works with the main thread as it goes, so tests that step in halfway do so from
 * signal handlers or by polling. The status store, the installed renamer and the notification
 * daemon outlive a single test, so what one test leaves in them has to be cleared or undone before
 * the next. Two small subclasses record what the renamer is given and append a job at the last
 * possible moment.
 */
#include "core/toolpathsettings.h"
#include "jobs/commandlinehelper.h"
#include "jobs/filestatusstore.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "jobs/outputfoldergroup.h"
#include "jobs/outputrenamer.h"
#include "platform/defaults.h"
#include "platform/desktopnotifier.h"
#include "platform/filerevealer.h"
#include "platform/mediainfo.h"
#include "support/dbusmock.h"
#include "support/fakefilemanager.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/logcapture.h"
#include "support/privatesessionbus.h"
#include "support/zipwriter.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>

namespace {

// Takes what a queue hands the renaming of outputs, as the AI renaming would.
class RecordingRenamer : public OutputRenamer
{
public:
    // Read from a plain flag, so that one test can cover both an installed renamer that wants the
    // outputs and one that declines them.
    bool renamesOutputs() const override { return enabled; }
    // Keeps the jobs in the order they arrive and calls queueOutputs at once, so the list stored
    // is the queue's state at the moment of the hand-over.
    void startRenaming(const std::shared_ptr<Job> &job, QueueOutputs queueOutputs) override
    {
        // Once true it stays true: a later call on the right thread cannot hide an earlier one
        // from the worker. thread() is the thread this object was made on, which is the test's
        // main thread.
        offMainThread = offMainThread || QThread::currentThread() != thread();
        handed << job;
        // Replaced at each call, unlike handed, which grows: after several hand-overs this holds
        // the list given with the last one.
        outputs = queueOutputs();
    }

    bool enabled = true;
    bool offMainThread = false;
    QList<JobPtr> handed;
    QList<QUrl> outputs;
};

// A queue whose loop, having found its list done, meets a job appended on the main
// thread at that very moment, as a watched folder or a drop may append one.
class LateAppendQueue : public JobManager
{
public:
    using JobManager::JobManager;
    QList<JobPtr> late; // appended once, as the loop finds the list done

protected:
    // Reached on the run's thread. The append is finished before the base class goes on, so the
    // base method meets a list that has grown since the loop looked at it.
    void afterLastJob() override
    {
        if (!late.isEmpty()) {
            // Empties the member before the append. The loop comes back here once the late job is
            // done, and a list still filled would be appended again, without end.
            const QList<JobPtr> jobs = std::exchange(late, {});
            // The blocking connection holds the run's thread until the main thread has appended
            // the jobs. It needs two different threads: called on the main thread itself, it would
            // wait for itself for ever. It also needs the main thread to be serving events, which
            // the test's spy does while it waits.
            QMetaObject::invokeMethod(
                this, [this, jobs] { appendJobs(jobs); }, Qt::BlockingQueuedConnection);
        }
        JobManager::afterLastJob();
    }
};

} // namespace

// The main queue running real tools on real files.
class TestJobManagerRun : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestJobManagerRun()
        : JobManagerFixture(120000)
    {
    }

private slots:
    // Qt Test calls initTestCase once before the tests, then init and cleanup around each test and
    // each row of its data. A slot ending in _data is no test itself but supplies the rows for the
    // slot of the same name.
    void initTestCase();
    void init();
    void cleanup();
    void endToEnd();
    void videoThatCannotShrinkWalksTheLadder();
    void longLeanVideoIsEncodedWholeOnce_data();
    void longLeanVideoIsEncodedWholeOnce();
    void appendedDuringRunIsProcessed();
    void appendedAsTheRunEndsIsProcessed();
    void removalDuringRunSkipsNoOtherJob();
    void pauseAndResume();
    void cancelDuringEncode();
    void cancelOfAPausedRunCountsWhatItLeftUndone();
    void secondStartIsRefused();
    void waitingOnTheMainThreadDuringARun();
    void faults();
    void goneInputFailsWithoutMakingItsFolder_data();
    void goneInputFailsWithoutMakingItsFolder();
    void everyFailureWritesOneLogLine();
    void everyKeptOriginalWritesOneLogLine();
    void mirrorModeCopiesNonInputs();
    void convertedInputIsFiledUnderTheUsersFile();
    void transparentVideo();
    void namesNearTheBoundFinishTheirJobs_data();
    void namesNearTheBoundFinishTheirJobs();
    void jobsThatWillNotRunLeaveNoConvertedCopy();
    void audioFlagFromTheFile_data();
    void audioFlagFromTheFile();

    void freshSettingsFindTheTools();
    void finishedOutputsGoToTheInstalledRenamer_data();
    void finishedOutputsGoToTheInstalledRenamer();

private:
    static OutputType video(VideoQuality quality = VideoQuality::good());
};

void TestJobManagerRun::initTestCase()
{
    setUpProgram();
    // Started once for the whole program, so its record of calls carries over from one test to the
    // next; init clears it.
    QVERIFY(startNotificationDaemon());
}

void TestJobManagerRun::init()
{
    setUpCase();
    // Tests count notifications from zero. Without this, a test that expects exactly one would
    // also count those sent by earlier runs.
    m_notifications->clearCalls("/org/freedesktop/Notifications");
}

void TestJobManagerRun::cleanup()
{
    // The check turns a failed clean-up into a failure of the test that has just run, rather than
    // of a later one.
    QVERIFY(tearDownCase());
}

// Sets the quality alone and leaves the other video options at their defaults, so tests that care
// about sound, format or trimming fill in an OutputType::Video themselves.
OutputType TestJobManagerRun::video(VideoQuality quality)
{
    OutputType::Video options;
    options.videoQuality = quality;
    return OutputType(options);
}

// One job of each common kind in a single run, followed through to the counters, the history, the
// notification and the click on it.
void TestJobManagerRun::endToEnd()
{
    const QString dir = m_dir->filePath("in");
    QDir().mkpath(dir);
    const QString clip = Fixtures::makeVideo(dir, "clip.mp4", 1.0, {320, 240}, 1);
    const QString photo = Fixtures::makeImage(dir, "photo.jpg", {320, 240});
    const QString shot = Fixtures::makeImage(dir, "shot.png", {160, 120});
    const QString doc = Fixtures::makePdf(dir, "doc.pdf", 1, true);
    const QString book = Fixtures::makeEpub(dir, "book.epub",
                                            {{"OEBPS/cover.jpg", Fixtures::imageBytes("JPG", {640, 480})},
                                             {"OEBPS/chapter.xhtml", "<html><body><p>Hi</p></body></html>"}});
    // Written by hand, as its source is plain text. It is converted to PNG, so its output gets a
    // name no other file in the folder has, and it counts as the third image in the totals below.
    const QString icon = QDir(dir).filePath("icon.svg");
    QFile svg(icon);
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'><rect width='64' height='48' "
              "fill='#3a7'/></svg>");
    // Closing flushes the buffered text, so the tool finds a complete file when the job runs.
    svg.close();
    QVERIFY(!clip.isEmpty() && !photo.isEmpty() && !shot.isEmpty() && !doc.isEmpty() && !book.isEmpty());
    const QList<JobPtr> jobs {job(clip, video()),
                              job(photo, image()),
                              job(shot, image()),
                              job(doc, OutputType(OutputType::PdfCompress {})),
                              job(book, OutputType(OutputType::EpubCompress {})),
                              job(icon, image(ImageFormat::png))};
    m_manager->setJobs(jobs);
    // Made before the run starts, since a spy records only what is emitted after its construction.
    QSignalSpy finished(&FileStatusStore::shared(), &FileStatusStore::finished);
    QVERIFY(runToEnd());

    QCOMPARE(finished.size(), 6);
    // For each job: no error, an output with content, and an input still in place, as these jobs
    // were not asked to remove it.
    for (const JobPtr &j : jobs) {
        QVERIFY2(!j->error(), qPrintable(j->inputFileURL().toLocalFile() + ": " + j->error().value_or("")));
        QVERIFY(QFileInfo(j->outputFileURL().toLocalFile()).size() > 0);
        QVERIFY(QFileInfo::exists(j->inputFileURL().toLocalFile()));
        // Three ways to be right. An output beside its input has to avoid the input's name, so
        // photo.jpg gives "photo 1.jpg"; icon.svg becomes icon.png with no number, because that
        // name is free; and a kept original may have either kind of name.
        QVERIFY(j->keptOriginal() || QFileInfo(j->outputFileURL().toLocalFile()).fileName().contains(" 1.")
                || j->outputFileURL().toLocalFile().endsWith("icon.png"));
        QVERIFY(FileStatusStore::shared().status(j->inputFileURL()).has_value());
    }
    // With the run over, no file may still be marked as being processed, or views would go on
    // showing it as busy.
    QCOMPARE(FileStatusStore::shared().processingKey(), std::nullopt);
    QVERIFY(!m_manager->isRunning());
    QCOMPARE(m_manager->currentIndex(), std::nullopt);

    // Totals and history are written by main-thread tasks behind the run.
    QTRY_COMPARE(m_manager->compressionHistories().size(), 6);
    // Read once, without retrying: the wait above for six history entries has already let the
    // main-thread tasks run. The counters add up to the six jobs: one video, three images (photo,
    // shot and icon), one PDF and one EPUB.
    QCOMPARE(JobSettings::videoCompressed.value(m_manager->defaults()), 1);
    QCOMPARE(JobSettings::imageCompressed.value(m_manager->defaults()), 3);
    QCOMPARE(JobSettings::pdfCompressed.value(m_manager->defaults()), 1);
    QCOMPARE(JobSettings::epubCompressed.value(m_manager->defaults()), 1);
    // The history starts with the first job and names the output file, not the input.
    QCOMPARE(m_manager->compressionHistories().first().fileName, jobs.first()->outputFileURL().toLocalFile());

    // One notification; a click on it reveals the outputs of the newest folder.
    QList<DBusMock::Call> calls;
    // The assignment is part of the condition, which is evaluated anew at each try. When the wait
    // succeeds, calls therefore holds the very reading that had one entry.
    QTRY_VERIFY((calls = m_notifications->calls("/org/freedesktop/Notifications")).size() == 1);
    // The arguments follow the desktop notification standard's Notify call: index 3 is the summary
    // and index 4 the body.
    const QVariantList args = calls.first().arguments;
    QCOMPARE(args[3].toString(), QString("Compression finished 🎉"));
    // Files whose output did not shrink are counted as kept, apart from the saved ones.
    const int kept = int(std::count_if(jobs.cbegin(), jobs.cend(), [](const JobPtr &j) { return j->keptOriginal(); }));
    const int saved = int(jobs.size()) - kept;
    // Builds the body the notification should have, singular and plural apart. With six jobs of
    // which two kept their original, it reads "4 files saved to", the folder, then ", 2 originals
    // kept"; with none kept, the last part is left out.
    QString counts = QString(saved == 1 ? "%1 file saved to %2" : "%1 files saved to %2").arg(saved).arg(dir);
    if (kept > 0)
        counts += QString(kept == 1 ? ", %1 original kept" : ", %1 originals kept").arg(kept);
    QCOMPARE(args[4].toString(), counts + ". Click to open them in the file manager");

    // Has to be on the bus before the click is simulated, since it is what receives the request to
    // show the files.
    FakeFileManager fileManager;
    QVERIFY(fileManager.isRegistered());
    FileRevealer revealer(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "revealer"));
    // What the application shell does with a click on one of our notifications.
    connect(&DesktopNotifier::shared(), &DesktopNotifier::activated, this,
            [&](const QString &, const QString &, const QVariantMap &info) {
                // The notification carries its file URLs as strings, so they are parsed back into
                // URLs before they are handed on.
                QList<QUrl> urls;
                for (const QString &text : info.value("fileURLs").toStringList())
                    urls << QUrl(text);
                OutputFolderGroup::revealInFinder(urls, revealer);
            });
    QSignalSpy revealed(&revealer, &FileRevealer::revealed);
    // The daemon may record the call before its answer has reached the notifier. The click is held
    // back until the notifier counts a pending notification that it can be matched to.
    QTRY_VERIFY(DesktopNotifier::shared().pendingCount() > 0);
    // ActionInvoked carries the notification's number and the key of the action; "default" is the
    // key for a click on the notification itself.
    QVERIFY(m_notifications->emitSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                        "ActionInvoked", "us", {uint(1), QString("default")}));
    QVERIFY(revealed.wait(10000));
    QStringList expected;
    for (const JobPtr &j : jobs)
        expected << j->outputFileURL().toString(QUrl::FullyEncoded);
    // Takes the last request made. The index is -1 when nothing was shown, for which value() gives
    // an empty list, so the comparison fails instead of reading out of bounds.
    const QStringList shown = fileManager.shown.value(fileManager.shown.size() - 1);
    // Compared as sets, because the order in which files are revealed is not part of what is
    // promised. Both sides hold fully encoded URLs, so a space in a name like "photo 1.jpg" is
    // written alike in both.
    QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
}

void TestJobManagerRun::videoThatCannotShrinkWalksTheLadder()
{
    // Already squeezed as far as x264 goes: no lower level makes it smaller.
    const QString clip = m_dir->filePath("tiny.mp4");
    QVERIFY(
        Fixtures::run("ffmpeg",
                      {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "0.5",
                       "-c:v", "libx264", "-crf", "51", "-preset", "veryslow", "-pix_fmt", "yuv420p", clip}));
    // The clip was made without sound, and the flag says the same, so the picture alone decides
    // the size.
    OutputType::Video silent;
    silent.videoQuality = VideoQuality::acceptable();
    silent.hasAudio = false;
    JobPtr j = job(clip, OutputType(silent), OutputFolder::nested);
    // The run writes each step it takes into the job's own output type. That is how the last
    // quality tried can be read from the job afterwards, though the job was made with acceptable.
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    // acceptable → custom(35) → custom(40), then no further step.
    QCOMPARE(j->outputType().videoQuality(), std::optional<VideoQuality>(VideoQuality::custom(40)));
    // Keeping the original still yields a result: the output path in the nested folder holds a
    // file of the input's size, not the larger encode.
    QVERIFY(j->keptOriginal());
    QCOMPARE(QFileInfo(j->outputFileURL().toLocalFile()).size(), QFileInfo(clip).size());
}

// Each row describes how to make an input: the lavfi picture, the x264 options, and for sound a
// second input along with its codec. The file name's extension picks the container.
void TestJobManagerRun::longLeanVideoIsEncodedWholeOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("encoder");
    QTest::addColumn<QStringList>("sound");
    // Whether the sample at the step taken foretells the whole encode closely
    // enough that it is run once: at 160×120 it may come out a little smaller
    // than the whole, which then runs again one step lower.
    QTest::addColumn<bool>("once");
    const QString plain = "testsrc2=size=160x120:rate=25";
    const QStringList lean {"-crf", "36", "-preset", "slow"};
    QTest::newRow("silent") << "lean.mp4" << plain << lean << QStringList() << false;
    // Uncompressed sound is dozens of times the picture's bytes: the picture's
    // growth has to be seen apart from it.
    QTest::newRow("with loud PCM sound") << "lean.mov" << plain << lean
                                         << QStringList {"-f",   "lavfi",
                                                         "-i",   "sine=frequency=440:sample_rate=48000",
                                                         "-c:a", "pcm_s16le"}
                                         << false;
    // Grain that x264 at CRF 23 makes some 8 % larger than this encode of it, and
    // its sample some 4 %: a small growth rules the chosen quality out like a large one.
    QTest::newRow("growing by a few percent")
        << "grain.mp4"
        << "testsrc2=size=320x240:rate=25,noise=alls=5:allf=t" << QStringList {"-crf", "24", "-preset", "veryfast"}
        << QStringList() << true;
}

// A long video already leaner than the chosen quality makes: samples of a few
// seconds skip the steps that cannot shrink it before the whole video is encoded.
void TestJobManagerRun::longLeanVideoIsEncodedWholeOnce()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QStringList, encoder);
    QFETCH(QStringList, sound);
    QFETCH(bool, once);
    const QString clip = m_dir->filePath(name);
    // The order matters to ffmpeg. The sound's own input has to come before the output options,
    // and -t stands after the last input so that it limits the output: both generated sources are
    // endless, and this ends the file at 24 seconds.
    QVERIFY(Fixtures::run("ffmpeg",
                          QStringList {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", picture} + sound
                              + QStringList {"-t", "24", "-c:v", "libx264"} + encoder
                              + QStringList {"-pix_fmt", "yuv420p", clip}));
    const QString log = m_dir->filePath("ffmpeg-starts");
    const QString ffmpeg = Fixtures::recordingTool(m_dir->path(), "ffmpeg", log);
    QVERIFY(!ffmpeg.isEmpty());
    // Points the queue at the recorder; without this the queue would start the usual ffmpeg and
    // the log would stay empty.
    ToolPathSettings::ffmpegPath.setValue(*m_defaults, ffmpeg);
    OutputType::Video options;
    options.videoQuality = VideoQuality::good();
    options.hasAudio = !sound.isEmpty();
    JobPtr j = job(clip, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const QStringList starts = Fixtures::recordedStarts(log);
    // The samples rule out the chosen quality: the whole video is never encoded at it.
    QStringList whole;
    // Sorts the recorded starts. One without -crf is no encode at a quality level, and one with
    // -ss begins at a position within the video, which marks a sample; what is left are encodes of
    // the whole video.
    for (const QString &start : starts) {
        if (start.contains("-crf") && !start.contains("-ss "))
            whole << start;
    }
    // CRF 23 is what the chosen quality, good, stands for, so no whole encode may carry it. The
    // trailing space keeps the match to exactly 23. At least one whole encode is required too,
    // since an empty list would also contain no 23.
    QVERIFY2(!whole.isEmpty() && whole.filter("-crf 23 ").isEmpty(), qPrintable(starts.join('\n')));
    if (once)
        QVERIFY2(whole.size() == 1, qPrintable(starts.join('\n')));
    // The outcome wanted from skipping steps: a smaller file made at a lower quality than the one
    // chosen, not a retreat to the original.
    QVERIFY(!j->keptOriginal());
    QVERIFY(QFileInfo(j->outputFileURL().toLocalFile()).size() < QFileInfo(clip).size());
    QVERIFY(j->outputType().videoQuality() != std::optional<VideoQuality>(VideoQuality::good()));
    // Only the samples leave the sound out.
    const std::optional<MediaInfo> output = MediaInfo::read(j->outputFileURL().toLocalFile());
    QVERIFY(output);
    QCOMPARE(output->audioTracks.size(), sound.isEmpty() ? 0 : 1);
}

void TestJobManagerRun::appendedDuringRunIsProcessed()
{
    const QString a = Fixtures::makeVideo(m_dir->path(), "a.mp4", 2.0, {320, 240}, 1);
    const QString b = Fixtures::makeImage(m_dir->path(), "b.jpg", {320, 240});
    m_manager->setJobs({job(a, video())});
    // The spy is in place before start, so an end that comes quickly cannot be missed.
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    // currentIndex counts from 1, so this waits until the first job is the current one. Appending
    // earlier could land before the loop has begun, which would not test an append during a run.
    QTRY_COMPARE(m_manager->currentIndex(), std::optional<int>(1));
    m_manager->appendJobs({job(b, image())});
    // One end is waited for, and the checks after it already want the image's output and status:
    // the appended job has to belong to the same run.
    QVERIFY(ended.wait(120000));
    QCOMPARE(m_manager->jobs().size(), 2);
    QVERIFY(QFileInfo::exists(m_manager->jobs().at(1)->outputFileURL().toLocalFile()));
    QVERIFY(FileStatusStore::shared().status(QUrl::fromLocalFile(b)).has_value());
}

void TestJobManagerRun::appendedAsTheRunEndsIsProcessed()
{
    // A queue of its own in place of m_manager, because the moment of the append can only be hit
    // from inside afterLastJob.
    LateAppendQueue queue(*m_defaults);
    const QString a = Fixtures::makeImage(m_dir->path(), "first.png", {320, 240});
    const QString b = Fixtures::makeImage(m_dir->path(), "late.png", {320, 240});
    queue.setJobs({job(a, image())});
    queue.late = {job(b, image())};
    QSignalSpy ended(&queue, &JobManager::runEnded);
    QVERIFY(queue.start());
    QVERIFY(ended.wait(120000));
    // runEnded says that the run is over, not that its thread has finished. The queue is a local
    // variable, so its thread is waited for before the function can leave and destroy it.
    QVERIFY(queue.waitForRunThread(30000));
    // A single end shows that the late job prolonged the run instead of setting off a second one.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(queue.jobs().size(), 2);
    for (const JobPtr &done : queue.jobs()) {
        QVERIFY2(!done->error().has_value(), qPrintable(done->error().value_or(QString())));
        QVERIFY2(QFileInfo::exists(done->outputFileURL().toLocalFile()),
                 qPrintable(done->inputFileURL().toLocalFile()));
    }
    QVERIFY(!queue.isRunning());
}

void TestJobManagerRun::removalDuringRunSkipsNoOtherJob()
{
    QList<JobPtr> jobs;
    for (const char *name : {"r0.jpg", "r1.jpg", "r2.jpg"})
        jobs << job(Fixtures::makeImage(m_dir->path(), name, {320, 240}), image());
    m_manager->setJobs(jobs);
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    // The user takes the first input off the list while it is being compressed: the list shifts under the loop.
    QMetaObject::Connection removeOnce = connect(&FileStatusStore::shared(), &FileStatusStore::processingKeyChanged,
                                                 this, [&](const std::optional<QString> &key) {
                                                     // An empty key means that no file is being
                                                     // processed; the first key with a value marks the
                                                     // start of the first job.
                                                     if (!key)
                                                         return;
                                                     // Comes before the list is replaced, because the key
                                                     // changes again with each later job and the
                                                     // replacement must happen once.
                                                     disconnect(removeOnce);
                                                     // The list shrinks from three jobs to two while the
                                                     // first is in work, so r1.jpg moves from index 1 to
                                                     // index 0. A loop that merely counted on to index 1
                                                     // would take r2.jpg next and never run r1.jpg.
                                                     m_manager->setJobs({jobs.at(1), jobs.at(2)});
                                                 });
    QVERIFY(m_manager->start());
    QVERIFY(ended.wait(120000));
    // Needed if the handler never fired, since it refers to local variables of this test; after it
    // has fired, this second call does nothing.
    disconnect(removeOnce);
    // Starts at 1: the job taken off the list was already under way, and nothing is demanded of
    // its result.
    for (int i = 1; i < 3; ++i) {
        QVERIFY2(!jobs.at(i)->error().has_value(), qPrintable(jobs.at(i)->error().value_or(QString())));
        QVERIFY2(QFileInfo::exists(jobs.at(i)->outputFileURL().toLocalFile()), qPrintable(QString::number(i)));
        QVERIFY(FileStatusStore::shared().status(jobs.at(i)->inputFileURL()).has_value());
    }
}

// Follows a run through a pause and a resume. The pause takes effect between jobs, so a job that
// has begun is finished first.
void TestJobManagerRun::pauseAndResume()
{
    QList<JobPtr> jobs;
    for (int i = 0; i < 3; ++i)
        jobs << job(Fixtures::makeImage(m_dir->path(), QString("p%1.jpg").arg(i), {320, 240}), image());
    // The first job fails (its input is gone): a resume starts again with it.
    QFile::remove(jobs.first()->inputFileURL().toLocalFile());
    m_manager->setJobs(jobs);
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    // The user asks to pause while the first job runs; the loop sees it before the second.
    QMetaObject::Connection pauseOnce = connect(&FileStatusStore::shared(), &FileStatusStore::processingKeyChanged,
                                                this, [&](const std::optional<QString> &key) {
                                                    if (!key)
                                                        return;
                                                    m_manager->setShouldPause(true);
                                                    disconnect(pauseOnce);
                                                });
    QVERIFY(m_manager->start());
    // runEnded is emitted for a pause as well as for the real end. This wait is met by the pause,
    // the one after resume by the end of the last job.
    QVERIFY(ended.wait(60000));
    QVERIFY(m_manager->isPaused());
    // A paused run still counts as running. That is why start is refused below and the run can be
    // continued with resume.
    QVERIFY(m_manager->isRunning());
    // The request has been used up by the pause; if it stayed set, the resumed run would pause
    // again at once.
    QVERIFY(!m_manager->shouldPause());
    // Counted from 1, so 2 stands for the job at list position 1, the first that has not run yet.
    QCOMPARE(m_manager->currentIndex(), std::optional<int>(2));
    QCOMPARE(m_manager->currentJob(), jobs.at(1));
    QCOMPARE(m_notifications->calls("/org/freedesktop/Notifications").size(), 0); // no feedback for a pause
    QVERIFY(!m_manager->start());

    QVERIFY(m_manager->resume());
    QVERIFY(ended.wait(60000));
    QVERIFY(!m_manager->isPaused());
    QVERIFY(!m_manager->isRunning());
    // The failure of the first job stopped neither the pause nor the two jobs behind it, which
    // have their outputs.
    QCOMPARE(jobs.first()->error(), std::optional<QString>("Input file does not exist"));
    QVERIFY(QFileInfo::exists(jobs.at(1)->outputFileURL().toLocalFile()));
    QVERIFY(QFileInfo::exists(jobs.at(2)->outputFileURL().toLocalFile()));
    // Pause and resume together make one run for the user, hence one notification at its real end.
    QTRY_COMPARE(m_notifications->calls("/org/freedesktop/Notifications").size(), 1);
}

void TestJobManagerRun::cancelDuringEncode()
{
    const QString longClip = Fixtures::makeVideo(m_dir->path(), "long.mp4", 20.0, {320, 240}, 1);
    const QString later = Fixtures::makeImage(m_dir->path(), "later.jpg", {320, 240});
    QVERIFY(!longClip.isEmpty());
    const qint64 inputSize = QFileInfo(longClip).size();
    OutputType::Video slow;
    // The highest quality on a 20-second clip keeps the encoder busy long enough for the cancel to
    // reach it at work.
    slow.videoQuality = VideoQuality::highest();
    JobPtr encoding = job(longClip, OutputType(slow));
    JobPtr next = job(later, image());
    m_manager->setJobs({encoding, next});
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    // Wait until ffmpeg has written part of its output.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(encoding->outputFileURL().toLocalFile()).size() > 0, 60000);
    // Read before the cancel, because the job's output name is not the same throughout the run.
    // Both this path and the one the job gives afterwards have to be gone.
    const QString written = encoding->outputFileURL().toLocalFile(); // ffmpeg's own name until it is done
    m_manager->cancel();
    QVERIFY(ended.wait(60000));
    QVERIFY(!m_manager->isRunning());
    QVERIFY(!QFileInfo::exists(encoding->outputFileURL().toLocalFile()));
    // The half-done encode must not have touched the user's file.
    QCOMPARE(QFileInfo(longClip).size(), inputSize);
    QVERIFY(m_manager->jobs().isEmpty()); // the cancelled job and those after it are dropped
    // Counts the job being encoded and the one not yet begun.
    QCOMPARE(m_manager->cancelledJobCount(), 2);
    QVERIFY(!QFileInfo::exists(next->outputFileURL().toLocalFile()));
    // A cancelled file is neither finished nor failed, so it has no status at all.
    QCOMPARE(FileStatusStore::shared().status(QUrl::fromLocalFile(longClip)), std::nullopt);
    // No ffmpeg is left behind.
    QProcess pgrep;
    QVERIFY(!QFileInfo::exists(written));
    // With -f, pgrep matches whole command lines, and a process writing to this file has its path
    // there. No output means that no such process is alive.
    pgrep.start("pgrep", {"-f", written});
    pgrep.waitForFinished();
    QVERIFY(pgrep.readAllStandardOutput().trimmed().isEmpty());
}

// Here the cancel finds no job at work: what counts as undone has to be worked out from where the
// pause stopped.
void TestJobManagerRun::cancelOfAPausedRunCountsWhatItLeftUndone()
{
    QList<JobPtr> jobs;
    for (int i = 0; i < 4; ++i)
        jobs << job(Fixtures::makeImage(m_dir->path(), QString("c%1.jpg").arg(i), {320, 240}), image());
    m_manager->setJobs(jobs);
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    // Paused before the second job: one done, three not begun.
    QMetaObject::Connection pauseOnce = connect(&FileStatusStore::shared(), &FileStatusStore::processingKeyChanged,
                                                this, [&](const std::optional<QString> &key) {
                                                    if (!key)
                                                        return;
                                                    m_manager->setShouldPause(true);
                                                    disconnect(pauseOnce);
                                                });
    QVERIFY(m_manager->start());
    QVERIFY(ended.wait(60000));
    QVERIFY(m_manager->isPaused());
    // A pause by itself cancels nothing.
    QCOMPARE(m_manager->cancelledJobCount(), 0);

    // The run's end was already signalled by the pause, so the test watches for the running state
    // to change instead.
    QSignalSpy stopped(m_manager.get(), &JobManager::isRunningChanged);
    m_manager->cancel();
    QVERIFY(stopped.wait(10000));
    // Of four jobs, the finished one stays in the list with its result, and the other three are
    // dropped and counted.
    QCOMPARE(m_manager->jobs(), QList<JobPtr> {jobs.first()});
    QCOMPARE(m_manager->cancelledJobCount(), 3);

    // The next list, and the run over it, are no cancelled run.
    m_manager->setJobs(jobs.mid(1));
    // Setting a new list resets the count, before any run starts; the check after the run shows
    // that it stays at zero.
    QCOMPARE(m_manager->cancelledJobCount(), 0);
    QVERIFY(runToEnd());
    QCOMPARE(m_manager->cancelledJobCount(), 0);
}

void TestJobManagerRun::secondStartIsRefused()
{
    const QString clip = Fixtures::makeVideo(m_dir->path(), "c.mp4", 2.0, {320, 240}, 1);
    m_manager->setJobs({job(clip, video())});
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    // The first run is still going, so this start changes nothing. The single runEnded below
    // confirms that no second run was begun behind it.
    QVERIFY(!m_manager->start());
    QVERIFY(ended.wait(120000));
    QCOMPARE(ended.size(), 1);
}

void TestJobManagerRun::waitingOnTheMainThreadDuringARun()
{
    // The loop asks the main thread at every job; a wait there must serve it, not block it.
    QList<JobPtr> jobs;
    for (int i = 0; i < 3; ++i)
        jobs << job(Fixtures::makeImage(m_dir->path(), QString("w%1.jpg").arg(i), {320, 240}), image(),
                    OutputFolder::nested);
    m_manager->setJobs(jobs);
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    // Called with no event loop running in the test. The wait has to handle the loop's requests
    // itself, or both threads would wait for each other until the time is up.
    QVERIFY(m_manager->waitForRunThread(120000));
    // Checked without waiting on the spy: the signal was delivered while waitForRunThread was
    // serving the main thread.
    QCOMPARE(ended.size(), 1);
    QVERIFY(!m_manager->isRunning());
    for (const JobPtr &j : jobs)
        QVERIFY2(!j->error() && QFileInfo::exists(j->outputFileURL().toLocalFile()),
                 qPrintable(j->error().value_or("")));
}

// Puts several kinds of failure into one run together with a job that can succeed, to show that
// each failure stays with its own file. A second run then covers a missing tool.
void TestJobManagerRun::faults()
{
    const QString clip = Fixtures::makeVideo(m_dir->path(), "v.mp4", 1.0, {320, 240}, 1);
    const QString photo = Fixtures::makeImage(m_dir->path(), "ok.jpg", {320, 240});
    const QString gone = Fixtures::makeImage(m_dir->path(), "gone.jpg", {320, 240});
    // The output cannot be written: a full tiny file system where one can be mounted,
    // else a folder standing where the output file would go.
    const QString full = m_dir->filePath("full");
    QDir().mkpath(full);
    // Mounting usually needs root rights. The result picks the way the fault is produced, so the
    // test works for an ordinary user too.
    const bool mounted = Fixtures::run("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", full});
    // A failed check returns from the function at once, and the guard still unmounts the file
    // system then. Left mounted, it would get in the way when the folder is deleted.
    const auto unmountFull = qScopeGuard([&] {
        if (mounted)
            Fixtures::run("umount", {full});
    });
    const QString inFull = Fixtures::makeImage(m_dir->path(), "big.jpg", {320, 240});
    // With the mount in place the copy must succeed. Without it, the copy lands in an ordinary
    // folder, is not used, and its result does not matter.
    QVERIFY(QFile::copy(inFull, full + "/big.jpg") || !mounted);
    const QString blockedInput = mounted ? full + "/big.jpg" : inFull;
    // On the full file system the output goes beside its input, where there is no room; otherwise
    // it goes to the nested folder, where its path is blocked below.
    JobPtr lockedJob = job(blockedInput, image(), mounted ? OutputFolder::same : OutputFolder::nested);
    if (mounted) {
        QFile filler(full + "/filler");
        filler.open(QIODevice::WriteOnly);
        // Writes blocks of 1 KiB until one fails, which uses up the 16 KiB the image left over.
        while (filler.write(QByteArray(1024, 'x')) > 0) { }
    } else {
        // A folder at the exact output path: no tool can write a file there.
        QDir().mkpath(lockedJob->outputFileURL().toLocalFile());
    }
    JobPtr goneJob = job(gone, image());
    // Deleted after the job was made from it, so the run is what discovers the loss.
    QFile::remove(gone); // deleted before its turn
    JobPtr okJob = job(photo, image());
    // A disk that fills up in the middle of a file: the tool leaves a cut-short
    // output (ffmpeg even exits with 0), which must not pass for a smaller result.
    const QString tight = m_dir->filePath("tight");
    QDir().mkpath(tight);
    // Tried only if the first mount worked. When it did not, the job for this disk is left out of
    // the list and its checks are skipped.
    const bool tightMounted = mounted && Fixtures::run("mount", {"-t", "tmpfs", "-o", "size=8k", "tmpfs", tight});
    const auto unmountTight = qScopeGuard([&] {
        if (tightMounted)
            Fixtures::run("umount", {tight});
    });
    const QString tightInput = Fixtures::makeVideo(m_dir->path(), "tight.mp4", 1.0, {320, 240}, 1);
    OutputType::Video sharp;
    sharp.videoQuality = VideoQuality::highest();
    // The closing true asks for the input to be removed after compressing. A cut-short output
    // taken for a good one would thus cost the original, which is what the check on tightInput
    // rules out.
    JobPtr tightJob = Job::create(QUrl::fromLocalFile(tightInput), OutputType(sharp), OutputFolder::custom, tight,
                                  QString(), QString(), true);
    QList<JobPtr> jobs {lockedJob, goneJob, okJob};
    if (tightMounted)
        jobs.prepend(tightJob);
    m_manager->setJobs(jobs);
    QVERIFY(runToEnd());
    // Only the presence of an error is checked, since the two ways of blocking the output need not
    // give the same text.
    QVERIFY(lockedJob->error().has_value());
    QVERIFY(QFileInfo(blockedInput).size() > 0);
    if (tightMounted) {
        QVERIFY2(tightJob->error().has_value(), "a cut-short output passed for a result");
        QVERIFY(!QFileInfo::exists(tightJob->outputFileURL().toLocalFile()));
        QVERIFY(QFileInfo::exists(tightInput)); // not moved to the Trash
    }
    QCOMPARE(goneJob->error(), std::optional<QString>("Input file does not exist"));
    QVERIFY(!okJob->error());
    QVERIFY(QFileInfo::exists(okJob->outputFileURL().toLocalFile()));
    // Views that look for outputs on the disk are given only the job that wrote one.
    QCOMPARE(m_manager->jobsWithOutput(), QList<JobPtr> {okJob});

    // The tool itself is missing, neither at its setting nor on PATH: a clear per-file error, the input stays.
    m_defaults->setValue("ffmpegPath", m_dir->filePath("no/ffmpeg"));
    // PATH belongs to the whole process. It is saved here and put back before anything is checked,
    // because a failing check leaves the function and later tests would then find no tools; hence
    // runToEnd's result goes into a variable first.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", m_dir->filePath("no").toUtf8());
    JobPtr missingTool = job(clip, video());
    m_manager->setJobs({missingTool});
    const bool ended = runToEnd();
    qputenv("PATH", path);
    QVERIFY(ended);
    QVERIFY(m_manager->jobsWithOutput().isEmpty()); // the last list's output is no longer the queue's
    QVERIFY(missingTool->error().has_value());
    QVERIFY(!missingTool->error()->isEmpty());
    QVERIFY(QFileInfo::exists(clip));
}

void TestJobManagerRun::finishedOutputsGoToTheInstalledRenamer_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("renaming on") << true;
    QTest::newRow("renaming off") << false;
}

void TestJobManagerRun::finishedOutputsGoToTheInstalledRenamer()
{
    QFETCH(bool, enabled);
    RecordingRenamer renamer;
    renamer.enabled = enabled;
    // Installed as a bare pointer to a local object. The guard below is declared later and so runs
    // earlier on leaving, which takes the pointer away before the renamer is destroyed.
    OutputRenamer::install(&renamer);
    const auto uninstall = qScopeGuard([] { OutputRenamer::install(nullptr); });

    const QString dir = m_dir->filePath("in");
    QDir().mkpath(dir);
    const JobPtr done = job(Fixtures::makeImage(dir, "photo.png", {64, 48}), image(ImageFormat::webp));
    // No file of this name is ever made, so the job fails and shows what happens to failed jobs.
    const JobPtr failed = job(QDir(dir).filePath("gone.png"), image(ImageFormat::webp));
    m_manager->setJobs({done, failed});
    QVERIFY(runToEnd());
    QVERIFY2(!done->error(), qPrintable(done->error().value_or(QString())));
    QVERIFY(failed->error());

    // Handed over through the event loop, never from the worker; the failed job never.
    QCoreApplication::processEvents();
    // With renaming off, the empty list matches at the first try; the events processed just above
    // are what give a mistaken hand-over the chance to arrive.
    QTRY_COMPARE(renamer.handed, enabled ? QList<JobPtr> {done} : QList<JobPtr> {});
    QVERIFY(!renamer.offMainThread);
    // The queue's outputs cover each job in its list, the failed one included, although that one
    // is not handed over itself.
    const QList<QUrl> outputs {done->outputFileURL(), failed->outputFileURL()};
    QCOMPARE(renamer.outputs, enabled ? outputs : QList<QUrl> {});
}

void TestJobManagerRun::freshSettingsFindTheTools()
{
    // A first start: no tool path was ever stored. Every tool is found on PATH
    // (gifski also where the setup script puts it), and nothing is written.
    m_manager.reset();
    // The old manager was built on the old settings, so it is dropped first, then the settings are
    // replaced, and a new manager is built on them. In another order a manager would refer to
    // settings already destroyed.
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("fresh.conf"));
    m_manager = std::make_unique<JobManager>(*m_defaults);
    const QString dir = m_dir->filePath("fresh");
    QDir().mkpath(dir);
    const QString clip = Fixtures::makeVideo(dir, "clip.mp4", 1.0, {320, 240}, 1);
    const QString shot = Fixtures::makeImage(dir, "shot.png", {160, 120});
    const QString doc = Fixtures::makePdf(dir, "doc.pdf", 1, true);
    QVERIFY(!clip.isEmpty() && !shot.isEmpty() && !doc.isEmpty());
    OutputType::Gif gif;
    // The clip appears twice, as a video and as a GIF, so that the four jobs between them need
    // each tool whose setting is checked below.
    const QList<JobPtr> jobs {job(clip, video()), job(shot, image()), job(doc, OutputType(OutputType::PdfCompress {})),
                              job(clip, OutputType(gif))};
    m_manager->setJobs(jobs);
    QVERIFY(runToEnd(180000));
    for (const JobPtr &j : jobs) {
        QVERIFY2(!j->error(), qPrintable(j->inputFileURL().fileName() + ": " + j->error().value_or(QString())));
        QVERIFY(QFileInfo(j->outputFileURL().toLocalFile()).size() > 0);
    }
    // Finding a tool must not store its path: a stored path would tie later starts to a place the
    // tool may have left.
    for (const char *key : {"ffmpegPath", "pngquantPath", "gifskiPath", "ghostscriptPath"})
        QVERIFY2(!m_defaults->contains(key), key);
}

// An input deleted after its job was made and before it runs: the job says so,
// whatever tool would have served it, and no output folder is made for it.
void TestJobManagerRun::goneInputFailsWithoutMakingItsFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("JPEG") << "jpg";
    QTest::newRow("PNG") << "png";
    QTest::newRow("video") << "mp4";
    QTest::newRow("video keeping transparency") << "mov";
    QTest::newRow("video to GIF") << "gif";
    QTest::newRow("animated GIF") << "gifCompress";
    QTest::newRow("PDF") << "pdf";
    QTest::newRow("EPUB") << "epub";
}

// Makes an input of the row's kind, lets the job work out its output folder, deletes the input and
// only then runs the job.
void TestJobManagerRun::goneInputFailsWithoutMakingItsFolder()
{
    QFETCH(QString, kind);
    const QString dir = m_dir->filePath("copied");
    QDir().mkpath(dir);
    QString input;
    OutputType type = image();
    // The kinds name the route, not the file's extension: "mov" and "gif" both start from in.mp4
    // and differ in the output asked for, while "gifCompress" starts from a real animated GIF. Any
    // other kind falls to the EPUB branch.
    if (kind == "jpg" || kind == "png") {
        input = Fixtures::makeImage(dir, "in." + kind);
    } else if (kind == "mp4" || kind == "mov" || kind == "gif") {
        input = Fixtures::makeVideo(dir, "in.mp4", 0.5, {64, 48}, 1);
        OutputType::Video options;
        if (kind == "mov") {
            options.preserveTransparency = true;
            options.videoFormat = VideoFormat::mov;
        }
        type = kind == "gif" ? OutputType(OutputType::Gif {}) : OutputType(options);
    } else if (kind == "gifCompress") {
        input = Fixtures::makeAnimatedGif(dir, "in.gif");
        type = OutputType(OutputType::GifCompress {});
    } else if (kind == "pdf") {
        input = Fixtures::makePdf(dir, "in.pdf", 1, false);
        type = OutputType(OutputType::PdfCompress {});
    } else {
        input = Fixtures::makeEpub(dir, "in.epub", {{"OEBPS/a.png", Fixtures::imageBytes("PNG")}});
        type = OutputType(OutputType::EpubCompress {});
    }
    QVERIFY(QFileInfo::exists(input));
    // Made while the input still exists, which gives the nested output path whose folder must not
    // appear.
    const JobPtr gone = job(input, type, OutputFolder::nested);
    const QString folder = QFileInfo(gone->outputFileURL().toLocalFile()).absolutePath();
    // The folder must be missing before the run as well; otherwise its absence afterwards would
    // prove nothing about the job.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QFile::remove(input));
    m_manager->setJobs({gone});
    QVERIFY(runToEnd());
    QCOMPARE(gone->error(), std::optional<QString>("Input file does not exist"));
    QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
}

void TestJobManagerRun::everyFailureWritesOneLogLine()
{
    const QString whole = Fixtures::makeImage(m_dir->path(), "whole.jpg", {320, 240});
    // The quotation marks in the name are deliberate: the log line puts the path between quotes,
    // and the expected text shows that those inside it are written as they are.
    const QString cut = Fixtures::makeImage(m_dir->path(), "cut \"short\".jpg", {320, 240});
    const QString gone = Fixtures::makeImage(m_dir->path(), "gone.png", {64, 48});
    QVERIFY(Fixtures::cutInHalf(cut));
    QVERIFY(QFile::remove(gone));
    const QList<JobPtr> jobs {job(cut, image(ImageFormat::png)), job(whole, image(ImageFormat::png)),
                              job(gone, image(ImageFormat::jpg))};
    // Opened after the inputs are made and before the run, so that it catches the lines the run
    // writes.
    LogCapture log;
    QVERIFY(log.isActive());
    m_manager->setJobs(jobs);
    QVERIFY(runToEnd());

    const QStringList lines = log.linesContaining("Failed: ");
    // Two of the three jobs fail; the whole image in the middle must add no line.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(jobs[1]->failure(), std::nullopt);
    const struct
    {
        const JobPtr &job;
        QString kind;
    } failed[] = {{jobs[0], "damaged"}, {jobs[2], "input missing"}};
    for (const auto &[failedJob, kind] : failed) {
        QVERIFY(failedJob->failure());
        // Picks the lines that contain the input's path and expects exactly one. simplified()
        // joins a reason of several lines into one, as the log does, and giving arg three values
        // at once keeps a percent sign in a path from being taken for a placeholder.
        QCOMPARE(lines.filter(failedJob->inputFileURL().toLocalFile()),
                 QStringList(
                     QString("Failed: \"%1\" (%2): %3")
                         .arg(failedJob->inputFileURL().toLocalFile(), kind, failedJob->failure()->text.simplified())));
    }
}

// A kept original is a result nobody may have watched either: one line each,
// naming the input and why its original is the result; none for the others.
void TestJobManagerRun::everyKeptOriginalWritesOneLogLine()
{
    // One second at five frames a second gives the five frames that the reason has to mention.
    const QString animation = m_dir->filePath("moving.png");
    QVERIFY(Fixtures::run(
        Fixtures::toolPath("ffmpeg"),
        {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-t", "1", "-f", "apng", animation}));
    // Squeezed harder than the highest quality would: its output is larger.
    const QString squeezed = m_dir->filePath("squeezed.jpg");
    // 31 is the coarsest JPEG quantiser ffmpeg offers, so encoding the result again at the highest
    // quality makes it bigger and the original is kept.
    QVERIFY(Fixtures::run(
        Fixtures::toolPath("ffmpeg"),
        {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48", "-frames:v", "1", "-q:v", "31", squeezed}));
    const QString copied = m_dir->filePath("copied.jpg");
    // The same bytes under another name, for the case of a kept original whose output goes to a
    // nested folder.
    QVERIFY(QFile::copy(squeezed, copied));
    const QString whole = Fixtures::makeImage(m_dir->path(), "whole.png", {320, 240});
    // Two entries, one written on MS-DOS, that unpack to one file.
    ZipWriter clash;
    clash.add("mimetype", "application/epub+zip", false);
    clash.add(ZipWriter::Entry {.name = "OEBPS\\a.xhtml", .data = "<html/>", .msdos = true});
    clash.add("OEBPS/a.xhtml", "<html/>");
    const QString book = m_dir->filePath("clash.epub");
    QVERIFY(Fixtures::writeFile(book, clash.archive()));
    OutputType::Image highest;
    highest.imageQuality = ImageQuality::highest;
    // The order counts, as the table below refers to the jobs by position: 0, 1, 2 and 4 keep
    // their original, and 3 is converted.
    const QList<JobPtr> jobs {job(animation, image()), job(squeezed, OutputType(highest)),
                              job(copied, OutputType(highest), OutputFolder::nested),
                              job(whole, image(ImageFormat::jpg)), job(book, OutputType(OutputType::EpubCompress {}))};
    LogCapture log;
    QVERIFY(log.isActive());
    m_manager->setJobs(jobs);
    QVERIFY(runToEnd());

    const QStringList lines = log.linesContaining("Kept original: ");
    // Taken from the job rather than spelled out. The check pins down the part about the frames,
    // and the log line must then carry the same text in full.
    const QString animationReason = jobs[0]->keepOriginalReason().value_or("");
    QVERIFY2(animationReason.contains("5 frames"), qPrintable(animationReason));
    const struct
    {
        const JobPtr &job;
        QString reason;
    } kept[] = {{jobs[0], animationReason},
                {jobs[1], "“squeezed.jpg” did not get smaller, so the original was kept"},
                {jobs[2], "“copied.jpg” did not get smaller, so the original was kept"},
                {jobs[4],
                 "“clash.epub” was left unchanged: its entries “OEBPS\\a.xhtml” and “OEBPS/a.xhtml” name the "
                 "same file, and unpacking it would keep only one of them."}};
    for (const auto &[keptJob, reason] : kept) {
        QVERIFY2(!keptJob->error(), qPrintable(keptJob->error().value_or("")));
        QVERIFY(keptJob->keptOriginal());
        const QString input = keptJob->inputFileURL().toLocalFile();
        // The quotes around the path make the search match the complete path, so that each input
        // finds its own line.
        QCOMPARE(lines.filter('"' + input + '"'), QStringList(QString("Kept original: \"%1\": %2").arg(input, reason)));
    }
    // Here the kept original is a result apart from the input, as the output lies in the nested
    // folder.
    QVERIFY(!jobs[2]->isOutputSameAsInput());
    QVERIFY(!jobs[3]->keptOriginal() && !jobs[3]->error());
    // Four lines for five jobs: the converted PNG adds none.
    QCOMPARE(lines.size(), 4);
}

// Mirrors a folder with two images and a text file. The images go through jobs, the text file is
// copied, and the folder's layout is kept below the destination.
void TestJobManagerRun::mirrorModeCopiesNonInputs()
{
    const QString root = m_dir->filePath("A/Photos");
    QDir().mkpath(root + "/sub");
    const QString a = Fixtures::makeImage(root, "a.jpg", {320, 240});
    const QString b = Fixtures::makeImage(root + "/sub", "b.jpg", {320, 240});
    QFile notes(root + "/notes.txt");
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("keep me");
    notes.close();
    const QString destination = m_dir->filePath("D");
    QDir().mkpath(destination);
    // Set before the plan is made, since it is built for the mode and the destination stored here.
    m_defaults->setValue("outputFolder", "mirror");
    m_defaults->setValue("mirrorDestinationFolder", destination);

    // What the main window does for one compress action in mirror mode.
    std::optional<FolderMirror> plan = m_manager->makeFolderMirror({root}, {a, b});
    QVERIFY(plan);
    QList<JobPtr> jobs;
    // Each job is created with the paths already taken, and its own output is reserved straight
    // after. Without that step, a later job could choose the same output name, because no file
    // exists there yet.
    for (const QString &input : {a, b}) {
        JobPtr j = Job::create(QUrl::fromLocalFile(input), image(), OutputFolder::mirror, QString(), QString(),
                               QString(), false, std::nullopt, QUrl::fromLocalFile(plan->mirrorOutputDirectory(input)),
                               plan->reservedPaths());
        plan->reserve(j->outputFileURL().toLocalFile());
        jobs << j;
    }
    // Handed over before the run, which carries out the copies along with the jobs.
    m_manager->addPendingMirrorWork(plan->directories(), plan->copies());
    m_manager->setJobs(jobs);
    QVERIFY(runToEnd());

    QFile copied(destination + "/Photos/notes.txt");
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("keep me"));
    // The chosen folder's own name is kept: A/Photos/a.jpg becomes D/Photos/a.jpg, and the file in
    // sub stays in sub.
    QCOMPARE(jobs.at(0)->outputFileURL().toLocalFile(), destination + "/Photos/a.jpg");
    QCOMPARE(jobs.at(1)->outputFileURL().toLocalFile(), destination + "/Photos/sub/b.jpg");
    for (const JobPtr &j : jobs)
        QVERIFY(QFileInfo(j->outputFileURL().toLocalFile()).size() > 0);
    // The run uses up the pending work, so a later run does not copy the same files again.
    QVERIFY(m_manager->pendingMirrorCopies().isEmpty());
    QVERIFY(m_manager->mirrorFolderDates().isEmpty());
}

void TestJobManagerRun::convertedInputIsFiledUnderTheUsersFile()
{
    // As for a HEIC input: the job reads a temporary JPEG copy of the user's file.
    const QString original = m_dir->filePath("photo.heic");
    QFile heic(original);
    QVERIFY(heic.open(QIODevice::WriteOnly));
    heic.write("stands for HEIC bytes");
    heic.close();
    QTemporaryDir temporary;
    temporary.setAutoRemove(false);
    const QString copy = Fixtures::makeImage(temporary.path(), "photo.jpg", {320, 240});
    JobPtr j = job(copy, image(), OutputFolder::nested);
    // Tells the job which file the user really chose. Until the run is over, its input URL is the
    // JPEG copy; afterwards it is the original again, as checked below.
    j->setTmpInputFileURL(QUrl::fromLocalFile(original));
    m_manager->setJobs({j});
    QSignalSpy finished(&FileStatusStore::shared(), &FileStatusStore::finished);
    QVERIFY(runToEnd());
    QCOMPARE(finished.size(), 1);
    // The signal's first argument is a path, and it has to be the one the user knows. The
    // temporary copy gets no status of its own.
    QCOMPARE(finished.first().first().toString(), original);
    QVERIFY(FileStatusStore::shared().status(QUrl::fromLocalFile(original)).has_value());
    QCOMPARE(FileStatusStore::shared().status(QUrl::fromLocalFile(copy)), std::nullopt);
    QCOMPARE(j->inputFileURL().toLocalFile(), original);
    QVERIFY(!QFileInfo::exists(copy)); // ours, deleted rather than trashed
    QVERIFY(QFileInfo::exists(original));
}

void TestJobManagerRun::transparentVideo()
{
    // Another container than the one named, so the output is a conversion, never the kept original.
    const QString input = m_dir->filePath("alpha.mkv");
    // Half-transparent red in RGBA, stored with the PNG codec, which keeps the alpha channel.
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                           "color=c=red@0.5:size=64x48:rate=10,format=rgba", "-t", "3", "-c:v", "png", input}));
    OutputType::Video keep;
    keep.preserveTransparency = true;
    keep.hasAudio = false;
    keep.videoFormat = VideoFormat::mov;
    JobPtr mov = job(input, OutputType(keep), OutputFolder::nested);
    // The same options are used again with the format changed, so the two jobs differ in the
    // container alone.
    keep.videoFormat = VideoFormat::mp4;
    JobPtr mp4 = job(input, OutputType(keep), OutputFolder::nested);
    m_manager->setJobs({mov, mp4});
    QSignalSpy progress(m_manager.get(), &JobManager::currentProgressChanged);
    QVERIFY(runToEnd());

    QVERIFY2(!mov->error(), qPrintable(mov->error().value_or("")));
    // Its own route reports its progress as every encode does.
    QVERIFY(!progress.isEmpty());
    // Progress has to begin at 0 and finish at 1; between these, the number of steps is left open.
    QCOMPARE(progress.first().first().toDouble(), 0.0);
    QCOMPARE(progress.last().first().toDouble(), 1.0);
    // Receives one line such as "prores,yuva444p12le". The check compares its beginning, so it
    // holds whatever bit depth follows the pixel format.
    QString probe;
    QVERIFY(Fixtures::run("ffprobe",
                          {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=codec_name,pix_fmt", "-of",
                           "csv=p=0", mov->outputFileURL().toLocalFile()},
                          &probe));
    // ProRes 4444 with its alpha plane (the decoder reports it at 12 bits).
    QVERIFY2(probe.trimmed().startsWith("prores,yuva444p"), qPrintable(probe));
    // MP4 cannot hold the alpha channel: said clearly rather than dropped.
    QVERIFY(mp4->error().has_value());
    QVERIFY(mp4->error()->contains("transparency"));
    QVERIFY(!QFileInfo::exists(mp4->outputFileURL().toLocalFile()));
}

void TestJobManagerRun::namesNearTheBoundFinishTheirJobs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nameFormat");
    QTest::addColumn<bool>("outputNameTaken");
    // 251 letters and ".jpg" make 255 bytes, the longest name common Linux file systems allow.
    // With ".webp" it would be 256, so the job has to shorten the name to write its output.
    const QString longest = QString(251, 'x') + ".jpg";
    QTest::newRow("a new extension") << longest << QString() << false;
    QTest::newRow("a numbered name") << longest << QString() << true;
    QTest::newRow("a name template") << longest << "-{quality} compressed" << false;
    // An é takes two bytes in UTF-8: 125 of them and ".jpg" are 129 characters but 254 bytes.
    // Counting characters would seem to leave plenty of room for the template and the number.
    QTest::newRow("letters beyond ASCII") << QString(125, QChar(0xe9)) + ".jpg"
                                          << "-{quality}" << true;
}

void TestJobManagerRun::namesNearTheBoundFinishTheirJobs()
{
    QFETCH(QString, name);
    QFETCH(QString, nameFormat);
    QFETCH(bool, outputNameTaken);
    const QString dir = m_dir->path();
    const QString input = Fixtures::makeImage(dir, name, {160, 120});
    QVERIFY(!input.isEmpty());
    // Makes a conversion to WebP in the nested folder that removes its input afterwards, with the
    // row's name template.
    auto convert = [&](const QString &path) {
        return Job::create(QUrl::fromLocalFile(path), image(ImageFormat::webp), OutputFolder::nested, QString(),
                           QString(), nameFormat, true);
    };
    // A first job is made just to learn which output name would be chosen and is never run. A file
    // put there forces the next job for the same input to take a numbered name.
    if (outputNameTaken) {
        const JobPtr first = convert(input);
        const QString taken = first->outputFileURL().toLocalFile();
        QVERIFY(QDir().mkpath(QFileInfo(taken).absolutePath()));
        QVERIFY(Fixtures::writeFile(taken, "taken"));
    }
    const JobPtr j = convert(input);
    // A job with a short name behind the long one, to show that the run gets past it.
    const JobPtr next = convert(Fixtures::makeImage(dir, "next.jpg", {160, 120}));
    m_manager->setJobs({j, next});
    QVERIFY(runToEnd());
    for (const JobPtr &done : {j, next}) {
        QVERIFY2(!done->error(), qPrintable(done->error().value_or("")));
        const QString output = done->outputFileURL().toLocalFile();
        // Measured in encoded bytes, since that is what the file system limits, not characters.
        QVERIFY(QFile::encodeName(QFileInfo(output).fileName()).size() <= 255);
        QVERIFY(output.endsWith(".webp"));
        QVERIFY2(!QImageReader(output).read().isNull(), qPrintable(output));
        QVERIFY(done->inputMovedToTrash());
    }
    QVERIFY(!QFileInfo::exists(input));
    // The number has to survive the shortening; cut off with the rest, the name would meet the
    // taken file again.
    if (outputNameTaken)
        QVERIFY(j->outputFileURL().toLocalFile().endsWith(" 1.webp"));
    // The Trash's entry tells where the input was.
    const QDir info(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/info");
    // An entry in the Trash keeps the original path percent-encoded with its slashes left alone,
    // so é is stored as %C3%A9. The line breaks on both sides make the match cover the whole line.
    const QByteArray path = "\nPath=" + QFile::encodeName(input).toPercentEncoding("/") + '\n';
    // The entries' own names are not predicted, so each is searched for the path.
    bool found = false;
    for (const QString &entry : info.entryList(QDir::Files))
        found = found || Fixtures::readFile(info.filePath(entry)).contains(path);
    QVERIFY(found);
}

void TestJobManagerRun::jobsThatWillNotRunLeaveNoConvertedCopy()
{
    QList<JobPtr> jobs;
    QStringList originals, copies;
    for (int i = 0; i < 4; ++i) {
        originals << m_dir->filePath(QString("photo%1.heic").arg(i));
        QVERIFY(Fixtures::run(Fixtures::toolPath("convert"), {"-size", "32x24", "xc:red", originals.last()}));
        jobs << job(originals.last(), image(ImageFormat::jpg), OutputFolder::nested);
        // Converts the HEIC file to a temporary copy, and from then on the job's input URL names
        // that copy. This puts the jobs in the state of having been prepared but not run.
        jobs.last()->prepareForRun(); // as a paused run leaves them
        copies << jobs.last()->inputFileURL().toLocalFile();
        QVERIFY(copies.last() != originals.last() && QFileInfo::exists(copies.last()));
    }

    // Replaced while idle: the job left out loses its copy, the one kept keeps it.
    m_manager->setJobs({jobs[0], jobs[1]});
    // Job 0 leaves the list, job 1 stays in it, and jobs 2 and 3 join. Only the one that leaves
    // may lose its copy, and it points back to the user's file so that it could be prepared again.
    m_manager->setJobs({jobs[1], jobs[2], jobs[3]});
    QVERIFY(!QFileInfo::exists(copies[0]));
    QCOMPARE(jobs[0]->inputFileURL().toLocalFile(), originals[0]);
    QVERIFY(QFileInfo::exists(copies[1]));

    // Cancelled as the run begins: whichever job the loop holds, nothing is left behind.
    QSignalSpy running(m_manager.get(), &JobManager::isRunningChanged);
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    // Waits for the run to be under way, so that the cancel meets a live run.
    QVERIFY(running.wait(60000));
    m_manager->cancel();
    QVERIFY(ended.wait(60000));
    QVERIFY(m_manager->waitForRunThread(60000));
    QCoreApplication::processEvents(); // the cancel's own clean-up
    // Covers the four jobs, job 0 from the earlier replacement included: the copies are gone, and
    // the user's files are untouched.
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(!QFileInfo::exists(copies[i]), qPrintable(copies[i]));
        QVERIFY(QFileInfo::exists(originals[i]));
    }
}

void TestJobManagerRun::audioFlagFromTheFile_data()
{
    // The rows give the real number of sound tracks; the test derives the misleading flag from it.
    QTest::addColumn<int>("tracks");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QString>("expectedError");
    // Silent files that come with hasAudio on.
    QTest::newRow("silent, same format") << 0 << VideoFormat::same << false << QString();
    QTest::newRow("silent, to MOV") << 0 << VideoFormat::mov << false << QString();
    QTest::newRow("silent, trimmed") << 0 << VideoFormat::same << true << QString();
    QTest::newRow("silent, audio extraction")
        << 0 << VideoFormat::mp3 << false << QString("Video has no audio track to extract");
    // Files with sound that come with hasAudio off.
    QTest::newRow("sound, whole") << 1 << VideoFormat::same << false << QString();
    QTest::newRow("sound, trimmed") << 1 << VideoFormat::same << true << QString();
}

void TestJobManagerRun::audioFlagFromTheFile()
{
    // The main window's audio flag covers all its videos at once (and may not be
    // known yet), and links always say there is audio: the file itself decides.
    QFETCH(int, tracks);
    QFETCH(VideoFormat, format);
    QFETCH(bool, trimmed);
    QFETCH(QString, expectedError);
    // The last argument is the number of sound tracks the clip gets.
    const QString clip = Fixtures::makeVideo(m_dir->path(), "clip.mp4", 1.0, {320, 240}, tracks);
    QVERIFY(!clip.isEmpty());
    OutputType::Video options;
    options.videoFormat = format;
    // Deliberately the opposite of the truth: a silent clip says it has sound, and a clip with
    // sound says it has none.
    options.hasAudio = tracks == 0;
    options.removeAudio = false;
    if (trimmed) {
        options.startTime = 0.2;
        options.endTime = 0.8;
    }
    JobPtr j = job(clip, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY(QFileInfo::exists(clip));
    // In the extraction row the failure is the expected result, and there is no output to look at.
    if (!expectedError.isEmpty()) {
        QCOMPARE(j->error(), std::optional<QString>(expectedError));
        return;
    }
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const std::optional<MediaInfo> output = MediaInfo::read(j->outputFileURL().toLocalFile());
    QVERIFY(output.has_value());
    // The output has as many tracks as the input: none made up for a silent clip, and none lost
    // although the flag denied it.
    QCOMPARE(output->audioTracks.size(), tracks);
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestJobManagerRun)
#include "tst_jobmanagerrun.moc"
