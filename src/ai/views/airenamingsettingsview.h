#pragma once

#include "ai/airenamingoptions.h"
#include "settings/settingsform.h"

#include <QFuture>
#include <QStringList>

class AIRenamingManager;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

// The AI renaming page: the switch, the provider with its key or server, the
// model, the naming style and the longest name. Every value belongs to the
// manager; the page loads them when it is made and writes each change back.
class AIRenamingSettingsView : public SettingsForm
{
    Q_OBJECT
public:
    explicit AIRenamingSettingsView(QWidget *parent = nullptr);
    AIRenamingSettingsView(AIRenamingManager &manager, QWidget *parent = nullptr);
    ~AIRenamingSettingsView() override;

    AIRenamingProviderType selectedProvider() const { return m_selectedProvider; }
    QStringList detectedModels() const { return m_detectedModels; }
    QString selectedOllamaModel() const { return m_selectedOllamaModel; }
    bool isLoadingModels() const { return m_loadingModels > 0; }

    QCheckBox *enableSwitch() const { return m_enable; }
    QComboBox *providerPicker() const { return m_provider; }
    QLineEdit *apiKeyField() const { return m_apiKey; }
    QPushButton *verifyButton() const { return m_verify; }
    QComboBox *openAIModelPicker() const { return m_openAIModel; }
    QToolButton *pricingButton() const { return m_pricing; }
    QLineEdit *ollamaAddressField() const { return m_ollamaAddress; }
    QPushButton *testButton() const { return m_test; }
    QLabel *ollamaCaption() const { return m_ollamaCaption; }
    QLabel *apiKeyCaption() const { return m_apiKeyCaption; }
    QComboBox *ollamaModelPicker() const { return m_ollamaModel; }
    QPushButton *refreshButton() const { return m_refresh; }
    QComboBox *presetPicker() const { return m_preset; }
    QPlainTextEdit *customPromptField() const { return m_customPrompt; }
    QSlider *lengthSlider() const { return m_length; }
    QLabel *lengthLabel() const { return m_lengthValue; }
    QWidget *openAIGroup() const { return m_openAIGroup; }
    QWidget *ollamaGroup() const { return m_ollamaGroup; }

    // Asks the server for its models; `tiedToPage` refreshes end with the page.
    void refreshOllamaModels(bool tiedToPage = false);

signals:
    void modelsRefreshed();

private:
    void build();
    void loadFromSettings();
    void onProviderChange(AIRenamingProviderType type);
    void onAPIKeyChange(const QString &text);
    // Hands a key typed since the last store to the keyring, off this thread.
    void storeTypedKey();
    void onOllamaBaseURLChange(const QString &text);
    void applyDetectedModels(const QStringList &names);
    void fillOllamaModels();
    void verify(AIRenamingProviderType type);
    void refreshEnabling();
    void refreshVerificationLabels();
    void loadKeyIntoField(AIRenamingProviderType type);
    // Says where the key is kept, as the keyring's last answer shows it.
    void refreshKeyCaption();

    AIRenamingManager &m_manager;
    // Runs once typing pauses: the keyring gets one write, not one a keystroke.
    QTimer *m_keyPause = nullptr;
    bool m_keyTyped = false;
    // Counts key reads and edits: a read answered after a newer one or after typing is dropped.
    int m_keyLoad = 0;
    QFuture<void> m_keyStored;
    AIRenamingProviderType m_selectedProvider = AIRenamingProviderType::openai;
    QString m_selectedOllamaModel;
    QStringList m_detectedModels;
    int m_loadingModels = 0;

    QCheckBox *m_enable = nullptr;
    QList<QGroupBox *> m_lowerSections;
    QComboBox *m_provider = nullptr;
    QWidget *m_openAIGroup = nullptr;
    QLineEdit *m_apiKey = nullptr;
    QPushButton *m_verify = nullptr;
    QLabel *m_apiKeyCaption = nullptr;
    QComboBox *m_openAIModel = nullptr;
    QToolButton *m_pricing = nullptr;
    QWidget *m_ollamaGroup = nullptr;
    QLineEdit *m_ollamaAddress = nullptr;
    QPushButton *m_test = nullptr;
    QLabel *m_ollamaCaption = nullptr;
    QComboBox *m_ollamaModel = nullptr;
    QPushButton *m_refresh = nullptr;
    QComboBox *m_preset = nullptr;
    QLabel *m_customPromptLabel = nullptr;
    QPlainTextEdit *m_customPrompt = nullptr;
    QSlider *m_length = nullptr;
    QLabel *m_lengthValue = nullptr;
};
