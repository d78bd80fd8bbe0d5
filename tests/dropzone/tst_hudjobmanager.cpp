/*
 * Runs a HUDJobManager on small pictures and videos generated for each case, then checks the jobs,
 * the files on disk, the signals, the log and the desktop notifications. A case builds its jobs,
 * passes them to handOver, which returns while the run still goes on, and blocks in waitUntilIdle
 * before it looks at results. Cases that must act at an exact moment of a run do so from lambdas
 * connected to the queue's signals. The queue is new for every case, while the mock login service
 * and the encoded sample videos last for the whole program.
 */
#include "ai/airenamingmanager.h"
#include "app/deeplinkparser.h"
#include "core/fileidentity.h"
#include "core/presetmanager.h"
#include "dropzone/dropzonemanager.h"
#include "dropzone/hudjobmanager.h"
#include "dropzone/views/notchview.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/outputregistry.h"
#include "platform/defaults.h"
#include "platform/desktopnotifier.h"
#include "platform/idlesleepinhibitor.h"
#include "support/dbusmock.h"
#include "support/fixtures.h"
#include "support/logcapture.h"
#include "support/logindinhibitor.h"
#include "support/queuefixture.h"
#include "support/videosamples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// The heads-up queue running real tools on real files.
class TestHUDJobManager : public QObject, protected QueueFixture
{
    Q_OBJECT

private slots:
    // Qt Test finds the cases by these private slots. initTestCase and cleanupTestCase run once
    // around everything, init and cleanup around every case and every table row. A slot ending in
    // _data fills the table for the slot of the same name without that ending, so the two names
    // must be changed together.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void progressAtEachJobStart_data();
    void progressAtEachJobStart();
    void videoProgressRisesToTheEnd_data();
    void videoProgressRisesToTheEnd();
    void videoOfUnknownLengthIsShownBusy();
    void batchDuringRunJoinsIt();
    void batchWhileIdleReplacesTheList();
    void batchAfterTheLastLookIsRun();
    void leftPartialFilesAreLookedForOncePerRun();
    void twoHandOversBeforeTheStartGiveOneRun();
    void missingInputFailsAndTheRunGoesOn();
    void runWhereEveryJobFailedIsReported();
    void cutVideoFailsAndKeepsItsInput_data();
    void cutVideoFailsAndKeepsItsInput();
    void everyFailureIsLoggedAndNamed_data();
    void everyFailureIsLoggedAndNamed();
    void keptOriginalIsLoggedWithItsReason();
    void fileOfAKindNotTakenIsNamedAsFailed_data();
    void fileOfAKindNotTakenIsNamedAsFailed();
    void notificationOwnsUpToFailedFiles_data();
    void notificationOwnsUpToFailedFiles();
    void cancelDuringTheThirdOfFive();
    void cancelAfterAJobFinishedKeepsItsOutput();
    void renameOutput_data();
    void renameOutput();
    void renameRefusals();
    void renamingOfItsOwnOutputsIsShown();
    void bothQueuesShareOneIdleSleepLock();

private:
    // The job helpers write their input into the case's folder at the moment they are called, so a
    // file can be removed or damaged between building a job and handing it over. Names within one
    // case must differ, or two jobs would share one input.
    JobPtr imageJob(const QString &name, QSize size = {64, 48});
    JobPtr videoJob(const QString &name, double seconds);
    // A JPEG, or the first half of one: its data ends before the picture does.
    JobPtr jpegJob(const QString &name, bool cut);
    // Asks the mock login service, not the program, so it shows what the system would see: two
    // holders inside the program that share one lock give a single entry here.
    QStringList inhibitorsHeld() const;
    static bool outputExists(const JobPtr &job) { return QFileInfo::exists(job->outputFileURL().toLocalFile()); }

    // A few seconds of a moving picture with sound, encoded so, made once for all cases.
    QString sharedVideo(const QString &name, QSize size, const QStringList &encoding);
    // The progress values the queue published while it ran the job, each change once.
    QList<double> progressOfRun(const QString &queue, const JobPtr &job, bool *everUnknown);

    // Made in init and dropped in cleanup, so no list, run or renaming state passes from one case
    // to the next.
    std::unique_ptr<HUDJobManager> m_queue;
    std::unique_ptr<DBusMock> m_logind;
    // Keeps the videos of sharedVideo beyond a single case. The folder and its content go when the
    // test object is destroyed.
    QTemporaryDir m_videos;
};

void TestHUDJobManager::initTestCase()
{
    setUpProgram();
    QVERIFY(startNotificationDaemon());
    // Has to be running before the first case, since bothQueuesShareOneIdleSleepLock reads the
    // sleep locks back from it.
    m_logind = std::make_unique<DBusMock>("logind", DBusMock::Bus::System);
    QVERIFY(m_logind->isRunning());
}

void TestHUDJobManager::cleanupTestCase()
{
    m_logind.reset();
    m_notifications.reset();
}

void TestHUDJobManager::init()
{
    setUpCase();
    // The queue takes the settings by reference, so setUpCase has to come first.
    m_queue = std::make_unique<HUDJobManager>(*m_defaults);
}

void TestHUDJobManager::cleanup()
{
    // Runs after a failed case too, where a failed check has returned in the middle of a run.
    // Cancelling and then waiting lets the tools stop before the queue is destroyed. The pointer
    // is null if init did not get as far as making it.
    if (m_queue) {
        m_queue->cancel();
        QVERIFY(m_queue->waitUntilIdle(60000));
    }
    m_queue.reset();
    // A run that ended without giving up its sleep lock shows here, in the case that caused it,
    // instead of upsetting the holder counts in a later one.
    QCOMPARE(IdleSleepInhibitor::shared().holderCount(), 0);
}

JobPtr TestHUDJobManager::imageJob(const QString &name, QSize size)
{
    const QString input = Fixtures::makeImage(m_dir->path(), name, size);
    OutputType::Image options;
    options.imageFormat = ImageFormat::jpg; // a conversion: an output is always written
    return Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::same, QString(), QString(),
                       QString(), false);
}

JobPtr TestHUDJobManager::videoJob(const QString &name, double seconds)
{
    // The length in seconds decides how long the encode keeps the queue busy. Cases that must step
    // into a running job ask for 3 to 8 seconds, the others for 1.
    const QString input = Fixtures::makeVideo(m_dir->path(), name, seconds, {640, 360});
    return Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Video {}), OutputFolder::same, QString(),
                       QString(), QString(), false);
}

JobPtr TestHUDJobManager::jpegJob(const QString &name, bool cut)
{
    const QString input = Fixtures::makeImage(m_dir->path(), name, {320, 240});
    // A null job means the input could not be cut, so callers that ask for a cut check the pointer
    // before using the job.
    if (cut && !Fixtures::cutInHalf(input))
        return {};
    OutputType::Image options;
    options.imageFormat = ImageFormat::png; // a conversion: a whole input always gives an output
    return Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::same, QString(), QString(),
                       QString(), false);
}

QStringList TestHUDJobManager::inhibitorsHeld() const
{
    // Gives one entry per lock, duplicates included, so comparing with a list of one also proves
    // that there is no second lock.
    QStringList result;
    for (const LogindInhibitor &lock : LogindInhibitor::list(*m_logind))
        result << lock.what;
    return result;
}

void TestHUDJobManager::progressAtEachJobStart_data()
{
    // Per job: "image" or "video"; the progress shown as each job starts.
    QTest::addColumn<QStringList>("kinds");
    // With n jobs, the image in place i, counted from 1, shows i / n as it starts.
    QTest::addColumn<QList<double>>("expected");
    // Images show their place in the list.
    QTest::newRow("four images") << QStringList {"image", "image", "image", "image"}
                                 << QList<double> {0.25, 0.5, 0.75, 1.0};
    // A video starts at 0, not at the end of the file before it.
    QTest::newRow("two videos") << QStringList {"video", "video"} << QList<double> {0, 0};
    // Three jobs: the first image shows 1/3, the video falls back to 0 because its own encode is
    // measured, and the last image shows 3/3 = 1.
    QTest::newRow("image, video, image") << QStringList {"image", "video", "image"} << QList<double> {1.0 / 3, 0, 1.0};
}

void TestHUDJobManager::progressAtEachJobStart()
{
    QFETCH(QStringList, kinds);
    QFETCH(QList<double>, expected);
    QList<JobPtr> jobs;
    for (int i = 0; i < kinds.size(); ++i)
        jobs << (kinds[i] == "video" ? videoJob(QString("clip%1.mp4").arg(i), 1)
                                     : imageJob(QString("photo%1.png").arg(i)));
    // One value per job: the progress at the first signal that carries a new index. Later signals
    // of the same job, such as those of a running encode, are left out.
    QList<double> atStart;
    std::optional<int> lastIndex;
    QObject context;
    connect(m_queue.get(), &HUDJobManager::stateChanged, &context, [&] {
        // The index is empty between the last job and the end of the run. Without the first test
        // that empty value would differ from lastIndex and add an entry that belongs to no job.
        if (m_queue->currentIndex() && m_queue->currentIndex() != lastIndex) {
            lastIndex = m_queue->currentIndex();
            atStart << m_queue->currentProgress();
        }
    });
    // True means that this call began a run. The queue counts as running from here on, even before
    // its first job has started.
    QVERIFY(m_queue->handOver(jobs));
    QVERIFY(m_queue->isRunning());
    QVERIFY(m_queue->waitUntilIdle(120000));

    QCOMPARE(atStart, expected);
    QCOMPARE(m_queue->jobs(), jobs);
    // An idle queue keeps the finished list but has no current job and no index, and its progress
    // rests at 1. Code that watches progress must therefore check the current job as well.
    QVERIFY(!m_queue->currentJob());
    QCOMPARE(m_queue->currentIndex(), std::nullopt);
    QCOMPARE(m_queue->currentProgress(), 1.0);
    for (const JobPtr &job : jobs) {
        QCOMPARE(job->error(), std::nullopt);
        QVERIFY(outputExists(job));
    }
}

QString TestHUDJobManager::sharedVideo(const QString &name, QSize size, const QStringList &encoding)
{
    // The file name alone is the key: a second call with the same name gets the first file,
    // whatever size or encoding it asks for. Each name must therefore stand for one recipe, as it
    // does in the table of videoProgressRisesToTheEnd.
    const QString path = m_videos.filePath(name);
    if (QFileInfo::exists(path))
        return path;
    // Long enough for ffmpeg to report several times while it encodes, short
    // enough to be encoded whole without a sample first; rich enough that the
    // encode makes it smaller and is not run again at a lower quality.
    const QString picture = QString("testsrc2=size=%1x%2:rate=25:duration=12").arg(size.width()).arg(size.height());
    // ffmpeg applies options to the next file named after them. The encoding options must
    // therefore follow both generated inputs, picture and sound, and stand right before the output
    // path.
    const QStringList arguments
        = QStringList {"-nostdin", "-loglevel", "error", "-y",    "-f", "lavfi",
                       "-i",       picture,     "-f",    "lavfi", "-i", "sine=frequency=440:duration=12"}
        + encoding + QStringList {path};
    if (Fixtures::run("ffmpeg", arguments, nullptr, 600000))
        return path;
    // A failed encode can leave a partial file. Left in place, it would pass the existence check
    // above and be handed to the next row as a finished video.
    QFile::remove(path);
    return QString();
}

QList<double> TestHUDJobManager::progressOfRun(const QString &queue, const JobPtr &job, bool *everUnknown)
{
    QList<double> seen;
    *everUnknown = false;
    // Drops a value equal to the one before it: 0, 0, 0.4, 0.4, 1 becomes 0, 0.4, 1. Only
    // neighbours are compared, so a fall from 0.4 to 0.3 stays visible to the caller.
    auto note = [&seen](double value) {
        if (seen.isEmpty() || seen.last() != value)
            seen << value;
    };
    // Ends the connections when the function returns. The lambdas hold references to local
    // variables, while m_queue lives on and goes on emitting. Being declared after those
    // variables, it is also destroyed before them.
    QObject context;
    if (queue == "main") {
        JobManager mainQueue(*m_defaults);
        connect(&mainQueue, &JobManager::currentProgressChanged, &context, [&](double value) {
            *everUnknown = *everUnknown || !mainQueue.isProgressKnown();
            note(value);
        });
        mainQueue.setJobs({job});
        // The spy must exist before start, so that an end which comes early is not missed.
        QSignalSpy ended(&mainQueue, &JobManager::runEnded);
        if (!mainQueue.start() || !ended.wait(300000))
            return {};
        return seen;
    }
    connect(m_queue.get(), &HUDJobManager::stateChanged, &context, [&] {
        // Leaves out the states around the job. An idle queue shows 1 as well, so without this
        // test a video that stopped short of the end would still seem to reach it.
        if (m_queue->currentJob() != job)
            return;
        *everUnknown = *everUnknown || !m_queue->isProgressKnown();
        note(m_queue->currentProgress());
    });
    // Gives an empty list when the job joined another run or the queue did not become idle in
    // time, so no half-recorded values reach the caller.
    if (!m_queue->handOver({job}) || !m_queue->waitUntilIdle(300000))
        return {};
    return seen;
}

void TestHUDJobManager::videoProgressRisesToTheEnd_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<QString>("queue");
    struct Input
    {
        const char *name;
        QSize size;
        QStringList encoding;
    };
    // A low quantiser value means high quality and thus a large file, which leaves the MP4 encode
    // room to come out smaller.
    const QStringList fine {"-q:v", "2"};
    // MPEG-4 Part 2 in AVI as cameras and OpenCV write it; VP9 is encoded
    // slowly, so the WebM is smaller.
    const Input inputs[] {
        {"clip.avi", {1280, 720}, QStringList {"-c:v", "mpeg4"} + fine + QStringList {"-c:a", "libmp3lame"}},
        {"clip.mkv", {1280, 720}, {"-c:v", "libx264", "-preset", "ultrafast", "-crf", "10", "-c:a", "aac"}},
        {"clip.webm",
         {320, 240},
         {"-c:v", "libvpx", "-b:v", "4M", "-deadline", "realtime", "-cpu-used", "8", "-c:a", "libopus"}},
        {"clip.ts", {1280, 720}, QStringList {"-c:v", "mpeg2video"} + fine + QStringList {"-c:a", "mp2"}},
        {"clip.mpg", {1280, 720}, QStringList {"-c:v", "mpeg1video"} + fine + QStringList {"-c:a", "mp2"}},
        {"clip.mov", {1280, 720}, QStringList {"-c:v", "mpeg4"} + fine + QStringList {"-c:a", "aac"}},
    };
    // Six inputs in two queues give twelve rows, such as "clip.avi in the main queue". The main
    // queue's rows come first and encode the samples; the heads-up rows then find them ready. A
    // heads-up row run alone encodes its own.
    for (const char *queue : {"main", "heads-up"}) {
        for (const Input &input : inputs)
            QTest::addRow("%s in the %s queue", input.name, queue)
                << input.name << input.size << input.encoding << queue;
    }
}

void TestHUDJobManager::videoProgressRisesToTheEnd()
{
    QFETCH(QString, input);
    QFETCH(QSize, size);
    QFETCH(QStringList, encoding);
    QFETCH(QString, queue);
    const QString source = sharedVideo(input, size, encoding);
    QVERIFY(!source.isEmpty());
    // Each case writes its output into a folder of its own.
    const QString copy = m_dir->filePath(input);
    // The job works on a copy, so the shared sample stays as it was for the other queue's row.
    QVERIFY(QFile::copy(source, copy));
    OutputType::Video mp4;
    mp4.videoFormat = VideoFormat::mp4;
    const JobPtr job = Job::create(QUrl::fromLocalFile(copy), OutputType(mp4), OutputFolder::same, QString(), QString(),
                                   QString(), false);

    // Starts as the opposite of what is expected, so the check below passes only because
    // progressOfRun has written to it.
    bool everUnknown = true;
    const QList<double> seen = progressOfRun(queue, job, &everUnknown);
    QVERIFY2(!job->error(), qPrintable(job->error().value_or(QString())));
    QVERIFY(outputExists(job));
    // A job that kept its original also ends without an error. This makes sure the progress values
    // belong to an encode whose result was used.
    QVERIFY(!job->keptOriginal());

    // Readable form of the values for the failure messages, such as "0.000 0.412 1.000".
    const QString values = [&] {
        QStringList texts;
        for (const double value : seen)
            texts << QString::number(value, 'f', 3);
        return texts.join(' ');
    }();
    QVERIFY(!everUnknown);
    // Three is the least that can show a rise: the start at 0, something between, and the end at
    // 1.
    QVERIFY2(seen.size() >= 3, qPrintable(values));
    QCOMPARE(seen.first(), 0.0);
    QCOMPARE(seen.last(), 1.0);
    // Equal neighbours are already gone, so sorted here means strictly rising: 0, 0.5, 0.3, 1
    // fails.
    QVERIFY2(std::is_sorted(seen.cbegin(), seen.cend()), qPrintable(values));
    QVERIFY2(std::any_of(seen.cbegin(), seen.cend(), [](double value) { return value > 0 && value < 1; }),
             qPrintable(values));
}

void TestHUDJobManager::videoOfUnknownLengthIsShownBusy()
{
    // Written to a pipe: the container never learnt how long it is.
    VideoSamples::Sample live;
    for (const VideoSamples::Sample &sample : VideoSamples::cuttable()) {
        if (sample.shape == VideoSamples::Shape::fromPipe)
            live = sample;
    }
    // Guards the premise of the case: with a sample that states its length, the progress would be
    // known and the checks below would test something else.
    QVERIFY(!live.statesLength);
    const QString input = VideoSamples::make(m_dir->path(), live);
    QVERIFY(!input.isEmpty());
    const JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Video {}), OutputFolder::nested,
                                   QString(), QString(), QString(), false);

    bool everUnknown = false;
    const QList<double> seen = progressOfRun("heads-up", job, &everUnknown);
    QVERIFY2(!job->error(), qPrintable(job->error().value_or(QString())));
    QVERIFY(outputExists(job));
    // No share of an unknown whole: never a made-up 0 % on a full bar.
    QVERIFY(everUnknown);
    // Plain 0 and 1 may be published, as they claim no share. Anything strictly between them would
    // be a share worked out from a length nobody knows.
    QVERIFY(std::none_of(seen.cbegin(), seen.cend(), [](double value) { return value > 0 && value < 1; }));
}

void TestHUDJobManager::batchDuringRunJoinsIt()
{
    const JobPtr first = videoJob("first.mp4", 3);
    const JobPtr second = imageJob("second.png");
    QSignalSpy finished(m_queue.get(), &HUDJobManager::runFinished);
    QVERIFY(m_queue->handOver({first}));
    // handOver returns before the first job has begun. Waiting for the job to become current makes
    // the second batch arrive in the middle of an encode, not before the start, which
    // twoHandOversBeforeTheStartGiveOneRun covers.
    QTRY_VERIFY(m_queue->currentJob() == first);
    QVERIFY(!m_queue->handOver({second})); // joins: no second run, no second heads-up window
    QCOMPARE(m_queue->jobs(), (QList<JobPtr> {first, second}));
    QVERIFY(m_queue->waitUntilIdle(120000));
    // One end for both batches: whoever waits for runFinished hears of the joined files together
    // with the first ones.
    QCOMPARE(finished.size(), 1);
    QVERIFY(outputExists(first));
    QVERIFY(outputExists(second));
}

void TestHUDJobManager::batchWhileIdleReplacesTheList()
{
    const JobPtr first = imageJob("a.png");
    QVERIFY(m_queue->handOver({first}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    const JobPtr second = imageJob("b.png");
    QVERIFY(m_queue->handOver({second}));
    // Looked at before the second run is waited for: the finished job leaves the list at the
    // hand-over itself, not when the new run ends.
    QCOMPARE(m_queue->jobs(), QList<JobPtr> {second});
    QVERIFY(m_queue->waitUntilIdle(60000));
    QVERIFY(outputExists(second));
}

void TestHUDJobManager::batchAfterTheLastLookIsRun()
{
    const JobPtr first = imageJob("a.png");
    const JobPtr late = imageJob("late.png");
    // The run's current job goes once the loop has looked at its list for the
    // last time, before the run is over: a batch handed over then is run.
    QObject context;
    bool handed = false;
    connect(m_queue.get(), &HUDJobManager::stateChanged, &context, [&] {
        // Running without a current job is also the state before the first job starts. A total
        // time other than 0 tells the two apart, since only a job that has run has one.
        if (handed || !m_queue->isRunning() || m_queue->currentJob() || first->totalTime() == 0)
            return;
        // Set before the call, so that a stateChanged raised by handOver itself cannot hand the
        // batch over a second time.
        handed = true;
        QVERIFY(!m_queue->handOver({late}));
    });
    QSignalSpy finished(m_queue.get(), &HUDJobManager::runFinished);
    QVERIFY(m_queue->handOver({first}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    QVERIFY(handed);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(m_queue->jobs(), (QList<JobPtr> {first, late}));
    QVERIFY(outputExists(first));
    QVERIFY(outputExists(late));
}

void TestHUDJobManager::leftPartialFilesAreLookedForOncePerRun()
{
    // The hidden files of a program killed while writing into the folder.
    QProcess sleeper;
    // Gives a process number that was real and is no longer in use; an invented one might belong
    // to a running program. Waiting for the end matters, because a killed process keeps its number
    // until its parent has collected it.
    sleeper.start("sleep", {"600"});
    QVERIFY(sleeper.waitForStarted());
    const qint64 killed = sleeper.processId();
    sleeper.kill();
    QVERIFY(sleeper.waitForFinished());
    // Writes an empty file named after the dead process and a text that keeps two such files
    // apart. Returns its path, or an empty string if it could not be written.
    const auto leftOver = [&](const QString &random) {
        const QString path = m_dir->filePath(QString(".tidalbyte-%1-%2.partial.jpg").arg(killed).arg(random));
        return Fixtures::writeFile(path, QByteArray()) ? path : QString();
    };
    const QString before = leftOver("0123abcd");
    QVERIFY(!before.isEmpty());

    // One left while the run goes on, beside a batch the run takes on after its loop's last look.
    const JobPtr first = imageJob("a.png");
    const JobPtr late = imageJob("late.png");
    QString during;
    QObject context;
    connect(m_queue.get(), &HUDJobManager::stateChanged, &context, [&] {
        // The same moment as in batchAfterTheLastLookIsRun: the first job is done and the run is
        // not yet over. The path in during also serves as the mark that this has happened.
        if (!during.isEmpty() || !m_queue->isRunning() || m_queue->currentJob() || first->totalTime() == 0)
            return;
        during = leftOver("4567cdef");
        QVERIFY(!m_queue->handOver({late}));
    });
    QVERIFY(m_queue->handOver({first}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    QVERIFY(!during.isEmpty());
    QVERIFY(outputExists(late));
    QVERIFY(!QFileInfo::exists(before));
    // The run had cleared this folder: its later jobs do not list it again.
    QVERIFY(QFileInfo::exists(during));

    // What a run remembers about cleared folders ends with it. The next run in the same folder
    // looks again and removes the file the last one left alone.
    QVERIFY(m_queue->handOver({imageJob("next.png")}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    QVERIFY(!QFileInfo::exists(during));
}

void TestHUDJobManager::twoHandOversBeforeTheStartGiveOneRun()
{
    const JobPtr a = imageJob("a.png");
    const JobPtr b = imageJob("b.png");
    QSignalSpy finished(m_queue.get(), &HUDJobManager::runFinished);
    QSignalSpy running(m_queue.get(), &HUDJobManager::isRunningChanged);
    // No events are handled between these two calls, so the run is already announced but its first
    // job has not begun. The second batch has to join in that state too, otherwise two runs would
    // work at once.
    QVERIFY(m_queue->handOver({a}));
    QVERIFY(!m_queue->handOver({b}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(running.size(), 2); // on once, off once
    QVERIFY(outputExists(a));
    QVERIFY(outputExists(b));
    QCOMPARE(a->error(), std::nullopt);
    QCOMPARE(b->error(), std::nullopt);
}

void TestHUDJobManager::missingInputFailsAndTheRunGoesOn()
{
    const JobPtr gone = imageJob("gone.png");
    const JobPtr kept = imageJob("kept.png");
    // Removed only after the job was built, so the loss is met during the run. The failing job
    // also stands first in the list, which shows that the one behind it still gets its turn.
    QVERIFY(QFile::remove(gone->inputFileURL().toLocalFile()));
    QSignalSpy alerts(m_queue.get(), &HUDJobManager::alertRequested);
    QVERIFY(m_queue->handOver({gone, kept}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    QVERIFY(gone->error().has_value());
    QVERIFY(!outputExists(gone));
    QCOMPARE(kept->error(), std::nullopt);
    QVERIFY(outputExists(kept));
    QCOMPARE(alerts.size(), 0); // one output exists: the notification says so
}

void TestHUDJobManager::runWhereEveryJobFailedIsReported()
{
    const JobPtr gone = imageJob("gone.png");
    QVERIFY(QFile::remove(gone->inputFileURL().toLocalFile()));
    QSignalSpy alerts(m_queue.get(), &HUDJobManager::alertRequested);
    QVERIFY(m_queue->handOver({gone}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    // The alert may arrive a little after the queue has become idle, so it is waited for.
    QTRY_COMPARE(alerts.size(), 1);
    const auto alert = alerts[0][0].value<FailureAlert>();
    QCOMPARE(alert.message, QString("Compression failed"));
    // With a single failed file the alert carries that job's own error text, not a count.
    QCOMPARE(alert.informativeText, *gone->error());
}

void TestHUDJobManager::cutVideoFailsAndKeepsItsInput_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("video") << "video";
    QTest::newRow("GIF") << "gif";
    QTest::newRow("MP3") << "mp3";
}

// A link or a file opened with the program, with originals going to the Trash:
// a video cut short fails as damaged, and neither an output nor the Trash takes it.
void TestHUDJobManager::cutVideoFailsAndKeepsItsInput()
{
    QFETCH(QString, route);
    OutputType::Video video;
    // MP3 is chosen as a format of the video output, while GIF is an output type of its own.
    if (route == "mp3")
        video.videoFormat = VideoFormat::mp3;
    const OutputType type = route == "gif" ? OutputType(OutputType::Gif {}) : OutputType(video);
    const VideoSamples::Sample sample = VideoSamples::cuttable().first();
    // The whole sample stays in the outer folder and only the cut copy goes into "in". The listing
    // at the end can then expect exactly one file there.
    const QString whole = VideoSamples::make(m_dir->path(), sample);
    QVERIFY(!whole.isEmpty());
    QVERIFY(QDir().mkpath(m_dir->filePath("in")));
    const QString input = VideoSamples::cutCopy(whole, 0.5, m_dir->filePath("in/" + sample.name));
    QVERIFY(!input.isEmpty());
    const QByteArray bytes = Fixtures::readFile(input);
    // The last argument, true here and false in the job helpers, asks for the original to go to
    // the Trash after the job. It is what would cost the user the file if a damaged input counted
    // as done.
    const JobPtr job
        = Job::create(QUrl::fromLocalFile(input), type, OutputFolder::same, QString(), QString(), QString(), true);
    QVERIFY(m_queue->handOver({job}));
    QVERIFY(m_queue->waitUntilIdle(120000));
    QVERIFY(job->failure());
    QCOMPARE(job->failure()->kind, FailureKind::damaged);
    QVERIFY2(job->failure()->text.contains("cannot be read as a whole video: its data ends at"),
             qPrintable(job->failure()->text));
    QCOMPARE(Fixtures::readFile(input), bytes);
    // Hidden files are listed as well, so a partial output left behind would show up next to the
    // input.
    QCOMPARE(QDir(m_dir->filePath("in")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {sample.name});
    QVERIFY(!job->inputMovedToTrash());
}

void TestHUDJobManager::everyFailureIsLoggedAndNamed_data()
{
    // Per input: "whole", "cut" (damaged) or "gone" (removed before the run).
    QTest::addColumn<QStringList>("inputs");
    // True only for rows in which no file is saved: "whole" with "cut" leaves one output and
    // raises no alert.
    QTest::addColumn<bool>("alerted");
    QTest::newRow("all failed") << QStringList {"cut", "gone", "cut"} << true;
    QTest::newRow("one of two") << QStringList {"whole", "cut"} << false;
    QTest::newRow("alone") << QStringList {"cut"} << true;
    QTest::newRow("none") << QStringList {"whole"} << false;
}

// Long after the heads-up has gone, the log says which files failed and why,
// one line each; the alert of a run that saved nothing names them all.
void TestHUDJobManager::everyFailureIsLoggedAndNamed()
{
    QFETCH(QStringList, inputs);
    QFETCH(bool, alerted);
    QList<JobPtr> jobs;
    for (int i = 0; i < inputs.size(); ++i) {
        jobs << jpegJob(QString("photo %1.jpg").arg(i), inputs[i] == "cut");
        QVERIFY(jobs.last());
        if (inputs[i] == "gone")
            QVERIFY(QFile::remove(jobs.last()->inputFileURL().toLocalFile()));
    }
    // Capturing starts before the hand-over, so no line of the run is missed.
    LogCapture log;
    QVERIFY(log.isActive());
    QSignalSpy alerts(m_queue.get(), &HUDJobManager::alertRequested);
    QVERIFY(m_queue->handOver(jobs));
    QVERIFY(m_queue->waitUntilIdle(120000));

    const QStringList lines = log.linesContaining("Failed: ");
    QList<FailureAlert::FailedFile> failed;
    for (int i = 0; i < inputs.size(); ++i) {
        const QString input = jobs[i]->inputFileURL().toLocalFile();
        // The quotes are part of the search, so a path is matched as a whole and not as a piece of
        // a longer one.
        const QStringList own = lines.filter('"' + input + '"');
        if (inputs[i] == "whole") {
            QCOMPARE(jobs[i]->failure(), std::nullopt);
            QCOMPARE(own.size(), 0);
            continue;
        }
        const std::optional<Failure> failure = jobs[i]->failure();
        QVERIFY(failure);
        QCOMPARE(failure->kind, inputs[i] == "cut" ? FailureKind::damaged : FailureKind::missingInput);
        QCOMPARE(own.size(), 1);
        const QString kind = inputs[i] == "cut" ? "damaged" : "input missing";
        // The text is reduced to single spaces because the log keeps a failure on one line even
        // when the message has several. Passing all three values to one arg call keeps a percent
        // sign in a path or message from being filled in as a placeholder.
        QCOMPARE(own.first(), QString("Failed: \"%1\" (%2): %3").arg(input, kind, failure->text.simplified()));
        failed << FailureAlert::FailedFile {input, *failure};
    }
    // Every failed file has had its one line counted above, so equal totals mean that there is no
    // line about anything else.
    QCOMPARE(lines.size(), failed.size());

    QTRY_COMPARE(alerts.size(), alerted ? 1 : 0);
    if (alerted) {
        const auto alert = alerts[0][0].value<FailureAlert>();
        QCOMPARE(alert.message, QString("Compression failed"));
        // One failure gives its own text and an empty file list. Several give a count and the list
        // in job order: "cut", "gone", "cut" reads "3 files could not be compressed".
        if (failed.size() == 1) {
            QCOMPARE(alert.informativeText, failed.first().failure.text);
            QVERIFY(alert.failedFiles.isEmpty());
        } else {
            QCOMPARE(alert.informativeText, QString("%1 files could not be compressed").arg(failed.size()));
            QCOMPARE(alert.failedFiles, failed);
        }
    }
}

// A background run that keeps an original says so in the log, with the reason,
// as the main queue does; the job beside it, compressed, writes no such line.
void TestHUDJobManager::keptOriginalIsLoggedWithItsReason()
{
    const QString animation = m_dir->filePath("moving.png");
    // One second at five pictures a second makes the five frames the reason must mention. The
    // format is named outright because ffmpeg would take a .png name for a still picture.
    QVERIFY(Fixtures::run(
        Fixtures::toolPath("ffmpeg"),
        {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-t", "1", "-f", "apng", animation}));
    const JobPtr kept = Job::create(QUrl::fromLocalFile(animation), OutputType(OutputType::Image {}),
                                    OutputFolder::same, QString(), QString(), QString(), true);
    const JobPtr converted = imageJob("photo.png");
    LogCapture log;
    QVERIFY(log.isActive());
    QVERIFY(m_queue->handOver({kept, converted}));
    QVERIFY(m_queue->waitUntilIdle(120000));

    QVERIFY2(!kept->error(), qPrintable(kept->error().value_or("")));
    // The job was built with the Trash asked for, yet an original that is kept must stay where it
    // is: there is no output to take its place.
    QVERIFY(kept->keptOriginal() && !kept->inputMovedToTrash());
    QVERIFY(!converted->keptOriginal() && !converted->error());
    const QString reason = kept->keepOriginalReason().value_or("");
    QVERIFY2(reason.contains("moving.png") && reason.contains("5 frames"), qPrintable(reason));
    QCOMPARE(log.linesContaining("Kept original: "),
             QStringList(QString("Kept original: \"%1\": %2").arg(animation, reason)));
}

void TestHUDJobManager::fileOfAKindNotTakenIsNamedAsFailed_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("opened or linked") << "link";
    QTest::newRow("dropped") << "drop zone";
}

// A file of a kind Tidalbyte does not take, opened with it, named by a link or
// dropped on the drop zone: the heads-up names it as failed and the log says
// why; nothing is written beside it.
void TestHUDJobManager::fileOfAKindNotTakenIsNamedAsFailed()
{
    QFETCH(QString, source);
    QVERIFY(QDir().mkpath(m_dir->filePath("in")));
    const QString notes = m_dir->filePath("in/notes.txt");
    QVERIFY(Fixtures::writeFile(notes, "a few words"));
    QList<JobPtr> jobs;
    if (source == "link") {
        jobs = DeeplinkParser::shared().parse(QUrl::fromLocalFile(notes).toString());
    } else {
        PresetManager presets(*m_defaults);
        DropZoneManager dropZone(*m_defaults, presets);
        // The drop is worked through after the call returns, so the spy is set up first and the
        // job list is read only once dropHandled has come.
        QSignalSpy handled(&dropZone, &DropZoneManager::dropHandled);
        dropZone.compressDroppedFiles({QUrl::fromLocalFile(notes)});
        QVERIFY(handled.wait(30000));
        jobs = dropZone.jobQueue();
    }
    // Both ways in still make a job of the file instead of dropping it silently. That job is what
    // lets the queue report the failure.
    QCOMPARE(jobs.size(), 1);

    LogCapture log;
    QVERIFY(log.isActive());
    QSignalSpy alerts(m_queue.get(), &HUDJobManager::alertRequested);
    QVERIFY(m_queue->handOver(jobs));
    QVERIFY(m_queue->waitUntilIdle(60000));

    const std::optional<Failure> failure = jobs.first()->failure();
    QVERIFY(failure);
    QCOMPARE(failure->kind, FailureKind::unsupported);
    QCOMPARE(log.linesContaining("Failed: "),
             QStringList {QString("Failed: \"%1\" (unsupported): %2").arg(notes, failure->text.simplified())});
    // Taken once the queue is idle, so the texts are those the heads-up shows at the end of the
    // run.
    const NotchView::State state = NotchView::State::of(*m_queue);
    QCOMPARE(NotchView::statusLine(state), QString("Could not compress notes.txt"));
    QCOMPARE(NotchView::failedText(state), QString("1 failed"));
    QTRY_COMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0][0].value<FailureAlert>().informativeText, failure->text);
    QCOMPARE(QDir(m_dir->filePath("in")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {"notes.txt"});
}

void TestHUDJobManager::notificationOwnsUpToFailedFiles_data()
{
    // Per input: "whole" or "cut".
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    // The %dir in the texts stands for the case's folder. It cannot be filled in here, because the
    // table is built before init has made a folder for the row.
    const QString click = ". Click to open them in the file manager";
    QTest::newRow("whole and cut") << QStringList {"whole", "cut"} << "1 file could not be compressed"
                                   << "1 file saved to %dir, 1 failed" + click;
    // Saved and failed files are counted apart, and each count picks its own singular or plural:
    // two saved and one failed give "1 file" in the title and "2 files" in the body.
    QTest::newRow("cut between two whole") << QStringList {"whole", "cut", "whole"} << "1 file could not be compressed"
                                           << "2 files saved to %dir, 1 failed" + click;
    QTest::newRow("two cut, one whole") << QStringList {"cut", "whole", "cut"} << "2 files could not be compressed"
                                        << "1 file saved to %dir, 2 failed" + click;
    QTest::newRow("all whole") << QStringList {"whole", "whole"} << "Compression finished 🎉"
                               << "2 files saved to %dir" + click;
}

// A run that saved some files and failed others says both: the title counts
// the failures, the body the saved files; no alert hides behind it.
void TestHUDJobManager::notificationOwnsUpToFailedFiles()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QList<JobPtr> jobs;
    for (int i = 0; i < inputs.size(); ++i) {
        jobs << jpegJob(QString("photo%1.jpg").arg(i), inputs[i] == "cut");
        QVERIFY(jobs.last());
    }
    QSignalSpy alerts(m_queue.get(), &HUDJobManager::alertRequested);
    QVERIFY(m_queue->handOver(jobs));
    QVERIFY(m_queue->waitUntilIdle(120000));
    for (int i = 0; i < inputs.size(); ++i)
        QCOMPARE(jobs[i]->error().has_value(), inputs[i] == "cut");

    // Earlier cases post into their own folders: only this case's notification counts.
    const QString folder = m_dir->path();
    body.replace("%dir", folder);
    QList<QVariantList> posted;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // This block runs again on every try until a match turns up. Without clearing, calls
            // found on an earlier try could be counted twice.
            posted.clear();
            for (const DBusMock::Call &call : m_notifications->calls("/org/freedesktop/Notifications")) {
                // In a Notify call the argument at index 3 is the title and the one at index 4 the
                // body. value(4) gives an empty value for a call with fewer arguments instead of
                // reading past the end.
                if (call.method == "Notify" && call.arguments.value(4).toString().contains(folder))
                    posted << call.arguments;
            }
            return !posted.isEmpty();
        }(),
        10000);
    // One message for the whole run: the failures must not come as a second notification beside
    // the saved files.
    QCOMPARE(posted.size(), 1);
    QCOMPARE(posted.first()[3].toString(), title);
    QCOMPARE(posted.first()[4].toString(), body);
    QCOMPARE(alerts.size(), 0);
}

void TestHUDJobManager::cancelDuringTheThirdOfFive()
{
    QList<JobPtr> jobs;
    // The video in the middle is long enough to be caught while it is encoded. The images around
    // it show both sides of a cancel: two jobs done before it and two not begun.
    for (int i = 0; i < 5; ++i)
        jobs << (i == 2 ? videoJob("third.mp4", 6) : imageJob(QString("photo%1.png").arg(i)));
    QSignalSpy finished(m_queue.get(), &HUDJobManager::runFinished);
    QVERIFY(m_queue->handOver(jobs));
    // The index counts from 1, so 3 is jobs[2].
    QTRY_VERIFY_WITH_TIMEOUT(m_queue->currentIndex() == 3, 60000);
    // Into the encode of the third job.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_queue->currentProgress() > 0 || QFileInfo::exists(jobs[2]->outputFileURL().toLocalFile()), 30000);
    m_queue->cancel();
    // Checked before the wait: cancel takes the running job and those behind it off the list at
    // once, while the tool may still be stopping. The two finished jobs stay.
    QCOMPARE(m_queue->jobs(), (QList<JobPtr> {jobs[0], jobs[1]}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    // A cancelled run also ends with exactly one runFinished, so listeners need no separate path
    // for it.
    QCOMPARE(finished.size(), 1);
    QVERIFY(outputExists(jobs[0]));
    QVERIFY(outputExists(jobs[1]));
    QVERIFY(!outputExists(jobs[2]));
    QVERIFY(!outputExists(jobs[3])); // never started
    QVERIFY(!outputExists(jobs[4]));
    QCOMPARE(jobs[3]->totalTime(), 0.0);
}

void TestHUDJobManager::cancelAfterAJobFinishedKeepsItsOutput()
{
    const JobPtr first = imageJob("first.png");
    const JobPtr second = imageJob("second.png");
    // A job is reported done after its after-steps and before the next job begins;
    // it is still the current job then.
    QObject context;
    bool cancelled = false;
    connect(m_queue.get(), &HUDJobManager::jobFinished, &context, [&] {
        // The signal comes once per job, so the flag keeps this to the first one.
        if (cancelled)
            return;
        cancelled = true;
        QCOMPARE(m_queue->currentJob(), first);
        // Cancels from inside the queue's own signal, after the output is complete. The finished
        // job must keep its file, and the second must not start although it is next in the list.
        m_queue->cancel();
    });
    QVERIFY(m_queue->handOver({first, second}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    QVERIFY(cancelled);
    QCOMPARE(first->error(), std::nullopt);
    QVERIFY(outputExists(first));
    QVERIFY(!outputExists(second));
}

void TestHUDJobManager::renameOutput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken"); // a file already in the folder
    QTest::addColumn<QString>("expected"); // the output's new name; empty when it keeps its name

    // Names are cleaned as AI renaming cleans them: lower case, "-" for spaces.
    QTest::newRow("plain") << "Summer Beach"
                           << ""
                           << "summer-beach.jpg";
    QTest::newRow("taken name gets the first free one") << "Summer"
                                                        << "summer.jpg"
                                                        << "summer-1.jpg";
    // The limit counts the name without its extension: 150 letters become 100, and ".jpg" is added
    // after that.
    QTest::newRow("150 characters are cut to 100") << QString(150, 'x') << "" << QString(100, 'x') + ".jpg";
    QTest::newRow("a typed image extension is dropped") << "Summer.png"
                                                        << ""
                                                        << "summer.jpg";
}

void TestHUDJobManager::renameOutput()
{
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QFETCH(QString, expected);
    const JobPtr job = imageJob("photo.png");
    QVERIFY(m_queue->handOver({job}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    const QString before = job->outputFileURL().toLocalFile();
    QVERIFY(QFileInfo::exists(before));
    if (!taken.isEmpty()) {
        // Written after the run, so the name was still free while the job produced its output. The
        // file is closed at the end of this block, which puts its content on disk before the
        // rename looks at the folder.
        QFile other(m_dir->filePath(taken));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("not ours");
    }
    QSignalSpy renamed(m_queue.get(), &HUDJobManager::outputRenamed);

    QVERIFY(m_queue->renameOutput(typed));
    const QString after = m_dir->filePath(expected);
    QCOMPARE(job->outputFileURL().toLocalFile(), after);
    QVERIFY(QFileInfo::exists(after));
    QVERIFY(!QFileInfo::exists(before));
    QCOMPARE(renamed.size(), 1);
    // The file that already had the name must still be there with its own content: the output
    // takes another name and does not replace it.
    if (!taken.isEmpty()) {
        QFile other(m_dir->filePath(taken));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("not ours"));
    }
    // Watched folders never take the renamed output for a new file.
    QVERIFY(OutputRegistry::shared().isOutput(after, FileIdentity::of(after)));
}

void TestHUDJobManager::renameRefusals()
{
    const JobPtr a = imageJob("a.png");
    const JobPtr b = imageJob("b.png");
    QVERIFY(m_queue->handOver({a, b}));
    // Refused from the moment of the hand-over, even though no job has begun yet.
    QVERIFY(!m_queue->renameOutput("during the run"));
    QVERIFY(m_queue->waitUntilIdle(60000));
    // One typed name cannot serve two outputs, so a list with more than one is refused even when
    // idle.
    QVERIFY(!m_queue->renameOutput("two outputs"));

    const JobPtr single = imageJob("single.png");
    QVERIFY(m_queue->handOver({single}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    // Shows that this idle queue with a single output does accept a name, so the refusals below
    // come from the names and the file, not from the state of the queue.
    QVERIFY(m_queue->renameOutput("summer"));
    const QString output = single->outputFileURL().toLocalFile();
    // The cleaning turns " Summer " into "summer", which the output already has. Taking it for a
    // new name would find it in use, by the output itself, and make "summer-1" of it.
    QVERIFY(!m_queue->renameOutput(" Summer ")); // cleaned, the name it has
    QVERIFY(!m_queue->renameOutput(QString()));
    QCOMPARE(single->outputFileURL().toLocalFile(), output);
    QVERIFY(QFile::remove(output));
    QVERIFY(!m_queue->renameOutput("gone")); // no file to rename
}

// The result line shows the AI symbol while an output of the list is being renamed,
// and refuses a rename by hand then; a job of another list changes nothing.
void TestHUDJobManager::renamingOfItsOwnOutputsIsShown()
{
    const JobPtr single = imageJob("single.png");
    const JobPtr foreign = imageJob("foreign.png");
    QVERIFY(m_queue->handOver({single}));
    QVERIFY(m_queue->waitUntilIdle(60000));
    // Set up after the run is over, so that only the signals caused by the renaming below are
    // counted.
    QSignalSpy changed(m_queue.get(), &HUDJobManager::stateChanged);
    // The flag is set before the signal goes out, because a listener reads it from the job when
    // the signal arrives.
    const auto renaming = [](const JobPtr &job, bool value) {
        job->setAIRenaming(value);
        emit AIRenamingManager::shared().jobRenamingChanged(job);
    };

    renaming(foreign, true);
    QCOMPARE(changed.size(), 0);
    QVERIFY(!m_queue->isAIRenaming());
    renaming(single, true);
    QCOMPARE(changed.size(), 1);
    QVERIFY(m_queue->isAIRenaming());
    QVERIFY(!m_queue->renameOutput("by hand"));
    renaming(single, false);
    QVERIFY(!m_queue->isAIRenaming());
    QVERIFY(m_queue->renameOutput("by hand"));

    // A new list leaves the last one's renaming behind.
    renaming(single, true);
    // The old job is still marked as being renamed at this point. The queue must judge by its new
    // list only, or the symbol would stay on for a file it no longer shows.
    QVERIFY(m_queue->handOver({imageJob("next.png")}));
    QVERIFY(!m_queue->isAIRenaming());
    QVERIFY(m_queue->waitUntilIdle(60000));
    // The end of a renaming that belongs to an earlier list, or to none, must not disturb the
    // current one.
    renaming(single, false);
    renaming(foreign, false);
    QVERIFY(!m_queue->isAIRenaming());
}

void TestHUDJobManager::bothQueuesShareOneIdleSleepLock()
{
    JobManager mainQueue(*m_defaults);
    // Three videos keep the main queue busy well past the one photo of the heads-up run.
    const QList<JobPtr> videos {videoJob("long1.mp4", 8), videoJob("long2.mp4", 8), videoJob("long3.mp4", 8)};
    const JobPtr photo = imageJob("photo.png");
    mainQueue.setJobs(videos);
    QVERIFY(mainQueue.start());
    // Waits until the main queue is at work, so that it is already a holder when the heads-up run
    // adds the second.
    QTRY_VERIFY_WITH_TIMEOUT(mainQueue.currentJob(), 10000);

    bool mainRanAtTheEnd = false;
    QStringList heldAtTheEnd;
    QObject context;
    // Both facts are recorded inside the signal, at the moment the heads-up run ends. Read later,
    // they could no longer tell which queue finished first.
    connect(m_queue.get(), &HUDJobManager::runFinished, &context, [&] {
        mainRanAtTheEnd = mainQueue.isRunning();
        heldAtTheEnd = inhibitorsHeld();
    });
    QVERIFY(m_queue->handOver({photo}));
    // The program counts two holders, while the login service sees one lock that covers both idle
    // and sleep.
    QTRY_COMPARE(IdleSleepInhibitor::shared().holderCount(), 2);
    QCOMPARE(inhibitorsHeld(), QStringList {"idle:sleep"});
    QVERIFY(m_queue->waitUntilIdle(60000));
    QVERIFY(outputExists(photo));
    QVERIFY(mainRanAtTheEnd);
    // The heads-up run ended first: the main queue still holds the one lock.
    QCOMPARE(heldAtTheEnd, QStringList {"idle:sleep"});
    QCOMPARE(IdleSleepInhibitor::shared().holderCount(), 1);

    // The main queue is local to this case, so its run is ended and waited for before it goes out
    // of scope. The spy comes before cancel, so that a quick end is not missed.
    QSignalSpy ended(&mainQueue, &JobManager::runEnded);
    mainQueue.cancel();
    QVERIFY(ended.wait(60000));
    QCOMPARE(IdleSleepInhibitor::shared().holderCount(), 0);
    // The holder count drops inside the program at once, but the login service may learn of the
    // release a little later, so its list is polled.
    QTRY_COMPARE(inhibitorsHeld(), QStringList());
}

// Supplies main and the application object whose event loop the queues and signal waits need. The
// moc file is included below because the class is declared in a source file, so its generated code
// has to be compiled here.
QTEST_MAIN(TestHUDJobManager)
#include "tst_hudjobmanager.moc"
