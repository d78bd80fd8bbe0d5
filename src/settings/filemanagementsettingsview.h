#pragma once

#include "core/settingsoptions.h"
#include "jobs/jobsettings.h"
#include "platform/settingvalue.h"
#include "settings/settingsform.h"
#include "ui/main/compresssettings.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WholeNumberField;

namespace FileManagementSettings {
// The page's names for keys its owners define.
inline const auto &removeFileAfterCompress = CompressSettings::removeFileAfterCompress;
// The warning about replacing originals is shown once, by this page or the main window.
inline const SettingValue<bool> shouldShowRemoveFileWarning {"shouldShowRemoveFileWarning", true};
inline const auto &copyOutputFilesToClipboard = JobSettings::copyCompressedFilesToClipboard;
inline const auto &outputFileNameFormat = JobSettings::outputFileNameFormat;
inline const auto &onDropBehavior = CompressSettings::onDropBehavior;
inline const auto &thumbnailPreviewLimit = CompressSettings::thumbnailPreviewLimit;
inline const auto &subfolderProcessing = CompressSettings::subfolderProcessing;
inline const auto &subfolderProcessingLimit = CompressSettings::subfolderProcessingLimit;
inline const auto &applyFinderTagsAfterCompress = JobSettings::applyFinderTagsAfterCompress;
} // namespace FileManagementSettings

// What happens to inputs and outputs around a run: removal, clipboard, tags,
// thumbnails, drops, folder depth and the output name template.
class FileManagementSettingsView : public SettingsForm
{
    Q_OBJECT
public:
    explicit FileManagementSettingsView(QWidget *parent = nullptr);

    // The one-time warning before originals go to the Trash; tests replace it.
    using Warning = std::function<void(QWidget *parent)>;
    static void setRemoveFileWarning(Warning warning);

    WholeNumberField *thumbnailLimitField() const { return m_thumbnailLimit; }
    WholeNumberField *depthField() const { return m_depth; }
    QWidget *depthRow() const { return m_depthRow; }
    QLineEdit *formatField() const { return m_format; }
    QPushButton *formatUpdateButton() const { return m_formatUpdate; }
    QLabel *formatRefusal() const { return m_formatRefusal; }
    QLabel *firstExample() const { return m_firstExample; }
    QLabel *secondExample() const { return m_secondExample; }
    QLabel *dropCaption() const { return m_dropCaption; }
    QWidget *tagGroup() const { return m_tagGroup; }

    // Stores the template being edited unless it is refused; true when stored.
    bool commitFormat();

private:
    void addTagRows();
    void addFormatRows();
    void refreshDropCaption();
    void refreshDepthRow();
    void refreshFormat();

    WholeNumberField *m_thumbnailLimit = nullptr;
    WholeNumberField *m_depth = nullptr;
    QWidget *m_depthRow = nullptr;
    QLabel *m_dropCaption = nullptr;
    QLineEdit *m_format = nullptr;
    QPushButton *m_formatUpdate = nullptr;
    QLabel *m_formatRefusal = nullptr;
    QLabel *m_firstExample = nullptr;
    QLabel *m_secondExample = nullptr;
    QCheckBox *m_applyTags = nullptr;
    QWidget *m_tagGroup = nullptr;
};
