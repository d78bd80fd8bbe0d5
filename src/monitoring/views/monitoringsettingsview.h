#pragma once

#include "monitoring/watchsetting.h"
#include "platform/settingvalue.h"

#include <QList>
#include <QWidget>

#include <functional>

class Defaults;
class QCheckBox;
class QVBoxLayout;
class WatchSettingCell;
class WatchSettingView;

// The "Folder Monitoring" settings page: the clipboard switch and the list of
// watched folders, each with its editor and a remove button. Every change of
// the list is stored at once and restarts folder monitoring; the page follows
// the stored list when something else changes it.
class MonitoringSettingsView : public QWidget
{
    Q_OBJECT
public:
    // Whether copied files and images are compressed; the clipboard watcher reads it too.
    static inline const SettingValue<bool> clipboardMonitorEnabled {"clipboardMonitorEnabled", false};

    using FolderChooser = std::function<QString(QWidget *parent)>;
    using Restart = std::function<void()>;

    explicit MonitoringSettingsView(Defaults &defaults, QWidget *parent = nullptr);
    MonitoringSettingsView(QWidget *parent = nullptr);

    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    // What follows every write of the list; restarts the shared watcher unless replaced.
    void setRestart(Restart restart);
    // Applied to every rule editor the rows open (tests).
    void setEditorSetup(std::function<void(WatchSettingView *)> setup);

    QList<WatchSettingCell *> cells() const { return m_cells; }

    void addFolder();
    void removeRule(const QString &id);

signals:
    // The switch changed the stored value; the clipboard watcher starts or stops on it.
    void clipboardMonitorEnabledChanged(bool enabled);

private:
    void reloadRows();

    Defaults &m_defaults;
    FolderChooser m_chooseFolder;
    Restart m_restart;
    std::function<void(WatchSettingView *)> m_editorSetup;
    QCheckBox *m_clipboard = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<WatchSettingCell *> m_cells;
};
