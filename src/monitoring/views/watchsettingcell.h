#pragma once

#include "monitoring/views/watchsettingview.h"
#include "monitoring/watchsetting.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class Defaults;
class QDialog;
class QLabel;
class QPushButton;

// One row of the monitoring page: the folder, "Settings" (the rule editor in a
// small window hanging from the button, never taller than the screen) and "Remove". The row keeps its rule
// object while the list is rewritten, so an open editor stays open.
class WatchSettingCell : public QWidget
{
    Q_OBJECT
public:
    WatchSettingCell(const WatchSetting &setting, Defaults &defaults, QWidget *parent = nullptr);

    QString id() const { return m_setting->id; }
    std::shared_ptr<WatchSetting> setting() const { return m_setting; }
    // A new stored value of the same rule, while no editor has it open.
    void update(const WatchSetting &setting);

    bool isEditorShown() const;
    WatchSettingView *editor() const { return m_editor; }
    // Opens or closes the editor.
    void toggleSetting();

    // Passed on to every editor this row opens (tests).
    void setEditorSetup(std::function<void(WatchSettingView *)> setup) { m_editorSetup = std::move(setup); }

signals:
    void removeRequested(const QString &id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sizes the editor's window to the editor, within the screen (the editor
    // scrolls where the screen is too low); on opening it hangs from the button.
    void fitPopover(bool underButton);

    std::shared_ptr<WatchSetting> m_setting;
    Defaults &m_defaults;
    QLabel *m_path = nullptr;
    QPushButton *m_settings = nullptr;
    QPointer<QDialog> m_popover;
    QPointer<WatchSettingView> m_editor;
    std::function<void(WatchSettingView *)> m_editorSetup;
};
