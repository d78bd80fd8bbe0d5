/*
 * Checks an OpenAI image-naming client from the outside: what it sends over HTTP and what result
 * it makes of each kind of reply. Where a server is needed, a test starts one on the loopback
 * interface, registers a canned reply for a path, and builds the provider on that server's base
 * URL. The provider's calls are asynchronous, so await blocks until the result is there, and only
 * then are the recorded requests read. The route must be in place before the call, or the request
 * would find no answer.
 */
#include "ai/openairenamingprovider.h"
#include "support/cutoffhttpserver.h"
#include "support/futurewait.h"
#include "support/loopbackhttpserver.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Lets the enum travel through a QVariant, which the "model" data column and its QFETCH need. The
// macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(OpenAIModel)

namespace {

// Sets only status and body and leaves the other fields of the reply at their defaults.
LoopbackHttpServer::Reply reply(int status, const QByteArray &body)
{
    LoopbackHttpServer::Reply r;
    r.status = status;
    r.body = body;
    return r;
}

// The authorization checks spell this value out again after "Bearer ", so a change here must be
// made there too.
const QString key = "sk-test-123";

} // namespace

// The slots share nothing but the key: each builds its own provider, and its own server where it
// needs one, so they can run alone or in any order.
class TestOpenAIRenamingProvider : public QObject
{
    Q_OBJECT
private slots:
    void connectionLostMidReplyIsANetworkError();
    void replyTable_data();
    void replyTable();
    void requestIsExact();
    void reasoningEffortFollowsTheModel_data();
    void reasoningEffortFollowsTheModel();
    void unreachableApiIsANetworkError();
    void keyIsNeverSentInTheClear();
    void verifyAPIKey_data();
    void verifyAPIKey();
};

// An empty error column stands for success, and replyTable derives from it whether a suggested
// name must be present. A failure whose text is itself empty does not fit this scheme and needs
// separate treatment there.
void TestOpenAIRenamingProvider::replyTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error"); // empty: success
    QTest::addColumn<QString>("sanitized");
    QTest::addColumn<qint64>("tokens");

    // "Golden Hour.jpg" loses its extension, goes to lower case and gets a hyphen for the space,
    // giving "golden-hour". The count is total_tokens, 87, and not prompt_tokens, 80.
    QTest::newRow("200 with usage") << 200
                                    << QByteArray(R"({"choices":[{"message":{"content":"Golden Hour.jpg"}}],)"
                                                  R"("usage":{"total_tokens":87,"prompt_tokens":80}})")
                                    << ""
                                    << "golden-hour" << qint64(87);
    // Usage is optional: without it the name is still accepted and the count is 0.
    QTest::newRow("200 without usage") << 200 << QByteArray(R"({"choices":[{"message":{"content":"cat"}}]})") << ""
                                       << "cat" << qint64(0);
    // A usage object that is present must hold total_tokens. Without it the whole reply is
    // rejected, although "cat" would have been a usable name.
    QTest::newRow("usage without total_tokens is unreadable")
        << 200 << QByteArray(R"({"choices":[{"message":{"content":"cat"}}],"usage":{"prompt_tokens":3}})")
        << "Failed to parse API response"
        << "" << qint64(0);
    // 401 and 429 map to fixed texts, and the server's own message ("bad key", "slow down") is
    // dropped.
    QTest::newRow("401") << 401 << QByteArray(R"({"error":{"message":"bad key"}})") << "Invalid API key"
                         << "" << qint64(0);
    QTest::newRow("429") << 429 << QByteArray(R"({"error":{"message":"slow down"}})") << "Rate limit exceeded"
                         << "" << qint64(0);
    // Other error statuses quote error.message after the status number.
    QTest::newRow("400 error object") << 400 << QByteArray(R"({"error":{"message":"Invalid image","type":"invalid"}})")
                                      << "API error (HTTP 400): Invalid image"
                                      << "" << qint64(0);
    // Here error is a string and not an object, so there is no message to take and the text falls
    // back to "Unknown error".
    QTest::newRow("500 plain text error is not used")
        << 500 << QByteArray(R"({"error":"boom"})") << "API error (HTTP 500): Unknown error"
        << "" << qint64(0);
    QTest::newRow("500 not json") << 500 << QByteArray("Internal") << "API error (HTTP 500): Unknown error"
                                  << "" << qint64(0);
    // Success is exactly 200, not the whole 2xx range: this body holds a readable name and is
    // still an error.
    QTest::newRow("201 is an error") << 201 << QByteArray(R"({"choices":[{"message":{"content":"cat"}}]})")
                                     << "API error (HTTP 201): Unknown error"
                                     << "" << qint64(0);
    QTest::newRow("204 is an error") << 204 << QByteArray() << "API error (HTTP 204): Unknown error"
                                     << "" << qint64(0);
    // When content is null or absent, the refusal text becomes the error word for word.
    QTest::newRow("refusal with null content")
        << 200 << QByteArray(R"({"choices":[{"message":{"content":null,"refusal":"I can't help with that."}}]})")
        << "I can't help with that."
        << "" << qint64(0);
    QTest::newRow("refusal without content")
        << 200 << QByteArray(R"({"choices":[{"message":{"refusal":"No."}}]})") << "No."
        << "" << qint64(0);
    // The refusal key exists, so its empty text is the error. replyTable finds this row by its
    // tag, so renaming it means changing the comparison there as well.
    QTest::newRow("empty content and empty refusal")
        << 200 << QByteArray(R"({"choices":[{"message":{"content":"","refusal":""}}]})") << ""
        << "" << qint64(0);
    // With no refusal key at all there is no text to pass on, so the fixed message is used, unlike
    // in the row above.
    QTest::newRow("neither content nor refusal")
        << 200 << QByteArray(R"({"choices":[{"message":{}}]})") << "Empty response from API"
        << "" << qint64(0);
    // Valid JSON with nothing in it is reported as empty, while the HTML row below is reported as
    // unparseable.
    QTest::newRow("empty choices") << 200 << QByteArray(R"({"choices":[]})") << "Empty response from API"
                                   << "" << qint64(0);
    QTest::newRow("html") << 200 << QByteArray("<html></html>") << "Failed to parse API response"
                          << "" << qint64(0);
}

void TestOpenAIRenamingProvider::replyTable()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    QFETCH(QString, sanitized);
    QFETCH(qint64, tokens);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("POST", "/v1/chat/completions", reply(status, body));
    const OpenAIRenamingProvider provider(key, OpenAIModel::gpt5Nano, server.baseUrl().toString());
    // The image is just four bytes of text, since the outcome depends on the canned reply alone.
    const AIRenamingResult result
        = await(provider.suggestName("jpeg", "image/jpeg", AIRenamingPreset::descriptive, std::nullopt));
    // One request for every row, 429 and 500 included, so a failed call is not retried.
    QCOMPARE(server.requests().size(), 1);
    // The general checks cannot cover this row: value_or would make a missing error look the same
    // as an empty one, and the empty error column would demand a suggested name.
    if (QByteArray(QTest::currentDataTag()) == "empty content and empty refusal") {
        // The empty refusal itself is the error text.
        QVERIFY(result.error.has_value());
        QCOMPARE(*result.error, QString());
        QVERIFY(!result.sanitizedName);
        return;
    }
    QCOMPARE(result.error.value_or(QString()), error);
    QCOMPARE(result.sanitizedName.value_or(QString()), sanitized);
    // A suggested name is present exactly when the row expects no error.
    QCOMPARE(result.suggestedName.has_value(), error.isEmpty());
    QCOMPARE(result.tokensUsed, tokens);
}

void TestOpenAIRenamingProvider::requestIsExact()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("POST", "/v1/chat/completions", reply(200, R"({"choices":[{"message":{"content":"x"}}]})"));
    const OpenAIRenamingProvider provider(key, OpenAIModel::gpt5Mini, server.baseUrl().toString());
    // The bytes start like a PNG but are passed as image/jpeg. The data URL below carries the type
    // it was given, so the type is not worked out from the content.
    await(provider.suggestName(QByteArray("\x89PNG", 4), "image/jpeg", AIRenamingPreset::custom, QString("Be brief.")));
    QCOMPARE(server.requests().size(), 1);
    const LoopbackHttpServer::Request request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/v1/chat/completions"));
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer sk-test-123"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    // Compared byte for byte, so key order counts. QJsonObject keeps its keys sorted, which puts
    // "messages" before "model" and "content" before "role"; a new field belongs in its
    // alphabetical place. The four image bytes 89 50 4E 47 become "iVBORw==" in base64, and the
    // custom prompt is sent as the system message.
    const QByteArray expected
        = R"({"messages":[{"content":"Be brief.","role":"system"},{"content":[{"text":"Name this image.","type":"text"},)"
          R"({"image_url":{"detail":"low","url":"data:image/jpeg;base64,iVBORw=="},"type":"image_url"}],"role":"user"}],)"
          R"("model":"gpt-5-mini","reasoning_effort":"minimal"})";
    QCOMPARE(request.body, expected);
    QVERIFY(!request.body.contains("stream"));
}

// The expected effort is fixed per model: gpt5 takes "minimal", while gpt51 takes "none". Nothing
// checks that the table is complete, so a model added to the enum needs its own row.
void TestOpenAIRenamingProvider::reasoningEffortFollowsTheModel_data()
{
    QTest::addColumn<OpenAIModel>("model");
    QTest::addColumn<QString>("effort");
    QTest::newRow("luna") << OpenAIModel::gpt6Luna << "none";
    QTest::newRow("sol") << OpenAIModel::gpt61Sol << "low";
    QTest::newRow("astra") << OpenAIModel::gpt6Astra << "low";
    QTest::newRow("nano") << OpenAIModel::gpt5Nano << "minimal";
    QTest::newRow("mini") << OpenAIModel::gpt5Mini << "minimal";
    QTest::newRow("gpt-5") << OpenAIModel::gpt5 << "minimal";
    QTest::newRow("gpt-5.1") << OpenAIModel::gpt51 << "none";
    QTest::newRow("gpt-5.2") << OpenAIModel::gpt52 << "none";
}

void TestOpenAIRenamingProvider::reasoningEffortFollowsTheModel()
{
    QFETCH(OpenAIModel, model);
    QFETCH(QString, effort);
    const OpenAIRenamingProvider provider(key, model);
    // Without a base URL argument the provider uses the public API. No request goes out in this
    // test, because chatBody only builds the JSON.
    QCOMPARE(provider.baseURL(), QString("https://api.openai.com/v1/chat/completions"));
    QCOMPARE(provider.timeoutInterval(), 15.0);
    const QJsonObject body
        = QJsonDocument::fromJson(provider.chatBody("x", "image/jpeg", AIRenamingPreset::descriptive, std::nullopt))
              .object();
    QCOMPARE(body.value("reasoning_effort").toString(), effort);
    QCOMPARE(body.value("model").toString(), AIRenaming::rawValue(model));
    // keys() returns sorted names, and the comparison fails on an extra field as well as on a
    // missing one.
    QCOMPARE(body.keys(), QStringList({"messages", "model", "reasoning_effort"}));
}

void TestOpenAIRenamingProvider::unreachableApiIsANetworkError()
{
    const OpenAIRenamingProvider provider(key, OpenAIModel::gpt5, QString("http://127.0.0.1:%1").arg(LoopbackHttpServer::closedPort()));
    const AIRenamingResult result
        = await(provider.suggestName("x", "image/jpeg", AIRenamingPreset::descriptive, std::nullopt));
    QCOMPARE(result.error.value_or(QString()), QString("Network error — check your connection"));
    // verifyAPIKey gives a plain bool, so an unreachable server looks the same as a rejected key.
    QCOMPARE(await(provider.verifyAPIKey()), false);
}

void TestOpenAIRenamingProvider::keyIsNeverSentInTheClear()
{
    // Plain HTTP to another machine would expose the key: refused before sending.
    const OpenAIRenamingProvider provider(key, OpenAIModel::gpt5, "http://api.example.invalid");
    const AIRenamingResult result
        = await(provider.suggestName("x", "image/jpeg", AIRenamingPreset::descriptive, std::nullopt));
    QCOMPARE(result.error.value_or(QString()), QString("Invalid API URL"));
    QCOMPARE(await(provider.verifyAPIKey()), false);
}

// 429 and 500 say nothing about the key itself, yet they count as not verified, just like 401.
void TestOpenAIRenamingProvider::verifyAPIKey_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("expected");
    QTest::newRow("200") << 200 << true;
    QTest::newRow("401") << 401 << false;
    QTest::newRow("429") << 429 << false;
    QTest::newRow("500") << 500 << false;
}

void TestOpenAIRenamingProvider::verifyAPIKey()
{
    QFETCH(int, status);
    QFETCH(bool, expected);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The 200 row must give true in spite of this unparseable body, which shows that the status
    // alone decides.
    server.route("GET", "/v1/models", reply(status, "not json: the body is never read"));
    const OpenAIRenamingProvider provider(key, OpenAIModel::gpt5Nano, server.baseUrl().toString());
    QCOMPARE(await(provider.verifyAPIKey()), expected);
    QCOMPARE(server.requests().size(), 1);
    const LoopbackHttpServer::Request request = server.requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.target, QByteArray("/v1/models"));
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer sk-test-123"));
    QCOMPARE(request.body, QByteArray());
}

void TestOpenAIRenamingProvider::connectionLostMidReplyIsANetworkError()
{
    CutOffHttpServer server;
    // Port 0 lets the system pick a free port, so serverPort is meaningful only after listen.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const OpenAIRenamingProvider provider(key, OpenAIModel::gpt5,
                                          QString("http://127.0.0.1:%1").arg(server.serverPort()));
    const AIRenamingResult result
        = await(provider.suggestName("x", "image/jpeg", AIRenamingPreset::descriptive, std::nullopt));
    // The text is the one for an unreachable server, not "Failed to parse API response": a reply
    // that breaks off is not handed to the parser.
    QCOMPARE(result.error.value_or(QString()), QString("Network error — check your connection"));
}

// Network calls need an event loop but no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestOpenAIRenamingProvider)
#include "tst_openairenamingprovider.moc"
