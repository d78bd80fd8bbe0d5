#pragma once

#include "support/postgrescluster.h"
#include "support/postgrestserver.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

// The feedback board's backend for tests: a real PostgreSQL cluster holding
// "feedback_board" as the hosted project keeps it (row-level security for the
// anonymous role: everyone reads the public columns, inserts only pending
// requests with one vote and no response, and changes nothing but the vote
// count, which never goes below zero), served by the PostgREST subset.
class FeedbackBackendFixture
{
public:
    static constexpr const char *apiKey = "publishable-key-of-the-loopback-project";

    FeedbackBackendFixture();
    ~FeedbackBackendFixture();

    bool start(QString *error);
    QUrl projectUrl() const { return m_rest->baseUrl(); }
    PostgrestServer &rest() { return *m_rest; }
    PostgresCluster &database() { return m_cluster; }

    // Adds a row as the owner would (any status, count and response); the id when it worked.
    QString addRow(const QString &content,
                   qint64 upvotes,
                   const QString &status,
                   const QString &createdAt = QStringLiteral("now()"),
                   const std::optional<QString> &response = std::nullopt,
                   const QString &email = QStringLiteral("someone@example.org"));
    // The stored count of a row; -1 when there is no such row.
    qint64 upvotes(const QString &id) const;
    qint64 rowCount() const;
    // Empties the table.
    void clear();

private:
    PostgresCluster m_cluster;
    std::unique_ptr<PostgrestServer> m_rest;
};
