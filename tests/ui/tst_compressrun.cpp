/*
 * Takes files through CompressController from intake to the end of a run and checks the jobs
 * built, the files written and the figures shown afterwards. Tests and controller meet in two
 * process-wide objects: settings are written to Defaults::shared(), and jobs are read from
 * JobManager::shared(). A run needs its settings and inputs first, then settle(), then a spy on
 * runFinished, and then startCompression(), which returns while the work goes on. Tests of the
 * closing figures encode nothing; they hand jobs made by finishedJob() straight to finishRun().
 */
#include "support/compressfakes.h"

#include "core/bytecountformatter.h"
#include "core/presetmanager.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobstatistics.h"
#include "platform/defaults.h"
#include "support/fixtures.h"
#include "ui/main/compresscontroller.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

namespace {

// Fills an override from field names and plain values, so that a table row can describe it. Fields
// absent from the map stay unset in the override, which leaves the queue's setting in force for
// them.
void applyOverride(FileSettingsOverride &o, const QVariantMap &fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // The text form serves the fields stored as raw values; numbers and flags are read from
        // the variant itself further down. The two video style qualities have a parser of their
        // own, since their text can carry a number, as in "Custom (30)".
        const QString text = it.value().toString();
        if (it.key() == "videoFormat")
            o.videoFormat = fromRawValue<VideoFormat>(text);
        else if (it.key() == "videoQuality")
            o.videoQuality = VideoQuality::fromRawValue(text);
        else if (it.key() == "imageFormat")
            o.imageFormat = fromRawValue<ImageFormat>(text);
        else if (it.key() == "imageQuality")
            o.imageQuality = fromRawValue<ImageQuality>(text);
        else if (it.key() == "imageSizeValue")
            o.imageSizeValue = it.value().toInt();
        else if (it.key() == "fpsValue")
            o.fpsValue = it.value().toInt();
        else if (it.key() == "gifQuality")
            o.gifQuality = VideoQuality::fromRawValue(text);
        else if (it.key() == "pdfQuality")
            o.pdfQuality = fromRawValue<PDFQuality>(text);
        else if (it.key() == "epubQuality")
            o.epubQuality = fromRawValue<EPUBQuality>(text);
        else if (it.key() == "removeAudio")
            o.removeAudio = it.value().toBool();
        else
            qFatal("unknown override field %s", qPrintable(it.key()));
    }
}

// An unset time becomes "none", so a table or check can tell it from a time of 0, which gives "0".
QString optionalText(const std::optional<double> &value)
{
    return value ? QString::number(*value) : QString("none");
}

// The payload of a job's work as texts, so that a table can name what it expects.
QVariantMap describe(const OutputType &type)
{
    // Each accessor gives a null pointer unless the job is of its kind, so the first match decides
    // which fields go into the map.
    if (const auto *v = type.video())
        return {{"kind", "video"},
                {"quality", v->videoQuality.rawValue()},
                {"format", rawValue(v->videoFormat)},
                {"hasAudio", v->hasAudio},
                {"removeAudio", v->removeAudio},
                {"startTime", optionalText(v->startTime)},
                {"endTime", optionalText(v->endTime)}};
    if (const auto *i = type.image())
        return {{"kind", "image"},
                {"quality", rawValue(i->imageQuality)},
                {"format", rawValue(i->imageFormat)},
                {"sizeValue", i->imageSizeValue},
                {"targetFileSize", i->targetFileSize}};
    // This kind is a video turned into a GIF and carries a frame rate; gifCompress below is a GIF
    // made smaller and carries a dimension instead.
    if (const auto *g = type.gif())
        return {{"kind", "gif"}, {"quality", g->gifQuality.rawValue()}, {"fps", g->fpsValue}};
    if (const auto *g = type.gifCompress())
        return {{"kind", "gifCompress"}, {"quality", g->gifQuality.rawValue()}, {"dimensionValue", g->dimensionValue}};
    if (const auto *p = type.pdfCompress())
        return {{"kind", "pdf"}, {"quality", rawValue(p->pdfQuality)}};
    if (const auto *e = type.epubCompress())
        return {{"kind", "epub"}, {"quality", rawValue(e->epubQuality)}};
    // A type that matches none of the kinds gives an empty map. Looking up "kind" in it yields an
    // empty text, so a row that expects a kind fails instead of passing unnoticed.
    return {};
}

} // namespace

// Job manager and defaults outlive a single test, so init() brings them back to a known state and
// cleanup() waits for a run that is still going. A test that starts a run should see its
// runFinished before it returns, or cleanup() has to wait for it.
class TestCompressRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void jobBuilding_data();
    void jobBuilding();
    void oneAudioFlagServesAllVideos();
    void mirrorReservesNamesAndKeepsInputs();
    void runOverVideoImageAndPdf();
    void pausedRunReportsOnceAtItsEnd_data();
    void pausedRunReportsOnceAtItsEnd();
    void dropDuringARunJoinsIt();
    void compressRightAfterCancelRuns();
    void duplicateDropLeavesNoConvertedCopy();
    void secondRunConvertsAgain();
    void inputsOfARunStayPut();
    void refusedMirrorDropAddsNothing();
    void reducedSize_data();
    void reducedSize();
    void reviewLinkDraw_data();
    void reviewLinkDraw();
    void presetDrift_data();
    void presetDrift();

private:
    QString touch(const QString &relative);
    QUrl url(const QString &relative) { return QUrl::fromLocalFile(m_dir->filePath(relative)); }
    JobManager::JobPtr finishedJob(const QString &name, qint64 inputBytes, qint64 outputBytes, bool failed);
    static void settle();

    // Replaced in init(), which deletes the folder of the test before, with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedDialogs m_dialogs;
    FixedModifierKeys m_modifiers;
    FixedRandomDraw m_random;
    // Built with references to the dialogs, keys and draw above. Declared last, it is destroyed
    // first, before the objects it was given.
    std::unique_ptr<CompressController> m_controller;
};

// Runs once before the first test. The tool paths are not among the keys that init() removes, so
// they hold for the whole program.
void TestCompressRun::initTestCase()
{
    Defaults &defaults = Defaults::shared();
    defaults.setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    defaults.setValue("pngquantPath", Fixtures::toolPath("pngquant"));
    defaults.setValue("gifskiPath", Fixtures::toolPath("gifski"));
    defaults.setValue("ghostscriptPath", Fixtures::toolPath("gs"));
}

void TestCompressRun::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Defaults &defaults = Defaults::shared();
    // Settings written by one test would change the jobs of the next, so these keys go back to
    // unset and reading them gives their default. A test that writes a further key that affects
    // jobs needs that key here too.
    for (const QString &key :
         {"outputFolder", "outputFormat", "outputImageFormat", "imageQuality", "imageSizeValue", "videoQuality",
          "removeAudio", "removeFileAfterCompress", "mirrorDestinationFolder", "didOpenProductHuntLink",
          "selectedPresetId", "gifDimensionValue", "videoDimensionValue", "pdfQuality", "epubQuality", "gifQuality"})
        defaults.remove(key);
    // Assigning fresh values empties the recorded alerts and draws but keeps the same objects,
    // which the controller created below is given.
    m_dialogs = ScriptedDialogs();
    m_random = FixedRandomDraw();
    // The queue is emptied before the new controller is attached, so that it starts without jobs
    // of the previous test.
    JobManager::shared().reset();
    m_controller
        = std::make_unique<CompressController>(defaults, JobManager::shared(), m_dialogs, m_modifiers, m_random);
}

void TestCompressRun::cleanup()
{
    // A failed check returns from the test at once and can leave its run going. The run has to end
    // while the controller that started it still exists; the wait allows two minutes for real
    // encodes.
    if (JobManager::shared().isRunning()) {
        QSignalSpy finished(m_controller.get(), &CompressController::runFinished);
        QVERIFY(finished.wait(120000));
    }
    settle();
    m_controller.reset();
}

// Waits for background work and then delivers its results. The order matters: tasks in the pool
// post events to the main thread, so the events are complete once the pool is idle. It makes a
// single pass, so work that those events start is not waited for, and neither is a running queue.
void TestCompressRun::settle()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Makes an empty file with its parent folders. That is enough where jobs are built but not run, or
// where the file is not meant to become a job.
QString TestCompressRun::touch(const QString &relative)
{
    const QString path = m_dir->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// The expected map names just the fields that a row is about; other fields of the job are not
// compared. Fields in "settings" apply to the queue, those in "override" to the one file.
void TestCompressRun::jobBuilding_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("override");
    QTest::addColumn<QVariantMap>("expected");

    // The kind of job follows the override, not the queue: mp4 for the queue and gif for the file
    // makes a GIF job. Its 29 frames come from the 29.97 that the test sets, with the fraction cut
    // off.
    QTest::newRow("video to GIF by override")
        << "v.mp4" << QVariantMap {{"outputFormat", "mp4"}} << QVariantMap {{"videoFormat", "gif"}}
        << QVariantMap {{"kind", "gif"}, {"quality", "High"}, {"fps", 29}};
    QTest::newRow("video stays video by override")
        << "v.mp4" << QVariantMap {{"outputFormat", "gif"}} << QVariantMap {{"videoFormat", "mp4"}}
        << QVariantMap {{"kind", "video"}, {"format", "mp4"}};
    // Three sources meet in one job: the quality comes from the override, removeAudio from the
    // queue, and the format is "same" because neither names one.
    QTest::newRow("override wins one field only")
        << "v.mov" << QVariantMap {{"videoQuality", "Good"}, {"removeAudio", true}}
        << QVariantMap {{"videoQuality", "Custom (30)"}}
        << QVariantMap {{"kind", "video"}, {"quality", "Custom (30)"}, {"removeAudio", true}, {"format", "same"}};
    // Compressing to a target size settles the format by itself: neither the png of the queue nor
    // the webp of the override is used, and the job gets jpg. The target of 204800 is 200 times
    // 1024.
    QTest::newRow("target size forces JPEG")
        << "p.png" << QVariantMap {{"imageQuality", "fileSize"}, {"outputImageFormat", "png"}}
        << QVariantMap {{"imageFormat", "webp"}}
        << QVariantMap {{"kind", "image"}, {"format", "jpg"}, {"targetFileSize", 204800.0}};
    QTest::newRow("image size value from the queue setting")
        << "p.jpg" << QVariantMap {{"imageSizeValue", 70}} << QVariantMap()
        << QVariantMap {{"kind", "image"}, {"sizeValue", 70}, {"quality", "highest"}};
    // The file's own 40 replaces the queue's 70, while the row above shows the 70 reaching a file
    // that has no override.
    QTest::newRow("image size value by override")
        << "p.jpg" << QVariantMap {{"imageSizeValue", 70}} << QVariantMap {{"imageSizeValue", 40}}
        << QVariantMap {{"kind", "image"}, {"sizeValue", 40}};
    // The quality comes from the override and the dimension from the queue, in a job that stays a
    // GIF.
    QTest::newRow("GIF recompression") << "g.gif" << QVariantMap {{"gifDimensionValue", 60}}
                                       << QVariantMap {{"gifQuality", "Medium"}}
                                       << QVariantMap {
                                              {"kind", "gifCompress"}, {"quality", "Medium"}, {"dimensionValue", 60}};
    QTest::newRow("PDF") << "d.pdf" << QVariantMap {{"pdfQuality", "low"}} << QVariantMap()
                         << QVariantMap {{"kind", "pdf"}, {"quality", "low"}};
    QTest::newRow("EPUB by override") << "b.epub" << QVariantMap() << QVariantMap {{"epubQuality", "best"}}
                                      << QVariantMap {{"kind", "epub"}, {"quality", "best"}};
}

void TestCompressRun::jobBuilding()
{
    QFETCH(QString, file);
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, override);
    QFETCH(QVariantMap, expected);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        Defaults::shared().setValue(it.key(), it.value());
    touch(file);
    m_controller->intake().addPastedURLs({url(file)});
    // Set for each row, though it shows up only where the expected map names "fps".
    m_controller->setFpsValue(29.97);
    // Rows without override fields leave the file with no override at all, instead of giving it an
    // empty one.
    if (!override.isEmpty()) {
        FileSettingsOverride o;
        applyOverride(o, override);
        m_controller->setSettingsOverride(url(file), o);
    }
    // The first list holds the files to build jobs for, the second the paths that were dropped.
    // For a single file both are the same; for a dropped folder they differ, as in
    // mirrorReservesNamesAndKeepsInputs().
    const QList<JobManager::JobPtr> jobs = m_controller->run().makeJobs({url(file)}, {url(file)});
    QCOMPARE(jobs.size(), 1);
    const QVariantMap described = describe(jobs.first()->outputType());
    // Comparing texts lets a row write 204800.0 or true without matching the exact type inside the
    // variant. A key that the job does not have reads as an empty text and so fails against an
    // expected value.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(described.value(it.key()).toString(), it.value().toString());
}

// Trim times belong to one file, but the audio flag is common to the videos of a list: with one
// loud clip among them, the silent one is marked as having audio too.
void TestCompressRun::oneAudioFlagServesAllVideos()
{
    const QString silent = Fixtures::makeVideo(m_dir->path(), "silent.mp4", 0.3, {64, 48}, 0);
    const QString loud = Fixtures::makeVideo(m_dir->path(), "loud.mp4", 0.3, {64, 48}, 1);
    QVERIFY(!silent.isEmpty() && !loud.isEmpty());
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(silent), QUrl::fromLocalFile(loud)});
    // Lets work that the intake left in the pool finish and report back before jobs are built from
    // its results.
    settle();
    // Trims the first clip to 0.2 of its 0.3 seconds and leaves its start unset. The checks below
    // show that the second clip keeps no end time, so the trim stays with its file.
    m_controller->setEndTime(QUrl::fromLocalFile(silent), 0.2);
    const QList<JobManager::JobPtr> jobs = m_controller->run().makeJobs(JobManager::shared().inputFileURLs(), {});
    QCOMPARE(jobs.size(), 2);
    const QVariantMap first = describe(jobs.at(0)->outputType());
    const QVariantMap second = describe(jobs.at(1)->outputType());
    QVERIFY(first.value("hasAudio").toBool());
    QVERIFY(second.value("hasAudio").toBool());
    QCOMPARE(first.value("startTime").toString(), QString("none"));
    QCOMPARE(first.value("endTime").toString(), QString("0.2"));
    QCOMPARE(second.value("endTime").toString(), QString("none"));
}

// Both images become webp, so their names would differ by case alone: Photo.webp and photo.webp.
// On a file system that ignores case those are one file, and the second job would overwrite the
// first.
void TestCompressRun::mirrorReservesNamesAndKeepsInputs()
{
    touch("album/Photo.png");
    touch("album/photo.jpg");
    touch("album/notes.txt");
    // A folder apart from m_dir, so the destination does not lie inside the dropped album, which
    // would be refused.
    QTemporaryDir destination;
    Defaults &defaults = Defaults::shared();
    defaults.setValue("mirrorDestinationFolder", destination.path());
    defaults.setValue("outputImageFormat", "webp");
    defaults.setValue("removeFileAfterCompress", true);
    m_controller->intake().addPastedURLs({url("album")});

    const QList<JobManager::JobPtr> plain
        = m_controller->run().makeJobs(JobManager::shared().inputFileURLs(), m_controller->inputPaths());
    // With the usual output folder the setting to remove inputs takes effect. Without this check
    // the later one, that mirror jobs keep their inputs, could pass simply because the setting was
    // not read.
    QVERIFY(plain.first()->removeInputFile());

    m_controller->setOutputFolder(OutputFolder::mirror);
    const QList<JobManager::JobPtr> jobs
        = m_controller->run().makeJobs(JobManager::shared().inputFileURLs(), m_controller->inputPaths());
    // The two images give jobs; notes.txt gives none.
    QCOMPARE(jobs.size(), 2);
    const QString first = jobs.at(0)->outputFileURL().toLocalFile();
    const QString second = jobs.at(1)->outputFileURL().toLocalFile();
    // The name of the dropped folder is repeated below the destination, so the files land in
    // album/ and not directly in the destination.
    QVERIFY2(first.startsWith(destination.path() + "/album/"), qPrintable(first));
    // Compared without regard to case, so Photo.webp against photo.webp would count as a clash.
    QVERIFY(first.compare(second, Qt::CaseInsensitive) != 0);
    for (const auto &job : jobs)
        QVERIFY(!job->removeInputFile());
    // The file that no job writes is copied into the mirror when the run ends.
    bool notesCopied = false;
    // The list is filled when the jobs are built, so it can be read here without a run. The order
    // of its pairs does not matter; one pair for the notes is enough.
    for (const FolderMirror::Pair &copy : JobManager::shared().pendingMirrorCopies())
        notesCopied |= copy.source.endsWith("notes.txt") && copy.mirror.startsWith(destination.path());
    QVERIFY(notesCopied);
}

void TestCompressRun::runOverVideoImageAndPdf()
{
    const QString video = Fixtures::makeVideo(m_dir->path(), "clip.mp4", 0.5, {160, 120}, 1);
    const QString image = Fixtures::makeImage(m_dir->path(), "shot.png", {160, 120});
    const QString pdf = Fixtures::makePdf(m_dir->path(), "doc.pdf", 1, true);
    QVERIFY(!video.isEmpty() && !image.isEmpty() && !pdf.isEmpty());
    Defaults::shared().setValue("outputFolder", "nested");
    // A draw of 4 makes the link appear, which the check after the run relies on.
    m_random.value = 4;

    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(video), QUrl::fromLocalFile(image), QUrl::fromLocalFile(pdf)});
    settle();
    // The spy is set up before the start, so that an early end of the run is still counted.
    QSignalSpy finished(m_controller.get(), &CompressController::runFinished);
    m_controller->startCompression();
    QVERIFY(JobManager::shared().isRunning());
    QVERIFY(finished.wait(120000));

    // The jobs stay in the queue after the run, which is what lets the test look at their results.
    const QList<JobManager::JobPtr> jobs = JobManager::shared().jobs();
    QCOMPARE(jobs.size(), 3);
    for (const auto &job : jobs) {
        QVERIFY2(!job->error(), qPrintable(job->error().value_or(QString())));
        QVERIFY2(QFileInfo::exists(job->outputFileURL().toLocalFile()), qPrintable(job->outputFileURL().toString()));
        // An output lies in the nested folder, unless the job kept its original file; then its
        // path may point elsewhere.
        QVERIFY(job->outputFileURL().toLocalFile().contains("/compressed/") || job->keptOriginal());
    }
    QVERIFY(m_controller->timeTaken().has_value());
    QVERIFY(!m_controller->timeTaken()->isEmpty());
    QVERIFY(m_controller->reducedSizeString().has_value());
    QVERIFY(m_controller->shouldShowProductHuntLink());
    // A run draws once, from 0 to 9, however many files it had: three jobs here, one draw.
    QCOMPARE(m_random.draws, (QList<QPair<int, int>> {{0, 9}}));
    // The inputs stay for the next run.
    QCOMPARE(m_controller->inputFiles().size(), 3);
}

void TestCompressRun::pausedRunReportsOnceAtItsEnd_data()
{
    QTest::addColumn<bool>("resume");
    QTest::newRow("resumed") << true;
    QTest::newRow("cancelled while paused") << false;
}

// The queue's runEnded and the controller's runFinished differ: a pause ends the queue's run for
// now, while the controller reports a Compress just once, after a resume has finished it or a
// cancel has dropped it.
void TestCompressRun::pausedRunReportsOnceAtItsEnd()
{
    QFETCH(bool, resume);
    const QString first = Fixtures::makeImage(m_dir->path(), "first.jpg", {640, 480});
    const QString second = Fixtures::makeImage(m_dir->path(), "second.jpg", {640, 480});
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    Defaults::shared().setValue("outputFolder", "nested");
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    settle();
    JobManager &queue = JobManager::shared();
    QSignalSpy finished(m_controller.get(), &CompressController::runFinished);
    QSignalSpy ended(&queue, &JobManager::runEnded);
    // Paused before its first job: the queue reports the pause, the Compress is not over.
    queue.setShouldPause(true);
    m_controller->startCompression();
    QVERIFY(ended.wait(60000));
    QVERIFY(queue.isPaused());
    // Gives a wrongly sent runFinished the chance to arrive before the count of 0 is checked.
    settle();
    QCOMPARE(finished.size(), 0);

    if (!resume) {
        queue.cancel();
        // QSignalSpy::wait() sees signals sent after it is called. The check therefore also
        // requires that cancel() does not report the end from inside its own call, but later
        // through the event loop.
        QVERIFY(finished.wait(60000));
        QVERIFY(!queue.isRunning());
        // A second report would still be queued at this point, so events are delivered before
        // counting.
        settle();
        QCOMPARE(finished.size(), 1);
        return;
    }
    QVERIFY(queue.resume());
    QVERIFY(finished.wait(120000));
    settle();
    QCOMPARE(finished.size(), 1);
    // The outcome covers every file of the run, those done after the resume too.
    const QList<JobManager::JobPtr> jobs = queue.jobs();
    QCOMPARE(jobs.size(), 2);
    qint64 saved = 0;
    for (const auto &job : jobs) {
        // A kept original would make its output size meaningless for the sum below, so both files
        // must really have been compressed.
        QVERIFY2(!job->error() && !job->keptOriginal(), qPrintable(job->error().value_or(QString())));
        saved += job->inputFileSize().value_or(0) - QFileInfo(job->outputFileURL().toLocalFile()).size();
    }
    QVERIFY(saved > 0);
    // The text has to match the sum over both files. If the outcome were taken at the pause, or
    // just from the last job, it would show less.
    QCOMPARE(m_controller->reducedSizeString(), std::optional<QString>(ByteCountFormatter::shared().string(saved)));
}

// Files dropped during a run are added to it, and a file already queued is not added twice. The
// two second clip keeps the run busy while the drop happens.
void TestCompressRun::dropDuringARunJoinsIt()
{
    const QString first = Fixtures::makeVideo(m_dir->path(), "first.mp4", 2.0, {160, 120}, 1);
    const QString later = Fixtures::makeImage(m_dir->path(), "later.png", {64, 48});
    QVERIFY(!first.isEmpty() && !later.isEmpty());
    Defaults::shared().setValue("outputFolder", "nested");
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(first)});
    settle();
    QSignalSpy finished(m_controller.get(), &CompressController::runFinished);
    m_controller->startCompression();
    QVERIFY(JobManager::shared().isRunning());

    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(first), QUrl::fromLocalFile(later)});
    // One job from the start plus one for later.png makes 2; the repeated first.mp4 adds neither a
    // job nor an input.
    QCOMPARE(JobManager::shared().jobs().size(), 2);
    QCOMPARE(JobManager::shared().inputFileURLs().size(), 2);
    QCOMPARE(m_controller->inputFiles().size(), 2);

    QVERIFY(finished.wait(120000));
    const QList<JobManager::JobPtr> jobs = JobManager::shared().jobs();
    QCOMPARE(jobs.size(), 2);
    // The late file comes second in the queue, and its output shows that the run did not end
    // without it.
    QVERIFY(QFileInfo::exists(jobs.at(1)->outputFileURL().toLocalFile()));
}

void TestCompressRun::compressRightAfterCancelRuns()
{
    // A long, slow encode: its ffmpeg takes a moment to stop after Cancel.
    const QString longClip = Fixtures::makeVideo(m_dir->path(), "long.mp4", 20.0, {320, 240}, 1);
    const QString photo = Fixtures::makeImage(m_dir->path(), "photo.png", {64, 48});
    QVERIFY(!longClip.isEmpty() && !photo.isEmpty());
    Defaults::shared().setValue("outputFolder", "nested");
    // Adds to the length of the clip to keep the encode going until the cancel.
    Defaults::shared().setValue("videoQuality", "highest");
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(longClip)});
    settle();
    QSignalSpy finished(m_controller.get(), &CompressController::runFinished);
    m_controller->startCompression();
    JobManager &queue = JobManager::shared();
    // Holding the pointer keeps the job readable even when the queue lets go of it.
    const JobManager::JobPtr encoding = queue.jobs().first();
    // Read right after the start, while the job still has its planned name; the name in use during
    // the encode is read again below, once that file has grown past zero bytes.
    const QString planned = encoding->outputFileURL().toLocalFile();
    // While it runs, ffmpeg writes to a name of its own beside the planned one.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(encoding->outputFileURL().toLocalFile()).size() > 0, 60000);
    const QString partial = encoding->outputFileURL().toLocalFile();

    // The queue stops counting as running before the encoder is necessarily gone, and that gap is
    // where the test starts its second run.
    queue.cancel();
    QTRY_VERIFY(!queue.isRunning());
    // Straight away, while the cancelled encode may still be stopping: a new list and Compress.
    m_controller->removeInput(QUrl::fromLocalFile(longClip));
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(photo)});
    settle();
    m_controller->startCompression();
    QVERIFY(queue.isRunning());
    QCOMPARE(finished.size(), 1); // the cancelled run reported its end before the new one began
    QVERIFY(finished.wait(60000));

    const QList<JobManager::JobPtr> jobs = queue.jobs();
    // The new run holds the photo alone; the job of the cancelled clip must not come back into the
    // queue.
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first()->inputFileURL(), QUrl::fromLocalFile(photo));
    QVERIFY(QFileInfo::exists(jobs.first()->outputFileURL().toLocalFile()));
    // Checked after the second run, which gives the stopped encode time to clean up. Neither its
    // working file nor one under the planned name may remain.
    QVERIFY(!QFileInfo::exists(partial));
    QVERIFY(!QFileInfo::exists(planned));
}

void TestCompressRun::duplicateDropLeavesNoConvertedCopy()
{
    const QString heic = m_dir->filePath("photo.heic");
    // The encode needs a real HEIC image, since a job decodes this format into a copy before
    // compressing it.
    QVERIFY(Fixtures::run(Fixtures::toolPath("convert"), {"-size", "32x24", "xc:red", heic}));
    // Where converted copies go: a job of our own shows the folder.
    const QString probe = m_dir->filePath("probe.heic");
    QVERIFY(QFile::copy(heic, probe));
    // The job is prepared but not run. Preparing it points inputFileURL() at the converted copy,
    // and the folder of that copy is the one to search later.
    const JobManager::JobPtr probeJob = Job::create(QUrl::fromLocalFile(probe), OutputType::Image {},
                                                    OutputFolder::nested, QString(), QString("out"), QString(), false);
    probeJob->prepareForRun();
    QVERIFY(probeJob->tmpInputFileURL().has_value());
    const QString copies = QFileInfo(probeJob->inputFileURL().toLocalFile()).path();
    // The probe's copy is deleted by hand because no run will do it. Its source is named
    // probe.heic, so it would not match the photo_* search either.
    QFile::remove(probeJob->inputFileURL().toLocalFile());

    Defaults::shared().setValue("outputFolder", "nested");
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(heic)});
    QSignalSpy finished(m_controller.get(), &CompressController::runFinished);
    m_controller->startCompression();
    QVERIFY(JobManager::shared().isRunning());
    // The same file again: its job is built, found queued already and dropped.
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(heic)});
    QCOMPARE(JobManager::shared().jobs().size(), 1);
    QVERIFY(finished.wait(120000));
    // Shows that the queued job did convert its input; otherwise an empty folder would prove
    // nothing.
    QVERIFY(JobManager::shared().jobs().first()->tmpInputFileURL().has_value());
    // Copies of photo.heic begin with "photo_". None may be left, neither that of the job that ran
    // nor one made for the job that was dropped.
    QCOMPARE(QDir(copies).entryList({"photo_*"}, QDir::Files), QStringList());
}

void TestCompressRun::secondRunConvertsAgain()
{
    const QString heic = m_dir->filePath("again.heic");
    QVERIFY(Fixtures::run(Fixtures::toolPath("convert"), {"-size", "32x24", "xc:red", heic}));
    Defaults::shared().setValue("outputFolder", "nested");
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(heic)});
    for (int run = 1; run <= 2; ++run) {
        // A new spy for each round, so that the second wait cannot be satisfied by the end of the
        // first run.
        QSignalSpy finished(m_controller.get(), &CompressController::runFinished);
        m_controller->startCompression();
        QVERIFY(finished.wait(120000));
        // Each run decodes the image into a fresh JPEG copy, also after the first
        // run removed its own copy.
        QVERIFY2(JobManager::shared().jobs().first()->tmpInputFileURL().has_value(), qPrintable(QString::number(run)));
    }
}

void TestCompressRun::inputsOfARunStayPut()
{
    // Lies a level deeper than the nested setting looks, so it is absent from the 2 inputs counted
    // below. A walk through every level, as for the mirror, would make it 3.
    touch("set/sub/deeper.png");
    const QString video = Fixtures::makeVideo(m_dir->path(), "set/clip.mp4", 2.0, {160, 120}, 1);
    const QString image = Fixtures::makeImage(m_dir->path(), "set/still.png", {64, 48});
    QVERIFY(!video.isEmpty() && !image.isEmpty());
    // Outside the dropped folder, so the switch to the mirror has a usable destination and is not
    // turned down for another reason.
    QTemporaryDir destination;
    Defaults::shared().setValue("mirrorDestinationFolder", destination.path());
    Defaults::shared().setValue("outputFolder", "nested");
    m_controller->intake().addPastedURLs({url("set")});
    QCOMPARE(m_controller->inputFiles().size(), 2);
    settle();
    QSignalSpy finished(m_controller.get(), &CompressController::runFinished);
    m_controller->startCompression();
    QVERIFY(JobManager::shared().isRunning());

    // Switching to the mirror would walk every level, but not while the run goes.
    m_controller->setOutputFolder(OutputFolder::mirror);
    QCOMPARE(m_controller->inputFiles().size(), 2);
    // A removal takes the file's job out of the running queue.
    m_controller->removeInput(QUrl::fromLocalFile(image));
    QCOMPARE(JobManager::shared().jobs().size(), 1);
    QCOMPARE(JobManager::shared().inputFileURLs(), QList<QUrl>({QUrl::fromLocalFile(video)}));
    QCOMPARE(m_controller->inputFiles().size(), 1);

    QVERIFY(finished.wait(120000));
    QCOMPARE(JobManager::shared().jobs().size(), 1);
}

// A drop whose folder contains the mirror destination is refused as a whole. During a run this
// must leave the queue and the list of inputs as they were.
void TestCompressRun::refusedMirrorDropAddsNothing()
{
    const QString video = Fixtures::makeVideo(m_dir->path(), "clip.mp4", 2.0, {160, 120}, 1);
    touch("more/inside/keep.txt");
    // An image that would have become a second job if the drop had been accepted.
    touch("more/b.png");
    QVERIFY(!video.isEmpty());
    Defaults::shared().setValue("outputFolder", "nested");
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(video)});
    settle();
    QSignalSpy finished(m_controller.get(), &CompressController::runFinished);
    m_controller->startCompression();
    QVERIFY(JobManager::shared().isRunning());

    // The destination more/inside is placed within the folder that is dropped next, more, while
    // the run already going is not affected.
    Defaults::shared().setValue("mirrorDestinationFolder", m_dir->filePath("more/inside"));
    m_controller->setOutputFolder(OutputFolder::mirror);
    m_controller->intake().addPastedURLs({url("more")});
    QCOMPARE(m_dialogs.alertMessages(), QStringList({"Choose a different destination"}));
    QCOMPARE(JobManager::shared().jobs().size(), 1);
    // The path of the clip alone; the refused folder is not remembered as an input either.
    QCOMPARE(m_controller->inputPaths().size(), 1);
    QVERIFY(finished.wait(120000));
}

// Builds a job that looks as if it had run, with an input and output of exactly the given sizes
// and no encoder involved. A failed job gets a failure and no output file, so its outputBytes is
// ignored.
JobManager::JobPtr TestCompressRun::finishedJob(const QString &name, qint64 inputBytes, qint64 outputBytes, bool failed)
{
    QFile input(m_dir->filePath(name));
    input.open(QIODevice::WriteOnly);
    input.write(QByteArray(inputBytes, 'i'));
    input.close();
    auto job = Job::create(QUrl::fromLocalFile(input.fileName()), OutputType::PdfCompress {}, OutputFolder::nested,
                           QString(), QString("out"), QString(), false);
    job->prepareForRun(); // makes the output folder, as a run does
    if (failed) {
        job->setFailure(Failure {FailureKind::other, QString("Compression failed")});
    } else {
        QFile output(job->outputFileURL().toLocalFile());
        // Opening fails if the output folder does not exist, so prepareForRun() has to come first.
        // The abort keeps a test from going on with sizes that were not written.
        if (!output.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(output.fileName()));
        // Closed when the QFile goes out of scope at the end of this branch, so the full size is
        // on disk before the job is returned.
        output.write(QByteArray(outputBytes, 'o'));
    }
    // The same 61 for each job, also for a failed one, which makes the total time easy to predict:
    // two jobs give 122.
    job->setTotalTime(61);
    return job;
}

void TestCompressRun::reducedSize_data()
{
    QTest::addColumn<QList<qint64>>("inputs");
    QTest::addColumn<QList<qint64>>("outputs");
    QTest::addColumn<QList<bool>>("failed");
    QTest::addColumn<QString>("outputFormat");
    QTest::addColumn<QString>("expected");
    // "kept" stands for the text before the run.
    QTest::newRow("one job") << QList<qint64> {5000} << QList<qint64> {2000} << QList<bool> {false} << "same"
                             << "3 KB";
    // A growth is shown with a minus sign: 2000 minus 5000 is -3000. The next row shows that with
    // GIF as the format a single grown file clears the text instead.
    QTest::newRow("one larger output") << QList<qint64> {2000} << QList<qint64> {5000} << QList<bool> {false} << "same"
                                       << "-3 KB";
    QTest::newRow("one larger output, GIF")
        << QList<qint64> {2000} << QList<qint64> {5000} << QList<bool> {false} << "gif"
        << "none";
    QTest::newRow("one failed job") << QList<qint64> {5000} << QList<qint64> {0} << QList<bool> {true} << "same"
                                    << "kept";
    // The failed file is left out altogether. Just 5000 minus 2000 counts, which gives 3 KB;
    // adding its 9000 bytes of input would give 12 KB.
    QTest::newRow("a failed job saves nothing")
        << QList<qint64> {5000, 9000} << QList<qint64> {2000, 0} << QList<bool> {false, true} << "same"
        << "3 KB";
    // With GIF as the format, two jobs leave the text alone even though both shrank, so the
    // earlier one stays.
    QTest::newRow("two jobs, GIF") << QList<qint64> {5000, 9000} << QList<qint64> {2000, 1000}
                                   << QList<bool> {false, false} << "gif"
                                   << "kept";
}

void TestCompressRun::reducedSize()
{
    QFETCH(QList<qint64>, inputs);
    QFETCH(QList<qint64>, outputs);
    QFETCH(QList<bool>, failed);
    QFETCH(QString, outputFormat);
    QFETCH(QString, expected);
    // Set before the earlier run as well, so that run is judged by the same format. It still gives
    // 9 KB in the GIF rows, because a single file that shrank is shown there too.
    Defaults::shared().setValue("outputFormat", outputFormat);
    // A text from an earlier run.
    m_controller->run().finishRun({finishedJob("earlier.pdf", 10000, 1000, false)});
    // 10000 minus 1000 is 9000 bytes, and a KB is 1000 bytes here. The value differs from the
    // results expected below, so "kept" cannot be mistaken for a new result.
    QCOMPARE(m_controller->reducedSizeString(), std::optional<QString>("9 KB"));

    QList<JobManager::JobPtr> jobs;
    // The three lists run in step, one entry per job, so a row needs them of equal length.
    for (int i = 0; i < inputs.size(); ++i)
        jobs << finishedJob(QString("in%1.pdf").arg(i), inputs.at(i), outputs.at(i), failed.at(i));
    m_controller->run().finishRun(jobs);
    const std::optional<QString> text = m_controller->reducedSizeString();
    if (expected == "kept")
        QCOMPARE(text, std::optional<QString>("9 KB"));
    else if (expected == "none")
        QVERIFY(!text);
    else
        QCOMPARE(text, std::optional<QString>(expected));
    // The time is renewed even where the size text is kept, and failed jobs count in it: in the
    // row with one failed job of two the total is 61 times 2.
    QCOMPARE(m_controller->timeTaken(), std::optional<QString>(JobStatistics::durationText(61 * jobs.size())));
}

void TestCompressRun::reviewLinkDraw_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("shown");
    QTest::newRow("drawn 4") << 4 << false << true;
    QTest::newRow("drawn 3") << 3 << false << false;
    // A winning draw does not bring the link back once it has been opened.
    QTest::newRow("drawn 4, link opened before") << 4 << true << false;
}

void TestCompressRun::reviewLinkDraw()
{
    QFETCH(int, draw);
    QFETCH(bool, opened);
    QFETCH(bool, shown);
    Defaults::shared().setValue("didOpenProductHuntLink", opened);
    m_random.value = draw;
    m_controller->run().finishRun({finishedJob("a.pdf", 100, 50, false)});
    QCOMPARE(m_controller->shouldShowProductHuntLink(), shown);
    if (shown) {
        // Opening stores the flag that the last row of the table starts with, so later runs stop
        // showing the link. The scripted dialogs record the address.
        m_controller->openProductHuntLink();
        QVERIFY(CompressSettings::didOpenProductHuntLink.value(m_controller->defaults()));
        QCOMPARE(m_dialogs.openedUrls.first().path(), QString("/products/vantaflow/reviews/new"));
    }
}

void TestCompressRun::presetDrift_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("kept");
    // Of two similar numbers just one counts: changing videoDimensionValue leaves the preset
    // selected, while gifDimensionValue in the next row clears it.
    QTest::newRow("size value is not compared") << "builtin-web-optimized"
                                                << "videoDimensionValue" << QVariant(720) << true;
    QTest::newRow("GIF width value is") << "builtin-web-optimized"
                                        << "gifDimensionValue" << QVariant(50) << false;
    // A write alone does not clear the selection; the value has to differ from the preset's.
    QTest::newRow("same value written again") << "builtin-web-optimized"
                                              << "pdfQuality" << QVariant("balance") << true;
    QTest::newRow("another quality") << "builtin-web-optimized"
                                     << "videoQuality" << QVariant("Custom (23)") << false;
    // The options still match a built-in preset, but the stored id belongs to none, so the
    // selection comes back empty.
    QTest::newRow("preset gone") << "deleted-id"
                                 << "pdfQuality" << QVariant("balance") << false;
}

void TestCompressRun::presetDrift()
{
    QFETCH(QString, selected);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, kept);
    Defaults &defaults = Defaults::shared();
    // The options of the preset, as applying it leaves them.
    const CompressionPreset preset = CompressionPreset::builtInPresets().at(1);
    // The options have to agree with the preset before the row's own write, or a difference left
    // here would clear the selection and hide what the row is about.
    defaults.setValue("imageQuality", rawValue(preset.imageQuality));
    defaults.setValue("outputImageFormat", rawValue(preset.imageFormat));
    defaults.setValue("videoQuality", preset.videoQuality.rawValue());
    defaults.setValue("outputFormat", rawValue(preset.videoFormat));
    defaults.setValue("videoDimension", rawValue(preset.videoDimension));
    defaults.setValue("gifQuality", preset.gifQuality.rawValue());
    defaults.setValue("gifDimension", rawValue(preset.gifDimension));
    // Selected after the options are in place, so that the one write below is what can part them
    // from the preset.
    defaults.setValue("selectedPresetId", selected);

    defaults.setValue(key, value);
    // A selection that no longer holds reads as an empty id.
    QCOMPARE(PresetManager::shared().selectedPresetId(), kept ? selected : QString());
}

QTEST_MAIN(TestCompressRun)
#include "tst_compressrun.moc"
