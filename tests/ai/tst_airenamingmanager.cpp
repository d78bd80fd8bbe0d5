/*
 * Runs AIRenamingManager against a real settings file in a temporary folder, a keyring on a
 * private session bus and small HTTP servers on this machine. main() brings up the bus before the
 * test object exists, initTestCase() starts the keyring once, and init() and cleanup() give each
 * test and each data row fresh settings, a fresh manager and no stored keys. The tests store
 * settings and keys, then look at the provider made from them or at the outcome of a key check.
 * Settings and keychain are also used directly, to plant values or to see what the manager really
 * wrote.
 */
#include "ai/airenamingmanager.h"
#include "ai/ollamarenamingprovider.h"
#include "ai/openairenamingprovider.h"
#include "platform/defaults.h"
#include "platform/keychainhelper.h"
#include "support/loopbackhttpserver.h"
#include "support/privatesessionbus.h"
#include "support/testkeyring.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

class TestAIRenamingManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingStored();
    void ollamaProvider_data();
    void ollamaProvider();
    void openAIProvider();
    void providersWithoutABackEnd();
    void keysAreStoredExactlyAndEmptyDeletes();
    void maxFilenameLengthIsClamped_data();
    void maxFilenameLengthIsClamped();
    void verifyOpenAIKey_data();
    void verifyOpenAIKey();
    void verifyRightAfterStoringChecksTheNewKey_data();
    void verifyRightAfterStoringChecksTheNewKey();
    void verifyOllamaNeedsNoModel();
    void verifyProviderWithoutBackEnd();
    void ollamaCaption_data();
    void ollamaCaption();

private:
    // Not a slot, so that QtTest does not run it as a test.
    void waitFor(QFuture<void> future);

    TestKeyring m_keyring;
    QTemporaryDir m_dir;
    std::unique_ptr<Defaults> m_defaults;
    // Handed to the manager and also used directly by the tests. An entry is named "ai-renaming-"
    // plus the provider's raw value, such as "ai-renaming-openai".
    KeychainHelper m_keychain {"com.tidalbyte.ai-renaming"};
    std::unique_ptr<AIRenamingManager> m_manager;
};

// Started here rather than in a constructor, so that a failure is reported with its text and the
// tests are not run.
void TestAIRenamingManager::initTestCase()
{
    QString error;
    QVERIFY2(m_keyring.start(&error), qPrintable(error));
}

// QtTest calls this before each test function and each data row. The old file goes before Defaults
// is built on the same path, so the manager finds nothing stored and falls back to its defaults.
void TestAIRenamingManager::init()
{
    QFile::remove(m_dir.filePath("tidalbyte.conf"));
    m_defaults = std::make_unique<Defaults>(m_dir.filePath("tidalbyte.conf"));
    m_manager = std::make_unique<AIRenamingManager>(*m_defaults, m_keychain);
}

// The keyring lives for the whole run, so keys left by one test would be seen by the next; the
// removal covers every provider type, stored or not. The manager works on the settings object, so
// it is dropped before it.
void TestAIRenamingManager::cleanup()
{
    for (AIRenamingProviderType type : AIRenaming::allProviderTypes())
        m_keychain.remove("ai-renaming-" + AIRenaming::rawValue(type));
    m_manager.reset();
    m_defaults.reset();
}

// The event loop keeps running during the wait, which QFuture::waitForFinished() would block. When
// the 30 seconds run out the test is marked as failed, but QVERIFY returns from this helper only,
// so the caller's next lines still run.
void TestAIRenamingManager::waitFor(QFuture<void> future)
{
    QVERIFY(QTest::qWaitFor([&]() { return future.isFinished(); }, 30000));
}

void TestAIRenamingManager::nothingStored()
{
    QCOMPARE(m_manager->aiRenamingEnabled(), false);
    QCOMPARE(m_manager->providerTypeRaw(), QString("openai"));
    QCOMPARE(m_manager->presetRaw(), QString("descriptive"));
    QCOMPARE(m_manager->customPrompt(), QString());
    QCOMPARE(m_manager->openaiModelRaw(), QString("gpt-5-nano"));
    QCOMPARE(m_manager->maxFilenameLength(), 100);
    QCOMPARE(m_manager->ollamaBaseURL(), QString("http://127.0.0.1:11434"));
    QCOMPARE(m_manager->ollamaModel(), QString());
    QCOMPARE(m_manager->apiKey(AIRenamingProviderType::openai), QString());
    // Without a key there is no OpenAI provider to make.
    QVERIFY(!m_manager->makeProvider(AIRenamingProviderType::openai));
    // Empty means that no check has run yet, which is different from a check that failed.
    QVERIFY(!m_manager->keyVerificationResult().has_value());

    QSignalSpy verifying(m_manager.get(), &AIRenamingManager::isVerifyingKeyChanged);
    // With no key there is nothing to ask a server, so the check ends at once as failed.
    waitFor(m_manager->verifyKey(AIRenamingProviderType::openai));
    QCOMPARE(m_manager->keyVerificationResult(), std::optional<bool>(false));
    QCOMPARE(verifying.count(), 0); // never shown as checking
    // Writes go to the database under the exact keys.
    m_manager->setAIRenamingEnabled(true);
    m_manager->setPresetRaw("custom");
    QCOMPARE(m_defaults->rawValue("aiRenaming_enabled").toBool(), true);
    QCOMPARE(m_defaults->rawValue("aiRenaming_preset").toString(), QString("custom"));
}

// White space has to go before the slashes: in the first row a blank and a tab follow the three
// slashes and would hide them. The path "/ollama" inside the address stays.
void TestAIRenamingManager::ollamaProvider_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("baseURL");
    QTest::newRow("blanks and slashes trimmed") << " \n http://10.0.0.5:11434/ollama/// \t"
                                                << " llava " << true << "http://10.0.0.5:11434/ollama";
    // An address stored as empty is kept as empty; the default address seen in nothingStored()
    // stands in only when nothing is stored. Only a missing model prevents a provider.
    QTest::newRow("empty address still makes one") << ""
                                                   << "llava" << true << "";
    QTest::newRow("no model, no provider") << "http://127.0.0.1:11434"
                                           << "" << false << "";
}

void TestAIRenamingManager::ollamaProvider()
{
    QFETCH(QString, address);
    QFETCH(QString, model);
    QFETCH(bool, made);
    QFETCH(QString, baseURL);
    m_manager->setOllamaBaseURL(address);
    m_manager->setOllamaModel(model);
    const std::unique_ptr<AIRenamingProvider> provider = m_manager->makeProvider(AIRenamingProviderType::ollama);
    QCOMPARE(bool(provider), made);
    if (!made)
        return;
    const auto *ollama = dynamic_cast<const OllamaRenamingProvider *>(provider.get());
    // The cast gives null for a provider of another class, so this must pass before the pointer is
    // used.
    QVERIFY(ollama);
    QCOMPARE(ollama->baseURL(), baseURL);
    QCOMPARE(ollama->model(), model); // exactly as stored
    QCOMPARE(ollama->timeoutInterval(), 120.0);
    QCOMPARE(m_manager->ollamaBaseURL(), address); // the stored text is left alone
}

// A model id that is not in the list is replaced by gpt-5-nano in the provider only; the stored
// text stays as it was.
void TestAIRenamingManager::openAIProvider()
{
    m_manager->setAPIKey("sk-live", AIRenamingProviderType::openai);
    m_manager->setOpenaiModelRaw("gpt-9-imaginary");
    std::unique_ptr<AIRenamingProvider> provider = m_manager->makeProvider(AIRenamingProviderType::openai);
    auto *openai = dynamic_cast<OpenAIRenamingProvider *>(provider.get());
    QVERIFY(openai);
    QCOMPARE(openai->model(), QString("gpt-5-nano"));
    QCOMPARE(openai->apiKey(), QString("sk-live"));
    QCOMPARE(openai->baseURL(), QString("https://api.openai.com/v1/chat/completions"));
    QCOMPARE(m_manager->openaiModelRaw(), QString("gpt-9-imaginary"));

    m_manager->setOpenaiModelRaw("gpt-6-astra");
    // This assignment destroys the first provider, so the raw pointer into it must be cast again
    // before it is used.
    provider = m_manager->makeProvider(AIRenamingProviderType::openai);
    openai = dynamic_cast<OpenAIRenamingProvider *>(provider.get());
    QCOMPARE(openai->model(), QString("gpt-6-astra"));
    QCOMPARE(openai->reasoningEffort(), QString("low"));
}

// Keys are stored first, so that a missing key cannot be the reason for getting no provider.
void TestAIRenamingManager::providersWithoutABackEnd()
{
    m_manager->setAPIKey("key", AIRenamingProviderType::anthropic);
    m_manager->setAPIKey("key", AIRenamingProviderType::google);
    QVERIFY(!m_manager->makeProvider(AIRenamingProviderType::anthropic));
    QVERIFY(!m_manager->makeProvider(AIRenamingProviderType::google));
}

void TestAIRenamingManager::keysAreStoredExactlyAndEmptyDeletes()
{
    m_manager->setAPIKey("   ", AIRenamingProviderType::openai);
    QCOMPARE(m_manager->apiKey(AIRenamingProviderType::openai), QString("   "));
    QVERIFY(m_manager->makeProvider(AIRenamingProviderType::openai)); // blanks count as a key
    // Read past the manager, to see that the three blanks reached the keyring untrimmed.
    QCOMPARE(m_keychain.read("ai-renaming-openai"), std::optional<QString>("   "));
    m_manager->setAPIKey("ollama-secret", AIRenamingProviderType::ollama);

    m_manager->setAPIKey("", AIRenamingProviderType::openai);
    // The entry itself is gone, not left with an empty value.
    QCOMPARE(m_keychain.read("ai-renaming-openai"), std::nullopt);
    // Each provider has its own entry, so clearing one key leaves the others.
    QCOMPARE(m_manager->apiKey(AIRenamingProviderType::ollama), QString("ollama-secret"));
    m_manager->setAPIKey("", AIRenamingProviderType::google); // nothing to delete: silent
    // The key never reaches the defaults database.
    QFile file(m_defaults->fileName());
    // Pending settings are written out before the file is opened, so the search sees them too. A
    // file that cannot be opened, for instance because no setting was stored, is passed over.
    m_defaults->sync();
    if (file.open(QIODevice::ReadOnly))
        QVERIFY(!file.readAll().contains("ollama-secret"));
}

// Numbers are held between 20 and 200. Text that is no number gives the default of 100; read as 0
// and then clamped, it would have come out as 20.
void TestAIRenamingManager::maxFilenameLengthIsClamped_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("read");
    QTest::newRow("in range") << QVariant(150) << 150;
    QTest::newRow("zero") << QVariant(0) << 20;
    QTest::newRow("negative") << QVariant(-40) << 20;
    QTest::newRow("huge") << QVariant(100000) << 200;
    QTest::newRow("not a number") << QVariant(QString("long")) << 100;
}

void TestAIRenamingManager::maxFilenameLengthIsClamped()
{
    QFETCH(QVariant, stored);
    QFETCH(int, read);
    // Written to the settings past the manager, since the limits must hold for whatever is read
    // back, even for a value of the wrong type.
    m_defaults->setValue("aiRenaming_maxFilenameLength", stored);
    QCOMPARE(m_manager->maxFilenameLength(), read);
}

void TestAIRenamingManager::verifyOpenAIKey_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("outcome");
    QTest::newRow("accepted") << 200 << true;
    QTest::newRow("rejected") << 401 << false;
}

// The check asks for the model list with the stored key, and the HTTP status decides the result:
// 200 is a good key, 401 a bad one.
void TestAIRenamingManager::verifyOpenAIKey()
{
    QFETCH(int, status);
    QFETCH(bool, outcome);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Reply reply;
    reply.status = status;
    server.route("GET", "/v1/models", reply);
    // Sends the check to the local server instead of the default address, so it must be set before
    // verifyKey().
    m_defaults->setValue("aiRenaming_openaiBaseURL", server.baseUrl().toString());
    m_manager->setAPIKey("sk-stored", AIRenamingProviderType::openai);
    // A good result from before is in place, so the rejected row also shows that a new check
    // replaces it.
    m_manager->setKeyVerificationResult(true);

    QSignalSpy verifying(m_manager.get(), &AIRenamingManager::isVerifyingKeyChanged);
    waitFor(m_manager->verifyKey(AIRenamingProviderType::openai));
    // One change to true when the check starts and one to false when it ends.
    QCOMPARE(verifying.count(), 2);
    QCOMPARE(verifying.at(0).at(0).toBool(), true);
    QCOMPARE(verifying.at(1).at(0).toBool(), false);
    QCOMPARE(m_manager->keyVerificationResult(), std::optional<bool>(outcome));
    // A rejected key is not tried a second time.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().headers.value("authorization"), QByteArray("Bearer sk-stored"));
}

// "sent" is the authorization header the server should see; empty means that no request should
// reach it at all.
void TestAIRenamingManager::verifyRightAfterStoringChecksTheNewKey_data()
{
    QTest::addColumn<QStringList>("stores");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("replaces a stored key") << QStringList {"sk-new"} << QByteArray("Bearer sk-new");
    QTest::newRow("several stores, the last wins") << QStringList {"sk-a", "sk-b", "sk-c"} << QByteArray("Bearer sk-c");
    QTest::newRow("cleared") << QStringList {""} << QByteArray();
}

void TestAIRenamingManager::verifyRightAfterStoringChecksTheNewKey()
{
    QFETCH(QStringList, stores);
    QFETCH(QByteArray, sent);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Reply reply;
    server.route("GET", "/v1/models", reply);
    m_defaults->setValue("aiRenaming_openaiBaseURL", server.baseUrl().toString());
    // An older key is in the keyring first, so a check that overtook the pending stores would send
    // "Bearer sk-old" and fail the comparison.
    m_manager->setAPIKey("sk-old", AIRenamingProviderType::openai);

    // Typed keys are stored without waiting; a check asked for at once reads the last of them.
    for (const QString &key : stores)
        m_manager->storeAPIKey(key, AIRenamingProviderType::openai);
    // Asked for before the check and not waited for. It has to be finished once the check is, and
    // it must give the last key stored: "sk-c" after "sk-a", "sk-b" and "sk-c".
    QFuture<QString> fetched = m_manager->fetchAPIKey(AIRenamingProviderType::openai);
    waitFor(m_manager->verifyKey(AIRenamingProviderType::openai));
    // result() blocks on an unfinished future, so this is tested first.
    QVERIFY(fetched.isFinished());
    QCOMPARE(fetched.result(), stores.last());
    // A cleared key ends like one that was not stored: failed, and without a request.
    if (sent.isEmpty()) {
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(m_manager->keyVerificationResult(), std::optional<bool>(false));
        return;
    }
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().headers.value("authorization"), sent);
    QCOMPARE(m_manager->keyVerificationResult(), std::optional<bool>(true));
}

// No model is set, so makeProvider() would give nothing for Ollama, yet the check succeeds: it
// only needs the server to answer, even with an empty list of models.
void TestAIRenamingManager::verifyOllamaNeedsNoModel()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("GET", "/api/tags", LoopbackHttpServer::Reply {200, R"({"models":[]})"});
    // The blanks and the slash must be trimmed for the request to arrive at exactly "/api/tags".
    m_manager->setOllamaBaseURL(" " + server.baseUrl().toString() + "/ ");
    waitFor(m_manager->verifyKey(AIRenamingProviderType::ollama));
    QCOMPARE(m_manager->keyVerificationResult(), std::optional<bool>(true));
    QCOMPARE(server.requests().size(), 1);

    // Listening on port 0 lets the system pick a free port. Its number is read before close(),
    // after which serverPort() gives 0, and with nobody listening there the connection is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    m_manager->setOllamaBaseURL(QString("http://127.0.0.1:%1").arg(port));
    waitFor(m_manager->verifyKey(AIRenamingProviderType::ollama));
    QCOMPARE(m_manager->keyVerificationResult(), std::optional<bool>(false));
    // The flag is lowered after a failed check as well.
    QVERIFY(!m_manager->isVerifyingKey());
}

// A key is stored, so this is shown as checking and then fails, unlike a provider without a key,
// which gives no signal at all.
void TestAIRenamingManager::verifyProviderWithoutBackEnd()
{
    m_manager->setAPIKey("anthropic-key", AIRenamingProviderType::anthropic);
    QSignalSpy verifying(m_manager.get(), &AIRenamingManager::isVerifyingKeyChanged);
    waitFor(m_manager->verifyKey(AIRenamingProviderType::anthropic));
    QCOMPARE(verifying.count(), 2);
    QCOMPARE(m_manager->keyVerificationResult(), std::optional<bool>(false));
}

// Both spellings of this machine count as local, with blanks and a slash around them ignored. For
// other machines the caption names the host without its port, and the word "unencrypted" depends
// on the scheme: it is there for http and gone for https.
void TestAIRenamingManager::ollamaCaption_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("caption");
    const QString local = "Runs entirely on your machine. Nothing is sent to a server.";
    QTest::newRow("default") << "http://127.0.0.1:11434" << local;
    QTest::newRow("localhost with slash") << " http://localhost:11434/ " << local;
    QTest::newRow("other machine, plain") << "http://192.168.1.7:11434"
                                          << "Image thumbnails are sent unencrypted to the server at 192.168.1.7.";
    QTest::newRow("other machine, https") << "https://ollama.example.com"
                                          << "Image thumbnails are sent to the server at ollama.example.com.";
}

void TestAIRenamingManager::ollamaCaption()
{
    QFETCH(QString, address);
    QFETCH(QString, caption);
    QCOMPARE(AIRenamingManager::ollamaAddressCaption(address), caption);
}

// Written out instead of using QtTest's macro because the private bus must be up before the test
// object and its keyring and keychain members are built. Locals are destroyed in reverse order, so
// the bus also outlasts them.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    PrivateSessionBus bus; // a keyring of this test alone
    TestAIRenamingManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_airenamingmanager.moc"
