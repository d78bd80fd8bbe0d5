/*
 * Runs compression jobs that are set up to fail and checks what kind of failure each one reports.
 * A slot prepares one bad input, tool or output folder in the case's folder, makes a job from it,
 * gives it to the manager with setJobs() and waits for the run to end. The failure is then read
 * from the job, and where the test asks for it also from the shared status store and the captured
 * log. Tools are replaced by writing the path of a script into the settings, which has to happen
 * before the run starts.
 */
#include "jobs/filestatusstore.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobprocessor.h"
#include "jobs/untakenfiles.h"
#include "platform/defaults.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/logcapture.h"
#include "support/privatesessionbus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// Lets OutputType be a column of the test tables, whose cells are stored through Qt's meta-type
// system.
Q_DECLARE_METATYPE(OutputType)

// Real failures through the main queue: each job fails where it fails, and the
// kind of that failure reaches the job, the file's status and the program's log,
// whatever the failure's words are.
class TestFailureKinds : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestFailureKinds()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachFailureCarriesItsKind_data();
    void eachFailureCarriesItsKind();
    void cancelIsAKindOfItsOwn();
    void contentOfAnotherFormatFailsAlikeOnEveryRoute_data();
    void contentOfAnotherFormatFailsAlikeOnEveryRoute();
    void whatIsNoFileFailsAsSuch_data();
    void whatIsNoFileFailsAsSuch();
    void aFileOfAKindNotTakenGetsNoContainer_data();
    void aFileOfAKindNotTakenGetsNoContainer();

private:
    // An executable script in the case's folder named like the tool it stands in for.
    QString standIn(const QString &name, const QByteArray &script);
};

void TestFailureKinds::initTestCase()
{
    setUpProgram();
}

// Qt Test calls this before each row of a data-driven slot, not once per slot, so every row gets
// its own setUpCase() and tearDownCase().
void TestFailureKinds::init()
{
    setUpCase();
}

void TestFailureKinds::cleanup()
{
    // The limit is static and outlives the job that ran under it. It is put back here rather than
    // at the end of the stall row, because a failed QVERIFY leaves a slot early, and before
    // tearDownCase() for the same reason.
    JobProcessor::setTimeoutMs(-1);
    QVERIFY(tearDownCase());
}

// Each caller checks the result for an empty path before it goes into the settings, so a script
// that could not be written stops the test there instead of showing up later as a wrong failure
// kind.
QString TestFailureKinds::standIn(const QString &name, const QByteArray &script)
{
    return Fixtures::standInTool(m_dir->path(), name, script);
}

// The word in "what" selects a branch of the test by plain string comparison, so a new row needs a
// branch of the same name.
void TestFailureKinds::eachFailureCarriesItsKind_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<FailureKind>("kind");
    // The kind in the log's words, which stay the same in every language.
    QTest::addColumn<QString>("logged");
    QTest::newRow("input removed after it was added") << "gone" << FailureKind::missingInput << "input missing";
    QTest::newRow("input removed while ffmpeg runs")
        << "gone while running" << FailureKind::missingInput << "input missing";
    QTest::newRow("a text file") << "text" << FailureKind::unsupported << "unsupported";
    QTest::newRow("ffmpeg path names a program that cannot start")
        << "unstartable" << FailureKind::missingTool << "program missing";
    QTest::newRow("pngquant path names another program")
        << "wrong name" << FailureKind::missingTool << "program missing";
    QTest::newRow("a video that is noise") << "noise" << FailureKind::damaged << "damaged";
    QTest::newRow("an image without a single byte") << "empty" << FailureKind::empty << "empty";
    QTest::newRow("ffmpeg dies of a signal") << "crash" << FailureKind::crashed << "crashed";
    QTest::newRow("ffmpeg never ends") << "stall" << FailureKind::stalled << "stalled";
    QTest::newRow("Ghostscript leaves out pages") << "pages" << FailureKind::pagesLost << "pages lost";
    QTest::newRow("output folder through a file") << "folder" << FailureKind::notSaved << "not saved";
    QTest::newRow("copy-protected book") << "drm" << FailureKind::protectedBook << "copy-protected";
    QTest::newRow("MP3 of a silent video") << "silent" << FailureKind::noAudio << "no audio";
    QTest::newRow("transparency into MP4") << "alpha" << FailureKind::transparency << "transparency";
}

// Makes one job per row and runs it alone, then expects the same failure in three places: the job,
// the stored status and the log. The log is compared as a whole list, so a second line with
// "Failed: " breaks the row just as a missing one does. The text goes through simplified() there
// because a message may span several lines while its log entry is one.
void TestFailureKinds::eachFailureCarriesItsKind()
{
    QFETCH(QString, what);
    QFETCH(FailureKind, kind);
    QFETCH(QString, logged);
    const QString dir = m_dir->path();
    JobPtr j;
    if (what == "gone") {
        const QString input = Fixtures::makeImage(dir, "photo.jpg");
        j = job(input, image());
        // The job is made while the picture still exists. Removing it only now leaves the queue to
        // find out that it is gone.
        QVERIFY(QFile::remove(input));
    } else if (what == "gone while running") {
        // The file is there when the job starts and gone when ffmpeg gives up on it.
        const QString ffmpeg = standIn("ffmpeg",
                                       "#!/bin/sh\nwhile [ $# -gt 1 ]; do\n"
                                       "  [ \"$1\" = -i ] && rm -f \"$2\"\n  shift\ndone\nexit 1\n");
        // The script shifts through its arguments and deletes whatever follows -i. With "-i
        // photo.jpg out.jpg" the first pass removes photo.jpg, two shifts leave one argument, the
        // loop ends and the script exits with 1. Stopping at one argument means that $2 exists
        // whenever it is looked at.
        QVERIFY(!ffmpeg.isEmpty());
        m_defaults->setValue("ffmpegPath", ffmpeg);
        j = job(Fixtures::makeImage(dir, "photo.jpg"), image());
    } else if (what == "empty") {
        QVERIFY(Fixtures::writeFile(m_dir->filePath("empty.png"), {}));
        j = job(m_dir->filePath("empty.png"), image());
    } else if (what == "text") {
        QVERIFY(Fixtures::writeFile(m_dir->filePath("notes.txt"), "some words"));
        j = job(m_dir->filePath("notes.txt"), image());
    } else if (what == "unstartable" || what == "crash" || what == "stall") {
        // The first script is present and executable, yet cannot start because its interpreter
        // does not exist. The second ends by a signal sent to its own shell, not by an exit code.
        // The third uses exec so that sleep takes over the shell's process: ending that process
        // ends the sleep too, and no child stays behind.
        const QByteArray script = what == "unstartable" ? "#!/nonexistent/interpreter\n"
            : what == "crash"                           ? "#!/bin/sh\nkill -SEGV $$\n"
                                                        : "#!/bin/sh\nexec sleep 600\n";
        const QString ffmpeg = standIn("ffmpeg", script);
        QVERIFY(!ffmpeg.isEmpty());
        m_defaults->setValue("ffmpegPath", ffmpeg);
        // Without a short limit this row would wait on a sleep of 600 seconds. It has to be set
        // before the run starts.
        if (what == "stall")
            JobProcessor::setTimeoutMs(1000);
        j = job(Fixtures::makeImage(dir, "photo.jpg"), image());
    } else if (what == "wrong name") {
        // This script starts and exits with 0, so neither a failed start nor an error code gives
        // it away. The row turns on the setting for pngquant naming a program called optipng.
        const QString other = standIn("optipng", "#!/bin/sh\nexit 0\n");
        QVERIFY(!other.isEmpty());
        m_defaults->setValue("pngquantPath", other);
        j = job(Fixtures::makeImage(dir, "shot.png"), image());
    } else if (what == "noise") {
        // The name says video, but 4096 times the letter x holds no structure that a demuxer could
        // recognise.
        QVERIFY(Fixtures::writeFile(m_dir->filePath("clip.mp4"), QByteArray(4096, 'x')));
        j = job(m_dir->filePath("clip.mp4"), OutputType(OutputType::Video {}));
    } else if (what == "pages") {
        const QString input = Fixtures::makePdf(dir, "report.pdf", 3, false);
        // Ghostscript stops after the first page when given -dLastPage=1, so a run that looks
        // successful yields fewer pages than the report has.
        const QString gs = Fixtures::recordingTool(dir, "gs", m_dir->filePath("gs-starts"), {"-dLastPage=1"});
        QVERIFY(!input.isEmpty() && !gs.isEmpty());
        m_defaults->setValue("ghostscriptPath", gs);
        j = job(input, OutputType(OutputType::PdfCompress {}));
    } else if (what == "folder") {
        // plain.txt is a regular file, so no folder can be made beneath it. Unlike a folder
        // without write permission, this also fails when the tests run as root.
        QVERIFY(Fixtures::writeFile(m_dir->filePath("plain.txt"), "plain"));
        j = Job::create(QUrl::fromLocalFile(Fixtures::makeImage(dir, "photo.jpg")), image(), OutputFolder::custom,
                        m_dir->filePath("plain.txt/out"), QString(), QString(), false);
    } else if (what == "drm") {
        // The chapter is ordinary readable markup. What marks the book as protected is
        // META-INF/encryption.xml, whose CipherReference names that chapter.
        const QString book = Fixtures::makeEpub(
            dir, "book.epub",
            {{"OEBPS/chapter.xhtml", "<html><body><p>Text.</p></body></html>"},
             {"META-INF/encryption.xml",
              "<encryption><EncryptedData><CipherData><CipherReference URI=\"OEBPS/chapter.xhtml\"/>"
              "</CipherData></EncryptedData></encryption>"}});
        QVERIFY(!book.isEmpty());
        j = job(book, OutputType(OutputType::EpubCompress {}));
    } else if (what == "silent" || what == "alpha") {
        const QString clip = Fixtures::makeVideo(dir, "clip.mp4", 1.0, {160, 120}, what == "silent" ? 0 : 1);
        QVERIFY(!clip.isEmpty());
        // Both rows claim to have sound, so for the silent clip the flag cannot be the source of
        // the failure: it has to come from the clip itself.
        OutputType::Video video;
        video.hasAudio = true; // as the window may believe before it has looked
        if (what == "silent")
            video.videoFormat = VideoFormat::mp3;
        else
            video.preserveTransparency = true;
        j = job(clip, OutputType(video));
    }
    // Also catches a row whose word matched none of the branches above.
    QVERIFY(j);
    const QString statusPath = j->inputFileURL().toLocalFile();
    // Has to be listening before the run starts, or the line about the failure could be missed.
    LogCapture log;
    QVERIFY(log.isActive());
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    const std::optional<Failure> failure = j->failure();
    // Leaves the slot when there is no failure, so the reads through the optional below happen
    // only when it holds a value.
    QVERIFY2(failure, "the job did not fail");
    QVERIFY(!failure->text.isEmpty());
    QCOMPARE(failure->kind, kind);
    // error() gives the failure's text without its kind, and the two must not drift apart.
    QCOMPARE(j->error(), std::optional<QString>(failure->text));
    // The file's status in the list carries the same failure.
    const std::optional<FileStatus> status = FileStatusStore::shared().status(QUrl::fromLocalFile(statusPath));
    QVERIFY(status);
    QCOMPARE(status->kind(), FileStatus::Kind::Failed);
    QCOMPARE(status->failureKind(), kind);
    QCOMPARE(status->message(), failure->text);
    // The log line names the same kind.
    QCOMPARE(log.linesContaining("Failed: "),
             QStringList(QString("Failed: \"%1\" (%2): %3").arg(statusPath, logged, failure->text.simplified())));
}

// Cancels a run while the first of two jobs has its tool at work. The first must end as cancelled,
// with a text of its own, and the second must stay without a failure.
void TestFailureKinds::cancelIsAKindOfItsOwn()
{
    // A stand-in ffmpeg that says it started and then works for ever.
    const QString marker = m_dir->filePath("started");
    // The marker is written before exec, since nothing after exec in the script would run. The
    // quotes keep a path with spaces in one piece.
    const QString ffmpeg = standIn("ffmpeg", "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\nexec sleep 600\n");
    QVERIFY(!ffmpeg.isEmpty());
    m_defaults->setValue("ffmpegPath", ffmpeg);
    const JobPtr first = job(Fixtures::makeImage(m_dir->path(), "first.jpg"), image());
    const JobPtr second = job(Fixtures::makeImage(m_dir->path(), "second.jpg"), image());
    m_manager->setJobs({first, second});
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    // Waits until the tool itself is running, with events still being handled. Cancelling right
    // after start() could hit the job before ffmpeg was launched, which is another case.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 60000);
    m_manager->cancel();
    // wait() counts only signals that arrive during the wait, so the test relies on runEnded
    // coming from the event loop after cancel() has returned.
    QVERIFY(ended.wait(60000));
    QVERIFY(first->failure());
    QCOMPARE(first->failure()->kind, FailureKind::cancelled);
    QVERIFY(!first->failure()->text.isEmpty());
    // The job after it never ran: it neither failed nor succeeded.
    QCOMPARE(second->failure(), std::nullopt);
}

void TestFailureKinds::contentOfAnotherFormatFailsAlikeOnEveryRoute_data()
{
    QTest::addColumn<QString>("name");
    // This is the extension of the source picture, not the file's bytes: "jpg" makes source.jpg,
    // which is then renamed to the row's name. An empty value asks for a file of plain words
    // instead.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<OutputType>("type");
    QTest::newRow("JPEG named .png, to pngquant") << "photo.png" << QByteArray("jpg") << image();
    QTest::newRow("JPEG named .gif, to gifski")
        << "photo.gif" << QByteArray("jpg") << OutputType(OutputType::GifCompress {});
    QTest::newRow("JPEG named .pdf, to Ghostscript")
        << "photo.pdf" << QByteArray("jpg") << OutputType(OutputType::PdfCompress {});
    QTest::newRow("JPEG named .epub, to the book compressor")
        << "photo.epub" << QByteArray("jpg") << OutputType(OutputType::EpubCompress {});
    QTest::newRow("text named .jpg, to ffmpeg") << "notes.jpg" << QByteArray() << image();
}

// Every reader fails its own way on content it was not made for (pngquant and
// gifski in their words, Ghostscript's page count, the book's unpacker): the job
// says the same for each.
void TestFailureKinds::contentOfAnotherFormatFailsAlikeOnEveryRoute()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(OutputType, type);
    const QString dir = m_dir->path();
    const QString input = m_dir->filePath(name);
    if (content.isEmpty())
        QVERIFY(Fixtures::writeFile(input, "some words, no picture"));
    else
        QVERIFY(QFile::rename(Fixtures::makeImage(dir, "source." + content, {320, 240}), input));
    // Kept from before the run, to show at the end that the input was not rewritten.
    const QByteArray bytes = Fixtures::readFile(input);
    const JobPtr j = job(input, type);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QCOMPARE(j->failure(),
             std::optional<Failure>(
                 Failure {FailureKind::damaged,
                          QString("“%1” cannot be read: its data is damaged or is not what its name says").arg(name)}));
    // Nothing was written beside the input, and the input is as it was.
    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    // The listing includes hidden files, so a forgotten temporary file with a leading dot counts
    // as well. The settings file says nothing about the job's output and is taken out; for the
    // first row only photo.png may then remain.
    left.removeOne("settings.conf");
    QCOMPARE(left, QStringList(name));
    QCOMPARE(Fixtures::readFile(input), bytes);
}

// The names all carry extensions of videos or images, so the refusal has to come from what lies at
// the path and not from its name.
void TestFailureKinds::whatIsNoFileFailsAsSuch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("asImage");
    QTest::newRow("FIFO named .mp4") << "clip.mp4"
                                     << "fifo" << false;
    QTest::newRow("socket named .mp4") << "clip.mp4"
                                       << "socket" << false;
    // The link has to be followed to see that a device is behind it. Reading /dev/zero never
    // reaches an end, so a job that began to read would not finish by itself.
    QTest::newRow("link to /dev/zero named .mp4") << "clip.mp4"
                                                  << "zero" << false;
    QTest::newRow("folder named .mp4") << "clip.mp4"
                                       << "folder" << false;
    QTest::newRow("FIFO named .tiff, as an image") << "scan.tiff"
                                                   << "fifo" << true;
    QTest::newRow("link to /dev/zero named .jpg, as an image") << "photo.jpg"
                                                               << "zero" << true;
    QTest::newRow("folder named .png, as an image") << "shot.png"
                                                    << "folder" << true;
}

// A FIFO, socket, device or folder is there, and no file to compress: the job
// says so, and nothing waits on it (a FIFO without a writer would hold a reader).
void TestFailureKinds::whatIsNoFileFailsAsSuch()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    QFETCH(bool, asImage);
    const QString path = m_dir->filePath(name);
    QVERIFY(Fixtures::makeNonFile(path, what));
    const JobPtr j = job(path, asImage ? image() : OutputType(OutputType::Video {}));
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    const std::optional<Failure> failure = j->failure();
    QVERIFY2(failure, "the job did not fail");
    QCOMPARE(failure->kind, FailureKind::notAFile);
    QCOMPARE(failure->text, QString("“%1” is not a file Tidalbyte can compress").arg(name));
}

// All rows share the same content and differ only in name, including one without any extension.
void TestFailureKinds::aFileOfAKindNotTakenGetsNoContainer_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("text") << "notes.txt";
    QTest::newRow("sound") << "song.wma";
    QTest::newRow("no extension") << "README";
}

// A file handed over by a link or "open with" that is of no kind taken fails as
// unsupported, and the log tells of no container chosen for it.
void TestFailureKinds::aFileOfAKindNotTakenGetsNoContainer()
{
    QFETCH(QString, name);
    const QString input = m_dir->filePath(name);
    QVERIFY(Fixtures::writeFile(input, "a few words"));
    const JobPtr j = UntakenFiles::makeJob(QUrl::fromLocalFile(input), OutputFolder::same, {}, {}, {});
    LogCapture log;
    QVERIFY(log.isActive());
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->text, QString("File format is not supported"));
    QCOMPARE(log.linesContaining("cannot hold the compressed video"), QStringList());
    // The job's text says "not supported", so this match comes from the word for the kind in the
    // log, and it must appear in exactly one line.
    QCOMPARE(log.linesContaining("unsupported").size(), 1);
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestFailureKinds)
#include "tst_failurekinds.moc"
