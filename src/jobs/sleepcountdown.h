#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// The ten-second countdown before the computer sleeps after a run. The UI shows
// its texts in an alert with the buttons "Sleep Now" and "Cancel" and calls
// sleepNow() or cancel(); when the count reaches 0 the computer sleeps.
class SleepCountdown : public QObject
{
    Q_OBJECT
public:
    explicit SleepCountdown(QObject *parent = nullptr);

    QString message() const;
    QString informativeText() const;
    QStringList buttons() const;
    int remaining() const { return m_remaining; }

    void start();
    void sleepNow();
    void cancel();

signals:
    void informativeTextChanged(const QString &text);
    // The countdown is over: the alert closes. `slept` is true when sleep was asked of the system.
    void finished(bool slept);

private:
    void tick();
    void end(bool sleep);

    QTimer m_timer;
    int m_remaining = 10;
    bool m_ended = false;
    QString m_text;
};
