#pragma once

#include "settings/setting.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QVBoxLayout;
class UpdateFeedReader;

// The settings window's content: a sidebar of pages and the current page.
// The page is made anew each time it becomes current, so what it was editing
// and did not store is gone when the user comes back to it.
class SettingsV2View : public QWidget
{
    Q_OBJECT
public:
    SettingsV2View(Setting currentSetting, UpdateFeedReader *updater, QWidget *parent = nullptr);

    Setting currentSetting() const { return m_currentSetting; }
    void setCurrentSetting(Setting setting);
    QWidget *currentPage() const { return m_page; }
    QListWidget *sidebar() const { return m_sidebar; }

    // The pages this build has, in sidebar order.
    static QList<Setting> availableSettings();
    static QIcon icon(Setting setting);
    // Makes the shell's "settings" window show this view, opening on General.
    static void registerWindowContent();

signals:
    void currentSettingChanged(Setting setting);

private:
    QWidget *makePage(Setting setting);
    void showPage();
    // Shows the page of a row selected other than by making it current.
    void followSidebarSelection();
    // Makes the row current and selected without a round through the page switch.
    void markRow(int row);

    Setting m_currentSetting;
    UpdateFeedReader *m_updater;
    QListWidget *m_sidebar;
    QLabel *m_title;
    QVBoxLayout *m_detail;
    QPointer<QWidget> m_page;
};
