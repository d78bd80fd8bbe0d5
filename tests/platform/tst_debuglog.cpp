/*
 * Lets DebugLog take over stdout and stderr of the test process and reads back the file it writes.
 * init() points XDG_STATE_HOME at a fresh folder, so a test starts without a log, and cleanup()
 * restores the variable. Where the log lives in an inner block, the end of that block stops the
 * capture before the file is judged. In the file, a line from stdout is marked by two spaces and
 * one from stderr by an exclamation mark. Path, size limit and the filter for library messages are
 * tested as well.
 */
#include "platform/debuglog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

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
    void libraryNoiseIsTold_data();
    void libraryNoiseIsTold();
    void soundLibrariesReachTheTerminalOnly();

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
    // A variable that was unset comes back empty, which filePath() treats the same way, as the
    // "unset" row shows.
    qputenv("XDG_STATE_HOME", m_state);
}

QByteArray TestDebugLog::read(const QString &path)
{
    QFile file(path);
    // A missing file reads as empty, so QTRY_VERIFY can ask again until the log exists.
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
    // Replaces the folder set by init(). Only the path is asked for here, and no log is opened.
    qputenv("XDG_STATE_HOME", variable);
    QCOMPARE(DebugLog::filePath(), path);
}

void TestDebugLog::keepsWhatTheProcessWrites()
{
    const QString path = DebugLog::filePath();
    // The state folder does not exist yet in the fresh temporary one, and QFile does not create
    // folders.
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
        // Two separate writes, but one line: the log has to wait for the line break before it adds
        // the time and the mark.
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
    // The earlier log is moved aside to ".1" when a new one opens; it is neither appended to nor
    // lost.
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
        // The 400 lines come to 11890 bytes even without their times, more than two files of 4096
        // can hold. The log therefore has to change files more than once and drop its oldest
        // lines.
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
    // The log is still open here, so a line may reach the file a moment after it was printed.
    QTRY_VERIFY(read(path).contains("first"));
    // On Unix an open file can be removed and still be written to, without a name. The log has to
    // notice this and make a new file at the same path, or "second" would go nowhere.
    QVERIFY(QFile::remove(path));
    QTextStream(stdout) << "second" << Qt::endl;
    QTRY_VERIFY(read(path).contains("second"));
    QVERIFY(!read(path).contains("first"));
}

void TestDebugLog::libraryNoiseIsTold_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("noise");
    // As a video preview on a machine without sound writes them.
    QTest::newRow("libasound") << QByteArray("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n")
                               << true;
    QTest::newRow("OpenAL") << QByteArray("AL lib: (EE) ALCplaybackAlsa_open: Could not open playback device\n")
                            << true;
    QTest::newRow("Qt's PulseAudio client") << QByteArray("PulseAudioService: pa_context_connect() failed\n") << true;
    QTest::newRow("Qt multimedia category")
        << QByteArray("qt.multimedia.player: Warning: \"Failed to connect: Connection refused\"\n") << true;
    // GLib puts the program's own name and process number first, so the start of the line does not
    // tell whose message it is; the GStreamer domain after it does.
    QTest::newRow("GStreamer through GLib")
        << QByteArray("(tidalbyte:4242): GStreamer-WARNING **: 10:00:00.000: Trying to dispose element\n") << true;
    QTest::newRow("JACK through ALSA") << QByteArray("Cannot connect to server socket err = No such file\n") << true;
    // The program's own lines stay, also where they name the same things.
    QTest::newRow("own warning") << QByteArray("Warning: Could not parse Duration from FFmpeg output.\n") << false;
    // The library's name stands inside a quoted path here, so finding it just anywhere in a line
    // is not enough to call the line noise.
    QTest::newRow("own line naming ALSA") << QByteArray("Failed: \"/home/a/ALSA lib.mp4\" (damaged): …\n") << false;
    QTest::newRow("a file named like a category")
        << QByteArray("Kept original: \"/home/a/qt.multimedia.mp4\"\n") << false;
    QTest::newRow("Qt's other warnings") << QByteArray("QNetworkReplyImplPrivate::error: Internal problem\n") << false;
}

void TestDebugLog::libraryNoiseIsTold()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, noise);
    QCOMPARE(DebugLog::isLibraryNoise(line), noise);
}

// libasound's own printer, in a child that shares our standard error as the
// multimedia backend's threads do: the terminal gets its lines, the log does not.
void TestDebugLog::soundLibrariesReachTheTerminalOnly()
{
    const QString path = DebugLog::filePath();
    // A file stands in for the terminal. It has to be in place before the log opens, since the log
    // passes output on to whatever standard error is at that moment.
    QFile terminal(m_dir->filePath("terminal"));
    QVERIFY(terminal.open(QIODevice::ReadWrite));
    // Text still buffered belongs to the old target and has to leave before the descriptor
    // changes.
    std::fflush(stderr);
    // Keeps the real standard error open under another number, as dup2() closes the one it
    // replaces. Without this copy it could not be put back at the end.
    const int ownError = ::dup(STDERR_FILENO);
    ::dup2(terminal.handle(), STDERR_FILENO);
    {
        DebugLog log;
        QVERIFY(log.isActive());
        std::fprintf(stderr, "Warning: before the sound\n");
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // No sound card here: libasound says so, line by line, before ffmpeg gives up.
        child.start("ffmpeg",
                    {"-nostdin", "-loglevel", "quiet", "-f", "alsa", "-i", "default", "-t", "0.1", "-f", "null", "-"});
        QVERIFY(child.waitForFinished(30000));
        std::fprintf(stderr, "Warning: after the sound\n");
    }
    std::fflush(stderr);
    ::dup2(ownError, STDERR_FILENO);
    ::close(ownError);
    // The duplicated descriptor shares its position with this file, so the position is at the end
    // of what was written.
    terminal.seek(0);
    const QByteArray shown = terminal.readAll();
    // When libasound stays silent there is nothing to filter, and the checks below would prove
    // nothing. Standard error is already restored, so the skip is reported in the usual place.
    if (!shown.contains("ALSA lib "))
        QSKIP("this machine's ffmpeg opens a sound device without a word from libasound");
    const QByteArray logged = read(path);
    QVERIFY2(!logged.contains("ALSA lib"), logged.constData());
    // The lines before and after show that the log was working around the noise. An empty log
    // would pass the check above as well.
    QVERIFY2(logged.contains(" ! Warning: before the sound\n"), logged.constData());
    QVERIFY2(logged.contains(" ! Warning: after the sound\n"), logged.constData());
    QVERIFY(shown.contains("Warning: before the sound\n") && shown.contains("Warning: after the sound\n"));
}

QTEST_GUILESS_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
