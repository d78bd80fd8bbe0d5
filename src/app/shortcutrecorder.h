#pragma once

#include <QWidget>

class QKeySequenceEdit;

// The control that records a global shortcut's keys into the settings
// (for the General settings page). Holds one combination; Clear removes it.
class ShortcutRecorder : public QWidget
{
    Q_OBJECT
public:
    explicit ShortcutRecorder(const QString &shortcutName, QWidget *parent = nullptr);

private:
    QString m_name;
    QKeySequenceEdit *m_edit;
};
