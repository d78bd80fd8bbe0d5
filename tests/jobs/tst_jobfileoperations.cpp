/*
 * Runs JobFileOperations on real files in a temporary folder and checks which file survives, under
 * which name, and with which tags and dates. Most cases write an input, build a job with imageJob
 * and then play the compressor by writing a file of a chosen size where the output belongs, so no
 * image tool runs. finalizeJobFiles compares the sizes and may change the job's URLs, so the tests
 * read the output path from the job again afterwards. Settings changed through m_defaults reach
 * the steps through the run context of m_manager.
 */
#include "jobs/job.h"
#include "jobs/jobfileoperations.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "platform/fileattributes.h"
#include "platform/filedates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// After-job steps on real files: keep-original, the Trash, tags and dates.
class TestJobFileOperations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keptInPlaceWhenNotSmaller();
    void keptByCopyInSubfolder();
    void mirrorGetsOriginalAfterFailure();
    void smallerOutputIsKept();
    void removeInputMovesOutputToPlannedName();
    void plannedNameReservedByWaitingJobIsLeft();
    void removeInputSkippedOnFailureOrKeptOriginal_data();
    void removeInputSkippedOnFailureOrKeptOriginal();
    void convertedInputCopyIsDeleted();
    void tagsCopiedAndMerged();
    void datesFollowSettings();

private:
    QString write(const QString &relative, qint64 size);
    JobPtr imageJob(const QString &input,
                    OutputFolder folder = OutputFolder::same,
                    const QString &format = {},
                    bool removeInput = false,
                    const std::optional<QUrl> &mirror = std::nullopt);

    // Members are destroyed in reverse order, so the manager goes before the settings it was built
    // on, and the folder holding the settings file goes last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<JobManager> m_manager;
};

// Qt Test calls this before each test function and each data row, so files and settings from one
// case do not reach the next. The Trash lies outside m_dir and is not emptied here.
void TestJobFileOperations::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_manager = std::make_unique<JobManager>(*m_defaults);
    // The tests look for the Trash below this folder. mkpath also succeeds when the folder is
    // already there.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

// Creates the file with exactly size bytes, along with missing parent folders, and returns its
// absolute path. The bytes are no valid image, since the steps under test are judged by size.
// WriteOnly truncates an existing file, and the QFile destructor closes the file on return, so the
// caller sees its full size.
QString TestJobFileOperations::write(const QString &relative, qint64 size)
{
    const QString path = m_dir->filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(size, 'x'));
    return path;
}

// The custom folder path is left empty, so a job for OutputFolder::custom has to call Job::create
// itself, as plannedNameReservedByWaitingJobIsLeft does. The format text extends the base name:
// "-min" turns photo into photo-min.
JobPtr TestJobFileOperations::imageJob(const QString &input,
                                       OutputFolder folder,
                                       const QString &format,
                                       bool removeInput,
                                       const std::optional<QUrl> &mirror)
{
    return Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Image {}), folder, QString(), QString(),
                       format, removeInput, std::nullopt, mirror);
}

void TestJobFileOperations::keptInPlaceWhenNotSmaller()
{
    const QString input = write("photo.png", 1000);
    JobPtr job = imageJob(input);
    QCOMPARE(QFileInfo(job->outputFileURL().toLocalFile()).fileName(), QString("photo 1.png"));
    // Equal size is the boundary case: 1000 bytes against 1000 saves nothing, so the original wins
    // and this file must be deleted.
    const QString output = write("photo 1.png", 1000);
    // The tag and the three settings give the later calls something to do. Without them the
    // closing checks would pass even if the original were not spared.
    FileAttributes::setTags(input, {"Mine"});
    m_defaults->setValue("applyFinderTagsAfterCompress", true);
    m_defaults->setValue("defaultFinderTags", "[\"Red\"]");
    m_defaults->setValue("retainModificationDate", true);
    const QDateTime inputDate = QFileInfo(input).lastModified();

    JobFileOperations::finalizeJobFiles(*job);
    QVERIFY(job->keptOriginal());
    QCOMPARE(job->outputFileURL().toLocalFile(), input);
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(QFileInfo::exists(input));
    QVERIFY(job->isOutputSameAsInput());
    // The user's original is neither tagged nor re-dated.
    JobFileOperations::applyDefaultFinderTags(*job, m_manager->runContext());
    JobFileOperations::applyRetainedDates(*job, m_manager->runContext());
    QCOMPARE(FileAttributes::tags(input), QStringList {"Mine"});
    QCOMPARE(QFileInfo(input).lastModified(), inputDate);
}

void TestJobFileOperations::keptByCopyInSubfolder()
{
    // The upper-case extension shows two naming rules: the planned output gets ".png", while a
    // kept copy of the original gets ".PNG".
    const QString input = write("photo.PNG", 1000);
    JobPtr first = imageJob(input, OutputFolder::nested, "-min");
    QCOMPARE(first->targetOutputURL().toLocalFile(), m_dir->filePath("compressed/photo-min.png"));
    write("compressed/photo-min.png", 2000);
    JobFileOperations::finalizeJobFiles(*first);
    QVERIFY(first->keptOriginal());
    // The planned base name with the input's extension as written.
    QCOMPARE(first->outputFileURL().toLocalFile(), m_dir->filePath("compressed/photo-min.PNG"));
    QCOMPARE(QFileInfo(m_dir->filePath("compressed/photo-min.PNG")).size(), 1000);
    QVERIFY(QFileInfo::exists(input));

    // That name taken: a counter.
    JobPtr second = imageJob(input, OutputFolder::nested, "-min");
    // write puts the test folder in front again, so the folder path and its slash are cut from the
    // absolute output path. At 1500 bytes against 1000 the original is kept once more.
    write(second->outputFileURL().toLocalFile().mid(m_dir->path().size() + 1), 1500);
    JobFileOperations::finalizeJobFiles(*second);
    QCOMPARE(second->outputFileURL().toLocalFile(), m_dir->filePath("compressed/photo-min 1.PNG"));
}

// A failed job in mirror mode still has to put a file into the mirror. No output is written here,
// so the 1000 bytes found there can only come from the original, and the error must stay set
// although a file was delivered.
void TestJobFileOperations::mirrorGetsOriginalAfterFailure()
{
    const QString input = write("A/a.png", 1000);
    const QString mirror = m_dir->filePath("D/A");
    JobPtr job = imageJob(input, OutputFolder::mirror, {}, false, QUrl::fromLocalFile(mirror));
    job->setFailure(Failure {FailureKind::other, QString("pngquant failed")});
    JobFileOperations::finalizeJobFiles(*job);
    QVERIFY(job->keptOriginal());
    QCOMPARE(job->error(), std::optional<QString>("pngquant failed"));
    QCOMPARE(job->outputFileURL().toLocalFile(), mirror + "/a.png");
    QCOMPARE(QFileInfo(mirror + "/a.png").size(), 1000);
}

void TestJobFileOperations::smallerOutputIsKept()
{
    const QString input = write("photo.png", 1000);
    JobPtr job = imageJob(input);
    const QString output = write("photo 1.png", 400);
    JobFileOperations::finalizeJobFiles(*job);
    QVERIFY(!job->keptOriginal());
    QCOMPARE(job->outputFileURL().toLocalFile(), output);
    // The saving is measured against the input: (1000 - 400) / 1000 gives 60%.
    QCOMPARE(job->reductionPercentText(), std::optional<QString>("60%"));
}

// The input has to leave first, because its name is the one the output wants. "clip 1.png" is only
// the working name while "clip.png" is still taken.
void TestJobFileOperations::removeInputMovesOutputToPlannedName()
{
    const QString input = write("clip.png", 1000);
    JobPtr job = imageJob(input, OutputFolder::same, {}, true);
    QCOMPARE(QFileInfo(job->outputFileURL().toLocalFile()).fileName(), QString("clip 1.png"));
    write("clip 1.png", 300);
    JobFileOperations::finalizeJobFiles(*job);
    QVERIFY(!QFileInfo::exists(m_dir->filePath("clip 1.png")));
    QCOMPARE(job->outputFileURL().toLocalFile(), input);
    QCOMPARE(QFileInfo(input).size(), 300); // the output took the input's name
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
    // The wildcard also accepts a name with a suffix, because another test trashes a "clip.png"
    // too and the Trash has to keep the names apart.
    QVERIFY(!QDir(trash).entryList({"clip*.png"}, QDir::Files).isEmpty());
}

void TestJobFileOperations::plannedNameReservedByWaitingJobIsLeft()
{
    // A job still waiting (here one writing into this folder from elsewhere) has
    // planned "clip.png"; the input of that name goes to the Trash first.
    const QString elsewhere = write("elsewhere/clip.png", 1000);
    // Created before "clip.png" is written to the folder, so the name is still free and the job
    // plans exactly that one.
    JobPtr waiting = Job::create(QUrl::fromLocalFile(elsewhere), OutputType(OutputType::Image {}), OutputFolder::custom,
                                 m_dir->path(), QString(), QString(), false);
    const QString planned = m_dir->filePath("clip.png");
    QCOMPARE(waiting->outputFileURL().toLocalFile(), planned);
    const QString input = write("clip.png", 1000);
    JobPtr job = imageJob(input, OutputFolder::same, {}, true);
    const QString output = job->outputFileURL().toLocalFile();
    QCOMPARE(QFileInfo(output).fileName(), QString("clip 1.png"));
    write("clip 1.png", 300);
    job->setTotalTime(1); // processed, as the run loop records it
    JobFileOperations::finalizeJobFiles(*job);
    QVERIFY(!QFileInfo::exists(planned)); // trashed, and the name left to the waiting job
    // The name is free on disk by now, yet the output stays at "clip 1.png": a free path alone is
    // not enough, as no other job may have planned it.
    QCOMPARE(job->outputFileURL().toLocalFile(), output);
    QCOMPARE(QFileInfo(output).size(), 300);
}

// Each row holds back the removal for one reason. The failed job has a good size of 300, so only
// the failure counts; 1000 bytes is no saving; 0 bytes is smaller than the input but no usable
// result.
void TestJobFileOperations::removeInputSkippedOnFailureOrKeptOriginal_data()
{
    QTest::addColumn<bool>("failed");
    QTest::addColumn<qint64>("outputSize");
    QTest::newRow("failed") << true << qint64(300);
    QTest::newRow("kept original") << false << qint64(1000);
    QTest::newRow("empty output") << false << qint64(0);
}

void TestJobFileOperations::removeInputSkippedOnFailureOrKeptOriginal()
{
    QFETCH(bool, failed);
    QFETCH(qint64, outputSize);
    const QString input = write("in.png", 1000);
    JobPtr job = imageJob(input, OutputFolder::nested, {}, true);
    write("compressed/in.png", outputSize);
    if (failed)
        job->setFailure(Failure {FailureKind::other, QString("failed")});
    JobFileOperations::finalizeJobFiles(*job);
    QVERIFY(QFileInfo::exists(input));
    // Existence alone would not prove the point, since an output moved to this path would also
    // exist. In the failed and empty rows it would show 300 or 0 bytes instead.
    QCOMPARE(QFileInfo(input).size(), 1000);
}

void TestJobFileOperations::convertedInputCopyIsDeleted()
{
    const QString original = write("photo.heic", 5000);
    JobPtr job = imageJob(original);
    // Stand in for the converter: a private temporary JPEG copy.
    QTemporaryDir temporary;
    // Deleting the folder is left to finalizeJobFiles, so the object must not claim it as well
    // when it goes out of scope.
    temporary.setAutoRemove(false);
    const QString copy = temporary.filePath("photo.jpg");
    QFile::copy(original, copy);
    // Mind the direction: the "tmp" URL holds the user's original, and the input URL holds the
    // temporary copy. finalizeJobFiles has to put the original back as the input and delete only
    // the copy.
    job->setTmpInputFileURL(QUrl::fromLocalFile(original));
    job->setInputFileURL(QUrl::fromLocalFile(copy));
    // No output file was written, and the copy must be cleaned up all the same.
    JobFileOperations::finalizeJobFiles(*job);
    QCOMPARE(job->inputFileURL().toLocalFile(), original);
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(!QFileInfo::exists(temporary.path())); // its private folder went with it
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
    // The copy is deleted outright; only files of the user belong in the Trash.
    QVERIFY(QDir(trash).entryList({"photo.jpg*"}, QDir::Files).isEmpty());
}

void TestJobFileOperations::tagsCopiedAndMerged()
{
    const QString input = write("a.png", 1000);
    JobPtr job = imageJob(input);
    const QString output = write("a 1.png", 10);
    QVERIFY(FileAttributes::setTags(input, {"Work"}));
    JobFileOperations::copyFinderTags(*job);
    QCOMPARE(FileAttributes::tags(output), QStringList {"Work"});

    // Off, or no list: nothing added.
    m_defaults->setValue("defaultFinderTags", "[\"Red\",\"Work\"]");
    JobFileOperations::applyDefaultFinderTags(*job, m_manager->runContext());
    QCOMPARE(FileAttributes::tags(output), QStringList {"Work"});
    m_defaults->setValue("applyFinderTagsAfterCompress", true);
    JobFileOperations::applyDefaultFinderTags(*job, m_manager->runContext());
    // Present tags keep their place and only new ones are appended: "Work" plus the list Red, Work
    // gives Work, Red, with no second "Work".
    QCOMPARE(FileAttributes::tags(output), QStringList({"Work", "Red"}));
    // An unreadable list counts as none.
    m_defaults->setValue("defaultFinderTags", "[\"Blue\"");
    JobFileOperations::applyDefaultFinderTags(*job, m_manager->runContext());
    QCOMPARE(FileAttributes::tags(output), QStringList({"Work", "Red"}));
}

void TestJobFileOperations::datesFollowSettings()
{
    const QString input = write("a.png", 1000);
    const QDateTime old = QDateTime::fromString("2010-06-01T12:00:00Z", Qt::ISODate);
    // The date has to be set before the job is created, because the job remembers the dates it
    // finds at that moment.
    FileDates::setFileDates(std::nullopt, old, input);
    JobPtr job = imageJob(input); // dates are read now
    const QString output = write("a 1.png", 10);
    // The output was written just now, so its date is far from 2010 and the two checks below can
    // tell a retained date from an untouched one.
    const QDateTime fresh = QFileInfo(output).lastModified();
    JobFileOperations::applyRetainedDates(*job, m_manager->runContext());
    QCOMPARE(QFileInfo(output).lastModified(), fresh);
    m_defaults->setValue("retainModificationDate", true);
    JobFileOperations::applyRetainedDates(*job, m_manager->runContext());
    QCOMPARE(QFileInfo(output).lastModified(), old);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestJobFileOperations)
#include "tst_jobfileoperations.moc"
