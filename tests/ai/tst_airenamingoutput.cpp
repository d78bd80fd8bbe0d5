/*
 * Runs finished jobs with real output files through AIRenamingManager while a loopback HTTP server
 * plays the model, then checks the file on disk, the job's state, the request sent and the
 * clipboard. init() gives each test row its own folder, settings file, manager and server, with
 * Ollama selected. A test then sets the server's answer, usually with useOllama(), builds a job
 * with makeFinishedJob() and waits for the result in rename(). The keyring is shared by the whole
 * run, so a key stored by one test has to be taken out again. The last two tests call the
 * thumbnail and move functions directly, without a job.
 */
#include "ai/airenamingmanager.h"
#include "ai/outputclipboard.h"
#include "core/filehelpers.h"
#include "jobs/job.h"
#include "platform/defaults.h"
#include "platform/fileattributes.h"
#include "platform/keychainhelper.h"
#include "support/fixtures.h"
#include "support/loopbackhttpserver.h"
#include "support/privatesessionbus.h"
#include "support/testkeyring.h"

#include <QBuffer>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Holds the clipboard in memory. Tests fill `urls` directly, which leaves `writes` at 0, so a
// nonzero count means that the manager itself wrote. Comparing the list alone could not tell a
// rewrite with equal content from no write at all.
class FakeClipboard : public OutputClipboard
{
public:
    QList<QUrl> fileUrls() const override { return urls; }
    void writeFileUrls(const QList<QUrl> &written) override
    {
        urls = written;
        ++writes;
    }
    QList<QUrl> urls;
    int writes = 0;
};

// Wraps `content` in the chat completions shape, as choices[0].message.content plus a token count.
// Both the Ollama and the OpenAI tests use it, as both are served on the same path here.
QByteArray chatReply(const QString &content)
{
    QJsonObject message {{"role", "assistant"}, {"content", content}};
    QJsonObject reply {{"choices", QJsonArray {QJsonObject {{"message", message}}}},
                       {"usage", QJsonObject {{"total_tokens", 42}}}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

QUrl fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

} // namespace

class TestAIRenamingOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void jobsThatAreNeverRenamed_data();
    void jobsThatAreNeverRenamed();
    void renamesAWebPOutput();
    void renamesThroughOpenAI();
    void avifOutputKeepsItsExtension();
    void modelAnswers_data();
    void modelAnswers();
    void failedRequestShowsTheError();
    void nameTakenBeforeTheMoveIsNeverOverwritten();
    void outputGoneDuringTheRequest();
    void unreadableOutputEndsSilently();
    void clipboardRules_data();
    void clipboardRules();
    void thumbnailIsSmallUprightAndOnWhite();
    void moveNeverReplaces();

private:
    // A finished image job whose output (a real file of `outputName`'s format) exists.
    std::shared_ptr<Job> makeFinishedJob(const QString &outputExtension = "webp", QSize size = {96, 64});
    // Nullopt means either that the manager renamed nothing or that the wait ran out, so tests
    // that expect no rename also check the job's state.
    std::optional<QUrl> rename(const std::shared_ptr<Job> &job, AIRenamingManager::QueueOutputs outputs = {});
    // With status 200, `content` is the model's answer; with any other status it is the raw reply
    // body.
    void useOllama(const QString &content, int status = 200);

    // Started once in initTestCase() and kept for all tests, unlike the settings, manager and
    // server below, which init() makes anew.
    TestKeyring m_keyring;
    QTemporaryDir m_dir;
    QString m_work;
    std::unique_ptr<Defaults> m_defaults;
    KeychainHelper m_keychain {"com.tidalbyte.ai-renaming"};
    std::unique_ptr<AIRenamingManager> m_manager;
    std::unique_ptr<LoopbackHttpServer> m_server;
    FakeClipboard m_clipboard;
    // Counts calls of init(), not jobs. Qt Test calls init() before each data row, so every row
    // gets its own folder (case1, case2 and so on) and no output name can collide with a file left
    // by an earlier row.
    int m_jobCounter = 0;
};

// A failure here makes Qt Test skip all the test functions, so none of them runs without the
// keyring.
void TestAIRenamingOutput::initTestCase()
{
    QString error;
    QVERIFY2(m_keyring.start(&error), qPrintable(error));
}

void TestAIRenamingOutput::init()
{
    m_work = m_dir.filePath(QString("case%1").arg(++m_jobCounter));
    QVERIFY(QDir().mkpath(m_work));
    m_defaults = std::make_unique<Defaults>(m_work + "/tidalbyte.conf");
    m_manager = std::make_unique<AIRenamingManager>(*m_defaults, m_keychain);
    // Assigning in place empties the list and sets the write count to 0, while the object's
    // address, which the manager is given next, stays the same.
    m_clipboard = FakeClipboard();
    m_manager->setClipboard(&m_clipboard);
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->listen());
    m_manager->setAIRenamingEnabled(true);
    m_manager->setProviderTypeRaw("ollama");
    // The added slash must not end up doubled in the request: useOllama() routes exactly
    // /v1/chat/completions, and the renames succeed with this base address.
    m_manager->setOllamaBaseURL(m_server->baseUrl().toString() + "/");
    m_manager->setOllamaModel("llava");
}

void TestAIRenamingOutput::cleanup()
{
    // The keyring outlives the test, so the key stored by renamesThroughOpenAI() would otherwise
    // still be there for the tests after it.
    m_keychain.remove("ai-renaming-openai");
    // The manager was built on *m_defaults and uses the server's address, so it goes first and the
    // settings go last.
    m_manager.reset();
    m_server.reset();
    m_defaults.reset();
}

// Builds the job from a PNG input, lets the job work out its output path, then puts a real image
// there. With the default "webp" this gives "Holiday Photo-small.webp" in the job's output folder:
// the input's base name, the suffix and the new extension.
std::shared_ptr<Job> TestAIRenamingOutput::makeFinishedJob(const QString &outputExtension, QSize size)
{
    const QString input = Fixtures::makeImage(m_work, "Holiday Photo.png", size);
    OutputType::Image options;
    // Any extension but "webp" selects `same`, which keeps the input's format. That is why callers
    // pass "png" for an output that is not converted.
    options.imageFormat = outputExtension == "webp" ? ImageFormat::webp : ImageFormat::same;
    auto job
        = Job::create(fileUrl(input), OutputType(options), OutputFolder::nested, QString(), "out", "-small", false);
    job->prepareForRun(); // makes the output folder, as a run does
    const QFileInfo output(job->outputFileURL().toLocalFile());
    QFile::remove(output.filePath());
    const QString written
        = Fixtures::makeImage(output.absolutePath(), output.completeBaseName() + "." + outputExtension, size, true);
    // Points the job at the file really written, so that the rename works on a path that exists.
    job->setOutputFileURL(fileUrl(written));
    return job;
}

// Starts the rename and waits up to 60 seconds for it. `outputs` yields the outputs of the job's
// queue, which matters for the clipboard rules alone; most tests leave it empty.
std::optional<QUrl> TestAIRenamingOutput::rename(const std::shared_ptr<Job> &job,
                                                 AIRenamingManager::QueueOutputs outputs)
{
    QFuture<std::optional<QUrl>> future = m_manager->renameOutput(job, std::move(outputs));
    // qWaitFor keeps processing events while it waits. Asking the future for its result straight
    // away would block this thread, and network events handled on it would never arrive.
    if (!QTest::qWaitFor([&]() { return future.isFinished(); }, 60000))
        return std::nullopt;
    return future.result();
}

void TestAIRenamingOutput::useOllama(const QString &content, int status)
{
    LoopbackHttpServer::Reply reply;
    reply.status = status;
    // Error bodies go out unwrapped because the provider reads the message from the body's own
    // "error" field.
    reply.body = status == 200 ? chatReply(content) : content.toUtf8();
    m_server->route("POST", "/v1/chat/completions", reply);
}

void TestAIRenamingOutput::jobsThatAreNeverRenamed_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("switch off") << "off";
    QTest::newRow("video output") << "video";
    QTest::newRow("job error") << "error";
    QTest::newRow("kept original in place") << "kept";
    QTest::newRow("no Ollama model") << "no model";
    QTest::newRow("OpenAI without a key") << "no key";
    QTest::newRow("provider without a back end") << "anthropic";
}

// Each row breaks one precondition of renaming. The manager must then finish with nullopt before
// it shows any state on the job or contacts the server.
void TestAIRenamingOutput::jobsThatAreNeverRenamed()
{
    QFETCH(QString, situation);
    // A usable answer is ready, so a row whose check did not work would show up as a real rename
    // instead of a failed request.
    useOllama("should-not-be-used");
    std::shared_ptr<Job> job = makeFinishedJob();
    if (situation == "off") {
        m_manager->setAIRenamingEnabled(false);
    } else if (situation == "video") {
        // Replaces the image job made above; the rest of the test then looks at the video job.
        const QString clip = Fixtures::makeVideo(m_work, "clip.mp4", 0.2, {64, 48}, 0);
        job = Job::create(fileUrl(clip), OutputType(OutputType::Video {}), OutputFolder::nested, QString(), "out",
                          QString(), false);
        job->prepareForRun();
        Fixtures::makeImage(QFileInfo(job->outputFileURL().toLocalFile()).absolutePath(), "unused.png");
    } else if (situation == "error") {
        job->setFailure(Failure {FailureKind::other, QString("Compression failed")});
    } else if (situation == "kept") {
        // The output is now the input itself, so a rename here would change the name of the user's
        // original file.
        job->setKeptOriginal(true);
        job->setOutputFileURL(job->inputFileURL());
    } else if (situation == "no model") {
        m_manager->setOllamaModel("");
    } else if (situation == "no key") {
        m_manager->setProviderTypeRaw("openai");
    } else if (situation == "anthropic") {
        m_manager->setProviderTypeRaw("anthropic");
        // With a key stored, a lack of credentials cannot be what stops this row; the provider
        // itself has to be refused.
        m_manager->setAPIKey("anthropic-key", AIRenamingProviderType::anthropic);
    }
    const QUrl before = job->outputFileURL();
    QSignalSpy changed(m_manager.get(), &AIRenamingManager::jobRenamingChanged);
    QCOMPARE(rename(job), std::nullopt);
    QCOMPARE(changed.count(), 0); // no AI state at all
    QCOMPARE(job->isAIRenaming(), false);
    QCOMPARE(job->aiRenamedName(), std::nullopt);
    QCOMPARE(job->aiRenamingError(), std::nullopt);
    QCOMPARE(job->outputFileURL(), before);
    QCOMPARE(m_server->requests().size(), 0);
    // cleanup() removes only the OpenAI entry, so the Anthropic key is blanked here.
    m_manager->setAPIKey("", AIRenamingProviderType::anthropic);
}

// Follows one successful rename through everything it touches: the file, its attribute, the job,
// the signals and the request body.
void TestAIRenamingOutput::renamesAWebPOutput()
{
    // Capitals, blanks, an extension and a line break are all in the answer, and all must be
    // cleaned away: the expected base name is "red-fox-in-snow", with the output's own extension
    // put back once.
    useOllama("Red Fox In Snow.webp\n");
    std::shared_ptr<Job> job = makeFinishedJob("webp", {900, 600});
    const QString oldPath = job->outputFileURL().toLocalFile();
    const QString oldName = QFileInfo(oldPath).fileName();
    QCOMPARE(oldName, QString("Holiday Photo-small.webp"));
    QFile original(oldPath);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray content = original.readAll();
    original.close();

    QSignalSpy changed(m_manager.get(), &AIRenamingManager::jobRenamingChanged);
    bool sawRenamingState = false;
    // The spy counts signals but does not record what the job looked like. This handler reads the
    // state while the signal is being emitted, since it is back to false once rename() returns.
    connect(m_manager.get(), &AIRenamingManager::jobRenamingChanged, this,
            [&](const std::shared_ptr<Job> &changedJob) { sawRenamingState |= changedJob->isAIRenaming(); });
    const std::optional<QUrl> renamed = rename(job);

    const QString newPath = QFileInfo(oldPath).absolutePath() + "/red-fox-in-snow.webp";
    QCOMPARE(renamed, std::optional<QUrl>(fileUrl(newPath)));
    QVERIFY(!QFile::exists(oldPath));
    QFile moved(newPath);
    QVERIFY(moved.open(QIODevice::ReadOnly));
    QCOMPARE(moved.readAll(), content); // the same file, only its name changed
    // The name before the rename is kept in an extended attribute of the moved file. It is the
    // output's old name with the suffix, not the input's name.
    QCOMPARE(FileAttributes::value(newPath, "com.tidalbyte.originalFilename"),
             std::optional<QByteArray>(oldName.toUtf8()));
    QCOMPARE(job->outputFileURL(), fileUrl(newPath));
    QCOMPARE(job->aiRenamedName(), std::optional<QString>("red-fox-in-snow"));
    QCOMPARE(job->aiRenamingError(), std::nullopt);
    QCOMPARE(job->isAIRenaming(), false);
    QVERIFY(sawRenamingState);
    // One signal when the renaming state starts and one when it ends.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_clipboard.writes, 0); // copying outputs is off

    // What reached the model: a JPEG thumbnail within 512 pixels, never the output itself.
    QCOMPARE(m_server->requests().size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(m_server->requests().first().body).object();
    QCOMPARE(body.value("model").toString(), QString("llava"));
    QCOMPARE(body.value("messages").toArray().at(0).toObject().value("content").toString(),
             AIRenaming::systemPrompt(AIRenamingPreset::descriptive));
    // The second message is the user's; its content is an array with the text at index 0 and the
    // image at index 1.
    const QString url = body.value("messages")
                            .toArray()
                            .at(1)
                            .toObject()
                            .value("content")
                            .toArray()
                            .at(1)
                            .toObject()
                            .value("image_url")
                            .toObject()
                            .value("url")
                            .toString();
    QVERIFY(url.startsWith("data:image/jpeg;base64,"));
    QByteArray jpeg = QByteArray::fromBase64(url.mid(QString("data:image/jpeg;base64,").size()).toLatin1());
    QBuffer buffer(&jpeg);
    QImageReader reader(&buffer, "jpeg");
    // The output is 900 by 600, so the longer side is scaled by 512/900 and the shorter one
    // becomes 600 * 512 / 900 = 341.3, cut to 341.
    QCOMPARE(reader.size(), QSize(512, 341));
}

// Checks what differs from the Ollama path: the key sent as a bearer token, the chosen model and
// the extra reasoning field.
void TestAIRenamingOutput::renamesThroughOpenAI()
{
    LoopbackHttpServer::Reply reply;
    reply.body = chatReply("Harbour at dusk");
    m_server->route("POST", "/v1/chat/completions", reply);
    // Written straight to the settings store, so the key name used here has to match the one the
    // manager reads.
    m_defaults->setValue("aiRenaming_openaiBaseURL", m_server->baseUrl().toString());
    m_manager->setProviderTypeRaw("openai");
    m_manager->setOpenaiModelRaw("gpt-5.1");
    m_manager->setAPIKey("sk-from-keyring", AIRenamingProviderType::openai);
    m_manager->setPresetRaw("custom");
    // An empty prompt counts as a stored prompt. It must not fall back to the preset's built-in
    // text, as the last check shows.
    m_manager->setCustomPrompt("");
    std::shared_ptr<Job> job = makeFinishedJob("png");
    const std::optional<QUrl> renamed = rename(job);
    QVERIFY(renamed);
    QCOMPARE(renamed->fileName(), QString("harbour-at-dusk.png"));
    const LoopbackHttpServer::Request request = m_server->requests().first();
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer sk-from-keyring"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(body.value("model").toString(), QString("gpt-5.1"));
    QCOMPARE(body.value("reasoning_effort").toString(), QString("none"));
    // The custom preset with an empty stored prompt sends an empty system message.
    QCOMPARE(body.value("messages").toArray().at(0).toObject().value("content").toString(), QString(""));
}

void TestAIRenamingOutput::avifOutputKeepsItsExtension()
{
    // Qt reads no AVIF here: the thumbnail must still be made, or AVIF outputs would never be renamed.
    useOllama("Mountain Lake");
    std::shared_ptr<Job> job = makeFinishedJob("png", {80, 60});
    const QString png = job->outputFileURL().toLocalFile();
    const QString avif = QFileInfo(png).absolutePath() + "/Holiday Photo-small.avif";
    // Needs ffmpeg with the libaom-av1 encoder on the machine. The PNG output is encoded as a
    // single still picture, then removed so that the AVIF is the job's only output.
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-i", png, "-c:v", "libaom-av1", "-still-picture",
                           "1", "-cpu-used", "8", avif}));
    QFile::remove(png);
    // The job must follow the swap, or the rename would look for the PNG that was just deleted.
    job->setOutputFileURL(fileUrl(avif));
    const std::optional<QUrl> renamed = rename(job);
    QVERIFY(renamed);
    QCOMPARE(renamed->fileName(), QString("mountain-lake.avif"));
    QCOMPARE(FileAttributes::value(renamed->toLocalFile(), "com.tidalbyte.originalFilename"),
             std::optional<QByteArray>("Holiday Photo-small.avif"));
}

void TestAIRenamingOutput::modelAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QVariant>("maxLength"); // stored aiRenaming_maxFilenameLength, invalid for none
    QTest::addColumn<QString>("currentName"); // the output's name before the rename, empty for the job's own
    QTest::addColumn<QString>("newName");
    // Dots and slashes are dropped rather than read as a path, so "../../etc/passwd" becomes
    // "etcpasswd" beside the old output.
    QTest::newRow("path traversal stays in the folder") << "../../etc/passwd" << QVariant() << ""
                                                        << "etcpasswd.webp";
    // Nothing is left after cleaning, so the fixed fallback name is used.
    QTest::newRow("white space only") << "   " << QVariant() << ""
                                      << "compressed-file.webp";
    // The output itself already occupies "sunset.webp", so the name counts as taken and gets the
    // suffix "-1".
    QTest::newRow("same as the current name") << "Sunset" << QVariant() << "sunset.webp"
                                              << "sunset-1.webp";
    // "a-very-long-descript" is exactly 20 characters; the cut may fall inside a word, and the
    // extension is not part of the limit.
    QTest::newRow("user limit applies") << "a very long description of a red fox running" << QVariant(20) << ""
                                        << "a-very-long-descript.webp";
    // 100 letters of three UTF-8 bytes each: more than a Linux file name holds (255 bytes).
    QTest::newRow("long name in a wide script fits the file system")
        << QString(100, QChar(0x732B)) << QVariant() << "" << QString(81, QChar(0x732B)) + ".webp";
    // -5 gives the same 20 characters as the row with limit 20, so a value below the range is
    // raised and does not cut the name to nothing.
    QTest::newRow("negative limit is clamped") << "a very long description of a red fox running" << QVariant(-5) << ""
                                               << "a-very-long-descript.webp";
}

// Renames one output per row. The 81 letters expected for the wide script take 81 * 3 = 243 bytes,
// and with ".webp" 248, which stays below the 255 a file name can have.
void TestAIRenamingOutput::modelAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QVariant, maxLength);
    QFETCH(QString, currentName);
    QFETCH(QString, newName);
    // An invalid variant leaves the setting unwritten, so the row runs with the manager's default
    // limit.
    if (maxLength.isValid())
        m_defaults->setValue("aiRenaming_maxFilenameLength", maxLength);
    useOllama(answer);
    std::shared_ptr<Job> job = makeFinishedJob();
    const QString folder = QFileInfo(job->outputFileURL().toLocalFile()).absolutePath();
    if (!currentName.isEmpty()) {
        // Both the file and the job's URL have to change, or the manager would look for the output
        // under its old name.
        QVERIFY(QFile::rename(job->outputFileURL().toLocalFile(), folder + "/" + currentName));
        job->setOutputFileURL(fileUrl(folder + "/" + currentName));
    }
    const std::optional<QUrl> renamed = rename(job);
    QVERIFY(renamed);
    QCOMPARE(QFileInfo(renamed->toLocalFile()).absolutePath(), folder);
    QCOMPARE(renamed->fileName(), newName);
    QVERIFY(QFile::exists(renamed->toLocalFile()));
}

// A failed request leaves the file and the job's URL as they were and puts the provider's message
// on the job, where the user can see it.
void TestAIRenamingOutput::failedRequestShowsTheError()
{
    useOllama(R"({"error":"model requires more system memory"})", 500);
    std::shared_ptr<Job> job = makeFinishedJob();
    const QUrl before = job->outputFileURL();
    QCOMPARE(rename(job), std::nullopt);
    QCOMPARE(job->aiRenamingError(),
             std::optional<QString>("Ollama error (HTTP 500): model requires more system memory"));
    QCOMPARE(job->isAIRenaming(), false);
    QCOMPARE(job->outputFileURL(), before);
    QVERIFY(QFile::exists(before.toLocalFile()));

    // An empty answer is the back end's error, never a rename.
    m_server->clearRequests();
    useOllama("");
    std::shared_ptr<Job> second = makeFinishedJob();
    QCOMPARE(rename(second), std::nullopt);
    QCOMPARE(second->aiRenamingError(), std::optional<QString>("Empty response from Ollama"));
}

// Covers the gap between choosing a free name and moving the file to it.
void TestAIRenamingOutput::nameTakenBeforeTheMoveIsNeverOverwritten()
{
    useOllama("sunset");
    std::shared_ptr<Job> job = makeFinishedJob();
    const QString oldPath = job->outputFileURL().toLocalFile();
    QString taken;
    // The hook runs after the target name is chosen and before the move. Creating the file there
    // means the name was free when picked but is taken when the move happens, so only a move that
    // refuses to replace can keep it.
    m_manager->setBeforeMoveHook([&taken](const QString &target) {
        taken = target;
        QFile file(target);
        file.open(QIODevice::WriteOnly);
        file.write("someone else's file");
    });
    QCOMPARE(rename(job), std::nullopt);
    QCOMPARE(QFileInfo(taken).fileName(), QString("sunset.webp"));
    // The move fails with the system's "File exists" text. The manager reports that and does not
    // try another name such as "sunset-1.webp".
    QCOMPARE(job->aiRenamingError(), std::optional<QString>("Failed to rename: File exists"));
    QCOMPARE(job->isAIRenaming(), false);
    QCOMPARE(job->outputFileURL(), fileUrl(oldPath));
    QFile other(taken);
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("someone else's file"));
    QVERIFY(QFile::exists(oldPath));
}

// A deleted output is the user's own doing, so the rename ends without an error, although the
// request had already been sent and answered.
void TestAIRenamingOutput::outputGoneDuringTheRequest()
{
    std::shared_ptr<Job> job = makeFinishedJob();
    const QString path = job->outputFileURL().toLocalFile();
    m_server->route("POST", "/v1/chat/completions", [path](const LoopbackHttpServer::Request &) {
        QFile::remove(path); // the user deleted it while the model was thinking
        LoopbackHttpServer::Reply reply;
        reply.body = chatReply("whatever");
        return reply;
    });
    QSignalSpy changed(m_manager.get(), &AIRenamingManager::jobRenamingChanged);
    QCOMPARE(rename(job), std::nullopt);
    QCOMPARE(job->aiRenamingError(), std::nullopt);
    QCOMPARE(job->isAIRenaming(), false);
    // The state was shown and then taken back, so the job does not stay marked as renaming.
    QCOMPARE(changed.count(), 2);
    // Neither the old name nor one made from "whatever" may exist: nothing is created in place of
    // the deleted file.
    QVERIFY(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).isEmpty());
}

// The output keeps its path and extension, but its bytes are not an image, so no thumbnail can be
// made. That happens before the request, which is why the server sees none and the job shows no
// error.
void TestAIRenamingOutput::unreadableOutputEndsSilently()
{
    useOllama("never-asked");
    std::shared_ptr<Job> job = makeFinishedJob();
    QFile file(job->outputFileURL().toLocalFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not an image at all");
    // Closing writes the buffered text to disk; until then the manager could read an empty file.
    file.close();
    QCOMPARE(rename(job), std::nullopt);
    QCOMPARE(job->aiRenamingError(), std::nullopt);
    QCOMPARE(job->isAIRenaming(), false);
    QCOMPARE(m_server->requests().size(), 0);
}

// In these rows the clipboard is updated only if the setting is on, the clipboard holds something
// and every URL on it is an output of the job's own queue. One foreign URL is enough to leave it
// alone, since the user may have put it there.
void TestAIRenamingOutput::clipboardRules_data()
{
    QTest::addColumn<bool>("copySetting");
    QTest::addColumn<QString>("onClipboard"); // what the clipboard holds before the rename finishes
    QTest::addColumn<QString>("expected"); // "unchanged" or the expected list
    QTest::newRow("setting off") << false << "queue"
                                 << "unchanged";
    QTest::newRow("the queue's outputs") << true << "queue"
                                         << "other,new";
    // The list is not filled up to the whole queue: one old URL becomes one new URL.
    QTest::newRow("the renamed output alone") << true << "old"
                                              << "new";
    QTest::newRow("user copied something else since") << true << "user"
                                                      << "unchanged";
    QTest::newRow("outputs mixed with a user file") << true << "queue+user"
                                                    << "unchanged";
    QTest::newRow("another queue's outputs") << true << "main queue"
                                             << "unchanged";
    QTest::newRow("empty clipboard") << true << "empty"
                                     << "unchanged";
}

void TestAIRenamingOutput::clipboardRules()
{
    QFETCH(bool, copySetting);
    QFETCH(QString, onClipboard);
    QFETCH(QString, expected);
    m_defaults->setValue("copyOutputFilesToClipboard", copySetting);
    useOllama("renamed");
    std::shared_ptr<Job> job = makeFinishedJob();
    const QUrl oldURL = job->outputFileURL();
    const QUrl otherOutput = fileUrl(m_work + "/out/other-output.webp");
    const QUrl userFile = fileUrl(m_work + "/notes.txt");
    const QUrl mainQueueOutput = fileUrl(m_work + "/main-queue-output.webp");
    // The job belongs to a queue whose outputs are `otherOutput` and the job's own.
    auto queueOutputs = [job, otherOutput]() { return QList<QUrl> {otherOutput, job->outputFileURL()}; };

    if (onClipboard == "queue")
        m_clipboard.urls = {otherOutput, oldURL};
    else if (onClipboard == "old")
        m_clipboard.urls = {oldURL};
    else if (onClipboard == "user")
        m_clipboard.urls = {userFile};
    else if (onClipboard == "queue+user")
        m_clipboard.urls = {otherOutput, oldURL, userFile};
    else if (onClipboard == "main queue")
        m_clipboard.urls = {mainQueueOutput};
    // For the "empty" row no branch above applies, and the list stays as init() left it.
    const QList<QUrl> before = m_clipboard.urls;

    const std::optional<QUrl> renamed = rename(job, queueOutputs);
    QVERIFY(renamed);
    if (expected == "unchanged") {
        QCOMPARE(m_clipboard.writes, 0);
        QCOMPARE(m_clipboard.urls, before);
    } else if (expected == "new") {
        QCOMPARE(m_clipboard.urls, QList<QUrl> {*renamed});
    } else {
        // Order matters: the new URL takes the place of the old one, after the untouched other
        // output.
        QCOMPARE(m_clipboard.urls, QList<QUrl>({otherOutput, *renamed}));
    }
}

void TestAIRenamingOutput::thumbnailIsSmallUprightAndOnWhite()
{
    // Fully transparent PNG: the thumbnail must be white, not black.
    QImage clear(1024, 256, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QString path = m_work + "/clear.png";
    QVERIFY(clear.save(path));
    QByteArray jpeg = AIRenamingManager::thumbnailJPEGData(path);
    QImage decoded;
    QVERIFY(decoded.loadFromData(jpeg, "JPEG"));
    // 1024 by 256 is halved to 512 by 128.
    QCOMPARE(decoded.size(), QSize(512, 128));
    // JPEG has no transparency, so clear pixels need a background, and their stored colour is
    // black. The limit of 245 instead of 255 leaves room for lossy compression.
    QVERIFY(qGray(decoded.pixel(256, 64)) > 245);

    // A JPEG stored sideways with an EXIF orientation comes upright.
    const QString landscape = Fixtures::makeImage(m_work, "sideways.jpg", {120, 60});
    QVERIFY(Fixtures::run("exiftool", {"-overwrite_original", "-n", "-Orientation=6", landscape}));
    QVERIFY(decoded.loadFromData(AIRenamingManager::thumbnailJPEGData(landscape), "JPEG"));
    // Orientation 6 means a quarter turn, so 120 by 60 comes out as 60 by 120. It also shows that
    // an image smaller than 512 is not enlarged.
    QCOMPARE(decoded.size(), QSize(60, 120));

    // A file that cannot be read gives empty bytes, which callers have to take as "no thumbnail".
    QVERIFY(AIRenamingManager::thumbnailJPEGData(m_work + "/missing.png").isEmpty());
}

void TestAIRenamingOutput::moveNeverReplaces()
{
    const QString from = m_work + "/a.png";
    const QString to = m_work + "/b.png";
    for (const QString &path : {from, to}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each file holds its own path, so its content tells which file it is after a move.
        file.write(path.toUtf8());
    }
    QString error;
    QVERIFY(!moveWithoutReplacing(from, to, &error));
    QCOMPARE(error, QString("File exists"));
    QFile kept(to);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), to.toUtf8());
    // The same call succeeds once the target is free, which shows that the refusal came from the
    // existing file.
    QVERIFY(moveWithoutReplacing(from, m_work + "/c.png", &error));
    QVERIFY(!QFile::exists(from));
}

// Written out instead of using a Qt Test macro because the private bus must exist before the test
// object, whose members use the keyring. Locals are destroyed in reverse order, so the bus also
// outlives them.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    PrivateSessionBus bus; // a keyring of this test alone
    TestAIRenamingOutput test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_airenamingoutput.moc"
