/*
 * Copies the running test program into a folder in /tmp, gives that folder to another user and
 * runs a single test row there through setpriv. The verdict comes from both the exit status and
 * the printed result line. Every early return leaves `passed` false with the reason in `output`.
 * The sandbox lives as long as the call, so nothing in it can be looked at afterwards.
 */
#include "support/unprivilegedrerun.h"

#include "support/childprocesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Everything under `path` and itself becomes the user's.
bool handOver(const QString &path)
{
    // Changing the owner takes root's rights. One failure doesn't end the walk: chown stands
    // before `ok` in the loop's condition, so the remaining entries are still handed over, but the
    // answer stays false.
    bool ok = ::chown(QFile::encodeName(path).constData(), UnprivilegedRerun::nobody, UnprivilegedRerun::nobody) == 0;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        ok = ::chown(QFile::encodeName(it.next()).constData(), UnprivilegedRerun::nobody, UnprivilegedRerun::nobody)
                == 0
            && ok;
    return ok;
}

} // namespace

// Builds QtTest's command line form for one row, "function:tag", so row "locked" of opens() is
// asked for as "opens:locked". Without a data row the tag is empty and the function's name stands
// alone.
UnprivilegedRerun::Result UnprivilegedRerun::ofCurrentRow(const char *function)
{
    Result result;
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    const QString row = QString::fromLatin1(function) + (tag.isEmpty() ? QString() : QLatin1Char(':') + tag);
    // Outside the test's own temporary folder, which is closed to other users.
    QTemporaryDir sandbox(QStringLiteral("/tmp/tidalbyte-unprivileged-XXXXXX"));
    const QString program = sandbox.filePath(QStringLiteral("test"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Made before handOver(), so that they change owner with the rest; the variables set below
    // point at them.
    for (const char *folder : {"home", "config", "data", "cache", "state", "runtime", "tmp"})
        QDir(sandbox.path()).mkpath(QString::fromLatin1(folder));
    // The order matters: the copy has to exist before its permissions are set, and the handover
    // comes last so that it covers the copy too.
    if (!sandbox.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), program)
        || !QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner)
        || !handOver(sandbox.path())) {
        result.output = QStringLiteral("no sandbox for the user could be made in /tmp");
        return result;
    }
    const QString base = sandbox.path() + QLatin1Char('/');
    // The inherited values may name folders of the calling user, which the other user can't write
    // to.
    environment.insert(QStringLiteral("HOME"), base + QStringLiteral("home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), base + QStringLiteral("config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), base + QStringLiteral("data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), base + QStringLiteral("cache"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), base + QStringLiteral("state"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), base + QStringLiteral("runtime"));
    environment.insert(QStringLiteral("TMPDIR"), base + QStringLiteral("tmp"));
    // The test's bus is root's: the program starts one of its own.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(sandbox.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    endWithTest(process);
    // A change of user clears the signal that ends the child with the test: setpriv sets it again.
    process.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=%1").arg(nobody), QStringLiteral("--regid=%1").arg(nobody),
                   QStringLiteral("--clear-groups"), QStringLiteral("--pdeathsig"), QStringLiteral("KILL"),
                   QStringLiteral("--"), program, row});
    if (!process.waitForStarted()) {
        result.output = QStringLiteral("setpriv (util-linux) did not start: ") + process.errorString();
        return result;
    }
    // Waits without a limit, so a row that hangs blocks the calling test as well.
    process.waitForFinished(-1);
    result.output = QString::fromUtf8(process.readAll());
    // An exit code of 0 isn't proof enough, because a skipped row gives it too. The line looked
    // for is, for example, "PASS   : TestFiles::opens(locked)", or "opens()" without a tag. Both
    // names are escaped since a tag may hold characters such as brackets, and the multiline option
    // lets the anchors match at each line.
    const QRegularExpression passed(
        QStringLiteral("^PASS   : \\w+::%1\\(%2\\)$")
            .arg(QRegularExpression::escape(QString::fromLatin1(function)), QRegularExpression::escape(tag)),
        QRegularExpression::MultilineOption);
    result.passed
        = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && result.output.contains(passed);
    return result;
}
