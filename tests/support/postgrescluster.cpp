/*
 * Runs a private PostgreSQL server for the length of a test. start() makes a folder, has initdb
 * fill it, launches the server on it and polls until connections are accepted; SQL can be run
 * after that. Data, socket and log live under that one folder, whose path connectionInfo() hands
 * to libpq as the host. The destructor stops the server before it removes the folder.
 */
#include "support/postgrescluster.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

PostgresCluster::PostgresCluster() = default;

PostgresCluster::~PostgresCluster()
{
    if (m_server && m_server->state() != QProcess::NotRunning) {
        // SIGTERM: "smart" shutdown would wait for clients; SIGINT is the fast one.
        ::kill(pid_t(m_server->processId()), SIGINT);
        if (!m_server->waitForFinished(10000))
            m_server->kill();
        // Wait again after a forced kill, so that the process has time to go before its data
        // folder is deleted.
        m_server->waitForFinished(2000);
    }
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

QString PostgresCluster::binDir()
{
    // Names sort as text in reverse, so 17 is tried before 16; a version folder without initdb is
    // passed over.
    const QStringList versions
        = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString &version : versions) {
        const QString dir = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(version);
        if (QFileInfo::exists(dir + "/initdb"))
            return dir;
    }
    return {};
}

QStringList PostgresCluster::asServerUser(const QString &program, const QStringList &arguments) const
{
    // setpriv execs in place, so the server is our child and dies with us.
    QStringList command {"--pdeathsig", "KILL"};
    // Only root may switch to another user; clearing the groups keeps root's supplementary ones
    // from staying with the server.
    if (m_asRoot)
        command << QStringLiteral("--reuid=%1").arg(m_uid) << QStringLiteral("--regid=%1").arg(m_gid)
                << "--clear-groups";
    return command << program << arguments;
}

bool PostgresCluster::start(QString *error)
{
    const auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString bin = binDir();
    if (bin.isEmpty())
        return failed("PostgreSQL is not installed (Debian package postgresql)");
    m_asRoot = ::geteuid() == 0;
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/tidalbyte-pg-XXXXXX";
    if (m_asRoot) {
        const passwd *user = ::getpwnam("postgres");
        if (!user)
            user = ::getpwnam("nobody");
        if (!user)
            return failed("no unprivileged user to run PostgreSQL as");
        m_uid = user->pw_uid;
        m_gid = user->pw_gid;
        // The test's own temporary folder is closed to other users.
        pattern = "/tmp/tidalbyte-pg-XXXXXX";
    }
    // mkdtemp replaces the X's inside the buffer, so the pattern holds the real name from here on.
    // The folder is open to its owner alone, hence the chown below before initdb can write there
    // as another user.
    if (!::mkdtemp(pattern.data()))
        return failed("cannot make a folder for the cluster");
    m_folder = QString::fromLocal8Bit(pattern);
    if (m_asRoot && ::chown(pattern.constData(), m_uid, m_gid) != 0)
        return failed("cannot hand the cluster folder to the server's user");

    QProcess initdb;
    initdb.setProcessChannelMode(QProcess::MergedChannels);
    // Trust authentication lets connectionInfo() do without a password. Skipping disk syncs, here
    // and in the server's settings, is acceptable for a cluster that is thrown away.
    initdb.start("setpriv",
                 asServerUser(bin + "/initdb",
                              {"-D", m_folder + "/data", "-U", "tidal", "-A", "trust", "--no-sync", "-E", "UTF8",
                               "--locale=C"}));
    if (!initdb.waitForFinished(120000) || initdb.exitCode() != 0)
        return failed("initdb failed: " + QString::fromLocal8Bit(initdb.readAll()));

    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    // A log file needs no reader in this process, and its text goes into the error below.
    m_server->setStandardOutputFile(m_folder + "/server.log");
    m_server->start("setpriv",
                    asServerUser(bin + "/postgres",
                                 {"-D", m_folder + "/data", "-k", m_folder, "-c", "listen_addresses=", "-c",
                                  "fsync=off", "-c", "TimeZone=UTC", "-c", "max_connections=20"}));
    if (!m_server->waitForStarted(10000))
        return failed("the PostgreSQL server did not start");
    QDeadlineTimer deadline(60000);
    // A started process does not yet accept connections, so ask every 50 ms for up to a minute.
    while (PQping(connectionInfo().constData()) != PQPING_OK) {
        if (deadline.hasExpired() || m_server->state() == QProcess::NotRunning) {
            QFile log(m_folder + "/server.log");
            log.open(QIODevice::ReadOnly);
            return failed("the PostgreSQL server is not ready: " + QString::fromLocal8Bit(log.readAll()));
        }
        QThread::msleep(50);
    }
    return true;
}

bool PostgresCluster::isRunning() const
{
    return m_server && m_server->state() == QProcess::Running;
}

QByteArray PostgresCluster::connectionInfo() const
{
    // libpq takes a host that begins with a slash as the folder of a Unix socket.
    return "host=" + m_folder.toLocal8Bit() + " user=tidal dbname=postgres";
}

std::optional<QString> PostgresCluster::exec(const QString &sql, QString *error) const
{
    PGconn *connection = PQconnectdb(connectionInfo().constData());
    std::optional<QString> value;
    if (PQstatus(connection) != CONNECTION_OK) {
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(connection));
        PQfinish(connection);
        return value;
    }
    PGresult *result = PQexec(connection, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        // A statement that succeeds without rows gives a null text, distinct from the empty
        // optional of a failure.
        value
            = PQntuples(result) > 0 && PQnfields(result) > 0 ? QString::fromUtf8(PQgetvalue(result, 0, 0)) : QString();
    } else if (error) {
        *error = QString::fromUtf8(PQresultErrorMessage(result));
    }
    PQclear(result);
    PQfinish(connection);
    return value;
}
