#include "support/childprocesses.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <csignal>

// How the suite runs a test: through the same launcher, under CTest, a test that
// holds helpers of every kind (bus daemons, a D-Bus mock, Xvfb, a tool's orphan
// holding the test's output) ends one way or another. CTest must come back with
// the test's result, and none of the helpers may outlive it: a survivor holding
// the output keeps CTest waiting for as long as it lives.
class TestRun : public QObject
{
    Q_OBJECT
private slots:
    void helpersEndWithTheTest_data();
    void helpersEndWithTheTest();
};

namespace {

enum class Kill { none, testWithSigkill };

} // namespace

Q_DECLARE_METATYPE(Kill)

namespace {

QString quoted(const QString &text)
{
    return "[==[" + text + "]==]";
}

// A CTest project of one test: the helper holder, started as tests/CMakeLists.txt starts every test.
bool writeProject(const QTemporaryDir &dir, const QStringList &environment, int timeoutSeconds)
{
    QStringList command;
    for (const QString &part : QString::fromUtf8(TIDALBYTE_TEST_LAUNCHER).split('|'))
        command << quoted(part);
    command << quoted(TIDALBYTE_HELPER_HOLDER);
    QFile file(dir.filePath("CTestTestfile.cmake"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString properties = "ENVIRONMENT " + quoted(environment.join(';'));
    if (timeoutSeconds > 0)
        properties += QStringLiteral(" TIMEOUT %1").arg(timeoutSeconds);
    file.write(QStringLiteral("add_test(held %1)\nset_tests_properties(held PROPERTIES %2)\n")
                   .arg(command.join(' '), properties)
                   .toUtf8());
    return file.error() == QFile::NoError;
}

QList<ProcessEntry> readReport(const QString &path)
{
    QList<ProcessEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() >= 3)
            entries << ProcessEntry {fields.at(0).toLongLong(), 0, fields.at(1).toULongLong(), 0, fields.at(2)};
    }
    return entries;
}

QStringList survivors(const QList<ProcessEntry> &processes)
{
    QStringList names;
    for (const ProcessEntry &process : processes) {
        if (stillRuns(process))
            names << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(process.name)).arg(process.pid);
    }
    return names;
}

void killAll(const QList<ProcessEntry> &processes)
{
    for (const ProcessEntry &process : processes) {
        if (stillRuns(process))
            ::kill(pid_t(process.pid), SIGKILL);
    }
}

} // namespace

void TestRun::helpersEndWithTheTest_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("ctestTimeout");
    QTest::addColumn<Kill>("kill");
    QTest::addColumn<bool>("passes");

    // A CTest timeout of 0 sets none.
    QTest::newRow("passes") << "pass" << QStringList() << 0 << Kill::none << true;
    QTest::newRow("a check fails") << "fail" << QStringList() << 0 << Kill::none << false;
    QTest::newRow("aborts") << "abort" << QStringList() << 0 << Kill::none << false;
    QTest::newRow("QtTest's function timeout")
        << "wait" << QStringList {"QTEST_FUNCTION_TIMEOUT=1000"} << 0 << Kill::none << false;
    QTest::newRow("SIGKILL") << "wait" << QStringList() << 0 << Kill::testWithSigkill << false;
    QTest::newRow("CTest's timeout") << "wait" << QStringList() << 30 << Kill::none << false;
}

void TestRun::helpersEndWithTheTest()
{
    QFETCH(QString, end);
    QFETCH(QStringList, environment);
    QFETCH(int, ctestTimeout);
    QFETCH(Kill, kill);
    QFETCH(bool, passes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString report = dir.filePath("report");
    environment << "TIDALBYTE_TESTING=1"
                << "TIDALBYTE_TEST_X_SERVER=1"
                << "TIDALBYTE_HOLDER_END=" + end << "TIDALBYTE_HOLDER_REPORT=" + report;
    QVERIFY(writeProject(dir, environment, ctestTimeout));

    QProcess ctest;
    ctest.setWorkingDirectory(dir.path());
    ctest.setProcessChannelMode(QProcess::MergedChannels);
    endWithTest(ctest);
    ctest.start(TIDALBYTE_CTEST, {"--output-on-failure"});
    QVERIFY(ctest.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report) || ctest.state() == QProcess::NotRunning, 120000);
    QVERIFY2(QFile::exists(report), ctest.readAll().constData());

    // Everything the test runs on: the launcher's own (Xvfb, the session bus) and the test's helpers.
    const QList<ProcessEntry> held = readReport(report);
    QVERIFY2(held.size() >= 5, "the holder, its private session bus, the mock, the mock's bus and the tool's orphan");
    QList<ProcessEntry> helpers = held;
    for (const ProcessEntry &process : descendantsOf(ctest.processId())) {
        if (std::none_of(held.cbegin(), held.cend(), [&](const ProcessEntry &h) { return h.pid == process.pid; }))
            helpers << process;
    }
    if (kill == Kill::testWithSigkill)
        ::kill(pid_t(held.first().pid), SIGKILL);
    QFile(report + ".go").open(QIODevice::WriteOnly);

    // Only a hang guard: CTest comes back once the test and its helpers are gone.
    const bool returned = ctest.waitForFinished((ctestTimeout + 120) * 1000);
    const QByteArray output = ctest.readAll();
    // A helper killed as its test ended may take a moment to be gone on a busy machine:
    // what counts is that it goes, not that it went before CTest looked up.
    QStringList left = survivors(helpers);
    for (QDeadlineTimer grace(10000); !left.isEmpty() && !grace.hasExpired(); left = survivors(helpers))
        QThread::msleep(50);
    killAll(helpers);
    QVERIFY2(returned, qPrintable("CTest still waits on the test's output, held by: " + left.join(", ")));
    QVERIFY2(left.isEmpty(), qPrintable("outlived the test: " + left.join(", ")));
    QCOMPARE(ctest.exitStatus(), QProcess::NormalExit);
    QVERIFY2((ctest.exitCode() == 0) == passes, output.constData());
}

QTEST_GUILESS_MAIN(TestRun)

#include "tst_testrun.moc"
