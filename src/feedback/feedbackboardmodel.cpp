/*
 * Holds the board's rows and states and carries a vote from the press to the stored mark. A vote
 * first reloads the rows, then writes the new count on condition that the old one still stands,
 * and on a conflict reads the count and tries again. Each way a vote ends goes through one
 * finishing step, which updates the row and the user's list on success and clears the in-flight
 * mark in any case. Views learn of changes through the signals, sent after the fields are set.
 */
#include "feedback/feedbackboardmodel.h"

#include "core/liststorage.h"
#include "feedback/feedbackbackendclient.h"
#include "feedback/feedbacksettings.h"
#include "platform/defaults.h"

#include <algorithm>
#include <limits>

FeedbackBoardModel::FeedbackBoardModel(FeedbackBackendClient &client, Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_defaults(defaults)
{
}

bool FeedbackBoardModel::feedbackOrder(const Feedback &a, const Feedback &b)
{
    // When just one of the two is done, the other goes first whatever the votes: an open request
    // with 0 votes stands above a done one with 50.
    const bool aDone = a.status == QLatin1String("done"), bDone = b.status == QLatin1String("done");
    if (aDone != bDone)
        return bDone;
    if (a.upvotes != b.upvotes)
        return a.upvotes > b.upvotes;
    return a.created_at > b.created_at;
}

QList<Feedback> FeedbackBoardModel::sortedFeedbacks() const
{
    // The sort works on a copy, so the held rows stay in the backend's order, which decides ties.
    QList<Feedback> sorted = m_feedbacks;
    std::stable_sort(sorted.begin(), sorted.end(), feedbackOrder);
    return sorted;
}

QStringList FeedbackBoardModel::upvotedRequests() const
{
    // The settings are read at each call and nothing is cached here; a value that can't be read as
    // a list counts as no upvotes.
    return ListStorage::fromRawValue<QString>(FeedbackSettings::upvotedRequests.value(m_defaults))
        .value_or(QStringList());
}

bool FeedbackBoardModel::isUpvoted(const QString &id) const
{
    return upvotedRequests().contains(id, Qt::CaseInsensitive);
}

bool FeedbackBoardModel::isUpvoting(const QString &id) const
{
    return m_upvotingRequests.contains(id, Qt::CaseInsensitive);
}

int FeedbackBoardModel::indexOf(const QString &id) const
{
    for (int i = 0; i < m_feedbacks.size(); ++i) {
        if (m_feedbacks.at(i).id.compare(id, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void FeedbackBoardModel::loadRequests(bool showLoading)
{
    loadRequests(showLoading, {});
}

void FeedbackBoardModel::loadRequests(bool showLoading, std::function<void()> then)
{
    if (showLoading)
        m_isLoading = true;
    // The old error goes away when a read starts, not when it succeeds. The rows held stay until
    // new ones arrive, and a failed read keeps them.
    m_errorMessage.reset();
    emit stateChanged();
    m_client.readAll(this, [this, then = std::move(then)](const FeedbackBackendClient::Result<QList<Feedback>> &rows) {
        if (rows.ok()) {
            m_feedbacks = rows.value;
            emit feedbacksChanged();
        } else {
            m_errorMessage = rows.error;
        }
        m_isLoading = false;
        emit stateChanged();
        // The follow-up runs after a failed read too, once the rows, the error and the loading
        // state are settled.
        if (then)
            then();
    });
}

void FeedbackBoardModel::refreshRequests()
{
    m_isRefreshing = true;
    emit stateChanged();
    loadRequests(false, [this] {
        m_isRefreshing = false;
        emit stateChanged();
    });
}

void FeedbackBoardModel::pressUpvote(const Feedback &request)
{
    m_upvotingRequests.append(request.id);
    emit upvotesChanged();
    toggleUpvote(request);
}

void FeedbackBoardModel::toggleUpvote(const Feedback &request)
{
    const QString id = request.id;
    // A fresh read first, so the vote counts from what others have cast since.
    // A failed read leaves its error showing; the vote goes on with the rows held.
    loadRequests(false, [this, id] {
        // Whether this adds or takes back a vote is decided once, after the reload, and stays the
        // same through all attempts.
        const bool wasUpvoted = isUpvoted(id);
        const int row = indexOf(id);
        // A request not among the rows starts from 0. That is only a first guess: if the backend
        // holds another count, the write changes nothing and the count is read again.
        writeUpvote(id, wasUpvoted, row >= 0 ? m_feedbacks.at(row).upvotes : 0, 1);
    });
}

void FeedbackBoardModel::writeUpvote(const QString &id, bool wasUpvoted, qint64 current, int attempt)
{
    // Never below zero, never past the largest count a row can hold.
    const qint64 newCount = wasUpvoted ? std::max<qint64>(current - 1, 0)
                                       : (current == std::numeric_limits<qint64>::max() ? current : current + 1);
    // Say the count is 4 and the user adds a vote: this writes 5 only over a 4. If another vote
    // made it 5 meanwhile, the count is read as 5 and the second attempt writes 6 over 5.
    m_client.setUpvotes(
        id, current, newCount, this,
        [this, id, wasUpvoted, newCount,
         attempt](const FeedbackBackendClient::Result<FeedbackBackendClient::UpdateOutcome> &answer) {
            if (!answer.ok()) {
                finishUpvote(id, wasUpvoted, std::nullopt);
                return;
            }
            if (answer.value == FeedbackBackendClient::UpdateOutcome::updated) {
                finishUpvote(id, wasUpvoted, newCount);
                return;
            }
            // Someone voted between our read and our write: count again from theirs.
            m_client.readUpvotes(id, this, [this, id, wasUpvoted, newCount, attempt](const auto &count) {
                // The limit applies only while the row still exists; a row found missing after the
                // eighth attempt still ends as a success below.
                if (!count.ok() || (count.value && attempt >= maxUpvoteAttempts))
                    finishUpvote(id, wasUpvoted, std::nullopt);
                else if (!count.value)
                    finishUpvote(id, wasUpvoted, newCount); // the request is gone: only the user's mark changes
                else
                    writeUpvote(id, wasUpvoted, *count.value, attempt + 1);
            });
        });
}

void FeedbackBoardModel::finishUpvote(const QString &id, bool wasUpvoted, std::optional<qint64> newCount)
{
    // No count means the vote failed: the rows and the stored upvotes stay as they are, and only
    // the in-flight mark is cleared.
    if (newCount) {
        if (const int row = indexOf(id); row >= 0) {
            m_feedbacks[row].upvotes = *newCount;
            emit feedbacksChanged();
        }
        // The list is read again here, not kept from the press, so votes on other requests that
        // finished in between are not lost.
        QStringList ids = ListStorage::readForUpdate<QString>(m_defaults, FeedbackSettings::upvotedRequests.key());
        if (wasUpvoted)
            ids.removeIf([&id](const QString &each) { return each.compare(id, Qt::CaseInsensitive) == 0; });
        else
            ids.append(id);
        setUpvotedRequests(ids);
    }
    // The mark goes before the signals, so a listener that asks isUpvoting gets the new state.
    // Leaving it out on failure would keep the request in flight for good.
    m_upvotingRequests.removeIf([&id](const QString &each) { return each.compare(id, Qt::CaseInsensitive) == 0; });
    emit upvotesChanged();
    emit upvoteFinished(id, newCount.has_value());
}

void FeedbackBoardModel::setUpvotedRequests(const QStringList &ids)
{
    ListStorage::write<QString>(m_defaults, FeedbackSettings::upvotedRequests.key(), ids);
}
