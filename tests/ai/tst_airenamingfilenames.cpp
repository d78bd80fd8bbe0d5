/*
 * Checks the three name helpers in the order a name would need them: sanitizeFilename turns free
 * text into lower-case words joined by dashes, fitFileNameLimit cuts a name to the bytes a file
 * name may take, and uniqueFilename picks one that is free in a folder. The first two are checked
 * through tables of input and expected output. The last runs against real items in a temporary
 * folder that starts empty for each test, and against a callback that reports names as taken.
 */
#include "ai/airenamingfilenames.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using AIRenamingFilenames::fitFileNameLimit;
using AIRenamingFilenames::sanitizeFilename;
using AIRenamingFilenames::uniqueFilename;

class TestAIRenamingFilenames : public QObject
{
    Q_OBJECT
private slots:
    void sanitize_data();
    void sanitize();
    void fitsTheFileNameLimit_data();
    void fitsTheFileNameLimit();
    void uniqueNameSkipsEveryKindOfItem();
    void uniqueNameFallsBackToARandomSuffix();
    void uniqueNameSkipsNamesPlannedByJobs();
};

// The double extensions show that known ones are tried once each in a fixed order, not stripped
// until none is left. "beach.png.jpg" loses .jpg and then .png; in "beach.jpg.png" the turn of
// .jpg has passed before .png goes, so its dot becomes a dash: "beach-jpg".
void TestAIRenamingFilenames::sanitize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quoted words with JPG") << "\"Golden Sunset.JPG\"" << 100 << "golden-sunset";
    QTest::newRow("png then jpg loses both") << "beach.png.jpg" << 100 << "beach";
    QTest::newRow("jpg then png keeps a dash") << "beach.jpg.png" << 100 << "beach-jpg";
    // Line breaks and tabs are dropped, while a plain space becomes a dash.
    QTest::newRow("line break runs words together") << "red\nfox" << 100 << "redfox";
    QTest::newRow("tab runs words together") << "red\tfox" << 100 << "redfox";
    QTest::newRow("trailing line break") << "Red Fox\n" << 100 << "red-fox";
    QTest::newRow("underscores and dots") << "a_b.c d" << 100 << "a-b-c-d";
    QTest::newRow("apostrophes and graves") << "it's `ok`" << 100 << "its-ok";
    QTest::newRow("dashes collapse and trim") << "--a---b--" << 100 << "a-b";
    QTest::newRow("punctuation only") << "?!…" << 100 << "compressed-file";
    QTest::newRow("emoji only") << "🌅🏖️" << 100 << "compressed-file";
    QTest::newRow("white space only") << " \n\t " << 100 << "compressed-file";
    QTest::newRow("empty") << "" << 100 << "compressed-file";
    // Slashes vanish without a dash; the dots become dashes, which are then trimmed from the
    // front.
    QTest::newRow("path traversal") << "../../etc/passwd" << 100 << "etcpasswd";
    QTest::newRow("accents and scripts kept") << "Café Ünïcode Город 東京" << 100 << "café-ünïcode-город-東京";
    // Twenty characters are 19 letters and the dash, so trimming has to follow the cut.
    QTest::newRow("cut at a dash") << "abcdefghijklmnopqrs-uvwxyzabcd" << 20 << "abcdefghijklmnopqrs";
    QTest::newRow("a letter with its mark counts once") << "e\u0301e\u0301e\u0301" << 2 << "e\u0301e\u0301";
    QTest::newRow("maximum zero") << "name" << 0 << "compressed-file";
    QTest::newRow("heic then svg: list order") << "x.heic.svg" << 100 << "x-heic";
    QTest::newRow("svg then heic: both go") << "x.svg.heic" << 100 << "x";
}

void TestAIRenamingFilenames::sanitize()
{
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(QString, expected);
    QCOMPARE(sanitizeFilename(text, maximum), expected);
}

// With "webp" the room is 255 - 6 - 5 = 244 bytes, with no extension 249. With "png" it is 245,
// which holds 81 letters of three bytes (243) but not 82 (246).
void TestAIRenamingFilenames::fitsTheFileNameLimit_data()
{
    // Room for the name: 255 bytes less "-NNNNN" and "." + extension.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short name unchanged") << "red-fox"
                                          << "webp"
                                          << "red-fox";
    QTest::newRow("ascii exactly at the limit") << QString(244, 'a') << "webp" << QString(244, 'a');
    QTest::newRow("ascii over the limit") << QString(300, 'a') << "webp" << QString(244, 'a');
    QTest::newRow("no extension gives more room") << QString(300, 'a') << "" << QString(249, 'a');
    QTest::newRow("dash at the cut is trimmed") << QString(243, 'a') + "-bbbb"
                                                << "webp" << QString(243, 'a');
    // "é" written as e + U+0301 is three bytes and is never split from its mark.
    QTest::newRow("a letter keeps its mark")
        << QString("e\u0301").repeated(90) << "png" << QString("e\u0301").repeated(81);
}

void TestAIRenamingFilenames::fitsTheFileNameLimit()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    const QString fitted = fitFileNameLimit(name, extension);
    QCOMPARE(fitted, expected);
    // Sizes are taken in UTF-8 bytes, not in characters. The 6 is a dash and five digits, the
    // longest suffix uniqueFilename is shown to add, so a fitted name can still be numbered.
    QVERIFY(fitted.toUtf8().size() + 6 + (extension.isEmpty() ? 0 : extension.size() + 1) <= 255);
}

void TestAIRenamingFilenames::uniqueNameSkipsEveryKindOfItem()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(uniqueFilename("cat", "webp", dir.path()), QString("cat"));
    QFile(dir.filePath("cat.webp")).open(QIODevice::WriteOnly);
    QVERIFY(QDir(dir.path()).mkdir("cat-1.webp"));
    // A dangling link still occupies its name.
    QVERIFY(::symlink("/nonexistent/target", QFile::encodeName(dir.filePath("cat-2.webp")).constData()) == 0);
    // A file, a folder and a link hold the first three names.
    QCOMPARE(uniqueFilename("cat", "webp", dir.path()), QString("cat-3"));
    // Another extension does not count.
    QCOMPARE(uniqueFilename("cat", "png", dir.path()), QString("cat"));
}

// With "dog" and all of "dog-1" to "dog-999" taken, counting gives up and a random number from
// 10000 to 99999 is used, so only the shape can be checked.
void TestAIRenamingFilenames::uniqueNameFallsBackToARandomSuffix()
{
    QTemporaryDir dir;
    QFile(dir.filePath("dog.png")).open(QIODevice::WriteOnly);
    for (int n = 1; n <= 999; ++n)
        QFile(dir.filePath(QString("dog-%1.png").arg(n))).open(QIODevice::WriteOnly);
    const QString name = uniqueFilename("dog", "png", dir.path());
    QVERIFY2(QRegularExpression("^dog-[1-9][0-9]{4}$").match(name).hasMatch(), qPrintable(name));
}

void TestAIRenamingFilenames::uniqueNameSkipsNamesPlannedByJobs()
{
    // A job still waiting will write "fox.jpg" and "fox-1.jpg": a rename must not take them first.
    QTemporaryDir dir;
    // Nothing is created on disk, so the callback alone makes these names taken. It is asked about
    // full paths with the extension, which is why "fox" stays free for png.
    const QStringList planned {dir.filePath("fox.jpg"), dir.filePath("fox-1.jpg")};
    auto isPlanned = [&](const QString &path) { return planned.contains(path); };
    QCOMPARE(uniqueFilename("fox", "jpg", dir.path(), isPlanned), QString("fox-2"));
    QCOMPARE(uniqueFilename("fox", "png", dir.path(), isPlanned), QString("fox"));
}

QTEST_GUILESS_MAIN(TestAIRenamingFilenames)
#include "tst_airenamingfilenames.moc"
