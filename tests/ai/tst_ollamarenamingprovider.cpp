/*
 * Checks OllamaRenamingProvider alone, against loopback servers that return prepared replies or
 * drop the connection. suggestName() is tested for the exact request it sends and for how each
 * kind of reply becomes a name or an error text; the model list, the connection check and the
 * loopback address test follow the same pattern. The data functions fill tables by column order,
 * with suggestionRow() and errorRow() supplying the rows for replies. Each test starts its own
 * server and waits for the provider's future with await(), so no state passes between tests.
 */
#include "ai/ollamarenamingprovider.h"
#include "support/cutoffhttpserver.h"
#include "support/futurewait.h"
#include "support/loopbackhttpserver.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Sets the content type explicitly so that tests can also send an HTML page or a body that does
// not match its type.
LoopbackHttpServer::Reply reply(int status, const QByteArray &body, const QByteArray &contentType = "application/json")
{
    LoopbackHttpServer::Reply r;
    r.status = status;
    r.body = body;
    r.headers = {{"Content-Type", contentType}};
    return r;
}

// A reply that names a file: what the model said, the name it is cleaned to and the tokens reported.
void suggestionRow(
    const char *name, const QByteArray &body, const char *suggested, const char *sanitized, qint64 tokens)
{
    // The values must follow the column order and types set in replyTable_data(). Qt Test stores a
    // plain literal as QString, so the content type, whose column is QByteArray, needs the
    // explicit conversion.
    QTest::newRow(name) << 200 << body << QByteArray("application/json") << "" << suggested << sanitized << tokens;
}

// A reply that fails with `error`.
void errorRow(const char *name,
              int status,
              const QByteArray &body,
              const char *error,
              const QByteArray &contentType = "application/json")
{
    // Zero is written as qint64 because a plain int would not match the type of the tokens column.
    QTest::newRow(name) << status << body << contentType << error << ""
                        << "" << qint64(0);
}

} // namespace

class TestOllamaRenamingProvider : public QObject
{
    Q_OBJECT
private slots:
    void connectionLostMidReplyIsUnreachable();
    void replyTable_data();
    void replyTable();
    void requestBodyIsExact();
    void customPromptChoosesTheSystemText_data();
    void customPromptChoosesTheSystemText();
    void unreachableServerNamesTheAddress();
    void addressWithABlankSendsNothing();
    void visionModels_data();
    void visionModels();
    void visionModelsAskEachModelWithItsName();
    void checkConnection_data();
    void checkConnection();
    void loopbackAddresses_data();
    void loopbackAddresses();
};

void TestOllamaRenamingProvider::replyTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("error"); // empty: success
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("sanitized");
    QTest::addColumn<qint64>("tokens");

    // The raw answer is reported unchanged, line break included, next to the cleaned name, which
    // loses its extension and capitals.
    suggestionRow("200 with usage",
                  QByteArray(R"({"choices":[{"message":{"content":"Red Fox.PNG\n"}}],)"
                             R"("usage":{"total_tokens":321}})"),
                  "Red Fox.PNG\n", "red-fox", 321);
    suggestionRow("200 without usage", QByteArray(R"({"choices":[{"message":{"content":"cat"}}]})"), "cat", "cat", 0);
    // A usage record without a total counts as 0 tokens and does not spoil the answer.
    suggestionRow("usage without total", QByteArray(R"({"choices":[{"message":{"content":"cat"}}],"usage":{}})"), "cat",
                  "cat", 0);
    // Blanks are not an empty answer. They are passed on to cleaning, which falls back to
    // "compressed-file"; only truly empty content gives the error in the rows below.
    suggestionRow("white space content goes to cleaning", QByteArray(R"({"choices":[{"message":{"content":"  "}}]})"),
                  "  ", "compressed-file", 0);
    // Only the first choice is read, so the usable "dog" in the second one does not help.
    errorRow("later choices ignored", 200,
             QByteArray(R"({"choices":[{"message":{"content":""}},{"message":{"content":"dog"}}]})"),
             "Empty response from Ollama");
    errorRow("empty choices", 200, QByteArray(R"({"choices":[]})"), "Empty response from Ollama");
    errorRow("null content", 200, QByteArray(R"({"choices":[{"message":{"content":null}}]})"),
             "Empty response from Ollama");
    errorRow("missing content", 200, QByteArray(R"({"choices":[{"message":{"role":"assistant"}}]})"),
             "Empty response from Ollama");
    // Null or absent content counts as empty, but a number there means that the reply has the
    // wrong form, so the message differs.
    errorRow("content of wrong type", 200, QByteArray(R"({"choices":[{"message":{"content":5}}]})"),
             "Failed to parse Ollama response");
    // The server's own text is dropped for a 404; the message names the configured model and the
    // command that fetches it.
    errorRow("404 gives the pull hint", 404, QByteArray(R"({"error":"whatever"})"),
             "Model \"llava:7b\" not found. Try: ollama pull llava:7b");
    errorRow("500 text error", 500, QByteArray(R"({"error":"out of memory"})"),
             "Ollama error (HTTP 500): out of memory");
    // The error may be a plain string, as in the row above, or an object with a message; both give
    // the same kind of text.
    errorRow("500 object error", 500, QByteArray(R"({"error":{"message":"model crashed"}})"),
             "Ollama error (HTTP 500): model crashed");
    errorRow("500 not json", 500, QByteArray("<html>oops</html>"), "Ollama error (HTTP 500): Unknown error",
             "text/html");
    errorRow("500 json without error", 500, QByteArray(R"({"detail":"x"})"), "Ollama error (HTTP 500): Unknown error");
    // The body holds a valid answer, yet the result is an error: 200 alone counts as success, not
    // the whole 2xx range.
    errorRow("201 is an error", 201, QByteArray(R"({"choices":[{"message":{"content":"cat"}}]})"),
             "Ollama error (HTTP 201): Unknown error");
    errorRow("204 is an error", 204, QByteArray(), "Ollama error (HTTP 204): Unknown error");
    // Another service, or a plain status page, can answer 200 as well, so the body still has to
    // parse.
    errorRow("200 html", 200, QByteArray("<html><body>Ollama is running</body></html>"),
             "Failed to parse Ollama response", "text/html");
    errorRow("200 empty body", 200, QByteArray(), "Failed to parse Ollama response");
}

// Sends one request per row and compares every field of the result. The error and the name exclude
// each other: exactly one of them is set.
void TestOllamaRenamingProvider::replyTable()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, error);
    QFETCH(QString, suggested);
    QFETCH(QString, sanitized);
    QFETCH(qint64, tokens);

    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("POST", "/v1/chat/completions", reply(status, body, contentType));
    const OllamaRenamingProvider provider(server.baseUrl().toString(), "llava:7b");
    const AIRenamingResult result
        = await(provider.suggestName("jpeg", "image/jpeg", AIRenamingPreset::descriptive, std::nullopt));
    // One request, even for the error rows: a failing status is not tried again.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(result.error.value_or(QString()), error);
    // value_or() turns an unset error into an empty string, so the line above cannot tell the two
    // apart; has_value() can.
    QCOMPARE(result.error.has_value(), !error.isEmpty());
    QCOMPARE(result.suggestedName.has_value(), error.isEmpty());
    QCOMPARE(result.suggestedName.value_or(QString()), suggested);
    QCOMPARE(result.sanitizedName.value_or(QString()), sanitized);
    QCOMPARE(result.tokensUsed, tokens);
}

// Compares the whole body byte for byte, so a change to the prompt text, the field names or the
// stream flag shows up here. The prompt passed in must not appear, because the preset is not the
// custom one.
void TestOllamaRenamingProvider::requestBodyIsExact()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("POST", "/v1/chat/completions", reply(200, R"({"choices":[{"message":{"content":"x"}}]})"));
    const OllamaRenamingProvider provider(server.baseUrl().toString(), "llava");
    await(provider.suggestName(QByteArray("\xff\xd8\xff\x01", 4), "image/jpeg", AIRenamingPreset::short_,
                               QString("ignored for this preset")));
    QCOMPARE(server.requests().size(), 1);
    const LoopbackHttpServer::Request request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/v1/chat/completions"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    // A local Ollama server gets no credentials.
    QVERIFY(!request.headers.contains("authorization"));
    // The keys are in alphabetical order at each level, which is how Qt's JSON classes write them,
    // so the text is stable. The image bytes ff d8 ff 01 become "/9j/AQ==" in base64.
    const QByteArray expected
        = R"({"messages":[{"content":"You are a file naming assistant. Always respond in English. Return ONLY the )"
          R"(filename without extension and without quotes. Create a short 2-3 word filename in kebab-case. Example: )"
          R"(beach-sunset","role":"system"},{"content":[{"text":"Name this image.","type":"text"},)"
          R"({"image_url":{"url":"data:image/jpeg;base64,/9j/AQ=="},"type":"image_url"}],"role":"user"}],)"
          R"("model":"llava","stream":false})";
    QCOMPARE(request.body, expected);
}

void TestOllamaRenamingProvider::customPromptChoosesTheSystemText_data()
{
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("systemContent");
    // Taken from the same function the provider's presets rely on, so the row does not repeat the
    // text.
    const QString base = AIRenaming::systemPrompt(AIRenamingPreset::custom);
    QTest::newRow("given") << true << "Use Dutch words."
                           << "Use Dutch words.";
    // An empty prompt that was given is used as it is; only an absent one falls back to the
    // preset's text.
    QTest::newRow("given empty") << true << ""
                                 << "";
    QTest::newRow("absent") << false << "" << base;
}

void TestOllamaRenamingProvider::customPromptChoosesTheSystemText()
{
    QFETCH(bool, given);
    QFETCH(QString, prompt);
    QFETCH(QString, systemContent);
    // Nothing is sent to this address: chatBody() only builds the request body.
    const OllamaRenamingProvider provider("http://127.0.0.1:1", "m");
    const QJsonObject body
        = QJsonDocument::fromJson(provider.chatBody("x", "image/jpeg", AIRenamingPreset::custom,
                                                    given ? std::optional<QString>(prompt) : std::nullopt))
              .object();
    const QJsonObject system = body.value("messages").toArray().at(0).toObject();
    QCOMPARE(system.value("role").toString(), QString("system"));
    QCOMPARE(system.value("content").toString(), systemContent);
    // toString() gives an empty string for an absent value too, so without this check the "given
    // empty" row would pass with no content field at all.
    QVERIFY(system.value("content").isString());
}

// Covers two ways to get no answer: a port where nothing listens, and a server that accepts the
// request and hangs up.
void TestOllamaRenamingProvider::unreachableServerNamesTheAddress()
{
    const QString address = QString("http://127.0.0.1:%1").arg(LoopbackHttpServer::closedPort());
    const OllamaRenamingProvider provider(address, "llava");
    const AIRenamingResult result
        = await(provider.suggestName("x", "image/jpeg", AIRenamingPreset::descriptive, std::nullopt));
    // The address appears as it was configured, so the user can spot a wrong host or port.
    QCOMPARE(result.error.value_or(QString()), "Can't reach Ollama at " + address + ". Is it running?");
    QVERIFY(!result.sanitizedName);
    QCOMPARE(result.tokensUsed, qint64(0));
    // A server that drops the connection without answering is unreachable too.
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Reply drop;
    drop.closeWithoutReply = true;
    server.route("POST", "/v1/chat/completions", drop);
    const OllamaRenamingProvider dropping(server.baseUrl().toString(), "llava");
    QVERIFY(await(dropping.suggestName("x", "image/jpeg", AIRenamingPreset::descriptive, std::nullopt))
                .error.value_or(QString())
                .startsWith("Can't reach Ollama at "));
}

// The server is really listening, so a request sent in spite of the blank would be counted. Each
// call reports the bad address in its own way: an error text, an empty list and false.
void TestOllamaRenamingProvider::addressWithABlankSendsNothing()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    const QString address = QString("http://127.0.0.1:%1/my path").arg(server.port());
    const OllamaRenamingProvider provider(address, "llava");
    const AIRenamingResult result
        = await(provider.suggestName("x", "image/jpeg", AIRenamingPreset::descriptive, std::nullopt));
    QCOMPARE(result.error.value_or(QString()), QString("Invalid Ollama URL"));
    QCOMPARE(await(provider.fetchVisionModels()), QStringList());
    QCOMPARE(await(provider.checkConnection()), false);
    // Gives a stray request time to arrive; counting at once could miss one still on its way.
    QTest::qWait(50);
    QCOMPARE(server.requests().size(), 0);
}

void TestOllamaRenamingProvider::visionModels_data()
{
    QTest::addColumn<int>("tagsStatus");
    QTest::addColumn<QByteArray>("tags");
    QTest::addColumn<QStringList>("vision"); // models whose /api/show lists "vision"
    QTest::addColumn<QStringList>("expected");
    const QByteArray three = R"({"models":[{"name":"zeta"},{"name":"Bakllava"},{"name":"alpha"}]})";
    // The result is sorted by name and does not keep the order of the server's list.
    QTest::newRow("two of three see") << 200 << three << QStringList {"zeta", "alpha"} << QStringList {"alpha", "zeta"};
    // If no model reports vision, all of them are offered, so that the user still has a choice.
    // The sort is by character code, which puts "Bakllava" before "alpha".
    QTest::newRow("none sees: all, capitals first")
        << 200 << three << QStringList {} << QStringList {"Bakllava", "alpha", "zeta"};
    QTest::newRow("no models") << 200 << QByteArray(R"({"models":[]})") << QStringList {} << QStringList {};
    QTest::newRow("not a tags record") << 200 << QByteArray(R"({"error":"x"})") << QStringList {} << QStringList {};
    // An entry without a name is left out, also from the list that is used when no model sees.
    QTest::newRow("model without a name")
        << 200 << QByteArray(R"({"models":[{"size":1}]})") << QStringList {} << QStringList {};
    // The list is read from the body whatever the status is, unlike in checkConnection(), where
    // the status decides.
    QTest::newRow("status is not examined")
        << 500 << QByteArray(R"({"models":[{"name":"llava"}]})") << QStringList {"llava"} << QStringList {"llava"};
}

// Serves the model list on one route and each model's capabilities on another, and compares the
// list that fetchVisionModels() builds from both.
void TestOllamaRenamingProvider::visionModels()
{
    QFETCH(int, tagsStatus);
    QFETCH(QByteArray, tags);
    QFETCH(QStringList, vision);
    QFETCH(QStringList, expected);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("GET", "/api/tags", reply(tagsStatus, tags));
    server.route("POST", "/api/show", [vision](const LoopbackHttpServer::Request &request) {
        const QString name = QJsonDocument::fromJson(request.body).object().value("model").toString();
        // A capability spelled with a capital letter does not count.
        const QByteArray capabilities
            = vision.contains(name) ? R"(["completion","vision"])" : R"(["completion","Vision"])";
        LoopbackHttpServer::Reply r;
        r.body = R"({"capabilities":)" + capabilities + "}";
        // Answers arrive out of order: the first listed model answers last.
        r.delayMs = name == "zeta" ? 150 : 0;
        return r;
    });
    // The provider's own model is empty here, as listing does not depend on it.
    const OllamaRenamingProvider provider(server.baseUrl().toString(), "");
    QCOMPARE(await(provider.fetchVisionModels()), expected);
}

// Looks at the requests themselves: one GET for the list, then a POST per model with that model's
// name as the only field.
void TestOllamaRenamingProvider::visionModelsAskEachModelWithItsName()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("GET", "/api/tags", reply(200, R"({"models":[{"name":"llava:13b"},{"name":"gemma3"}]})"));
    LoopbackHttpServer::Reply fails;
    fails.closeWithoutReply = true;
    server.route("POST", "/api/show", [](const LoopbackHttpServer::Request &request) {
        LoopbackHttpServer::Reply r;
        if (request.body.contains("gemma3"))
            r.closeWithoutReply = true; // a failed information request counts as not seeing
        else
            r.body = R"({"capabilities":["vision"]})";
        return r;
    });
    const OllamaRenamingProvider provider(server.baseUrl().toString(), "unused");
    // The lost reply removes gemma3 alone; it neither fails the whole call nor triggers the list
    // of all models, because llava:13b does see.
    QCOMPARE(await(provider.fetchVisionModels()), QStringList {"llava:13b"});
    QStringList showBodies;
    for (const auto &request : server.requests()) {
        if (request.target == "/api/show") {
            QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
            showBodies << QString::fromUtf8(request.body);
        }
    }
    // Qt's HTTP layer itself sends a request again once when the connection closes unanswered.
    showBodies.removeDuplicates();
    // The order in which the models are asked is not part of the rule, so the bodies are sorted
    // before comparing.
    showBodies.sort();
    QCOMPARE(showBodies, QStringList({R"({"model":"gemma3"})", R"({"model":"llava:13b"})"}));
    QCOMPARE(server.requests().first().method, QByteArray("GET"));
    QCOMPARE(server.requests().first().body, QByteArray());
}

void TestOllamaRenamingProvider::checkConnection_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("expected");
    QTest::newRow("200") << 200 << true;
    QTest::newRow("404") << 404 << false;
    QTest::newRow("500") << 500 << false;
}

// Only the status counts: the body is not JSON, and 200 still gives true.
void TestOllamaRenamingProvider::checkConnection()
{
    QFETCH(int, status);
    QFETCH(bool, expected);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("GET", "/api/tags", reply(status, "not even json"));
    QCOMPARE(await(OllamaRenamingProvider(server.baseUrl().toString(), "").checkConnection()), expected);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().target, QByteArray("/api/tags"));
    const QString closed = QString("http://127.0.0.1:%1").arg(LoopbackHttpServer::closedPort());
    // With no server at all the answer is also false, not an error.
    QCOMPARE(await(OllamaRenamingProvider(closed, "").checkConnection()), false);
}

// The whole 127 range counts as loopback, not just 127.0.0.1. A name counts only if the host is
// exactly "localhost", so "localhost.example.com" does not, and text without a host gives false.
void TestOllamaRenamingProvider::loopbackAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loopback");
    QTest::newRow("default") << "http://127.0.0.1:11434" << true;
    QTest::newRow("localhost") << "http://localhost:11434" << true;
    QTest::newRow("ipv6") << "http://[::1]:11434" << true;
    QTest::newRow("other 127 address") << "http://127.0.0.2:11434" << true;
    QTest::newRow("lan") << "http://192.168.1.20:11434" << false;
    QTest::newRow("named host") << "http://gpu-box:11434" << false;
    QTest::newRow("localhost as subdomain") << "http://localhost.example.com" << false;
    QTest::newRow("garbage") << "not a url" << false;
}

void TestOllamaRenamingProvider::loopbackAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, loopback);
    QCOMPARE(OllamaRenamingProvider::isLoopbackAddress(address), loopback);
}

// A reply that breaks off must give the same message as a closed port, not the one for a reply
// that cannot be parsed.
void TestOllamaRenamingProvider::connectionLostMidReplyIsUnreachable()
{
    CutOffHttpServer server;
    // Port 0 lets the system pick a free one, which serverPort() then reports, so parallel test
    // runs do not collide.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const QString address = QString("http://127.0.0.1:%1").arg(server.serverPort());
    const AIRenamingResult result = await(
        OllamaRenamingProvider(address, "llava").suggestName("x", "image/jpeg", AIRenamingPreset::descriptive, {}));
    QCOMPARE(result.error.value_or(QString()), "Can't reach Ollama at " + address + ". Is it running?");
}

// Provides an application object without a display; the network classes need its event loop.
QTEST_GUILESS_MAIN(TestOllamaRenamingProvider)
#include "tst_ollamarenamingprovider.moc"
