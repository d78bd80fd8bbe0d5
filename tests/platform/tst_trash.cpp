#include "platform/trash.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestTrash : public QObject
{
    Q_OBJECT

private slots:
    void movesIntoHomeTrashEvenWithoutDataFolder();
    void missingFileIsReported();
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
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    QTemporaryDir work(home.filePath("work-XXXXXX"));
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

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
