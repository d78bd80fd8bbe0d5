#pragma once

#include "platform/settingvalue.h"

#include <QString>
#include <QWidget>

#include <functional>

class Defaults;
class QLabel;
class QLineEdit;
class QPushButton;

// The row under a size rule that takes a number. The field's text is a setting
// of its own; only "Update", Return or leaving the field copies it into the
// value the jobs use, and only a whole number from 1 to 65,535. Anything else
// is answered with an "Invalid value" alert and changes nothing. Each time the
// row comes on screen the field shows the stored value again, so a number typed
// but never applied is dropped.
class DimensionValueRow : public QWidget
{
    Q_OBJECT
public:
    // Shows an alert; the default is a modal warning box, tests record instead.
    using AlertSink = std::function<void(const QString &message, const QString &informativeText)>;

    // `notPositiveText` is the alert's text for an empty, unreadable or non-positive
    // value; the panels word it differently.
    DimensionValueRow(Defaults &defaults,
                      const SettingValue<QString> &textSetting,
                      const SettingValue<int> &valueSetting,
                      const QString &notPositiveText,
                      QWidget *parent = nullptr);

    void setUnitText(const QString &unit);
    void setAlertSink(AlertSink sink) { m_alert = std::move(sink); }

    // Stores the field's number or shows why not.
    void apply();
    // The stored value as the field's text (and its setting).
    void loadStoredValue();

    QLineEdit *field() const { return m_field; }
    QLabel *unitLabel() const { return m_unit; }
    QPushButton *updateButton() const { return m_update; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void settingChanged(const QString &key);
    void refreshUpdateButton();

    Defaults &m_defaults;
    const SettingValue<QString> &m_textSetting;
    const SettingValue<int> &m_valueSetting;
    QString m_notPositiveText;
    AlertSink m_alert;
    QLineEdit *m_field;
    QLabel *m_unit;
    QPushButton *m_update;
};
