/*
 * Tests how a CompressController turns dropped, picked or handed-over URLs into its input list,
 * and what follows from that list: filters, layout, depth rules, messages, alerts and media
 * probes. The init slot gives each test a new temporary folder and a new controller, wired to
 * fakes for dialogs, modifier keys and random draws. Defaults and JobManager are process-wide, so
 * init also resets the settings and the queue that earlier tests touched. A typical test creates
 * files with touch, passes their URLs to the intake and compares inputNames with the expected
 * order. Tests that depend on background probes call settleProbes before they check the outcome.
 */
#include "support/compressfakes.h"

#include "app/openwithhandler.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/fixtures.h"
#include "support/logcapture.h"
#include "ui/main/compresscontroller.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <limits>

using Kind = CompressController::InputKind;

class TestCompressIntake : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newWindowState();
    void dropReplacesOrAppends_data();
    void dropReplacesOrAppends();
    void appendingAnInputAgainOnlyClearsTrimsAndOverrides();
    void emptyDrop_data();
    void emptyDrop();
    void filesOfKindsNotTakenAreNamed_data();
    void filesOfKindsNotTakenAreNamed();
    void pathsPastTheLimitAreNamed_data();
    void pathsPastTheLimitAreNamed();
    void layoutFollowsCountAndFolders_data();
    void layoutFollowsCountAndFolders();
    void foldersArriveWithoutTrailingSlash();
    void mirrorExpandsAThousandLevels();
    void subfolderRuleReexpandsTheFolders();
    void filtersHideKindsAndFallBack();
    void removingWhileFilteredDropsHiddenKinds();
    void appendingWhileFilteredDropsHiddenKinds();
    void webmInputResetsTheOutputFormat();
    void absurdStoredDepth_data();
    void absurdStoredDepth();
    void depthTexts_data();
    void depthTexts();
    void ghostscriptAlert_data();
    void ghostscriptAlert();
    void audioProbeCoversAllVideos();
    void onlyRegularFilesAreProbed();
    void staleProbesDoNotTouchTheNewList();
    void transparencyTurnsOffAudioRemoval();
    void openPanelReplacesTheInputs();
    void handedOverFilesArriveLikeADrop();
    void namesNotInUTF8AreListed_data();
    void namesNotInUTF8AreListed();
    void noticesReplaceTheMessage();
    void clearEmptiesTheWindow();

private:
    QString touch(const QString &relative);
    QUrl url(const QString &relative) { return QUrl::fromLocalFile(m_dir->filePath(relative)); }
    QStringList inputNames() const;
    static void settleProbes();

    // The controller works on the fakes above it, not on copies: tests change them after it is
    // built and see the effect. As the last member it is destroyed first, before the fakes and the
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedDialogs m_dialogs;
    FixedModifierKeys m_modifiers;
    FixedRandomDraw m_random;
    std::unique_ptr<CompressController> m_controller;
};

// QtTest runs this before each test function and again before each data row, so rows do not see
// one another's files or settings.
void TestCompressIntake::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Defaults &defaults = Defaults::shared();
    // Tests write these keys to the shared store, where they would outlast the test; removing them
    // brings the built-in values back.
    for (const QString &key :
         {"onDropBehavior", "outputFolder", "subfolderProcessing", "subfolderProcessingLimit", "thumbnailPreviewLimit",
          "outputFormat", "ghostscriptPath", "removeAudio", "videoQuality", "mirrorDestinationFolder"})
        defaults.remove(key);
    // PDF inputs would alert without a Ghostscript path.
    defaults.setValue("ghostscriptPath", Fixtures::toolPath("gs"));
    defaults.setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    // Drops the answers and recorded alerts of the previous test before the new controller can use
    // them.
    m_dialogs = ScriptedDialogs();
    m_modifiers.altHeld = false;
    JobManager::shared().reset();
    m_controller
        = std::make_unique<CompressController>(defaults, JobManager::shared(), m_dialogs, m_modifiers, m_random);
}

// Probe results are delivered while the controller still exists; destroying it first would leave
// work running past the end of its test.
void TestCompressIntake::cleanup()
{
    settleProbes();
    m_controller.reset();
}

// Makes an empty file, with its parent folders, and returns the full path. Enough wherever the
// intake goes by name and file type; tests that probe or read content use real media from
// Fixtures.
QString TestCompressIntake::touch(const QString &relative)
{
    const QString path = m_dir->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// Gives the listed inputs in list order, as paths relative to the temporary folder, so a
// comparison checks the order as well as the content.
QStringList TestCompressIntake::inputNames() const
{
    QStringList names;
    for (const InputFile &input : m_controller->inputFiles())
        names << QDir(m_dir->path()).relativeFilePath(input.url().toLocalFile());
    return names;
}

// The order matters: first the pool's workers finish, then the results they posted to this thread
// are delivered, then remaining events are handled. Without the last two steps the controller
// would still show its state from before the probes.
void TestCompressIntake::settleProbes()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void TestCompressIntake::newWindowState()
{
    const CompressController &c = *m_controller;
    // A filter that is on says nothing about whether its kind is present: here the five are on
    // while the counts are zero.
    for (Kind kind : {Kind::images, Kind::videos, Kind::gifs, Kind::pdfs, Kind::epubs}) {
        QVERIFY(c.filter(kind));
        QCOMPARE(c.count(kind), 0);
        QVERIFY(!c.hasInput(kind));
    }
    QCOMPARE(c.inputLayout(), InputLayout::grid);
    QCOMPARE(c.fpsValue(), 30.0);
    // The depth key was removed in init, so this is the built-in depth of 1: a folder's own files
    // without its subfolders.
    QCOMPARE(c.subfolderProcessingLimitText(), QString("1"));
    QVERIFY(c.nestedFolderNameText().isEmpty());
    QVERIFY(!c.errorMessage() && !c.timeTaken() && !c.reducedSizeString() && !c.lastWindowRect());
    QVERIFY(!c.hasAudio() && !c.checkingAudioTrack() && !c.isInputWebM() && !c.shouldShowProductHuntLink());
    QVERIFY(!c.showPreserveTransparency() && !c.shouldPreserveTransparency() && !c.showFileTypesPopover());
    QVERIFY(c.inputFiles().isEmpty() && c.inputPaths().isEmpty() && c.allValidatedFiles().isEmpty());
    QVERIFY(c.startDate().isValid());
}

void TestCompressIntake::dropReplacesOrAppends_data()
{
    QTest::addColumn<QString>("behavior");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QStringList>("expected");
    const QStringList replaced {"c.png"};
    const QStringList appended {"a.png", "b.mp4", "c.png"};
    // Alt turns the stored behavior into its opposite. With a.png and b.mp4 listed, dropping c.png
    // under "replace" leaves one file, and the same drop with Alt held leaves three.
    QTest::newRow("replace") << "replace" << false << replaced;
    QTest::newRow("replace, Alt held") << "replace" << true << appended;
    QTest::newRow("append") << "append" << false << appended;
    QTest::newRow("append, Alt held") << "append" << true << replaced;
}

void TestCompressIntake::dropReplacesOrAppends()
{
    QFETCH(QString, behavior);
    QFETCH(bool, alt);
    QFETCH(QStringList, expected);
    for (const char *name : {"a.png", "b.mp4", "c.png"})
        touch(name);
    // The list is empty at this point, so replacing and appending would give the same two files;
    // the behavior under test is set afterwards.
    m_controller->intake().addPastedURLs({url("a.png"), url("b.mp4")});
    QCOMPARE(inputNames(), QStringList({"a.png", "b.mp4"}));

    Defaults::shared().setValue("onDropBehavior", behavior);
    m_modifiers.altHeld = alt;
    m_controller->intake().addPastedURLs({url("c.png")});
    QCOMPARE(inputNames(), expected);
    // The queue has to follow the list, or a run would work on other files than the window shows.
    QCOMPARE(JobManager::shared().inputFileURLs().size(), expected.size());
}

// Dropping b.png a second time adds no duplicate, yet it still clears the override and the start
// time, although both belong to a.mp4. Per-file settings do not survive a drop, even one that
// leaves the list unchanged.
void TestCompressIntake::appendingAnInputAgainOnlyClearsTrimsAndOverrides()
{
    touch("a.mp4");
    touch("b.png");
    Defaults::shared().setValue("onDropBehavior", "append");
    m_controller->intake().addPastedURLs({url("a.mp4"), url("b.png")});
    FileSettingsOverride override;
    override.removeAudio = true;
    m_controller->setSettingsOverride(url("a.mp4"), override);
    m_controller->setStartTime(url("a.mp4"), 0.2);

    m_controller->intake().addPastedURLs({url("b.png")});
    QCOMPARE(inputNames(), QStringList({"a.mp4", "b.png"}));
    QVERIFY(m_controller->settingsOverrides().isEmpty());
    QVERIFY(m_controller->startTimes().isEmpty());
}

void TestCompressIntake::emptyDrop_data()
{
    QTest::addColumn<QString>("behavior");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("replace empties") << "replace" << QStringList();
    QTest::newRow("append keeps") << "append" << QStringList({"a.png"});
}

// A drop without URLs is still a drop: under "replace" it swaps the list for nothing, under
// "append" it adds nothing.
void TestCompressIntake::emptyDrop()
{
    QFETCH(QString, behavior);
    QFETCH(QStringList, expected);
    touch("a.png");
    touch("notes.txt");
    m_controller->intake().addPastedURLs({url("a.png"), url("notes.txt")});
    QCOMPARE(inputNames(), QStringList({"a.png"}));
    Defaults::shared().setValue("onDropBehavior", behavior);
    m_controller->intake().addPastedURLs({});
    QCOMPARE(inputNames(), expected);
}

void TestCompressIntake::filesOfKindsNotTakenAreNamed_data()
{
    // Picks the entry point: "drop" is the direct call, "background" the one that returns before
    // the list is filled, "panel" the open dialog. An empty message or logged column means that
    // nothing is expected there.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logged");
    // The first arg call fills the count and the second the names, so the calls below must keep
    // that order.
    const QString line("Warning: %1 of the files given to the main window are of kinds Tidalbyte does not compress "
                       "and were left as they are: %2");
    QTest::newRow("dropped beside a picture")
        << "drop" << QStringList {"a.png", "notes.txt"} << QStringList {"a.png"}
        << "“notes.txt” was left out: Tidalbyte does not compress files of its kind" << line.arg(1).arg("notes.txt");
    // The file sits at set/1.doc, but message and log give its bare name without the folder.
    QTest::newRow("a folder, in the background")
        << "background" << QStringList {"set"} << QStringList {"set/b.png"}
        << "“1.doc” was left out: Tidalbyte does not compress files of its kind" << line.arg(1).arg("1.doc");
    QTest::newRow("a folder from the open panel")
        << "panel" << QStringList {"set"} << QStringList {"set/b.png"}
        << "“1.doc” was left out: Tidalbyte does not compress files of its kind" << line.arg(1).arg("1.doc");
    // Six files are left out, so the count says 6 while the names stop after five with an
    // ellipsis. The message also changes to its plural wording.
    QTest::newRow("more than a few")
        << "drop" << QStringList {"1.doc", "2.doc", "a.png", "3.doc", "4.doc", "5.doc", "6.doc"}
        << QStringList {"a.png"}
        << "6 files were left out: Tidalbyte does not compress files of their kinds (1.doc, 2.doc, 3.doc, 4.doc, "
           "5.doc, …)"
        << line.arg(6).arg("1.doc, 2.doc, 3.doc, 4.doc, 5.doc, …");
    QTest::newRow("nothing left out") << "drop" << QStringList {"a.png"} << QStringList {"a.png"} << QString()
                                      << QString();
}

// Files of kinds not taken stay out of the list, and the window and the log say which.
void TestCompressIntake::filesOfKindsNotTakenAreNamed()
{
    QFETCH(QString, way);
    QFETCH(QStringList, given);
    QFETCH(QStringList, inputs);
    QFETCH(QString, message);
    QFETCH(QString, logged);
    for (const char *name :
         {"a.png", "notes.txt", "set/b.png", "set/1.doc", "1.doc", "2.doc", "3.doc", "4.doc", "5.doc", "6.doc"})
        touch(name);
    QList<QUrl> urls;
    for (const QString &name : given)
        urls << url(name);

    // Capturing starts before the intake runs. The check matters most for the row that expects no
    // line, which would also pass with a capture that did not work.
    LogCapture log;
    QVERIFY(log.isActive());
    if (way == "drop") {
        m_controller->intake().addPastedURLs(urls);
    } else if (way == "background") {
        m_controller->intake().addPastedURLsInBackground(urls, false);
        // The background call returns early, so the test polls until the list matches before it
        // checks message and log.
        QTRY_COMPARE(inputNames(), inputs);
    } else {
        // The scripted dialog answers from this queue, so the answer has to be in place before the
        // panel is asked for.
        m_dialogs.inputAnswers.enqueue(urls);
        m_controller->selectFiles(CompressDialogs::InputChoice::Folder);
    }
    QCOMPARE(inputNames(), inputs);
    QCOMPARE(m_controller->errorMessage().value_or(QString()), message);
    // Comparing the whole list also proves that one line covers the drop, however many files were
    // left out.
    QCOMPARE(log.linesContaining("does not compress"), logged.isEmpty() ? QStringList() : QStringList {logged});

    // A new list clears the message.
    m_controller->intake().addPastedURLs({url("a.png")});
    QVERIFY(!m_controller->errorMessage());
}

void TestCompressIntake::pathsPastTheLimitAreNamed_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("inFolder"); // given inside a folder, or by its own path
    QTest::newRow("dropped") << "drop" << false;
    QTest::newRow("dropped, in the background") << "background" << false;
    QTest::newRow("from the open panel") << "panel" << false;
    QTest::newRow("inside a dropped folder") << "drop" << true;
}

// A file reached by a path Linux cannot open stays out of the list, and the
// window says why rather than passing it over or calling it of a kind not taken.
void TestCompressIntake::pathsPastTheLimitAreNamed()
{
    QFETCH(QString, way);
    QFETCH(bool, inFolder);
    touch("a.png");
    // A folder of 20 levels: its own path fits, a file's in it does not.
    const QString fileName = QString(240, 'p') + ".png";
    // The name has 244 bytes, within the usual Linux limit of 255 for one name, so it is the
    // length of the whole path that goes over.
    const QString deep = Fixtures::makeDeepPath(m_dir->path(), 20, fileName);
    QVERIFY(!deep.isEmpty());
    // A failed check returns from the function early; the guard clears the deep tree on that way
    // out too.
    const auto removeTree = qScopeGuard([&] { Fixtures::removeDeepTree(m_dir->path()); });
    const QString folder = QFileInfo(deep).path();
    // Checks the premise before the intake is tested. PATH_MAX counts the ending null byte, so a
    // path of exactly that many bytes is already too long, while the folder alone must still be
    // openable.
    QVERIFY(QFile::encodeName(folder).size() < PATH_MAX && QFile::encodeName(deep).size() >= PATH_MAX);
    const QList<QUrl> urls {url("a.png"), QUrl::fromLocalFile(inFolder ? folder : deep)};

    LogCapture log;
    QVERIFY(log.isActive());
    if (way == "drop") {
        m_controller->intake().addPastedURLs(urls);
    } else if (way == "background") {
        m_controller->intake().addPastedURLsInBackground(urls, false);
        QTRY_VERIFY(m_controller->errorMessage());
    } else {
        m_dialogs.inputAnswers.enqueue(urls);
        m_controller->selectFiles(CompressDialogs::InputChoice::Files);
    }
    QCOMPARE(inputNames(), QStringList {"a.png"});
    QCOMPARE(m_controller->errorMessage().value_or(QString()),
             QString("“%1” was left out: its path is longer than the 4,096 bytes Linux allows").arg(fileName));
    // The overlong file is reported once in the log, also when it was found inside a folder.
    QCOMPARE(log.linesContaining("longer than Linux opens").size(), 1);
}

void TestCompressIntake::layoutFollowsCountAndFolders_data()
{
    QTest::addColumn<int>("looseImages");
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<InputLayout>("layout");
    // 50 is the last count shown as a grid and 51 the first shown as a tree. A dropped folder
    // gives a tree whatever the count, here with two images.
    QTest::newRow("50 images") << 50 << false << InputLayout::grid;
    QTest::newRow("51 images") << 51 << false << InputLayout::tree;
    QTest::newRow("folder of two") << 0 << true << InputLayout::tree;
}

void TestCompressIntake::layoutFollowsCountAndFolders()
{
    QFETCH(int, looseImages);
    QFETCH(bool, withFolder);
    QFETCH(InputLayout, layout);
    QList<QUrl> dropped;
    for (int i = 0; i < looseImages; ++i)
        dropped << QUrl::fromLocalFile(touch(QString("img%1.jpg").arg(i)));
    if (withFolder) {
        touch("shots/b.png");
        touch("shots/a.png");
        dropped << url("shots");
    }
    m_controller->intake().addPastedURLs(dropped);
    QCOMPARE(m_controller->inputLayout(), layout);
    // The count is of images found, not of URLs dropped: one folder holding two pictures counts as
    // 2.
    QCOMPARE(m_controller->count(Kind::images), withFolder ? 2 : looseImages);
}

void TestCompressIntake::foldersArriveWithoutTrailingSlash()
{
    touch("album/2.png");
    touch("album/10.png");
    touch("album/1.mp4");
    touch("album/.hidden.png");
    // Linux file managers give folders without "/": the file system decides.
    m_controller->intake().addPastedURLs({url("album")});
    // Numbers in names sort by value, so 2.png comes before 10.png, which plain text order would
    // reverse. The hidden file is left out.
    QCOMPARE(inputNames(), QStringList({"album/1.mp4", "album/2.png", "album/10.png"}));
    // The URL was dropped without a slash; the controller adds it to the stored path once the file
    // system says it is a folder.
    QVERIFY(m_controller->inputPaths().first().path().endsWith('/'));
}

// Builds a chain with one picture per level: top.png at level 1, then level2.png to level1001.png.
// One-letter folder names keep the deepest path near 2,000 bytes plus the temporary folder, below
// the system's path limit.
void TestCompressIntake::mirrorExpandsAThousandLevels()
{
    QString relative = "deep";
    touch(relative + "/top.png");
    for (int level = 2; level <= 1001; ++level) {
        relative += "/d";
        touch(relative + QString("/level%1.png").arg(level));
    }
    QTemporaryDir destination;
    Defaults::shared().setValue("mirrorDestinationFolder", destination.path());

    m_controller->intake().addPastedURLs({url("deep")});
    // With the built-in depth of 1, only the picture at the top is taken.
    QCOMPARE(inputNames(), QStringList({"deep/top.png"}));

    m_controller->setOutputFolder(OutputFolder::mirror);
    // Mirroring goes 1,000 levels down whatever the depth setting: top.png plus level2 to
    // level1000 make 1,000 files, and level1001.png is one level too deep. The deepest file comes
    // first because a folder's subfolders are listed before its own files.
    QCOMPARE(m_controller->inputFiles().size(), 1000);
    QVERIFY(m_controller->inputFiles().first().url().path().endsWith("level1000.png"));

    m_controller->setOutputFolder(OutputFolder::nested);
    // Leaving mirror mode brings the normal depth rule back, without a new drop.
    QCOMPARE(inputNames(), QStringList({"deep/top.png"}));
}

// The files lie at depths 1 to 4, so the number of inputs shows how deep the expansion went. The
// folder is dropped once; each later change expands it again from the stored input path.
void TestCompressIntake::subfolderRuleReexpandsTheFolders()
{
    touch("f/a.png");
    touch("f/1/b.png");
    touch("f/1/2/c.png");
    touch("f/1/2/3/d.png");
    m_controller->intake().addPastedURLs({url("f")});
    QCOMPARE(m_controller->inputFiles().size(), 1);
    QVERIFY(m_controller->intake().subfolderPickerShown());

    // Written to the store before the switch to custom, which then reads it: depth 3 takes a, b
    // and c, and the text field shows the same number.
    Defaults::shared().setValue("subfolderProcessingLimit", 3);
    m_controller->setSubfolderProcessing(SubfolderProcessing::custom);
    QCOMPARE(m_controller->inputFiles().size(), 3);
    QCOMPARE(m_controller->subfolderProcessingLimitText(), QString("3"));

    // The typed text goes through validation, where "+2" counts as 2, and the list shrinks from
    // three files to a and b.
    m_controller->setSubfolderProcessingLimitText("+2");
    m_controller->validateSubfolderLimit();
    QCOMPARE(m_controller->inputFiles().size(), 2);

    m_controller->setSubfolderProcessing(SubfolderProcessing::all);
    QCOMPARE(m_controller->inputFiles().size(), 4);
}

void TestCompressIntake::filtersHideKindsAndFallBack()
{
    for (const char *name : {"a.png", "v.mp4", "b.jpg", "g.gif"})
        touch(name);
    m_controller->intake().addPastedURLs({url("a.png"), url("v.mp4"), url("b.jpg"), url("g.gif")});
    m_controller->setFilter(Kind::images, false);
    QCOMPARE(inputNames(), QStringList({"v.mp4", "g.gif"}));
    // The count still includes pictures hidden by the filter, while hasInput and the queue see
    // just what remains visible.
    QCOMPARE(m_controller->count(Kind::images), 2);
    QVERIFY(!m_controller->hasInput(Kind::images));
    QCOMPARE(JobManager::shared().inputFileURLs().size(), 2);

    // No PDF or EPUB is listed, but their filters must be off too, since the fallback waits until
    // the five are off. Images went off earlier, so turning off GIFs is the step that triggers it.
    m_controller->setFilter(Kind::pdfs, false);
    m_controller->setFilter(Kind::epubs, false);
    m_controller->setFilter(Kind::videos, false);
    m_controller->setFilter(Kind::gifs, false);
    // With all five filters off, the first present kind comes back.
    QVERIFY(m_controller->filter(Kind::images));
    QCOMPARE(inputNames(), QStringList({"a.png", "b.jpg"}));

    m_controller->setFilter(Kind::gifs, true);
    m_controller->setFilter(Kind::videos, true);
    // GIFs were switched on before videos, yet the files return in the order they were dropped.
    QCOMPARE(inputNames(), QStringList({"a.png", "v.mp4", "b.jpg", "g.gif"}));
}

// Removing a file while a filter is active rebuilds the list from the visible files. The hidden
// v.mp4 is gone for good, its count falls to 0, and the video filter goes back on because nothing
// is left for it to hide.
void TestCompressIntake::removingWhileFilteredDropsHiddenKinds()
{
    for (const char *name : {"a.png", "v.mp4", "b.png"})
        touch(name);
    m_controller->intake().addPastedURLs({url("a.png"), url("v.mp4"), url("b.png")});
    m_controller->setFilter(Kind::videos, false);
    m_controller->removeInput(url("a.png"));
    QCOMPARE(inputNames(), QStringList({"b.png"}));
    QVERIFY(m_controller->filter(Kind::videos));
    QCOMPARE(m_controller->count(Kind::videos), 0);
}

void TestCompressIntake::appendingWhileFilteredDropsHiddenKinds()
{
    for (const char *name : {"a.png", "g.gif", "c.png"})
        touch(name);
    m_controller->intake().addPastedURLs({url("a.png"), url("g.gif")});
    m_controller->setFilter(Kind::gifs, false);
    // The drop behavior has its built-in value, replace, so holding Alt makes this drop append.
    m_modifiers.altHeld = true;
    m_controller->intake().addPastedURLs({url("c.png")});
    // The hidden g.gif does not survive the append, and its filter is on again, just as after a
    // removal.
    QCOMPARE(inputNames(), QStringList({"a.png", "c.png"}));
    QVERIFY(m_controller->filter(Kind::gifs));
}

// The file is empty, so the name alone marks it as WebM, and the mixed case of the extension does
// not matter. The stored "mp4" is then changed to keeping the input's format.
void TestCompressIntake::webmInputResetsTheOutputFormat()
{
    touch("clip.WebM");
    Defaults::shared().setValue("outputFormat", "mp4");
    m_controller->intake().addPastedURLs({url("clip.WebM")});
    QVERIFY(m_controller->isInputWebM());
    QCOMPARE(CompressSettings::outputFormat.value(m_controller->defaults()), VideoFormat::same);
}

// A stored depth no field would accept: the dropped files and the folder's own
// files are always taken; only a depth above 1 reaches into subfolders.
void TestCompressIntake::absurdStoredDepth_data()
{
    QTest::addColumn<qint64>("depth");
    QTest::addColumn<QStringList>("expected");
    const QStringList shallow {"a.png", "f/b.png"};
    QTest::newRow("0") << qint64(0) << shallow;
    QTest::newRow("-1") << qint64(-1) << shallow;
    QTest::newRow("-2^63") << std::numeric_limits<qint64>::min() << shallow;
    // The largest 64-bit value must act as a very deep limit; adding to it would overflow. The
    // names are in sorted order to match the test, which puts f/1/c.png before f/b.png.
    QTest::newRow("2^63-1") << std::numeric_limits<qint64>::max() << QStringList {"a.png", "f/1/c.png", "f/b.png"};
}

void TestCompressIntake::absurdStoredDepth()
{
    QFETCH(qint64, depth);
    QFETCH(QStringList, expected);
    touch("a.png");
    touch("f/b.png");
    touch("f/1/c.png");
    Defaults::shared().setValue("subfolderProcessingLimit", depth);
    m_controller->setSubfolderProcessing(SubfolderProcessing::custom);
    m_controller->intake().addPastedURLs({url("a.png"), url("f")});
    QStringList names = inputNames();
    // The test is about which files are taken, so sorting keeps the listing order out of the
    // comparison.
    names.sort();
    QCOMPARE(names, expected);
}

void TestCompressIntake::depthTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("stored");
    // For refused texts the stored column repeats the 5 the test starts from. A leading blank is
    // refused, and twenty nines are too large for 64 bits, whereas a plus sign or leading zeros
    // are accepted.
    QTest::newRow("0") << "0" << false << qint64(5);
    QTest::newRow("-3") << "-3" << false << qint64(5);
    QTest::newRow("abc") << "abc" << false << qint64(5);
    QTest::newRow("empty") << "" << false << qint64(5);
    QTest::newRow("blank padded") << " 2" << false << qint64(5);
    QTest::newRow("too large") << "99999999999999999999" << false << qint64(5);
    QTest::newRow("+2") << "+2" << true << qint64(2);
    QTest::newRow("007") << "007" << true << qint64(7);
}

void TestCompressIntake::depthTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, stored);
    // No accepted row yields 5, so finding 5 afterwards means the text was not stored.
    Defaults::shared().setValue("subfolderProcessingLimit", 5);
    m_controller->setSubfolderProcessingLimitText(text);
    m_controller->validateSubfolderLimit();
    QCOMPARE(CompressSettings::subfolderProcessingLimit.value(m_controller->defaults()), stored);
    QCOMPARE(m_dialogs.alerts.size(), valid ? 0 : 1);
    if (!valid) {
        QCOMPARE(m_dialogs.alerts.first().message, QString("Invalid value"));
        QCOMPARE(m_dialogs.alerts.first().text, QString("Value must be a positive integer"));
        // A refused text stays in the field so the user can correct it, while the stored depth
        // keeps its old value.
        QCOMPARE(m_controller->subfolderProcessingLimitText(), text);
    }
}

void TestCompressIntake::ghostscriptAlert_data()
{
    QTest::addColumn<bool>("pathSet");
    QTest::addColumn<bool>("onPath");
    // The answer is the index of the pressed button: 0 is Open Guide, 1 is Cancel. The last two
    // rows raise no alert, so their answer goes unused.
    QTest::addColumn<int>("answer");
    QTest::newRow("nowhere, open guide") << false << false << 0;
    QTest::newRow("nowhere, cancel") << false << false << 1;
    QTest::newRow("path set") << true << false << 0;
    // This row needs a gs on the PATH the test itself was started with.
    QTest::newRow("no path, gs on PATH") << false << true << 0;
}

void TestCompressIntake::ghostscriptAlert()
{
    QFETCH(bool, pathSet);
    QFETCH(bool, onPath);
    QFETCH(int, answer);
    Defaults::shared().setValue("ghostscriptPath", pathSet ? Fixtures::toolPath("gs") : QString());
    // The environment belongs to the whole process. PATH is put back right after the intake and
    // before the first check, because a failing check returns and would leave later tests without
    // their tools.
    const QByteArray path = qgetenv("PATH");
    if (!onPath)
        qputenv("PATH", m_dir->filePath("no-tools").toUtf8());
    m_dialogs.alertAnswer = answer;
    touch("doc.pdf");
    m_controller->intake().addPastedURLs({url("doc.pdf")});
    qputenv("PATH", path);
    // The alert does not block the file: the PDF is listed whichever button was pressed.
    QCOMPARE(inputNames(), QStringList({"doc.pdf"}));
    if (pathSet || onPath) {
        QVERIFY(m_dialogs.alerts.isEmpty());
        return;
    }
    QCOMPARE(m_dialogs.alertMessages(), QStringList({"Ghostscript is not installed"}));
    QCOMPARE(m_dialogs.alerts.first().buttons, QStringList({"Open Guide", "Cancel"}));
    QCOMPARE(m_dialogs.openedUrls.size(), answer == 0 ? 1 : 0);
    if (answer == 0)
        QCOMPARE(m_dialogs.openedUrls.first().path(), QString("/docs/guides/getting-started/install-ghostscript"));
}

// The silent video comes first, so a probe that stopped after one file would miss the sound in the
// second.
void TestCompressIntake::audioProbeCoversAllVideos()
{
    const QString silent = Fixtures::makeVideo(m_dir->path(), "silent.mp4", 0.3, {64, 48}, 0);
    const QString loud = Fixtures::makeVideo(m_dir->path(), "loud.mp4", 0.3, {64, 48}, 1);
    QVERIFY(!silent.isEmpty() && !loud.isEmpty());
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(silent), QUrl::fromLocalFile(loud)});
    // The flag goes up during the intake call. It is checked before probe results are delivered,
    // as settling them clears it again.
    QVERIFY(m_controller->checkingAudioTrack());
    settleProbes();
    QVERIFY(!m_controller->checkingAudioTrack());
    QVERIFY(m_controller->hasAudio());

    // Replacing the list with the silent video alone must also withdraw the earlier finding.
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(silent)});
    settleProbes();
    QVERIFY(!m_controller->hasAudio());
}

// A FIFO named ".mp4" would hold ffmpeg until its timeout while the window says it
// checks the audio: nothing but a regular file is asked, and the list stays usable.
void TestCompressIntake::onlyRegularFilesAreProbed()
{
    const QString starts = m_dir->filePath("ffmpeg-starts");
    const QString ffmpeg = Fixtures::standInTool(m_dir->path(), "ffmpeg",
                                                 "#!/bin/sh\necho \"$*\" >> '" + starts.toUtf8() + "'\nexit 1\n");
    QVERIFY(!ffmpeg.isEmpty());
    Defaults::shared().setValue("ffmpegPath", ffmpeg);
    QList<QUrl> given;
    for (const auto &[name, what] :
         {std::pair {"pipe.mp4", "fifo"}, std::pair {"socket.mp4", "socket"}, std::pair {"zero.mp4", "zero"}}) {
        QVERIFY2(Fixtures::makeNonFile(m_dir->filePath(name), what), name);
        given << url(name);
    }
    m_controller->intake().addPastedURLs(given);
    settleProbes();
    QVERIFY(!m_controller->checkingAudioTrack());
    QVERIFY(!m_controller->hasAudio());
    QCOMPARE(Fixtures::recordedStarts(starts), QStringList());

    // Beside them, a video with sound is still found to have it.
    const QString loud = Fixtures::makeVideo(m_dir->path(), "loud.mp4", 0.3, {64, 48}, 1);
    QVERIFY(!loud.isEmpty());
    m_controller->intake().addPastedURLs(given + QList<QUrl> {QUrl::fromLocalFile(loud)});
    settleProbes();
    QVERIFY(m_controller->hasAudio());
    QCOMPARE(Fixtures::recordedStarts(starts), QStringList());
}

// Makes three frames of 64x48 video (0.3 seconds at 10 frames a second) with an alpha channel: the
// source is forced to RGBA and stored with the PNG codec, which keeps it. Returns an empty string
// if ffmpeg fails, so callers have to check.
static QString makeAlphaVideo(const QString &dir)
{
    const QString path = QDir(dir).filePath("alpha.mov");
    const bool made = Fixtures::run("ffmpeg",
                                    {"-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                     "testsrc2=size=64x48:rate=10:duration=0.3,format=rgba", "-c:v", "png", path});
    return made ? path : QString();
}

void TestCompressIntake::staleProbesDoNotTouchTheNewList()
{
    const QString alpha = makeAlphaVideo(m_dir->path());
    const QString loud = Fixtures::makeVideo(m_dir->path(), "loud.mp4", 0.3, {64, 48}, 1);
    QVERIFY(!alpha.isEmpty() && !loud.isEmpty());
    Defaults::shared().setValue("outputFormat", "webm");
    Defaults::shared().setValue("removeAudio", true);
    touch("still.png");

    // The probes of the first list are still out when the second list arrives.
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(alpha), QUrl::fromLocalFile(loud)});
    m_controller->intake().addPastedURLs({url("still.png")});
    settleProbes();
    QVERIFY(!m_controller->hasAudio());
    QVERIFY(!m_controller->showPreserveTransparency());
    // The setting is still on, so no late result reached the stored defaults either.
    QVERIFY(CompressSettings::removeAudio.value(m_controller->defaults()));
}

// Finding an alpha channel while the output is WebM offers transparency and switches it on. It
// also rewrites two stored settings: audio removal goes off, and the custom video quality becomes
// the highest. Both start from other values here so that the change is visible.
void TestCompressIntake::transparencyTurnsOffAudioRemoval()
{
    const QString alpha = makeAlphaVideo(m_dir->path());
    QVERIFY(!alpha.isEmpty());
    Defaults::shared().setValue("outputFormat", "webm");
    Defaults::shared().setValue("removeAudio", true);
    Defaults::shared().setValue("videoQuality", "Custom (23)");
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(alpha)});
    settleProbes();
    QVERIFY(m_controller->showPreserveTransparency());
    QVERIFY(m_controller->shouldPreserveTransparency());
    QVERIFY(!CompressSettings::removeAudio.value(m_controller->defaults()));
    QCOMPARE(CompressSettings::videoQuality.value(m_controller->defaults()), VideoQuality::highest());
}

void TestCompressIntake::openPanelReplacesTheInputs()
{
    touch("a.png");
    touch("set/b.png");
    m_controller->intake().addPastedURLs({url("a.png")});
    // No answer is queued, which stands for a cancelled panel: the list has to stay as it was.
    m_controller->selectFiles(CompressDialogs::InputChoice::Folder);
    QCOMPARE(inputNames(), QStringList({"a.png"}));
    m_dialogs.inputAnswers.enqueue(QList<QUrl> {url("set")});
    m_controller->selectFiles(CompressDialogs::InputChoice::Folder);
    QCOMPARE(inputNames(), QStringList({"set/b.png"}));
    // The stored path is the chosen folder, not the file found in it, and a.png has left the paths
    // as well as the list.
    QCOMPARE(m_controller->inputPaths().size(), 1);
}

void TestCompressIntake::handedOverFilesArriveLikeADrop()
{
    touch("a.png");
    // The handlers connect this controller to the shared OpenWithHandler, so they are installed
    // before files are handed over.
    m_controller->installOpenWithHandlers();
    OpenWithHandler::shared().handOver({url("a.png")});
    QTRY_COMPARE(inputNames(), QStringList({"a.png"}));
}

void TestCompressIntake::namesNotInUTF8AreListed_data()
{
    QTest::addColumn<bool>("inBackground");
    QTest::addColumn<bool>("asFolder");
    QTest::newRow("files") << false << false;
    QTest::newRow("folder") << false << true;
    QTest::newRow("files, dropped") << true << false;
    QTest::newRow("folder, dropped") << true << true;
}

// A file manager's list holds a name's bytes percent-encoded: a Latin-1 file and
// a Shift_JIS folder with a Shift_JIS file are listed, not lost on the way.
void TestCompressIntake::namesNotInUTF8AreListed()
{
    QFETCH(bool, inBackground);
    QFETCH(bool, asFolder);
    // The names are built as raw bytes because they are not valid UTF-8 and could not be relied on
    // to pass through a QString unchanged.
    const QByteArray root = QFile::encodeName(m_dir->path());
    const QByteArray latin1 = root + "/caf\xe9.png";
    const QByteArray folder = root + "/\x8e\xca\x90\x5e";
    const QByteArray shiftJIS = folder + "/\x93\xfa\x96\x7b.jpg";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QVERIFY(Fixtures::writeFile(m_dir->filePath("a.png"), Fixtures::imageBytes("PNG")));
    QVERIFY(Fixtures::writeFile(m_dir->filePath("b.jpg"), Fixtures::imageBytes("JPG")));
    // The pictures are written under plain names and then renamed with the system call, which
    // takes the bytes as they are.
    QCOMPARE(::rename(QFile::encodeName(m_dir->filePath("a.png")).constData(), latin1.constData()), 0);
    QCOMPARE(::rename(QFile::encodeName(m_dir->filePath("b.jpg")).constData(), shiftJIS.constData()), 0);
    // Percent-encodes the path's bytes but keeps the slashes, so the URL text is pure ASCII and
    // the original bytes can be recovered from it.
    const auto listed
        = [](const QByteArray &path) { return QUrl(QString::fromLatin1("file://" + path.toPercentEncoding("/"))); };
    const QList<QUrl> dropped
        = asFolder ? QList<QUrl> {listed(folder)} : QList<QUrl> {listed(latin1), listed(shiftJIS)};
    if (inBackground)
        m_controller->intake().addPastedURLsInBackground(dropped, false);
    else
        m_controller->intake().addPastedURLs(dropped);
    QTRY_COMPARE(m_controller->inputFiles().size(), asFolder ? 1 : 2);
    QVERIFY(!m_controller->errorMessage());
    // Each entry reads its own file, and shows its name as the log writes it.
    const QList<QByteArray> files = asFolder ? QList<QByteArray> {shiftJIS} : QList<QByteArray> {latin1, shiftJIS};
    // Opening the listed URL must lead to the right bytes on disk. One file is a PNG and the other
    // a JPEG, so swapped entries would be noticed.
    for (int i = 0; i < files.size(); ++i) {
        QFile file(m_controller->inputFiles()[i].url().toLocalFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Fixtures::readBytesPath(files[i]));
    }
    // In both cases the last entry is the Shift_JIS file. Its first three bytes lie outside ASCII
    // and are written as \x escapes, while the fourth, 0x7B, is an ordinary "{" and appears as
    // itself.
    QCOMPARE(QFileInfo(m_controller->inputFiles().last().url().toLocalFile()).fileName(),
             QString("\\x93\\xFA\\x96{.jpg"));
}

// A paste that gave nothing to list says why in the window.
void TestCompressIntake::noticesReplaceTheMessage()
{
    m_controller->installOpenWithHandlers();
    QVERIFY(OpenWithHandler::shared().say("The pasted picture was not taken: it is too large"));
    // The notice may arrive after say returns, so the message is polled for.
    QTRY_COMPARE(m_controller->errorMessage().value_or(QString()),
                 QString("The pasted picture was not taken: it is too large"));
}

void TestCompressIntake::clearEmptiesTheWindow()
{
    touch("a.png");
    touch("v.mp4");
    m_controller->intake().addPastedURLs({url("a.png"), url("v.mp4")});
    // Hides the video first, to show that clearing also drops files that are not visible at the
    // time.
    m_controller->setFilter(Kind::videos, false);
    m_controller->resetOnLastWindowClosed();
    QVERIFY(m_controller->inputFiles().isEmpty());
    QVERIFY(m_controller->inputPaths().isEmpty());
    QVERIFY(JobManager::shared().inputFileURLs().isEmpty());
    QCOMPARE(m_controller->count(Kind::images), 0);
    QVERIFY(!m_controller->hasInput(Kind::images));
    // The filters are left as they were.
    QVERIFY(!m_controller->filter(Kind::videos));
}

QTEST_MAIN(TestCompressIntake)
#include "tst_compressintake.moc"
