#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// The sheet that shows, copies and empties the debug log file (DebugLog::filePath()).
class LogViewerView : public QDialog
{
    Q_OBJECT
public:
    explicit LogViewerView(QWidget *parent = nullptr);

    static QString logFilePath();

    QString logContent() const { return m_logContent; }
    bool isLoading() const { return m_isLoading; }

    void loadLog();
    void copyLog();
    // Asks first; clearLog() is what the confirmation's "Clear" runs.
    void confirmClear();
    void clearLog();

signals:
    void loaded();
    void cleared();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setLogContent(const QString &text);
    void setLoading(bool loading);

    QString m_logContent;
    bool m_isLoading = true;
    QPushButton *m_copy;
    QPushButton *m_clear;
    QStackedWidget *m_body;
    QPlainTextEdit *m_text;
};
