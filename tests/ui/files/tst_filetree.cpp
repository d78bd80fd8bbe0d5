/*
 * Tests the tree built from dropped folder and file URLs, then the item model that shows it.
 * Helpers create small real files in a temporary directory, build a tree or fill a model, and
 * render the visible rows as indented text, so that order, depth and file counts are compared
 * together. The progress tests write statuses into a store and read the folder counts back from
 * the model. The background tests drain the thread pool before the event queue, because a finished
 * build reaches the model through events. Node indices belong to one build only, so tests look
 * nodes up by path again after a rebuild.
 */
#include "core/filehelpers.h"
#include "jobs/filestatusstore.h"
#include "platform/foreignname.h"
#include "ui/files/filetree.h"
#include "ui/files/filetreemodel.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The tree built from real folders, and the model's open folders and folder
// progress over a real status store.
class TestFileTree : public QObject
{
    Q_OBJECT
private slots:
    // QtTest finds these slots by name: initTestCase runs once, init runs before each test and
    // each data row, and a slot ending in _data supplies the rows for the test of the same name.
    // Renaming one half of such a pair breaks the link.
    void initTestCase();
    void init();
    void build_data();
    void build();
    void orderedFileURLsFollowTheTree();
    void filesReachedThroughLinksHangUnderTheirFolder();
    void firstRebuildOpensTopLevelFolders();
    void openFoldersSurviveARebuild();
    void finishedFilesCountInEveryAncestor_data();
    void finishedFilesCountInEveryAncestor();
    void fileFinishingTwiceCountsOnce();
    void rebuildRecountsAndRunStartResets();
    void revealOpensClosedAncestors();
    void currentFoldersFollowTheProcessingFile();
    void folderPathNamesTheFoldersAbove();
    void backgroundRebuildGivesTheSameTree();
    void newestRebuildWins();
    void modelDeletedDuringARebuild();

private:
    QUrl file(const QString &relative);
    QUrl folder(const QString &relative);
    // Lookup key for the tree's path maps: the absolute path with "." parts and a trailing slash
    // removed. A key without that cleaning could miss its entry.
    QString key(const QString &relative) const { return QDir::cleanPath(m_dir->filePath(relative)); }
    // One line per visible row: two spaces per depth, the name, "/" and the file count for folders.
    QStringList render(const FileTree &tree, const QList<int> &rows) const;
    QStringList renderAllOpen(const FileTree &tree) const;
    int folderNode(const FileTreeModel &model, const QString &relative) const;
    void makePhotos(FileTreeModel &model);
    // Many files in many folders: a build that takes a while on a worker.
    QList<InputFile> manyFiles(const QString &folderName, int count);

    // Replaced in init(), so a URL or key from one test does not point into the directory of the
    // next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileTree::initTestCase()
{
    // The order must not depend on the process locale: CI runs in C.UTF-8.
    qputenv("LANG", "C.UTF-8");
    QLocale::setDefault(QLocale::c());
}

// Gives each test and data row an empty directory. Assigning the new one destroys the previous
// QTemporaryDir, which removes its files from disk.
void TestFileTree::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The shared store outlives a single test, so statuses recorded earlier would otherwise show
    // up in the progress of models built on it.
    FileStatusStore::shared().clear();
}

// Creates the file with its parent folders if it is missing and returns its URL. The content is a
// single byte, which the size check in backgroundRebuildGivesTheSameTree relies on. The path is
// not cleaned, so "Docs/./d.pdf" keeps its dot and can test whether two spellings meet at one
// node.
QUrl TestFileTree::file(const QString &relative)
{
    const QString path = m_dir->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.exists()) {
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    return QUrl::fromLocalFile(path);
}

// The trailing slash puts the URL in directory form. Without it the tree does not take the URL as
// a root, as the "not in directory form" row of build_data shows.
QUrl TestFileTree::folder(const QString &relative)
{
    QDir().mkpath(m_dir->filePath(relative));
    return QUrl::fromLocalFile(m_dir->filePath(relative) + '/');
}

// Turns node indices into text that QCOMPARE can print on a mismatch. A file at depth 2 named
// a.png becomes "    a.png"; a top-level folder holding three files becomes "Photos/ (3)".
QStringList TestFileTree::render(const FileTree &tree, const QList<int> &rows) const
{
    QStringList lines;
    for (int index : rows) {
        const FileTree::Node &node = tree.node(index);
        QString line = QString(node.depth * 2, ' ') + node.name;
        if (node.isFolder)
            line += QString("/ (%1)").arg(node.fileCount);
        lines << line;
    }
    return lines;
}

// Passes the index of every folder as open, so visibleRows hides nothing and the result shows the
// whole tree.
QStringList TestFileTree::renderAllOpen(const FileTree &tree) const
{
    QSet<int> all;
    for (int index : tree.folderIndexByPath())
        all.insert(index);
    return render(tree, tree.visibleRows(all));
}

void TestFileTree::build_data()
{
    QTest::addColumn<QStringList>("roots"); // folders end in "/"
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("empty") << QStringList {} << QStringList {} << QStringList {};
    // Both spellings clean to one path, so the folder counts 1 file, not 2.
    QTest::newRow("same file twice through /./")
        << QStringList {"A/"} << QStringList {"A/x.png", "A/./x.png"} << QStringList {"A/ (1)", "  x.png"};
    // B lies inside A, which was dropped too, so it appears once, below A, and x.png counts in
    // both folders: 1 for B, 2 for A.
    QTest::newRow("folder dropped with its own subfolder")
        << QStringList {"A/B/", "A/"} << QStringList {"A/B/x.png", "A/c.png"}
        << QStringList {"A/ (2)", "  B/ (1)", "    x.png", "  c.png"};
    QTest::newRow("two folders of one name stay apart")
        << QStringList {"one/Photos/", "two/Photos/"} << QStringList {"one/Photos/a.png", "two/Photos/b.png"}
        << QStringList {"Photos/ (1)", "  a.png", "Photos/ (1)", "  b.png"};
    // Numbers compare by value: a plain text sort would put "Clip 10" straight after "Clip 1". It
    // would also put "b.png" after the capital C names, since upper case comes first in character
    // order.
    QTest::newRow("Clip 9 before Clip 10, case ignored")
        << QStringList {"A/"} << QStringList {"A/Clip 10.mp4", "A/clip 9.mp4", "A/Clip 1.mp4", "A/b.png"}
        << QStringList {"A/ (4)", "  b.png", "  Clip 1.mp4", "  clip 9.mp4", "  Clip 10.mp4"};
    // Zeta comes before alpha.png although it sorts later by name, because the kind of node is
    // compared before the name.
    QTest::newRow("folders before files, loose files last")
        << QStringList {"A/", "alpha.png"} << QStringList {"alpha.png", "A/Zeta/z.png", "A/alpha.png"}
        << QStringList {"A/ (2)", "  Zeta/ (1)", "    z.png", "  alpha.png", "alpha.png"};
    QTest::newRow("only in a sub-subfolder: intermediate folders shown")
        << QStringList {"A/"} << QStringList {"A/B/C/deep.png"}
        << QStringList {"A/ (1)", "  B/ (1)", "    C/ (1)", "      deep.png"};
    // The folder exists on disk, but its URL lacks the slash, so x.png has no root above it and
    // ends up at depth 0.
    QTest::newRow("not in directory form: no root")
        << QStringList {"A"} << QStringList {"A/x.png"} << QStringList {"x.png"};
    QTest::newRow("dropped folder without listed files gets no node")
        << QStringList {"A/", "Empty/"} << QStringList {"A/x.png"} << QStringList {"A/ (1)", "  x.png"};
}

void TestFileTree::build()
{
    QFETCH(QStringList, roots);
    QFETCH(QStringList, files);
    QFETCH(QStringList, rows);
    QList<QUrl> rootURLs, fileURLs;
    // folder() adds its own slash, so the one in the test data is cut off first. A root without a
    // slash is passed on unchanged to keep its non-directory form.
    for (const QString &root : roots)
        rootURLs << (root.endsWith('/') ? folder(root.chopped(1)) : QUrl::fromLocalFile(m_dir->filePath(root)));
    // Names with "/./" are put together by hand so that the dot reaches the tree as written. The
    // file itself already exists from the plain spelling earlier in the row.
    for (const QString &name : files)
        fileURLs << (name.contains("/./") ? QUrl::fromLocalFile(m_dir->path() + '/' + name) : file(name));
    const FileTree tree = FileTree::build(rootURLs, fileURLs);
    QCOMPARE(renderAllOpen(tree), rows);
    // Every file has one entry by key, every folder one too.
    int fileNodes = 0;
    for (const FileTree::Node &node : tree.nodes())
        fileNodes += node.isFolder ? 0 : 1;
    // Equal sizes mean no two nodes share a path: a duplicate would leave more nodes than map
    // entries. Together the two maps account for the whole node list.
    QCOMPARE(int(tree.fileIndexByPath().size()), fileNodes);
    QCOMPARE(int(tree.folderIndexByPath().size()), tree.size() - fileNodes);
}

void TestFileTree::orderedFileURLsFollowTheTree()
{
    // The files are handed over in the reverse of the expected order, so a result that merely kept
    // the input order would fail.
    const QUrl z = file("z.png");
    const QUrl a2 = file("A/a2.png"), a1 = file("A/a1.png");
    const FileTree tree = FileTree::build({folder("A"), z}, {z, a2, a1});
    QCOMPARE(tree.orderedFileURLs(), QList<QUrl>({a1, a2, z}));
    QVERIFY(FileTree::build({}, {}).orderedFileURLs().isEmpty());
}

// A dropped folder whose name is Shift_JIS, holding a file named in Shift_JIS and
// one in UTF-8: both hang under it, though the first is reached through a link of its own.
void TestFileTree::filesReachedThroughLinksHangUnderTheirFolder()
{
    // The name is not valid UTF-8, so it is built as raw bytes and created with POSIX calls. Going
    // through QString could change the bytes on the way to the disk.
    const QByteArray folder = QFile::encodeName(m_dir->path()) + "/\x8e\xca\x90\x5e";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    for (const QByteArray name : {QByteArray("\x93\xfa\x96\x7b.jpg"), QByteArray("photo.jpg")}) {
        const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    const QUrl root = ForeignName::reachableURL(ForeignName::fileURL(folder + '/'));
    QList<QUrl> files;
    for (const QString &path : expandFolders({root.toLocalFile()}, 1))
        files << QUrl::fromLocalFile(path);
    QCOMPARE(files.size(), 2);
    const FileTree tree = FileTree::build({root}, files);
    QStringList children;
    for (const FileTree::Node &node : tree.nodes()) {
        if (node.isFolder) {
            // 0x8E cannot start a UTF-8 character and is shown as the text \x8E. 0xCA 0x90 decodes
            // to (0x0A << 6) | 0x10 = 0x290, and 0x5E is plain "^".
            QCOMPARE(node.parent, -1);
            // 0xCA 0x90 happen to be UTF-8 ("ʐ"): only the byte before them is not.
            QCOMPARE(node.name, QString("\\x8E") + QChar(0x0290) + "^");
        } else {
            // A parent of -1 would mean that the file was listed as a loose one beside the folder
            // instead of inside it.
            QVERIFY2(node.parent >= 0 && tree.nodes()[node.parent].isFolder, qPrintable(node.name));
            children << node.name;
        }
    }
    // Sorting makes the comparison independent of node order. The backslash (0x5C) comes before
    // "p" (0x70), so the escaped name is first.
    children.sort();
    QCOMPARE(children, QStringList({"\\x93\\xFA\\x96{.jpg", "photo.jpg"}));
}

// Returns -1 for a folder that is not in the tree. Call it again after each rebuild instead of
// keeping the result, since added files shift the indices.
int TestFileTree::folderNode(const FileTreeModel &model, const QString &relative) const
{
    return model.tree().folderIndexByPath().value(key(relative), -1);
}

// Fills the model with the sample most tests share: five files under two dropped folders, plus
// e.png dropped on its own. Photos is passed before Docs, so finding Docs first in the rows shows
// sorting, not input order.
void TestFileTree::makePhotos(FileTreeModel &model)
{
    QList<InputFile> inputs;
    for (const QString &name : {"Photos/2024/May/a.png", "Photos/2024/b.png", "Photos/c.png", "Docs/d.pdf", "e.png"})
        inputs << InputFile(file(name));
    model.rebuild({folder("Photos"), folder("Docs"), file("e.png")}, inputs);
}

void TestFileTree::firstRebuildOpensTopLevelFolders()
{
    FileTreeModel model(FileStatusStore::shared());
    makePhotos(model);
    QCOMPARE(render(model.tree(), model.rows()),
             QStringList({"Docs/ (1)", "  d.pdf", "Photos/ (3)", "  2024/ (2)", "  c.png", "e.png"}));
    QCOMPARE(model.rowCount(), 6);
    QVERIFY(!model.isExpanded(folderNode(model, "Photos/2024")));
    // The types are looked up by node index. The notSupported default makes a missing entry fail
    // the comparison instead of passing unnoticed.
    QCOMPARE(model.fileTypes().value(model.tree().fileIndexByPath().value(key("Docs/d.pdf")), FileType::notSupported()),
             FileType::pdf());

    // Closing every folder and rebuilding opens the top level again.
    model.toggle(folderNode(model, "Docs"));
    model.toggle(folderNode(model, "Photos"));
    // Three rows remain: the two closed folders and e.png. With no folder left open, the next
    // rebuild opens the top level as it did the first time.
    QCOMPARE(model.rowCount(), 3);
    makePhotos(model);
    QCOMPARE(model.rowCount(), 6);
}

void TestFileTree::openFoldersSurviveARebuild()
{
    FileTreeModel model(FileStatusStore::shared());
    makePhotos(model);
    model.toggle(folderNode(model, "Docs")); // closed
    model.toggle(folderNode(model, "Photos/2024")); // opened
    // Created after the first two toggles, so it counts only the opening of May. That folder's
    // parents are already open, otherwise no row would appear.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.toggle(folderNode(model, "Photos/2024/May"));
    QCOMPARE(inserted.size(), 1); // one block, not a reset

    // Adding a file changes the node indices; the open folders stay open by URL.
    QList<InputFile> inputs {InputFile(file("Docs/0.pdf"))};
    for (const QString &name : {"Photos/2024/May/a.png", "Photos/2024/b.png", "Photos/c.png", "Docs/d.pdf", "e.png"})
        inputs << InputFile(file(name));
    model.rebuild({folder("Photos"), folder("Docs"), file("e.png")}, inputs);
    // Docs stays closed although it is a top-level folder: the default opening applies only when
    // no folder was open before. 0.pdf sorts ahead of d.pdf, which is what moves the indices.
    QCOMPARE(render(model.tree(), model.rows()),
             QStringList({"Docs/ (2)", "Photos/ (3)", "  2024/ (2)", "    May/ (1)", "      a.png", "    b.png",
                          "  c.png", "e.png"}));
}

void TestFileTree::finishedFilesCountInEveryAncestor_data()
{
    QTest::addColumn<FileStatus>("status");
    QTest::addColumn<int>("failed");
    QTest::newRow("failed") << FileStatus::failed("boom") << 1;
    QTest::newRow("kept original") << FileStatus::keptOriginal() << 0;
    QTest::newRow("compressed") << FileStatus::compressed(QString("42%")) << 0;
}

// Uses a store of its own and runs no event loop between record() and the checks, so the model has
// to take in a status synchronously.
void TestFileTree::finishedFilesCountInEveryAncestor()
{
    QFETCH(FileStatus, status);
    QFETCH(int, failed);
    FileStatusStore store;
    FileTreeModel model(store);
    makePhotos(model);
    store.clear();
    store.beginProcessing(file("Photos/2024/May/a.png"));
    store.record(file("Photos/2024/May/a.png"), status);
    // a.png lies three folders deep, so one result adds 1 to the done count of all three, and 1 to
    // their failed count when the status is a failure.
    for (const QString &folderName : {"Photos", "Photos/2024", "Photos/2024/May"})
        QCOMPARE(model.progress(folderNode(model, folderName)), (FolderProgress {1, failed}));
    QCOMPARE(model.progress(folderNode(model, "Docs")), FolderProgress {});
    // Unknown files are ignored.
    store.record(QUrl::fromLocalFile("/elsewhere/x.png"), status);
    QCOMPARE(model.progress(folderNode(model, "Photos")), (FolderProgress {1, failed}));
}

void TestFileTree::fileFinishingTwiceCountsOnce()
{
    FileStatusStore store;
    FileTreeModel model(store);
    makePhotos(model);
    const int docs = folderNode(model, "Docs");
    store.record(file("Docs/d.pdf"), FileStatus::failed("first try"));
    QCOMPARE(model.progress(docs), (FolderProgress {1, 1}));
    // The same file in a second job of the run: still one of one, counted as its latest status.
    store.record(file("Docs/./d.pdf"), FileStatus::compressed(std::nullopt));
    QCOMPARE(model.progress(docs), (FolderProgress {1, 0}));
    store.record(file("Docs/d.pdf"), FileStatus::failed("again"));
    QCOMPARE(model.progress(docs), (FolderProgress {1, 1}));
    QVERIFY(model.progress(docs).done <= model.tree().node(docs).fileCount);
}

void TestFileTree::rebuildRecountsAndRunStartResets()
{
    FileStatusStore store;
    FileTreeModel model(store);
    store.record(file("Photos/c.png"), FileStatus::failed("x"));
    store.beginProcessing(file("Photos/2024/b.png"));
    // Built after the files finished: the rebuild counts them, not the processing one.
    makePhotos(model);
    // Photos holds three files, but only c.png has finished. b.png is still processing, so it adds
    // nothing to Photos or 2024.
    QCOMPARE(model.progress(folderNode(model, "Photos")), (FolderProgress {1, 1}));
    QCOMPARE(model.progress(folderNode(model, "Photos/2024")), FolderProgress {});

    QSignalSpy changed(&model, &FileTreeModel::progressChanged);
    store.clear(); // a new run
    QVERIFY(model.progress().isEmpty());
    // Only a lower bound is checked, so the model may announce one reset more than once.
    QVERIFY(changed.size() >= 1);
}

void TestFileTree::revealOpensClosedAncestors()
{
    FileTreeModel model(FileStatusStore::shared());
    makePhotos(model);
    QSignalSpy rows(&model, &FileTreeModel::rowsChanged);
    // reveal() returns a node index, not a row; rowOfNode() translates it and gives a value of 0
    // or more once the node is visible.
    const std::optional<int> found = model.reveal(key("Photos/2024/May/a.png"));
    QVERIFY(found);
    QCOMPARE(model.tree().node(*found).name, QString("a.png"));
    QVERIFY(model.isExpanded(folderNode(model, "Photos/2024")));
    QVERIFY(model.isExpanded(folderNode(model, "Photos/2024/May")));
    QVERIFY(model.rowOfNode(*found) >= 0);
    // Two folders had to open, 2024 and May, yet the change is announced once.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(model.reveal(key("Photos/2024/May/a.png")), found);
    QCOMPARE(rows.size(), 1); // all open already: nothing changes
    QCOMPARE(model.reveal(key("nowhere.png")), std::nullopt);
}

void TestFileTree::currentFoldersFollowTheProcessingFile()
{
    FileStatusStore store;
    FileTreeModel model(store);
    store.beginProcessing(file("x.png"));
    QVERIFY(model.currentFolders().isEmpty()); // empty tree
    makePhotos(model);
    store.beginProcessing(file("Photos/2024/b.png"));
    // The set holds the ancestors of the processing file only: May, a subfolder of 2024, and Docs
    // are not in it.
    QCOMPARE(model.currentFolders(), QSet<int>({folderNode(model, "Photos"), folderNode(model, "Photos/2024")}));
    store.clearProcessing();
    QVERIFY(model.currentFolders().isEmpty());
}

// The path starts at the dropped folder, not at the file system root. A loose file and an unlisted
// one both give an empty string, so the result cannot tell them apart.
void TestFileTree::folderPathNamesTheFoldersAbove()
{
    FileTreeModel model(FileStatusStore::shared());
    makePhotos(model);
    QCOMPARE(model.folderPath(file("Photos/2024/b.png")), QString("Photos/2024"));
    QCOMPARE(model.folderPath(file("e.png")), QString());
    QCOMPARE(model.folderPath(QUrl::fromLocalFile("/not/listed.png")), QString());
}

// Only makes up paths and writes nothing to disk; the type is passed in with each one. The files
// are spread over 20 folders: i = 25 gives "part 5/file 25.png", and a count of 20000 puts 1000
// files in each folder.
QList<InputFile> TestFileTree::manyFiles(const QString &folderName, int count)
{
    QList<InputFile> inputs;
    for (int i = 0; i < count; ++i) {
        const QString name = QString("%1/part %2/file %3.png").arg(folderName).arg(i % 20).arg(i);
        inputs << InputFile(QUrl::fromLocalFile(m_dir->filePath(name)), FileType::image(ImageType::png));
    }
    return inputs;
}

void TestFileTree::backgroundRebuildGivesTheSameTree()
{
    FileStatusStore store;
    store.record(file("Photos/c.png"), FileStatus::failed("x"));
    // Both models read the same store, so any difference between them comes from the way the tree
    // was built.
    FileTreeModel direct(store), background(store);
    makePhotos(direct);
    QList<InputFile> inputs;
    for (const QString &name : {"Photos/2024/May/a.png", "Photos/2024/b.png", "Photos/c.png", "Docs/d.pdf", "e.png"})
        inputs << InputFile(file(name));
    // Both spies exist before the build starts, so a signal cannot be missed.
    QSignalSpy rebuilt(&background, &FileTreeModel::rebuilt);
    QSignalSpy reset(&background, &QAbstractItemModel::modelReset);
    background.rebuildInBackground({folder("Photos"), folder("Docs"), file("e.png")}, inputs);
    // The old (empty) tree stays until the new one is in place.
    QCOMPARE(background.rowCount(), 0);
    QVERIFY(rebuilt.wait());
    QCOMPARE(reset.size(), 1);
    // Types and progress are keyed by node index, so the comparisons below also require both
    // builds to number their nodes alike.
    QCOMPARE(render(background.tree(), background.rows()), render(direct.tree(), direct.rows()));
    QCOMPARE(background.fileTypes(), direct.fileTypes());
    QCOMPARE(background.progress(), direct.progress());
    // rowOfNode() has to be the exact inverse of rows(); a stale mapping from the old tree would
    // show up here.
    for (int row = 0; row < background.rowCount(); ++row)
        QCOMPARE(background.rowOfNode(background.rows()[row]), row);
    // Sizes may arrive after the tree itself, so this keeps processing events until they are
    // loaded. The expected 1 is the single byte written by file().
    QTRY_VERIFY(background.sizesLoaded());
    const int e = background.tree().fileIndexByPath().value(key("e.png"));
    QCOMPARE(background.fileSize(e), std::optional<qint64>(1));
}

void TestFileTree::newestRebuildWins()
{
    FileTreeModel model(FileStatusStore::shared());
    QSignalSpy rebuilt(&model, &FileTreeModel::rebuilt);
    // The big list is asked for first and takes longest; the small one asked
    // for next is the one to show, however the two finish.
    model.rebuildInBackground({folder("Big")}, manyFiles("Big", 20000));
    model.rebuildInBackground({folder("Small")}, {InputFile(file("Small/one.png"))});
    QVERIFY(rebuilt.wait());
    // wait() returns at the first signal, which does not prove that a second one will not follow.
    // The order matters from here: first let the workers finish, then deliver what they posted.
    // Only then does a count of 1 show that the older result was dropped.
    QTest::qWait(200);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(rebuilt.size(), 1);
    QCOMPARE(render(model.tree(), model.rows()), QStringList({"Small/ (1)", "  one.png"}));

    // A direct rebuild is newer than a background one still running.
    model.rebuildInBackground({folder("Big")}, manyFiles("Big", 20000));
    makePhotos(model);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    // The sample has three top-level nodes: Docs, Photos and e.png. A late result from the Big
    // build would have replaced them with a single folder.
    QCOMPARE(model.tree().topLevel().size(), 3);
    QCOMPARE(model.tree().node(model.tree().topLevel().first()).name, QString("Docs"));
}

// Has no comparison of its own: it passes if the process survives a build whose model is gone.
void TestFileTree::modelDeletedDuringARebuild()
{
    auto model = std::make_unique<FileTreeModel>(FileStatusStore::shared());
    model->rebuildInBackground({folder("Big")}, manyFiles("Big", 20000));
    model.reset();
    // The build ends with no model left to take it.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    // processEvents() can leave deferred deletions pending when no event loop is running, so they
    // are sent explicitly and objects released with deleteLater() are destroyed within this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs on a QCoreApplication, so the tests need no display but still have the event dispatching
// that signal waits and posted results depend on.
QTEST_GUILESS_MAIN(TestFileTree)
#include "tst_filetree.moc"
