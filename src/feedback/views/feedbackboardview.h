#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class Defaults;
class FeedbackBackendClient;
class FeedbackBoardModel;
class FeedbackRowView;
class NewFeedbackView;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The whole content of the "Feedback Board" window: every feature request as
// a card in two columns (done last, then most votes, then newest), a refresh
// and an add button, a full-screen indicator while loading and an error view
// with "Try Again" when the list cannot be read.
class FeedbackBoardView : public QWidget
{
    Q_OBJECT
public:
    explicit FeedbackBoardView(QWidget *parent = nullptr);
    FeedbackBoardView(FeedbackBackendClient &client, Defaults &defaults, QWidget *parent = nullptr);
    ~FeedbackBoardView() override;

    // Makes this view the content of the shell's "feedback-board" window.
    static void registerWindowContent();

    // One size whatever the page shows: the window takes its size from the content,
    // no taller than its screen leaves room for.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

    enum class Page { loading, error, list };
    Page page() const;
    FeedbackBoardModel *model() const { return m_model; }
    QToolButton *refreshButton() const { return m_refresh; }
    QToolButton *addButton() const { return m_add; }
    QLabel *errorLabel() const { return m_errorText; }
    QWidget *tryAgainButton() const { return m_tryAgain; }
    QWidget *refreshOverlay() const { return m_overlay; }
    // The cards of the left and right column, top to bottom.
    QList<FeedbackRowView *> column(int index) const;
    NewFeedbackView *addSheet() const;

    void showAddFeedback();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeTitleRow();
    QWidget *makeLoadingPage();
    QWidget *makeErrorPage();
    QWidget *makeListPage();
    void moveTitleIntoWindow();
    void updateState();
    void updateCards();

    FeedbackBackendClient &m_client;
    Defaults &m_defaults;
    FeedbackBoardModel *m_model;
    QWidget *m_titleRow = nullptr;
    QToolButton *m_refresh = nullptr;
    QToolButton *m_add = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_tryAgain = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_columns[2] = {nullptr, nullptr};
    QHash<QString, FeedbackRowView *> m_cards; // by lower-case id
    QWidget *m_overlay = nullptr;
    QPointer<NewFeedbackView> m_sheet;
};
