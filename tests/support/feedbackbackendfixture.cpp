/*
 * Starts a PostgreSQL cluster, loads the board's schema and puts a REST server in front of it, so
 * tests reach one table two ways: over REST, or by SQL sent straight to the cluster. start() has
 * to succeed before projectUrl() or rest() is used, because both dereference a server that start()
 * creates. The row helpers use SQL and report failure in their results, as an empty id or -1.
 */
#include "support/feedbackbackendfixture.h"

namespace {
// Policies choose the rows and column grants choose the columns. feedback_vote admits an update of
// any row, but the grant limits it to upvotes; user_email can be inserted by anon but is missing
// from the SELECT grant. An insert of content alone meets feedback_submit through the defaults.
const char *const kSchema = R"sql(
CREATE ROLE anon NOLOGIN;
CREATE TABLE public.feedback_board (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    created_at timestamptz NOT NULL DEFAULT now(),
    content text NOT NULL CHECK (length(btrim(content)) > 0),
    upvotes bigint NOT NULL DEFAULT 1 CHECK (upvotes >= 0),
    status text NOT NULL DEFAULT 'pending',
    user_email text NOT NULL DEFAULT '',
    response text
);
ALTER TABLE public.feedback_board ENABLE ROW LEVEL SECURITY;
CREATE POLICY feedback_read ON public.feedback_board FOR SELECT TO anon USING (true);
CREATE POLICY feedback_submit ON public.feedback_board FOR INSERT TO anon
    WITH CHECK (status = 'pending' AND upvotes = 1 AND response IS NULL);
CREATE POLICY feedback_vote ON public.feedback_board FOR UPDATE TO anon USING (true) WITH CHECK (true);
GRANT USAGE ON SCHEMA public TO anon;
GRANT SELECT (id, created_at, content, upvotes, status, response) ON public.feedback_board TO anon;
GRANT INSERT ON public.feedback_board TO anon;
GRANT UPDATE (upvotes) ON public.feedback_board TO anon;
)sql";

// Doubles each single quote, so it's becomes 'it''s'.
QString literal(const QString &text)
{
    QString quoted = text;
    return "'" + quoted.replace("'", "''") + "'";
}
} // namespace

FeedbackBackendFixture::FeedbackBackendFixture() = default;
FeedbackBackendFixture::~FeedbackBackendFixture()
{
    m_rest.reset(); // its connection goes before the server stops
}

bool FeedbackBackendFixture::start(QString *error)
{
    if (!m_cluster.start(error))
        return false;
    if (!m_cluster.exec(QString::fromUtf8(kSchema), error))
        return false;
    m_rest = std::make_unique<PostgrestServer>(m_cluster.connectionInfo(), apiKey, "anon");
    if (!m_rest->listen({"feedback_board"})) {
        if (error)
            *error = "the REST server cannot listen or reach the database";
        return false;
    }
    return true;
}

QString FeedbackBackendFixture::addRow(const QString &content,
                                       qint64 upvotes,
                                       const QString &status,
                                       const QString &createdAt,
                                       const std::optional<QString> &response,
                                       const QString &email)
{
    // now() has to reach the server as a call, so it alone stays unquoted.
    const QString created = createdAt == QLatin1String("now()") ? createdAt : literal(createdAt) + "::timestamptz";
    // One arg() call fills all places in a single pass, so a "%2" inside the content stays text.
    const QString sql = QStringLiteral("INSERT INTO public.feedback_board (created_at, content, upvotes, status, "
                                       "user_email, response) VALUES (%1, %2, %3, %4, %5, %6) RETURNING id")
                            .arg(created, literal(content), QString::number(upvotes), literal(status), literal(email),
                                 response ? literal(*response) : QStringLiteral("NULL"));
    return m_cluster.exec(sql).value_or(QString());
}

qint64 FeedbackBackendFixture::upvotes(const QString &id) const
{
    const std::optional<QString> count
        = m_cluster.exec("SELECT upvotes FROM public.feedback_board WHERE id = " + literal(id) + "::uuid");
    // The table's check keeps upvotes at zero or more, so -1 cannot be a stored count.
    return count && !count->isEmpty() ? count->toLongLong() : -1;
}

qint64 FeedbackBackendFixture::rowCount() const
{
    return m_cluster.exec("SELECT count(*) FROM public.feedback_board").value_or("-1").toLongLong();
}

void FeedbackBackendFixture::clear()
{
    m_cluster.exec("DELETE FROM public.feedback_board");
}
