/*
 * Runs the file helper functions on real files, links and videos, and the text helpers on tables
 * of values. initTestCase builds one folder tree, which the depth and subfolder tests only read;
 * tests that need other content make a temporary folder of their own. Where a function has a twin
 * ending in _data, Qt Test calls the twin first and then runs the test once per row. The helpers
 * at the top write the files and turn results into short relative names. Absent results are
 * checked as empty optionals, apart from valid values such as zero or false.
 */
#include "core/bytecountformatter.h"
#include "core/filehelpers.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace {

// Creates or truncates a file; its folder must exist already. A failed QVERIFY2 leaves only this
// helper: the failure is recorded, but the calling test goes on.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// Names relative to root, for readable comparisons.
QStringList relative(const QString &root, const QStringList &paths)
{
    QStringList names;
    // Keeps order and duplicates, so comparisons on the result check both.
    for (const QString &path : paths)
        names << QDir(root).relativeFilePath(path);
    return names;
}

// The first 20 bytes of an ELF header: class, byte order and machine.
QByteArray elfHeader(bool bigEndian, quint16 machine)
{
    // The rest of the 64 bytes stays zero. Only the fields set below differ between the files made
    // here.
    QByteArray head(64, '\0');
    head[0] = 0x7f;
    head[1] = 'E';
    head[2] = 'L';
    head[3] = 'F';
    head[4] = 2; // 64-bit
    head[5] = bigEndian ? 2 : 1;
    head[6] = 1;
    // The machine number takes two bytes in the order that byte 5 announces: 183 is 0x00B7, stored
    // as B7 00 in little endian and 00 B7 in big endian.
    head[18] = char(bigEndian ? machine >> 8 : machine & 0xff);
    head[19] = char(bigEndian ? machine & 0xff : machine >> 8);
    return head;
}

} // namespace

class TestFileHelpers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void expandFoldersByDepth_data();
    void expandFoldersByDepth();
    void folderTreeIsDepthFirst();
    void linksToFoldersAreNotWalked();
    void containsSubfolders();
    void fileFacts();
    void dateAndTimeTexts();
    void ffmpegProgressTokens_data();
    void ffmpegProgressTokens();
    void numberTexts_data();
    void numberTexts();
    void byteCounts_data();
    void byteCounts();
    void appVersionTexts();
    void elfArchitecture();
    void videoAlpha();

private:
    // Lives as long as the test object and removes the tree with it, so m_root stays valid in
    // every test.
    QTemporaryDir m_dir;
    QString m_root;
};

void TestFileHelpers::initTestCase()
{
    // If this function fails, Qt Test runs none of the tests, so they can rely on the tree.
    QVERIFY(m_dir.isValid());
    // root/a, root/F/{b,.c,.H/e,G/{d,K/f}}
    m_root = m_dir.path();
    // mkpath also creates the parents F and F/G. It has to come before touch, which makes no
    // folders.
    QVERIFY(QDir(m_root).mkpath("F/G/K"));
    QVERIFY(QDir(m_root).mkpath("F/.H"));
    touch(m_root + "/a");
    touch(m_root + "/F/b");
    touch(m_root + "/F/.c");
    touch(m_root + "/F/.H/e");
    touch(m_root + "/F/G/d");
    touch(m_root + "/F/G/K/f");
}

void TestFileHelpers::expandFoldersByDepth_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("expected");
    // Depth 1 takes the files directly in F, and each further level goes one folder deeper. No
    // folder here has more than one visible file, so the exact order in these rows does not depend
    // on how the file system lists names.
    QTest::newRow("depth 1") << QStringList {"a", "F"} << 1 << QStringList {"a", "F/b"};
    QTest::newRow("depth 2") << QStringList {"a", "F"} << 2 << QStringList {"a", "F/b", "F/G/d"};
    // A depth far beyond the tree simply ends at its leaves. The hidden F/.c and F/.H/e stay out
    // at any depth.
    QTest::newRow("depth 1000") << QStringList {"a", "F"} << 1000 << QStringList {"a", "F/b", "F/G/d", "F/G/K/f"};
    QTest::newRow("depth 0 drops files too") << QStringList {"a", "F"} << 0 << QStringList {};
    // The rule against hidden names holds for what is found in a folder, not for the items passed
    // in, and those are not checked for existence either.
    QTest::newRow("missing and hidden files given directly stay")
        << QStringList {"missing", "F/.c"} << 1 << QStringList {"missing", "F/.c"};
    // F/b comes once as an item and once from walking F.
    QTest::newRow("no duplicates removed") << QStringList {"F/b", "F"} << 1 << QStringList {"F/b", "F/b"};
}

void TestFileHelpers::expandFoldersByDepth()
{
    QFETCH(QStringList, items);
    QFETCH(int, depth);
    QFETCH(QStringList, expected);
    QStringList absolute;
    for (const QString &item : items)
        absolute << m_root + "/" + item;
    QCOMPARE(relative(m_root, expandFolders(absolute, depth)), expected);
}

void TestFileHelpers::folderTreeIsDepthFirst()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("F/G/I"));
    QVERIFY(QDir(dir.path()).mkpath("F/H"));
    const QString f = dir.path() + "/F";
    // The top folder counts as level 1: depth 1 gives F alone, depth 2 adds G and H, depth 3 adds
    // G/I, which makes four.
    QStringList three = relative(dir.path(), folderTree(f, 3));
    // Listing order is not sorted: compare the shape, G's child right after G.
    QCOMPARE(three.size(), 4);
    QCOMPARE(three.first(), QString("F"));
    // Fails as well when G/I is missing: indexOf then gives -1, which cannot equal an index plus
    // one that is at least 0.
    QCOMPARE(three.indexOf("F/G/I"), three.indexOf("F/G") + 1);
    QStringList two = relative(dir.path(), folderTree(f, 2));
    // G and H are siblings and may be listed in either order.
    std::sort(two.begin(), two.end());
    QCOMPARE(two, QStringList({"F", "F/G", "F/H"}));
    QCOMPARE(folderTree(f, 1), QStringList {f});
    QVERIFY(folderTree(f, 0).isEmpty());
}

void TestFileHelpers::linksToFoldersAreNotWalked()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir(root).mkpath("T/sub"));
    touch(root + "/T/sub/file");
    // A cycle back to the top and a link to a folder outside the tree.
    QVERIFY(QFile::link(root + "/T", root + "/T/sub/loop"));
    QVERIFY(QDir(root).mkpath("outside"));
    touch(root + "/outside/secret");
    QVERIFY(QFile::link(root + "/outside", root + "/T/out"));
    QVERIFY(QFile::link(root + "/T/sub/file", root + "/T/filelink"));

    // With 1000 levels allowed, following the loop would add paths such as T/sub/loop/sub/file.
    // The link to a file does count as a file and keeps its own name, not that of its target.
    QStringList found = relative(root, expandFolders({root + "/T"}, 1000));
    std::sort(found.begin(), found.end());
    QCOMPARE(found, QStringList({"T/filelink", "T/sub/file"}));
    QCOMPARE(relative(root, folderTree(root + "/T", 1000)), QStringList({"T", "T/sub"}));
    // T/sub holds a file and a link to a folder, and such a link is no subfolder. The leading ::
    // is needed because the test method of the same name would hide the helper.
    QVERIFY(!::containsSubfolders({root + "/T/sub"}));
}

void TestFileHelpers::containsSubfolders()
{
    QVERIFY(::containsSubfolders({m_root + "/a", m_root + "/F"}));
    // K holds nothing but a file, and a plain file passed as an item has no subfolders.
    QVERIFY(!::containsSubfolders({m_root + "/a", m_root + "/F/G/K"}));
    QVERIFY(!::containsSubfolders({m_root + "/missing"}));
    QVERIFY(!::containsSubfolders({}));
}

void TestFileHelpers::fileFacts()
{
    QTemporaryDir dir;
    // A space, #, ? and % have a meaning in URLs; the helpers must take the path literally.
    const QString path = dir.filePath("five #?%.bin");
    touch(path, "12345");
    QCOMPARE(fileSize(path), std::optional<qint64>(5));
    // A folder gives no value, which keeps it apart from an empty file of size 0.
    QVERIFY(!fileSize(dir.path()).has_value());
    QVERIFY(!fileSize(dir.filePath("missing")).has_value());

    // Whole seconds, so that a file system with coarse time stamps still returns exactly this
    // value.
    const QDateTime stamp = QDateTime(QDate(2021, 6, 7), QTime(8, 9, 10));
    QFile file(path);
    // ReadWrite opens without truncating, and setFileTime needs an open file.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(fileModificationDate(path), std::optional(stamp));
    QVERIFY(!fileModificationDate(dir.filePath("missing")).has_value());
    QVERIFY(!fileCreationDate(dir.filePath("missing")).has_value());
    // Birth time depends on the file system; when it is known it cannot lie in the future.
    if (const std::optional<QDateTime> created = fileCreationDate(path))
        QVERIFY(*created <= QDateTime::currentDateTime().addSecs(5));
}

void TestFileHelpers::dateAndTimeTexts()
{
    // Month, day, minute and second have one digit, so missing zero padding would show; hour 14
    // shows the 24-hour clock.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    QCOMPARE(dateText(when), QString("2024-03-05"));
    QCOMPARE(timeText(when), QString("140709"));
}

void TestFileHelpers::ffmpegProgressTokens_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<double>("seconds"); // NaN: absent
    // Zero is a valid time, as the second row shows, so NaN has to mark the tokens without one.
    const double none = std::numeric_limits<double>::quiet_NaN();
    // 1 * 3600 + 2 * 60 + 3.5 = 3723.5.
    QTest::newRow("hours") << "time=01:02:03.5" << 3723.5;
    QTest::newRow("zero") << "time=00:00:00.00" << 0.0;
    // The sign belongs to the hours alone: -3600 + 0 + 1.5 = -3598.5, not -3601.5.
    QTest::newRow("negative hours") << "time=-01:00:01.50" << -3598.5;
    QTest::newRow("not available") << "time=N/A" << none;
    QTest::newRow("two parts") << "time=1:2" << none;
    QTest::newRow("other key") << "size=00:00:01.00" << none;
    // From here on the tokens are almost right. Blanks, a second equals sign, an empty part or
    // trailing characters make the whole token invalid instead of being skipped.
    QTest::newRow("blank after sign") << "time= 00:00:01.00" << none;
    QTest::newRow("two signs") << "time=00:00:01.00=" << none;
    QTest::newRow("empty part") << "time=00::01.00" << none;
    QTest::newRow("trailing garbage") << "time=00:00:01.00x" << none;
    QTest::newRow("tab") << "time=00:\t00:01.00" << none;
}

void TestFileHelpers::ffmpegProgressTokens()
{
    QFETCH(QString, token);
    QFETCH(double, seconds);
    const std::optional<double> parsed = ffmpegProgressSeconds(token);
    // NaN equals nothing, not even itself, so it has to be asked for with isnan.
    if (std::isnan(seconds)) {
        QVERIFY(!parsed.has_value());
    } else {
        QVERIFY(parsed.has_value());
        QCOMPARE(*parsed, seconds);
    }
}

void TestFileHelpers::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Whole numbers keep a ".0". Fixed notation holds at 0.0001 and at 1234567890123456, while
    // 5e-05 and 1e16 take an exponent.
    QTest::newRow("whole") << 5.0 << "5.0";
    QTest::newRow("half") << 12.5 << "12.5";
    QTest::newRow("small") << 5e-05 << "5e-05";
    QTest::newRow("fixed lower bound") << 0.0001 << "0.0001";
    QTest::newRow("hundred thousand") << 100000.0 << "100000.0";
    QTest::newRow("one third") << 1.0 / 3 << "0.3333333333333333";
    // This sum is not the double nearest to 0.3, and it takes 17 digits to tell the two apart.
    QTest::newRow("tenth sum") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative") << -2.0 << "-2.0";
    QTest::newRow("large") << 1e16 << "1e+16";
    QTest::newRow("below large") << 1234567890123456.0 << "1234567890123456.0";
}

void TestFileHelpers::numberTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(numberText(value), text);
    // Whatever the form, it reads back as the same double.
    QCOMPARE(text.toDouble(), value);
}

void TestFileHelpers::byteCounts_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "Zero KB";
    QTest::newRow("one") << qint64(1) << "1 byte";
    QTest::newRow("bytes") << qint64(532) << "532 bytes";
    // Units are steps of 1000. Kilobytes have no decimals, megabytes up to one and gigabytes up to
    // two, so 1500 bytes become 2 KB.
    QTest::newRow("kilobytes") << qint64(1500) << "2 KB";
    QTest::newRow("kilobytes exact") << qint64(123000) << "123 KB";
    // 999.999 KB would round to 1000 KB, so the value moves on to the next unit; the zero decimal
    // is dropped.
    QTest::newRow("rounds up into MB") << qint64(999999) << "1 MB";
    QTest::newRow("megabytes") << qint64(2500000) << "2.5 MB";
    QTest::newRow("megabytes rounded") << qint64(1234567) << "1.2 MB";
    QTest::newRow("gigabytes") << qint64(1234567890) << "1.23 GB";
    QTest::newRow("negative") << qint64(-1500000) << "-1.5 MB";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9.22 EB";
    // The magnitude of the smallest qint64 does not fit in a qint64, so negating it in that type
    // would overflow.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-9.22 EB";
}

void TestFileHelpers::byteCounts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(ByteCountFormatter::shared().string(bytes), text);
}

void TestFileHelpers::appVersionTexts()
{
    QCOMPARE(appVersionText("2.3", "140"), QString("2.3 (140)"));
    QCOMPARE(appVersionText("2.3", ""), QString("2.3"));
    // Without a version the space before the bracket stays.
    QCOMPARE(appVersionText("", "140"), QString(" (140)"));
    QCOMPARE(appVersionText("", ""), QString());
}

void TestFileHelpers::elfArchitecture()
{
    QTemporaryDir dir;
    const QString arm = dir.filePath("arm");
    touch(arm, elfHeader(false, 183));
    const QString x86 = dir.filePath("x86");
    touch(x86, elfHeader(false, 62));
    const QString bigEndianArm = dir.filePath("be");
    touch(bigEndianArm, elfHeader(true, 183));
    const QString tiny = dir.filePath("tiny");
    // Two literals, because in "\x7fELF" the E would be read as another hex digit. The file ends
    // before the machine field.
    touch(tiny,
          "\x7f"
          "ELF");
    const QString text = dir.filePath("text");
    touch(text, "#!/bin/sh\necho hello\n");

    QVERIFY(binaryHasArchitecture(x86, 62));
    QVERIFY(!binaryHasArchitecture(arm, 62));
    QVERIFY(binaryHasArchitecture(arm, 183));
    // Read in the wrong byte order, 00 B7 would give 0xB700 instead of 183.
    QVERIFY(binaryHasArchitecture(bigEndianArm, 183));
    QVERIFY(!binaryHasArchitecture(bigEndianArm, 62));
    // A file too short for the machine field, a script and a missing file all pass: the check
    // refuses on a header that names another machine, not for want of one.
    QVERIFY(binaryHasArchitecture(tiny, 62));
    QVERIFY(binaryHasArchitecture(text, 62));
    QVERIFY(binaryHasArchitecture(dir.filePath("missing"), 62));
    // The test program itself is built for this processor; a foreign one is refused.
    QVERIFY(binaryHasCurrentArchitecture(QCoreApplication::applicationFilePath()));
#if defined(__x86_64__)
    // On processors other than these two neither check is built.
    QVERIFY(!binaryHasCurrentArchitecture(arm));
#elif defined(__aarch64__)
    QVERIFY(!binaryHasCurrentArchitecture(x86));
#endif
}

void TestFileHelpers::videoAlpha()
{
    QTemporaryDir dir;
    const QString plain = Fixtures::makeVideo(dir.path(), "plain.mp4", 0.2, {64, 48}, 0);
    QVERIFY(!plain.isEmpty());
    // The result has three states: true, false, and no value when the file cannot be read as
    // media.
    QCOMPARE(videoHasAlpha(plain), std::optional(false));

    // A PNG-coded MOV with a transparent pixel format.
    const QString alpha = dir.filePath("alpha.mov");
    QVERIFY(Fixtures::run(Fixtures::toolPath("ffmpeg"),
                          {"-v", "error", "-f", "lavfi", "-i", "color=c=red@0.5:s=32x24:d=0.2,format=rgba", "-c:v",
                           "png", "-pix_fmt", "rgba", "-y", alpha}));
    QCOMPARE(videoHasAlpha(alpha), std::optional(true));

    const QString audio = dir.filePath("tone.wav");
    QVERIFY(
        Fixtures::run(Fixtures::toolPath("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "sine=d=0.2", "-y", audio}));
    // Readable media without a picture is a plain false, not a missing value.
    QCOMPARE(videoHasAlpha(audio), std::optional(false));

    // VP9 keeps alpha in a side stream that only the track's tag announces.
    const QString webm = dir.filePath("alpha.webm");
    QVERIFY(Fixtures::run(Fixtures::toolPath("ffmpeg"),
                          {"-v", "error", "-f", "lavfi", "-i", "color=c=red@0.5:s=32x24:d=0.2,format=yuva420p",
                           "-c:v", "libvpx-vp9", "-pix_fmt", "yuva420p", "-deadline", "realtime", "-y", webm}));
    QCOMPARE(videoHasAlpha(webm), std::optional(true));

    const QString junk = dir.filePath("junk.mp4");
    touch(junk, "not a video");
    QVERIFY(!videoHasAlpha(junk).has_value());

    // A FIFO named like a video must not hold the caller: nobody ever writes to it.
    const QString fifo = dir.filePath("stuck.mp4");
    // Opening a FIFO for reading normally blocks until a writer opens it, so a helper that just
    // opened the path would hang this test.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!videoHasAlpha(fifo).has_value());
}

// Creates a QCoreApplication without a GUI, which elfArchitecture needs for applicationFilePath.
QTEST_GUILESS_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
