/*
 * Tests FileDownloader against servers on the local machine: successful downloads, HTTP errors,
 * stalls, cancelling, the size cap, redirects and the overall deadline. Most tests set up a route,
 * pass the downloader to run() and compare the outcome and exact error text it collects. Failing
 * cases also check that no file is left behind. The cancel test drives the downloader itself,
 * because it has to act in the middle of a transfer.
 */
#include "support/loopbackhttpserver.h"
#include "support/tlsredirectserver.h"
#include "tools/filedownloader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestFileDownloader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void downloadsTheBody_data();
    void downloadsTheBody();
    void httpErrorNamesTheFileAndCode();
    void stalledServerTimesOut();
    void cancelRemovesTheFile();
    void bodyOverTheCapIsRefused();
    void redirectFromHttpsToHttpIsRefused();
    void slowServersMeetTheDeadline_data();
    void slowServersMeetTheDeadline();

private:
    // What run() saw of one download: the arguments of the finished signal and the progress values
    // in order of arrival.
    struct Result
    {
        FileDownloader::Outcome outcome;
        QString error;
        QList<double> progress;
    };
    Result run(FileDownloader &downloader, const QUrl &url);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

// Qt Test calls this before each test function and each data row, so no file or route carries over
// from one to the next.
void TestFileDownloader::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->listen());
}

// Starts the download and waits in the event loop for its finished signal, for at most 20 s. The
// loop also has to run for TricklingServer, which lives in this thread.
TestFileDownloader::Result TestFileDownloader::run(FileDownloader &downloader, const QUrl &url)
{
    // If finished never comes, the result stays Failed with an empty error. Tests that expect a
    // failure still notice, because they compare the error text as well.
    Result result {FileDownloader::Outcome::Failed, QString(), {}};
    QSignalSpy finished(&downloader, &FileDownloader::finished);
    connect(&downloader, &FileDownloader::progress, this, [&result](double f) { result.progress << f; });
    downloader.start(url);
    if (!finished.wait(20000))
        return result;
    result.outcome = finished.first().at(0).value<FileDownloader::Outcome>();
    result.error = finished.first().at(1).toString();
    // Delivered once only.
    QTest::qWait(50);
    // Replaces the error text, so a second delivery makes the caller's comparison fail.
    if (finished.size() != 1)
        result.error = "delivered twice";
    return result;
}

// Without a stated length the body's end shows only when the connection closes, and no fraction
// can be worked out.
void TestFileDownloader::downloadsTheBody_data()
{
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("with length") << true << false;
    QTest::newRow("without length") << false << false;
    QTest::newRow("replaces an old file") << true << true;
}

void TestFileDownloader::downloadsTheBody()
{
    QFETCH(bool, withLength);
    QFETCH(bool, fileThere);
    QByteArray body(300 * 1024, '\0');
    // Since 7 and 256 share no factor, every 256 bytes hold each byte value once, zero and line
    // ends included; byte 37 is 259 - 256 = 3. Any text conversion on the way would show in the
    // comparison.
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(i * 7);
    LoopbackHttpServer::Reply reply {200, body, {{"Content-Type", "application/zip"}}};
    reply.sendLength = withLength;
    m_server->route("GET", "/binaries/gifski.zip", reply);
    const QString target = m_dir->filePath("tools/gifski.zip");
    // Only this row creates the tools folder; in the others the download can succeed only if the
    // downloader makes it.
    if (fileThere) {
        QDir().mkpath(m_dir->filePath("tools"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old archive, longer than nothing");
    }
    FileDownloader downloader(target);
    const Result result = run(downloader, m_server->baseUrl().resolved(QUrl("/binaries/gifski.zip")));
    QCOMPARE(result.outcome, FileDownloader::Outcome::Succeeded);
    QCOMPARE(result.error, QString());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), body);
    if (withLength) {
        QVERIFY(!result.progress.isEmpty());
        QCOMPARE(result.progress.last(), 1.0);
    } else {
        QVERIFY(result.progress.isEmpty()); // nothing to measure against
    }
    // No temporary file left beside it.
    QCOMPARE(QDir(m_dir->filePath("tools")).entryList(QDir::Files), QStringList {"gifski.zip"});
}

// No route is set up for this path, so the server's own answer for an unknown path is what gets
// reported. The body of that answer must not end up in the target.
void TestFileDownloader::httpErrorNamesTheFileAndCode()
{
    const QString target = m_dir->filePath("gifski.zip");
    FileDownloader downloader(target);
    const Result result = run(downloader, m_server->baseUrl().resolved(QUrl("/binaries/missing.zip")));
    QCOMPARE(result.outcome, FileDownloader::Outcome::Failed);
    QCOMPARE(result.error, QString("Could not download gifski.zip (HTTP 404)."));
    QVERIFY(!QFile::exists(target));
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestFileDownloader::stalledServerTimesOut()
{
    LoopbackHttpServer::Reply reply {200, "late"};
    // Ten times the 500 ms the downloader is given below, so the limit is reached long before the
    // reply.
    reply.delayMs = 5000;
    m_server->route("GET", "/slow.zip", reply);
    const QString target = m_dir->filePath("slow.zip");
    FileDownloader downloader(target, FileDownloader::Limits {500, 1 << 20});
    QElapsedTimer clock;
    clock.start();
    const Result result = run(downloader, m_server->baseUrl().resolved(QUrl("/slow.zip")));
    QCOMPARE(result.outcome, FileDownloader::Outcome::Failed);
    QCOMPARE(result.error, QString("Could not download slow.zip: the server stopped answering."));
    // Below the 5000 ms delay, which proves that the timeout ended the transfer and not the late
    // reply.
    QVERIFY(clock.elapsed() < 4000);
    QVERIFY(!QFile::exists(target));
}

void TestFileDownloader::cancelRemovesTheFile()
{
    // The body arrives late: cancel lands while the transfer is open.
    LoopbackHttpServer::Reply reply {200, QByteArray(1 << 20, 'x')};
    reply.delayMs = 3000;
    m_server->route("GET", "/big.zip", reply);
    const QString target = m_dir->filePath("big.zip");
    FileDownloader downloader(target);
    QSignalSpy finished(&downloader, &FileDownloader::finished);
    // The spy is created before the start, so the request cannot slip past it.
    QSignalSpy asked(m_server.get(), &LoopbackHttpServer::requestReceived);
    downloader.start(m_server->baseUrl().resolved(QUrl("/big.zip")));
    // Cancelling before the server has the request would test a download that was never really
    // open.
    QVERIFY(asked.wait(5000));
    downloader.cancel();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).value<FileDownloader::Outcome>(), FileDownloader::Outcome::Cancelled);
    // Longer than the 3000 ms delay: a reply still on its way would have come by now, and must
    // neither deliver a second result nor write a file.
    QTest::qWait(3500);
    QCOMPARE(finished.size(), 1);
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

// The body is 3 MiB against a cap of 1 MiB.
void TestFileDownloader::bodyOverTheCapIsRefused()
{
    LoopbackHttpServer::Reply reply {200, QByteArray(3 << 20, 'x')};
    // With a length the header gives the size away at the start; without one, only counting the
    // received bytes can reveal it. Both must end in the same error.
    for (const bool withLength : {true, false}) {
        reply.sendLength = withLength;
        m_server->route("GET", "/bomb.zip", reply);
        const QString target = m_dir->filePath("bomb.zip");
        FileDownloader downloader(target, FileDownloader::Limits {10000, 1 << 20});
        const Result result = run(downloader, m_server->baseUrl().resolved(QUrl("/bomb.zip")));
        QCOMPARE(result.outcome, FileDownloader::Outcome::Failed);
        QCOMPARE(result.error, QString("Could not download bomb.zip: it is larger than 1 MB."));
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
    }
}

// The plain server has a working route for the redirect's destination, so a downloader that
// followed it would succeed and fail this test.
void TestFileDownloader::redirectFromHttpsToHttpIsRefused()
{
    m_server->route("GET", "/gifski.zip", LoopbackHttpServer::Reply {200, "payload"});
    TlsRedirectServer tls(m_server->baseUrl().resolved(QUrl("/gifski.zip")));
    QVERIFY(tls.isListening());
    const QString target = m_dir->filePath("gifski.zip");
    FileDownloader downloader(target);
    const Result result = run(downloader, tls.url("/binaries/gifski.zip"));
    QCOMPARE(result.outcome, FileDownloader::Outcome::Failed);
    QCOMPARE(result.error,
             QString("Could not download gifski.zip: the server sent it to an address that is not secure."));
    // The error text alone would not show that nothing was requested; the server's empty request
    // list does.
    QVERIFY(m_server->requests().isEmpty()); // the http address was never asked
    QVERIFY(!QFile::exists(target));
}

namespace {
// Answers with `head`, then sends `piece` every `everyMs` for as long as the client listens.
class TricklingServer : public QTcpServer
{
public:
    TricklingServer(QByteArray head, QByteArray piece, int everyMs)
    {
        connect(this, &QTcpServer::newConnection, this, [this, head, piece, everyMs] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, head, piece, everyMs] {
                    // Waits for the blank line that ends the request's headers. The property keeps
                    // later data on the same socket from sending the head again and starting a
                    // second timer.
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write(head);
                    // The socket owns the timer, so the sending stops when the socket is deleted
                    // after the client disconnects.
                    auto *timer = new QTimer(socket);
                    connect(timer, &QTimer::timeout, socket, [socket, piece] {
                        // Only what the client took: a client that stops reading is not flooded here.
                        if (socket->bytesToWrite() < (1 << 20))
                            socket->write(piece);
                    });
                    timer->start(everyMs);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                ++m_connections;
            }
        });
        // No port is given, so the system picks a free one; url() reads it back.
        listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString &path) const { return QUrl(QString("http://127.0.0.1:%1%2").arg(serverPort()).arg(path)); }
    int m_connections = 0;
};
} // namespace

// The trickle would need 100000 times 50 ms, about 83 minutes, to finish. The endless page passes
// the 1 MiB cap after 16 pieces, yet the expected error is the HTTP status and not the size or the
// time.
void TestFileDownloader::slowServersMeetTheDeadline_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("piece");
    QTest::addColumn<int>("everyMs");
    QTest::addColumn<QString>("error");
    // A byte at a time keeps the transfer alive for ever unless the whole has a deadline.
    QTest::newRow("trickle") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n") << QByteArray("x") << 50
                             << "Could not download tool.tgz: it took too long.";
    // An error page that never ends is not read: the status decides.
    QTest::newRow("endless error page") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n")
                                        << QByteArray(64 * 1024, 'e') << 1 << "Could not download tool.tgz (HTTP 404).";
}

// Both rows run under the same limits, so the error text tells which rule ended the transfer.
void TestFileDownloader::slowServersMeetTheDeadline()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, piece);
    QFETCH(int, everyMs);
    QFETCH(QString, error);
    TricklingServer server(head, piece, everyMs);
    QVERIFY(server.isListening());
    const QString target = m_dir->filePath("tool.tgz");
    FileDownloader::Limits limits;
    // Set far above the 50 ms between pieces and above the total limit, so that the inactivity
    // timeout cannot be what stops the transfer.
    limits.transferTimeoutMs = 10000;
    limits.maxBytes = 1 << 20;
    // Well inside the 20 s that run() waits, so a missed deadline shows up as an empty error.
    limits.totalTimeoutMs = 1500;
    FileDownloader downloader(target, limits);
    const Result result = run(downloader, server.url("/tool.tgz"));
    QCOMPARE(result.outcome, FileDownloader::Outcome::Failed);
    QCOMPARE(result.error, error);
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

// Runs with a QCoreApplication, which gives the sockets and timers their event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestFileDownloader)
#include "tst_filedownloader.moc"
