#include "tools/installationmanager.h"

#include "core/filehelpers.h"
#include "jobs/jobsettings.h"
#include "jobs/toolpaths.h"
#include "platform/defaults.h"
#include "platform/packageinstaller.h"
#include "platform/trash.h"
#include "tools/toolarchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QtConcurrent>

#ifndef TIDALBYTE_TOOLS_URL
#define TIDALBYTE_TOOLS_URL "https://tidalbyte.app/binaries/linux-x86_64/"
#endif

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("InstallationManager", text);
}

const SettingValue<QString> &pathSetting(InstallationManager::Tool tool)
{
    using Tool = InstallationManager::Tool;
    switch (tool) {
    case Tool::ffmpeg:
        return JobSettings::ffmpegPath;
    case Tool::pngquant:
        return JobSettings::pngquantPath;
    case Tool::gifski:
        return JobSettings::gifskiPath;
    case Tool::ghostscript:
        break;
    }
    return JobSettings::ghostscriptPath;
}

QString incompleteInstall()
{
    return QCoreApplication::translate("InstallationManager", "Some components could not be installed.");
}

QString extractionFailed(const QString &archive)
{
    return QCoreApplication::translate("InstallationManager", "Could not unpack %1.").arg(archive);
}

} // namespace

InstallationManager::Sources InstallationManager::Sources::shipped()
{
    Sources sources;
    sources.baseUrl = QUrl(QStringLiteral(TIDALBYTE_TOOLS_URL));
    QFile list(QStringLiteral(":/tools.sha256"));
    if (list.open(QIODevice::ReadOnly))
        sources.pinned = ToolArchive::parsePinnedList(list.readAll());
    sources.toolsFolder = ToolPaths::toolsFolder();
    sources.searchFolders = ToolPaths::searchFolders();
    return sources;
}

InstallationManager &InstallationManager::shared()
{
    static InstallationManager *instance
        = new InstallationManager(Defaults::shared(), Sources::shipped(), new PackageInstaller(qApp), qApp);
    return *instance;
}

InstallationManager::InstallationManager(Defaults &defaults,
                                         Sources sources,
                                         PackageInstaller *packages,
                                         QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_sources(std::move(sources))
    , m_packages(packages)
{
    m_isMissingDependencies
        = std::any_of(requiredTools.begin(), requiredTools.end(), [this](Tool tool) { return isMissing(tool); });
    if (m_packages) {
        connect(m_packages, &PackageInstaller::finished, this,
                [this](bool succeeded, const QString &error) { handlePackagesFinished(succeeded, error); });
    }
}

InstallationManager::~InstallationManager()
{
    cancelDownloads();
}

QString InstallationManager::toolName(Tool tool)
{
    switch (tool) {
    case Tool::ffmpeg:
        return QStringLiteral("FFmpeg");
    case Tool::pngquant:
        return QStringLiteral("pngquant");
    case Tool::gifski:
        return QStringLiteral("gifski");
    case Tool::ghostscript:
        return QStringLiteral("Ghostscript");
    }
    return {};
}

QString InstallationManager::programName(Tool tool)
{
    return tool == Tool::ghostscript ? QStringLiteral("gs") : toolName(tool).toLower();
}

QString InstallationManager::archiveName(Tool tool)
{
    switch (tool) {
    case Tool::ffmpeg:
        return QStringLiteral("ffmpeg.7z");
    case Tool::pngquant:
        return QStringLiteral("pngquant.tar.bz2");
    case Tool::gifski:
        return QStringLiteral("gifski.zip");
    case Tool::ghostscript:
        return {};
    }
    return {};
}

QString InstallationManager::packageName(Tool tool)
{
    switch (tool) {
    case Tool::ffmpeg:
        return QStringLiteral("ffmpeg");
    case Tool::pngquant:
        return QStringLiteral("pngquant");
    case Tool::gifski:
        return {}; // not packaged by Debian
    case Tool::ghostscript:
        return QStringLiteral("ghostscript");
    }
    return {};
}

QString InstallationManager::resolvedPath(Tool tool) const
{
    const QString chosen = pathSetting(tool).value(m_defaults);
    QString path = ToolPaths::resolve(chosen, programName(tool), m_sources.searchFolders);
    if (!path.isEmpty() && !binaryHasCurrentArchitecture(path)) {
        // A program built for another processor is passed over, not run.
        path = ToolPaths::resolve(QString(), programName(tool), m_sources.searchFolders);
        if (!path.isEmpty() && !binaryHasCurrentArchitecture(path))
            path.clear();
    }
    return path;
}

bool InstallationManager::isMissing(Tool tool) const
{
    return resolvedPath(tool).isEmpty();
}

QString InstallationManager::foreignChoice(Tool tool) const
{
    const QString chosen = pathSetting(tool).value(m_defaults);
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile() || binaryHasCurrentArchitecture(chosen))
        return {};
    return chosen;
}

QString InstallationManager::missingHint(Tool tool) const
{
    QString hint;
    if (const QString foreign = foreignChoice(tool); !foreign.isEmpty())
        hint = tr("%1 is built for another processor.").arg(foreign) + QLatin1Char(' ');
    if (!packageName(tool).isEmpty())
        return hint + tr("Install it with: %1").arg(PackageInstaller::installCommand({packageName(tool)}));
    return hint
        + tr("Debian does not package it: run “npm pack gifski”, unpack the archive and copy "
             "package/bin/debian/gifski into %1.")
              .arg(m_sources.toolsFolder);
}

InstallationManager::ToolStatus InstallationManager::status(Tool tool) const
{
    ToolStatus status;
    if (tool != Tool::ghostscript && m_downloaders[index(tool)] && !m_downloaders[index(tool)]->hasCompleted()) {
        status.kind = ToolStatus::Kind::downloading;
        return status;
    }
    status.path = resolvedPath(tool);
    if (!status.path.isEmpty()) {
        status.kind = ToolStatus::Kind::found;
        return status;
    }
    status.hint = missingHint(tool);
    return status;
}

void InstallationManager::setState(State state, const QString &error)
{
    m_error = state == State::error ? error : QString();
    m_state = state;
    if (state == State::error)
        QTextStream(stdout) << "Warning: the tools installation stopped: " << error << Qt::endl;
    emit stateChanged(state);
    emit toolsChanged();
}

void InstallationManager::setMissing(bool missing)
{
    if (m_isMissingDependencies == missing)
        return;
    m_isMissingDependencies = missing;
    emit isMissingDependenciesChanged(missing);
}

void InstallationManager::refreshMissingDependencies()
{
    setMissing(std::any_of(requiredTools.begin(), requiredTools.end(), [this](Tool tool) { return isMissing(tool); }));
    emit toolsChanged();
}

void InstallationManager::installIfNeeded()
{
    if (m_state == State::installing || m_state == State::validating)
        return;
    if (std::none_of(requiredTools.begin(), requiredTools.end(), [this](Tool tool) { return isMissing(tool); })) {
        completeInstallation();
        return;
    }
    // A fresh installation: what this program downloaded before is fetched anew.
    if (QFileInfo::exists(m_sources.toolsFolder))
        Trash::moveToTrash(m_sources.toolsFolder);
    m_overallProgress = 0;
    setState(State::installing);
    if (!QDir().mkpath(m_sources.toolsFolder)) {
        setState(State::error, tr("Could not create the folder %1.").arg(m_sources.toolsFolder));
        return;
    }
    downloadAll();
}

void InstallationManager::updateDependencies()
{
    if (m_state == State::installing || m_state == State::validating)
        return;
    m_overallProgress = 0;
    setState(State::installing);
    QDir().mkpath(m_sources.toolsFolder); // a failure shows when the downloads fail
    downloadAll();
}

void InstallationManager::retryInstallation()
{
    cancelDownloads();
    m_inFlightDownloads = 0;
    setState(State::idle);
    // A tools folder that is already gone is no reason to fail: the installation makes it again.
    QString error;
    if (QFileInfo::exists(m_sources.toolsFolder) && !Trash::moveToTrash(m_sources.toolsFolder, &error)) {
        setState(State::error, error);
        return;
    }
    installIfNeeded();
}

void InstallationManager::removeDependencies()
{
    if (QFileInfo::exists(m_sources.toolsFolder))
        Trash::moveToTrash(m_sources.toolsFolder);
}

void InstallationManager::resetState()
{
    cancelDownloads();
    m_inFlightDownloads = 0;
    m_overallProgress = 0;
    setState(State::idle);
    emit progressChanged(m_overallProgress);
}

void InstallationManager::cancelDownloads()
{
    for (QPointer<FileDownloader> &downloader : m_downloaders) {
        if (downloader) {
            downloader->disconnect(this);
            downloader->cancel();
            downloader->deleteLater();
        }
        downloader.clear();
    }
}

void InstallationManager::downloadAll()
{
    m_inFlightDownloads = 0;
    m_downloaded.clear();
    // Temporary files of transfers that a crash interrupted.
    QDir folder(m_sources.toolsFolder);
    for (Tool tool : requiredTools) {
        for (const QString &stale : folder.entryList({archiveName(tool) + QStringLiteral(".*")}, QDir::Files))
            folder.remove(stale);
    }
    for (Tool tool : requiredTools)
        download(tool);
    updateOverallProgress();
    emit toolsChanged();
    if (m_inFlightDownloads == 0)
        finishInstallation();
}

void InstallationManager::download(Tool tool)
{
    const int i = index(tool);
    const QString archive = archiveName(tool);
    // Present programs, and programs this build has no checked archive for, are not downloaded.
    if (!isMissing(tool) || !m_sources.pinned.contains(archive)) {
        m_progress[i] = 1.0;
        return;
    }
    const QString target = QDir(m_sources.toolsFolder).filePath(archive);
    QFile::remove(target);
    m_progress[i] = 0;
    ++m_inFlightDownloads;
    if (m_downloaders[i])
        m_downloaders[i]->deleteLater();
    auto *downloader = new FileDownloader(target, m_sources.limits, this);
    m_downloaders[i] = downloader;
    connect(downloader, &FileDownloader::progress, this, [this, i](double fraction) {
        m_progress[i] = fraction;
        updateOverallProgress();
    });
    connect(downloader, &FileDownloader::finished, this,
            [this, tool](FileDownloader::Outcome outcome, const QString &error) {
                handleDownloadCompletion(tool, outcome, error);
            });
    downloader->start(m_sources.baseUrl.resolved(QUrl(archive)));
}

void InstallationManager::updateOverallProgress()
{
    m_overallProgress = (m_progress[0] + m_progress[1] + m_progress[2]) / 3.0;
    emit progressChanged(m_overallProgress);
}

void InstallationManager::handleDownloadCompletion(Tool tool, FileDownloader::Outcome outcome, const QString &error)
{
    if (outcome == FileDownloader::Outcome::Cancelled)
        return;
    if (outcome == FileDownloader::Outcome::Failed) {
        if (m_state == State::error)
            return;
        m_inFlightDownloads = 0;
        cancelDownloads();
        setState(State::error, error);
        return;
    }
    m_downloaded << tool;
    updateOverallProgress();
    emit toolsChanged();
    m_inFlightDownloads = std::max(m_inFlightDownloads - 1, 0);
    if (m_inFlightDownloads == 0)
        finishInstallation();
}

void InstallationManager::finishInstallation()
{
    if (m_state != State::idle && m_state != State::installing)
        return;
    setState(State::validating);
    QtConcurrent::run(&InstallationManager::unpackAndValidate, m_sources, m_downloaded)
        .then(this, [this](UnpackResult result) {
            if (m_state != State::validating)
                return; // reset meanwhile
            if (!result.ok) {
                setState(State::error, result.error);
                return;
            }
            if (std::any_of(requiredTools.begin(), requiredTools.end(),
                            [this](Tool tool) { return isMissing(tool); })) {
                setState(State::error, incompleteInstall());
                return;
            }
            completeInstallation();
        });
}

InstallationManager::UnpackResult InstallationManager::unpackAndValidate(const Sources &sources,
                                                                         const QList<Tool> &downloaded)
{
    const QDir folder(sources.toolsFolder);
    for (Tool tool : downloaded) {
        const QString name = archiveName(tool);
        const QString archive = folder.filePath(name);
        if (!QFileInfo::exists(archive))
            return {false, incompleteInstall()};
        // Nothing downloaded is unpacked, let alone run, before it matches the pinned checksum.
        if (ToolArchive::sha256(archive) != sources.pinned.value(name)) {
            QTextStream(stdout) << "Warning: " << name << " does not match its pinned checksum" << Qt::endl;
            QFile::remove(archive);
            return {false, extractionFailed(name)};
        }
        const QString program = folder.filePath(programName(tool));
        QString why;
        if (!ToolArchive::extractExecutable(archive, programName(tool), program, sources.maxUnpackedBytes, &why)) {
            QTextStream(stdout) << "Warning: " << name << " was not unpacked: " << why << Qt::endl;
            QFile::remove(archive);
            return {false, extractionFailed(name)};
        }
        if (!binaryHasCurrentArchitecture(program) || !runsVersion(program, tool)) {
            QTextStream(stdout) << "Warning: " << program << " does not run" << Qt::endl;
            QFile::remove(program);
            QFile::remove(archive);
            return {false, incompleteInstall()};
        }
        QFile::remove(archive);
    }
    return {};
}

void InstallationManager::completeInstallation()
{
    // Programs found on the system and those installed now are stored alike.
    for (Tool tool : {Tool::ffmpeg, Tool::pngquant, Tool::gifski, Tool::ghostscript}) {
        const QString path = resolvedPath(tool);
        if (!path.isEmpty() && path != pathSetting(tool).value(m_defaults))
            pathSetting(tool).setValue(m_defaults, path);
    }
    setState(State::done);
    setMissing(false);
}

bool InstallationManager::runsVersion(const QString &path, Tool tool)
{
    if (!QFileInfo(path).isExecutable())
        return false;
    QProcess process;
    process.setProgram(path);
    process.setArguments({tool == Tool::ffmpeg ? QStringLiteral("-version") : QStringLiteral("--version")});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool InstallationManager::canInstallPackages() const
{
    return m_packages && m_packages->isAvailable();
}

void InstallationManager::installPackages(bool withGhostscript)
{
    if (!m_packages || m_installingPackages)
        return;
    QStringList names;
    for (Tool tool : {Tool::ffmpeg, Tool::pngquant, Tool::gifski, Tool::ghostscript}) {
        if (tool == Tool::ghostscript && !withGhostscript)
            continue;
        if (!packageName(tool).isEmpty() && isMissing(tool))
            names << packageName(tool);
    }
    if (names.isEmpty())
        return;
    m_installingPackages = true;
    m_packagesWithGhostscript = withGhostscript;
    emit isInstallingPackagesChanged(true);
    m_packages->install(names);
}

void InstallationManager::handlePackagesFinished(bool succeeded, const QString &error)
{
    if (!m_installingPackages)
        return;
    if (!succeeded) {
        m_installingPackages = false;
        emit isInstallingPackagesChanged(false);
        emit packagesFinished(false, tr("The packages were not installed: %1").arg(error));
        return;
    }
    // The installer's word is not enough: each program must now be there and run.
    QList<QPair<Tool, QString>> found;
    for (Tool tool : {Tool::ffmpeg, Tool::pngquant, Tool::ghostscript}) {
        if (tool != Tool::ghostscript || m_packagesWithGhostscript)
            found << qMakePair(tool, resolvedPath(tool));
    }
    QtConcurrent::run([found] {
        QStringList failed;
        for (const auto &[tool, path] : found) {
            if (path.isEmpty() || !runsVersion(path, tool))
                failed << toolName(tool);
        }
        return failed;
    }).then(this, [this, found](const QStringList &failed) {
        for (const auto &[tool, path] : found) {
            if (!path.isEmpty() && !failed.contains(toolName(tool)))
                pathSetting(tool).setValue(m_defaults, path);
        }
        m_installingPackages = false;
        emit isInstallingPackagesChanged(false);
        refreshMissingDependencies();
        if (!failed.isEmpty()) {
            emit packagesFinished(false, tr("Installed, but %1 does not run.").arg(failed.join(QStringLiteral(", "))));
            return;
        }
        emit packagesFinished(true, QString());
        // The repair or installation that waited for these packages can end now.
        if (m_state == State::error
            && std::none_of(requiredTools.begin(), requiredTools.end(), [this](Tool tool) { return isMissing(tool); }))
            completeInstallation();
    });
}
