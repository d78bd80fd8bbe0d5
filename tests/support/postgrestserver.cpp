/*
 * Translates REST requests on tables into SQL and answers with the rows or the database's error as
 * JSON. listen() opens the one database connection and routes four methods per table to handle(),
 * which checks the key, turns the query string into columns, order and numbered parameters, and
 * builds a single statement. run() executes it in its own transaction under the configured role.
 * Names enter the SQL through identifier() and values as parameters; quoting needs the connection
 * too, so listen() must succeed before requests are handled.
 */
#include "support/postgrestserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <libpq-fe.h>

namespace {

using Reply = LoopbackHttpServer::Reply;

// All four keys are present in each error object, with JSON null where there is no detail or hint.
Reply errorReply(int status,
                 const QString &code,
                 const QString &message,
                 const QJsonValue &details = QJsonValue::Null,
                 const QJsonValue &hint = QJsonValue::Null)
{
    const QJsonObject object {{"code", code}, {"details", details}, {"hint", hint}, {"message", message}};
    return Reply {status, QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

// PostgREST's mapping of SQLSTATEs to HTTP statuses, for an anonymous role.
int httpStatus(const QByteArray &state)
{
    // Foreign key and unique violations count as conflicts; other constraint failures, such as
    // 23502 for a null in a required column, fall through to 400.
    if (state == "23503" || state == "23505")
        return 409;
    if (state == "42501")
        return 401;
    if (state == "42P01" || state == "42883")
        return 404;
    // These are whole SQLSTATE classes, told by their first two characters: connection trouble,
    // lack of resources and operator intervention.
    if (state.startsWith("08") || state.startsWith("53") || state.startsWith("57"))
        return 503;
    if (state.startsWith("XX") || state.startsWith("58"))
        return 500;
    return 400;
}

QJsonValue field(const PGresult *result, int code)
{
    // libpq returns a null pointer for a field the error lacks, which becomes JSON null and not an
    // empty text.
    const char *text = PQresultErrorField(result, code);
    return text ? QJsonValue(QString::fromUtf8(text)) : QJsonValue(QJsonValue::Null);
}

// A filter value as the backend reads it: one in double quotes loses them and its
// backslash escapes, so that it may hold the grammar's own characters.
QString filterValue(const QString &raw)
{
    if (raw.size() < 2 || !raw.startsWith(QLatin1Char('"')) || !raw.endsWith(QLatin1Char('"')))
        return raw;
    QString value;
    // The loop leaves out the outer quotes, and a backslash yields the character after it: "a\"b"
    // becomes a"b. A backslash just before the closing quote has nothing to escape and stays.
    for (qsizetype i = 1; i < raw.size() - 1; ++i) {
        if (raw.at(i) == QLatin1Char('\\') && i + 1 < raw.size() - 1)
            ++i;
        value += raw.at(i);
    }
    return value;
}

// The keys double as the list of accepted operators, so the operator text in the SQL comes from
// this table and not from the request.
const QMap<QString, QByteArray> &operators()
{
    static const QMap<QString, QByteArray> map {{"eq", "="},   {"neq", "<>"}, {"gt", ">"},
                                                {"gte", ">="}, {"lt", "<"},   {"lte", "<="}};
    return map;
}

} // namespace

PostgrestServer::PostgrestServer(const QByteArray &connectionInfo,
                                 const QString &apiKey,
                                 const QString &role,
                                 QObject *parent)
    : QObject(parent)
    , m_connectionInfo(connectionInfo)
    , m_apiKey(apiKey)
    , m_role(role)
{
}

PostgrestServer::~PostgrestServer()
{
    if (m_connection)
        PQfinish(m_connection);
}

bool PostgrestServer::listen(const QStringList &tables)
{
    m_connection = PQconnectdb(m_connectionInfo.constData());
    if (PQstatus(m_connection) != CONNECTION_OK)
        return false;
    for (const QString &table : tables) {
        const QByteArray path = "/rest/v1/" + table.toUtf8();
        for (const QByteArray method : {"GET", "POST", "PATCH", "DELETE"})
            m_http.route(method, path, [this, table](const auto &request) { return handle(table, request); });
    }
    // Dropping the query and the nine characters of "/rest/v1/" leaves the table name:
    // "/rest/v1/missing?select=*" reports public.missing.
    m_http.setFallback([](const auto &request) {
        return errorReply(404, "42P01",
                          QStringLiteral("relation \"public.%1\" does not exist")
                              .arg(QString::fromUtf8(request.target.split('?').value(0).mid(9))));
    });
    return m_http.listen();
}

QByteArray PostgrestServer::identifier(const QString &name) const
{
    const QByteArray utf8 = name.toUtf8();
    // Quoting keeps case and doubles inner quotes, so a"b becomes "a""b". The result is libpq's
    // memory and must go back through PQfreemem.
    char *quoted = PQescapeIdentifier(m_connection, utf8.constData(), size_t(utf8.size()));
    const QByteArray text(quoted);
    PQfreemem(quoted);
    return text;
}

LoopbackHttpServer::Reply PostgrestServer::handle(const QString &table, const LoopbackHttpServer::Request &request)
{
    if (request.headers.value("apikey") != m_apiKey.toUtf8())
        return Reply {401, R"({"message":"Invalid API key","hint":"Double check your API key."})"};
    if (request.headers.value("authorization") != "Bearer " + m_apiKey.toUtf8())
        return errorReply(401, "PGRST301", "JWSError JWSInvalidSignature", QJsonValue::Null, QJsonValue::Null);

    const int mark = request.target.indexOf('?');
    const QUrlQuery query(mark < 0 ? QString() : QString::fromUtf8(request.target.mid(mark + 1)));
    const QByteArray relation = "public." + identifier(table);
    // Qualified names: an UPDATE also sees the body's columns of the same names.
    QByteArray columns = relation + ".*", order;
    QList<QByteArray> where, parameters;
    // Any key besides select and order is a column to filter on. Repeated keys add up:
    // age=gte.18&age=lt.65 gives two conditions, $1 and $2, joined by AND.
    for (const auto &[key, rawValue] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("select")) {
            if (rawValue != QLatin1String("*")) {
                QList<QByteArray> names;
                for (const QString &name : rawValue.split(',', Qt::SkipEmptyParts))
                    names << relation + "." + identifier(name.trimmed());
                columns = names.join(", ");
            }
        } else if (key == QLatin1String("order")) {
            QList<QByteArray> terms;
            for (const QString &term : rawValue.split(',', Qt::SkipEmptyParts)) {
                const QStringList parts = term.split('.');
                QByteArray sql = relation + "." + identifier(parts.first());
                // Modifiers are appended in the order given: name.desc.nullslast sorts by the
                // quoted name, then DESC NULLS LAST. An unknown word is refused, since this text
                // goes into the SQL unquoted.
                for (const QString &modifier : parts.mid(1)) {
                    static const QMap<QString, QByteArray> words {{"asc", " ASC"},
                                                                  {"desc", " DESC"},
                                                                  {"nullsfirst", " NULLS FIRST"},
                                                                  {"nullslast", " NULLS LAST"}};
                    if (!words.contains(modifier))
                        return errorReply(400, "PGRST100", "\"failed to parse order (" + rawValue + ")\"");
                    sql += words.value(modifier);
                }
                terms << sql;
            }
            order = " ORDER BY " + terms.join(", ");
        } else {
            // Split at the first dot only, as the value may hold more: eq.1.5 is the operator eq
            // and the value 1.5.
            const int dot = rawValue.indexOf('.');
            const QString op = rawValue.left(dot);
            if (dot < 0 || !operators().contains(op))
                return errorReply(400, "PGRST100", "\"failed to parse filter (" + rawValue + ")\"");
            // Append first, then number: PostgreSQL counts parameters from 1, so the new size is
            // this value's placeholder.
            parameters << filterValue(rawValue.mid(dot + 1)).toUtf8();
            where << relation + "." + identifier(key) + " " + operators().value(op) + " $"
                    + QByteArray::number(parameters.size());
        }
    }
    const QByteArray filter = where.isEmpty() ? QByteArray() : " WHERE " + where.join(" AND ");
    const bool representation = request.headers.value("prefer").contains("return=representation");
    // Without a representation nothing is read back, so no read grant is needed.
    const QByteArray returning = " RETURNING " + (representation ? columns : QByteArray("1"));

    if (request.method == "GET") {
        Reply reply = run("SELECT " + columns + " FROM " + relation + filter + order, parameters, true);
        reply.delayMs = m_readDelayMs;
        return reply;
    }
    if (request.method == "DELETE") {
        return run("DELETE FROM " + relation + filter + returning, parameters, representation);
    }
    const QJsonDocument body = QJsonDocument::fromJson(request.body);
    if (!body.isObject() && !body.isArray())
        return errorReply(400, "PGRST102", "Empty or invalid json");
    // The first object decides the column list for the whole array, so keys found only in later
    // objects are ignored. An empty array gives an empty object here and is refused below for
    // having no names.
    const QJsonObject first = body.isObject() ? body.object() : body.array().first().toObject();
    QList<QByteArray> names;
    for (const QString &name : first.keys())
        names << identifier(name);
    if (names.isEmpty())
        return errorReply(400, "PGRST102", "Empty or invalid json");
    // The body comes after the filter values, so their placeholders stay valid: with two filters
    // it is $3. A single object is wrapped because json_populate_recordset expects an array.
    parameters
        << QJsonDocument(body.isObject() ? QJsonArray {body.object()} : body.array()).toJson(QJsonDocument::Compact);
    // The typed NULL passes the table's row type, by which the database converts each JSON value
    // to its column's type; keys an object lacks become null.
    const QByteArray source
        = "json_populate_recordset(NULL::" + relation + ", $" + QByteArray::number(parameters.size()) + "::json)";
    if (request.method == "POST") {
        Reply reply = run("INSERT INTO " + relation + " (" + names.join(", ") + ") SELECT " + names.join(", ")
                              + " FROM " + source + returning,
                          parameters, representation);
        // Only success turns into 201 Created; an error keeps its own status.
        if (reply.status == 200 || reply.status == 204)
            reply.status = 201;
        return reply;
    }
    QList<QByteArray> sets;
    // The target column must be unqualified in PostgreSQL's SET, while the source names _body.
    // LIMIT 1 leaves a single source row, so of an array only the first object is applied.
    for (const QByteArray &name : names)
        sets << name + " = _body." + name;
    return run("UPDATE " + relation + " SET " + sets.join(", ") + " FROM (SELECT * FROM " + source
                   + " LIMIT 1) AS _body" + filter + returning,
               parameters, representation);
}

LoopbackHttpServer::Reply
PostgrestServer::run(const QByteArray &sql, const QList<QByteArray> &parameters, bool rowsWanted)
{
    // As PostgREST does: one transaction per request, under the request's role.
    PQclear(PQexec(m_connection, "BEGIN"));
    // SET LOCAL ends with the transaction, so the shared connection returns to its own role after
    // COMMIT or ROLLBACK.
    PQclear(PQexec(m_connection, ("SET LOCAL ROLE " + identifier(m_role)).constData()));
    // Wrapping makes each statement return exactly one text value. json_agg over no rows is null,
    // which coalesce turns into an empty array. A writing statement needs its RETURNING clause to
    // be read from like this.
    const QByteArray wrapped = "WITH _rows AS (" + sql + ") SELECT coalesce(json_agg(_rows), '[]')::text FROM _rows";
    QList<const char *> values;
    for (const QByteArray &p : parameters)
        values << p.constData();
    // The pointers borrow the parameters' buffers, which outlive the call. With no types given the
    // server infers them, so the text 18 compared with an integer column is read as a number.
    PGresult *result = PQexecParams(m_connection, wrapped.constData(), int(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    Reply reply;
    if (PQresultStatus(result) == PGRES_TUPLES_OK) {
        PQclear(PQexec(m_connection, "COMMIT"));
        reply.body = PQgetvalue(result, 0, 0);
        if (!rowsWanted) {
            reply.status = 204;
            reply.body.clear();
        }
    } else {
        const QByteArray state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        reply = errorReply(httpStatus(state), QString::fromLatin1(state),
                           field(result, PG_DIAG_MESSAGE_PRIMARY).toString(), field(result, PG_DIAG_MESSAGE_DETAIL),
                           field(result, PG_DIAG_MESSAGE_HINT));
        // A failed statement leaves the transaction aborted; without this the connection would
        // refuse the next request's SQL.
        PQclear(PQexec(m_connection, "ROLLBACK"));
    }
    PQclear(result);
    return reply;
}
