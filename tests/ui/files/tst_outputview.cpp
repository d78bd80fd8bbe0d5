/*
 * Checks what the result view shows for finished, running and cancelled lists of jobs: title,
 * icon, rows, note, sizes and buttons. Tests describe jobs as JobSpec values; load() turns them
 * into real jobs with real files, gives them to a queue whose state is set by hand, and waits for
 * the view's snapshot. The view reads the disk off the main thread, so a test has to wait for
 * snapshotChanged or poll after each change before it reads the outcome. The notes and the cancel
 * text are also checked in translation.
 */
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "platform/filerevealer.h"
#include "support/fakefilemanager.h"
#include "support/privatesessionbus.h"
#include "ui/files/outputview.h"
#include "ui/files/revealoutputbutton.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {
// Opens the setters for the current job and the running flag to the tests, so that any moment of a
// run can be staged.
class ScriptedQueue : public JobManager
{
public:
    using JobManager::JobManager;
    using JobManager::setCurrentJob;
    using JobManager::setRunning;
};

// One job of a table row: sizes in bytes; output -1 leaves no output file.
struct JobSpec
{
    // Table rows fill the fields by position: {1000, -1, false, true} is a kept original with no
    // output of its own. A field inserted in the middle would shift the meaning of those rows.
    qint64 input = 1000;
    qint64 output = 500;
    // Also makes the input a video by its name, so that the job's growth is judged as that of a
    // conversion.
    bool gifConversion = false;
    // Goes before output: the job then points at its input, and no output file is written whatever
    // size is given.
    bool keptOriginal = false;
    bool failed = false;
    bool targetSizeNotMet = false;
    // Relative to the temporary folder. Jobs with different values have outputs in different
    // folders, which takes the Reveal button away.
    QString folder = "out";
    QString keepReason; // the original was kept for more than its size
};
} // namespace

// Qt Test passes table columns through QVariant, which needs these types declared. The macro has
// to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(JobSpec)
Q_DECLARE_METATYPE(OutputView::HeaderIcon)
Q_DECLARE_METATYPE(OutputView::Note)

class TestOutputView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void results_data();
    void results();
    void singleJobSizeRow();
    void noteSpeaksOfAsManyInputsAsItConcerns_data();
    void noteSpeaksOfAsManyInputsAsItConcerns();
    void cancelledRunSaysWhatItLeftUndone_data();
    void cancelledRunSaysWhatItLeftUndone();
    void cancelledCountAgreesInEveryLanguage_data();
    void cancelledCountAgreesInEveryLanguage();
    void copyPutsExistingOutputsOnTheClipboard();
    void copiedLabelReturnsTwoSecondsAfterTheFirstPress();
    void revealSelectsTheOutputs();
    void aiRenamingShowsInTheRow();
    void outputSizesAreReadOnceARun();

private:
    std::shared_ptr<Job> makeJob(const JobSpec &spec, int number);
    void load(const QList<JobSpec> &specs, bool running = false, std::optional<int> current = std::nullopt);
    QStringList listedNames() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<ScriptedQueue> m_queue;
    std::unique_ptr<FileRevealer> m_revealer;
    std::unique_ptr<OutputView> m_view;
};

void TestOutputView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_queue = std::make_unique<ScriptedQueue>(*m_defaults);
    m_revealer = std::make_unique<FileRevealer>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "revealer"));
    // Built last, on the queue and the revealer, which therefore have to exist first and stay
    // alive as long as the view.
    m_view = std::make_unique<OutputView>(*m_queue, *m_revealer);
    m_view->resize(480, 360);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestOutputView::cleanup()
{
    // The view goes before the queue it was built on, and both before init() replaces the members
    // for the next test.
    m_view.reset();
    m_queue.reset();
}

// Replaces whatever the file held, so a second call with another size changes the size on disk. A
// failed check here marks the test as failed but leaves only this function.
static void writeBytes(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

// Builds a job as it stands after its run, without compressing anything: the files get the sizes
// of the spec, and the outcome is set on the job by hand.
std::shared_ptr<Job> TestOutputView::makeJob(const JobSpec &spec, int number)
{
    // The number keeps the inputs of one list apart, as they all share a folder. It starts at 1
    // and follows the list order.
    const QString input
        = m_dir->filePath(QString("in/input %1.%2").arg(number).arg(spec.gifConversion ? "mp4" : "png"));
    writeBytes(input, spec.input);
    const OutputType type = spec.gifConversion ? OutputType(OutputType::Gif {}) : OutputType(OutputType::Image {});
    auto job = Job::create(QUrl::fromLocalFile(input), type, OutputFolder::custom, m_dir->filePath(spec.folder),
                           QString(), QString(), false);
    if (!spec.keepReason.isEmpty())
        job->setKeepOriginalReason(spec.keepReason);
    if (spec.keptOriginal) {
        job->setKeptOriginal(true);
        // A kept original is its own output, so such a job still has an existing file to list and
        // to reveal.
        job->setOutputFileURL(QUrl::fromLocalFile(input));
    } else if (spec.output >= 0) {
        // The job chooses its output path itself. With output -1 that path stays planned, with no
        // file behind it, which is how a failed or unreached job looks to the view.
        writeBytes(job->outputFileURL().toLocalFile(), spec.output);
    }
    if (spec.failed)
        job->setFailure(Failure {FailureKind::other, QString("Failed to compress")});
    job->setTargetSizeNotMet(spec.targetSizeNotMet);
    job->setTotalTime(1); // releases the planned name
    return job;
}

// Puts the jobs into the queue and returns once the view has caught up. The current job is counted
// from 1, so 3 stands for jobs[2]; without a value there is no current job.
void TestOutputView::load(const QList<JobSpec> &specs, bool running, std::optional<int> current)
{
    QList<std::shared_ptr<Job>> jobs;
    for (int i = 0; i < specs.size(); ++i)
        jobs << makeJob(specs[i], i + 1);
    // Set up before the queue changes, so that no signal is missed.
    QSignalSpy changed(m_view.get(), &OutputView::snapshotChanged);
    // The state goes in before the list, so the view meets the new jobs with the right running
    // flag and current job.
    m_queue->setRunning(running);
    m_queue->setCurrentJob(current ? jobs.value(*current - 1) : nullptr, current);
    m_queue->setJobs(jobs);
    // The view reads the disk off the main thread: wait until it has read the last change.
    QTRY_VERIFY(!changed.isEmpty());
    // The first signal may belong to a state from before all three calls were through. Clearing
    // the spy and refreshing once more gives a snapshot of the final state.
    changed.clear();
    m_view->refresh();
    QTRY_VERIFY(!changed.isEmpty());
}

QStringList TestOutputView::listedNames() const
{
    QStringList names;
    for (const OutputView::Row &row : m_view->snapshot().rows)
        names << row.fileName;
    return names;
}

void TestOutputView::results_data()
{
    QTest::addColumn<QList<JobSpec>>("jobs");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("current"); // 0: absent
    QTest::addColumn<QString>("title");
    QTest::addColumn<OutputView::HeaderIcon>("icon");
    QTest::addColumn<int>("listed");
    QTest::addColumn<OutputView::Note>("note");
    QTest::addColumn<bool>("reveal");

    using Icon = OutputView::HeaderIcon;
    using Note = OutputView::Note;
    // The title is singular for fewer than two jobs, even with nothing to show. From two jobs on
    // it is plural and counts the listed outputs, not the jobs.
    QTest::newRow("empty queue") << QList<JobSpec> {} << false << 0 << "Output file" << Icon::Warning << 0 << Note::None
                                 << false;
    QTest::newRow("one job that shrank") << QList<JobSpec> {{1'000'000, 600'000}} << false << 0 << "Output file"
                                         << Icon::Saved << 1 << Note::None << true;
    // An equal size earns the warning icon but no note; the note about larger output needs real
    // growth, as in the next row.
    QTest::newRow("one job as large as its input")
        << QList<JobSpec> {{1000, 1000}} << false << 0 << "Output file" << Icon::Warning << 1 << Note::None << true;
    QTest::newRow("one job that grew") << QList<JobSpec> {{1000, 1200}} << false << 0 << "Output file" << Icon::Warning
                                       << 1 << Note::LargerOutput << true;
    // Reveal is offered although the job wrote nothing, because the original itself can be shown.
    QTest::newRow("one kept original") << QList<JobSpec> {{1000, -1, false, true}} << false << 0 << "Output file"
                                       << Icon::Kept << 1 << Note::KeptOriginal << true;
    // An original kept for its frames is not "already well-optimized": its reason is the note.
    const QString reason = "“input 2.png” is an animation of 5 frames, and compressing it would keep only the first, "
                           "so the original was kept";
    QTest::newRow("one original kept for a reason")
        << QList<JobSpec> {{1000, -1, false, true, false, false, "out", reason}} << false << 0 << "Output file"
        << Icon::Kept << 1 << Note::KeptOriginalForReason << true;
    // The first job alone would give the well-optimized note, yet the reason of the second wins.
    // The order in the list does not decide.
    QTest::newRow("a reason goes before an original kept for its size")
        << QList<JobSpec> {{1000, -1, false, true}, {1000, -1, false, true, false, false, "out", reason}} << false << 0
        << "Output files (2)" << Icon::Saved << 2 << Note::KeptOriginalForReason << true;
    // The icon still says kept, but a failure silences the note.
    QTest::newRow("kept original that failed gives no kept note")
        << QList<JobSpec> {{1000, -1, false, true, true}} << false << 0 << "Output file" << Icon::Kept << 1
        << Note::None << true;
    // Five times the input size and still no warning: a GIF made from a video is expected to grow.
    // The next row shows that this exempts only the conversion itself.
    QTest::newRow("one GIF made from a video that grew: no warning")
        << QList<JobSpec> {{1000, 5000, true}} << false << 0 << "Output file" << Icon::None << 1 << Note::None << true;
    QTest::newRow("an image that grew beside a GIF conversion is still flagged")
        << QList<JobSpec> {{1000, 5000, true}, {1000, 1500}} << false << 0 << "Output files (2)" << Icon::Saved << 2
        << Note::LargerOutput << true;
    QTest::newRow("two in one folder") << QList<JobSpec> {{1000, 500}, {1000, 400}} << false << 0 << "Output files (2)"
                                       << Icon::Saved << 2 << Note::None << true;
    // The only difference from the row above is the folder, so the missing button comes from that
    // alone.
    QTest::newRow("two folders: no Reveal")
        << QList<JobSpec> {{1000, 500, false, false, false, false, "one"},
                           {1000, 400, false, false, false, false, "two"}}
        << false << 0 << "Output files (2)" << Icon::Saved << 2 << Note::None << false;
    // Two jobs make the title plural, and the count is 1 because only one output exists.
    QTest::newRow("failed job without output is not listed")
        << QList<JobSpec> {{1000, 500}, {1000, -1, false, false, true}} << false << 0 << "Output files (1)"
        << Icon::Saved << 1 << Note::None << true;
    // All five outputs exist on disk, but only jobs 1 and 2 come before the current one, so two
    // rows are listed.
    QTest::newRow("running, third of five")
        << QList<JobSpec>(5, JobSpec {}) << true << 3 << "Output files (2)" << Icon::Saved << 2 << Note::None << true;
    // Without a current job nothing counts as finished during a run, even though both output files
    // exist.
    QTest::newRow("running, no current job")
        << QList<JobSpec>(2, JobSpec {}) << true << 0 << "Output files (0)" << Icon::Saved << 0 << Note::None << false;
}

void TestOutputView::results()
{
    QFETCH(QList<JobSpec>, jobs);
    QFETCH(bool, running);
    QFETCH(int, current);
    QFETCH(QString, title);
    QFETCH(OutputView::HeaderIcon, icon);
    QFETCH(int, listed);
    QFETCH(OutputView::Note, note);
    QFETCH(bool, reveal);

    load(jobs, running, current ? std::optional<int>(current) : std::nullopt);
    QCOMPARE(m_view->titleText(), title);
    // The icon column is compared only for lists of at most one job. For longer lists the check
    // below just asks that some icon is visible.
    if (jobs.size() < 2)
        QCOMPARE(m_view->snapshot().headerIcon, icon);
    QCOMPARE(m_view->headerIconLabel()->isVisible(), jobs.size() >= 2 || icon != OutputView::HeaderIcon::None);
    QCOMPARE(int(m_view->snapshot().rows.size()), listed);
    QCOMPARE(m_view->list()->model()->rowCount(), listed);
    QCOMPARE(m_view->snapshot().note, note);
    // Both rows with such a note put the job with the reason last.
    if (note == OutputView::Note::KeptOriginalForReason)
        QCOMPARE(m_view->noteText(), jobs.last().keepReason);
    QCOMPARE(m_view->revealButton()->isVisible(), reveal);
}

void TestOutputView::noteSpeaksOfAsManyInputsAsItConcerns_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QList<JobSpec>>("jobs");
    QTest::addColumn<QString>("note");
    // The 500 has no effect, since a kept original gets no output file.
    const JobSpec kept {1000, 500, false, true};
    const JobSpec smaller {1000, 500};
    const JobSpec larger {1000, 2000};
    // The number counts the inputs the note is about: one kept among three jobs gives "1 input",
    // with verb and pronoun in the singular.
    QTest::newRow("one of three kept") << QString() << QList<JobSpec> {smaller, kept, smaller}
                                       << "1 input is already well-optimized, so its original was kept. Try lower "
                                          "quality or resolution for a smaller file.";
    QTest::newRow("two of three kept") << QString() << QList<JobSpec> {kept, smaller, kept}
                                       << "2 inputs are already well-optimized, so their originals were kept. Try "
                                          "lower quality or resolution for smaller files.";
    // With a single job the sentence carries no number at all.
    QTest::newRow("the one job kept") << QString() << QList<JobSpec> {kept}
                                      << "Input is already well-optimized, so the original was kept. Try lower "
                                         "quality or resolution for a smaller file.";
    QTest::newRow("one of two larger") << QString() << QList<JobSpec> {larger, smaller}
                                       << "1 input is already well-optimized. Try lower quality or resolution for "
                                          "smaller output.";
    QTest::newRow("one of three kept, Brazilian Portuguese")
        << "pt_BR" << QList<JobSpec> {smaller, kept, smaller}
        << "1 entrada já está bem otimizada, então seu original foi mantido. Tente qualidade ou resolução menor "
           "para um arquivo menor.";
    QTest::newRow("two of three kept, Brazilian Portuguese")
        << "pt_BR" << QList<JobSpec> {kept, smaller, kept}
        << "2 entradas já estão bem otimizadas, então seus originais foram mantidos. Tente qualidade ou resolução "
           "menor para arquivos menores.";
    // Checks the note about larger output, where the rows before it in translation check the one
    // about kept originals.
    QTest::newRow("one of two larger, German")
        << "de" << QList<JobSpec> {larger, smaller}
        << "1 Eingabe ist bereits gut optimiert. Versuchen Sie eine niedrigere Qualität oder Auflösung für eine "
           "kleinere Ausgabe.";
}

// A run of several files whose note concerns one of them says so in the singular.
void TestOutputView::noteSpeaksOfAsManyInputsAsItConcerns()
{
    QFETCH(QString, catalogue);
    QFETCH(QList<JobSpec>, jobs);
    QFETCH(QString, note);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        // Installed before load(), so the texts the view makes for these jobs already come from
        // the catalogue.
        QCoreApplication::installTranslator(&translator);
    }
    // Runs even when a check below returns early, so the language does not leak into later tests.
    // Declared after the translator, the guard also runs while that object still exists.
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    load(jobs);
    QCOMPARE(m_view->noteText(), note);
}

void TestOutputView::cancelledRunSaysWhatItLeftUndone_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stoppedAt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cancelled");
    // The stopped file counts as not processed: 10 - 9 + 1 = 2 are left undone and 8 stay listed.
    QTest::newRow("ten, stopped at the ninth") << 10 << 9 << "Output files (8)"
                                               << "Cancelled: 2 of 10 files were not processed";
    // One job stays in the list, so the title falls back to the singular although the run had two
    // files.
    QTest::newRow("two, stopped at the second") << 2 << 2 << "Output file"
                                                << "Cancelled: 1 of 2 files were not processed";
    // Nothing stays in the list, but the text still knows that the run had ten files.
    QTest::newRow("ten, stopped at the first") << 10 << 1 << "Output file"
                                               << "Cancelled: 10 of 10 files were not processed";
    QTest::newRow("one, stopped") << 1 << 1 << "Output file"
                                  << "Cancelled: the file was not processed";
}

void TestOutputView::cancelledRunSaysWhatItLeftUndone()
{
    QFETCH(int, count);
    QFETCH(int, stoppedAt);
    QFETCH(QString, title);
    QFETCH(QString, cancelled);
    // Every job has its output file on disk, the later ones too, so the rows that vanish after the
    // cancel are dropped because of the run's state and not for want of a file.
    load(QList<JobSpec>(count, JobSpec {}), true, stoppedAt);
    auto *label = m_view->findChild<QLabel *>("cancelledText");
    QVERIFY(label);
    QVERIFY(!label->isVisible());

    // "Cancel all": the jobs before the stopped one stay, with their outputs.
    m_queue->cancel();
    QTRY_VERIFY(!m_queue->isRunning());
    // The view catches up some time after the queue has stopped, so the text is awaited first, and
    // the title and rows are read after that.
    QTRY_COMPARE(m_view->cancelledText(), cancelled);
    QCOMPARE(m_view->titleText(), title);
    QCOMPARE(int(m_view->snapshot().rows.size()), stoppedAt - 1);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), cancelled);
    // No check mark as for a run that got through all its files.
    QCOMPARE(m_view->shownHeaderIcon(), OutputView::HeaderIcon::Cancelled);
    QVERIFY(m_view->headerIconLabel()->isVisible());

    // The next list is no cancelled run.
    load(QList<JobSpec>(2, JobSpec {}));
    // The text has to go with the next list, or a finished run would still be called cancelled.
    QVERIFY(m_view->cancelledText().isEmpty());
    QVERIFY(!label->isVisible());
    QCOMPARE(m_view->shownHeaderIcon(), OutputView::HeaderIcon::Saved);
}

// The verb agrees with the files left undone, not with all of them.
void TestOutputView::cancelledCountAgreesInEveryLanguage_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stoppedAt");
    QTest::addColumn<QString>("cancelled");
    QTest::newRow("fr, one of two") << "fr" << 2 << 2 << "Annulé : 1 fichier sur 2 n’a pas été traité";
    QTest::newRow("fr, two of ten") << "fr" << 10 << 9 << "Annulé : 2 fichiers sur 10 n’ont pas été traités";
    // The verb "wurde" goes with the 1 left undone, while "Dateien" is plural because it belongs
    // to the total of 2.
    QTest::newRow("de, one of two") << "de" << 2 << 2 << "Abgebrochen: 1 von 2 Dateien wurde nicht verarbeitet";
    QTest::newRow("es, two of ten") << "es" << 10 << 9 << "Cancelado: 2 de 10 archivos no se procesaron";
}

void TestOutputView::cancelledCountAgreesInEveryLanguage()
{
    QFETCH(QString, catalogue);
    QFETCH(int, count);
    QFETCH(int, stoppedAt);
    QFETCH(QString, cancelled);
    QTranslator translator;
    // A catalogue that cannot be loaded ends the test here, and not later with a puzzling
    // comparison against English text.
    QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
    QCoreApplication::installTranslator(&translator);
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    load(QList<JobSpec>(count, JobSpec {}), true, stoppedAt);
    m_queue->cancel();
    QTRY_VERIFY(!m_queue->isRunning());
    QTRY_COMPARE(m_view->cancelledText(), cancelled);
}

void TestOutputView::singleJobSizeRow()
{
    m_view->setReducedSizeString(QString("400 KB"));
    m_view->setTimeTaken(QString("1 second"));
    // The view works out the percentage from the files: (1,000,000 - 600,000) / 1,000,000 gives
    // 40%. The "400 KB" beside it is the text set above. The last true marks the target size as
    // missed.
    load({{1'000'000, 600'000, false, false, false, true}});
    const QList<QLabel *> labels = m_view->findChildren<QLabel *>();
    QStringList shown;
    // Gathers the text of the visible labels without regard to their place, so the checks hold
    // even if the layout changes.
    for (QLabel *label : labels) {
        if (label->isVisible())
            shown << label->text();
    }
    // On failure this prints all texts that were visible.
    QVERIFY2(shown.contains("Size reduced"), qPrintable(shown.join('|')));
    QVERIFY(shown.contains("400 KB (40%)"));
    QVERIFY(shown.contains("⚠ Couldn't reach target size"));
    QVERIFY(shown.contains("Time taken"));
    QVERIFY(shown.contains("1 second"));
}

void TestOutputView::copyPutsExistingOutputsOnTheClipboard()
{
    // A finished output, a failed job (its planned output does not exist) and,
    // while running, a job not reached yet: only the first is copied.
    load({{1000, 500}, {1000, -1, false, false, true}, {1000, -1}});
    const QList<std::shared_ptr<Job>> jobs = m_queue->jobs();
    m_view->copyButton()->click();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    // The other two jobs have an output URL as well, but no file behind it, so the view must look
    // at the disk and not just at the job.
    QCOMPARE(data->urls(), QList<QUrl>({jobs[0]->outputFileURL()}));
    // The format by which file managers tell copied files from cut ones: the word "copy", then one
    // encoded URL per line.
    QCOMPARE(data->data("x-special/gnome-copied-files"), "copy\n" + jobs[0]->outputFileURL().toEncoded());

    // An empty queue clears the clipboard and writes nothing.
    load({});
    m_view->copyButton()->click();
    // A cleared clipboard may give no data object at all or one without URLs; both will do.
    QVERIFY(!QGuiApplication::clipboard()->mimeData() || QGuiApplication::clipboard()->mimeData()->urls().isEmpty());
}

void TestOutputView::copiedLabelReturnsTwoSecondsAfterTheFirstPress()
{
    QElapsedTimer clock;
    // Started before the first press, so the measured time includes the whole two seconds.
    clock.start();
    m_view->copyButton()->click();
    QCOMPARE(m_view->copyButton()->text(), QString("Copied!"));
    QTest::qWait(1000);
    // If this second press restarted the timer, the label would return only after about 3000 ms
    // instead of 2000.
    m_view->copyButton()->click();
    // Waits past the moment of a restarted timer, so a late return is still seen and the check
    // below can report its time.
    QTRY_COMPARE_WITH_TIMEOUT(m_view->copyButton()->text(), QString("Copy"), 3000);
    const qint64 elapsed = clock.elapsed();
    // The limit lies between the two cases, with room for a slow machine above 2000 ms.
    QVERIFY2(elapsed < 2900, qPrintable(QString::number(elapsed)));
}

void TestOutputView::revealSelectsTheOutputs()
{
    FakeFileManager manager;
    QVERIFY(manager.isRegistered());
    load({{1000, 500}, {1000, 400}});
    QSignalSpy revealed(m_revealer.get(), &FileRevealer::revealed);
    m_view->revealButton()->click();
    QTRY_COMPARE(revealed.size(), 1);
    // One request with both files, not one request for each.
    QCOMPARE(manager.shown.first().size(), 2);

    // A click on a row shows that one output.
    const QModelIndex second = m_view->list()->model()->index(1, 0);
    QTest::mouseClick(m_view->list()->viewport(), Qt::LeftButton, {}, m_view->list()->visualRect(second).center());
    QTRY_COMPARE(revealed.size(), 2);
    // The request holds encoded URLs, so the expected one has to be written in the same form.
    QCOMPARE(manager.shown.last(), QStringList({m_queue->jobs()[1]->outputFileURL().toString(QUrl::FullyEncoded)}));
}

void TestOutputView::aiRenamingShowsInTheRow()
{
    load({{1000, 500}, {1000, 400}});
    const std::shared_ptr<Job> job = m_queue->jobs().first();
    job->setAIRenaming(true);
    // The test changes the job directly and then asks for a new snapshot itself, so it does not
    // rely on the job telling the view.
    m_view->refresh();
    QTRY_VERIFY(m_view->snapshot().rows.value(0).isAIRenaming);
    const int tall = m_view->list()->visualRect(m_view->list()->model()->index(0, 0)).height();
    // While the renaming goes on, the first row needs more height than the plain second one, so
    // the list must allow rows of different heights.
    QVERIFY(tall > m_view->list()->visualRect(m_view->list()->model()->index(1, 0)).height());
    job->setAIRenaming(false);
    job->setAIRenamingError(QString("Failed to rename: denied"));
    m_view->refresh();
    // value(0) gives an empty row when the list is short, so polling is possible at any time.
    QTRY_VERIFY(m_view->snapshot().rows.value(0).aiRenamingError.has_value());
}

void TestOutputView::outputSizesAreReadOnceARun()
{
    load({{1000, 500}});
    const QString output = m_queue->jobs().first()->outputFileURL().toLocalFile();
    QCOMPARE(m_view->snapshot().rows.value(0).outputSize, 500);
    // A finished output is read once: later changes of the queue do not look at it again.
    writeBytes(output, 700);
    QSignalSpy changed(m_view.get(), &OutputView::snapshotChanged);
    m_view->refresh();
    // Without this wait the old snapshot would still be there, and the comparison below would
    // prove nothing.
    QTRY_VERIFY(!changed.isEmpty());
    QCOMPARE(m_view->snapshot().rows.value(0).outputSize, 500);
    // A new run may write new files under the old names: it reads them afresh.
    m_queue->setRunning(true);
    m_queue->setRunning(false);
    QTRY_COMPARE(m_view->snapshot().rows.value(0).outputSize, 700);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Created before the test object, because init() connects to the session bus, and destroyed
    // after it, when the view and the revealer are gone.
    PrivateSessionBus bus;
    TestOutputView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_outputview.moc"
