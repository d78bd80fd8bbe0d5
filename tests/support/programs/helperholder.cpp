// A test that holds helpers of every kind a test starts and then ends as it is
// told, for the test of how the suite runs each test (support/tst_testrun).
// Never registered as a test itself.
//
// It starts a private session bus, a logind mock on a bus of its own (the mock
// and its bus daemon), and a tool that leaves a child of its own behind holding
// the test's output, as a daemon does. Once they run it writes them to the file
// named by TIDALBYTE_HOLDER_REPORT, one "pid start-time name" a line, itself
// first; then it waits for "<report>.go" and ends as TIDALBYTE_HOLDER_END says:
// pass, fail, abort, or wait (for a signal, or QtTest's function timeout).

#include "support/childprocesses.h"
#include "support/dbusmock.h"
#include "support/privatesessionbus.h"

#include <QFile>
#include <QSaveFile>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <unistd.h>

class HelperHolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hold();

private:
    static QString reportPath() { return qEnvironmentVariable("TIDALBYTE_HOLDER_REPORT"); }
    bool report(const QList<qint64> &pids);

    std::unique_ptr<DBusMock> m_logind;
    QProcess m_tool;
};

void HelperHolder::initTestCase()
{
    QVERIFY(!reportPath().isEmpty());
    m_logind = std::make_unique<DBusMock>("logind", DBusMock::Bus::System);
    QVERIFY(m_logind->isRunning());
    // Its output is the test's own; the child it leaves behind keeps it.
    m_tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_tool.start("sh", {"-c", "sleep 100000 & echo $!"});
    QVERIFY(m_tool.waitForFinished(30000));
    const qint64 orphan = m_tool.readAllStandardOutput().trimmed().toLongLong();
    QVERIFY(orphan > 0);

    QList<qint64> pids {::getpid()};
    for (const ProcessEntry &child : descendantsOf(::getpid()))
        pids << child.pid;
    pids << orphan;
    QVERIFY(report(pids));
}

bool HelperHolder::report(const QList<qint64> &pids)
{
    // Whole or not at all: the test that runs this reads it the moment it appears.
    QSaveFile file(reportPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const qint64 pid : pids) {
        if (const std::optional<ProcessEntry> entry = processEntry(pid))
            file.write(QByteArray::number(pid) + ' ' + QByteArray::number(entry->startTime) + ' ' + entry->name + '\n');
    }
    return file.commit();
}

void HelperHolder::hold()
{
    // QtTest's watchdog may end this wait already.
    while (!QFile::exists(reportPath() + ".go"))
        QTest::qWait(20);
    const QByteArray end = qgetenv("TIDALBYTE_HOLDER_END");
    if (end == "fail")
        QFAIL("told to fail");
    if (end == "abort")
        std::abort();
    while (end == "wait")
        QTest::qWait(1000);
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(HelperHolder)

#include "helperholder.moc"
