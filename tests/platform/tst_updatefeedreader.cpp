/*
 * Checks a reader that fetches a JSON feed over HTTP and reports a version newer than the current
 * one. The parsing rows hand bytes straight to the static newestUpdate(); the other tests start a
 * local HTTP server, store its address in the shared defaults, start a check and wait for the
 * reader's signals. That setting is shared between tests, so each test that starts a check writes
 * it anew for its own server first.
 */
#include "platform/defaults.h"
#include "platform/updatefeedreader.h"
#include "support/loopbackhttpserver.h"
#include "support/streaminghttpserver.h"

#include "support/privatehome.h"
#include <QSignalSpy>

#include <QtTest>

class TestUpdateFeedReader : public QObject
{
    Q_OBJECT
private slots:
    void newestUpdate_data();
    void newestUpdate();
    void quietCheckReportsAFoundUpdate();
    void visibleCheckReportsUpToDateAndFailures();
    void oneCheckAtATime();
    void aFeedThatNeverEndsEndsTheCheck_data();
    void aFeedThatNeverEndsEndsTheCheck();
};

void TestUpdateFeedReader::newestUpdate_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("found"); // empty: none
    QTest::newRow("newer") << QByteArray(
        R"json({"items":[{"version":"1.3.0","downloadPage":"https://x.example/dl"}]})json")
                           << "1.3.0";
    // Versions compare number by number: 1.10.0 beats 1.9.2, though as text it would sort before
    // it. The newest stands in the middle, so taking the first or the last item fails.
    QTest::newRow("newest of several, any order")
        << QByteArray(R"json({"items":[{"version":"1.3.0","downloadPage":"https://x.example/a"},
                                   {"version":"1.10.0","downloadPage":"https://x.example/b"},
                                   {"version":"1.9.2","downloadPage":"https://x.example/c"}]})json")
        << "1.10.0";
    QTest::newRow("same version") << QByteArray(
        R"json({"items":[{"version":"1.2.0","downloadPage":"https://x/dl"}]})json")
                                  << "";
    QTest::newRow("older") << QByteArray(R"json({"items":[{"version":"1.1.9","downloadPage":"https://x/dl"}]})json")
                           << "";
    // 9.0 is well above the current 1.2.0, so only the page's scheme can rule this item out.
    QTest::newRow("page that is no web page")
        << QByteArray(R"json({"items":[{"version":"9.0","downloadPage":"file:///usr/bin/sh"}]})json") << "";
    // A refused item does not end the search: 9.0 is passed over and 2.0 is found, its plain http
    // page being accepted.
    QTest::newRow("page with another scheme skipped, next one taken")
        << QByteArray(R"json({"items":[{"version":"9.0","downloadPage":"javascript:alert(1)"},
                                   {"version":"2.0","downloadPage":"http://x.example/2"}]})json")
        << "2.0";
    // The suffix rules the item out; it is not read as 3.0, which would be newer than 1.2.0.
    QTest::newRow("version with trailing text")
        << QByteArray(R"json({"items":[{"version":"3.0-beta","downloadPage":"https://x/dl"}]})json") << "";
    QTest::newRow("not json") << QByteArray("<rss/>") << "";
    QTest::newRow("no items") << QByteArray(R"json({"releases":[]})json") << "";
}

void TestUpdateFeedReader::newestUpdate()
{
    QFETCH(QByteArray, feed);
    QFETCH(QString, found);
    // 1.2.0 is the version that the rows are measured against. No item becomes an empty string,
    // which is what the rows without an update expect.
    const auto item = UpdateFeedReader::newestUpdate(feed, QVersionNumber(1, 2, 0));
    QCOMPARE(item ? item->displayVersion : QString(), found);
}

// Takes the key from the reader's own setting, so that test and reader use the same one. Call it
// once the server listens and before the check starts.
static void pointAt(const LoopbackHttpServer &server)
{
    Defaults::shared().setValue(UpdateFeedReader::feedURLSetting.key(), server.baseUrl().toString() + "/feed.json");
}

void TestUpdateFeedReader::quietCheckReportsAFoundUpdate()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route(
        "GET", "/feed.json",
        LoopbackHttpServer::Reply {200, R"json({"items":[{"version":"7.0.1","downloadPage":"https://x.example/7",
                                                    "notes":"Faster"}]})json"});
    pointAt(server);
    UpdateFeedReader reader;
    reader.setCurrentVersion(QVersionNumber(1, 0));
    // The spies have to be connected before the check starts, since a spy records only what is
    // emitted after it is made.
    QSignalSpy found(&reader, &UpdateFeedReader::foundValidUpdate);
    QSignalSpy finished(&reader, &UpdateFeedReader::cycleFinished);
    QSignalSpy visible(&reader, &UpdateFeedReader::visibleCheckFinished);
    reader.checkForUpdateInformation();
    QVERIFY(!reader.canCheckForUpdates());
    QVERIFY(finished.wait(5000));
    QCOMPARE(found.size(), 1);
    const auto item = found[0][0].value<UpdateItem>();
    QCOMPARE(item.version, QVersionNumber(7, 0, 1));
    QCOMPARE(item.downloadPage, QUrl("https://x.example/7"));
    QCOMPARE(item.notes, QString("Faster"));
    // The second argument of cycleFinished is the error text; empty means that the check
    // succeeded.
    QCOMPARE(finished[0][1].toString(), QString());
    QCOMPARE(visible.size(), 0); // a quiet check shows nothing
    QVERIFY(reader.canCheckForUpdates());
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests()[0].method, QByteArray("GET"));
}

void TestUpdateFeedReader::visibleCheckReportsUpToDateAndFailures()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("GET", "/feed.json", LoopbackHttpServer::Reply {200, R"json({"items":[]})json"});
    pointAt(server);
    UpdateFeedReader reader;
    QSignalSpy visible(&reader, &UpdateFeedReader::visibleCheckFinished);
    reader.checkForUpdates();
    QVERIFY(visible.wait(5000));
    // No item together with an empty error is how "up to date" is told apart from a failure.
    QVERIFY(!visible[0][0].value<std::optional<UpdateItem>>().has_value());
    QCOMPARE(visible[0][1].toString(), QString());
    // The outcome is in front of the user until the application closes it.
    QVERIFY(!reader.canCheckForUpdates());
    // Ends the session that keeps canCheckForUpdates() false, so that the next check can start.
    reader.endVisibleSession();

    // The same path now answers with a failure. The spy keeps its first entry, so this outcome is
    // entry 1.
    server.route("GET", "/feed.json", LoopbackHttpServer::Reply {500, "oops"});
    reader.checkForUpdates();
    QVERIFY(visible.wait(5000));
    QVERIFY(!visible[1][1].toString().isEmpty());
}

void TestUpdateFeedReader::oneCheckAtATime()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Reply slow {200, R"json({"items":[]})json"};
    // Keeps the first check waiting for its reply while the second is asked for.
    slow.delayMs = 300;
    server.route("GET", "/feed.json", slow);
    pointAt(server);
    UpdateFeedReader reader;
    QSignalSpy finished(&reader, &UpdateFeedReader::cycleFinished);
    reader.checkForUpdateInformation();
    reader.checkForUpdateInformation();
    // The second is refused at once; the first completes.
    QCOMPARE(finished.size(), 1);
    // Entry 0 is the refusal of the second call, emitted before that call returns; entry 1, after
    // the wait, belongs to the first check.
    QVERIFY(!finished[0][1].toString().isEmpty());
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished[1][1].toString(), QString());
    // The refused check sent no request of its own.
    QCOMPARE(server.requests().size(), 1);
}

void TestUpdateFeedReader::aFeedThatNeverEndsEndsTheCheck_data()
{
    QTest::addColumn<bool>("trickle");
    QTest::addColumn<QString>("error");
    QTest::newRow("endless") << false
                             << QString("The update feed is larger than any feed can be.");
    // Each byte comes well within any wait between two bytes; only the whole check's time ends it.
    QTest::newRow("a byte at a time") << true
                                      << QString("The update feed did not answer in time.");
}

void TestUpdateFeedReader::aFeedThatNeverEndsEndsTheCheck()
{
    QFETCH(bool, trickle);
    QFETCH(QString, error);
    StreamingHttpServer server(trickle ? StreamingHttpServer::Body::trickle : StreamingHttpServer::Body::endless, 50);
    QVERIFY(server.listen());
    Defaults::shared().setValue(UpdateFeedReader::feedURLSetting.key(), server.baseUrl().toString() + "/feed.json");
    UpdateFeedReader reader;
    // Limits the whole check. The endless body has to reach the size cap within this time too, or
    // its row would get the timeout's message. The 20 seconds below only keep a check that never
    // ends from hanging the test.
    reader.setTimeoutMs(1500);
    QSignalSpy visible(&reader, &UpdateFeedReader::visibleCheckFinished);
    reader.checkForUpdates();
    QVERIFY(visible.wait(20000));
    QCOMPARE(visible[0][1].toString(), error);
    // The server may notice the closed connection later than the reader reports its error, so this
    // is polled.
    QTRY_VERIFY(server.clientHungUp());
    // Reading stopped at the cap: the rest was never fetched.
    QVERIFY2(server.bodyBytesSent() < 16 * 1024 * 1024, qPrintable(QString::number(server.bodyBytesSent())));
}

// A static object, so it is constructed before main() runs and lasts through all the tests.
static PrivateHome privateHome;
QTEST_GUILESS_MAIN(TestUpdateFeedReader)
#include "tst_updatefeedreader.moc"
