#include "ai/airenamingmanager.h"
#include "core/filehelpers.h"
#include "jobs/jobmanager.h"
#include "monitoring/folderwatchworker.h"
#include "monitoring/watcher.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"
#include "platform/foreignname.h"
#include "support/fixtures.h"
#include "support/logcapture.h"
#include "support/loopbackhttpserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <cstdio>

namespace {

WatchSetting ruleFor(const QString &folder, WatchSetting::FileType type = WatchSetting::FileType::all)
{
    WatchSetting rule;
    rule.folder = folder;
    rule.fileType = type;
    return rule;
}

QStringList inputNames(const QList<JobPtr> &jobs)
{
    QStringList names;
    for (const JobPtr &job : jobs)
        names << QFileInfo(job->inputFileURL().toLocalFile()).fileName();
    names.sort();
    return names;
}

} // namespace

// The watched-folder manager over real inotify events in temporary folders.
class TestWatcher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void foldersFromTheDepthSetting_data();
    void foldersFromTheDepthSetting();
    void absentFieldsReadAsTheirDefaults();
    void videoJobsWithTheRulesOwnOptions_data();
    void videoJobsWithTheRulesOwnOptions();
    void nameTemplateFallsBackToTheGlobalOne();

    void copiedFileBecomesOneJobWithTheRulesOptions();
    void kindsThatRulesTake();
    void picturesOfKindsNotTakenFailInTheirRun();
    void slowWriterGivesOneJobAfterItCloses();
    void arrivalByRenameFromATemporaryName();
    void renamedInputIsNotTakenAgain();
    void subfolderDepthIsWatched();
    void subfolderThatAppearsIsWatched_data();
    void subfolderThatAppearsIsWatched();
    void queueOutputsAreNotInputs();
    void removedRuleTakesNothing();
    void restartPicksUpWhatArrivedMeanwhile();
    void whatIsNoFileIsOnlyLogged();
    void pathsPastTheLimitAreLogged();
    void foldersThatAppearPastTheLimitAreSaid();
    void namesNoLinkReachesAreSaid();
    void deletedFolderIsReportedOnceAndWatchedAgain();
    void jobsWithinTheQuietPeriodGoTogether();
    void outputIntoTheWatchedFolderIsNeverCompressedAgain();
    void aStreamOfDropsNeverTakesItsOwnOutputs();
    void gifsKeepWithinTheRulesSize_data();
    void gifsKeepWithinTheRulesSize();

private:
    // Starts monitoring these rules (stored first) and waits until the folders are watched.
    void start(const QList<WatchSetting> &rules);
    // Every job handed on until `quietMs` pass without a hand-off (first waiting up to `firstMs`).
    QList<JobPtr> collect(int firstMs = 8000, int quietMs = 2500);
    // Every job handed on once at least `count` came (or two minutes passed),
    // then until `quietMs` pass without another: a video's probe on a busy
    // machine may take longer than the usual quiet time.
    QList<JobPtr> collectAtLeast(int count, int quietMs = 2500);
    QString folder(const QString &name);

    QTemporaryDir m_dir;
    std::unique_ptr<Watcher> m_watcher;
    QList<QList<JobPtr>> m_batches;
    QList<JobPtr> m_queueJobs; // what a fake queue holds
    int m_case = 0;
};

void TestWatcher::initTestCase()
{
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    Fixtures::setToolPaths(Defaults::shared());
    // As the application does at start: finished outputs go to the AI renaming.
    OutputRenamer::install(&AIRenamingManager::shared());
}

void TestWatcher::init()
{
    ++m_case;
    m_batches.clear();
    m_queueJobs.clear();
    Defaults::shared().remove("outputFileNameFormat");
    m_watcher = std::make_unique<Watcher>(Defaults::shared());
    m_watcher->setJobSink([this](const QList<JobPtr> &jobs) { m_batches << jobs; });
    m_watcher->addOutputSource([this] { return m_queueJobs; });
}

void TestWatcher::cleanup()
{
    m_watcher.reset();
}

QString TestWatcher::folder(const QString &name)
{
    const QString path = m_dir.filePath(QString("case%1/%2").arg(m_case).arg(name));
    QDir().mkpath(path);
    return path;
}

void TestWatcher::start(const QList<WatchSetting> &rules)
{
    WatchSettingStore::write(Defaults::shared(), rules);
    QSignalSpy started(m_watcher.get(), &Watcher::monitoringStarted);
    m_watcher->startMonitoring(WatchSettingStore::read(Defaults::shared()));
    QVERIFY(started.wait(10000));
}

QList<JobPtr> TestWatcher::collect(int firstMs, int quietMs)
{
    QSignalSpy dispatched(m_watcher.get(), &Watcher::jobsDispatched);
    if (m_batches.isEmpty())
        dispatched.wait(firstMs);
    while (dispatched.wait(quietMs)) { }
    QList<JobPtr> all;
    for (const QList<JobPtr> &batch : std::as_const(m_batches))
        all << batch;
    return all;
}

QList<JobPtr> TestWatcher::collectAtLeast(int count, int quietMs)
{
    QSignalSpy dispatched(m_watcher.get(), &Watcher::jobsDispatched);
    const auto handedOn = [this] {
        qsizetype jobs = 0;
        for (const QList<JobPtr> &batch : std::as_const(m_batches))
            jobs += batch.size();
        return jobs;
    };
    const QDeadlineTimer deadline(120000);
    while (handedOn() < count && !deadline.hasExpired())
        dispatched.wait(1000);
    while (dispatched.wait(quietMs)) { }
    QList<JobPtr> all;
    for (const QList<JobPtr> &batch : std::as_const(m_batches))
        all << batch;
    return all;
}

void TestWatcher::foldersFromTheDepthSetting_data()
{
    QTest::addColumn<QVariant>("processing"); // invalid: absent
    QTest::addColumn<QVariant>("limit");
    QTest::addColumn<QStringList>("watched");
    const QVariant absent;
    QTest::newRow("absent") << absent << absent << QStringList {"."};
    QTest::newRow("none") << QVariant("none") << QVariant(5) << QStringList {"."};
    QTest::newRow("custom 2") << QVariant("custom") << QVariant(2) << QStringList {".", "a", "b"};
    QTest::newRow("custom without a limit") << QVariant("custom") << absent << QStringList {"."};
    QTest::newRow("custom 0") << QVariant("custom") << QVariant(0) << QStringList {};
    QTest::newRow("all") << QVariant("all") << absent << QStringList {".", "a", "a/deep", "a/deep/deeper", "b"};
}

void TestWatcher::foldersFromTheDepthSetting()
{
    QFETCH(QVariant, processing);
    QFETCH(QVariant, limit);
    QFETCH(QStringList, watched);
    const QString root = folder("tree");
    for (const char *sub : {"a/deep/deeper", "b", ".hidden/inner"})
        QDir().mkpath(root + "/" + sub);
    WatchSetting rule = ruleFor(root);
    rule.subfolderProcessing
        = processing.isValid() ? fromRawValue<SubfolderProcessing>(processing.toString()) : std::nullopt;
    rule.subfolderProcessingLimit = limit.isValid() ? std::optional<qint64>(limit.toInt()) : std::nullopt;
    QStringList relative;
    for (const QString &path : FolderWatchWorker::foldersToWatch(rule))
        relative << QDir(root).relativeFilePath(path);
    relative.sort();
    QCOMPARE(relative, watched);
}

void TestWatcher::absentFieldsReadAsTheirDefaults()
{
    QJsonObject bare = ruleFor("/in").toJson();
    for (const char *key : {"imageFormat", "videoDimension", "videoDimensionValue", "imageSize", "imageSizeValue",
                            "removeFileAfterCompression", "nestedFolderName"})
        bare.remove(key);
    const std::optional<WatchSetting> rule = WatchSetting::fromJson(bare);
    QVERIFY(rule);
    const auto video = Watcher::outputTypeForSetting(FileType::video(), *rule, false);
    QVERIFY(video && video->video());
    QCOMPARE(video->video()->videoDimension, VideoDimension::same);
    QCOMPARE(video->video()->videoDimensionValue, 1920);
    QCOMPARE(video->video()->hasAudio, false);
    QCOMPARE(video->video()->preserveTransparency, false);
    QCOMPARE(video->video()->videoQuality, VideoQuality::high());
    const auto image = Watcher::outputTypeForSetting(FileType::image(ImageType::png), *rule, true);
    QVERIFY(image && image->image());
    QCOMPARE(image->image()->imageFormat, ImageFormat::same);
    QCOMPARE(image->image()->imageSize, ImageSize::same);
    QCOMPARE(image->image()->imageSizeValue, 100);
    QVERIFY(!Watcher::outputTypeForSetting(FileType::gif(), *rule, false));
    QVERIFY(!Watcher::outputTypeForSetting(FileType::pdf(), *rule, false));

    // Nested without a folder name writes into "compressed"; inputs are never removed.
    WatchSetting nested = *rule;
    nested.outputFolder = OutputFolder::nested;
    const QString input = Fixtures::makeImage(folder("in"), "photo.png");
    const JobPtr job = Watcher::buildJobForFile(input, nested, QString());
    QVERIFY(job);
    QCOMPARE(QFileInfo(job->outputFileURL().toLocalFile()).dir().dirName(), "compressed");
    QVERIFY(!job->removeInputFile());
}

void TestWatcher::videoJobsWithTheRulesOwnOptions_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("gif: a GIF at the rule's quality")
        << "gif" << QVariantMap {{"kind", "gif"}, {"quality", "Medium"}, {"fps", 30}, {"dimension", "same"}};
    QTest::newRow("webm: the rule's video options")
        << "webm"
        << QVariantMap {{"kind", "video"},     {"quality", "Medium"}, {"format", "webm"}, {"dimension", "HD"},
                        {"removeAudio", true}, {"hasAudio", false},   {"target", 0},      {"transparency", false}};
}

void TestWatcher::videoJobsWithTheRulesOwnOptions()
{
    QFETCH(QString, format);
    QFETCH(QVariantMap, expected);
    // The main window's options must not leak into a rule's jobs.
    Defaults::shared().setValue("videoGifQuality", "Acceptable");
    Defaults::shared().setValue("videoGifDimension", "half");
    Defaults::shared().setValue("videoTargetFileSize", 1000000.0);
    WatchSetting rule = ruleFor("/in", WatchSetting::FileType::video);
    rule.videoFormat = *fromRawValue<VideoFormat>(format);
    rule.videoQuality = VideoQuality::medium();
    rule.videoDimension = VideoDimension::HD;
    rule.removeAudio = true;
    rule.preserveTransparency = true;
    const std::optional<OutputType> type = Watcher::outputTypeForSetting(FileType::video(), rule, false);
    QVERIFY(type);
    QVariantMap got;
    if (const OutputType::Gif *gif = type->gif())
        got = {{"kind", "gif"},
               {"quality", gif->gifQuality.rawValue()},
               {"fps", gif->fpsValue},
               {"dimension", rawValue(gif->dimension)}};
    else if (const OutputType::Video *video = type->video())
        got = {{"kind", "video"},
               {"quality", video->videoQuality.rawValue()},
               {"format", rawValue(video->videoFormat)},
               {"dimension", rawValue(video->videoDimension)},
               {"removeAudio", video->removeAudio},
               {"hasAudio", video->hasAudio},
               {"target", video->targetFileSize},
               {"transparency", video->preserveTransparency}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(got.value(it.key()).toString(), it.value().toString());
}

void TestWatcher::nameTemplateFallsBackToTheGlobalOne()
{
    const QString input = Fixtures::makeImage(folder("in"), "photo.png");
    WatchSetting rule = ruleFor(QFileInfo(input).path());
    rule.outputFolder = OutputFolder::nested;
    rule.outputFileNameFormat = QString();
    QCOMPARE(QFileInfo(Watcher::buildJobForFile(input, rule, "-global")->outputFileURL().toLocalFile()).fileName(),
             "photo-global.png");
    rule.outputFileNameFormat = std::nullopt;
    QCOMPARE(QFileInfo(Watcher::buildJobForFile(input, rule, "-global")->outputFileURL().toLocalFile()).fileName(),
             "photo-global.png");
    rule.outputFileNameFormat = "-own";
    QCOMPARE(QFileInfo(Watcher::buildJobForFile(input, rule, "-global")->outputFileURL().toLocalFile()).fileName(),
             "photo-own.png");
}

void TestWatcher::copiedFileBecomesOneJobWithTheRulesOptions()
{
    const QString watched = folder("watched");
    WatchSetting rule = ruleFor(watched, WatchSetting::FileType::image);
    rule.imageQuality = ImageQuality::medium;
    rule.imageFormat = ImageFormat::webp;
    rule.imageSize = ImageSize::maxWidth;
    rule.imageSizeValue = 40;
    rule.outputFolder = OutputFolder::nested;
    rule.nestedFolderName = "small";
    rule.outputFileNameFormat = "-min";
    rule.fileSettleSeconds = 0;
    start({rule});
    const QString source = Fixtures::makeImage(folder("elsewhere"), "photo.png");
    QVERIFY(QFile::copy(source, watched + "/photo.png"));

    const QList<JobPtr> jobs = collect();
    QCOMPARE(inputNames(jobs), QStringList {"photo.png"});
    const OutputType::Image *image = jobs[0]->outputType().image();
    QVERIFY(image);
    QCOMPARE(image->imageQuality, ImageQuality::medium);
    QCOMPARE(image->imageFormat, ImageFormat::webp);
    QCOMPARE(image->imageSize, ImageSize::maxWidth);
    QCOMPARE(image->imageSizeValue, 40);
    QCOMPARE(jobs[0]->outputFileURL().toLocalFile(), watched + "/small/photo-min.webp");
}

void TestWatcher::kindsThatRulesTake()
{
    const QString all = folder("all"), videos = folder("videos"), images = folder("images");
    start(
        {ruleFor(all), ruleFor(videos, WatchSetting::FileType::video), ruleFor(images, WatchSetting::FileType::image)});
    // GIF, PDF and EPUB are never taken, whatever the rule says.
    Fixtures::makeAnimatedGif(all, "anim.gif");
    Fixtures::makePdf(all, "doc.pdf", 1, false);
    Fixtures::makeEpub(all, "book.epub", {{"OEBPS/a.xhtml", "<html/>"}});
    Fixtures::makeImage(all, "still.png");
    QFile notes(all + "/notes.txt");
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("text") > 0);
    notes.close();
    Fixtures::makeImage(videos, "still.png");
    Fixtures::makeVideo(videos, "clip.mp4", 0.3, {64, 48});
    Fixtures::makeVideo(images, "clip.mp4", 0.3, {64, 48});
    Fixtures::makeImage(images, "photo.jpg");

    const QList<JobPtr> jobs = collectAtLeast(3);
    QStringList paths;
    for (const JobPtr &job : jobs)
        paths << QDir(m_dir.path()).relativeFilePath(job->inputFileURL().toLocalFile()).section('/', 1);
    paths.sort();
    QCOMPARE(paths, (QStringList {"all/still.png", "images/photo.jpg", "videos/clip.mp4"}));
    for (const JobPtr &job : jobs) {
        if (const OutputType::Video *video = job->outputType().video())
            QCOMPARE(video->hasAudio, true); // the probe ran for the video
    }
}

// Drawings, layered documents, DjVu pages and camera raws are named as pictures
// and not taken: landing in a folder watched for pictures, each makes a job that
// fails in its run as "not supported", as on every other way in. A video rule
// and other files still take nothing.
void TestWatcher::picturesOfKindsNotTakenFailInTheirRun()
{
    const QString all = folder("all"), videos = folder("videos"), images = folder("images");
    start(
        {ruleFor(all), ruleFor(videos, WatchSetting::FileType::video), ruleFor(images, WatchSetting::FileType::image)});
    for (const QString &path :
         {all + "/plan.dwg", all + "/shot.cr2", images + "/layers.xcf", images + "/page.djvu", images + "/site.dxf",
          images + "/shot.nef", images + "/shot.arw", videos + "/plan.dwg", all + "/notes.txt"})
        QVERIFY(Fixtures::writeFile(path, "not what the name says, and never read"));

    const QList<JobPtr> jobs = collectAtLeast(7);
    QStringList paths;
    for (const JobPtr &job : jobs)
        paths << QDir(m_dir.path()).relativeFilePath(job->inputFileURL().toLocalFile()).section('/', 1);
    paths.sort();
    QCOMPARE(paths,
             (QStringList {"all/plan.dwg", "all/shot.cr2", "images/layers.xcf", "images/page.djvu", "images/shot.arw",
                           "images/shot.nef", "images/site.dxf"}));

    JobManager queue(Defaults::shared());
    queue.setJobs(jobs);
    QSignalSpy ended(&queue, &JobManager::runEnded);
    QVERIFY(queue.start());
    QVERIFY(ended.wait(60000));
    for (const JobPtr &job : jobs) {
        const QString input = job->inputFileURL().toLocalFile();
        QVERIFY2(job->failure(), qPrintable(input));
        QCOMPARE(job->failure()->kind, FailureKind::unsupported);
        QCOMPARE(job->failure()->text, QString("File format is not supported"));
        QVERIFY2(QFileInfo(input).isFile(), qPrintable(input));
        QVERIFY2(!QFileInfo::exists(job->outputFileURL().toLocalFile()), qPrintable(input));
    }
}

void TestWatcher::slowWriterGivesOneJobAfterItCloses()
{
    const QString watched = folder("watched");
    WatchSetting rule = ruleFor(watched, WatchSetting::FileType::video);
    rule.fileSettleSeconds = 0;
    start({rule});
    // ffmpeg at real-time speed writes one frame every two seconds, holding the file open:
    // between its pieces the size stands still for longer than the settle time.
    QProcess writer;
    writer.start(Fixtures::toolPath("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                  "testsrc=size=160x120:rate=0.5:duration=5", "-c:v", "mjpeg", "-flush_packets", "1", "-y",
                  watched + "/recording.mkv"});
    QVERIFY(writer.waitForStarted());
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitCode(), 0);
    const QList<JobPtr> jobs = collect(10000, 3000);
    QCOMPARE(inputNames(jobs), QStringList {"recording.mkv"});
    QCOMPARE(jobs[0]->inputFileSize(), fileSize(watched + "/recording.mkv"));
}

void TestWatcher::arrivalByRenameFromATemporaryName()
{
    const QString watched = folder("watched");
    start({ruleFor(watched)});
    // Written under a name no rule takes, then given its final name in the same folder.
    const QString source = Fixtures::makeImage(folder("elsewhere"), "photo.png");
    QVERIFY(QFile::copy(source, watched + "/photo.download"));
    QTest::qWait(1500);
    QVERIFY(QFile::rename(watched + "/photo.download", watched + "/photo.png"));
    QCOMPARE(inputNames(collect()), QStringList {"photo.png"});
}

void TestWatcher::renamedInputIsNotTakenAgain()
{
    const QString watched = folder("watched");
    start({ruleFor(watched)});
    Fixtures::makeImage(watched, "a.png");
    QCOMPARE(inputNames(collect()), QStringList {"a.png"});
    m_batches.clear();
    QVERIFY(QFile::rename(watched + "/a.png", watched + "/b.png"));
    QCOMPARE(collect(3000), QList<JobPtr>());
}

void TestWatcher::subfolderDepthIsWatched()
{
    const QString root = folder("root");
    QDir().mkpath(root + "/a/b");
    WatchSetting rule = ruleFor(root);
    rule.subfolderProcessing = SubfolderProcessing::custom;
    rule.subfolderProcessingLimit = 2;
    start({rule});
    Fixtures::makeImage(root, "top.png");
    Fixtures::makeImage(root + "/a", "level1.png");
    Fixtures::makeImage(root + "/a/b", "level2.png");
    QCOMPARE(inputNames(collect()), (QStringList {"level1.png", "top.png"}));
}

void TestWatcher::subfolderThatAppearsIsWatched_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("made in place") << "made";
    QTest::newRow("moved in with its files") << "moved";
}

// With every level watched, a folder made after the start is watched as well,
// and what it holds when it appears is taken as new: nothing else would see it.
void TestWatcher::subfolderThatAppearsIsWatched()
{
    QFETCH(QString, how);
    const QString root = folder("root");
    WatchSetting rule = ruleFor(root);
    rule.subfolderProcessing = SubfolderProcessing::all;
    start({rule});
    if (how == "made") {
        QVERIFY(QDir().mkpath(root + "/new/deeper"));
    } else {
        const QString outside = folder("outside");
        QVERIFY(QDir().mkpath(outside + "/new/deeper"));
        Fixtures::makeImage(outside + "/new", "inside.png");
        Fixtures::makeImage(outside + "/new/deeper", "deeper.png");
        QVERIFY(QDir().rename(outside + "/new", root + "/new"));
    }
    // Files that arrive later in the new folders are taken too.
    QTest::qWait(500);
    Fixtures::makeImage(root + "/new", "later.png");
    Fixtures::makeImage(root + "/new/deeper", "later-deeper.png");
    const QStringList expected = how == "made"
        ? QStringList {"later-deeper.png", "later.png"}
        : QStringList {"deeper.png", "inside.png", "later-deeper.png", "later.png"};
    QCOMPARE(inputNames(collect()), expected);
}

void TestWatcher::queueOutputsAreNotInputs()
{
    const QString watched = folder("watched");
    start({ruleFor(watched)});
    // A running job of a queue, planned to write into the watched folder.
    const QString input = Fixtures::makeImage(folder("in"), "photo.png");
    WatchSetting elsewhere = ruleFor(QFileInfo(input).path());
    elsewhere.outputFolder = OutputFolder::custom;
    elsewhere.customOutputFolder = watched;
    const JobPtr job = Watcher::buildJobForFile(input, elsewhere, QString());
    QCOMPARE(QFileInfo(job->outputFileURL().toLocalFile()).path(), watched);
    m_queueJobs << job;
    Fixtures::makeImage(watched, QFileInfo(job->outputFileURL().toLocalFile()).fileName());
    Fixtures::makeImage(watched, "user.png");
    QCOMPARE(inputNames(collect()), QStringList {"user.png"});
}

void TestWatcher::removedRuleTakesNothing()
{
    const QString watched = folder("watched");
    start({ruleFor(watched)});
    Fixtures::makeImage(watched, "early.png");
    QCOMPARE(inputNames(collect()), QStringList {"early.png"});
    m_batches.clear();
    WatchSettingStore::write(Defaults::shared(), {});
    Fixtures::makeImage(watched, "late.png");
    QCOMPARE(collect(3000), QList<JobPtr>());
}

void TestWatcher::restartPicksUpWhatArrivedMeanwhile()
{
    const QString watched = folder("watched");
    Fixtures::makeImage(watched, "there-before.png");
    start({ruleFor(watched)});
    m_watcher->stopMonitoring();
    m_watcher->waitForMonitoringThread();
    Fixtures::makeImage(watched, "while-restarting.png");
    start({ruleFor(watched)});
    QCOMPARE(inputNames(collect()), QStringList {"while-restarting.png"});
}

// A FIFO, socket, device or folder named like a video never settles into one: it
// makes no job, and one line in the log names what arrived together.
void TestWatcher::whatIsNoFileIsOnlyLogged()
{
    const QString watched = folder("watched");
    start({ruleFor(watched)});
    m_watcher->stopMonitoring();
    m_watcher->waitForMonitoringThread();
    // Arrived while monitoring restarts: taken in one go.
    for (const auto &[name, what] : {std::pair {"pipe.mp4", "fifo"}, std::pair {"socket.mp4", "socket"},
                                     std::pair {"zero.mp4", "zero"}, std::pair {"folder.mp4", "folder"}})
        QVERIFY2(Fixtures::makeNonFile(watched + "/" + name, what), name);
    Fixtures::makeImage(watched, "photo.png");
    LogCapture log;
    QVERIFY(log.isActive());
    start({ruleFor(watched)});
    QCOMPARE(inputNames(collect()), QStringList {"photo.png"});
    const QStringList lines = log.linesContaining("not files Tidalbyte can compress");
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QString("Warning: 4 of the items in the watched folder \"%1\" are not files "
                                              "Tidalbyte can compress")
                                          .arg(watched)),
             qPrintable(lines.first()));
    for (const char *name : {"pipe.mp4", "socket.mp4", "zero.mp4", "folder.mp4"})
        QVERIFY2(lines.first().contains(name), name);
}

// A watched folder deep enough that a file's path in it is past what Linux
// opens: the file makes no job, and the log names it rather than nothing.
void TestWatcher::pathsPastTheLimitAreLogged()
{
    const QString fileName = QString(240, 'p') + ".png";
    const QString base = folder("deep");
    const QString watched = Fixtures::makeDeepPath(base, 20);
    QVERIFY(!watched.isEmpty());
    const auto removeTree = qScopeGuard([&] { Fixtures::removeDeepTree(base); });
    start({ruleFor(watched)});
    LogCapture log;
    QVERIFY(log.isActive());
    QSignalSpy said(m_watcher.get(), &Watcher::pathsTooLong);
    const QString deep = Fixtures::makeDeepPath(base, 20, fileName, Fixtures::imageBytes("PNG"));
    QVERIFY(QFile::encodeName(deep).size() >= PATH_MAX);
    QCOMPARE(collect(3000), QList<JobPtr>());
    // The user hears it too (a notification), not the log alone.
    QCOMPARE(said.size(), 1);
    QCOMPARE(said[0][0].toString(), watched);
    QCOMPARE(said[0][1].toStringList(), QStringList {fileName});
    const QStringList lines = log.linesContaining("longer than Linux opens");
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QString("Warning: 1 of the files in the watched folder \"%1").arg(watched)));
    QVERIFY(lines.first().contains(": " + fileName.left(100))); // long names are cut for the log
}

// Folders made below a folder watched at every level until one is past what
// Linux opens: that one can be neither watched nor listed, and it is said.
void TestWatcher::foldersThatAppearPastTheLimitAreSaid()
{
    const QString base = folder("deep");
    const auto removeTree = qScopeGuard([&] { Fixtures::removeDeepTree(base); });
    WatchSetting rule = ruleFor(base);
    rule.subfolderProcessing = SubfolderProcessing::all;
    start({rule});
    QSignalSpy said(m_watcher.get(), &Watcher::pathsTooLong);
    // 21 levels of 200 bytes: the last ones' paths pass 4,096 bytes.
    const QString deepest = Fixtures::makeDeepPath(base, 21);
    QVERIFY(!deepest.isEmpty());
    QVERIFY(QFile::encodeName(deepest).size() >= PATH_MAX);
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 10000);
    QTest::qWait(500);
    QCOMPARE(said.size(), 1);
    const QString parent = said[0][0].toString();
    QVERIFY(fitsPathLimit(parent));
    QVERIFY(!fitsPathLimit(parent + "/" + said[0][1].toStringList().value(0)));
    QVERIFY(deepest.startsWith(parent + "/" + said[0][1].toStringList().value(0)));
}

// A name that is no UTF-8 is reached through a link in a private folder; when
// none can be made there, the file is named as left out rather than lost.
void TestWatcher::namesNoLinkReachesAreSaid()
{
    const QString watched = folder("watched");
    // A first link makes the folder of links; then a plain file takes its place.
    const QByteArray first = QFile::encodeName(folder("first")) + "/first\xe9.png";
    QVERIFY(Fixtures::writeFile(folder("first") + "/made.png", Fixtures::imageBytes("PNG")));
    QCOMPARE(::rename(QFile::encodeName(folder("first") + "/made.png").constData(), first.constData()), 0);
    const QString link = ForeignName::reachable(first);
    QVERIFY(!link.isEmpty());
    const QString links = QFileInfo(QFileInfo(link).path()).path();
    QVERIFY(links.contains("/names-"));
    QVERIFY(QDir().rename(links, links + ".aside"));
    QVERIFY(Fixtures::writeFile(links, "no folder"));
    const auto restore = qScopeGuard([&] {
        QFile::remove(links);
        QDir().rename(links + ".aside", links);
    });
    start({ruleFor(watched)});
    QSignalSpy said(m_watcher.get(), &Watcher::namesUnreachable);
    QVERIFY(Fixtures::writeFile(watched + "/made.png", Fixtures::imageBytes("PNG")));
    QCOMPARE(::rename(QFile::encodeName(watched + "/made.png").constData(),
                      (QFile::encodeName(watched) + "/caf\xe9.png").constData()),
             0);
    QCOMPARE(collect(3000), QList<JobPtr>());
    QCOMPARE(said.size(), 1);
    QCOMPARE(said[0][0].toString(), watched);
    QCOMPARE(said[0][1].toStringList(), QStringList {"caf\\xE9.png"});
}

void TestWatcher::deletedFolderIsReportedOnceAndWatchedAgain()
{
    const QString watched = folder("watched");
    const QList<WatchSetting> rules {ruleFor(watched)};
    start(rules);
    QSignalSpy gone(m_watcher.get(), &Watcher::folderGone);
    QVERIFY(QDir(watched).removeRecursively());
    QVERIFY(gone.wait(5000));
    QCOMPARE(gone[0][0].toString(), watched);
    QVERIFY(QDir().mkpath(watched));
    QTest::qWait(300);
    QCOMPARE(gone.size(), 1);
    start(rules);
    Fixtures::makeImage(watched, "back.png");
    QCOMPARE(inputNames(collect()), QStringList {"back.png"});
}

void TestWatcher::jobsWithinTheQuietPeriodGoTogether()
{
    start({});
    const QString in = folder("in");
    const WatchSetting rule = ruleFor(in);
    const JobPtr first = Watcher::buildJobForFile(Fixtures::makeImage(in, "a.png"), rule, QString());
    const JobPtr second = Watcher::buildJobForFile(Fixtures::makeImage(in, "b.png"), rule, QString());
    QSignalSpy dispatched(m_watcher.get(), &Watcher::jobsDispatched);
    m_watcher->enqueueJobs({first});
    QTest::qWait(300);
    m_watcher->enqueueJobs({second});
    QVERIFY(dispatched.wait(3000));
    QCOMPARE(m_batches.size(), 1);
    QCOMPARE(m_batches[0], (QList<JobPtr> {first, second}));

    // Collected while stopped, handed on once monitoring runs again.
    m_watcher->stopMonitoring();
    m_watcher->enqueueJobs({first});
    QVERIFY(!dispatched.wait(1000));
    start({});
    QVERIFY(dispatched.wait(3000));
    QCOMPARE(m_batches.size(), 2);
}

void TestWatcher::outputIntoTheWatchedFolderIsNeverCompressedAgain()
{
    // A fake Ollama names every image "sunset beach".
    LoopbackHttpServer ollama;
    QVERIFY(ollama.listen());
    const QJsonObject message {{"role", "assistant"}, {"content", "sunset beach"}};
    LoopbackHttpServer::Reply reply;
    reply.body = QJsonDocument(QJsonObject {{"choices", QJsonArray {QJsonObject {{"message", message}}}}})
                     .toJson(QJsonDocument::Compact);
    ollama.route("POST", "/v1/chat/completions", reply);
    AIRenamingManager &ai = AIRenamingManager::shared();
    ai.setAIRenamingEnabled(true);
    ai.setProviderTypeRaw("ollama");
    ai.setOllamaBaseURL(ollama.baseUrl().toString() + "/");
    ai.setOllamaModel("llava");

    // A queue of the engine takes the batches (the heads-up queue is UI-side).
    JobManager queue(Defaults::shared());
    m_watcher->setJobSink([&](const QList<JobPtr> &jobs) {
        m_batches << jobs;
        if (queue.isRunning()) {
            queue.appendJobs(jobs);
        } else {
            queue.setJobs(jobs);
            queue.start();
        }
    });
    m_watcher->addOutputSource([&queue] { return queue.jobs(); });

    const QString watched = folder("watched");
    WatchSetting rule = ruleFor(watched, WatchSetting::FileType::image);
    rule.imageFormat = ImageFormat::jpg; // a conversion: the output is always written
    start({rule});
    Fixtures::makeImage(folder("camera"), "photo.png", {320, 240});
    QVERIFY(QFile::copy(m_dir.filePath(QString("case%1/camera/photo.png").arg(m_case)), watched + "/photo.png"));

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(watched + "/sunset-beach.jpg"), 30000);
    // Long enough for a renamed output to settle and, were it taken, to be handed on.
    const QList<JobPtr> jobs = collect(1000, 4000);
    QCOMPARE(inputNames(jobs), QStringList {"photo.png"});
    QCOMPARE(jobs[0]->error(), std::nullopt);
    QStringList files = QDir(watched).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, (QStringList {"photo.png", "sunset-beach.jpg"}));
    ai.setAIRenamingEnabled(false);
    m_watcher->stopMonitoring();
    QTRY_VERIFY_WITH_TIMEOUT(!queue.isRunning(), 30000);
    QVERIFY(queue.waitForRunThread(30000));
}

void TestWatcher::aStreamOfDropsNeverTakesItsOwnOutputs()
{
    JobManager queue(Defaults::shared());
    m_watcher->setJobSink([&](const QList<JobPtr> &jobs) {
        m_batches << jobs;
        if (queue.isRunning()) {
            queue.appendJobs(jobs);
        } else {
            queue.setJobs(jobs);
            queue.start();
        }
    });
    // As the heads-up queue does when its next run starts, this one lets go of a
    // finished run's jobs: at once, before their outputs have settled.
    // A batch that arrives before the timer fires starts a run of its own, whose
    // jobs are not the finished run's to let go.
    connect(&queue, &JobManager::isRunningChanged, this, [&queue](bool running) {
        if (!running)
            QTimer::singleShot(0, &queue, [&queue] {
                if (!queue.isRunning())
                    queue.setJobs({});
            });
    });
    m_watcher->addOutputSource([&queue] { return queue.jobs(); });

    const QString watched = folder("watched");
    WatchSetting rule = ruleFor(watched, WatchSetting::FileType::image);
    rule.imageFormat = ImageFormat::jpg; // a conversion: the output is always written, beside its input
    start({rule});
    const QString source = Fixtures::makeImage(folder("camera"), "photo.png", {320, 240});
    QStringList dropped;
    for (int i = 0; i < 6; ++i) {
        dropped << QString("drop%1.png").arg(i);
        QVERIFY(QFile::copy(source, watched + "/" + dropped.last()));
        QTest::qWait(700);
    }
    // Long enough for the last outputs to settle and, were they taken, to be handed on.
    const QList<JobPtr> jobs = collect(3000, 4000);
    QCOMPARE(inputNames(jobs), dropped);
    QTRY_VERIFY_WITH_TIMEOUT(!queue.isRunning(), 30000);
    QCOMPARE(QDir(watched).entryList({"*.jpg"}, QDir::Files).size(), dropped.size());
    m_watcher->stopMonitoring();
    QVERIFY(queue.waitForRunThread(30000));
}

void TestWatcher::gifsKeepWithinTheRulesSize_data()
{
    QTest::addColumn<VideoDimension>("dimension");
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("clip");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("max width 400") << VideoDimension::maxWidth << 400 << QSize(720, 480) << QSize(400, 267);
    QTest::newRow("HD (720p), a 4:3 clip") << VideoDimension::HD << 1920 << QSize(1024, 768) << QSize(960, 720);
}

void TestWatcher::gifsKeepWithinTheRulesSize()
{
    QFETCH(VideoDimension, dimension);
    QFETCH(int, value);
    QFETCH(QSize, clip);
    QFETCH(QSize, expected);
    const QString watched = folder("watched");
    WatchSetting rule = ruleFor(watched, WatchSetting::FileType::video);
    rule.videoFormat = VideoFormat::gif;
    rule.videoDimension = dimension;
    rule.videoDimensionValue = value;
    rule.outputFolder = OutputFolder::nested;
    start({rule});
    const QString source = Fixtures::makeVideo(folder("elsewhere"), "clip.mp4", 1.0, clip, 0, {}, {}, 10);
    QVERIFY(!source.isEmpty());
    QVERIFY(QFile::copy(source, watched + "/clip.mp4"));
    const QList<JobPtr> jobs = collect();
    QCOMPARE(inputNames(jobs), QStringList {"clip.mp4"});

    // The rule's job, run by a real queue with the real ffmpeg and gifski.
    JobManager queue(Defaults::shared());
    queue.setJobs(jobs);
    QSignalSpy ended(&queue, &JobManager::runEnded);
    QVERIFY(queue.start());
    QVERIFY(ended.wait(120000));
    QVERIFY2(!jobs[0]->error(), qPrintable(jobs[0]->error().value_or(QString())));
    const QString output = jobs[0]->outputFileURL().toLocalFile();
    QCOMPARE(QFileInfo(output).suffix(), QString("gif"));
    QString text;
    QVERIFY(Fixtures::run(Fixtures::toolPath("ffprobe"),
                          {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=codec_name,width,height",
                           "-of", "csv=p=0", output},
                          &text));
    QCOMPARE(text.trimmed(), QString("gif,%1,%2").arg(expected.width()).arg(expected.height()));
}

QTEST_MAIN(TestWatcher)
#include "tst_watcher.moc"
