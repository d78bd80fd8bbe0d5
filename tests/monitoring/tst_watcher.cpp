/*
 * Checks the watched-folder code at two depths. Some slots hand a rule straight to the static
 * functions of FolderWatchWorker and Watcher and look at the folders, output type or job that come
 * back, with no monitoring started. The others start monitoring on one or more rules, put files
 * into temporary folders and compare the jobs that arrive, which pile up in the fixture's
 * m_batches until a slot clears them. Two slots replace the job sink so that batches also feed a
 * real JobManager, and register that queue as an output source before monitoring starts. Such a
 * queue is a local variable, so monitoring has to stop and the run thread has to end before the
 * slot returns.
 */
#include "ai/airenamingmanager.h"
#include "core/filehelpers.h"
#include "jobs/jobmanager.h"
#include "monitoring/folderwatchworker.h"
#include "monitoring/watcher.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"
#include "support/fixtures.h"
#include "support/loopbackhttpserver.h"
#include "support/watcherfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

// The watched-folder manager over real inotify events in temporary folders: what
// the rules take and with which options, the queue's own outputs never taken
// again. (How files and folders arrive has a program of its own.)
class TestWatcher : public QObject, protected WatcherFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { setUpProgram(); }
    // Qt Test calls init and cleanup around each slot, and around each row of a slot with data.
    // The slots rely on a fresh start: jobsWithinTheQuietPeriodGoTogether compares
    // m_batches.size() with 1 without clearing it first.
    void init() { setUpCase(); }
    void cleanup() { tearDownCase(); }

    // Qt Test pairs a slot with its rows by the "_data" ending, so the two have to be renamed
    // together.
    void foldersFromTheDepthSetting_data();
    void foldersFromTheDepthSetting();
    void absentFieldsReadAsTheirDefaults();
    void videoJobsWithTheRulesOwnOptions_data();
    void videoJobsWithTheRulesOwnOptions();
    void nameTemplateFallsBackToTheGlobalOne();

    void copiedFileBecomesOneJobWithTheRulesOptions();
    void kindsThatRulesTake();
    void picturesOfKindsNotTakenFailInTheirRun();
    void queueOutputsAreNotInputs();
    void removedRuleTakesNothing();
    void restartPicksUpWhatArrivedMeanwhile();
    void jobsWithinTheQuietPeriodGoTogether();
    void outputIntoTheWatchedFolderIsNeverCompressedAgain();
    void aStreamOfDropsNeverTakesItsOwnOutputs();
    void gifsKeepWithinTheRulesSize_data();
    void gifsKeepWithinTheRulesSize();
};

void TestWatcher::foldersFromTheDepthSetting_data()
{
    QTest::addColumn<QVariant>("processing"); // invalid: absent
    QTest::addColumn<QVariant>("limit");
    QTest::addColumn<QStringList>("watched");
    const QVariant absent;
    QTest::newRow("absent") << absent << absent << QStringList {"."};
    // The limit counts only with "custom": here 5 is given and still nothing below the root is
    // watched.
    QTest::newRow("none") << QVariant("none") << QVariant(5) << QStringList {"."};
    // The root itself is the first level, so a limit of 2 reaches "a" and "b" but not "a/deep",
    // which is on the third.
    QTest::newRow("custom 2") << QVariant("custom") << QVariant(2) << QStringList {".", "a", "b"};
    // A missing limit and a limit of 0 differ: the first still watches the root, the second
    // watches nothing at all, not even the root.
    QTest::newRow("custom without a limit") << QVariant("custom") << absent << QStringList {"."};
    QTest::newRow("custom 0") << QVariant("custom") << QVariant(0) << QStringList {};
    // ".hidden/inner" is made in the tree as well but is not expected here: hidden folders stay
    // out even when every level is asked for.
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
    // An invalid QVariant becomes nullopt rather than 0, which matters because "custom" with 0 and
    // "custom" with no limit expect different folders.
    rule.subfolderProcessingLimit = limit.isValid() ? std::optional<qint64>(limit.toInt()) : std::nullopt;
    // Paths are compared relative to the root, which itself comes out as ".". Sorting takes the
    // order of the directory listing out of the comparison; the expected lists are written in
    // sorted order, "." before "a" and "a/deep" before "b".
    QStringList relative;
    for (const QString &path : FolderWatchWorker::foldersToWatch(rule))
        relative << QDir(root).relativeFilePath(path);
    relative.sort();
    QCOMPARE(relative, watched);
}

// Takes a complete rule, removes keys from its JSON and reads it back, so the values checked below
// are what WatchSetting and outputTypeForSetting fill in for a stored rule that lacks those
// fields.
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
    // The numbers have defaults of their own, 1920 here and 100 for images, even though the "same"
    // setting beside them asks for no resizing.
    QCOMPARE(video->video()->videoDimensionValue, 1920);
    QCOMPARE(video->video()->hasAudio, false);
    QCOMPARE(video->video()->preserveTransparency, false);
    QCOMPARE(video->video()->videoQuality, VideoQuality::high());
    const auto image = Watcher::outputTypeForSetting(FileType::image(ImageType::png), *rule, true);
    QVERIFY(image && image->image());
    QCOMPARE(image->image()->imageFormat, ImageFormat::same);
    QCOMPARE(image->image()->imageSize, ImageSize::same);
    QCOMPARE(image->image()->imageSizeValue, 100);
    // The same rule that gives an output type for a video and a PNG gives none for a GIF or a PDF;
    // callers must expect an empty result.
    QVERIFY(!Watcher::outputTypeForSetting(FileType::gif(), *rule, false));
    QVERIFY(!Watcher::outputTypeForSetting(FileType::pdf(), *rule, false));

    // Nested without a folder name writes into "compressed"; inputs are never removed.
    WatchSetting nested = *rule;
    nested.outputFolder = OutputFolder::nested;
    // The rule is for "/in" but the photo lies in a folder of the case: buildJobForFile works from
    // the path it is given and still returns a job for a file outside the rule's folder.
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
    // The slot's rule asks for HD, yet the Gif type is expected to carry "same". That a GIF still
    // keeps to the rule's size is checked on the written file, in gifsKeepWithinTheRulesSize.
    QTest::newRow("gif: a GIF at the rule's quality")
        << "gif" << QVariantMap {{"kind", "gif"}, {"quality", "Medium"}, {"fps", 30}, {"dimension", "same"}};
    // Two of these values differ from what was set: transparency is false although the rule turns
    // it on, and the target size is 0 although the stored defaults hold 1000000.
    QTest::newRow("webm: the rule's video options")
        << "webm"
        << QVariantMap {{"kind", "video"},     {"quality", "Medium"}, {"format", "webm"}, {"dimension", "HD"},
                        {"removeAudio", true}, {"hasAudio", false},   {"target", 0},      {"transparency", false}};
}

// The stored defaults are chosen to differ from what the rows expect, so that a leak would show:
// "Acceptable" against "Medium", "half" against "same" or "HD", and 1000000 against 0.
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
    // Stays empty when the type is neither a GIF nor a video; the loop below then fails at its
    // first key, "dimension", with an empty string against "same" or "HD".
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
    // Goes through the expected keys only, so a field a row does not name is not checked.
    // Comparing as text lets numbers and flags of different types meet: 30 becomes "30" and false
    // becomes "false".
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(got.value(it.key()).toString(), it.value().toString());
}

// The third argument of buildJobForFile is the global template. A rule's own template wins when it
// has text; one that is set but empty and one that is absent both give way to the global one. The
// template here is a suffix: "photo" with "-global" gives "photo-global.png".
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

// Sets one rule option after another to a chosen value and follows them through a real arrival
// into the job, so that an option dropped between the rule and the job shows up as a mismatch.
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
    // The image is made outside the watched folder and then copied in, so the copy is the only
    // thing that happens there.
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
    // The path joins several options: the nested folder "small", the input's base name "photo",
    // the suffix "-min", and the ending "webp" from the image format instead of the input's "png".
    QCOMPARE(jobs[0]->outputFileURL().toLocalFile(), watched + "/small/photo-min.webp");
}

void TestWatcher::kindsThatRulesTake()
{
    // Each folder has a rule of a different reach. The video rule must pass over still.png and the
    // image rule must pass over clip.mp4, while the rule for "all" is given the kinds that no rule
    // takes.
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
    // Cuts off the case's own folder: "case7/all/still.png" becomes "all/still.png", which keeps
    // the folder in the comparison, as files in different folders share a name.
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
    // Nine files go in and seven make jobs: the drawing in the video folder and the text file are
    // left out. They hold plain text, so the name alone decides what is taken.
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

    // Being taken is only half of the check. The jobs now run in a queue, where each must fail as
    // unsupported, leave its input in place and write no output.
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

void TestWatcher::queueOutputsAreNotInputs()
{
    const QString watched = folder("watched");
    start({ruleFor(watched)});
    // A running job of a queue, planned to write into the watched folder.
    const QString input = Fixtures::makeImage(folder("in"), "photo.png");
    // This rule serves only to build a job whose planned output lies in the watched folder; it is
    // never given to the watcher.
    WatchSetting elsewhere = ruleFor(QFileInfo(input).path());
    elsewhere.outputFolder = OutputFolder::custom;
    elsewhere.customOutputFolder = watched;
    const JobPtr job = Watcher::buildJobForFile(input, elsewhere, QString());
    QCOMPARE(QFileInfo(job->outputFileURL().toLocalFile()).path(), watched);
    // The job has to be listed before the file appears, so that the path is already known as an
    // output when the arrival is looked at. The job never runs; the image made next, under the
    // planned name, takes the place of its output.
    m_queueJobs << job;
    Fixtures::makeImage(watched, QFileInfo(job->outputFileURL().toLocalFile()).fileName());
    // An ordinary file beside it shows that the folder was being watched; without it, a watcher
    // that took nothing would look the same as one that left out the output.
    Fixtures::makeImage(watched, "user.png");
    QCOMPARE(inputNames(collect()), QStringList {"user.png"});
}

void TestWatcher::removedRuleTakesNothing()
{
    const QString watched = folder("watched");
    start({ruleFor(watched)});
    Fixtures::makeImage(watched, "early.png");
    QCOMPARE(inputNames(collect()), QStringList {"early.png"});
    // Batches add up over the whole slot, so "early.png" would turn up again in the second collect
    // without this.
    m_batches.clear();
    // Only the stored rules change here, with no call to stop or start: the running watcher has to
    // notice by itself that its rule is gone.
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
    // stopMonitoring alone does not mean the thread has ended. Waiting for it makes sure that the
    // next file lands while nothing is watching, so that only the restart can find it.
    m_watcher->waitForMonitoringThread();
    Fixtures::makeImage(watched, "while-restarting.png");
    start({ruleFor(watched)});
    // "there-before.png" was present at the first start and is not new; the file made in between
    // is. The same Watcher therefore has to keep what it knew of the folder from one start to the
    // next.
    QCOMPARE(inputNames(collect()), QStringList {"while-restarting.png"});
}

void TestWatcher::jobsWithinTheQuietPeriodGoTogether()
{
    // Monitoring runs without rules, so the images made below cause no jobs of their own and the
    // batches hold just what enqueueJobs is given.
    start({});
    const QString in = folder("in");
    const WatchSetting rule = ruleFor(in);
    const JobPtr first = Watcher::buildJobForFile(Fixtures::makeImage(in, "a.png"), rule, QString());
    const JobPtr second = Watcher::buildJobForFile(Fixtures::makeImage(in, "b.png"), rule, QString());
    QSignalSpy dispatched(m_watcher.get(), &Watcher::jobsDispatched);
    m_watcher->enqueueJobs({first});
    // The pause is shorter than the quiet period: had the first job gone out within these 300 ms,
    // there would be two batches instead of one.
    QTest::qWait(300);
    m_watcher->enqueueJobs({second});
    QVERIFY(dispatched.wait(3000));
    QCOMPARE(m_batches.size(), 1);
    QCOMPARE(m_batches[0], (QList<JobPtr> {first, second}));

    // Collected while stopped, handed on once monitoring runs again.
    m_watcher->stopMonitoring();
    // A job that was already handed on may be queued again; it counts as a second batch once
    // monitoring is back.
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
    // The reply has the shape of a chat completion, with the text in choices[0].message.content.
    // "sunset beach" ends up as the file name "sunset-beach".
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
    // setJobs replaces the queue's list, so it is used only when the queue is idle; during a run a
    // batch has to be appended. Recording in m_batches comes first, because this sink takes the
    // place of the fixture's and collect() reads from there.
    m_watcher->setJobSink([&](const QList<JobPtr> &jobs) {
        m_batches << jobs;
        if (queue.isRunning()) {
            queue.appendJobs(jobs);
        } else {
            queue.setJobs(jobs);
            queue.start();
        }
    });
    // Lets the watcher ask for the queue's jobs at any time. The output ends up under a name taken
    // from the reply and not from the input, so it has to be recognised by what its job says.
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
    // The folder holds the input and one output: nothing was compressed a second time and no file
    // was left under an interim name.
    QCOMPARE(files, (QStringList {"photo.png", "sunset-beach.jpg"}));
    // The renaming manager is shared by the whole program, so it is switched off again to keep
    // later slots from asking a server that is gone.
    ai.setAIRenamingEnabled(false);
    // Order matters: with monitoring stopped no further batch can start a run, and only then does
    // it make sense to wait for the queue to become idle and its thread to end.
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
        // The zero timer puts the clearing off until the event loop is reached again, so the list
        // is not emptied in the middle of the queue's own signal. Giving the queue as context
        // drops the call if the queue is destroyed first.
        if (!running)
            QTimer::singleShot(0, &queue, [&queue] {
                if (!queue.isRunning())
                    queue.setJobs({});
            });
    });
    // After a run this soon returns an empty list, so an output that settles later can no longer
    // be found here; the watcher must have noted it while the job was still listed.
    m_watcher->addOutputSource([&queue] { return queue.jobs(); });

    const QString watched = folder("watched");
    WatchSetting rule = ruleFor(watched, WatchSetting::FileType::image);
    rule.imageFormat = ImageFormat::jpg; // a conversion: the output is always written, beside its input
    start({rule});
    const QString source = Fixtures::makeImage(folder("camera"), "photo.png", {320, 240});
    QStringList dropped;
    // Six drops, 700 ms apart, spread arrivals over about four seconds, so that they can meet the
    // queue while it runs, while it is idle and while it lets go of its jobs. The names drop0 to
    // drop5 are already in sorted order for the comparison below.
    for (int i = 0; i < 6; ++i) {
        dropped << QString("drop%1.png").arg(i);
        QVERIFY(QFile::copy(source, watched + "/" + dropped.last()));
        QTest::qWait(700);
    }
    // Long enough for the last outputs to settle and, were they taken, to be handed on.
    const QList<JobPtr> jobs = collect(3000, 4000);
    QCOMPARE(inputNames(jobs), dropped);
    QTRY_VERIFY_WITH_TIMEOUT(!queue.isRunning(), 30000);
    // One JPEG for each drop shows that outputs really were written into the watched folder, so
    // their absence among the inputs means something.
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
    // The height follows the width: 480 * 400 / 720 is 266.67, which is rounded to 267.
    QTest::newRow("max width 400") << VideoDimension::maxWidth << 400 << QSize(720, 480) << QSize(400, 267);
    // HD limits the height here: 768 goes down to 720 and the width follows, 1024 * 720 / 768 =
    // 960. The value 1920 plays no part with this setting.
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
    // The GIF goes into a folder below the watched one, which this rule does not ask to be
    // watched.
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
    // ffprobe prints the codec, width and height of the first video stream on one line, such as
    // "gif,400,267"; "p=0" leaves out the section name in front. Measuring the written file checks
    // the size the tools really produced, not just the job's options.
    QVERIFY(Fixtures::run(Fixtures::toolPath("ffprobe"),
                          {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=codec_name,width,height",
                           "-of", "csv=p=0", output},
                          &text));
    QCOMPARE(text.trimmed(), QString("gif,%1,%2").arg(expected.width()).arg(expected.height()));
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it;
// without that include its meta-object code would be missing at link time.
QTEST_MAIN(TestWatcher)
#include "tst_watcher.moc"
