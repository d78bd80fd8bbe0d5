/*
 * Tests FileAttributes, which keeps named values and tags in a file's extended attributes. The
 * stored form is checked with the getfattr and setfattr tools, so a mistake made alike in writing
 * and reading cannot hide. Each case creates its own small file in a temporary directory, whose
 * file system must support user attributes. Values are raw bytes under a name, while tags are one
 * comma-separated attribute that is cleaned up when written and when read.
 */
#include "platform/fileattributes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Creates a one-byte file in the directory and returns its full path.
QString touch(const QTemporaryDir &dir, const QString &name)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return file.fileName();
}

// What getfattr, an independent reader, sees.
QByteArray getfattr(const QString &path, const QString &name)
{
    QProcess tool;
    // With --only-values the tool prints the bare bytes without name, quoting or line end, so the
    // output can be compared directly.
    tool.start("getfattr", {"--only-values", "-n", name, path});
    tool.waitForFinished(10000);
    // A failing exit code, as for a missing attribute, becomes "<absent>", which keeps it apart
    // from an attribute that is present but empty.
    return tool.exitCode() == 0 ? tool.readAllStandardOutput() : QByteArray("<absent>");
}

} // namespace

class TestFileAttributes : public QObject
{
    Q_OBJECT
private slots:
    void valueIsStoredUnderTheUserNamespace();
    void valueFollowsLinksAndReplaces();
    void missingFileAndAttribute();
    void tagsRoundTrip_data();
    void tagsRoundTrip();
    void tagWithACommaIsRefused();
    void tagsWrittenByAFileManagerAreRead();
};

void TestFileAttributes::valueIsStoredUnderTheUserNamespace()
{
    QTemporaryDir dir;
    const QString file = touch(dir, "photo.webp");
    const QByteArray name = "Clip 9 – été.webp";
    QVERIFY(FileAttributes::setValue(file, "com.tidalbyte.originalFilename", name));
    // Callers of FileAttributes leave out the "user." prefix, which the class adds; an outside
    // tool has to spell it out.
    QCOMPARE(getfattr(file, "user.com.tidalbyte.originalFilename"), name);
    QCOMPARE(FileAttributes::value(file, "com.tidalbyte.originalFilename"), std::optional<QByteArray>(name));
    QVERIFY(FileAttributes::remove(file, "com.tidalbyte.originalFilename"));
    QCOMPARE(getfattr(file, "user.com.tidalbyte.originalFilename"), QByteArray("<absent>"));
    QVERIFY(FileAttributes::remove(file, "com.tidalbyte.originalFilename")); // already gone: fine
}

void TestFileAttributes::valueFollowsLinksAndReplaces()
{
    QTemporaryDir dir;
    const QString file = touch(dir, "target.png");
    const QString link = dir.filePath("link.png");
    QVERIFY(::symlink(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()) == 0);
    // The first value is longer than its replacement, so leftover bytes of it would show. Both are
    // written through the link and read from the target, which proves that the link is followed.
    QVERIFY(FileAttributes::setValue(link, "com.tidalbyte.originalFilename", "a-much-longer-first-value.png"));
    QVERIFY(FileAttributes::setValue(link, "com.tidalbyte.originalFilename", "b.png"));
    QCOMPARE(FileAttributes::value(file, "com.tidalbyte.originalFilename"), std::optional<QByteArray>("b.png"));
    // An empty value is a value, not an absence.
    QVERIFY(FileAttributes::setValue(file, "com.tidalbyte.empty", QByteArray()));
    QCOMPARE(FileAttributes::value(file, "com.tidalbyte.empty"), std::optional<QByteArray>(QByteArray()));
}

void TestFileAttributes::missingFileAndAttribute()
{
    QTemporaryDir dir;
    const QString file = touch(dir, "plain.jpg");
    // An absent attribute gives nullopt for a value but an empty list for tags, so tags() does not
    // tell "no tags" from "no attribute".
    QCOMPARE(FileAttributes::value(file, "com.tidalbyte.originalFilename"), std::nullopt);
    QCOMPARE(FileAttributes::tags(file), QStringList());
    const QString missing = dir.filePath("missing.jpg");
    // Writing to a path that does not exist must fail.
    QVERIFY(!FileAttributes::setValue(missing, "com.tidalbyte.originalFilename", "x"));
    QCOMPARE(FileAttributes::value(missing, "com.tidalbyte.originalFilename"), std::nullopt);
    QVERIFY(!FileAttributes::setTags(missing, {"Red"}));
}

void TestFileAttributes::tagsRoundTrip_data()
{
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QByteArray>("stored"); // "<absent>" for no attribute
    QTest::addColumn<QStringList>("read");
    QTest::newRow("two tags") << QStringList {"Red", "Work"} << QByteArray("Red,Work") << QStringList {"Red", "Work"};
    QTest::newRow("non-ASCII") << QStringList {"Été", "重要"} << QByteArray("Été,重要") << QStringList {"Été", "重要"};
    // " Red " is trimmed to "Red", the empty entry is dropped, the second "Red" is a repeat and
    // "Blue" stays, which stores "Red,Blue".
    QTest::newRow("blanks and repeats dropped")
        << QStringList {" Red ", "", "Red", "Blue"} << QByteArray("Red,Blue") << QStringList {"Red", "Blue"};
    // Clearing the tags takes the attribute away rather than storing an empty one.
    QTest::newRow("empty list removes") << QStringList {} << QByteArray("<absent>") << QStringList {};
}

void TestFileAttributes::tagsRoundTrip()
{
    QFETCH(QStringList, written);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, read);
    QTemporaryDir dir;
    const QString file = touch(dir, "tagged.png");
    // Every row starts from an existing tag, so each also tests replacement, and the empty list
    // has something to remove.
    QVERIFY(FileAttributes::setTags(file, {"Old"}));
    QVERIFY(FileAttributes::setTags(file, written));
    QCOMPARE(getfattr(file, "user.xdg.tags"), stored);
    QCOMPARE(FileAttributes::tags(file), read);
}

void TestFileAttributes::tagWithACommaIsRefused()
{
    QTemporaryDir dir;
    const QString file = touch(dir, "tagged.png");
    QVERIFY(FileAttributes::setTags(file, {"Keep"}));
    // The comma separates tags in the stored form, so "Smith, John" would read back as two. The
    // whole list is refused, the valid "Red" included, and the earlier tag stays.
    QVERIFY(!FileAttributes::setTags(file, {"Red", "Smith, John"}));
    QCOMPARE(FileAttributes::tags(file), QStringList {"Keep"}); // nothing half-written
}

void TestFileAttributes::tagsWrittenByAFileManagerAreRead()
{
    QTemporaryDir dir;
    const QString file = touch(dir, "tagged.png");
    QProcess tool;
    // Splitting at commas gives "Green", " Travel", an empty piece and "Green" again; trimming and
    // dropping the blank and the repeat leaves Green and Travel.
    tool.start("setfattr", {"-n", "user.xdg.tags", "-v", "Green, Travel,,Green", file});
    QVERIFY(tool.waitForFinished(10000) && tool.exitCode() == 0);
    QCOMPARE(FileAttributes::tags(file), QStringList({"Green", "Travel"}));
}

QTEST_GUILESS_MAIN(TestFileAttributes)
#include "tst_fileattributes.moc"
