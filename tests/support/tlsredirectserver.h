#pragma once

#include <QByteArray>
#include <QSslServer>
#include <QTemporaryDir>
#include <QUrl>

// An https server on 127.0.0.1 that answers every request with a redirect to
// one address. Its self-signed certificate (made with openssl) is added to the
// process's default trusted certificates, so clients accept it as they would a
// real site's.
class TlsRedirectServer : public QSslServer
{
public:
    explicit TlsRedirectServer(const QUrl &target);

    bool isListening() const { return m_ready && QSslServer::isListening(); }
    QUrl url(const QString &path) const; // https://127.0.0.1:PORT/path

private:
    QTemporaryDir m_dir;
    QUrl m_target;
    bool m_ready = false;
};
