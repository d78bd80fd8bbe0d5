#include "platform/debuglog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cstdio>

// The log of this very process: what it writes to stdout and stderr lands in the file.
class TestDebugLog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followsTheStateFolder_data();
    void followsTheStateFolder();
    void keepsWhatTheProcessWrites();
    void staysSmall();
    void aDeletedLogStartsAgain();

private:
    static QByteArray read(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_state;
};

void TestDebugLog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_state = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", m_dir->filePath("state").toLocal8Bit());
}

void TestDebugLog::cleanup()
{
    qputenv("XDG_STATE_HOME", m_state);
}

QByteArray TestDebugLog::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestDebugLog::followsTheStateFolder_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("path");
    QTest::newRow("set") << QByteArray("/srv/state") << "/srv/state/tidalbyte/tidalbyte.log";
    QTest::newRow("unset") << QByteArray() << QDir::homePath() + "/.local/state/tidalbyte/tidalbyte.log";
    QTest::newRow("relative is ignored") << QByteArray("state")
                                         << QDir::homePath() + "/.local/state/tidalbyte/tidalbyte.log";
}

void TestDebugLog::followsTheStateFolder()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, path);
    qputenv("XDG_STATE_HOME", variable);
    QCOMPARE(DebugLog::filePath(), path);
}

void TestDebugLog::keepsWhatTheProcessWrites()
{
    const QString path = DebugLog::filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("the run before\n");
    earlier.close();
    {
        DebugLog log;
        QVERIFY(log.isActive());
        QTextStream(stdout) << "Warning: a line on stdout" << Qt::endl;
        qWarning("a Qt warning");
        std::fprintf(stderr, "half a line, ");
        std::fprintf(stderr, "then its end\n");
        // A child that shares our output writes into the log too.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start("/bin/sh", {"-c", "echo from a child"});
        QVERIFY(child.waitForFinished());
    }
    const QByteArray text = read(path);
    // (The test library reports Qt's warnings on stdout itself.)
    for (const char *line :
         {"  Warning: a line on stdout\n", "a Qt warning", " ! half a line, then its end\n", "  from a child\n"})
        QVERIFY2(text.contains(line), text.constData());
    // Each line starts with its time.
    QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d").match(QString::fromUtf8(text)).hasMatch(),
             text.constData());
    QVERIFY(!text.contains("the run before"));
    QCOMPARE(read(path + ".1"), QByteArray("the run before\n"));
    // Once the log is gone, the terminal gets the output alone again.
    QTextStream(stdout) << "after the log" << Qt::endl;
    QVERIFY(!read(path).contains("after the log"));
}

void TestDebugLog::staysSmall()
{
    const QString path = DebugLog::filePath();
    {
        DebugLog log(4096);
        for (int i = 0; i < 400; ++i)
            QTextStream(stdout) << "line " << i << " of a long chatty run" << Qt::endl;
    }
    QVERIFY(QFileInfo(path).size() <= 4096);
    QVERIFY(QFileInfo(path + ".1").size() <= 4096);
    // The newest lines are the ones kept.
    QVERIFY(read(path).contains("line 399 of a long chatty run\n"));
}

void TestDebugLog::aDeletedLogStartsAgain()
{
    const QString path = DebugLog::filePath();
    DebugLog log;
    QTextStream(stdout) << "first" << Qt::endl;
    QTRY_VERIFY(read(path).contains("first"));
    QVERIFY(QFile::remove(path));
    QTextStream(stdout) << "second" << Qt::endl;
    QTRY_VERIFY(read(path).contains("second"));
    QVERIFY(!read(path).contains("first"));
}

QTEST_GUILESS_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
