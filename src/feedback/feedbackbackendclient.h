#pragma once

#include "feedback/feedback.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The one client of the hosted backend's REST table "feedback_board" (a
// PostgREST interface under "/rest/v1" of the project address). Every request
// carries the publishable key as "apikey" and as the bearer token. Calls start
// on the thread that owns the client and answer there, through `context`: a
// caller that is gone by then is not called.
class FeedbackBackendClient : public QObject
{
    Q_OBJECT
public:
    // An operation's answer: `error` is empty on success.
    template<typename T> struct Result
    {
        T value {};
        QString error;
        bool ok() const { return error.isEmpty(); }
    };
    // Answer of a conditional upvote change: whether the row held the expected count.
    enum class UpdateOutcome { updated, countChanged };

    FeedbackBackendClient(const QUrl &projectUrl, const QString &publishableKey, QObject *parent = nullptr);

    // Made on first use from the settings, then kept for the life of the process.
    static FeedbackBackendClient &shared();

    static const char *const tableName;
    // Far above any board; a larger answer is not a list we asked for, and reading stops there.
    static constexpr qint64 maxAnswerBytes = 32 * 1024 * 1024;

    // Every row, in the backend's order, with `Feedback::listedColumns` only.
    void readAll(QObject *context, std::function<void(const Result<QList<Feedback>> &)> done);

    // Adds one row; nothing is read from the answer.
    void insert(const Feedback &row, QObject *context, std::function<void(const Result<bool> &)> done);

    // Sets the upvotes of the row with `id` to `newCount`, but only while the row
    // still holds `expected`: votes cast meanwhile by others are never written
    // over. A row that held another count (or does not exist) answers
    // `countChanged`. An empty id is refused without a request: without its
    // filter the change would reach every row.
    void setUpvotes(const QString &id,
                    qint64 expected,
                    qint64 newCount,
                    QObject *context,
                    std::function<void(const Result<UpdateOutcome> &)> done);

    // The current count of one row; no value when the row does not exist.
    void
    readUpvotes(const QString &id, QObject *context, std::function<void(const Result<std::optional<qint64>> &)> done);

    QUrl tableUrl() const;

    // The time a request may take from start to end (30 s); shorter in tests.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

private:
    struct Answer
    {
        int status = 0;
        QByteArray body;
        QString error; // transport failure or error status, described
    };
    QNetworkRequest makeRequest(const QString &query) const;
    QString configurationError() const;
    void send(const QByteArray &verb,
              const QString &query,
              const QByteArray &body,
              const QByteArray &prefer,
              QObject *context,
              std::function<void(const Answer &)> done);
    static QString describeFailure(QNetworkReply *reply, int status, const QByteArray &body);

    QUrl m_projectUrl;
    QString m_key;
    QNetworkAccessManager *m_network;
    int m_timeoutMs;
};
