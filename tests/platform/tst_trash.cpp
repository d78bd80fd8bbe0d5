/*
 * Moves files to the trash and checks what lands there: the file under Trash/files and a matching
 * .trashinfo under Trash/info. Tests that move a file first point XDG_DATA_HOME into a temporary
 * home, so the user's own trash stays untouched, and keep their input files in that same home.
 */
#include "platform/trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>

class TestTrash : public QObject
{
    Q_OBJECT

private slots:
    void movesIntoHomeTrashEvenWithoutDataFolder();
    void missingFileIsReported();
    // Qt Test runs the slot of the same name without _data once for each row added here.
    void longNamesGetEntriesThatFit_data();
    void longNamesGetEntriesThatFit();
};

static bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void TestTrash::movesIntoHomeTrashEvenWithoutDataFolder()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // A data folder that does not exist yet: Qt alone would move the file into ./files/.
    const QString dataHome = home.filePath("share-not-yet");
    // Must be set before the move. It holds for the whole process, so the other moving test sets
    // its own.
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    QTemporaryDir work(home.filePath("work-XXXXXX"));
    // The space, # and % must stay as they are in the entry's name.
    const QString input = work.filePath("input #1 50%.png");
    QVERIFY(writeFile(input, "pixels"));

    QString error;
    QVERIFY2(Trash::moveToTrash(input, &error), qPrintable(error));
    QVERIFY(!QFile::exists(input));
    const QStringList trashed = QDir(dataHome + "/Trash/files").entryList(QDir::Files);
    QCOMPARE(trashed, QStringList {"input #1 50%.png"});
    QFile info(dataHome + "/Trash/info/input #1 50%.png.trashinfo");
    QVERIFY(info.open(QIODevice::ReadOnly));
    QVERIFY(info.readAll().contains("Path="));
    QVERIFY(!QFile::exists(QDir::currentPath() + "/files/input #1 50%.png"));
}

void TestTrash::missingFileIsReported()
{
    QString error;
    QVERIFY(!Trash::moveToTrash("/nonexistent/tidalbyte/file.png", &error));
    QVERIFY(!error.isEmpty());
}

void TestTrash::longNamesGetEntriesThatFit_data()
{
    QTest::addColumn<QStringList>("names");
    // 251 letters and ".jpg" make 255 bytes. The file itself fits a 255-byte limit, but its info
    // name, 10 bytes longer with ".trashinfo", would not, so the entry's name has to be shortened.
    QTest::newRow("one near the bound") << QStringList {QString(251, 'x') + ".jpg"};
    QTest::newRow("at the bound") << QStringList {QString(255, 'y')};
    // Two bytes a letter: the stem is cut between letters, never inside one.
    QTest::newRow("letters beyond ASCII") << QStringList {QString(125, QChar(0xe9)) + ".jpg"};
    // Three bytes a letter, as a letter and its accent: cut between letters, not after a bare "e".
    QTest::newRow("accents apart from their letters")
        << QStringList {QString::fromUtf8("e\u0301").repeated(83) + ".jpg"};
    // All cut to the same stem: each still gets an entry of its own.
    QTest::newRow("three alike but for their ends")
        << QStringList {QString(250, 'z') + "1.jpg", QString(250, 'z') + "2.jpg", QString(250, 'z') + "3.jpg"};
}

void TestTrash::longNamesGetEntriesThatFit()
{
    QFETCH(QStringList, names);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString dataHome = home.filePath("share");
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    QTemporaryDir work(home.filePath("work-XXXXXX"));
    QStringList inputs;
    for (const QString &name : names) {
        inputs << work.filePath(name);
        // The content is the file's own name, which later ties each trashed file to its info.
        QVERIFY(writeFile(inputs.last(), name.toUtf8()));
    }
    for (const QString &input : inputs) {
        QString error;
        QVERIFY2(Trash::moveToTrash(input, &error), qPrintable(error));
        QVERIFY(!QFile::exists(input));
    }
    // Each entry holds its file, and its info names the file's whole path.
    const QDir files(dataHome + "/Trash/files");
    const QStringList entries = files.entryList(QDir::Files);
    // Entries that overwrote each other would leave fewer than were moved.
    QCOMPARE(entries.size(), inputs.size());
    QStringList originals;
    for (const QString &entry : entries) {
        QVERIFY(QFile::encodeName(entry).size() <= 255);
        QVERIFY(entry.endsWith(names.first().contains('.') ? ".jpg" : ""));
        QFile info(dataHome + "/Trash/info/" + entry + ".trashinfo");
        // The stricter length check: this name is 10 bytes longer than the entry's.
        QVERIFY2(info.open(QIODevice::ReadOnly), qPrintable(entry));
        const QList<QByteArray> lines = info.readAll().split('\n');
        QCOMPARE(lines.value(0), QByteArray("[Trash Info]"));
        QVERIFY(lines.value(1).startsWith("Path="));
        // The escapes are undone to bytes before decoding, since one letter may span several: é is
        // %C3%A9.
        const QString original = QString::fromUtf8(QByteArray::fromPercentEncoding(lines.value(1).mid(5)));
        // The entry's stem is a start of the file's own, ending between two letters.
        const QString name = QFileInfo(original).fileName();
        // Drops a number added to tell entries apart and the extension, so "zz-2.jpg" leaves "zz".
        const QString stem = QString(entry).remove(QRegularExpression("(-\\d+)?(\\.jpg)?$"));
        QVERIFY2(name.startsWith(stem), qPrintable(entry));
        // Looks at the full name, not the stem: a stem ending in a bare "e" seems whole until the
        // accent after it is seen.
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, name);
        letters.setPosition(stem.size());
        QVERIFY2(letters.isAtBoundary(), qPrintable(entry));
        QFile trashed(files.filePath(entry));
        QVERIFY(trashed.open(QIODevice::ReadOnly));
        QCOMPARE(QFileInfo(original).fileName().toUtf8(), trashed.readAll());
        QVERIFY(lines.value(2).startsWith("DeletionDate="));
        // "DeletionDate=" is 13 characters long; a date that can't be parsed comes back invalid.
        QVERIFY(QDateTime::fromString(QString::fromLatin1(lines.value(2).mid(13)), Qt::ISODate).isValid());
        originals << original;
    }
    // Entries are listed by their shortened names, so both lists are sorted to compare them
    // whatever the order. A path recorded twice would fail here.
    originals.sort();
    inputs.sort();
    QCOMPARE(originals, inputs);
}

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
