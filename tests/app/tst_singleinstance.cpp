#include "platform/singleinstance.h"
#include "support/programsandbox.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <unistd.h>

// The running instance and a second start of the real program.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void peerCheck_data();
    void peerCheck();
    void peerUidOfAConnectedSocketIsOurs();
    void secondStartHandsItsLinksOverInOrder();
    void secondStartWithoutArgumentsExitsAndTheFirstKeepsRunning();
    void fiftyThousandPathsReachTheRunningInstanceWhole();
    void noSecondInstanceBesideOneThatDoesNotConfirm();
    void staleSocketIsReplaced();
    void malformedMessageIsDroppedAndTheInstanceStillAnswers();
};

void TestSingleInstance::peerCheck_data()
{
    QTest::addColumn<qint64>("peer");
    QTest::addColumn<qint64>("own");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("same user") << qint64(1000) << qint64(1000) << true;
    QTest::newRow("root talking to a user") << qint64(0) << qint64(1000) << false;
    QTest::newRow("another user") << qint64(1001) << qint64(1000) << false;
    QTest::newRow("unknown peer") << qint64(-1) << qint64(1000) << false;
    QTest::newRow("unknown peer, own unknown") << qint64(-1) << qint64(-1) << false;
}

void TestSingleInstance::peerCheck()
{
    QFETCH(qint64, peer);
    QFETCH(qint64, own);
    QFETCH(bool, allowed);
    QCOMPARE(SingleInstance::isAllowedPeer(peer, own), allowed);
}

void TestSingleInstance::peerUidOfAConnectedSocketIsOurs()
{
    QTemporaryDir dir;
    QLocalServer server;
    QVERIFY(server.listen(dir.filePath("s")));
    QLocalSocket client;
    client.connectToServer(dir.filePath("s"));
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket *accepted = server.nextPendingConnection();
    QCOMPARE(SingleInstance::peerUid(accepted->socketDescriptor()), qint64(::getuid()));
    QCOMPARE(SingleInstance::peerUid(-1), qint64(-1));
}

// The real program in the sandbox's folders, without a display; relative paths
// among `arguments` are taken in `workingDirectory`.
static QProcess *startProgram(const ProgramSandbox &sandbox,
                              const QStringList &arguments,
                              QObject *parent,
                              const QString &workingDirectory = {})
{
    auto *process = new QProcess(parent);
    process->setWorkingDirectory(workingDirectory);
    QProcessEnvironment environment = sandbox.environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(ProgramSandbox::program(), arguments);
    return process;
}

void TestSingleInstance::secondStartHandsItsLinksOverInOrder()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QTemporaryDir files;
    SingleInstance first(sandbox.socket());
    QVERIFY(first.listen());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);
    first.startAccepting();

    QFile relative(files.filePath("my clip #2.mp4"));
    QVERIFY(relative.open(QIODevice::WriteOnly));
    relative.close();
    const QStringList arguments {"tidalbyte://import?path=/a.png|/b.png", "vantaflow://open?path=/c.mp4",
                                 "my clip #2.mp4"};
    QProcess *program = startProgram(sandbox, arguments, this, files.path());
    QVERIFY(received.wait(60000) || received.size() >= 2);
    QVERIFY(program->waitForFinished(30000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    const QStringList got = received.last().first().toStringList();
    QCOMPARE(got.size(), 3);
    // Links arrive exactly as written (the host's case is kept); the file as a file URL of its absolute path.
    QCOMPARE(got[0], arguments[0]);
    QCOMPARE(got[1], arguments[1]);
    QCOMPARE(QUrl(got[2]).toLocalFile(), files.filePath("my clip #2.mp4"));
}

void TestSingleInstance::secondStartWithoutArgumentsExitsAndTheFirstKeepsRunning()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QProcess *first = startProgram(sandbox, {}, this);
    QVERIFY(first->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(sandbox.socket()), 60000);
    QProcess *second = startProgram(sandbox, {}, this);
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    // The first one answers a link too, and keeps running.
    QVERIFY(SingleInstance::sendToRunning({"tidalbyte://import?path="}, sandbox.socket()));
    QCOMPARE(first->state(), QProcess::Running);
    first->terminate();
    QVERIFY(first->waitForFinished(10000));
}

// More than any one message may hold: the list goes over in parts and the
// running instance sees it once, whole and in order; the second start exits.
void TestSingleInstance::fiftyThousandPathsReachTheRunningInstanceWhole()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QTemporaryDir files;
    const QString folder = files.filePath("a folder with a rather long name, as photo libraries have");
    QVERIFY(QDir().mkpath(folder));
    SingleInstance first(sandbox.socket());
    QVERIFY(first.listen());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);
    first.startAccepting();

    QStringList names;
    QStringList expected;
    qint64 encodedBytes = 0;
    for (int i = 0; i < 50000; ++i) {
        names << QString("clip %1.mp4").arg(i);
        expected << QUrl::fromLocalFile(folder + "/" + names.last()).toString(QUrl::FullyEncoded);
        encodedBytes += 4 + 2 * expected.last().size();
    }
    QVERIFY2(encodedBytes > 4 * 1024 * 1024, "the list must not fit one message");
    QProcess *second = startProgram(sandbox, names, this, folder);
    QVERIFY(received.wait(60000));
    QVERIFY(second->waitForFinished(30000));
    const QByteArray output = second->readAll();
    QVERIFY2(second->exitStatus() == QProcess::NormalExit && second->exitCode() == 0, output.constData());
    QCOMPARE(received.size(), 1);
    const QStringList got = received.first().first().toStringList();
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got, expected);
}

// An instance that takes connections but confirms nothing (hung, or busy for
// long): the second start gives up with an error instead of running beside it.
void TestSingleInstance::noSecondInstanceBesideOneThatDoesNotConfirm()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QLocalServer silent;
    QVERIFY(silent.listen(sandbox.socket()));
    QProcess *second = startProgram(sandbox, {"tidalbyte://import?path=/a.png"}, this);
    const bool ended = second->waitForFinished(60000);
    const QByteArray output = second->readAll();
    if (!ended) {
        second->kill();
        second->waitForFinished();
    }
    QVERIFY2(ended, output.constData());
    QVERIFY2(second->exitCode() != 0, output.constData());
    QVERIFY2(!output.contains("starting anyway"), output.constData());
    QVERIFY(silent.isListening());
}

void TestSingleInstance::staleSocketIsReplaced()
{
    QTemporaryDir runtime;
    const QString socket = runtime.filePath("tidalbyte.socket");
    {
        // A socket file left behind by a crash: nobody listens on it.
        QFile stale(socket);
        QVERIFY(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance instance(socket);
    QVERIFY(instance.listen());
    SingleInstance another(socket);
    QVERIFY(!another.listen());
    // The first one still owns the name: the second did not take it over.
    QLocalSocket client;
    client.connectToServer(socket);
    QVERIFY(client.waitForConnected(5000));
}

void TestSingleInstance::malformedMessageIsDroppedAndTheInstanceStillAnswers()
{
    QTemporaryDir runtime;
    const QString socket = runtime.filePath("tidalbyte.socket");
    SingleInstance instance(socket);
    QVERIFY(instance.listen());
    QSignalSpy received(&instance, &SingleInstance::argumentsReceived);
    instance.startAccepting();

    // A short message whose list claims two billion entries.
    QByteArray payload;
    QDataStream(&payload, QIODevice::WriteOnly) << quint32(0x7fffffff);
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << qint64(payload.size());
    QLocalSocket client;
    client.connectToServer(socket);
    QVERIFY(client.waitForConnected(5000));
    client.write(message + payload);
    QVERIFY(client.waitForBytesWritten(5000));
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 5000);
    QCOMPARE(received.size(), 0);

    // The sender blocks until the instance answers, so it runs beside this thread's event loop.
    QFuture<bool> sent = QtConcurrent::run(
        [socket] { return SingleInstance::sendToRunning({"tidalbyte://import?path=/a.png"}, socket); });
    QTRY_VERIFY_WITH_TIMEOUT(sent.isFinished(), 10000);
    QVERIFY(sent.result());
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0][0].toStringList(), QStringList {"tidalbyte://import?path=/a.png"});
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
