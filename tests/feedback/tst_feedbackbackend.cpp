// The feedback board's records, its backend client and the board's logic,
// against a real PostgreSQL database behind the PostgREST subset.

#include "core/liststorage.h"
#include "feedback/feedback.h"
#include "feedback/feedbackbackendclient.h"
#include "feedback/feedbackboardmodel.h"
#include "feedback/feedbacksettings.h"
#include "feedback/relativetimetext.h"
#include "feedback/requeststatus.h"
#include "platform/defaults.h"
#include "support/feedbackbackendfixture.h"
#include "support/streaminghttpserver.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QUuid>
#include <QtTest>

#include <limits>

using Client = FeedbackBackendClient;

namespace {

// The result comes by reference, so a callback that needs it later has to copy it, as wait() does.
template<typename T> using Done = std::function<void(const Client::Result<T> &)>;

// Runs one client call and waits for its answer.
template<typename T> Client::Result<T> wait(const std::function<void(QObject *, Done<T>)> &call)
{
    // The callback below writes into `answer` by reference, so it may run only while this function
    // is on the stack. `context` ends with the same scope and is given to the client call as the
    // object that stands for that lifetime.
    QObject context;
    // Empty means that nothing came yet, which a Result with an empty value or an error could not
    // be told from.
    std::optional<Client::Result<T>> answer;
    call(&context, [&answer](const Client::Result<T> &result) { answer = result; });
    // qWaitFor keeps the event loop running, so replies and timers are handled while the test
    // stands still here. After 30 seconds the caller gets a Result with the error "no answer".
    // Tests that expect a client timeout must therefore set one below 30 seconds.
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 30000))
        return Client::Result<T> {{}, "no answer"};
    return *answer;
}

// The filters of a sent request as the backend reads them, in their order.
QList<QPair<QString, QString>> filters(const LoopbackHttpServer::Request &request)
{
    // A target without '?' gives -1, and mid(0) then takes the whole target as the query.
    const int mark = request.target.indexOf('?');
    return QUrlQuery(QString::fromUtf8(request.target.mid(mark + 1))).queryItems(QUrl::FullyDecoded);
}

// An id as a filter value: in double quotes, with '"' and '\' escaped.
QString quoted(const QString &id)
{
    // The backslashes must be doubled first. In the other order the backslash put before a quote
    // would itself be doubled: a"b has to become "a\"b", not "a\\"b".
    return '"' + QString(id).replace("\\", "\\\\").replace("\"", "\\\"") + '"';
}

// Expected moments for the comparisons. The texts must name their zone, as the ones here do with
// Z: Qt reads a text without one as local time, and the result would change with the machine.
QDateTime utc(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
}

} // namespace

// The tests fall into three groups: pure conversions (rows, dates, titles, relative times), single
// client calls checked against the stored rows and the HTTP request sent, and the board model with
// its vote list in the settings. One database serves the whole run. Since init() empties it before
// each test, a test adds the rows it needs and may count on no others.
class TestFeedbackBackend : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void rowJson_data();
    void rowJson();
    void dates_data();
    void dates();
    void writingLeavesAnAbsentResponseOut();
    void statusTitles_data();
    void statusTitles();
    void relativeTime_data();
    void relativeTime();

    void listReadsTheShownColumnsWithTheKey();
    void oneBadRowFailsTheWholeRead();
    void aWrongKeyIsReported();
    void submittedRowIsStored();
    void theDatabaseRefusesARequestThatIsNotPending();
    void upvoteIsConditionalOnTheCountRead();
    void aChangeWithoutIdIsNeverSent();
    void anIdWithFilterCharactersStaysOneValue_data();
    void anIdWithFilterCharactersStaysOneValue();
    void everyRequestNamesItsOwnId_data();
    void everyRequestNamesItsOwnId();
    void anAnswerThatNeverEndsEndsTheRequest_data();
    void anAnswerThatNeverEndsEndsTheRequest();
    void aSilentServerTimesOut();

    void order_data();
    void order();
    void upvoteTogglesAndCountsFromTheBackend();
    void takingBackAtZeroWritesZero();
    void upvoteOfAVanishedRequestStillToggles();
    void anUnreadableVoteListIsKeptAside();
    void concurrentUpvotesAreBothCounted();
    void countStopsAtTheLargestNumber();
    void failedUpdateChangesNothing();
    void failedLoadKeepsRowsAndShowsTheError();

private:
    // Makes a new client for the fixture's project. Only the test of a refused key passes another
    // key.
    std::unique_ptr<Client> client(const QString &key = FeedbackBackendFixture::apiKey) const
    {
        return std::make_unique<Client>(m_backend.projectUrl(), key);
    }
    // Drops the error: a failed read looks like an empty board. Callers therefore check the number
    // of rows, or have a row in the table and take the first.
    QList<Feedback> readAll(Client &c)
    {
        const auto answer = wait<QList<Feedback>>([&c](QObject *ctx, auto done) { c.readAll(ctx, done); });
        return answer.value;
    }
    // Presses the upvote of `id` on `model` and waits until the vote is through.
    bool pressUpvote(FeedbackBoardModel &model, const QString &id)
    {
        // The spy has to exist before the press, or a signal sent early would be missed.
        QSignalSpy finished(&model, &FeedbackBoardModel::upvoteFinished);
        Feedback request;
        // Only the id is filled in. The count to write must come from the backend, not from the
        // request handed over, whose count means nothing here.
        request.id = id;
        model.pressUpvote(request);
        // The model must mark the request as being voted on within the call itself, before the
        // event loop runs again. False from this helper thus has three causes: the vote never
        // began, no signal came within 30 seconds, or the signal reported a failure.
        if (!model.isUpvoting(id))
            return false;
        if (!finished.wait(30000))
            return false;
        // The second argument of the signal tells whether the vote went through.
        return finished.first().at(1).toBool();
    }

    // Started once in initTestCase() and shared by the tests. Changes to the table's rules or
    // rights outlast a test unless it takes them back itself.
    FeedbackBackendFixture m_backend;
    // Declared before m_defaults, so at the end the settings object goes first and its directory
    // is removed after it.
    QTemporaryDir m_dir;
    std::unique_ptr<Defaults> m_defaults;
};

// QtTest runs none of the test functions when this one fails, so a database that does not start
// gives one failure with its reason instead of one for each test.
void TestFeedbackBackend::initTestCase()
{
    QString error;
    QVERIFY2(m_backend.start(&error), qPrintable(error));
}

// Runs before each test function and again before each of its data rows.
void TestFeedbackBackend::init()
{
    m_backend.clear();
    // concurrentUpvotesAreBothCounted() leaves a delay of 300 behind.
    m_backend.rest().setReadDelay(0);
    // Tests look at the last request or expect none at all, so requests of an earlier test must
    // not remain.
    m_backend.rest().http().clearRequests();
    // A file for each test function keeps one test's vote list out of the next. Data rows of one
    // function share the name, which is harmless as long as the data-driven tests leave the
    // settings alone, as they do now.
    m_defaults
        = std::make_unique<Defaults>(m_dir.filePath(QString("settings-%1.conf").arg(QTest::currentTestFunction())));
}

// `error` is only a part of the expected message, and stays empty for rows that must read.
void TestFeedbackBackend::rowJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("full"); // the full row, or the list's columns
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("error");

    // Has no braces, so that each data row can add keys before closing the object.
    const QByteArray base
        = R"("id":"a","created_at":"2026-12-14T22:14:53.123456+00:00","content":"c","upvotes":3,"status":"pending")";
    QTest::newRow("full row") << "{" + base + R"(,"user_email":""})" << true << true << "";
    QTest::newRow("response null") << "{" + base + R"(,"user_email":"","response":null})" << true << true << "";
    QTest::newRow("other keys ignored") << "{" + base + R"(,"user_email":"","extra":[1]})" << true << true << "";
    // The same object is refused as a full row and accepted as a list row in the next line: the
    // list never asks for user_email, so its absence there is no error.
    QTest::newRow("full row needs user_email") << "{" + base + "}" << true << false << "\"user_email\" is missing";
    QTest::newRow("list row has no user_email") << "{" + base + "}" << false << true << "";
    // A number in quotes is not converted, and 1.5 in the next row is not rounded: either one
    // fails the row.
    QTest::newRow("upvotes as text") << QByteArray(
        R"({"id":"a","created_at":"2026-12-14T22:14:53+00:00","content":"c","upvotes":"3","status":"x"})")
                                     << false << false << "\"upvotes\" is not a whole number";
    QTest::newRow("fractional upvotes") << QByteArray(
        R"({"id":"a","created_at":"2026-12-14T22:14:53+00:00","content":"c","upvotes":1.5,"status":"x"})")
                                        << false << false << "\"upvotes\" is not a whole number";
    QTest::newRow("response of another type") << "{" + base + R"(,"response":5})" << false << false << "\"response\"";
    QTest::newRow("unreadable date") << QByteArray(
        R"({"id":"a","created_at":"yesterday","content":"c","upvotes":1,"status":"x"})")
                                     << false << false << "Invalid date format: yesterday";
}

void TestFeedbackBackend::rowJson()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, full);
    QFETCH(bool, reads);
    QFETCH(QString, error);
    QString why;
    // Text that is not valid JSON would become an empty object here, so a slip in a data row shows
    // up as a missing key.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    const std::optional<Feedback> row
        = full ? Feedback::fromJson(object, &why) : Feedback::fromListedJson(object, &why);
    QCOMPARE(row.has_value(), reads);
    // An absent response and a null one must both read as no response. The rows that read hold one
    // or the other, so this check fits them all.
    if (!reads)
        QVERIFY2(why.contains(error), qPrintable(why));
    else
        QVERIFY(!row->response);
}

void TestFeedbackBackend::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: not accepted

    // QDateTime holds milliseconds, so of the fraction .123456 only .123 is left. A shorter
    // fraction counts by its place: .5 is 500 ms.
    QTest::newRow("six digits") << "2026-12-14T22:14:53.123456+00:00" << utc("2026-12-14T22:14:53.123Z");
    QTest::newRow("no fraction") << "2026-12-14T22:14:53+00:00" << utc("2026-12-14T22:14:53Z");
    QTest::newRow("one digit") << "2026-12-14T22:14:53.5+00:00" << utc("2026-12-14T22:14:53.500Z");
    QTest::newRow("Z") << "2026-12-14T22:14:53.250Z" << utc("2026-12-14T22:14:53.250Z");
    // 23:14:53 at one hour ahead of UTC is 22:14:53 UTC; the offset must be taken off, not
    // ignored.
    QTest::newRow("offset") << "2026-12-14T23:14:53+01:00" << utc("2026-12-14T22:14:53Z");
    // Without a zone the instant is unknown, so the text is refused instead of being read as local
    // time.
    QTest::newRow("no zone") << "2026-12-14T22:14:53" << QDateTime();
    QTest::newRow("space separator") << "2026-12-14 22:14:53+00:00" << QDateTime();
    QTest::newRow("month 13") << "2026-13-14T22:14:53+00:00" << QDateTime();
    QTest::newRow("date only") << "2026-12-14" << QDateTime();
}

void TestFeedbackBackend::dates()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> parsed = Feedback::parseDate(text);
    // An invalid `expected` stands for a refusal, so this one line checks both the accepted and
    // the refused texts.
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (parsed) {
        QCOMPARE(*parsed, expected);
        // What we write reads back as the same instant.
        QCOMPARE(Feedback::parseDate(Feedback::formatDate(*parsed)), parsed);
    }
}

void TestFeedbackBackend::writingLeavesAnAbsentResponseOut()
{
    // The values follow the order of the fields: id, created_at, content, upvotes, status,
    // user_email, response.
    Feedback row {"ID", utc("2026-12-14T22:14:53.120Z"), "text", 1, "pending", "", std::nullopt};
    QJsonObject json = row.toJson();
    // The key itself must be missing; a null under "response" would fail here.
    QVERIFY(!json.contains("response"));
    // The fraction is written with six digits, so 120 ms becomes .120000, and the zone as +00:00
    // instead of Z.
    QCOMPARE(json.value("created_at").toString(), QString("2026-12-14T22:14:53.120000+00:00"));
    QCOMPARE(Feedback::fromJson(json), row);
    row.response = "Later";
    QCOMPARE(row.toJson().value("response").toString(), QString("Later"));
    QCOMPARE(Feedback::fromJson(row.toJson()), row);
}

void TestFeedbackBackend::statusTitles_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("open");
    QTest::newRow("pending") << "pending"
                             << "Pending" << true;
    QTest::newRow("inprogress") << "inprogress"
                                << "In Progress" << true;
    QTest::newRow("testflight") << "testflight"
                                << "Testflight" << true;
    QTest::newRow("rejected") << "rejected"
                              << "Rejected" << false;
    QTest::newRow("done") << "done"
                          << "Done" << false;
    // States are compared with their case. "Done" is therefore unknown, and an unknown or empty
    // state stays open for votes; of the states listed here only "rejected" and "done" are closed.
    QTest::newRow("Done is not done") << "Done"
                                      << "Unknown" << true;
    QTest::newRow("empty") << ""
                           << "Unknown" << true;
}

void TestFeedbackBackend::statusTitles()
{
    QFETCH(QString, status);
    QFETCH(QString, title);
    QFETCH(bool, open);
    QCOMPARE(RequestStatusText::title(status), title);
    QCOMPARE(RequestStatusText::isOpenForUpvotes(status), open);
}

void TestFeedbackBackend::relativeTime_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("text"); // seen on 2026-12-14 12:00:00 UTC
    QTest::newRow("now") << "2026-12-14T12:00:00Z" << "0 sec. ago";
    QTest::newRow("seconds") << "2026-12-14T11:59:15Z" << "45 sec. ago";
    // Units are cut, not rounded: 61 seconds give 1 min., three and a half hours 3 hr., 25 hours 1
    // day, and four months and 13 days 4 mo.
    QTest::newRow("a minute") << "2026-12-14T11:58:59Z" << "1 min. ago";
    QTest::newRow("hours") << "2026-12-14T08:30:00Z" << "3 hr. ago";
    QTest::newRow("one day") << "2026-12-13T11:00:00Z" << "1 day ago";
    QTest::newRow("days") << "2026-12-09T12:00:00Z" << "5 days ago";
    QTest::newRow("weeks") << "2026-11-23T12:00:00Z" << "3 wk. ago";
    QTest::newRow("months") << "2026-08-01T12:00:00Z" << "4 mo. ago";
    QTest::newRow("a year") << "2025-12-14T12:00:00Z" << "1 yr. ago";
    QTest::newRow("ahead") << "2026-12-14T12:02:00Z" << "in 2 min.";
}

void TestFeedbackBackend::relativeTime()
{
    QFETCH(QString, moment);
    QFETCH(QString, text);
    // The present moment is passed in, so the result does not depend on the clock.
    QCOMPARE(RelativeTimeText::abbreviated(utc(moment), utc("2026-12-14T12:00:00Z")), text);
}

void TestFeedbackBackend::listReadsTheShownColumnsWithTheKey()
{
    // The row is stored with an address, so the empty user_email checked below shows that the list
    // did not ask for it, not that there was none.
    const QString a = m_backend.addRow("Batch folders", 3, "pending", "2026-12-14 22:14:53.123456+00", std::nullopt,
                                       "private@example.org");
    const QString b = m_backend.addRow("Dark icons", 0, "done", "2026-12-01 08:00:00+00", "Shipped in 2.1");
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    auto c = client();
    const QList<Feedback> rows = readAll(*c);
    QCOMPARE(rows.size(), 2);
    // The request names no order, so the rows may come either way round and are told apart by id.
    const Feedback &first = rows.at(0).id == a ? rows.at(0) : rows.at(1);
    const Feedback &second = rows.at(0).id == a ? rows.at(1) : rows.at(0);
    QCOMPARE(first.created_at, utc("2026-12-14T22:14:53.123Z"));
    QCOMPARE(first.upvotes, qint64(3));
    QVERIFY(!first.response);
    QCOMPARE(first.user_email, QString()); // never received
    QCOMPARE(second.created_at, utc("2026-12-01T08:00:00Z"));
    QCOMPARE(second.response, std::optional<QString>("Shipped in 2.1"));

    const LoopbackHttpServer::Request sent = m_backend.rest().http().requests().last();
    QCOMPARE(sent.method, QByteArray("GET"));
    // The whole target is compared: a further column, such as user_email, or a further filter
    // would fail here.
    QCOMPARE(sent.target, QByteArray("/rest/v1/feedback_board?select=id,created_at,content,upvotes,status,response"));
    QCOMPARE(sent.headers.value("apikey"), QByteArray(FeedbackBackendFixture::apiKey));
    QCOMPARE(sent.headers.value("authorization"), "Bearer " + QByteArray(FeedbackBackendFixture::apiKey));
}

void TestFeedbackBackend::oneBadRowFailsTheWholeRead()
{
    // The database cannot hold a bad row, so a plain server answers this one.
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The first row is good and the second has a date in another format. The good one must not be
    // handed on alone, or the board would show a partial list as if it were complete.
    server.route(
        "GET", "/rest/v1/feedback_board",
        LoopbackHttpServer::Reply {
            200, R"([{"id":"a","created_at":"2026-12-14T22:14:53+00:00","content":"c","upvotes":1,"status":"pending"},
                                                 {"id":"b","created_at":"14.12.2026","content":"c","upvotes":1,"status":"pending"}])"});
    Client c(server.baseUrl(), "key");
    const auto answer = wait<QList<Feedback>>([&c](QObject *ctx, auto done) { c.readAll(ctx, done); });
    QCOMPARE(answer.error, QString("Invalid date format: 14.12.2026"));
    QVERIFY(answer.value.isEmpty());
}

void TestFeedbackBackend::aWrongKeyIsReported()
{
    // With a row in the table, an empty answer can only come from the refusal, not from an empty
    // board.
    m_backend.addRow("Something", 1, "pending");
    auto c = client("sb_publishable_wrong");
    const auto answer = wait<QList<Feedback>>([&c](QObject *ctx, auto done) { c->readAll(ctx, done); });
    QCOMPARE(answer.error, QString("Invalid API key"));
    QVERIFY(answer.value.isEmpty());
}

void TestFeedbackBackend::submittedRowIsStored()
{
    // Upper-case on purpose: the column is a uuid, which PostgreSQL prints in lower case, so the
    // id read back differs in case from the one sent.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const Feedback row {
        id, QDateTime::currentDateTimeUtc(), "Please add batch renaming of outputs", 1, "pending", "", std::nullopt};
    auto c = client();
    const auto answer = wait<bool>([&](QObject *ctx, auto done) { c->insert(row, ctx, done); });
    QVERIFY2(answer.ok(), qPrintable(answer.error));
    const LoopbackHttpServer::Request sent = m_backend.rest().http().requests().last();
    QCOMPARE(sent.method, QByteArray("POST"));
    // The insert does not ask for the stored row back, unlike a vote, which sends
    // "return=representation".
    QVERIFY(!sent.headers.contains("prefer"));
    // In SQL, joining with a null gives null, so an absent response is turned into 'none' first.
    // The two bars after the 1 enclose the empty user_email, which must be stored as empty text: a
    // null there would make the whole result null.
    QCOMPARE(m_backend.database().exec("SELECT content || '|' || status || '|' || upvotes || '|' || user_email || '|' "
                                       "|| coalesce(response, 'none') FROM feedback_board WHERE id = '"
                                       + id + "'"),
             std::optional<QString>("Please add batch renaming of outputs|pending|1||none"));
    // The backend hands the id back lower-case.
    const QList<Feedback> rows = readAll(*c);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().id, id.toLower());
    // One millisecond is allowed, as the time passes through text and the database's own
    // resolution on its way.
    QVERIFY(qAbs(rows.first().created_at.msecsTo(row.created_at)) <= 1);
}

void TestFeedbackBackend::theDatabaseRefusesARequestThatIsNotPending()
{
    // Apart from its text, only the state sets this row apart from the one accepted above. The
    // refusal comes from the table's row-level policy, and its message must reach the caller
    // unchanged.
    const Feedback row {QUuid::createUuid().toString(QUuid::WithoutBraces),
                        QDateTime::currentDateTimeUtc(),
                        "Mark my own request as done please",
                        1,
                        "done",
                        "",
                        std::nullopt};
    auto c = client();
    const auto answer = wait<bool>([&](QObject *ctx, auto done) { c->insert(row, ctx, done); });
    QCOMPARE(answer.error, QString("new row violates row-level security policy for table \"feedback_board\""));
    QCOMPARE(m_backend.rowCount(), qint64(0));
}

void TestFeedbackBackend::upvoteIsConditionalOnTheCountRead()
{
    const QString id = m_backend.addRow("Votes", 4, "pending");
    const QString other = m_backend.addRow("Other", 9, "pending");
    auto c = client();
    // Writes `count` only if the stored number is still `expected`. The id is sent in upper case,
    // which must still find the row.
    auto set = [&](qint64 expected, qint64 count) {
        return wait<Client::UpdateOutcome>(
            [&](QObject *ctx, auto done) { c->setUpvotes(id.toUpper(), expected, count, ctx, done); });
    };
    // The table holds 4, so the filter upvotes=eq.3 matches no row. That is an answer and not an
    // error: ok() holds, and the outcome countChanged tells the caller to read again.
    const auto stale = set(3, 4);
    QVERIFY(stale.ok());
    QCOMPARE(stale.value, Client::UpdateOutcome::countChanged);
    QCOMPARE(m_backend.upvotes(id), qint64(4));
    const auto written = set(4, 5);
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(written.value, Client::UpdateOutcome::updated);
    QCOMPARE(m_backend.upvotes(id), qint64(5));
    QCOMPARE(m_backend.upvotes(other), qint64(9));
    const LoopbackHttpServer::Request sent = m_backend.rest().http().requests().last();
    QCOMPARE(sent.method, QByteArray("PATCH"));
    // %22 is the double quote around the id. Both conditions are in the one request, so the
    // database checks the count and writes the new one in a single step, with no gap for another
    // vote.
    QVERIFY(sent.target.contains("id=eq.%22" + id.toUpper().toUtf8() + "%22&upvotes=eq.4"));
    // Asks for the changed rows in the answer. An update that matched nothing succeeds as well,
    // and only the empty list tells it from one that wrote.
    QCOMPARE(sent.headers.value("prefer"), QByteArray("return=representation"));
    QCOMPARE(QJsonDocument::fromJson(sent.body).object(), QJsonObject({{"upvotes", 5}}));
}

void TestFeedbackBackend::aChangeWithoutIdIsNeverSent()
{
    const QString id = m_backend.addRow("Votes", 4, "pending");
    auto c = client();
    // Null and blank ids must both be stopped. The call names the true count, 4, and writes 0, so
    // a request that went out without its id condition would show in the row.
    for (const QString &empty : {QString(), QString("  ")}) {
        const auto answer
            = wait<Client::UpdateOutcome>([&](QObject *ctx, auto done) { c->setUpvotes(empty, 4, 0, ctx, done); });
        QVERIFY(!answer.ok());
    }
    QVERIFY(m_backend.rest().http().requests().isEmpty());
    QCOMPARE(m_backend.upvotes(id), qint64(4));
}

// The id of the row is known only once it is added, so the data gives what goes before and after
// it.
void TestFeedbackBackend::anIdWithFilterCharactersStaysOneValue_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    // Unencoded, this id would end the filter and widen it to every row.
    QTest::newRow("query separator") << QString("x&id=neq.x") << QString();
    // Unquoted, the backend would take the quotes for its own and find the other row.
    QTest::newRow("quoted id of a row") << QString("\"") << QString("\"");
    QTest::newRow("escaped quote and backslash") << QString("\\\"") << QString("\\\"");
    QTest::newRow("grammar characters") << QString("(") << QString(",x.y:z)");
}

void TestFeedbackBackend::anIdWithFilterCharactersStaysOneValue()
{
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    const QString id = m_backend.addRow("Votes", 4, "pending");
    // An empty suffix means that the prefix is used alone, without the row's id.
    const QString hostile = prefix + (suffix.isEmpty() ? QString() : id) + suffix;
    auto c = client();
    // 4 is the row's true count, so a filter that let the row through would set its votes to 0.
    const auto changed
        = wait<Client::UpdateOutcome>([&](QObject *ctx, auto done) { c->setUpvotes(hostile, 4, 0, ctx, done); });
    QVERIFY(!changed.ok());
    // The complaint about a uuid shows that the text arrived at the id column as one value and was
    // refused there.
    QVERIFY2(changed.error.contains("uuid"), qPrintable(changed.error));
    QCOMPARE(m_backend.upvotes(id), qint64(4));
    const auto read = wait<std::optional<qint64>>([&](QObject *ctx, auto done) { c->readUpvotes(hostile, ctx, done); });
    QVERIFY(!read.value.has_value());
}

void TestFeedbackBackend::everyRequestNamesItsOwnId_data()
{
    QTest::addColumn<QString>("id");
    // Encoded, each of "/", "," and "*" starts with "%2", which a second arg() would take for its placeholder.
    QTest::newRow("slash") << QString("ünïcode/..\\x");
    QTest::newRow("comma") << QString("a,b");
    QTest::newRow("star") << QString("a*");
    // These are the markers QString::arg() replaces; they must come through as plain text.
    QTest::newRow("placeholders") << QString("%1%2%3 %L1");
    // This id looks encoded already. Its percent signs have to be encoded too, so that one
    // decoding gives back "%2F" and not "/".
    QTest::newRow("percent-encoded text") << QString("%2F%2C%2A%22%25");
    QTest::newRow("query characters") << QString("a&upvotes=eq.0&select=*#frag?q");
    // The plus must arrive as a plus: many servers read an unencoded one in a query as a blank.
    QTest::newRow("plus and blanks") << QString("a+b c\td");
    QTest::newRow("grammar characters") << QString("(a.b:c),not.eq.\"x\"");
    QTest::newRow("every special character") << QString("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ é中");
}

// Each filter reaches the backend as sent: the id as stored (the database
// echoes the value it compared), the count read and the columns, nothing more.
void TestFeedbackBackend::everyRequestNamesItsOwnId()
{
    QFETCH(QString, id);
    // None of these ids is a uuid, so both calls must fail, and the message repeats the id as the
    // database got it. A single arg() does not look again at the text it put in, so ids with "%1"
    // are fine here.
    const QString invalid = QString("invalid input syntax for type uuid: \"%1\"").arg(id);
    auto c = client();

    const auto changed
        = wait<Client::UpdateOutcome>([&](QObject *ctx, auto done) { c->setUpvotes(id, 4, 5, ctx, done); });
    QCOMPARE(changed.error, invalid);
    const LoopbackHttpServer::Request vote = m_backend.rest().http().requests().last();
    QCOMPARE(vote.method, QByteArray("PATCH"));
    const QList<QPair<QString, QString>> voteFilters {
        {"id", "eq." + quoted(id)}, {"upvotes", "eq.4"}, {"select", "id,upvotes"}};
    // Compared as a list, so order and number count: an id that broke out of its filter would add
    // an entry or shorten the first one.
    QCOMPARE(filters(vote), voteFilters);

    const auto read = wait<std::optional<qint64>>([&](QObject *ctx, auto done) { c->readUpvotes(id, ctx, done); });
    QCOMPARE(read.error, invalid);
    const LoopbackHttpServer::Request count = m_backend.rest().http().requests().last();
    QCOMPARE(count.method, QByteArray("GET"));
    // The read names its columns first and its filter after them, the other way round from the
    // vote, and has no condition on the count.
    const QList<QPair<QString, QString>> countFilters {{"select", "id,upvotes"}, {"id", "eq." + quoted(id)}};
    QCOMPARE(filters(count), countFilters);
}

void TestFeedbackBackend::anAnswerThatNeverEndsEndsTheRequest_data()
{
    QTest::addColumn<bool>("trickle");
    QTest::addColumn<QString>("error");
    QTest::newRow("endless") << false << QString("The feedback service sent more data than expected.");
    // Each byte comes well within any wait between two bytes; only the request's own time ends it.
    QTest::newRow("a byte at a time") << true << QString("The feedback service did not answer in time.");
}

void TestFeedbackBackend::anAnswerThatNeverEndsEndsTheRequest()
{
    QFETCH(bool, trickle);
    QFETCH(QString, error);
    StreamingHttpServer server(trickle ? StreamingHttpServer::Body::trickle : StreamingHttpServer::Body::endless, 50);
    QVERIFY(server.listen());
    Client c(server.baseUrl(), "key");
    // Time enough to read past the cap; a trickle gets far less than it would need.
    c.setTimeoutMs(trickle ? 1500 : 25000);
    // Both timeouts lie below the 30 seconds of wait(), so the error compared next is the client's
    // own.
    const auto answer = wait<QList<Feedback>>([&c](QObject *ctx, auto done) { c.readAll(ctx, done); });
    QCOMPARE(answer.error, error);
    // An error alone is not enough: the client must also close the connection, or the server would
    // go on sending.
    QTRY_VERIFY(server.clientHungUp());
    // Reading stopped at the cap: the rest was never fetched.
    QVERIFY2(server.bodyBytesSent() < Client::maxAnswerBytes + 16 * 1024 * 1024,
             qPrintable(QString::number(server.bodyBytesSent())));
}

void TestFeedbackBackend::aSilentServerTimesOut()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Reply late {200, "[]"};
    // Longer than the client's one second and the 30 seconds of wait(), so the reply itself can
    // never end the call.
    late.delayMs = 60000;
    server.route("GET", "/rest/v1/feedback_board", late);
    Client c(server.baseUrl(), "key");
    c.setTimeoutMs(1000);
    const auto answer = wait<QList<Feedback>>([&c](QObject *ctx, auto done) { c.readAll(ctx, done); });
    QCOMPARE(answer.error, QString("The feedback service did not answer in time."));
}

void TestFeedbackBackend::order_data()
{
    QTest::addColumn<QStringList>("rows"); // content:status:upvotes:day, in the backend's order
    QTest::addColumn<QStringList>("shown");
    // "a" has the most votes, 9, and still comes last because it is done. "rejected" gets no such
    // treatment: it is sorted by votes among the others.
    QTest::newRow("done last") << QStringList {"a:done:9:1", "b:pending:3:1", "c:rejected:1:1"}
                               << QStringList {"b", "c", "a"};
    QTest::newRow("newer first on equal votes")
        << QStringList {"old:pending:2:1", "new:accepted:2:5"} << QStringList {"new", "old"};
    // "Done" is not the state "done", so "a" stays among the open requests with 1 vote ahead of
    // "c" with 0, while "b" goes last despite its 5.
    QTest::newRow("unknown states stay among the open")
        << QStringList {"a:Done:1:1", "b:done:5:1", "c:pending:0:1"} << QStringList {"a", "c", "b"};
    QTest::newRow("ties keep the backend order")
        << QStringList {"x:pending:1:1", "y:pending:1:1"} << QStringList {"x", "y"};
}

void TestFeedbackBackend::order()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, shown);
    QList<Feedback> list;
    for (const QString &row : rows) {
        const QStringList f = row.split(':');
        // The first part serves as both id and content, and the last is a day in December 2026, at
        // noon UTC.
        list.append(
            {f[0], QDateTime(QDate(2026, 12, f[3].toInt()), QTime(12, 0), Qt::UTC), f[0], f[2].toLongLong(), f[1]});
    }
    // The sort keeps equal rows in place only if feedbackOrder says "not before" both ways for
    // them; it must be a strict order, with no "or equal".
    std::stable_sort(list.begin(), list.end(), FeedbackBoardModel::feedbackOrder);
    QStringList order;
    for (const Feedback &f : list)
        order << f.content;
    QCOMPARE(order, shown);
}

void TestFeedbackBackend::upvoteTogglesAndCountsFromTheBackend()
{
    const QString id = m_backend.addRow("Votes", 4, "pending");
    auto c = client();
    FeedbackBoardModel model(*c, *m_defaults);
    model.loadRequests(true);
    QTRY_COMPARE(model.feedbacks().size(), 1);
    // Someone else voted twice since this board loaded.
    m_backend.database().exec("UPDATE feedback_board SET upvotes = 6");
    // The board still shows 4 while the table holds 6. The vote must count from a fresh read and
    // write 7; counting from the shown number would give 5 and lose two votes.
    QVERIFY(pressUpvote(model, id));
    QCOMPARE(m_backend.upvotes(id), qint64(7));
    QCOMPARE(model.feedbacks().first().upvotes, qint64(7));
    // Ids in the vote list are matched without regard to case.
    QVERIFY(model.isUpvoted(id.toUpper()));
    QVERIFY(!model.isUpvoting(id));
    // The same call takes the vote back, since the id is now in the list: 7 becomes 6.
    QVERIFY(pressUpvote(model, id));
    QCOMPARE(m_backend.upvotes(id), qint64(6));
    QVERIFY(!model.isUpvoted(id));
    // After the last vote is taken back, an empty list is stored.
    QCOMPARE(FeedbackSettings::upvotedRequests.value(*m_defaults), QString("[]"));
}

void TestFeedbackBackend::takingBackAtZeroWritesZero()
{
    const QString id = m_backend.addRow("Votes", 0, "pending");
    // This user's submission stored the id upper-case; the backend answers lower-case.
    ListStorage::write<QString>(*m_defaults, FeedbackSettings::upvotedRequests.key(), {id.toUpper()});
    auto c = client();
    FeedbackBoardModel model(*c, *m_defaults);
    QVERIFY(model.isUpvoted(id));
    // The id is in the list, so this press takes a vote back. 0 less 1 would be -1; the count
    // stops at 0, and the id still leaves the list.
    QVERIFY(pressUpvote(model, id));
    QCOMPARE(m_backend.upvotes(id), qint64(0));
    QVERIFY(model.upvotedRequests().isEmpty());
}

void TestFeedbackBackend::upvoteOfAVanishedRequestStillToggles()
{
    auto c = client();
    FeedbackBoardModel model(*c, *m_defaults);
    // A well-formed id that no row has: the database accepts the comparison and finds nothing,
    // which is not an error.
    const QString gone = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QVERIFY(pressUpvote(model, gone));
    // The vote is noted although there was nothing to count, and no row is made for it.
    QCOMPARE(model.upvotedRequests(), QStringList {gone});
    QCOMPARE(m_backend.rowCount(), qint64(0));
}

void TestFeedbackBackend::anUnreadableVoteListIsKeptAside()
{
    // JSON that breaks off after the comma, as text that no longer reads as a list.
    const QString stored = R"(["0c8f3a6e-1d2b-4c5a-9e7f-3b2a1c0d9e8f",)";
    m_defaults->setValue(FeedbackSettings::upvotedRequests.key(), stored);
    auto c = client();
    FeedbackBoardModel model(*c, *m_defaults);
    const QString gone = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QVERIFY(pressUpvote(model, gone));
    // The unreadable list counts as empty, so the new vote is the only entry. The old text must be
    // copied under the key with "Backup" added before the new list replaces it.
    QCOMPARE(model.upvotedRequests(), QStringList {gone});
    QCOMPARE(m_defaults->stringValue(FeedbackSettings::upvotedRequests.key() + "Backup"), stored);
}

void TestFeedbackBackend::concurrentUpvotesAreBothCounted()
{
    const QString id = m_backend.addRow("Votes", 4, "pending");
    auto c = client();
    // Settings of its own make the second model another user; with a shared vote list the second
    // press could count as taking the vote back.
    Defaults other(m_dir.filePath("other-user.conf"));
    FeedbackBoardModel first(*c, *m_defaults), second(*c, other);
    // Both reads are answered only after both arrived: both votes count from 4.
    m_backend.rest().setReadDelay(300);
    QSignalSpy firstDone(&first, &FeedbackBoardModel::upvoteFinished),
        secondDone(&second, &FeedbackBoardModel::upvoteFinished);
    Feedback request;
    request.id = id;
    // Both presses happen before the event loop runs again, so neither vote can be finished when
    // the other starts.
    first.pressUpvote(request);
    second.pressUpvote(request);
    QTRY_VERIFY_WITH_TIMEOUT(firstDone.size() == 1 && secondDone.size() == 1, 30000);
    QVERIFY(firstDone.first().at(1).toBool() && secondDone.first().at(1).toBool());
    // Both votes read 4. One writes 5; the other's condition on 4 then matches nothing, so it has
    // to read 5 and write 6. Unconditional writes would both put 5, and one vote would be lost.
    QCOMPARE(m_backend.upvotes(id), qint64(6));
    QVERIFY(first.isUpvoted(id) && second.isUpvoted(id));
}

void TestFeedbackBackend::countStopsAtTheLargestNumber()
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const QString id = m_backend.addRow("Votes", max, "pending");
    auto c = client();
    // 2^63 - 1 must survive the JSON exactly. Read through a double it would round to 2^63, which
    // no longer fits.
    QCOMPARE(readAll(*c).first().upvotes, max);
    FeedbackBoardModel model(*c, *m_defaults);
    // One more would overflow the number. The count stays where it is, but the vote still succeeds
    // and is remembered.
    QVERIFY(pressUpvote(model, id));
    QCOMPARE(m_backend.upvotes(id), max);
    QVERIFY(model.isUpvoted(id));
}

void TestFeedbackBackend::failedUpdateChangesNothing()
{
    const QString id = m_backend.addRow("Votes", 4, "pending");
    auto c = client();
    FeedbackBoardModel model(*c, *m_defaults);
    model.loadRequests(true);
    QTRY_COMPARE(model.feedbacks().size(), 1);
    // The vote would break the table's rule; the database refuses it.
    m_backend.database().exec("ALTER TABLE feedback_board ADD CONSTRAINT few_votes CHECK (upvotes < 5)");
    // The vote would write 5, which "upvotes < 5" refuses. The row's present 4 meets the rule, so
    // the rule itself could be added.
    QVERIFY(!pressUpvote(model, id));
    // The table is shared by the whole run: left in place, the rule would refuse later counts of 5
    // and more.
    m_backend.database().exec("ALTER TABLE feedback_board DROP CONSTRAINT few_votes");
    QCOMPARE(m_backend.upvotes(id), qint64(4));
    QCOMPARE(model.feedbacks().first().upvotes, qint64(4));
    QVERIFY(!model.isUpvoted(id));
    QVERIFY(!model.isUpvoting(id));
    // Unlike a failed load, a failed vote leaves no message on the board; it is reported through
    // the signal alone.
    QVERIFY(!model.errorMessage());
}

void TestFeedbackBackend::failedLoadKeepsRowsAndShowsTheError()
{
    m_backend.addRow("Votes", 4, "pending");
    auto c = client();
    FeedbackBoardModel model(*c, *m_defaults);
    model.loadRequests(true);
    // The flag must be set within the call, or the wait below would end before the load had begun.
    QVERIFY(model.isLoading());
    QTRY_VERIFY(!model.isLoading());
    QCOMPARE(model.feedbacks().size(), 1);
    // Takes the right to read the listed columns from the role the requests run as, so the next
    // read reaches the database and fails there.
    m_backend.database().exec(
        "REVOKE SELECT (id, created_at, content, upvotes, status, response) ON feedback_board FROM anon");
    model.refreshRequests();
    QVERIFY(model.isRefreshing());
    QTRY_VERIFY(!model.isRefreshing());
    // Given back before the results are compared, because a failing QCOMPARE leaves the function
    // at once and the tests after it need to read the table.
    m_backend.database().exec(
        "GRANT SELECT (id, created_at, content, upvotes, status, response) ON feedback_board TO anon");
    QCOMPARE(model.errorMessage(), std::optional<QString>("permission denied for table feedback_board"));
    // The row from the first load stays beside the error, so a failed refresh does not empty the
    // board.
    QCOMPARE(model.feedbacks().size(), 1);
}

// Runs without a GUI application, so no display is needed; the event loop is enough for the
// network, the timers and the signals.
QTEST_GUILESS_MAIN(TestFeedbackBackend)
#include "tst_feedbackbackend.moc"
