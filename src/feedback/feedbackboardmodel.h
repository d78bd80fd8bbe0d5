#pragma once

#include "feedback/feedback.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Defaults;
class FeedbackBackendClient;

// What the feedback board shows and does: the rows of the last read, the
// load and refresh states, the error of the last failed read, and the user's
// upvotes. Ids compare without regard to letter case: a new request's id is
// written upper-case, the backend hands it back lower-case.
class FeedbackBoardModel : public QObject
{
    Q_OBJECT
public:
    FeedbackBoardModel(FeedbackBackendClient &client, Defaults &defaults, QObject *parent = nullptr);

    const QList<Feedback> &feedbacks() const { return m_feedbacks; }
    // Done requests last, then more upvotes first, then newer first; ties keep the backend's order.
    QList<Feedback> sortedFeedbacks() const;
    static bool feedbackOrder(const Feedback &a, const Feedback &b);

    bool isLoading() const { return m_isLoading; }
    bool isRefreshing() const { return m_isRefreshing; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }

    // The ids this user has upvoted, as stored in the settings now.
    QStringList upvotedRequests() const;
    bool isUpvoted(const QString &id) const;
    bool isUpvoting(const QString &id) const;

    // Reads every row; with `showLoading` the board shows its full-screen indicator meanwhile.
    void loadRequests(bool showLoading);
    void refreshRequests();
    // A card's upvote press: marks the request in flight and toggles the user's vote.
    void pressUpvote(const Feedback &request);

    // The most attempts at a vote while others keep changing the count.
    static constexpr int maxUpvoteAttempts = 8;

signals:
    void feedbacksChanged();
    void stateChanged(); // loading, refreshing, error
    void upvotesChanged(); // in-flight ids or the user's upvotes
    void upvoteFinished(const QString &id, bool succeeded);

private:
    void loadRequests(bool showLoading, std::function<void()> then);
    void toggleUpvote(const Feedback &request);
    void writeUpvote(const QString &id, bool wasUpvoted, qint64 current, int attempt);
    void finishUpvote(const QString &id, bool wasUpvoted, std::optional<qint64> newCount);
    void setUpvotedRequests(const QStringList &ids);
    int indexOf(const QString &id) const;

    FeedbackBackendClient &m_client;
    Defaults &m_defaults;
    QList<Feedback> m_feedbacks;
    bool m_isLoading = false;
    bool m_isRefreshing = false;
    std::optional<QString> m_errorMessage;
    QStringList m_upvotingRequests;
};
