/*
 * Runs the analytics client against an HTTP server on the loopback interface and compares what
 * arrives there with what the finished signal reports. The client finds its service through the
 * shared setting analyticsServerURL, which the tests point at a server of their own; init()
 * removes it first, so no address is carried from one test to the next. A spy is attached before
 * send(), and argument 1 of finished tells whether the signal was delivered.
 */
#include "platform/analyticsclient.h"
#include "platform/defaults.h"
#include "support/loopbackhttpserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

class TestAnalyticsClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void postsSignalWithParameters();
    void offSendsNothing();
    void unreachableServiceDropsSignal();
    void sendFromWorkerThreadDoesNotBlock();
};

void TestAnalyticsClient::init()
{
    Defaults::shared().remove("analyticsServerURL");
}

void TestAnalyticsClient::postsSignalWithParameters()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The client has to add /v1/signals to the configured address and keep the path already in it,
    // so "/base" in the setting leads to /base/v1/signals.
    server.route("POST", "/base/v1/signals", LoopbackHttpServer::Reply {200, "{}"});
    Defaults::shared().setValue("analyticsServerURL", server.baseUrl().toString() + "/base");

    AnalyticsClient client;
    client.setEnabled(true);
    QSignalSpy done(&client, &AnalyticsClient::finished);
    client.send("compress.finish", {{"inputFileSize", "1000"}, {"outputFileFormat", "jpg"}});
    // wait() counts only what is emitted after it starts, so finished has to come from the event
    // loop once send() has returned.
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().at(1).toBool(), true);

    QCOMPARE(server.requests().size(), 1);
    const LoopbackHttpServer::Request request = server.requests().first();
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(body.value("signal").toString(), QString("compress.finish"));
    QCOMPARE(body.value("appID").toString(), AnalyticsClient::applicationId());
    const QJsonObject params = body.value("parameters").toObject();
    QCOMPARE(params.size(), 2);
    QCOMPARE(params.value("inputFileSize").toString(), QString("1000"));
    QCOMPARE(params.value("outputFileFormat").toString(), QString("jpg"));
}

void TestAnalyticsClient::offSendsNothing()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setFallback([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply {200, "{}"}; });
    Defaults::shared().setValue("analyticsServerURL", server.baseUrl().toString());

    AnalyticsClient client;
    client.setEnabled(false);
    QSignalSpy done(&client, &AnalyticsClient::finished);
    client.send("compress.error", {{"error", "x"}});
    // Takes the full 500 ms when all is well. The spy is then still empty, so done.first() further
    // down belongs to the second send().
    QVERIFY(!done.wait(500));
    QVERIFY(server.requests().isEmpty());

    // Switched on, but without an address: nothing leaves either.
    Defaults::shared().remove("analyticsServerURL");
    client.setEnabled(true);
    client.send("compress.error");
    QVERIFY(done.wait(5000));
    QCOMPARE(done.first().at(1).toBool(), false);
    QVERIFY(server.requests().isEmpty());
}

void TestAnalyticsClient::unreachableServiceDropsSignal()
{
    // The port number outlives its server: the block ends the server before the client gets the
    // address.
    quint16 port;
    {
        LoopbackHttpServer closed;
        QVERIFY(closed.listen());
        port = closed.port();
    }
    Defaults::shared().setValue("analyticsServerURL", QString("http://127.0.0.1:%1").arg(port));
    AnalyticsClient client;
    client.setEnabled(true);
    QSignalSpy done(&client, &AnalyticsClient::finished);
    client.send("compress.finish");
    QVERIFY(done.wait(15000));
    QCOMPARE(done.first().at(1).toBool(), false);
}

void TestAnalyticsClient::sendFromWorkerThreadDoesNotBlock()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The service answers late; the worker must not wait for it.
    server.route("POST", "/v1/signals", LoopbackHttpServer::Reply {200, "{}", {}, 1500});
    Defaults::shared().setValue("analyticsServerURL", server.baseUrl().toString());
    AnalyticsClient client;
    client.setEnabled(true);
    QSignalSpy done(&client, &AnalyticsClient::finished);
    bool returned = false;
    QThread *worker = QThread::create([&] {
        client.send("compress.finish");
        returned = true;
    });
    worker->start();
    // Blocks this thread without running its event loop, so a send() that needed this thread's
    // help would use up the five seconds.
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(returned);
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().at(1).toBool(), true);
}

QTEST_GUILESS_MAIN(TestAnalyticsClient)
#include "tst_analyticsclient.moc"
