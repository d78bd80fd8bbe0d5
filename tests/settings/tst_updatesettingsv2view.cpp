/*
 * Runs the update page and its feed reader against a local HTTP server. The server and its one
 * route are set up once and serve all tests; the route answers with the shared feed body, so a
 * test sets that body before it starts a check. Requests are recorded by the server and cleared at
 * the start of a test that counts them, which is how the tests prove that a click fetched once or
 * that a toggle fetched nothing.
 */
#include "app/updater.h"
#include "platform/defaults.h"
#include "platform/updatefeedreader.h"
#include "settings/updatesettingsv2view.h"
#include "support/loopbackhttpserver.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The Software Update page against a loopback feed server.
class TestUpdateSettingsV2View : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkOnDemand_data();
    void checkOnDemand();
    void toggleStoresAndStartsNoCheck();
    void versionRow();

private:
    LoopbackHttpServer m_server;
    QByteArray m_feed;
};

void TestUpdateSettingsV2View::initTestCase()
{
    qRegisterMetaType<std::optional<UpdateItem>>();
    QVERIFY(m_server.listen());
    // The body is read when a request arrives, not when the route is added, so each data row can
    // change it without a new route.
    m_server.route("GET", "/feed.json", [this](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        reply.body = m_feed;
        return reply;
    });
    // The address is built from the running server, so listen() has to come first.
    UpdateFeedReader::feedURLSetting.setValue(Defaults::shared(), m_server.baseUrl().toString() + "/feed.json");
}

void TestUpdateSettingsV2View::checkOnDemand_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("found"); // empty: no update
    QTest::addColumn<bool>("failed");
    // With the current version set to 1.0.0, 9.1.0 is offered as an update, 1.0.0 gives neither
    // update nor error, and text that is not JSON gives an error.
    QTest::newRow("newer") << QByteArray(
        R"({"items":[{"version":"9.1.0","downloadPage":"https://tidalbyte.app/dl","notes":"New"}]})")
                           << "9.1.0" << false;
    QTest::newRow("same") << QByteArray(R"({"items":[{"version":"1.0.0","downloadPage":"https://tidalbyte.app/dl"}]})")
                          << QString() << false;
    QTest::newRow("malformed") << QByteArray("<html>not a feed") << QString() << true;
}

void TestUpdateSettingsV2View::checkOnDemand()
{
    QFETCH(QByteArray, feed);
    QFETCH(QString, found);
    QFETCH(bool, failed);
    m_feed = feed;
    m_server.clearRequests();
    UpdateFeedReader reader;
    // A fixed version keeps the comparison independent of the version this build carries.
    reader.setCurrentVersion(QVersionNumber(1, 0, 0));
    QSignalSpy outcome(&reader, &UpdateFeedReader::visibleCheckFinished);
    UpdateSettingsV2View page(&reader);
    page.checkButton()->click();
    // The answer comes through the event loop, which runs inside wait(); a check with no outcome
    // fails after ten seconds.
    QVERIFY(outcome.wait(10000));
    QCOMPARE(m_server.requests().size(), 1);
    // The signal carries the item first and the error text second; having no item is a valid
    // result and not in itself a failure.
    const auto item = outcome.first().at(0).value<std::optional<UpdateItem>>();
    const QString error = outcome.first().at(1).toString();
    QCOMPARE(item.has_value(), !found.isEmpty());
    if (item)
        QCOMPARE(item->displayVersion, found);
    QCOMPARE(!error.isEmpty(), failed);
}

void TestUpdateSettingsV2View::toggleStoresAndStartsNoCheck()
{
    // A value left in the defaults would hide what the page shows when nothing is stored.
    Defaults::shared().remove("automaticallyChecksForUpdates");
    m_server.clearRequests();
    UpdateFeedReader reader;
    UpdateSettingsV2View page(&reader);
    QCheckBox *toggle = page.findChild<QCheckBox *>();
    QVERIFY(toggle->isChecked()); // nothing stored: on
    toggle->click();
    // The fallback is the opposite of the expected value here and below, so a toggle that stored
    // nothing would fail instead of passing by default.
    QCOMPARE(Defaults::shared().boolValue("automaticallyChecksForUpdates", true), false);
    QCOMPARE(Updater::shared().automaticallyChecksForUpdates(), false);
    toggle->click();
    QCOMPARE(Defaults::shared().boolValue("automaticallyChecksForUpdates", false), true);
    // A request started by the toggle would arrive later, so it is given a moment before the count
    // is taken.
    QTest::qWait(300);
    QCOMPARE(m_server.requests().size(), 0);
}

void TestUpdateSettingsV2View::versionRow()
{
    // The version row has to be filled in even when the page is given no reader.
    UpdateSettingsV2View page(nullptr);
    QStringList texts;
    for (QLabel *label : page.findChildren<QLabel *>())
        texts << label->text();
    // Either the application's version or the one compiled in is accepted; on failure the message
    // lists every label found.
    QVERIFY2(texts.contains("Current version: " + QCoreApplication::applicationVersion())
                 || texts.contains(QString("Current version: ") + TIDALBYTE_VERSION),
             qPrintable(texts.join('|')));
}

QTEST_MAIN(TestUpdateSettingsV2View)
#include "tst_updatesettingsv2view.moc"
