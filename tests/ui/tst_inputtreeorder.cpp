/*
 * Builds small folder trees on disk and checks the order in which InputTreeOrder::orderedFileURLs
 * returns the files in them. Each test passes the chosen roots and a shuffled file list, then
 * compares the result as paths relative to the temporary directory. The URL helpers also create
 * what they name, so links and folders can be resolved on the real file system.
 */
#include "ui/main/inputtreeorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestInputTreeOrder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void foldersComeFirstAndNamesCompareAsNumbers();
    void looseFilesFollowTheFolders();
    void nestedRootHangsUnderOuterFolder();
    void duplicateFileListedOnce();
    void urlWithoutDirectoryFormIsNoRoot();
    void sameNamedFoldersStaySeparate();
    void symbolicLinkToRootMatches();

private:
    QUrl file(const QString &relative);
    QUrl folder(const QString &relative);
    QStringList names(const QList<QUrl> &urls) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestInputTreeOrder::init()
{
    // Replacing the pointer destroys the directory of the test before, files included, so every
    // test can use names such as "A" afresh.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QUrl TestInputTreeOrder::file(const QString &relative)
{
    const QString path = m_dir->filePath(relative);
    // Opening a file for writing does not create its parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    return QUrl::fromLocalFile(path);
}

QUrl TestInputTreeOrder::folder(const QString &relative)
{
    QDir().mkpath(m_dir->filePath(relative));
    // The trailing slash is what makes this URL a root; the same path without it is treated as no
    // root at all.
    return QUrl::fromLocalFile(m_dir->filePath(relative) + '/');
}

QStringList TestInputTreeOrder::names(const QList<QUrl> &urls) const
{
    QStringList list;
    for (const QUrl &url : urls)
        list << QDir(m_dir->path()).relativeFilePath(url.toLocalFile());
    return list;
}

void TestInputTreeOrder::foldersComeFirstAndNamesCompareAsNumbers()
{
    const QUrl root = folder("A");
    // Plain text order would put "clip 10" before "clip 9", since '1' sorts before '9'. Zeta/b.png
    // has to lead although Z comes after the other initials.
    const QList<QUrl> files {file("A/clip 10.mp4"), file("A/Zeta/b.png"), file("A/clip 9.mp4"), file("A/alpha.png")};
    QCOMPARE(names(InputTreeOrder::orderedFileURLs({root}, files)),
             QStringList({"A/Zeta/b.png", "A/alpha.png", "A/clip 9.mp4", "A/clip 10.mp4"}));
}

void TestInputTreeOrder::looseFilesFollowTheFolders()
{
    const QUrl root = folder("A");
    const QUrl z = file("z.png");
    // z.png stands first both here and among the chosen inputs, yet has to come out last.
    const QList<QUrl> files {z, file("A/a2.png"), file("A/a1.png")};
    QCOMPARE(names(InputTreeOrder::orderedFileURLs({z, root}, files)), QStringList({"A/a1.png", "A/a2.png", "z.png"}));
}

void TestInputTreeOrder::nestedRootHangsUnderOuterFolder()
{
    // The inner root is passed before the outer one, so the nesting cannot depend on the order of
    // the roots.
    const QUrl outer = folder("A");
    const QUrl inner = folder("A/B");
    const QList<QUrl> files {file("A/B/x.png"), file("A/c.png")};
    // B is not a top-level folder of its own: its file sorts inside A, before A's own files.
    QCOMPARE(names(InputTreeOrder::orderedFileURLs({inner, outer}, files)), QStringList({"A/B/x.png", "A/c.png"}));
}

void TestInputTreeOrder::duplicateFileListedOnce()
{
    const QUrl root = folder("A");
    const QUrl a = file("A/a.png");
    const QUrl dotted = QUrl::fromLocalFile(m_dir->filePath("A/./a.png"));
    QCOMPARE(names(InputTreeOrder::orderedFileURLs({root}, {a, dotted})), QStringList({"A/a.png"}));
}

void TestInputTreeOrder::urlWithoutDirectoryFormIsNoRoot()
{
    folder("A");
    const QUrl notRoot = QUrl::fromLocalFile(m_dir->filePath("A"));
    // Were A a root, its files would come before the loose 0.png.
    const QList<QUrl> files {file("A/b.png"), file("A/a.png"), file("0.png")};
    // Without roots everything is top-level, in name order.
    QCOMPARE(names(InputTreeOrder::orderedFileURLs({notRoot}, files)), QStringList({"0.png", "A/a.png", "A/b.png"}));
}

void TestInputTreeOrder::sameNamedFoldersStaySeparate()
{
    const QUrl first = folder("one/Photos");
    const QUrl second = folder("two/Photos");
    // The first file lies in two/Photos, so that folder leads although it is the second root.
    const QList<QUrl> files {file("two/Photos/b.png"), file("one/Photos/c.png"), file("two/Photos/a.png")};
    // Equal names keep the order in which files first reached them.
    QCOMPARE(names(InputTreeOrder::orderedFileURLs({first, second}, files)),
             QStringList({"two/Photos/a.png", "two/Photos/b.png", "one/Photos/c.png"}));
}

void TestInputTreeOrder::symbolicLinkToRootMatches()
{
    folder("real/sub");
    QVERIFY(QFile::link(m_dir->filePath("real"), m_dir->filePath("link")));
    // Root and files are spelled through different folders, so they match only once the link is
    // resolved. The result keeps the files' own "real/" spelling.
    const QUrl linkRoot = QUrl::fromLocalFile(m_dir->filePath("link") + '/');
    const QList<QUrl> files {file("real/z.png"), file("real/sub/y.png")};
    QCOMPARE(names(InputTreeOrder::orderedFileURLs({linkRoot}, files)), QStringList({"real/sub/y.png", "real/z.png"}));
}

QTEST_GUILESS_MAIN(TestInputTreeOrder)
#include "tst_inputtreeorder.moc"
