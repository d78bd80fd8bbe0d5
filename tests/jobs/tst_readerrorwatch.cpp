/*
 * Checks that ReadErrorWatch tells a broken-off input from a whole one by ffmpeg's log alone.
 * Short clips are encoded once, cut copies are made from them, and the log of re-encoding each
 * input is kept by name. The table then replays those logs in pieces of several sizes, so every
 * row depends on the setup having run ffmpeg with libx264.
 */
#include "jobs/readerrorwatch.h"
#include "support/fixtures.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// ffmpeg's word on an input whose data breaks off, read from its real log as
// it arrives in pieces of any size.
class TestReadErrorWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readErrorsInFfmpegsLog_data();
    void readErrorsInFfmpegsLog();

private:
    QTemporaryDir m_dir;
    QHash<QString, QByteArray> m_logs; // by input name
};

void TestReadErrorWatch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QStringList inputs {"-f", "lavfi", "-i", "testsrc=size=96x64:rate=15:duration=4",
                              "-f", "lavfi", "-i", "sine=duration=4"};
    for (const QString name : {"clip.mp4", "clip.mkv", "clip.ts"}) {
        // With faststart the MP4 index sits at the front of the file, so the half kept below can
        // still be opened and the data breaks off during reading.
        QVERIFY(Fixtures::run("ffmpeg",
                              QStringList {"-nostdin", "-loglevel", "error", "-y"} + inputs
                                  + QStringList {"-c:v", "libx264", "-preset", "ultrafast", "-movflags", "+faststart",
                                                 m_dir.filePath(name)}));
        QByteArray bytes = Fixtures::readFile(m_dir.filePath(name));
        bytes.truncate(bytes.size() / 2);
        QVERIFY(Fixtures::writeFile(m_dir.filePath("cut-" + name), bytes));
    }
    // The log of an encode as the queue runs it, progress lines and all.
    for (const QString name : {"clip.mp4", "clip.mkv", "clip.ts", "cut-clip.mp4", "cut-clip.mkv"}) {
        QProcess ffmpeg;
        // The default log level keeps the progress lines, and the format is named because
        // /dev/null has no suffix to tell it.
        ffmpeg.start("ffmpeg",
                     {"-nostdin", "-y", "-i", m_dir.filePath(name), "-c:v", "libx264", "-preset", "ultrafast", "-f",
                      "matroska", "/dev/null"});
        QVERIFY(ffmpeg.waitForFinished(60000));
        m_logs.insert(name, ffmpeg.readAllStandardError());
        // Proves that encoding got under way; an empty log would let the rows for whole files pass
        // without testing anything.
        QVERIFY(m_logs.value(name).contains("time="));
    }
}

void TestReadErrorWatch::readErrorsInFfmpegsLog_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<bool>("readErrors");
    // Pieces of 1 and 7 bytes split messages across calls, so a match must survive from one piece
    // to the next.
    for (const int size : {1, 7, 4096}) {
        QTest::addRow("cut MP4, pieces of %d", size) << "cut-clip.mp4" << size << true;
        QTest::addRow("cut MKV, pieces of %d", size) << "cut-clip.mkv" << size << true;
        for (const char *name : {"clip.mp4", "clip.mkv", "clip.ts"})
            QTest::addRow("whole %s, pieces of %d", name, size) << name << size << false;
    }
}

void TestReadErrorWatch::readErrorsInFfmpegsLog()
{
    QFETCH(QString, input);
    QFETCH(int, pieceSize);
    QFETCH(bool, readErrors);
    const QByteArray log = m_logs.value(input);
    ReadErrorWatch watch;
    // The last piece may be shorter, and sliced() must stay inside the view: 10 bytes in pieces of
    // 7 are taken as 7 and 3.
    for (qsizetype at = 0; at < log.size(); at += pieceSize)
        watch.take(QByteArrayView(log).sliced(at, std::min<qsizetype>(pieceSize, log.size() - at)));
    QVERIFY2(watch.found() == readErrors, log.right(2000).constData());
    // After a reset nothing found earlier may remain, whichever result the row had.
    watch.reset();
    QVERIFY(!watch.found());
}

QTEST_GUILESS_MAIN(TestReadErrorWatch)
#include "tst_readerrorwatch.moc"
