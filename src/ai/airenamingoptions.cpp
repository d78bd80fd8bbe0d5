/*
 * Keeps the naming presets, back-end kinds and OpenAI models in three constant tables and answers
 * questions about them by lookup. A lookup by enum value goes through caseOf and falls back to the
 * first row, while a lookup by raw text goes through valueOfRaw and reports an unknown text as no
 * value. On top of the tables it builds the system and user messages that carry an image to a chat
 * endpoint, and estimates what a model costs. The tables are compile-time constants, so there is
 * no state to set up and no order of calls to keep.
 */
#include "ai/airenamingoptions.h"

#include <QCoreApplication>

#include <array>

namespace {

// Must make sense by itself, because it is the whole system text for a preset without a sentence.
constexpr const char *baseInstruction = "You are a file naming assistant. Always respond in English. Return ONLY the "
                                        "filename without extension and without quotes.";

struct PresetCase
{
    AIRenamingPreset preset;
    const char *raw;
    const char *title;
    const char *sentence; // appended to the base instruction; null for custom
};

// Row order matters: allPresets lists the rows in this order, and the first row answers for a
// value that has none. Each sentence starts with a blank because systemPrompt appends it directly
// to the base instruction.
constexpr std::array<PresetCase, 5> presetCases {{
    {AIRenamingPreset::descriptive, "descriptive", QT_TRANSLATE_NOOP("AIRenamingPreset", "Descriptive"),
     " Describe the main subject, action, and mood of the image in kebab-case. Example: sunset-beach-golden-hour"},
    {AIRenamingPreset::seoFriendly, "seoFriendly", QT_TRANSLATE_NOOP("AIRenamingPreset", "SEO Friendly"),
     " Create an SEO-optimized filename using relevant keywords in kebab-case. Example: "
     "professional-team-meeting-office"},
    {AIRenamingPreset::short_, "short", QT_TRANSLATE_NOOP("AIRenamingPreset", "Short"),
     " Create a short 2-3 word filename in kebab-case. Example: beach-sunset"},
    {AIRenamingPreset::technical, "technical", QT_TRANSLATE_NOOP("AIRenamingPreset", "Technical"),
     " Describe the technical aspects like composition, lighting, and subject in kebab-case. Example: "
     "wide-angle-low-light-portrait"},
    {AIRenamingPreset::custom, "custom", QT_TRANSLATE_NOOP("AIRenamingPreset", "Custom"), nullptr},
}};

struct ProviderCase
{
    AIRenamingProviderType type;
    const char *raw;
    const char *title;
    bool localised;
};

// QT_TRANSLATE_NOOP only marks a title for extraction; displayName translates it later, and only
// where `localised` is true. The context text must be the same in both places or the translation
// is not found.
constexpr std::array<ProviderCase, 4> providerCases {{
    {AIRenamingProviderType::openai, "openai", "OpenAI", false},
    {AIRenamingProviderType::ollama, "ollama", QT_TRANSLATE_NOOP("AIRenamingProviderType", "Ollama (Local)"), true},
    {AIRenamingProviderType::anthropic, "anthropic", "Anthropic", false},
    {AIRenamingProviderType::google, "google", "Google", false},
}};

// inputCostTerm is already multiplied out, so it has to be recomputed whenever inputPrice changes:
// for gpt-5-mini, 0.25 per million × 408 tokens gives 102.
struct ModelCase
{
    OpenAIModel model;
    const char *id;
    const char *title;
    const char *effort;
    double outputTokensPerImage;
    double inputCostTerm; // input price per million × input tokens per request
    double inputPrice;
    double outputPrice;
};

constexpr std::array<ModelCase, 8> modelCases {{
    {OpenAIModel::gpt6Luna, "gpt-6-luna", "GPT-6 Luna", "none", 20, 40.8, 0.10, 0.5},
    {OpenAIModel::gpt61Sol, "gpt-6.1-sol", "GPT-6.1 Sol", "low", 150, 816, 2.00, 10},
    {OpenAIModel::gpt6Astra, "gpt-6-astra", "GPT-6 Astra", "low", 150, 4080, 10.00, 50},
    {OpenAIModel::gpt5Nano, "gpt-5-nano", "GPT-5 Nano", "minimal", 50, 24.2, 0.05, 0.4},
    {OpenAIModel::gpt5Mini, "gpt-5-mini", "GPT-5 Mini", "minimal", 50, 102, 0.25, 2},
    {OpenAIModel::gpt5, "gpt-5", "GPT-5", "minimal", 50, 212.5, 1.25, 10},
    {OpenAIModel::gpt51, "gpt-5.1", "GPT-5.1", "none", 20, 212.5, 1.25, 10},
    {OpenAIModel::gpt52, "gpt-5.2", "GPT-5.2", "none", 20, 714, 1.75, 14},
}};

// Each table pairs a value with its raw text; an unknown value reads as the first case.
template<typename Case, std::size_t N, typename E>
const Case &caseOf(const std::array<Case, N> &cases, E Case::*member, E value)
{
    for (const Case &c : cases) {
        if (c.*member == value)
            return c;
    }
    // Callers need no null check thanks to this fallback, but a table must have at least one row.
    // The result refers into the table itself, so the table has to outlive it; the ones here last
    // as long as the program.
    return cases.front();
}

template<typename Case, std::size_t N, typename E> QList<E> valuesOf(const std::array<Case, N> &cases, E Case::*member)
{
    QList<E> list;
    for (const Case &c : cases)
        list.append(c.*member);
    return list;
}

// Unlike caseOf this has no fallback, so the caller can tell an unknown text from the first case
// and choose its own default. Taking the text's member as a parameter lets models match on `id`
// where the other tables use `raw`.
template<typename Case, std::size_t N, typename E>
std::optional<E>
valueOfRaw(const std::array<Case, N> &cases, E Case::*member, const char *const Case::*rawMember, const QString &raw)
{
    for (const Case &c : cases) {
        if (raw == QLatin1String(c.*rawMember))
            return c.*member;
    }
    return std::nullopt;
}

const PresetCase &presetCase(AIRenamingPreset preset)
{
    return caseOf(presetCases, &PresetCase::preset, preset);
}

const ProviderCase &providerCase(AIRenamingProviderType type)
{
    return caseOf(providerCases, &ProviderCase::type, type);
}

const ModelCase &modelCase(OpenAIModel model)
{
    return caseOf(modelCases, &ModelCase::model, model);
}

} // namespace

namespace AIRenaming {

QList<AIRenamingPreset> allPresets()
{
    return valuesOf(presetCases, &PresetCase::preset);
}

QString rawValue(AIRenamingPreset preset)
{
    return QString::fromLatin1(presetCase(preset).raw);
}

std::optional<AIRenamingPreset> presetFromRawValue(const QString &raw)
{
    return valueOfRaw(presetCases, &PresetCase::preset, &PresetCase::raw, raw);
}

QString displayName(AIRenamingPreset preset)
{
    return QCoreApplication::translate("AIRenamingPreset", presetCase(preset).title);
}

QString systemPrompt(AIRenamingPreset preset)
{
    const PresetCase &c = presetCase(preset);
    QString prompt = QString::fromLatin1(baseInstruction);
    // The custom row has a null sentence, and building a text from it would add nothing useful, so
    // the base instruction stays alone.
    if (c.sentence)
        prompt += QString::fromLatin1(c.sentence);
    return prompt;
}

QString systemText(AIRenamingPreset preset, const std::optional<QString> &customPrompt)
{
    // The custom prompt replaces the base instruction too and is ignored for other presets. A
    // custom preset without a prompt falls through to the base instruction, while a prompt that is
    // present but empty is returned as it is.
    if (preset == AIRenamingPreset::custom && customPrompt)
        return *customPrompt;
    return systemPrompt(preset);
}

QJsonArray chatMessages(const QByteArray &imageData,
                        const QString &mimeType,
                        AIRenamingPreset preset,
                        const std::optional<QString> &customPrompt,
                        const QJsonObject &imageFields)
{
    // The image travels inside the JSON itself: the three bytes "abc" as image/png become
    // "data:image/png;base64,YWJj". Base64 turns every 3 bytes into 4 characters, so the request
    // is about a third larger than the image.
    const QString dataUrl
        = QLatin1String("data:") + mimeType + QLatin1String(";base64,") + QString::fromLatin1(imageData.toBase64());
    QJsonObject imageURL {{"url", dataUrl}};
    // Inserting replaces an existing key, so a field called "url" would overwrite the data URL.
    for (auto it = imageFields.begin(); it != imageFields.end(); ++it)
        imageURL.insert(it.key(), it.value());
    const QJsonObject system {{"role", "system"}, {"content", systemText(preset, customPrompt)}};
    const QJsonArray parts {QJsonObject {{"type", "text"}, {"text", "Name this image."}},
                            QJsonObject {{"type", "image_url"}, {"image_url", imageURL}}};
    const QJsonObject user {{"role", "user"}, {"content", parts}};
    return QJsonArray {system, user};
}

QList<AIRenamingProviderType> allProviderTypes()
{
    return valuesOf(providerCases, &ProviderCase::type);
}

QString rawValue(AIRenamingProviderType type)
{
    return QString::fromLatin1(providerCase(type).raw);
}

std::optional<AIRenamingProviderType> providerTypeFromRawValue(const QString &raw)
{
    return valueOfRaw(providerCases, &ProviderCase::type, &ProviderCase::raw, raw);
}

QString displayName(AIRenamingProviderType type)
{
    const ProviderCase &c = providerCase(type);
    return c.localised ? QCoreApplication::translate("AIRenamingProviderType", c.title) : QString::fromLatin1(c.title);
}

QList<OpenAIModel> allOpenAIModels()
{
    return valuesOf(modelCases, &ModelCase::model);
}

QString rawValue(OpenAIModel model)
{
    return QString::fromLatin1(modelCase(model).id);
}

std::optional<OpenAIModel> openAIModelFromRawValue(const QString &raw)
{
    return valueOfRaw(modelCases, &ModelCase::model, &ModelCase::id, raw);
}

QString displayName(OpenAIModel model)
{
    return QString::fromLatin1(modelCase(model).title);
}

QString reasoningEffort(OpenAIModel model)
{
    // OpenAIRenamingProvider reads this once, at construction, and sends it as "reasoning_effort".
    return QString::fromLatin1(modelCase(model).effort);
}

double inputPricePerMillionTokens(OpenAIModel model)
{
    return modelCase(model).inputPrice;
}

double outputPricePerMillionTokens(OpenAIModel model)
{
    return modelCase(model).outputPrice;
}

double estimatedCostPer1000Images(OpenAIModel model)
{
    const ModelCase &c = modelCase(model);
    // Prices are per million tokens, hence the division, and the last factor scales one image to a
    // thousand. For gpt-5-nano: 50 × 0.4 + 24.2 = 44.2, which gives 0.0442 per 1,000 images.
    return (c.outputTokensPerImage * c.outputPrice + c.inputCostTerm) / 1000000.0 * 1000.0;
}

} // namespace AIRenaming
