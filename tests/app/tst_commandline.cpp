#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

// The program and scripts/run as a newcomer starts them from a terminal.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void informationalOptionsPrintAndExit_data();
    void informationalOptionsPrintAndExit();
    void runWithoutADisplaySaysWhy();

private:
    struct Result
    {
        bool finished = false;
        int exitCode = -1;
        QString output;
    };
    // Runs the program without a display or session bus; stops its whole
    // process group when it has not ended after `timeoutMs`.
    static Result
    run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment, int timeoutMs);
    static QProcessEnvironment withoutDisplay();
};

QProcessEnvironment TestCommandLine::withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(name);
    return environment;
}

TestCommandLine::Result TestCommandLine::run(const QString &program,
                                             const QStringList &arguments,
                                             const QProcessEnvironment &environment,
                                             int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
    Result result;
    if (!process.waitForStarted())
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

void TestCommandLine::informationalOptionsPrintAndExit_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("--version") << "--version"
                               << "Tidalbyte " TIDALBYTE_VERSION "\n";
    QTest::newRow("-v") << "-v"
                        << "Tidalbyte " TIDALBYTE_VERSION "\n";
    QTest::newRow("--help") << "--help"
                            << "Usage: tidalbyte";
    QTest::newRow("-h") << "-h"
                        << "Usage: tidalbyte";
}

void TestCommandLine::informationalOptionsPrintAndExit()
{
    QFETCH(QString, option);
    QFETCH(QString, expected);
    // No display: a program that tried to open its window would fail or wait.
    const Result result = run(TIDALBYTE_BINARY_DIR "/tidalbyte", {option}, withoutDisplay(), 30000);
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.output.startsWith(expected), qPrintable(result.output));
}

void TestCommandLine::runWithoutADisplaySaysWhy()
{
    // A build folder of its own: the script must answer before it builds anything.
    QTemporaryDir build;
    QProcessEnvironment environment = withoutDisplay();
    environment.insert("TIDALBYTE_BUILD_DIR", build.path());
    const Result result = run("bash", {TIDALBYTE_SOURCE_DIR "/scripts/run"}, environment, 60000);
    QVERIFY2(result.finished, qPrintable(result.output));
    QVERIFY(result.exitCode != 0);
    QVERIFY2(result.output.contains("no display", Qt::CaseInsensitive), qPrintable(result.output));
    QVERIFY(QDir(build.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
