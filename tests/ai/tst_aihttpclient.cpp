// The AI back ends' one HTTP exchange against servers whose answer never ends.

#include "ai/aihttpclient.h"
#include "support/streaminghttpserver.h"

#include <QtTest>

#include <optional>

class TestAIHttpClient : public QObject
{
    Q_OBJECT
private slots:
    void anAnswerThatNeverEndsEndsTheExchange_data();
    void anAnswerThatNeverEndsEndsTheExchange();
};

void TestAIHttpClient::anAnswerThatNeverEndsEndsTheExchange_data()
{
    QTest::addColumn<bool>("trickle");
    QTest::addColumn<bool>("reachedServer");
    QTest::addColumn<bool>("bodyTooLarge");
    // Cut off at the cap: the server did answer, with something no model list is.
    QTest::newRow("endless") << false << true << true;
    // Each byte comes well within any wait between two bytes; only the exchange's own time ends it.
    QTest::newRow("a byte at a time") << true << false << false;
}

void TestAIHttpClient::anAnswerThatNeverEndsEndsTheExchange()
{
    QFETCH(bool, trickle);
    QFETCH(bool, reachedServer);
    QFETCH(bool, bodyTooLarge);
    StreamingHttpServer server(trickle ? StreamingHttpServer::Body::trickle : StreamingHttpServer::Body::endless, 50);
    QVERIFY(server.listen());
    std::optional<AIHttpClient::Outcome> outcome;
    AIHttpClient::send(QNetworkRequest(server.baseUrl().resolved(QUrl("/api/tags"))), "GET", {}, 1500,
                       [&outcome](const AIHttpClient::Outcome &answer) { outcome = answer; });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 20000);
    QCOMPARE(outcome->reachedServer, reachedServer);
    QCOMPARE(outcome->bodyTooLarge, bodyTooLarge);
    QVERIFY(outcome->body.isEmpty());
    QTRY_VERIFY(server.clientHungUp());
    // Reading stopped at the cap: the rest was never fetched.
    QVERIFY2(server.bodyBytesSent() < AIHttpClient::maxBodyBytes + 16 * 1024 * 1024,
             qPrintable(QString::number(server.bodyBytesSent())));
}

QTEST_GUILESS_MAIN(TestAIHttpClient)
#include "tst_aihttpclient.moc"
