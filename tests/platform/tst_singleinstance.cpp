#include "platform/singleinstance.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>

#include <sys/file.h>

namespace {

const char *const HostSocket = "TIDALBYTE_INSTANCE_HOST";
const char *const HostBusyMs = "TIDALBYTE_INSTANCE_BUSY_MS";

void say(const QString &line)
{
    QTextStream(stdout) << line << Qt::endl;
}

// This executable started again as a program that starts as Tidalbyte does:
// it waits for "go" on its input (so that two starts race), then becomes the
// running instance or hands its arguments over. The running one prints every
// list it is given, its own first, and ends on "quit". A busy time turns the
// event loop before the receiver is connected, as start-up work may (a keyring
// query waits in an event loop of its own).
int runHost(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    char go[8] = {};
    if (!std::fgets(go, sizeof go, stdin))
        return 3;
    const QStringList arguments = app.arguments().mid(1);
    SingleInstance instance(qEnvironmentVariable(HostSocket));
    switch (instance.start(arguments, 20000)) {
    case SingleInstance::Start::running:
        break;
    case SingleInstance::Start::handedOver:
        say("handed");
        return 0;
    case SingleInstance::Start::refused:
        say("refused");
        return 1;
    case SingleInstance::Start::alone:
        say("alone");
        return 2;
    }
    say("running");
    if (const int busy = qEnvironmentVariableIntValue(HostBusyMs); busy > 0) {
        QEventLoop loop;
        QTimer::singleShot(busy, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &app, [&app](const QStringList &list) {
        say("got " + list.join('|'));
        if (list == QStringList {"quit"})
            app.quit();
    });
    instance.startAccepting();
    say("got " + arguments.join('|'));
    return app.exec();
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void twoStartsAtOnceMakeOneInstanceThatGetsEveryLink();
    void aLinkDuringStartUpWaitsForItsReceiver();
    void aStartWaitsForOneThatIsStarting();

private:
    std::unique_ptr<QProcess> startHost(const QString &socket, const QStringList &arguments, int busyMs = 0);
};

std::unique_ptr<QProcess> TestSingleInstance::startHost(const QString &socket, const QStringList &arguments, int busyMs)
{
    auto host = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(HostSocket, socket);
    environment.insert(HostBusyMs, QString::number(busyMs));
    host->setProcessEnvironment(environment);
    host->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host->start(QCoreApplication::applicationFilePath(), arguments);
    return host;
}

// Each round starts a plain start and starts with a link together: exactly one
// runs, the others hand their links to it, and every link confirmed afterwards
// reaches the one that runs.
void TestSingleInstance::twoStartsAtOnceMakeOneInstanceThatGetsEveryLink()
{
    for (int round = 0; round < 30; ++round) {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QString socket = runtime.filePath("tidalbyte.socket");
        const QString own = QString("tidalbyte://open?path=/b%1.png").arg(round);
        // A plain start and starts by links, all at once.
        std::unique_ptr<QProcess> hosts[] = {startHost(socket, {}), startHost(socket, {own + "?1"}),
                                             startHost(socket, {own + "?2"}), startHost(socket, {own + "?3"})};
        for (const auto &host : hosts)
            QVERIFY(host->waitForStarted());
        for (const auto &host : hosts)
            host->write("go\n");
        // Each either runs or ends after handing over.
        QProcess *running = nullptr;
        int runningCount = 0;
        for (const auto &host : hosts) {
            QVERIFY(
                QTest::qWaitFor([&] { return host->canReadLine() || host->state() == QProcess::NotRunning; }, 60000));
            const QByteArray first = host->readLine();
            if (first == "running\n") {
                running = host.get();
                ++runningCount;
                continue;
            }
            QVERIFY(host->state() == QProcess::NotRunning || host->waitForFinished(60000));
            QCOMPARE(first + host->readAll(), QByteArray("handed\n"));
            QCOMPARE(host->exitCode(), 0);
        }
        QCOMPARE(runningCount, 1);
        QStringList sent;
        for (int link = 0; link < 3; ++link) {
            sent << QString("tidalbyte://open?path=/r%1-%2.png").arg(round).arg(link);
            QVERIFY(SingleInstance::sendToRunning({sent.last()}, socket, 20000));
        }
        QVERIFY(SingleInstance::sendToRunning({"quit"}, socket, 20000));
        QVERIFY(running->waitForFinished(60000));
        const QList<QByteArray> lines = running->readAll().split('\n');
        for (const char *which : {"?1", "?2", "?3"})
            QCOMPARE(lines.count("got " + own.toUtf8() + which), 1);
        for (const QString &link : sent)
            QVERIFY2(lines.contains("got " + link.toUtf8()), qPrintable(link));
    }
}

// A start that comes while the running instance still starts up is confirmed
// only once the instance can take it, and then it is taken.
void TestSingleInstance::aLinkDuringStartUpWaitsForItsReceiver()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QString socket = runtime.filePath("tidalbyte.socket");
    const std::unique_ptr<QProcess> first = startHost(socket, {}, 1500);
    QVERIFY(first->waitForStarted());
    first->write("go\n");
    QVERIFY(QTest::qWaitFor([&] { return first->canReadLine(); }, 60000));
    QCOMPARE(first->readLine(), QByteArray("running\n"));
    const QString link = "tidalbyte://open?path=/a.png";
    QVERIFY(SingleInstance::sendToRunning({link}, socket, 20000));
    QVERIFY(SingleInstance::sendToRunning({"quit"}, socket, 20000));
    QVERIFY(first->waitForFinished(60000));
    QVERIFY(first->readAll().split('\n').contains("got " + link.toUtf8()));
}

// Between taking the lock and listening an instance is starting: a start then
// neither runs beside it nor gives up, but hands its link over once it listens.
void TestSingleInstance::aStartWaitsForOneThatIsStarting()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QString socket = runtime.filePath("tidalbyte.socket");
    // The lock as a starting instance holds it, beside the socket.
    QFile lock(socket + ".lock");
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QCOMPARE(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
    const QString link = "tidalbyte://open?path=/a.png";
    const std::unique_ptr<QProcess> second = startHost(socket, {link});
    QVERIFY(second->waitForStarted());
    second->write("go\n");
    // Time for a start that does not wait to take the socket and say so.
    QVERIFY(!QTest::qWaitFor([&] { return second->canReadLine() || second->state() == QProcess::NotRunning; }, 2000));
    lock.close();
    SingleInstance first(socket);
    QVERIFY(first.listen());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);
    first.startAccepting();
    QVERIFY(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, 60000));
    QCOMPARE(second->readAll(), QByteArray("handed\n"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0][0].toStringList(), QStringList {link});
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(HostSocket))
        return runHost(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
