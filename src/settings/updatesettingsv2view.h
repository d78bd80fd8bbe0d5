#pragma once

#include "settings/settingsform.h"

#include <QPointer>

class UpdateFeedReader;
class QPushButton;

// The daily update check switch, the running version and a check on demand.
// The check's outcome is shown by the application, like any visible check.
class UpdateSettingsV2View : public SettingsForm
{
    Q_OBJECT
public:
    explicit UpdateSettingsV2View(UpdateFeedReader *updater, QWidget *parent = nullptr);

    QPushButton *checkButton() const { return m_check; }

private:
    QPointer<UpdateFeedReader> m_updater;
    QPushButton *m_check;
};
