/*
 * Two routes lead to a usable gs: an installation run by brew, and a check of a path the caller
 * names. Both end in verifyAndStore(), which runs gs on a worker, stores the path when it ran and
 * then emits finished(). An installation raises m_installing before the process starts; its exits
 * lower the flag and announce that before they emit finished().
 */
#include "settings/ghostscriptsetup.h"

#include "core/toolpathsettings.h"
#include "platform/contextfuture.h"
#include "platform/defaults.h"
#include "tools/installationmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtConcurrent>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("GhostscriptSetup", text);
}
} // namespace

GhostscriptSetup &GhostscriptSetup::shared()
{
    // Allocated once and not deleted here, so a child process does not depend on the order of
    // static destruction.
    static GhostscriptSetup *instance = new GhostscriptSetup();
    return *instance;
}

GhostscriptSetup::GhostscriptSetup(QObject *parent)
    : QObject(parent)
{
}

bool GhostscriptSetup::isGhostscriptPathInstalled(const QString &path)
{
    // The file need not exist: "/usr/bin/gs" passes, while "/opt/tools/gs" does not.
    return !path.isEmpty() && (path.endsWith(QLatin1String("bin/brew/gs")) || path.endsWith(QLatin1String("bin/gs")));
}

QString GhostscriptSetup::pathOnSystem()
{
    return QStandardPaths::findExecutable(QStringLiteral("gs"));
}

std::optional<QString> GhostscriptSetup::homebrewExecutablePath()
{
    const QString candidates[] = {QStringLiteral("/home/linuxbrew/.linuxbrew/bin/brew"),
                                  QDir::homePath() + QStringLiteral("/.linuxbrew/bin/brew")};
    // The machine-wide installation wins over the one in the home directory when both exist.
    for (const QString &path : candidates) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return std::nullopt;
}

void GhostscriptSetup::installGhostscript()
{
    const std::optional<QString> brew = homebrewExecutablePath();
    // A request during a running installation, or without brew, is dropped silently: finished() is
    // not emitted for it.
    if (isInstallingGhostscript() || !brew)
        return;
    auto *process = new QProcess(this);
    process->setProgram(*brew);
    process->setArguments({QStringLiteral("install"), QStringLiteral("ghostscript")});
    // Homebrew's chatter is not shown; it must still be drained.
    process->setStandardOutputFile(QProcess::nullDevice());
    // Keeps stderr readable by itself, since the failure message quotes it.
    process->setProcessChannelMode(QProcess::SeparateChannels);
    // Raised before start(), so the failure handler finds the flag set and lowers it last.
    m_installing = true;
    emit isInstallingGhostscriptChanged(true);
    // For /home/linuxbrew/.linuxbrew/bin/brew this gives /home/linuxbrew/.linuxbrew/bin/gs.
    const QString gsPath = QFileInfo(*brew).absolutePath() + QStringLiteral("/gs");
    connect(process, &QProcess::finished, this, [this, process, gsPath](int exitCode, QProcess::ExitStatus status) {
        const QString errors = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
        process->deleteLater();
        // A crashed process has no meaningful exit code, so the exit status is tested as well.
        if (status != QProcess::NormalExit || exitCode != 0) {
            m_installing = false;
            emit isInstallingGhostscriptChanged(false);
            emit finished(false,
                          tr("Homebrew could not install Ghostscript (exit code %1).").arg(exitCode)
                              + (errors.isEmpty() ? QString() : QLatin1Char('\n') + errors.right(600)));
            return;
        }
        // m_installing stays true during this check; verifyAndStore() lowers it.
        verifyAndStore(gsPath, tr("Homebrew finished, but %1 does not run.").arg(gsPath));
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by QProcess::finished, whose handler cleans
        // up. A process that never started emits no such signal, so it is handled here.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        m_installing = false;
        emit isInstallingGhostscriptChanged(false);
        emit finished(false, tr("Homebrew could not be started: %1").arg(process->errorString()));
    });
    process->start();
}

void GhostscriptSetup::useGhostscript(const QString &path)
{
    verifyAndStore(path, tr("%1 does not run.").arg(path));
}

void GhostscriptSetup::verifyAndStore(const QString &gsPath, const QString &failure)
{
    ContextFuture::then(this, QtConcurrent::run([gsPath] {
        return InstallationManager::runsVersion(gsPath, InstallationManager::Tool::ghostscript);
    }), [this, gsPath, failure](bool runs) {
        // Lowered before the path is stored, so whoever reacts to the new path already reads false
        // from isInstallingGhostscript().
        const bool wasInstalling = m_installing;
        m_installing = false;
        if (runs)
            ToolPathSettings::ghostscriptPath.setValue(Defaults::shared(), gsPath);
        if (wasInstalling)
            emit isInstallingGhostscriptChanged(false);
        // A plain check that succeeds sends an empty message; only its failure has a text.
        emit finished(runs, runs ? (wasInstalling ? tr("Ghostscript installed successfully") : QString()) : failure);
    });
}
