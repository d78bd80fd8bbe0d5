/*
 * Builds the AI renaming form and keeps it in step with the manager, which holds the values. The
 * widgets and their connections come first, then they are filled from the manager, with signals
 * blocked where filling would write back. Later edits go to the manager at once, except the API
 * key, which waits for a pause in typing, a provider change, a verification or the page's end.
 * Keyring and server answers arrive through futures, so a counter and guarded pointers decide
 * whether an answer still applies.
 */
#include "ai/views/airenamingsettingsview.h"

#include "ai/airenamingmanager.h"
#include "ai/ollamarenamingprovider.h"
#include "ai/views/openaimodelpricingview.h"
#include "app/themeicon.h"
#include "platform/contextfuture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

QVBoxLayout *stacked(QWidget *holder)
{
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    return layout;
}

} // namespace

AIRenamingSettingsView::AIRenamingSettingsView(QWidget *parent)
    : AIRenamingSettingsView(AIRenamingManager::shared(), parent)
{
}

// build() has to run before loadFromSettings(), which writes into the widgets that build()
// creates. The manager is held by reference and must outlive the page, whose destructor may still
// store a key through it.
AIRenamingSettingsView::AIRenamingSettingsView(AIRenamingManager &manager, QWidget *parent)
    : SettingsForm(parent)
    , m_manager(manager)
    , m_keyPause(new QTimer(this))
{
    m_keyPause->setSingleShot(true);
    // Each keystroke restarts the 600 ms: edits at 0, 300 and 500 ms give one store, at about 1100
    // ms.
    m_keyPause->setInterval(600);
    connect(m_keyPause, &QTimer::timeout, this, &AIRenamingSettingsView::storeTypedKey);
    build();
    loadFromSettings();
    connect(&m_manager, &AIRenamingManager::isVerifyingKeyChanged, this, [this] {
        refreshEnabling();
        refreshVerificationLabels();
    });
    // Handlers that clear the result, such as onAPIKeyChange(), do not touch the buttons
    // themselves; they rely on this signal for it.
    connect(&m_manager, &AIRenamingManager::keyVerificationResultChanged, this,
            &AIRenamingSettingsView::refreshVerificationLabels);
}

// Makes both provider groups up front and leaves it to loadFromSettings() and onProviderChange()
// which one shows. Starting values set here go in before the matching connect, so they are not
// written back to the manager.
void AIRenamingSettingsView::build()
{
    addSection();
    m_enable = addToggle(tr("Enable AI Renaming"));
    m_enable->setChecked(m_manager.aiRenamingEnabled());
    connect(m_enable, &QCheckBox::toggled, this, [this](bool on) {
        m_manager.setAIRenamingEnabled(on);
        refreshEnabling();
    });

    // Provider.
    m_lowerSections << addSection(tr("Provider"));
    m_provider = addPicker(tr("Provider"));
    for (AIRenamingProviderType type : {AIRenamingProviderType::openai, AIRenamingProviderType::ollama})
        m_provider->addItem(AIRenaming::displayName(type), AIRenaming::rawValue(type));
    // activated comes from the user's choice and not from setCurrentIndex, so filling the picker
    // starts no provider change. It also comes when the same item is chosen again, which
    // onProviderChange() filters out.
    connect(m_provider, &QComboBox::activated, this, [this](int index) {
        if (const auto type = AIRenaming::providerTypeFromRawValue(m_provider->itemData(index).toString()))
            onProviderChange(*type);
    });

    m_openAIGroup = new QWidget(this);
    QVBoxLayout *openAI = stacked(m_openAIGroup);
    m_apiKey = new QLineEdit(m_openAIGroup);
    m_apiKey->setEchoMode(QLineEdit::Password);
    m_apiKey->setPlaceholderText(tr("API Key"));
    m_apiKey->setAccessibleName(tr("API Key"));
    m_verify = new QPushButton(tr("Verify"), m_openAIGroup);
    m_verify->setAccessibleName(tr("Verify"));
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(m_apiKey, 1);
    keyRow->addWidget(m_verify);
    openAI->addLayout(keyRow);
    m_apiKeyCaption = makeCaption(tr("Stored securely in your keyring"), m_openAIGroup);
    openAI->addWidget(m_apiKeyCaption);
    m_openAIModel = new QComboBox(m_openAIGroup);
    m_openAIModel->setAccessibleName(tr("Model"));
    for (OpenAIModel model : AIRenaming::allOpenAIModels())
        m_openAIModel->addItem(AIRenaming::displayName(model), AIRenaming::rawValue(model));
    auto *modelLabel = new QLabel(tr("Model"), m_openAIGroup);
    modelLabel->setBuddy(m_openAIModel);
    openAI->addSpacing(6);
    openAI->addLayout(labelledRow(modelLabel, {m_openAIModel}));
    m_pricing = new QToolButton(m_openAIGroup);
    m_pricing->setText(tr("Compare model pricing"));
    m_pricing->setAccessibleName(m_pricing->text());
    m_pricing->setIcon(ThemeIcon::themedOrTinted(QStringLiteral("view-list-details"),
                                                 QStringLiteral(":/icons/settings/presets.svg"), QPalette::ButtonText));
    m_pricing->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pricing->setAutoRaise(true);
    m_pricing->setCursor(Qt::PointingHandCursor);
    QFont small = m_pricing->font();
    small.setPointSizeF(small.pointSizeF() * 0.88);
    m_pricing->setFont(small);
    openAI->addWidget(m_pricing, 0, Qt::AlignLeft);
    addRow(m_openAIGroup);
    // textEdited fires for typing but not for setText or clear, so a key loaded from the keyring
    // is not taken for a typed one and stored again.
    connect(m_apiKey, &QLineEdit::textEdited, this, &AIRenamingSettingsView::onAPIKeyChange);
    connect(m_verify, &QPushButton::clicked, this, [this] { verify(m_selectedProvider); });
    // currentIndexChanged also fires for changes made in code, which is how a choice in the
    // pricing popover reaches the manager. isVisibleTo asks whether the OpenAI group is hidden,
    // not whether the page is on screen, so with Ollama shown the stored model is left alone.
    connect(m_openAIModel, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && m_openAIModel->isVisibleTo(this))
            m_manager.setOpenaiModelRaw(m_openAIModel->itemData(index).toString());
    });
    connect(m_pricing, &QToolButton::clicked, this, [this] {
        const auto current = AIRenaming::openAIModelFromRawValue(m_openAIModel->currentData().toString());
        auto *popover = new QFrame(this, Qt::Popup);
        popover->setAttribute(Qt::WA_DeleteOnClose);
        popover->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(popover);
        auto *sheet = new OpenAIModelPricingView(current.value_or(OpenAIModel::gpt5Nano), popover);
        layout->addWidget(sheet);
        // A click in the sheet chooses the model here too; the popover stays open.
        connect(sheet, &OpenAIModelPricingView::selectedModelChanged, this, [this](OpenAIModel model) {
            m_openAIModel->setCurrentIndex(m_openAIModel->findData(AIRenaming::rawValue(model)));
        });
        popover->adjustSize();
        popover->move(m_pricing->mapToGlobal(QPoint(0, m_pricing->height())));
        popover->show();
    });

    m_ollamaGroup = new QWidget(this);
    QVBoxLayout *ollama = stacked(m_ollamaGroup);
    m_ollamaAddress = new QLineEdit(m_ollamaGroup);
    m_ollamaAddress->setPlaceholderText(AIRenamingManager::defaultOllamaBaseURL());
    m_ollamaAddress->setAccessibleName(tr("Ollama server address"));
    m_test = new QPushButton(tr("Test"), m_ollamaGroup);
    m_test->setAccessibleName(tr("Test"));
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(m_ollamaAddress, 1);
    addressRow->addWidget(m_test);
    ollama->addLayout(addressRow);
    m_ollamaCaption = makeCaption(QString(), m_ollamaGroup);
    ollama->addWidget(m_ollamaCaption);
    m_ollamaModel = new QComboBox(m_ollamaGroup);
    m_ollamaModel->setAccessibleName(tr("Model"));
    m_ollamaModel->setMinimumContentsLength(14);
    m_refresh = new QPushButton(m_ollamaGroup);
    m_refresh->setIcon(ThemeIcon::themedOrTinted(QStringLiteral("view-refresh"),
                                                 QStringLiteral(":/icons/settings/update.svg"), QPalette::ButtonText));
    m_refresh->setToolTip(tr("Refresh models"));
    m_refresh->setAccessibleName(m_refresh->toolTip());
    auto *ollamaModelLabel = new QLabel(tr("Model"), m_ollamaGroup);
    ollamaModelLabel->setBuddy(m_ollamaModel);
    ollama->addSpacing(6);
    ollama->addLayout(labelledRow(ollamaModelLabel, {m_ollamaModel, m_refresh}));
    ollama->addWidget(makeCaption(tr("Install a vision model with: ollama pull llava"), m_ollamaGroup));
    addRow(m_ollamaGroup);
    connect(m_ollamaAddress, &QLineEdit::textEdited, this, &AIRenamingSettingsView::onOllamaBaseURLChange);
    connect(m_ollamaAddress, &QLineEdit::returnPressed, this, [this] { refreshOllamaModels(); });
    connect(m_test, &QPushButton::clicked, this, [this] { verify(AIRenamingProviderType::ollama); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { refreshOllamaModels(); });
    connect(m_ollamaModel, &QComboBox::activated, this, [this](int index) {
        m_selectedOllamaModel = m_ollamaModel->itemData(index).toString();
        m_manager.setOllamaModel(m_selectedOllamaModel);
    });

    // Naming style.
    m_lowerSections << addSection(tr("Naming Style"));
    m_preset = addPicker(tr("Preset"));
    for (AIRenamingPreset preset : AIRenaming::allPresets())
        m_preset->addItem(AIRenaming::displayName(preset), AIRenaming::rawValue(preset));
    m_customPromptLabel = new QLabel(tr("Custom prompt"), this);
    addRow(m_customPromptLabel);
    m_customPrompt = new QPlainTextEdit(this);
    m_customPrompt->setAccessibleName(tr("Custom prompt"));
    // The field takes three to six lines of its font: with a line spacing of 17 pixels, 63 to 114
    // pixels.
    const int line = m_customPrompt->fontMetrics().lineSpacing();
    m_customPrompt->setMinimumHeight(3 * line + 12);
    m_customPrompt->setMaximumHeight(6 * line + 12);
    m_customPrompt->setPlainText(m_manager.customPrompt());
    addRow(m_customPrompt);
    connect(m_customPrompt, &QPlainTextEdit::textChanged, this,
            [this] { m_manager.setCustomPrompt(m_customPrompt->toPlainText()); });
    connect(m_preset, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString raw = m_preset->itemData(index).toString();
        m_manager.setPresetRaw(raw);
        const bool custom = raw == AIRenaming::rawValue(AIRenamingPreset::custom);
        m_customPromptLabel->setVisible(custom);
        m_customPrompt->setVisible(custom);
    });

    // Options.
    m_lowerSections << addSection(tr("Options"));
    m_lengthValue = new QLabel(this);
    m_lengthValue->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    addRow(labelledRow(new QLabel(tr("Max filename length"), this), {m_lengthValue}));
    m_length = new QSlider(Qt::Horizontal, this);
    m_length->setAccessibleName(tr("Max filename length"));
    // The slider counts in tens: step 6 stands for 60 characters. The range is set before
    // valueChanged is connected, because raising the minimum can move the value and would then
    // store a length.
    m_length->setRange(AIRenamingManager::minFilenameLength / 10, AIRenamingManager::maxFilenameLengthLimit / 10);
    m_length->setPageStep(1);
    m_length->setTickPosition(QSlider::TicksBelow);
    addRow(m_length);
    connect(m_length, &QSlider::valueChanged, this, [this](int steps) {
        m_manager.setMaxFilenameLength(steps * 10);
        m_lengthValue->setText(QString::number(m_manager.maxFilenameLength()));
    });
    finish();
}

// Fills the page without writing back. Stored text that does not parse shows as OpenAI, the
// descriptive preset or gpt5Nano, while the stored text itself is left as it is.
void AIRenamingSettingsView::loadFromSettings()
{
    m_selectedProvider
        = AIRenaming::providerTypeFromRawValue(m_manager.providerTypeRaw()).value_or(AIRenamingProviderType::openai);
    {
        const QSignalBlocker blocker(m_provider);
        // A stored kind the picker does not offer shows no item chosen.
        m_provider->setCurrentIndex(m_provider->findData(AIRenaming::rawValue(m_selectedProvider)));
    }
    const bool ollama = m_selectedProvider == AIRenamingProviderType::ollama;
    m_openAIGroup->setVisible(!ollama);
    m_ollamaGroup->setVisible(ollama);

    const AIRenamingPreset preset
        = AIRenaming::presetFromRawValue(m_manager.presetRaw()).value_or(AIRenamingPreset::descriptive);
    {
        // Unblocked, a move to the fallback item would store that preset. The handler that shows
        // the prompt is held back too, so the visibility calls below do its part.
        const QSignalBlocker blocker(m_preset);
        m_preset->setCurrentIndex(m_preset->findData(AIRenaming::rawValue(preset)));
    }
    m_customPromptLabel->setVisible(preset == AIRenamingPreset::custom);
    m_customPrompt->setVisible(preset == AIRenamingPreset::custom);

    const OpenAIModel model
        = AIRenaming::openAIModelFromRawValue(m_manager.openaiModelRaw()).value_or(OpenAIModel::gpt5Nano);
    {
        const QSignalBlocker blocker(m_openAIModel);
        m_openAIModel->setCurrentIndex(m_openAIModel->findData(AIRenaming::rawValue(model)));
    }
    loadKeyIntoField(m_selectedProvider);
    m_ollamaAddress->setText(m_manager.ollamaBaseURL());
    m_ollamaCaption->setText(AIRenamingManager::ollamaAddressCaption(m_manager.ollamaBaseURL()));
    // Must be set before fillOllamaModels(), which looks this name up to choose the item.
    m_selectedOllamaModel = m_manager.ollamaModel();
    fillOllamaModels();
    {
        // Division by ten drops the last digit: a length of 65 puts the slider at step 6, and
        // without the blocker that move would store 60. The label is therefore set from the
        // manager, not from the slider.
        const QSignalBlocker blocker(m_length);
        m_length->setValue(m_manager.maxFilenameLength() / 10);
    }
    m_lengthValue->setText(QString::number(m_manager.maxFilenameLength()));
    refreshEnabling();
    refreshVerificationLabels();
    // Opening the page is not a request for models, so this refresh is tied to the page: once the
    // page is gone, the answer must not change the stored model.
    if (ollama)
        refreshOllamaModels(true);
}

void AIRenamingSettingsView::loadKeyIntoField(AIRenamingProviderType type)
{
    // The keyring may take seconds (or a prompt): the field fills once it answers.
    const int load = ++m_keyLoad;
    ContextFuture::then(this, m_manager.fetchAPIKey(type), [this, load, type](const QString &key) {
        // Say read 1 is on its way when the user types one character: the counter goes to 2, 1 no
        // longer matches, and the answer cannot overwrite the typed text.
        if (load != m_keyLoad || type != m_selectedProvider)
            return;
        m_apiKey->setText(key);
        refreshEnabling();
        refreshKeyCaption();
    });
    refreshEnabling();
}

void AIRenamingSettingsView::refreshKeyCaption()
{
    // Without a keyring the key is kept nowhere, not even for this session.
    m_apiKeyCaption->setText(m_manager.keyringAvailability() == KeychainHelper::Availability::unusable
                                 ? tr("Not stored: no keyring (Secret Service) answers, so AI renaming cannot use "
                                      "this key.")
                                 : tr("Stored securely in your keyring"));
}

// The order matters: storeTypedKey() files the key under m_selectedProvider, so that may change
// only afterwards, and loadKeyIntoField() then compares its answer with the new value.
void AIRenamingSettingsView::onProviderChange(AIRenamingProviderType type)
{
    if (type == m_selectedProvider)
        return;
    // What was typed belongs to the provider shown until now.
    storeTypedKey();
    m_selectedProvider = type;
    m_manager.setProviderTypeRaw(AIRenaming::rawValue(type));
    // clear does not emit textEdited, so the emptied field is not taken for a typed key and stored
    // under the new provider.
    m_apiKey->clear();
    loadKeyIntoField(type);
    // The manager holds one result for both providers; a tick earned by the former one would
    // otherwise show on the new one's button.
    m_manager.setKeyVerificationResult(std::nullopt);
    const bool ollama = type == AIRenamingProviderType::ollama;
    m_openAIGroup->setVisible(!ollama);
    m_ollamaGroup->setVisible(ollama);
    if (ollama) {
        // The address field keeps the stored address while OpenAI was shown.
        m_ollamaAddress->setText(m_manager.ollamaBaseURL());
        refreshOllamaModels();
    }
    refreshEnabling();
}

AIRenamingSettingsView::~AIRenamingSettingsView()
{
    // A key typed just before the page closed is still kept.
    storeTypedKey();
}

void AIRenamingSettingsView::onAPIKeyChange(const QString &)
{
    m_keyTyped = true;
    ++m_keyLoad; // what is typed wins over a read still on its way
    m_keyPause->start();
    m_manager.setKeyVerificationResult(std::nullopt);
    refreshEnabling();
}

void AIRenamingSettingsView::storeTypedKey()
{
    // Callers other than the timer may come mid-pause, so the pending run is cancelled. The
    // exchange clears the flag as it reads it: a second call without a new edit stores nothing, so
    // verify(), onProviderChange() and the destructor need not check first.
    m_keyPause->stop();
    if (!std::exchange(m_keyTyped, false))
        return;
    // The future is kept so that verify() can wait for this write. A field the user emptied is
    // handed over too, as an empty text.
    m_keyStored = m_manager.storeAPIKey(m_apiKey->text(), m_selectedProvider);
    ContextFuture::then(this, m_keyStored, [this] { refreshKeyCaption(); });
}

void AIRenamingSettingsView::onOllamaBaseURLChange(const QString &text)
{
    m_manager.setOllamaBaseURL(text);
    m_manager.setKeyVerificationResult(std::nullopt);
    m_ollamaCaption->setText(AIRenamingManager::ollamaAddressCaption(text));
    refreshEnabling();
}

void AIRenamingSettingsView::verify(AIRenamingProviderType type)
{
    // The key checked is the one in the keyring: the field's, once it is stored.
    storeTypedKey();
    // A default-made QFuture counts as finished, so with no store so far the check starts at once.
    // While a write is running the check waits, or it could read the key from before the edit.
    if (m_keyStored.isFinished()) {
        m_manager.verifyKey(type);
        return;
    }
    QPointer<AIRenamingSettingsView> self(this);
    ContextFuture::then(this, m_keyStored, [self, type] {
        if (self)
            self->m_manager.verifyKey(type);
    });
}

void AIRenamingSettingsView::refreshOllamaModels(bool tiedToPage)
{
    ++m_loadingModels;
    refreshEnabling();
    const OllamaRenamingProvider provider(AIRenamingManager::trimmedOllamaAddress(m_manager.ollamaBaseURL()),
                                          m_manager.ollamaModel(), 120.0);
    QPointer<AIRenamingSettingsView> self(this);
    // Taken separately because self->m_manager cannot be reached once the page is gone; the
    // manager has to outlive the request.
    AIRenamingManager *manager = &m_manager;
    // The application object outlives the page: the answer is looked at even when the page is gone.
    ContextFuture::then(qApp, provider.fetchVisionModels(), [self, manager, tiedToPage](const QStringList &names) {
        // Without a page there is no picker to fill, so the name goes straight to the manager, by
        // the same rule as in applyDetectedModels().
        if (!self) {
            // A refresh the user started still picks a model when the page is gone.
            if (!tiedToPage && !names.isEmpty() && !names.contains(manager->ollamaModel()))
                manager->setOllamaModel(names.first());
            return;
        }
        self->applyDetectedModels(names);
    });
}

void AIRenamingSettingsView::applyDetectedModels(const QStringList &names)
{
    m_detectedModels = names;
    // An empty answer leaves the choice alone, so the stored name survives a server that lists
    // nothing. With "llava" chosen and an answer of "x" and "y", "x" is chosen and stored.
    if (!names.isEmpty() && !names.contains(m_selectedOllamaModel)) {
        m_selectedOllamaModel = names.first();
        m_manager.setOllamaModel(m_selectedOllamaModel);
    }
    fillOllamaModels();
    // Refreshes may overlap; the first to end stops the spinner.
    m_loadingModels = 0;
    refreshEnabling();
    // Emitted last, so a listener finds the picker filled and isLoadingModels() false.
    emit modelsRefreshed();
}

void AIRenamingSettingsView::fillOllamaModels()
{
    const QSignalBlocker blocker(m_ollamaModel);
    m_ollamaModel->clear();
    if (m_detectedModels.isEmpty())
        m_ollamaModel->addItem(tr("No models found"), QString());
    for (const QString &name : std::as_const(m_detectedModels))
        m_ollamaModel->addItem(name, name);
    m_ollamaModel->setCurrentIndex(m_ollamaModel->findData(m_selectedOllamaModel));
}

// Works out the state from scratch, so handlers can call it after a change of any kind. The
// section with the switch is not in m_lowerSections, or turning AI renaming off would also lock
// the way to turn it on again.
void AIRenamingSettingsView::refreshEnabling()
{
    const bool enabled = m_manager.aiRenamingEnabled();
    for (QGroupBox *section : std::as_const(m_lowerSections))
        section->setEnabled(enabled);
    const bool verifying = m_manager.isVerifyingKey();
    // The field's text decides, not the stored key: Verify is usable before a typed key is
    // written, because verify() stores it first.
    m_verify->setEnabled(enabled && !verifying && !m_apiKey->text().isEmpty());
    m_test->setEnabled(enabled && !verifying && !m_ollamaAddress->text().isEmpty());
    m_refresh->setEnabled(enabled && m_loadingModels == 0);
    m_refresh->setText(m_loadingModels > 0 ? QStringLiteral("…") : QString());
}

// Both buttons get the same mark, and the hidden group keeps the other one out of sight. A running
// check wins over an older result, and no result brings back the plain text.
void AIRenamingSettingsView::refreshVerificationLabels()
{
    const std::optional<bool> result = m_manager.keyVerificationResult();
    const auto label = [this, &result](QPushButton *button, const QString &text) {
        // Only the result's colour is the button's own: the rest follows the application's palette.
        QPalette palette;
        if (m_manager.isVerifyingKey()) {
            button->setText(QStringLiteral("…"));
        } else if (!result) {
            button->setText(text);
        } else {
            button->setText(*result ? QStringLiteral("✔") : QStringLiteral("✖"));
            palette.setColor(QPalette::ButtonText, *result ? QColor(0x2e, 0xa0, 0x43) : QColor(0xd0, 0x30, 0x30));
        }
        // Set in all three cases: the fresh palette takes the green or red of an earlier result
        // off again.
        button->setPalette(palette);
    };
    label(m_verify, tr("Verify"));
    label(m_test, tr("Test"));
}
