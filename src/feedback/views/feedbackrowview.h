#pragma once

#include "feedback/feedback.h"

#include <QFrame>

#include <functional>

class QLabel;
class QWidget;
class UpvoteButton;

// One feature request as a card: its text and upvote button, the developer's
// response when there is one, the time since it was sent and its status
// badge. The board owns everything that changes; the card shows what it is
// given and reports presses of its upvote button. Backend texts are plain text.
class FeedbackRowView : public QFrame
{
    Q_OBJECT
public:
    explicit FeedbackRowView(QWidget *parent = nullptr);

    void setRequest(const Feedback &request, bool isUpvoted, bool isUpvoting, const QDateTime &now);
    const Feedback &request() const { return m_request; }

    // Rejected and done requests take no votes; unknown states do.
    bool canUpvote() const;

    UpvoteButton *upvoteButton() const { return m_upvote; }
    QLabel *contentLabel() const { return m_content; }
    QLabel *responseLabel() const { return m_response; }
    QWidget *responseBlock() const { return m_responseBlock; }
    QLabel *timeLabel() const { return m_time; }
    QLabel *statusBadge() const { return m_badge; }

signals:
    void upvotePressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void styleBadge();

    Feedback m_request;
    QLabel *m_content;
    UpvoteButton *m_upvote;
    QWidget *m_responseBlock;
    QLabel *m_response;
    QLabel *m_time;
    QLabel *m_badge;
};
