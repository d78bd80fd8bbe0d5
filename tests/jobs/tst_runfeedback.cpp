/*
 * Checks what the user gets at the end of a run: a notification, an alert, clipboard contents or a
 * countdown to sleep. Most cases build jobs with job(), which leaves real files in a temporary
 * folder, hand them to RunFeedback, and read the result from the mocked notification daemon, the
 * manager's alertRequested signal or the clipboard. The mock outlives the single case, so init()
 * clears its record along with renewing the folder, the settings and the manager. Nothing is
 * compressed here: outputs and failures are set on the jobs by hand.
 */
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/runfeedback.h"
#include "jobs/sleepcountdown.h"
#include "platform/defaults.h"
#include "support/dbusmock.h"
#include "support/privatesessionbus.h"

#include <QClipboard>
#include <QDBusMetaType>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// QSignalSpy keeps signal arguments as QVariant, so the alert has to be a metatype before it can
// be recorded and taken out again with value<FailureAlert>().
Q_DECLARE_METATYPE(FailureAlert)

// The end of a run: notification, alerts, clipboard, confetti and sleep.
class TestRunFeedback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void failureAlert_data();
    void failureAlert();
    void notificationCountsExistingOutputs();
    void notificationCountsSavedKeptAndFailedApart_data();
    void notificationCountsSavedKeptAndFailedApart();
    void allFailedNamesEveryFailureWithGhostscriptHelp();
    void nothingToSay();
    void confettiNeedsAHandler();
    void sleepCountdown();

private:
    JobPtr job(const QString &name, const OutputType &type, bool withOutput);

    // Started once in initTestCase() and shared by the cases, unlike the three members below,
    // which init() makes anew.
    std::unique_ptr<DBusMock> m_notifications;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    // Declared after the settings it is built from, so it is destroyed before them when the test
    // object goes.
    std::unique_ptr<JobManager> m_manager;
};

void TestRunFeedback::initTestCase()
{
    qRegisterMetaType<FailureAlert>();
    m_notifications = std::make_unique<DBusMock>("notification_daemon");
    QVERIFY(m_notifications->isRunning());
}

void TestRunFeedback::init()
{
    // File names such as a.png recur between cases; a new folder keeps the output of one from
    // being counted in the next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_manager = std::make_unique<JobManager>(*m_defaults);
    // The cases expect exactly one notification or none, so a call left from the case before would
    // make them fail.
    m_notifications->clearCalls("/org/freedesktop/Notifications");
}

// Makes a job whose input exists on disk. With withOutput set it also goes through the steps of a
// finished run, so a file stands at the planned output name; without it the job has neither an
// output nor a failure until the caller sets one.
JobPtr TestRunFeedback::job(const QString &name, const OutputType &type, bool withOutput)
{
    QFile input(m_dir->filePath(name));
    input.open(QIODevice::WriteOnly);
    input.write("input bytes");
    input.close();
    // The nested folder puts outputs into "compressed" beside the input, which is the folder the
    // notification texts are expected to name.
    JobPtr j = Job::create(QUrl::fromLocalFile(input.fileName()), type, OutputFolder::nested, QString(), QString(),
                           QString(), false);
    if (withOutput) {
        // As a run writes it: under the hidden name, then moved to the planned one.
        j->prepareForRun(); // makes the output folder, as a run does
        QFile output(j->partialOutputPath());
        output.open(QIODevice::WriteOnly);
        output.write("out");
        output.close();
        j->commitOutput(output.fileName());
    }
    return j;
}

// Each row gives a failure, whether the run had a PDF, and the alert expected for them. Despite
// its name, informativeEnd is the whole informative text, as failureAlert() compares it for
// equality.
void TestRunFeedback::failureAlert_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<bool>("hadPdf");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informativeEnd");
    QTest::addColumn<QStringList>("buttons");
    const QString drm = "This EPUB is copy-protected (DRM), so its images are encrypted and can’t be compressed. The "
                        "original file was left unchanged.";
    const QString drmHelp = "\n\nUse a DRM-free EPUB instead — for example a book you exported yourself, or one sold "
                            "without copy protection.";
    const QString gsHelp = "\n\nGhostscript is required for PDF compression. If you haven't set it up yet, check out "
                           "our guide.";
    // The run had a PDF here, yet the text carries the DRM help and no Ghostscript help: the
    // protected book's kind comes first.
    QTest::newRow("compressor's DRM text") << drm << FailureKind::protectedBook << true << "This EPUB is copy-protected"
                                           << drm + drmHelp << QStringList {"OK"};
    // Other failures that happen to hold the letters are plain failures.
    const QString diskFull = "No space left on device while writing /home/me/HDRMovie.mp4";
    QTest::newRow("a name with drm in it")
        << diskFull << FailureKind::notSaved << false << "Compression failed" << diskFull << QStringList {"OK"};
    // The kind decides, not the words: the compressor's text with another kind is a plain failure.
    QTest::newRow("the compressor's words of another kind")
        << drm << FailureKind::other << false << "Compression failed" << drm << QStringList {"OK"};
    QTest::newRow("plain") << "File format is not supported" << FailureKind::unsupported << false
                           << "Compression failed"
                           << "File format is not supported" << QStringList {"OK"};
    // The PDF in the run is enough to bring the Ghostscript help and its button, though this
    // failure is only a missing input.
    QTest::newRow("run with a PDF") << "Input file does not exist" << FailureKind::missingInput << true
                                    << "Compression failed"
                                    << "Input file does not exist" + gsHelp << QStringList {"Open Guide", "OK"};
}

void TestRunFeedback::failureAlert()
{
    QFETCH(QString, failure);
    QFETCH(FailureKind, kind);
    QFETCH(bool, hadPdf);
    QFETCH(QString, message);
    QFETCH(QString, informativeEnd);
    QFETCH(QStringList, buttons);
    const FailureAlert alert = RunFeedback::compressionFailedAlert({kind, failure}, hadPdf);
    QCOMPARE(alert.failureKind, kind);
    QCOMPARE(alert.message, message);
    QCOMPARE(alert.informativeText, informativeEnd);
    QCOMPARE(alert.buttons, buttons);
    // The link belongs to "Open Guide": with "OK" as the single button it must be empty, and with
    // two buttons it must be set.
    QCOMPARE(alert.firstButtonLink.isEmpty(), buttons.size() == 1);
    if (!alert.firstButtonLink.isEmpty())
        QCOMPARE(alert.firstButtonLink.path(), QString("/docs/guides/getting-started/install-ghostscript"));
}

void TestRunFeedback::notificationCountsExistingOutputs()
{
    // Needed for the clipboard check at the end of this case.
    m_defaults->setValue("copyOutputFilesToClipboard", true);
    // The space and the # would break a path pasted unescaped into a URL, where # starts a
    // fragment. The first job has neither output nor failure and is counted nowhere, so three jobs
    // give "1 file saved" and "1 failed".
    const QList<JobPtr> jobs {job("a.png", OutputType(OutputType::Image {}), false),
                              job("b #2.png", OutputType(OutputType::Image {}), true),
                              job("c.png", OutputType(OutputType::Image {}), false)};
    // A file that another program put at a failed job's planned name is no output of the run.
    jobs[2]->prepareForRun();
    jobs[2]->setFailure(Failure {FailureKind::missingInput, "Input file does not exist"});
    QFile stranger(jobs[2]->outputFileURL().toLocalFile());
    QVERIFY(stranger.open(QIODevice::WriteOnly));
    stranger.close();
    QSignalSpy alerts(m_manager.get(), &JobManager::alertRequested);
    RunFeedback::finishRunFeedback(*m_manager, jobs);
    QList<DBusMock::Call> calls;
    // The notification travels over D-Bus, so the mock is polled until it shows up; the assignment
    // inside the condition leaves the last list fetched in calls.
    QTRY_VERIFY((calls = m_notifications->calls("/org/freedesktop/Notifications")).size() == 1);
    // In the arguments of the Notify call, index 3 is the summary and index 4 the body.
    const QVariantList args = calls.first().arguments;
    // The failed job is counted as failed, never celebrated.
    QCOMPARE(args[3].toString(), QString("1 file could not be compressed"));
    QCOMPARE(args[4].toString(),
             QString("1 file saved to %1, 1 failed. Click to open them in the file manager")
                 .arg(m_dir->filePath("compressed")));
    // With one file saved, the failure is told in the notification and raises no alert.
    QCOMPARE(alerts.size(), 0);

    // Only the output that exists goes to the clipboard: a missing one would paste as nothing.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    // The stranger's file at the failed job's name exists too, but must not be offered as an
    // output.
    QCOMPARE(data->urls(), QList<QUrl> {jobs[1]->outputFileURL()});
}

// The rows fix two rules. A failure takes the title even when files were saved, so 3 saved and 2
// failed reads "2 files could not be compressed". The body leaves out counts of zero and names the
// folder only where something was saved.
void TestRunFeedback::notificationCountsSavedKeptAndFailedApart_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    const QString click = ". Click to open them in the file manager";
    QTest::newRow("all saved") << 2 << 0 << 0 << "Compression finished 🎉"
                               << "2 files saved to %1" + click;
    QTest::newRow("saved and failed") << 3 << 0 << 2 << "2 files could not be compressed"
                                      << "3 files saved to %1, 2 failed" + click;
    QTest::newRow("saved, kept and failed") << 2 << 2 << 1 << "1 file could not be compressed"
                                            << "2 files saved to %1, 2 originals kept, 1 failed" + click;
    QTest::newRow("kept only") << 0 << 1 << 0 << "No file got smaller"
                               << "1 original kept" + click;
    QTest::newRow("kept and failed") << 0 << 1 << 1 << "1 file could not be compressed"
                                     << "1 original kept, 1 failed" + click;
}

void TestRunFeedback::notificationCountsSavedKeptAndFailedApart()
{
    QFETCH(int, saved);
    QFETCH(int, kept);
    QFETCH(int, failed);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QList<JobPtr> jobs;
    int number = 0;
    // Numbers run on through the loops, so no two jobs share an input or an output. With 3 saved
    // and 2 failed, files 1 to 3 are saved, 4 and 5 fail, and 6 is the stopped one.
    const auto next = [&number] { return QString("file %1.png").arg(++number); };
    for (int i = 0; i < saved; ++i)
        jobs << job(next(), OutputType(OutputType::Image {}), true);
    for (int i = 0; i < kept; ++i) {
        // The original is copied to the output's name: a file exists there, yet nothing got smaller.
        JobPtr j = job(next(), OutputType(OutputType::Image {}), true);
        j->setKeptOriginal(true);
        jobs << j;
    }
    for (int i = 0; i < failed; ++i) {
        JobPtr j = job(next(), OutputType(OutputType::Image {}), false);
        j->setFailure(Failure {FailureKind::damaged, "broken"});
        jobs << j;
    }
    // A cancel is no failure.
    JobPtr stopped = job(next(), OutputType(OutputType::Image {}), false);
    stopped->setFailure(Failure {FailureKind::cancelled, "Stopped by the user"});
    jobs << stopped;

    // The tally is checked on its own first, so a wrong count shows apart from wrong wording. The
    // stopped job adds to none of the three numbers.
    const RunTally tally = RunFeedback::tally(jobs);
    QCOMPARE(tally, (RunTally {saved, kept, failed}));
    QSignalSpy alerts(m_manager.get(), &JobManager::alertRequested);
    RunFeedback::postCompletionFeedback(*m_manager, jobs);
    QList<DBusMock::Call> calls;
    QTRY_VERIFY((calls = m_notifications->calls("/org/freedesktop/Notifications")).size() == 1);
    QCOMPARE(calls.first().arguments[3].toString(), title);
    // In the rows that name no folder the body has no %1, and arg() then returns the text
    // unchanged.
    QCOMPARE(calls.first().arguments[4].toString(), body.arg(m_dir->filePath("compressed")));
    // This holds for 0 saved, 1 kept and 1 failed as well: a kept original is enough for a
    // notification in place of an alert.
    QCOMPARE(alerts.size(), 0);
}

// When nothing was saved or kept and jobs failed, one alert takes the place of the notification.
// It lists the files if several failed, and is the plain alert of compressionFailedAlert() if one
// did.
void TestRunFeedback::allFailedNamesEveryFailureWithGhostscriptHelp()
{
    JobPtr image = job("a.png", OutputType(OutputType::Image {}), false);
    JobPtr pdf = job("b.pdf", OutputType(OutputType::PdfCompress {}), false);
    // A job the user stopped is no failure to tell about.
    JobPtr stopped = job("c.png", OutputType(OutputType::Image {}), false);
    stopped->setFailure(Failure {FailureKind::cancelled, "Stopped by the user"});
    image->setFailure(Failure {FailureKind::damaged, "first failure"});
    pdf->setFailure(Failure {FailureKind::pagesLost, "second failure"});
    QSignalSpy alerts(m_manager.get(), &JobManager::alertRequested);
    // The stopped job goes first, so the alert has to skip it and still list the failures in the
    // order of the run.
    RunFeedback::postCompletionFeedback(*m_manager, {stopped, image, pdf});
    QCOMPARE(alerts.size(), 1);
    // The spy holds one list of arguments for each emission; this is the first argument of the
    // first one.
    const FailureAlert alert = alerts.first().first().value<FailureAlert>();
    QCOMPARE(alert.message, QString("Compression failed"));
    QCOMPARE(alert.style, FailureAlert::Style::critical);
    // The count is 2 out of three jobs, and the help follows because one of them is a PDF job.
    QVERIFY2(alert.informativeText.startsWith("2 files could not be compressed\n\nGhostscript is required"),
             qPrintable(alert.informativeText));
    const QList<FailureAlert::FailedFile> named {
        {m_dir->filePath("a.png"), Failure {FailureKind::damaged, "first failure"}},
        {m_dir->filePath("b.pdf"), Failure {FailureKind::pagesLost, "second failure"}}};
    QCOMPARE(alert.failedFiles, named);
    QCOMPARE(alert.buttons, QStringList({"Open Guide", "OK"}));
    // An absence cannot be waited for, so a notification sent by mistake gets 200 ms to arrive
    // before the count.
    QTest::qWait(200);
    QCOMPARE(m_notifications->calls("/org/freedesktop/Notifications").size(), 0);

    // One failure among cancels: that failure's own alert, with no list.
    alerts.clear();
    // No PDF is in this run, so the text is the failure's own words with no Ghostscript help after
    // them.
    RunFeedback::postCompletionFeedback(*m_manager, {stopped, image});
    QCOMPARE(alerts.size(), 1);
    const FailureAlert single = alerts.first().first().value<FailureAlert>();
    QCOMPARE(single.failureKind, FailureKind::damaged);
    QCOMPARE(single.informativeText, QString("first failure"));
    QVERIFY(single.failedFiles.isEmpty());
}

void TestRunFeedback::nothingToSay()
{
    QSignalSpy alerts(m_manager.get(), &JobManager::alertRequested);
    // A job with neither output nor failure has nothing to report, and an empty run is accepted
    // just the same.
    RunFeedback::postCompletionFeedback(*m_manager, {job("a.png", OutputType(OutputType::Image {}), false)});
    RunFeedback::postCompletionFeedback(*m_manager, {});
    QCOMPARE(alerts.size(), 0);
    QTest::qWait(200);
    QCOMPARE(m_notifications->calls("/org/freedesktop/Notifications").size(), 0);
}

void TestRunFeedback::confettiNeedsAHandler()
{
    // The test session registers no program for raycast: links.
    QVERIFY(!RunFeedback::openConfettiLink());
}

// Three parts: a countdown that is cancelled, one that is cut short by sleepNow(), and the one the
// manager starts when its setting allows.
void TestRunFeedback::sleepCountdown()
{
    // logind lives on the system bus, unlike the notification daemon, so it gets a mock of its own
    // there, made before any countdown starts.
    DBusMock logind("logind", DBusMock::Bus::System);
    QVERIFY(logind.isRunning());

    SleepCountdown cancelled;
    QSignalSpy text(&cancelled, &SleepCountdown::informativeTextChanged);
    QSignalSpy finished(&cancelled, &SleepCountdown::finished);
    QCOMPARE(cancelled.informativeText(), QString("Your computer will go to sleep in 10 seconds."));
    QCOMPARE(cancelled.buttons(), QStringList({"Sleep Now", "Cancel"}));
    cancelled.start();
    // The wait runs the event loop until the first change, from 10 to 9, with room for a slow
    // machine.
    QVERIFY(text.wait(3000));
    QCOMPARE(text.first().first().toString(), QString("Your computer will go to sleep in 9 seconds."));
    cancelled.cancel();
    // No event loop runs in between, so cancel() must emit finished before it returns; false says
    // that the computer was not sent to sleep.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(logind.calls("/org/freedesktop/login1").isEmpty());

    SleepCountdown now;
    now.start();
    now.sleepNow();
    now.cancel(); // after the end: nothing more
    const QList<DBusMock::Call> calls = logind.calls("/org/freedesktop/login1");
    // One call in all: the cancelled countdown sent none, and cancel() after sleepNow() adds
    // nothing.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().method, QString("Suspend"));

    // Off by default: no countdown after a run.
    QSignalSpy started(m_manager.get(), &JobManager::sleepCountdownStarted);
    m_manager->sleepAfterFinishIfEnabled();
    QTest::qWait(100);
    QCOMPARE(started.size(), 0);
    // Changed after the manager was made, so the manager has to look the setting up when a run
    // ends, not when it is constructed.
    m_defaults->setValue("sleepWhenFinish", true);
    m_manager->sleepAfterFinishIfEnabled();
    // wait() counts only signals that come while it waits, so the countdown has to start from the
    // event loop, after the call above has returned.
    QVERIFY(started.wait(3000));
    // The countdown is reached as a child object of the manager, which therefore has to stay its
    // parent.
    SleepCountdown *countdown = m_manager->findChild<SleepCountdown *>();
    QVERIFY(countdown);
    QSignalSpy ended(countdown, &QObject::destroyed);
    countdown->cancel(); // and it goes away
    // The deletion has to come after cancel() returns, as deleteLater() does it; deleted inside
    // the call, the countdown would leave this wait with nothing to see.
    QVERIFY(ended.wait(3000));
}

// The clipboard needs a QGuiApplication. The private bus has to be up before initTestCase() starts
// the notification mock on it, and as the test object is declared last it goes first, taking its
// mock along while the bus still stands.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    PrivateSessionBus bus;
    TestRunFeedback test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_runfeedback.moc"
