/*
 * Operates the settings page as a user would and checks what ends up in the stored settings, in
 * the keyring and in the server's request log. A test first puts its starting state into the
 * settings or the manager, then builds a page on that manager. Settings edits are checked straight
 * after the edit, while keyring and network answers arrive later through the event loop and are
 * awaited with QTRY checks or a signal spy. The executable also starts itself once more as a child
 * without a keyring, so main has two paths.
 */
#include "ai/airenamingmanager.h"
#include "ai/views/airenamingsettingsview.h"
#include "ai/views/openaimodelpricingview.h"
#include "platform/defaults.h"
#include "platform/keychainhelper.h"
#include "support/baresessionbus.h"
#include "support/loopbackhttpserver.h"
#include "support/testkeyring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

// The AI renaming page over a real Secret Service and a loopback Ollama and OpenAI.
class TestAIRenamingSettingsView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingStored();
    void switchEnablesTheLowerSectionsOnly();
    void typingBeforeTheKeyringAnswersKeepsTheTypedKey();
    void keyEditsReachTheKeyringAndVerify_data();
    void keyEditsReachTheKeyringAndVerify();
    void keyCaptionSaysWhereTheKeyIsKept();
    void switchingToOllamaRefreshesTheModels_data();
    void switchingToOllamaRefreshesTheModels();
    void stoppedServerKeepsTheStoredModel();
    void addressEditsClearTheTestAndSetTheCaption();
    void sliderAndPreset();
    void pricingSheetChoosesTheModel();
    void providerThePickerDoesNotOffer();

private:
    // Reads the keyring directly, past the page and the manager, so it shows what was really
    // stored. A missing entry reads as an empty string.
    QString keyOf(AIRenamingProviderType type)
    {
        return m_keychain.read("ai-renaming-" + AIRenaming::rawValue(type)).value_or(QString());
    }
    void serveOllama(const QByteArray &tags);

    // Declared first and so destroyed last: the keyring service outlives the helper and the
    // manager that call it.
    TestKeyring m_keyring;
    KeychainHelper m_keychain {"com.tidalbyte.ai-renaming"};
    // Replaced for each test by init. The pages refer to it and are locals of the tests, so they
    // are gone before cleanup resets it.
    std::unique_ptr<AIRenamingManager> m_manager;
    LoopbackHttpServer m_server;
};

// Runs once, before the first init. The keyring must answer before a key is stored, and the server
// must listen before init asks for its base URL.
void TestAIRenamingSettingsView::initTestCase()
{
    QString error;
    QVERIFY2(m_keyring.start(&error), qPrintable(error));
    QVERIFY(m_server.listen());
}

void TestAIRenamingSettingsView::init()
{
    // The settings outlive a single test, so what one test stored would otherwise be the next
    // one's starting state.
    for (const QString &key : {"aiRenaming_enabled", "aiRenaming_providerType", "aiRenaming_preset",
                               "aiRenaming_customPrompt", "aiRenaming_openaiModel", "aiRenaming_maxFilenameLength",
                               "aiRenaming_ollamaBaseURL", "aiRenaming_ollamaModel"})
        Defaults::shared().remove(key);
    // Set, not removed, to keep the page's OpenAI calls on the loopback server instead of the
    // public API.
    Defaults::shared().setValue("aiRenaming_openaiBaseURL", m_server.baseUrl().toString());
    // Created after the reset, so it cannot pick up settings from the test before.
    m_manager = std::make_unique<AIRenamingManager>(Defaults::shared(), m_keychain);
    m_server.clearRequests();
}

// Runs after a failed test as well. The keyring lives as long as the whole run, and a key left in
// it would break the tests that expect an empty field or entry.
void TestAIRenamingSettingsView::cleanup()
{
    for (AIRenamingProviderType type : AIRenaming::allProviderTypes())
        m_keychain.remove("ai-renaming-" + AIRenaming::rawValue(type));
    m_manager.reset();
}

// Waits until the keyring calls the page has queued are done.
void TestAIRenamingSettingsView::serveOllama(const QByteArray &tags)
{
    // The handler runs later, when a request comes in, so it captures the bytes by copy; a
    // reference could outlive the caller's temporary.
    m_server.route("GET", "/api/tags", [tags](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply r;
        r.body = tags;
        return r;
    });
    // Gives the same capabilities whichever model is asked about, so the names in tags alone tell
    // the models apart.
    m_server.route("POST", "/api/show", [](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply r;
        r.body = R"({"capabilities":["completion","vision"]})";
        return r;
    });
}

void TestAIRenamingSettingsView::nothingStored()
{
    AIRenamingSettingsView page(*m_manager);
    QVERIFY(!page.enableSwitch()->isChecked());
    // The picker's parent is tested because the switch disables the section as a whole.
    QVERIFY(!page.providerPicker()->parentWidget()->isEnabled());
    QCOMPARE(page.providerPicker()->currentText(), QString("OpenAI"));
    QStringList providers;
    for (int i = 0; i < page.providerPicker()->count(); ++i)
        providers << page.providerPicker()->itemText(i);
    QCOMPARE(providers, (QStringList {"OpenAI", "Ollama (Local)"}));
    QCOMPARE(page.apiKeyField()->text(), QString());
    QVERIFY(!page.verifyButton()->isEnabled());
    QCOMPARE(page.openAIModelPicker()->currentText(), QString("GPT-5 Nano"));
    // Count, first and last entry pin the order of the list, so adding a model means updating
    // these lines.
    QCOMPARE(page.openAIModelPicker()->count(), 8);
    QCOMPARE(page.openAIModelPicker()->itemText(0), QString("GPT-6 Luna"));
    QCOMPARE(page.openAIModelPicker()->itemText(7), QString("GPT-5.2"));
    QCOMPARE(page.presetPicker()->currentText(), AIRenaming::displayName(AIRenamingPreset::descriptive));
    // The page is not shown in this test, so isVisible would be false for every widget.
    // isVisibleTo tells whether the widget would appear if the page were shown.
    QVERIFY(!page.customPromptField()->isVisibleTo(&page));
    QCOMPARE(page.lengthLabel()->text(), QString("100"));
    QVERIFY(page.openAIGroup()->isVisibleTo(&page));
    QVERIFY(!page.ollamaGroup()->isVisibleTo(&page));
}

void TestAIRenamingSettingsView::switchEnablesTheLowerSectionsOnly()
{
    m_manager->setAPIKey("sk-kept", AIRenamingProviderType::openai);
    AIRenamingSettingsView page(*m_manager);
    // The key comes from the keyring after the page is built, so the field has to be polled.
    QTRY_COMPARE(page.apiKeyField()->text(), QString("sk-kept"));
    // A key is there, but the feature is still off, and that alone keeps the button disabled.
    QVERIFY(!page.verifyButton()->isEnabled());
    page.enableSwitch()->click();
    QCOMPARE(Defaults::shared().boolValue("aiRenaming_enabled", false), true);
    QVERIFY(page.providerPicker()->isEnabled());
    QVERIFY(page.verifyButton()->isEnabled());
    QVERIFY(page.lengthSlider()->isEnabled());
    page.enableSwitch()->click();
    QVERIFY(!page.verifyButton()->isEnabled());
    QVERIFY(!page.lengthSlider()->isEnabled());
    // Switching off disables the controls but leaves the stored key in place.
    QCOMPARE(keyOf(AIRenamingProviderType::openai), QString("sk-kept"));
}

void TestAIRenamingSettingsView::typingBeforeTheKeyringAnswersKeepsTheTypedKey()
{
    m_manager->setAPIKey("sk-stored", AIRenamingProviderType::openai);
    m_manager->setAIRenamingEnabled(true);
    AIRenamingSettingsView page(*m_manager);
    // The page opens at once; the stored key arrives once the keyring answers.
    QCOMPARE(page.apiKeyField()->text(), QString());
    // The stored key may arrive during or after the typing. It must then be dropped, or
    // "sk-stored" would replace what the user entered.
    QTest::keyClicks(page.apiKeyField(), "sk-typed");
    QTRY_COMPARE(keyOf(AIRenamingProviderType::openai), QString("sk-typed"));
    // Checked after the write has reached the keyring, so a late answer that overwrote the field
    // would show up here.
    QCOMPARE(page.apiKeyField()->text(), QString("sk-typed"));
}

void TestAIRenamingSettingsView::keyEditsReachTheKeyringAndVerify_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("mark");
    QTest::newRow("accepted") << 200 << "✔";
    QTest::newRow("rejected") << 401 << "✖";
}

void TestAIRenamingSettingsView::keyEditsReachTheKeyringAndVerify()
{
    QFETCH(int, status);
    QFETCH(QString, mark);
    LoopbackHttpServer::Reply reply;
    reply.status = status;
    reply.body = R"({"data":[]})";
    // The status alone differs between the rows; the body is the same for the accepted and the
    // rejected key.
    m_server.route("GET", "/v1/models", reply);
    m_manager->setAIRenamingEnabled(true);
    AIRenamingSettingsView page(*m_manager);
    QTest::keyClicks(page.apiKeyField(), "sk-ab");
    // Stored once typing pauses, not a keystroke at a time.
    QCOMPARE(keyOf(AIRenamingProviderType::openai), QString());
    QTRY_COMPARE(keyOf(AIRenamingProviderType::openai), QString("sk-ab"));
    QVERIFY(page.verifyButton()->isEnabled());
    page.verifyButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.verifyButton()->text(), mark, 10000);
    // The request carries the key just typed.
    QCOMPARE(m_server.requests().last().headers.value("authorization"), QByteArray("Bearer sk-ab"));
    // Clearing the field deletes the stored key and clears the mark.
    page.apiKeyField()->selectAll();
    QTest::keyClick(page.apiKeyField(), Qt::Key_Delete);
    QTRY_COMPARE(keyOf(AIRenamingProviderType::openai), QString());
    QCOMPARE(page.verifyButton()->text(), QString("Verify"));
    QVERIFY(!page.verifyButton()->isEnabled());
}

void TestAIRenamingSettingsView::keyCaptionSaysWhereTheKeyIsKept()
{
    const QString stored = "Stored securely in your keyring";
    {
        // With a keyring that answers, also after a key was typed and stored.
        m_manager->setAIRenamingEnabled(true);
        AIRenamingSettingsView page(*m_manager);
        QTest::keyClicks(page.apiKeyField(), "sk-kept");
        QTRY_COMPARE(keyOf(AIRenamingProviderType::openai), QString("sk-kept"));
        QCOMPARE(m_manager->keyringAvailability(), KeychainHelper::Availability::usable);
        QCOMPARE(page.apiKeyCaption()->text(), stored);
    }

    // Without one, in a child on a bus where no keyring can start.
    BareSessionBus bus;
    QVERIFY(bus.start());
    QProcess child;
    // Starts from the full environment so that the child keeps the display and library settings it
    // needs to open a window.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    // main only asks whether the variable is set; its value does not matter.
    environment.insert("TIDALBYTE_TEST_CAPTION_PROBE", "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Longer than the 60 seconds the child waits for its caption, so the child can give up and
    // report before it is abandoned here.
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);
    // Takes everything after the marker, so other output printed before it does no harm; trimmed
    // removes the line end.
    const QString caption = QString::fromUtf8(child.readAllStandardOutput()).section("caption: ", 1).trimmed();
    QCOMPARE(caption, QString("Not stored: no keyring (Secret Service) answers, so AI renaming cannot use this key."));
}

void TestAIRenamingSettingsView::switchingToOllamaRefreshesTheModels_data()
{
    QTest::addColumn<QString>("storedModel");
    QTest::addColumn<QString>("chosen");
    // The server lists A and B. A stored "C" is not among them and gives way to the first, A,
    // while a stored "B" stays.
    QTest::newRow("a third name picks the first") << "C"
                                                  << "A";
    QTest::newRow("a listed name stays") << "B"
                                         << "B";
}

void TestAIRenamingSettingsView::switchingToOllamaRefreshesTheModels()
{
    QFETCH(QString, storedModel);
    QFETCH(QString, chosen);
    serveOllama(R"({"models":[{"name":"A"},{"name":"B"}]})");
    m_manager->setAIRenamingEnabled(true);
    // The trailing slash must not end up doubled: the last check of this test expects the target
    // "/api/tags".
    m_manager->setOllamaBaseURL(m_server.baseUrl().toString() + "/");
    m_manager->setOllamaModel(storedModel);
    // Leaves an old result behind, to show further down that changing the provider clears it.
    m_manager->setKeyVerificationResult(false);
    AIRenamingSettingsView page(*m_manager);
    // Attached before the switch, so that the signal cannot be missed.
    QSignalSpy refreshed(&page, &AIRenamingSettingsView::modelsRefreshed);
    // The entries carry the raw provider name as data, so the lookup does not depend on the
    // displayed text.
    const int ollama = page.providerPicker()->findData("ollama");
    page.providerPicker()->setCurrentIndex(ollama);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the test emits
    // it by hand.
    emit page.providerPicker()->activated(ollama);
    QCOMPARE(Defaults::shared().stringValue("aiRenaming_providerType"), QString("ollama"));
    QVERIFY(!page.openAIGroup()->isVisibleTo(&page));
    QVERIFY(page.ollamaGroup()->isVisibleTo(&page));
    QCOMPARE(m_manager->keyVerificationResult(), std::nullopt);
    QVERIFY(refreshed.wait(10000));
    QCOMPARE(page.detectedModels(), (QStringList {"A", "B"}));
    QCOMPARE(page.ollamaModelPicker()->currentText(), chosen);
    QCOMPARE(Defaults::shared().stringValue("aiRenaming_ollamaModel"), chosen);
    QVERIFY(m_server.requests().first().target == "/api/tags");
}

void TestAIRenamingSettingsView::stoppedServerKeepsTheStoredModel()
{
    // Stored before the page is built, so the page opens on Ollama and refreshes the models
    // without any click.
    Defaults::shared().setValue("aiRenaming_providerType", "ollama");
    m_manager->setOllamaBaseURL(QString("http://127.0.0.1:%1").arg(LoopbackHttpServer::closedPort()));
    m_manager->setOllamaModel("llava");
    AIRenamingSettingsView page(*m_manager);
    QSignalSpy refreshed(&page, &AIRenamingSettingsView::modelsRefreshed);
    QVERIFY(refreshed.wait(10000));
    // The single entry is a notice and not a model. With the index at -1 it is not selected, and
    // the stored "llava" is not overwritten by its text.
    QCOMPARE(page.ollamaModelPicker()->count(), 1);
    QCOMPARE(page.ollamaModelPicker()->itemText(0), QString("No models found"));
    QCOMPARE(page.ollamaModelPicker()->currentIndex(), -1); // "llava" is no item
    QCOMPARE(Defaults::shared().stringValue("aiRenaming_ollamaModel"), QString("llava"));
    // Test against the stopped server shows the red cross.
    m_manager->setAIRenamingEnabled(true);
    // The page was built while the feature was off, so its own switch has to be turned on too.
    // click() does nothing on a disabled button.
    page.enableSwitch()->setChecked(true);
    page.testButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.testButton()->text(), QString("✖"), 10000);
}

void TestAIRenamingSettingsView::addressEditsClearTheTestAndSetTheCaption()
{
    serveOllama(R"({"models":[{"name":"A"}]})");
    Defaults::shared().setValue("aiRenaming_providerType", "ollama");
    m_manager->setAIRenamingEnabled(true);
    m_manager->setOllamaBaseURL(m_server.baseUrl().toString());
    AIRenamingSettingsView page(*m_manager);
    QSignalSpy refreshed(&page, &AIRenamingSettingsView::modelsRefreshed);
    QVERIFY(refreshed.wait(10000));
    page.testButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.testButton()->text(), QString("✔"), 10000);
    QCOMPARE(page.ollamaCaption()->text(), QString("Runs entirely on your machine. Nothing is sent to a server."));
    // Taken before the typing, so that the later comparison shows no request was sent for it.
    const int before = int(m_server.requests().size());
    QTest::keyClicks(page.ollamaAddressField(), "x");
    QCOMPARE(page.testButton()->text(), QString("Test"));
    // The address is stored with the keystroke, unlike the API key, which waits for a pause.
    QCOMPARE(Defaults::shared().stringValue("aiRenaming_ollamaBaseURL"), m_server.baseUrl().toString() + "x");
    QCOMPARE(page.detectedModels(), QStringList {"A"}); // typing does not refresh
    QCOMPARE(m_server.requests().size(), before);
    // A server elsewhere gets no promise of privacy.
    page.ollamaAddressField()->setText(QString());
    // The host is not this machine, so the caption must drop its claim that nothing is sent to a
    // server.
    QTest::keyClicks(page.ollamaAddressField(), "http://gpu-box.lan:11434");
    QVERIFY(!page.ollamaCaption()->text().contains("Runs entirely on your machine"));
}

void TestAIRenamingSettingsView::sliderAndPreset()
{
    m_manager->setAIRenamingEnabled(true);
    m_manager->setCustomPrompt("Name it like a poem");
    AIRenamingSettingsView page(*m_manager);
    QSlider *slider = page.lengthSlider();
    slider->setValue(slider->minimum());
    QCOMPARE(page.lengthLabel()->text(), QString("20"));
    QCOMPARE(Defaults::shared().intValue("aiRenaming_maxFilenameLength", 0), 20);
    slider->setValue(slider->maximum());
    QCOMPARE(page.lengthLabel()->text(), QString("200"));
    // One key press moves the slider by 10, from 200 to 190; the ends checked above are 20 and
    // 200.
    QTest::keyClick(slider, Qt::Key_Left);
    QCOMPARE(Defaults::shared().intValue("aiRenaming_maxFilenameLength", 0), 190);

    const int custom = page.presetPicker()->findData("custom");
    page.presetPicker()->setCurrentIndex(custom);
    QCOMPARE(Defaults::shared().stringValue("aiRenaming_preset"), QString("custom"));
    QVERIFY(page.customPromptField()->isVisibleTo(&page));
    // The prompt was loaded into the field when the page was built or the preset chosen, although
    // the field stays hidden for other presets.
    QCOMPARE(page.customPromptField()->toPlainText(), QString("Name it like a poem"));
    page.customPromptField()->setPlainText("Short");
    QCOMPARE(m_manager->customPrompt(), QString("Short"));
    // Another preset hides the field but keeps its text, so going back to "custom" does not lose
    // the prompt.
    page.presetPicker()->setCurrentIndex(page.presetPicker()->findData("technical"));
    QVERIFY(!page.customPromptField()->isVisibleTo(&page));
    QCOMPARE(m_manager->customPrompt(), QString("Short"));
}

void TestAIRenamingSettingsView::pricingSheetChoosesTheModel()
{
    m_manager->setAIRenamingEnabled(true);
    AIRenamingSettingsView page(*m_manager);
    // Shown for real here, because isVisible at the end is true only if the parent window is
    // visible too.
    page.show();
    page.pricingButton()->click();
    OpenAIModelPricingView *sheet = nullptr;
    // The sheet is looked up again on each try until it exists. The extra parentheses mark the
    // assignment inside the condition as intended.
    QTRY_VERIFY((sheet = page.findChild<OpenAIModelPricingView *>()));
    sheet->setSelectedModel(OpenAIModel::gpt51);
    // Setting the model and emitting the signal together play the part of a click on a row of the
    // sheet.
    emit sheet->selectedModelChanged(OpenAIModel::gpt51);
    QCOMPARE(page.openAIModelPicker()->currentText(), AIRenaming::displayName(OpenAIModel::gpt51));
    QCOMPARE(Defaults::shared().stringValue("aiRenaming_openaiModel"), AIRenaming::rawValue(OpenAIModel::gpt51));
    QVERIFY(sheet->isVisible()); // the popover stays open
}

void TestAIRenamingSettingsView::providerThePickerDoesNotOffer()
{
    // A known provider type that the picker has no entry for. The picker then shows no choice,
    // while the group with the key field stays visible and works for the stored provider.
    Defaults::shared().setValue("aiRenaming_providerType", "anthropic");
    m_manager->setAIRenamingEnabled(true);
    AIRenamingSettingsView page(*m_manager);
    QCOMPARE(page.providerPicker()->currentIndex(), -1);
    QVERIFY(page.openAIGroup()->isVisibleTo(&page));
    QTest::keyClicks(page.apiKeyField(), "ak");
    // The typed key goes to the entry of the stored provider and not to OpenAI's, although the
    // OpenAI group is the one on screen.
    QTRY_COMPARE(keyOf(AIRenamingProviderType::anthropic), QString("ak"));
    QCOMPARE(keyOf(AIRenamingProviderType::openai), QString());
    page.verifyButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.verifyButton()->text(), QString("✖"), 10000);
}

// The child of keyCaptionSaysWhereTheKeyIsKept: the page without a keyring, a key
// typed into it; prints the caption once the keyring's failure is known.
static int runCaptionProbe(int argc, char *argv[])
{
    QApplication app(argc, argv);
    KeychainHelper keychain("com.tidalbyte.ai-renaming");
    AIRenamingManager manager(Defaults::shared(), keychain);
    manager.setAIRenamingEnabled(true);
    AIRenamingSettingsView page(manager);
    // Read before typing as the reference: a text that differs from it later means the keyring's
    // failure has reached the page.
    const QString first = page.apiKeyCaption()->text();
    QTest::keyClicks(page.apiKeyField(), "sk-typed");
    // The result is ignored on purpose of the exit code: after a timeout the unchanged caption is
    // printed, and the parent's comparison fails on it.
    QTest::qWaitFor([&] { return page.apiKeyCaption()->text() != first; }, 60000);
    std::printf("caption: %s\n", qPrintable(page.apiKeyCaption()->text()));
    return 0;
}

int main(int argc, char *argv[])
{
    // Comes before the QApplication below, since the probe creates its own and a process may hold
    // only one.
    if (qEnvironmentVariableIsSet("TIDALBYTE_TEST_CAPTION_PROBE"))
        return runCaptionProbe(argc, argv);
    QApplication app(argc, argv);
    TestAIRenamingSettingsView test;
    // QTEST_MAIN would do this itself; a handwritten main has to call it so that QtTest knows the
    // source directory.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_airenamingsettingsview.moc"
