/*
 * Pins down the fixed tables behind AI renaming: the order, stored text and titles of presets,
 * providers and models, the exact prompts, and each model's effort, prices and estimated cost. The
 * expected values are written out here a second time, so a change to a table or a prompt has to be
 * made in both places. The tests share no state and need neither server nor settings.
 */
#include "ai/airenamingoptions.h"

#include <QtTest>

#include <cmath>

// Lets the type travel as a table column: addColumn and QFETCH in modelTable pass values through
// Qt's meta-type system. The macro has to stand outside any class or function.
Q_DECLARE_METATYPE(OpenAIModel)

class TestAIRenamingOptions : public QObject
{
    Q_OBJECT
private slots:
    void caseListsKeepTheirOrder();
    void rawValuesConstructOnlyOnExactText_data();
    void rawValuesConstructOnlyOnExactText();
    void systemPromptsAreExact();
    void customPromptReplacesTheInstruction();
    void modelTable_data();
    void modelTable();
};

// Raw value and title are joined as "short=Short", so one comparison covers order, raw text and
// title together. The raw values are what the settings hold, so a renamed one would no longer
// match text stored earlier. The models are listed by raw value only; their titles are checked in
// modelTable().
void TestAIRenamingOptions::caseListsKeepTheirOrder()
{
    QStringList presets;
    for (AIRenamingPreset preset : AIRenaming::allPresets())
        presets << AIRenaming::rawValue(preset) + '=' + AIRenaming::displayName(preset);
    QCOMPARE(presets,
             QStringList({"descriptive=Descriptive", "seoFriendly=SEO Friendly", "short=Short", "technical=Technical",
                          "custom=Custom"}));
    QStringList providers;
    for (AIRenamingProviderType type : AIRenaming::allProviderTypes())
        providers << AIRenaming::rawValue(type) + '=' + AIRenaming::displayName(type);
    QCOMPARE(providers,
             QStringList({"openai=OpenAI", "ollama=Ollama (Local)", "anthropic=Anthropic", "google=Google"}));
    QStringList models;
    for (OpenAIModel model : AIRenaming::allOpenAIModels())
        models << AIRenaming::rawValue(model);
    QCOMPARE(models,
             QStringList({"gpt-6-luna", "gpt-6.1-sol", "gpt-6-astra", "gpt-5-nano", "gpt-5-mini", "gpt-5", "gpt-5.1",
                          "gpt-5.2"}));
}

// Matching is by the whole text, with case and blanks counting: "SHORT" and "gpt-5 " construct
// nothing. Titles are not accepted either. "gpt-5" must give that very model, although it is also
// the start of other ids such as "gpt-5-nano".
void TestAIRenamingOptions::rawValuesConstructOnlyOnExactText_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("isPreset");
    QTest::addColumn<bool>("isProvider");
    QTest::addColumn<QString>("model"); // the model id it constructs, empty for none
    QTest::newRow("preset") << "seoFriendly" << true << false << "";
    QTest::newRow("preset title") << "Descriptive" << false << false << "";
    QTest::newRow("preset in capitals") << "SHORT" << false << false << "";
    QTest::newRow("provider") << "ollama" << false << true << "";
    QTest::newRow("provider title") << "OpenAI" << false << false << "";
    QTest::newRow("empty") << "" << false << false << "";
    QTest::newRow("gpt-5 is not a prefix") << "gpt-5" << false << false << "gpt-5";
    QTest::newRow("model with blank") << "gpt-5 " << false << false << "";
    QTest::newRow("model title") << "GPT-5 Nano" << false << false << "";
}

void TestAIRenamingOptions::rawValuesConstructOnlyOnExactText()
{
    QFETCH(QString, raw);
    QFETCH(bool, isPreset);
    QFETCH(bool, isProvider);
    QFETCH(QString, model);
    QCOMPARE(AIRenaming::presetFromRawValue(raw).has_value(), isPreset);
    QCOMPARE(AIRenaming::providerTypeFromRawValue(raw).has_value(), isProvider);
    const std::optional<OpenAIModel> constructed = AIRenaming::openAIModelFromRawValue(raw);
    // No model becomes an empty string here, to compare equal to the empty column.
    QCOMPARE(constructed ? AIRenaming::rawValue(*constructed) : QString(), model);
}

void TestAIRenamingOptions::systemPromptsAreExact()
{
    const QString base = "You are a file naming assistant. Always respond in English. Return ONLY the filename "
                         "without extension and without quotes.";
    // Checks the expected text itself, so that a slip in copying it shows up here and not as a
    // wrong prompt. The descriptive instruction adds 106 characters, its leading blank included,
    // which gives the 228 below.
    QCOMPARE(base.size(), 122);
    const QString descriptive = AIRenaming::systemPrompt(AIRenamingPreset::descriptive);
    QCOMPARE(descriptive.size(), 228);
    QCOMPARE(descriptive,
             base
                 + " Describe the main subject, action, and mood of the image in kebab-case. Example: "
                   "sunset-beach-golden-hour");
    QCOMPARE(AIRenaming::systemPrompt(AIRenamingPreset::seoFriendly),
             base
                 + " Create an SEO-optimized filename using relevant keywords in kebab-case. Example: "
                   "professional-team-meeting-office");
    QCOMPARE(AIRenaming::systemPrompt(AIRenamingPreset::short_),
             base + " Create a short 2-3 word filename in kebab-case. Example: beach-sunset");
    QCOMPARE(AIRenaming::systemPrompt(AIRenamingPreset::technical),
             base
                 + " Describe the technical aspects like composition, lighting, and subject in kebab-case. "
                   "Example: wide-angle-low-light-portrait");
    // The custom preset has no instruction of its own, so only the base is left.
    QCOMPARE(AIRenaming::systemPrompt(AIRenamingPreset::custom), base);
}

// The user's text takes the place of the whole prompt, the base with its rules on language and
// form included; it is not appended.
void TestAIRenamingOptions::customPromptReplacesTheInstruction()
{
    const QString base = AIRenaming::systemPrompt(AIRenamingPreset::custom);
    QCOMPARE(AIRenaming::systemText(AIRenamingPreset::custom, QString("Name it in French.")),
             QString("Name it in French."));
    // An empty text still counts as given and yields an empty prompt. Only nullopt falls back to
    // the base.
    QCOMPARE(AIRenaming::systemText(AIRenamingPreset::custom, QString("")), QString(""));
    QCOMPARE(AIRenaming::systemText(AIRenamingPreset::custom, std::nullopt), base);
    // Another preset ignores a custom prompt.
    QCOMPARE(AIRenaming::systemText(AIRenamingPreset::short_, QString("ignored")),
             AIRenaming::systemPrompt(AIRenamingPreset::short_));
}

// The estimate follows from more than the two prices: gpt-5 and gpt-5.1 cost the same per token
// but come to 0.7125 and 0.4125. Where the effort is the same it can simply scale: astra's prices
// are five times those of sol, and so is its estimate, 5 x 2.316 = 11.58.
void TestAIRenamingOptions::modelTable_data()
{
    QTest::addColumn<OpenAIModel>("model");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("effort");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("output");
    QTest::addColumn<double>("estimate"); // to four places
    QTest::newRow("luna") << OpenAIModel::gpt6Luna << "GPT-6 Luna"
                          << "none" << 0.10 << 0.5 << 0.0508;
    QTest::newRow("sol") << OpenAIModel::gpt61Sol << "GPT-6.1 Sol"
                         << "low" << 2.00 << 10.0 << 2.316;
    QTest::newRow("astra") << OpenAIModel::gpt6Astra << "GPT-6 Astra"
                           << "low" << 10.00 << 50.0 << 11.58;
    QTest::newRow("nano") << OpenAIModel::gpt5Nano << "GPT-5 Nano"
                          << "minimal" << 0.05 << 0.4 << 0.0442;
    QTest::newRow("mini") << OpenAIModel::gpt5Mini << "GPT-5 Mini"
                          << "minimal" << 0.25 << 2.0 << 0.202;
    QTest::newRow("gpt-5") << OpenAIModel::gpt5 << "GPT-5"
                           << "minimal" << 1.25 << 10.0 << 0.7125;
    QTest::newRow("gpt-5.1") << OpenAIModel::gpt51 << "GPT-5.1"
                             << "none" << 1.25 << 10.0 << 0.4125;
    QTest::newRow("gpt-5.2") << OpenAIModel::gpt52 << "GPT-5.2"
                             << "none" << 1.75 << 14.0 << 0.994;
}

void TestAIRenamingOptions::modelTable()
{
    QFETCH(OpenAIModel, model);
    QFETCH(QString, title);
    QFETCH(QString, effort);
    QFETCH(double, input);
    QFETCH(double, output);
    QFETCH(double, estimate);
    QCOMPARE(AIRenaming::displayName(model), title);
    QCOMPARE(AIRenaming::reasoningEffort(model), effort);
    QCOMPARE(AIRenaming::inputPricePerMillionTokens(model), input);
    QCOMPARE(AIRenaming::outputPricePerMillionTokens(model), output);
    // Rounded to the four places the table holds, since the computed cost may have more: 0.05078,
    // say, becomes 507.8, then 508, then 0.0508.
    QCOMPARE(std::round(AIRenaming::estimatedCostPer1000Images(model) * 10000.0) / 10000.0, estimate);
}

QTEST_GUILESS_MAIN(TestAIRenamingOptions)
#include "tst_airenamingoptions.moc"
