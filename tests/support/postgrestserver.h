#pragma once

#include "support/loopbackhttpserver.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

typedef struct pg_conn PGconn;

// The part of PostgREST that a table client uses, over a real PostgreSQL
// database: GET with `select`, `order` and filters, POST of one object or an
// array, PATCH with filters, the "Prefer: return=representation|minimal"
// header, and PostgREST's error objects ({"code","details","hint","message"})
// with its status codes. Requests must carry the key as "apikey" and as
// "Authorization: Bearer"; each runs in a transaction as the role `role`, so
// grants and row-level security of the database apply. Tables are served
// under "/rest/v1/<table>". PATCH and DELETE without filters are not refused:
// like PostgREST, they reach every row.
class PostgrestServer : public QObject
{
    Q_OBJECT
public:
    PostgrestServer(const QByteArray &connectionInfo,
                    const QString &apiKey,
                    const QString &role,
                    QObject *parent = nullptr);
    ~PostgrestServer() override;

    bool listen(const QStringList &tables);
    QUrl baseUrl() const { return m_http.baseUrl(); }
    LoopbackHttpServer &http() { return m_http; }

    // Answers GET requests this much later, though read when they arrived.
    void setReadDelay(int ms) { m_readDelayMs = ms; }

private:
    LoopbackHttpServer::Reply handle(const QString &table, const LoopbackHttpServer::Request &request);
    LoopbackHttpServer::Reply run(const QByteArray &sql, const QList<QByteArray> &parameters, bool rowsWanted);
    QByteArray identifier(const QString &name) const;

    LoopbackHttpServer m_http;
    QByteArray m_connectionInfo;
    QString m_apiKey;
    QString m_role;
    PGconn *m_connection = nullptr;
    int m_readDelayMs = 0;
};
