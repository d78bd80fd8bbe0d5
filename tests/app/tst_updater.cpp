/*
 * Runs the Updater against a loopback HTTP feed while its re-check timer hangs on a clock moved by
 * hand, so two days pass in moments. The clock's scheduler goes into the Updater, a feed reader is
 * attached, and the tests count the reader's signals and the requests that reached the server.
 * HTTP replies and queued calls still need the real event loop, which is why real waits stand
 * between the steps of the fake clock.
 */
#include "app/updater.h"
#include "platform/defaults.h"
#include "support/loopbackhttpserver.h"

#include "support/privatehome.h"
#include <QSignalSpy>

#include <QtTest>

// A clock the test moves by hand: armed callbacks run when their time has come.
class FakeClock
{
public:
    // due is a point in time on the fake clock, not a delay; id lets a cancel function find its
    // entry after the list has shifted.
    struct Pending
    {
        qint64 due;
        std::function<void()> callback;
        int id;
    };
    qint64 now = 0;
    QList<Pending> pending;
    int nextId = 0;

    // The scheduler and its cancel functions hold a pointer to this clock, so it must outlive the
    // Updater; the tests declare it first.
    Updater::Scheduler scheduler()
    {
        return [this](qint64 delayMs, std::function<void()> callback) -> std::function<void()> {
            const int id = nextId++;
            pending << Pending {now + delayMs, std::move(callback), id};
            // Ids are not reused, so cancelling an entry that has already run removes nothing.
            return [this, id] { pending.removeIf([id](const Pending &p) { return p.id == id; }); };
        };
    }
    void advance(qint64 ms)
    {
        // Time jumps to the end first: if advance(10) from 0 runs an entry due at 4 that arms
        // another for 5 ms, the new one is due at 15, not 9.
        now += ms;
        for (;;) {
            auto it = std::find_if(pending.begin(), pending.end(), [this](const Pending &p) { return p.due <= now; });
            if (it == pending.end())
                return;
            // Taken out of the list before it runs, because the callback may arm or cancel entries
            // and so invalidate the iterator; the search starts afresh for the same reason.
            auto callback = it->callback;
            pending.erase(it);
            callback();
        }
    }
};

class TestUpdater : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void checksAtLaunchAndDailyWhileAllowed_data();
    void checksAtLaunchAndDailyWhileAllowed();
    void foundUpdateStartsTheVisibleCheck();
    void foundUpdateWhileBusyWaitsForTheCycleEnd();
    void withoutReaderNothingIsCalled();

private:
    LoopbackHttpServer m_server;
    bool m_listening = false;
    // The route reads this at each request, so a test changes the reply by assigning here.
    QByteArray m_feed;
};

void TestUpdater::init()
{
    // One test object serves all functions and data rows, so the server and its route are set up
    // just once.
    if (!m_listening) {
        QVERIFY(m_server.listen());
        m_listening = true;
        m_server.route("GET", "/feed.json", [this](const LoopbackHttpServer::Request &) {
            return LoopbackHttpServer::Reply {200, m_feed};
        });
    }
    m_server.clearRequests();
    m_feed = R"json({"items":[]})json";
    Defaults::shared().setValue(UpdateFeedReader::feedURLSetting.key(), m_server.baseUrl().toString() + "/feed.json");
    Defaults::shared().remove(Updater::automaticallyChecksSetting.key());
}

void TestUpdater::checksAtLaunchAndDailyWhileAllowed_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("checksAfterTwoDays");
    QTest::newRow("automatic checks on") << true << 3;
    QTest::newRow("automatic checks off") << false << 1;
}

void TestUpdater::checksAtLaunchAndDailyWhileAllowed()
{
    QFETCH(bool, automatic);
    QFETCH(int, checksAfterTwoDays);
    FakeClock clock;
    Updater updater(clock.scheduler());
    UpdateFeedReader reader;
    updater.setUpdater(&reader);
    updater.setAutomaticallyChecksForUpdates(automatic);
    QSignalSpy cycles(&reader, &UpdateFeedReader::cycleFinished);

    updater.scheduleBackgroundCheck();
    QVERIFY(cycles.wait(5000));
    QCOMPARE(clock.pending.size(), automatic ? 1 : 0);
    for (int day = 1; day <= 2; ++day) {
        // One millisecond short of the interval nothing may be due: on day 1 the count is still 1,
        // from launch, and the next millisecond makes it 2.
        clock.advance(Updater::recheckIntervalMs - 1);
        QCOMPARE(int(cycles.size()), automatic ? day : 1);
        clock.advance(1);
        if (automatic)
            QVERIFY(cycles.wait(5000));
        // Never more than one re-check armed.
        QVERIFY(clock.pending.size() <= 1);
    }
    QTest::qWait(50);
    QCOMPARE(int(m_server.requests().size()), checksAfterTwoDays);
}

void TestUpdater::foundUpdateStartsTheVisibleCheck()
{
    m_feed = R"json({"items":[{"version":"99.0","downloadPage":"https://x.example/99"}]})json";
    FakeClock clock;
    Updater updater(clock.scheduler());
    UpdateFeedReader reader;
    updater.setUpdater(&reader);
    QSignalSpy visible(&reader, &UpdateFeedReader::visibleCheckFinished);
    updater.scheduleBackgroundCheck();
    QVERIFY(visible.wait(5000));
    QCOMPARE(visible[0][0].value<std::optional<UpdateItem>>()->displayVersion, QString("99.0"));
    // The visible check found it again while its outcome is shown: no third check, the flag is cleared.
    QTest::qWait(100);
    // One request from the quiet check at launch, one from the visible check it led to.
    QCOMPARE(m_server.requests().size(), 2);
    QVERIFY(!updater.didFindValidUpdate());
}

void TestUpdater::foundUpdateWhileBusyWaitsForTheCycleEnd()
{
    FakeClock clock;
    Updater updater(clock.scheduler());
    UpdateFeedReader reader;
    updater.setUpdater(&reader);
    // A slow quiet check is running: a found update cannot start a visible check yet.
    LoopbackHttpServer::Reply slow {200, R"json({"items":[]})json"};
    // Keeps the reader busy while foundValidUpdate() is called below.
    slow.delayMs = 200;
    m_server.route("GET", "/slow.json", slow);
    Defaults::shared().setValue(UpdateFeedReader::feedURLSetting.key(), m_server.baseUrl().toString() + "/slow.json");
    reader.checkForUpdateInformation();
    updater.foundValidUpdate();
    QTRY_VERIFY(updater.didFindValidUpdate());
    QSignalSpy visible(&reader, &UpdateFeedReader::visibleCheckFinished);
    // When the running cycle ends, the remembered update leads to the visible check.
    QVERIFY(visible.wait(5000));
    QVERIFY(!updater.didFindValidUpdate());
}

void TestUpdater::withoutReaderNothingIsCalled()
{
    FakeClock clock;
    Updater updater(clock.scheduler());
    updater.scheduleBackgroundCheck();
    updater.foundValidUpdate();
    QTRY_VERIFY(updater.didFindValidUpdate());
    // With no reader to report the end of a cycle, the test reports it itself.
    updater.cycleFinished();
    QTRY_VERIFY(!updater.didFindValidUpdate());
    QTest::qWait(50);
    QCOMPARE(m_server.requests().size(), 0);
}

// Built before main() starts, thus before the first use of Defaults.
static PrivateHome privateHome;
QTEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"
