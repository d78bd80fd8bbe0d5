/*
 * Checks KeychainHelper against a running keyring and against session buses that have none. The
 * ordinary tests save, read, fetch and remove keys in one keyring shared by the whole run, and
 * some ask `secret-tool` for an outside view of the same items. The last two tests start this same
 * executable again as a child, with an environment variable that makes main run a short probe in
 * place of the tests. The child reports on standard output, and the parent judges that text and
 * the exit code.
 */
#include "platform/keychainhelper.h"
#include "support/baresessionbus.h"
#include "support/privatesessionbus.h"
#include "support/testkeyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtConcurrent>
#include <QtTest>

namespace {

const QString service = "com.tidalbyte.ai-renaming";

// What `secret-tool` finds for an account: the stored bytes, or nothing.
std::optional<QByteArray> secretToolLookup(const QString &account)
{
    // A tool that is missing or too slow also gives nullopt. The byte-exact test therefore looks
    // up a stored key first: a broken tool fails there, before the lookup that expects nothing.
    QProcess tool;
    tool.start("secret-tool", {"lookup", "server", service, "user", account});
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return std::nullopt;
    // Left untrimmed, so blanks around a key take part in the comparison.
    return tool.readAllStandardOutput();
}

} // namespace

// Qt Test runs the private slots in declaration order, calling a `_data` slot for the rows of the
// test it is named after.
class TestKeychainHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void keysSurviveByteExact_data();
    void keysSurviveByteExact();
    void saveReplacesAndAccountsAreIndependent();
    void absentAccountReadsAsNothing();
    void readsFromAWorkerThread();
    void fetchAnswersWithoutWaiting();
    void withoutAKeyringKeysAreAbsent_data();
    void withoutAKeyringKeysAreAbsent();
    void anAnsweredFetchStaysQuiet();

private:
    // Lives from initTestCase to cleanupTestCase, so items outlast a single test; each test
    // removes the accounts it saved.
    TestKeyring m_keyring;
};

void TestKeychainHelper::initTestCase()
{
    QString error;
    // A failure here makes Qt Test skip the test functions, so none runs without the keyring.
    QVERIFY2(m_keyring.start(&error), qPrintable(error));
}

void TestKeychainHelper::cleanupTestCase()
{
    m_keyring.stop();
}

void TestKeychainHelper::keysSurviveByteExact_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << "sk-abc123";
    QTest::newRow("surrounding blanks") << "  sk-with-blanks  ";
    QTest::newRow("only blanks") << "   ";
    // The letters here take two, three and four bytes in UTF-8, and the emoji is a surrogate pair
    // in QString.
    QTest::newRow("non-ASCII") << "clé-ключ-鍵-🔑";
}

void TestKeychainHelper::keysSurviveByteExact()
{
    QFETCH(QString, key);
    const KeychainHelper &keychain = KeychainHelper::shared();
    // secretToolLookup searches under the constant above, so both sides must name the same service
    // or the lookups would miss the item.
    QCOMPARE(keychain.service(), service);
    keychain.save(key, "ai-renaming-openai");
    QCOMPARE(keychain.read("ai-renaming-openai"), std::optional<QString>(key));
    // The item is the one other Secret Service clients see, with the UTF-8 bytes as its secret.
    QCOMPARE(secretToolLookup("ai-renaming-openai"), std::optional<QByteArray>(key.toUtf8()));
    keychain.remove("ai-renaming-openai");
    QCOMPARE(keychain.read("ai-renaming-openai"), std::nullopt);
    QCOMPARE(secretToolLookup("ai-renaming-openai"), std::nullopt);
}

void TestKeychainHelper::saveReplacesAndAccountsAreIndependent()
{
    const KeychainHelper &keychain = KeychainHelper::shared();
    keychain.save("first", "ai-renaming-openai");
    keychain.save("second", "ai-renaming-openai");
    keychain.save("ollama-key", "ai-renaming-ollama");
    QCOMPARE(keychain.read("ai-renaming-openai"), std::optional<QString>("second"));
    QProcess search;
    search.start("secret-tool", {"search", "--all", "server", service, "user", "ai-renaming-openai"});
    QVERIFY(search.waitForFinished(10000));
    // Reading "second" back would not rule out a stale "first" item beside it. With `--all` each
    // match prints its own secret, so two saves to one account must still give a count of 1.
    QCOMPARE(search.readAllStandardOutput().count("secret = "), 1);

    keychain.remove("ai-renaming-openai");
    QCOMPARE(keychain.read("ai-renaming-openai"), std::nullopt);
    QCOMPARE(keychain.read("ai-renaming-ollama"), std::optional<QString>("ollama-key"));
    keychain.remove("ai-renaming-ollama");
}

void TestKeychainHelper::absentAccountReadsAsNothing()
{
    const KeychainHelper &keychain = KeychainHelper::shared();
    QCOMPARE(keychain.read("ai-renaming-google"), std::nullopt);
    keychain.remove("ai-renaming-google"); // harmless
    QCOMPARE(keychain.read("ai-renaming-google"), std::nullopt);
    // Another service's item is not ours.
    KeychainHelper("com.example.other").save("other", "ai-renaming-google");
    QCOMPARE(keychain.read("ai-renaming-google"), std::nullopt);
    KeychainHelper("com.example.other").remove("ai-renaming-google");
}

void TestKeychainHelper::readsFromAWorkerThread()
{
    const KeychainHelper &keychain = KeychainHelper::shared();
    keychain.save("from-main", "ai-renaming-anthropic");
    QFuture<std::optional<QString>> read
        = QtConcurrent::run([]() { return KeychainHelper::shared().read("ai-renaming-anthropic"); });
    // Keeps this thread's event loop turning while the worker reads, for at most 20 seconds.
    QVERIFY(QTest::qWaitFor([&]() { return read.isFinished(); }, 20000));
    QCOMPARE(read.result(), std::optional<QString>("from-main"));
    keychain.remove("ai-renaming-anthropic");
}

void TestKeychainHelper::fetchAnswersWithoutWaiting()
{
    const KeychainHelper &keychain = KeychainHelper::shared();
    keychain.save("fetched", "ai-renaming-openai");
    QObject context;
    // The outer optional tells whether the callback ran, the inner one whether a key was found. An
    // account without a key thus ends as an engaged outer value holding nullopt, distinct from no
    // answer yet.
    std::optional<std::optional<QString>> stored;
    std::optional<std::optional<QString>> absent;
    keychain.fetch("ai-renaming-openai", &context, [&](std::optional<QString> key) { stored = key; });
    keychain.fetch("ai-renaming-google", &context, [&](std::optional<QString> key) { absent = key; });
    // Nothing answers inside the call: the keyring is asked through this thread's event loop.
    QVERIFY(!stored && !absent);
    QTRY_VERIFY_WITH_TIMEOUT(stored && absent, 20000);
    QCOMPARE(*stored, std::optional<QString>("fetched"));
    QCOMPARE(*absent, std::nullopt);

    // A context gone before the answer is never called back.
    bool called = false;
    auto *gone = new QObject;
    keychain.fetch("ai-renaming-openai", gone, [&](std::optional<QString>) { called = true; });
    // Deleted before the event loop runs again, so the answer is still pending at this point.
    delete gone;
    std::optional<std::optional<QString>> later;
    // Waiting for this later fetch lets the loop run long enough for a wrong callback to show;
    // checking `called` at once would prove nothing.
    keychain.fetch("ai-renaming-openai", &context, [&](std::optional<QString> key) { later = key; });
    QTRY_VERIFY_WITH_TIMEOUT(later.has_value(), 20000);
    QVERIFY(!called);
    keychain.remove("ai-renaming-openai");
}

void TestKeychainHelper::withoutAKeyringKeysAreAbsent_data()
{
    QTest::addColumn<QString>("bus");
    QTest::newRow("bus without a secret service") << "bare";
    QTest::newRow("no session bus at all") << "none";
}

void TestKeychainHelper::withoutAKeyringKeysAreAbsent()
{
    QFETCH(QString, bus);
    // A bus that cannot start a keyring on demand. The probe runs in a child,
    // since a process keeps its first bus connection.
    QTemporaryDir dir;
    // Declared outside the branch so that it stays in scope until the probe has finished.
    BareSessionBus bare;
    // Nothing creates this socket in the fresh directory, so connecting to it fails.
    QString address = "unix:path=" + dir.filePath("no-such-socket");
    if (bus == "bare") {
        QVERIFY(bare.start());
        address = bare.address();
    }
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", address);
    // Any value but "fetch" selects the save, read and remove path in runProbe.
    env.insert("TIDALBYTE_KEYCHAIN_PROBE", "1");
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(probe.waitForFinished(60000));
    const QByteArray output = probe.readAllStandardOutput();
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY2(output.contains("read: absent"), output.constData());
    QVERIFY2(output.contains("keyring: unusable"), output.constData());
    QVERIFY2(!output.contains("probe-secret"), "the key must never be printed");
    // Save, read and remove all meet the missing keyring, yet together they may warn just once.
    QCOMPARE(output.count("Warning: "), 1);
}

void TestKeychainHelper::anAnsweredFetchStaysQuiet()
{
    // The child fetches the key from this test's keyring and stays past the time-out.
    KeychainHelper::shared().save("answered", "ai-renaming-openai");
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The bus address is left as inherited, unlike in the test above, so the child reaches the
    // keyring holding "answered".
    env.insert("TIDALBYTE_KEYCHAIN_PROBE", "fetch");
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(probe.waitForFinished(60000));
    // Removed ahead of the output checks, since a failing check returns at once and would leave
    // the item behind.
    KeychainHelper::shared().remove("ai-renaming-openai");
    const QByteArray output = probe.readAllStandardOutput();
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY2(output.contains("fetched: present"), output.constData());
    QVERIFY2(output.contains("keyring: usable"), output.constData());
    QVERIFY2(!output.contains("Warning: "), output.constData());
}

namespace {

const char *availabilityName(KeychainHelper::Availability availability)
{
    switch (availability) {
    case KeychainHelper::Availability::unknown:
        return "unknown";
    case KeychainHelper::Availability::usable:
        return "usable";
    case KeychainHelper::Availability::unusable:
        return "unusable";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

} // namespace

// The child of the tests above. "fetch": fetch the stored key, then wait until
// the keyring's time-out has passed; otherwise save, read, delete. Each says
// what it read and what it made of the keyring.
static int runProbe(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const KeychainHelper keychain("com.tidalbyte.ai-renaming");
    if (qgetenv("TIDALBYTE_KEYCHAIN_PROBE") == "fetch") {
        QObject context;
        keychain.fetch("ai-renaming-openai", &context, [](std::optional<QString> key) {
            // Prints the outcome, not the key. An empty optional or a different key compares
            // unequal and gives "absent".
            std::printf("fetched: %s\n", key == QString("answered") ? "present" : "absent");
            std::fflush(stdout);
        });
        // Past the keyring's ten seconds, so that a late word about it would show.
        QTimer::singleShot(11000, &app, &QCoreApplication::quit);
        // The fetch is answered through this loop, which runs on until the timer quits it even
        // when the answer comes early.
        app.exec();
        std::printf("keyring: %s\n", availabilityName(keychain.availability()));
        return 0;
    }
    keychain.save("probe-secret", "ai-renaming-openai");
    const std::optional<QString> read = keychain.read("ai-renaming-openai");
    keychain.remove("ai-renaming-openai");
    // Availability is asked for after the three calls, so it reflects what they met.
    std::printf("read: %s\nkeyring: %s\n", read ? "present" : "absent", availabilityName(keychain.availability()));
    return 0;
}

int main(int argc, char *argv[])
{
    // Decided before anything else is built: runProbe creates its own QCoreApplication, of which a
    // process may have only one, and must use the bus its parent chose.
    if (qEnvironmentVariableIsSet("TIDALBYTE_KEYCHAIN_PROBE"))
        return runProbe(argc, argv);
    QCoreApplication app(argc, argv);
    // Declared before the test object, so it is destroyed after it and outlives the keyring held
    // there.
    PrivateSessionBus bus; // our own keyring must not meet another test's
    TestKeychainHelper test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keychainhelper.moc"
