/*
 * Creates a throwaway certificate, serves TLS with it on a free loopback port and sends clients on
 * to the target with a 302. The constructor does all the setup; if the certificate can't be made
 * or read it returns early, and isListening() stays false.
 */
#include "support/tlsredirectserver.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

TlsRedirectServer::TlsRedirectServer(const QUrl &target)
    : m_target(target)
{
    const QString key = m_dir.filePath("key.pem"), cert = m_dir.filePath("cert.pem");
    // The key has no passphrase (-nodes), so it can be read back below, and the alternative name
    // matches the IP address that url() uses.
    const int made
        = QProcess::execute("openssl",
                            {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                             "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    QFile keyFile(key), certFile(cert);
    if (made != 0 || !keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return;
    const QSslCertificate certificate(&certFile, QSsl::Pem);
    QSslConfiguration server = QSslConfiguration::defaultConfiguration();
    server.setLocalCertificate(certificate);
    server.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa));
    server.setPeerVerifyMode(QSslSocket::VerifyNone);
    setSslConfiguration(server);

    // This changes the default for the whole process, so the server has to exist before clients
    // take their configuration from it.
    QSslConfiguration clients = QSslConfiguration::defaultConfiguration();
    clients.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(clients);

    connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                socket->write("HTTP/1.1 302 Found\r\nLocation: " + m_target.toEncoded()
                              + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                // Closes only after the pending reply has been written.
                socket->disconnectFromHost();
            });
        }
    });
    // Port 0 lets the system pick a free one, which url() reads back through serverPort().
    m_ready = listen(QHostAddress::LocalHost, 0);
}

QUrl TlsRedirectServer::url(const QString &path) const
{
    return QUrl(QString("https://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}
