#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QPointer>

#include <functional>
#include <optional>

class BusyIndicator;
class Defaults;
class FeedbackBackendClient;
class NiceButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The sheet in which the user writes a new feature request of at least five
// words. A submitted request is stored as pending with one vote, marked as
// upvoted by this user, and confirmed; "OK" then asks the board to reload.
class NewFeedbackView : public QDialog
{
    Q_OBJECT
public:
    NewFeedbackView(FeedbackBackendClient &client,
                    Defaults &defaults,
                    std::function<void()> onRequestSubmitted,
                    QWidget *parent = nullptr);

    static constexpr int minWordCount = 5;
    // Words are runs of characters between whitespace and line breaks.
    static int wordCount(const QString &text);
    // The first `count` user-perceived characters of `text`.
    static QString leftCharacters(const QString &text, int count);

    QString trimmedText() const;
    std::optional<QString> validationMessage() const;
    bool canSubmit() const;
    bool isSubmitting() const { return m_isSubmitting; }

    QPlainTextEdit *editor() const { return m_editor; }
    QLabel *hintLabel() const { return m_hint; }
    NiceButton *submitButton() const { return m_submit; }
    BusyIndicator *submitSpinner() const { return m_submitSpinner; }
    QPushButton *closeButton() const { return m_close; }
    // The open alert ("Request Submitted!" or "Error"), if any.
    QMessageBox *alert() const { return m_alert; }

    void submit();

private:
    void updateState();
    void showSubmitted();
    void showError(const QString &message);

    FeedbackBackendClient &m_client;
    Defaults &m_defaults;
    std::function<void()> m_onRequestSubmitted;
    bool m_isSubmitting = false;
    QPlainTextEdit *m_editor;
    QWidget *m_editorFrame;
    QLabel *m_hint;
    NiceButton *m_submit;
    BusyIndicator *m_submitSpinner;
    QPushButton *m_close;
    QPointer<QMessageBox> m_alert;
};
