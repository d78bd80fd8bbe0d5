/*
 * Creates files and folders under raw byte names and checks that ForeignName gives each a path
 * that Qt's QString-based classes can open. The fixtures are made with POSIX calls, because a
 * QString cannot carry bytes that are no UTF-8, and read back through QFile to prove the path
 * works. Other tests follow the bytes through file URLs and through a rename. Rows ending in a
 * bool, or a check on roundTrips, separate names that survive QString from those that do not.
 */
#include "platform/foreignname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes the path as bytes, so no decoding touches it. O_EXCL makes an existing file a failure
// instead of overwriting it, and a short write counts as failure too.
bool writeBytesPath(const QByteArray &path, const QByteArray &content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    return written;
}

// A file that cannot be opened gives an empty array, so comparing with content that is not empty
// fails for an unreachable path as well.
QByteArray readPath(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Paths whose bytes are no UTF-8, reached through links in a private folder.
class TestForeignName : public QObject
{
    Q_OBJECT
private slots:
    void shownAsTheLogShowsThem_data();
    void shownAsTheLogShowsThem();
    void filesAndFoldersAreReachedByTheirBytes_data();
    void filesAndFoldersAreReachedByTheirBytes();
    void urlsKeepTheBytes();
    void renamingNeverReplacesAFile();
    void pathsLinuxWouldNotOpenAreNotReached();
};

void TestForeignName::shownAsTheLogShowsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("roundTrips");
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9.jpg") << QString::fromUtf8("café.jpg") << true;
    QTest::newRow("Latin-1") << QByteArray("caf\xe9.jpg") << QString("caf\\xE9.jpg") << false;
    // The last 0x7b belongs to a two-byte character in Shift_JIS, but alone it is plain ASCII, so
    // it shows as { while the 0x96 before it is escaped.
    QTest::newRow("Shift_JIS") << QByteArray("\x93\xfa\x96\x7b.jpg") << QString("\\x93\\xFA\\x96{.jpg") << false;
    // Overlong forms and encoded surrogates are no UTF-8 either.
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf") << QString("a\\xC0\\xAF") << false;
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QString("\\xED\\xA0\\x80") << false;
    // 0xe6 opens a sequence of three bytes and only two are there, so both are escaped one by one.
    QTest::newRow("cut short") << QByteArray("ab\xe6\x97") << QString("ab\\xE6\\x97") << false;
}

void TestForeignName::shownAsTheLogShowsThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, roundTrips);
    QCOMPARE(ForeignName::shown(bytes), shown);
    QCOMPARE(ForeignName::roundTrips(bytes), roundTrips);
    // Qt's own judgement agrees.
    QCOMPARE(QFile::encodeName(QFile::decodeName(bytes)) == bytes, roundTrips);
}

void TestForeignName::filesAndFoldersAreReachedByTheirBytes_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("Latin-1 file") << QByteArray("plain") << QByteArray("caf\xe9.jpg");
    QTest::newRow("Shift_JIS folder") << QByteArray("\x8e\xca\x90\x5e") << QByteArray("photo.jpg");
    QTest::newRow("both") << QByteArray("\x8e\xca\x90\x5e") << QByteArray("\x93\xfa\x96\x7b.jpg");
}

void TestForeignName::filesAndFoldersAreReachedByTheirBytes()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    const QByteArray folderPath = QFile::encodeName(dir.path()) + '/' + folder;
    QCOMPARE(::mkdir(folderPath.constData(), 0755), 0);
    const QByteArray path = folderPath + '/' + name;
    QVERIFY(writeBytesPath(path, "the file's content"));

    const QString reached = ForeignName::reachable(path);
    QVERIFY(!reached.isEmpty());
    // The path handed out must itself survive the trip through QString, or QFile would look for
    // another name.
    QVERIFY(ForeignName::roundTrips(QFile::encodeName(reached)));
    QCOMPARE(readPath(reached), QByteArray("the file's content"));
    // Asked again, the same way.
    QCOMPARE(ForeignName::reachable(path), reached);
    QVERIFY(ForeignName::isLinked(reached));

    // Written next to it, through the link of its folder, lands in the real folder.
    const std::optional<ForeignName::Original> original = ForeignName::original(reached);
    // In the row where only the folder is foreign, the name round-trips and an original need not
    // exist; the parent of the reached path then stands for the real folder.
    const QString folderReached = original ? original->folder : QFileInfo(reached).absolutePath();
    QVERIFY(writeBytesPath(QFile::encodeName(folderReached) + "/beside.txt", "x"));
    QCOMPARE(::access((folderPath + "/beside.txt").constData(), F_OK), 0);
    if (!ForeignName::roundTrips(name)) {
        QVERIFY(original);
        QCOMPARE(original->path, path);
        QCOMPARE(original->name, name);
    }
}

void TestForeignName::urlsKeepTheBytes()
{
    // Besides the foreign byte, the name holds a space, # and ?. Left unescaped in a URL, # would
    // start a fragment and ? a query, and the path would end early.
    const QByteArray path("/tmp/caf\xe9 #1?.jpg");
    const QUrl url = ForeignName::fileURL(path);
    QVERIFY(url.isLocalFile());
    QCOMPARE(ForeignName::pathBytes(url), path);
    // Through its text too, as a single-instance hand-over carries it.
    QCOMPARE(ForeignName::pathBytes(QUrl(url.toString(QUrl::FullyEncoded))), path);
    QVERIFY(ForeignName::needsLink(url));
    QVERIFY(!ForeignName::needsLink(QUrl::fromLocalFile("/tmp/café.jpg")));
    QCOMPARE(ForeignName::reachableURL(QUrl::fromLocalFile("/tmp/café.jpg")), QUrl::fromLocalFile("/tmp/café.jpg"));
}

void TestForeignName::renamingNeverReplacesAFile()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    QVERIFY(writeBytesPath(folder + "/caf\xe9.png", "someone else's"));
    QVERIFY(writeBytesPath(folder + "/made.png", "output"));
    const std::optional<QByteArray> renamed = ForeignName::renameWithin(dir.filePath("made.png"), "caf\xe9.png");
    QVERIFY(renamed);
    // The wanted name is taken, so a number goes in before the suffix. The two checks that follow
    // show that each file kept its own content.
    QCOMPARE(*renamed, folder + "/caf\xe9 1.png");
    QCOMPARE(readPath(ForeignName::reachable(*renamed)), QByteArray("output"));
    QCOMPARE(readPath(ForeignName::reachable(folder + "/caf\xe9.png")), QByteArray("someone else's"));
    // The old name must be gone: the file was moved, not copied.
    QVERIFY(!QFile::exists(dir.filePath("made.png")));
}

void TestForeignName::pathsLinuxWouldNotOpenAreNotReached()
{
    // The path comes to 5006 bytes (1 + 5000 + 1 + 4), past Linux's PATH_MAX of 4096. The answer
    // is an empty string, as it is for the relative path below.
    QCOMPARE(ForeignName::reachable(QByteArray(5000, 'a').prepend('/') + "/caf\xe9"), QString());
    QCOMPARE(ForeignName::reachable("relative/caf\xe9"), QString());
}

QTEST_GUILESS_MAIN(TestForeignName)
#include "tst_foreignname.moc"
