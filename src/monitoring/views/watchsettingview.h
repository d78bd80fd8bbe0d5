#pragma once

#include "monitoring/watchsetting.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Defaults;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class NameFormatHelpButton;

// Edits one watched-folder rule in place. Every change is written into the
// shared rule object and the stored list at once and monitoring restarts;
// typing in the two text fields is written once typing pauses. The three
// number fields take effect on "Update" (or Return) and refuse values out of
// bounds with an alert.
class WatchSettingView : public QWidget
{
    Q_OBJECT
public:
    // Shows a refusal: title and informative text, one "OK" button.
    using Alert = std::function<void(QWidget *parent, const QString &message, const QString &informative)>;
    // Asks for a folder; empty when cancelled.
    using FolderChooser = std::function<QString(QWidget *parent)>;
    using Restart = std::function<void()>;

    static constexpr int typingPauseMs = 500;

    WatchSettingView(std::shared_ptr<WatchSetting> setting, Defaults &defaults, QWidget *parent = nullptr);
    ~WatchSettingView() override;

    void setAlert(Alert alert) { m_alert = std::move(alert); }
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    // What follows a write of the list; restarts the shared watcher unless replaced.
    void setRestart(Restart restart) { m_restart = std::move(restart); }

    static QString changeButtonLabel();
    // The path with the home folder written "~/".
    static QString abbreviatedHomePath(const QString &path);

    // Writes any edit still waiting for a pause in typing.
    void flushPendingEdit();

private:
    void buildLayout();
    void loadFromSetting();
    void updateVisibility();
    void updateButtons();
    void saveSetting();
    void scheduleTypedSave();

    void commitImageSizeValue();
    void commitSubfolderProcessingLimit();
    void commitFileSettleSeconds();
    void outputFolderChanged();
    void chooseCustomOutputFolder();

    std::shared_ptr<WatchSetting> m_setting;
    Defaults &m_defaults;
    Alert m_alert;
    FolderChooser m_chooseFolder;
    Restart m_restart;
    QTimer m_typingPause;
    qint64 m_subfolderProcessingLimit = 1;
    qint64 m_fileSettleSeconds = 0;
    OutputFolder m_outputFolder = OutputFolder::same;
    // Whether the two number rows are in view: each time one comes into view it shows the stored number.
    bool m_imageSizeRowShown = false;
    bool m_depthRowShown = false;

    QComboBox *m_fileType = nullptr;
    QWidget *m_videoSection = nullptr;
    QComboBox *m_videoQuality = nullptr;
    QComboBox *m_videoDimension = nullptr;
    QComboBox *m_videoFormat = nullptr;
    QCheckBox *m_removeAudio = nullptr;
    QWidget *m_imageSection = nullptr;
    QComboBox *m_imageQuality = nullptr;
    QComboBox *m_imageFormat = nullptr;
    QComboBox *m_imageSize = nullptr;
    QWidget *m_imageSizeRow = nullptr;
    QLineEdit *m_imageSizeValue = nullptr;
    QLabel *m_imageSizeUnit = nullptr;
    QPushButton *m_imageSizeUpdate = nullptr;
    QComboBox *m_subfolderProcessing = nullptr;
    QWidget *m_depthRow = nullptr;
    QLineEdit *m_depth = nullptr;
    QPushButton *m_depthUpdate = nullptr;
    QLineEdit *m_settle = nullptr;
    QPushButton *m_settleUpdate = nullptr;
    QCheckBox *m_removeInput = nullptr;
    QComboBox *m_outputFolderBox = nullptr;
    QWidget *m_nestedRow = nullptr;
    QLineEdit *m_nestedFolderName = nullptr;
    QWidget *m_customRow = nullptr;
    QLabel *m_customPath = nullptr;
    QPushButton *m_change = nullptr;
    NameFormatHelpButton *m_nameFormatHelp = nullptr;
    QLineEdit *m_nameFormat = nullptr;
};
