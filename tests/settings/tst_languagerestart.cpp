#include "platform/debuglog.h"
#include "platform/singleinstance.h"
#include "settings/applanguage.h"
#include "support/programsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

// "Restart" after choosing a language: the program quits and starts again, and
// the new one must live on after the old one has gone.
class TestLanguageRestart : public QObject
{
    Q_OBJECT
private slots:
    void relaunchWithTheLogActiveKeepsTheNewProgram_data();
    void relaunchWithTheLogActiveKeepsTheNewProgram();
    void restartComesBackInTheChosenLanguage();
};

namespace {

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True once the process has ended (gone, or a zombie waiting for its new parent).
bool ended(qint64 pid)
{
    const QByteArray text = read(QStringLiteral("/proc/%1/stat").arg(pid));
    return text.isEmpty() || text.mid(text.lastIndexOf(')') + 2).startsWith('Z');
}

// Run in a child: a program that relaunches itself as the language restart does,
// with its debug log and single-instance socket. The first start asks for the
// restart at once and stays until the second has taken the socket; the second
// answers on the socket, says what it got and leaves on "quit".
int runRelaunchingProgram(int argc, char *argv[], const QString &dir)
{
    QCoreApplication app(argc, argv);
    const bool first = !QFile::exists(dir + "/first.pid");
    const char *name = first ? "first" : "second";
    QFile pid(dir + (first ? "/first.pid" : "/second.pid"));
    if (!pid.open(QIODevice::WriteOnly) || pid.write(QByteArray::number(::getpid())) < 0)
        return 2;
    pid.close();
    const QString socket = dir + "/instance.socket";
    SingleInstance instance(socket);
    if (!instance.listen()) {
        QTextStream(stdout) << name << " could not become the running instance" << Qt::endl;
        return 3;
    }
    DebugLog log;
    QTextStream(stdout) << name << " started" << Qt::endl;
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &app, [&app, name](const QStringList &arguments) {
        QTextStream(stdout) << name << " received " << arguments.join(' ') << Qt::endl;
        if (arguments == QStringList {"quit"})
            app.quit();
    });
    instance.startAccepting();
    if (first)
        QTimer::singleShot(0, &app, [] { AppLanguages::relaunchApp(); });
    const int status = app.exec();
    if (!first)
        return status;
    instance.close();
    if (!AppLanguages::relaunchIfRequested())
        return 4;
    // The old one still runs, its log too: the new one takes the socket all the same.
    const bool taken = QTest::qWaitFor([&socket] { return QFileInfo::exists(socket); }, 60000);
    QTextStream(stdout) << "first leaves" << Qt::endl;
    return taken ? status : 5;
}

// xdotool's answer, or nothing when it failed.
std::optional<QString> xdotool(const QStringList &arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The first visible window whose title matches, of the process `pid` (of any
// when 0), once it shows. Asked again until then: a search finds nothing yet,
// or ends in an X error when a window goes while it looks.
std::optional<QString> windowOf(qint64 pid, const QString &title)
{
    QStringList arguments {"search", "--all", "--onlyvisible"};
    if (pid > 0)
        arguments << "--pid" << QString::number(pid);
    arguments << "--name" << title; // the pattern ends the search's arguments
    std::optional<QString> window;
    QTest::qWaitFor(
        [&] {
            const std::optional<QString> ids = xdotool(arguments);
            if (ids && !ids->isEmpty())
                window = ids->section('\n', 0, 0);
            return window.has_value();
        },
        120000);
    return window;
}

} // namespace

void TestLanguageRestart::relaunchWithTheLogActiveKeepsTheNewProgram_data()
{
    // What the first program was given as its standard output and error.
    QTest::addColumn<bool>("closedPipe");
    QTest::newRow("a file") << false;
    QTest::newRow("a pipe nobody reads any more") << true;
}

void TestLanguageRestart::relaunchWithTheLogActiveKeepsTheNewProgram()
{
    QFETCH(bool, closedPipe);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TIDALBYTE_TEST_RELAUNCH", dir.path());
    environment.insert("XDG_STATE_HOME", dir.filePath("state"));
    const QString terminal = dir.filePath("terminal");

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setStandardInputFile(QProcess::nullDevice());
    int pipeEnds[2] = {-1, -1};
    if (closedPipe) {
        QVERIFY(::pipe2(pipeEnds, O_CLOEXEC) == 0);
        ::close(pipeEnds[0]);
        first.setStandardOutputFile(QProcess::nullDevice());
        first.setStandardErrorFile(QProcess::nullDevice());
        first.setChildProcessModifier([end = pipeEnds[1]] {
            ::dup2(end, STDOUT_FILENO);
            ::dup2(end, STDERR_FILENO);
        });
    } else {
        first.setProcessChannelMode(QProcess::MergedChannels);
        first.setStandardOutputFile(terminal);
    }
    first.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(first.waitForStarted());
    if (closedPipe)
        ::close(pipeEnds[1]);
    QVERIFY(first.waitForFinished(120000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);

    const qint64 second = read(dir.filePath("second.pid")).toLongLong();
    QVERIFY(second > 0);
    const auto stopSecond = qScopeGuard([second] {
        if (!ended(second))
            ::kill(pid_t(second), SIGKILL);
    });
    // With the first one gone, the second answers, writes (to the terminal and its
    // log) and answers again.
    const QString socket = dir.filePath("instance.socket");
    QVERIFY(SingleInstance::sendToRunning({"hello"}, socket));
    const QString log = dir.filePath("state/tidalbyte/tidalbyte.log");
    QTRY_VERIFY2_WITH_TIMEOUT(read(log).contains("second received hello"), read(log).constData(), 30000);
    QVERIFY2(SingleInstance::sendToRunning({"quit"}, socket), read(log).constData());
    QTRY_VERIFY_WITH_TIMEOUT(ended(second), 30000);
    QVERIFY2(read(log).contains("second received quit"), read(log).constData());
    // The second one writes where the first was told to, never into the first one's log.
    if (!closedPipe) {
        const QByteArray output = read(terminal);
        for (const char *line : {"first started\n", "second started\n", "second received hello\n", "first leaves\n"})
            QVERIFY2(output.contains(line), output.constData());
        QVERIFY2(!read(log + ".1").contains("second"), read(log + ".1").constData());
    }
}

void TestLanguageRestart::restartComesBackInTheChosenLanguage()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY") && !QStandardPaths::findExecutable("xdotool").isEmpty(),
             "needs an X server and xdotool (scripts/test runs under Xvfb)");
    // A first start in English, in folders of its own with no settings yet: the welcome page shows.
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QProcessEnvironment environment = sandbox.environment();
    for (const QString &name : environment.keys()) {
        if (name.startsWith("LC_") || name == "LANGUAGE")
            environment.remove(name);
    }
    environment.insert("LANG", "C.UTF-8");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir dir;
    QProcess first;
    first.setProcessEnvironment(environment);
    first.setStandardInputFile(QProcess::nullDevice());
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.setStandardOutputFile(dir.filePath("terminal"));
    first.start(ProgramSandbox::program(), {});
    QVERIFY(first.waitForStarted());
    qint64 second = 0;
    const auto stopAll = qScopeGuard([&first, &second] {
        for (const qint64 pid : {first.processId(), second}) {
            if (pid > 0 && !ended(pid))
                ::kill(pid_t(pid), SIGTERM);
        }
        if (!first.waitForFinished(10000))
            first.kill();
        if (second > 0 && !QTest::qWaitFor([second] { return ended(second); }, 10000))
            ::kill(pid_t(second), SIGKILL);
    });
    const auto terminal = [&dir] { return read(dir.filePath("terminal")); };

    // The welcome page: the language picker comes first in the tab order; "D" chooses Deutsch.
    const std::optional<QString> welcome = windowOf(first.processId(), "^Tidalbyte$");
    QVERIFY2(welcome, terminal().constData());
    QVERIFY(xdotool({"windowfocus", "--sync", *welcome}));
    QVERIFY(xdotool({"key", "--delay", "100", "Tab", "d"}));
    const std::optional<QString> prompt = windowOf(first.processId(), "^Restart to apply language\\?$");
    QVERIFY2(prompt, terminal().constData());
    QVERIFY(xdotool({"windowfocus", "--sync", *prompt}));
    QVERIFY(xdotool({"key", "Return"}));
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);

    // The new one runs and answers as the one instance, with a window of its own (the
    // X server is this test's alone: the only Tidalbyte on it is the new one).
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(sandbox.socket()), terminal().constData(), 60000);
    const std::optional<QString> shown = windowOf(0, "^Tidalbyte$");
    QVERIFY2(shown, terminal().constData());
    const std::optional<QString> pid = xdotool({"getwindowpid", *shown});
    QVERIFY(pid);
    second = pid->toLongLong();
    QVERIFY(second > 0 && second != first.processId());
    QVERIFY(SingleInstance::sendToRunning({}, sandbox.socket()));
    // In German: choosing English again asks in German.
    const std::optional<QString> again = windowOf(second, "^Tidalbyte$");
    QVERIFY2(again, terminal().constData());
    QVERIFY(xdotool({"windowfocus", "--sync", *again}));
    QVERIFY(xdotool({"key", "--delay", "100", "Tab", "e"}));
    QVERIFY2(windowOf(second, "^Neu starten, um die Sprache zu übernehmen\\?$"), terminal().constData());
    QVERIFY(!ended(second));
    // It writes where the first one was told to.
    QVERIFY2(terminal().count(" started; Qt ") == 2, terminal().constData());
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("TIDALBYTE_TEST_RELAUNCH"))
        return runRelaunchingProgram(argc, argv, qEnvironmentVariable("TIDALBYTE_TEST_RELAUNCH"));
    QCoreApplication app(argc, argv);
    TestLanguageRestart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_languagerestart.moc"
