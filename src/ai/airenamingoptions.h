#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The words AI renaming shares: naming presets, kinds of back end and the
// OpenAI models. Each case has a raw text (the stored value); construction
// from a raw text compares whole texts, case-sensitively.

enum class AIRenamingPreset { descriptive, seoFriendly, short_, technical, custom };

enum class AIRenamingProviderType { openai, ollama, anthropic, google };

enum class OpenAIModel { gpt6Luna, gpt61Sol, gpt6Astra, gpt5Nano, gpt5Mini, gpt5, gpt51, gpt52 };

namespace AIRenaming {

QList<AIRenamingPreset> allPresets();
QString rawValue(AIRenamingPreset preset);
std::optional<AIRenamingPreset> presetFromRawValue(const QString &raw);
QString displayName(AIRenamingPreset preset); // localised
// The instruction sent as the system message for this preset.
QString systemPrompt(AIRenamingPreset preset);
// What a back end sends: the custom prompt as given for `custom`, else the preset's prompt.
QString systemText(AIRenamingPreset preset, const std::optional<QString> &customPrompt);
// The chat messages both back ends send: the system text, and the image as a data
// URL with the request to name it; `imageFields` are added beside the URL.
QJsonArray chatMessages(const QByteArray &imageData,
                        const QString &mimeType,
                        AIRenamingPreset preset,
                        const std::optional<QString> &customPrompt,
                        const QJsonObject &imageFields = {});

QList<AIRenamingProviderType> allProviderTypes();
QString rawValue(AIRenamingProviderType type);
std::optional<AIRenamingProviderType> providerTypeFromRawValue(const QString &raw);
QString displayName(AIRenamingProviderType type);

QList<OpenAIModel> allOpenAIModels();
QString rawValue(OpenAIModel model); // the model id sent to the API
std::optional<OpenAIModel> openAIModelFromRawValue(const QString &raw);
QString displayName(OpenAIModel model); // shown verbatim, never translated
QString reasoningEffort(OpenAIModel model);
double inputPricePerMillionTokens(OpenAIModel model);
double outputPricePerMillionTokens(OpenAIModel model);
// US dollars for naming 1,000 images with a 512-pixel thumbnail; not rounded.
double estimatedCostPer1000Images(OpenAIModel model);

} // namespace AIRenaming
