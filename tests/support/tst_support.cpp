/*
 * Checks the shared test helpers against independent readers: ffprobe and raw bytes for the
 * generated files, Qt's own HTTP client for the loopback server, and a real D-Bus call for the
 * notification mock. Each test makes its own folder, server or mock, so none depends on another
 * having run.
 */
#include "support/dbusmock.h"
#include "support/fixtures.h"
#include "support/loopbackhttpserver.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The helpers other tests stand on: if these break, every failure elsewhere is noise.
class TestSupport : public QObject
{
    Q_OBJECT
private slots:
    void fixturesAreRealFiles();
    void httpServerRecordsAndReplies();
    void notificationMockRecordsCalls();
};

void TestSupport::fixturesAreRealFiles()
{
    QTemporaryDir dir;
    const QString video = Fixtures::makeVideo(dir.path(), "clip.mp4", 0.5, {160, 120}, 3);
    QVERIFY(!video.isEmpty());
    QString probe;
    // ffprobe prints the type of each stream on a line of its own, so counting "audio" counts the
    // sound tracks: the 3 asked of makeVideo() above.
    QVERIFY(Fixtures::run("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", video},
                          &probe));
    QCOMPARE(probe.count("audio"), 3);
    QVERIFY(!Fixtures::makeVideo(dir.path(), "pcm.mov", 0.5, {160, 120}, 1, {}, "pcm_s16le").isEmpty());
    for (const char *name : {"a.png", "a.jpg", "a.webp", "a.tif", "a.gif"})
        QVERIFY2(QFileInfo(Fixtures::makeImage(dir.path(), name)).size() > 0, name);
    QVERIFY(QFileInfo(Fixtures::makeAnimatedGif(dir.path(), "anim.gif")).size() > 0);
    // The space and the "%d" in the name would show up a path that is split at blanks or taken as
    // a number pattern on its way to a tool.
    const QString pdf = Fixtures::makePdf(dir.path(), "doc 50%d.pdf", 2);
    QVERIFY(QFileInfo(pdf).size() > 1000);
    const QString epub = Fixtures::makeEpub(dir.path(), "book.epub", {{"OEBPS/cover.jpg", Fixtures::imageBytes("jpeg")}});
    QFile book(epub);
    QVERIFY(book.open(QIODevice::ReadOnly));
    // A zip entry starts with a 30-byte fixed header followed by its name. EPUB wants "mimetype"
    // as the first entry, so these eight letters stand at offset 30.
    const QByteArray head = book.read(64);
    QVERIFY(head.startsWith("PK\x03\x04"));
    QCOMPARE(head.mid(30, 8), QByteArray("mimetype"));
    QVERIFY(!Fixtures::toolPath("gifski").isEmpty());
}

void TestSupport::httpServerRecordsAndReplies()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The route is registered without a query, while the request below carries "?x=1": it must
    // still match, and the recorded target must keep the query. The status 201 and the echoed body
    // show that this handler made the reply.
    server.route("POST", "/v1/echo", [](const LoopbackHttpServer::Request &r) {
        return LoopbackHttpServer::Reply {201, "got " + r.body};
    });
    QNetworkAccessManager nam;
    QNetworkRequest request(server.baseUrl().resolved(QUrl("/v1/echo?x=1")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *reply = nam.post(request, "{\"a\":1}");
    // Connecting after post() misses nothing, since the reply finishes only once the event loop
    // runs, inside wait().
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(5000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    QCOMPARE(reply->readAll(), QByteArray("got {\"a\":1}"));
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().target, QByteArray("/v1/echo?x=1"));
    QCOMPARE(server.requests().first().headers.value("content-type"), QByteArray("application/json"));
    reply->deleteLater();
}

void TestSupport::notificationMockRecordsCalls()
{
    // Without a bus the mock has nowhere to register, so the test skips instead of failing.
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus (scripts/test runs the tests inside dbus-run-session)");
    DBusMock mock("notification_daemon");
    QVERIFY(mock.isRunning());
    QDBusInterface notifications("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                 "org.freedesktop.Notifications");
    // The arguments follow the Notify signature: program, id to replace, icon, title, body,
    // actions, hints, timeout. The title is therefore argument 3 in the check below. The id is
    // unsigned in that signature, hence 0u, and -1 leaves the timeout to the notification server.
    QDBusReply<uint> id = notifications.call("Notify", "test", 0u, "", "Title", "Body", QStringList {"default", "Open"},
                                             QVariantMap {}, -1);
    QVERIFY(id.isValid());
    const auto calls = mock.calls("/org/freedesktop/Notifications");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().method, QString("Notify"));
    QCOMPARE(calls.first().arguments.value(3).toString(), QString("Title"));
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSupport)
#include "tst_support.moc"
