// Which file a path names: a renamed file is the same, a new file on a freed
// inode number is another, special files have no identity.

#include "core/fileidentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TestFileIdentity : public QObject
{
    Q_OBJECT
private slots:
    void sameFile_data();
    void sameFile();
    void renameKeepsItAndANewFileOnTheInodeIsAnother();
    void specialFilesHaveNone();
    void nameGivenToAnotherFileWhileReadIsReadWhole();
};

void TestFileIdentity::sameFile_data()
{
    QTest::addColumn<qint64>("birthNs");
    QTest::addColumn<quint32>("generations"); // first's << 16 | second's
    QTest::addColumn<qint64>("secondSize");
    QTest::addColumn<qint64>("secondChangedNs");
    QTest::addColumn<bool>("same");
    // Both on inode 7 of one device; the first has size 10 and change time 100.
    QTest::newRow("renamed, with birth time") << qint64(5) << 0x00010001u << qint64(10) << qint64(200) << true;
    QTest::newRow("written to, with birth time") << qint64(5) << 0x00010001u << qint64(99) << qint64(200) << true;
    QTest::newRow("renamed, generation only") << qint64(0) << 0x00030003u << qint64(10) << qint64(200) << true;
    QTest::newRow("new file, generation only") << qint64(0) << 0x00030004u << qint64(10) << qint64(100) << false;
    // Without birth time and generation a freed inode number is all there is to go on.
    QTest::newRow("new file, neither") << qint64(0) << 0u << qint64(10) << qint64(200) << false;
    QTest::newRow("new file of another size, neither") << qint64(0) << 0u << qint64(11) << qint64(100) << false;
    QTest::newRow("untouched, neither") << qint64(0) << 0u << qint64(10) << qint64(100) << true;
}

void TestFileIdentity::sameFile()
{
    QFETCH(qint64, birthNs);
    QFETCH(quint32, generations);
    QFETCH(qint64, secondSize);
    QFETCH(qint64, secondChangedNs);
    QFETCH(bool, same);
    FileIdentity first;
    first.device = 3;
    first.inode = 7;
    first.birthNs = birthNs;
    first.generation = generations >> 16;
    first.size = 10;
    first.changedNs = 100;
    FileIdentity second = first;
    second.generation = generations & 0xffff;
    second.size = secondSize;
    second.changedNs = secondChangedNs;
    QCOMPARE(first == second, same);
    QCOMPARE(QSet<FileIdentity> {first}.contains(second), same);
}

void TestFileIdentity::renameKeepsItAndANewFileOnTheInodeIsAnother()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("first");
    file.close();
    const std::optional<FileIdentity> before = FileIdentity::of(path);
    QVERIFY(before);
    QVERIFY(QFile::rename(path, dir.filePath("b.png")));
    QCOMPARE(FileIdentity::of(dir.filePath("b.png")), before);

    // File systems hand a freed inode number to the next new file soon.
    QVERIFY(QFile::remove(dir.filePath("b.png")));
    std::optional<FileIdentity> reused;
    for (int i = 0; i < 100 && !reused; ++i) {
        const QString next = dir.filePath(QString("n%1.png").arg(i));
        QFile again(next);
        QVERIFY(again.open(QIODevice::WriteOnly));
        again.write("first");
        again.close();
        const std::optional<FileIdentity> identity = FileIdentity::of(next);
        QVERIFY(identity);
        if (identity->inode == before->inode)
            reused = identity;
    }
    if (!reused)
        QSKIP("this file system did not hand the inode number out again");
    QVERIFY(*reused != *before);
}

void TestFileIdentity::specialFilesHaveNone()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.mp4");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(FileIdentity::of(fifo), std::nullopt);
    QCOMPARE(FileIdentity::of(dir.path()), std::nullopt);
    QCOMPARE(FileIdentity::of("/dev/null"), std::nullopt);
    QCOMPARE(FileIdentity::of(dir.filePath("missing.png")), std::nullopt);
}

// A watched folder reads the identity of a name that a writer may give to
// another file at that moment (an output replaced by the kept original): the
// identity is that of the file found, never one made of two files.
void TestFileIdentity::nameGivenToAnotherFileWhileReadIsReadWhole()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("a.png");
    QVERIFY(QFile(name).open(QIODevice::WriteOnly));
    QVERIFY(QFile(dir.filePath("b.png")).open(QIODevice::WriteOnly));
    // A second name that keeps the first file reachable after the swap.
    QCOMPARE(::link(QFile::encodeName(name).constData(), QFile::encodeName(dir.filePath("first")).constData()), 0);

    static bool swapped = false;
    swapped = false;
    FileIdentity::setAfterLookup([](const QString &path) {
        FileIdentity::setAfterLookup(nullptr);
        const QString other = QFileInfo(path).dir().filePath("b.png");
        swapped = ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0;
    });
    const std::optional<FileIdentity> read = FileIdentity::of(name);
    FileIdentity::setAfterLookup(nullptr);
    QVERIFY(swapped);

    QVERIFY(read);
    const std::optional<FileIdentity> first = FileIdentity::of(dir.filePath("first"));
    QVERIFY(first);
    QCOMPARE(read->device, first->device);
    QCOMPARE(read->inode, first->inode);
    QCOMPARE(read->birthNs, first->birthNs);
    QCOMPARE(read->generation, first->generation);
}

QTEST_GUILESS_MAIN(TestFileIdentity)
#include "tst_fileidentity.moc"
