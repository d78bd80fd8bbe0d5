/*
 * Finds the external programs the application runs and installs missing ones, either from pinned
 * archives or as system packages. A download run passes from installIfNeeded() or
 * updateDependencies() through downloadAll(), one FileDownloader per program, to
 * finishInstallation(), which unpacks and tests on a worker thread before completeInstallation()
 * stores the paths. m_state follows that run and m_inFlightDownloads tells when its last transfer
 * has ended. A record of hashes in the tools folder decides what may be removed again. Package
 * runs have their own flag, m_installingPackages, and can also bring a failed download run to its
 * end.
 */
#include "tools/installationmanager.h"

#include "core/filehelpers.h"
#include "core/processrunner.h"
#include "core/toolpaths.h"
#include "core/toolpathsettings.h"
#include "platform/contextfuture.h"
#include "platform/defaults.h"
#include "platform/packageinstaller.h"
#include "platform/trash.h"
#include "tools/toolarchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTextStream>
#include <QtConcurrent>

#include <optional>


namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("InstallationManager", text);
}

// Gives back the setting itself rather than its value, so callers can both read and write the
// path. Ghostscript leaves the switch for the final return.
const SettingValue<QString> &pathSetting(InstallationManager::Tool tool)
{
    using Tool = InstallationManager::Tool;
    switch (tool) {
    case Tool::ffmpeg:
        return ToolPathSettings::ffmpegPath;
    case Tool::pngquant:
        return ToolPathSettings::pngquantPath;
    case Tool::gifski:
        return ToolPathSettings::gifskiPath;
    case Tool::ghostscript:
        break;
    }
    return ToolPathSettings::ghostscriptPath;
}

// The programs the user went on without; they no longer bring up the repair.
const SettingValue<QStringList> dismissedMissingTools {"dismissedMissingTools", QStringList()};

// The download record: one "<sha256>  <program>" line per program this
// installation put into the tools folder. Only files that still match are ever removed.
using Record = QList<QPair<QString, QByteArray>>;

// A missing or unreadable record counts as empty, so no file is then taken for a downloaded one.
// The entries pass through a hash, so their order is not fixed.
Record readRecord(const QString &folder)
{
    Record record;
    QFile file(InstallationManager::downloadRecordPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return record;
    const QHash<QString, QByteArray> entries = ToolArchive::parsePinnedList(file.readAll());
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // A name with a path in it was not written by us.
        if (!it.key().contains(QLatin1Char('/')) && it.key() != QLatin1String(".."))
            record << qMakePair(it.key(), it.value());
    }
    return record;
}

bool writeRecord(const QString &folder, const Record &record)
{
    const QString path = InstallationManager::downloadRecordPath(folder);
    // An empty record is stored as no file at all; having none to delete is a success too.
    if (record.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const auto &[name, hash] : record)
        file.write(hash + "  " + name.toUtf8() + '\n');
    // QSaveFile remembers a failed write, so this one result covers the write() calls above, and
    // the old record stays if anything went wrong.
    return file.commit();
}

QString incompleteInstall()
{
    return QCoreApplication::translate("InstallationManager", "Some components could not be installed.");
}

QString checksumFailed(const QString &archive)
{
    return QCoreApplication::translate(
               "InstallationManager", "The download of %1 did not match its pinned SHA-256 checksum and was discarded.")
        .arg(archive);
}

QString extractionFailed(const QString &archive)
{
    return QCoreApplication::translate("InstallationManager", "Could not unpack %1.").arg(archive);
}

} // namespace

InstallationManager::Sources InstallationManager::Sources::shipped()
{
    Sources sources;
    QFile list(QStringLiteral(":/tools.sha256"));
    // If the list cannot be read, pinned stays empty and download() then starts no transfer at
    // all.
    if (list.open(QIODevice::ReadOnly))
        sources.pinned = ToolArchive::parsePinnedList(list.readAll(), &sources.addresses);
    sources.toolsFolder = ToolPaths::toolsFolder();
    sources.searchFolders = ToolPaths::searchFolders();
    return sources;
}

// An address listed for the archive itself wins over the base address. resolved() replaces
// whatever follows the last slash of the base, so a base folder has to end in a slash. An empty
// result makes download() skip the program.
QUrl InstallationManager::Sources::archiveUrl(const QString &archive) const
{
    if (const QUrl address = addresses.value(archive); address.isValid())
        return address;
    if (baseUrl.isValid() && !baseUrl.isRelative())
        return baseUrl.resolved(QUrl(archive));
    return {};
}

namespace {
std::optional<InstallationManager::Sources> &sharedSources()
{
    static std::optional<InstallationManager::Sources> sources;
    return sources;
}
} // namespace

// Has an effect only before the first call of shared(), which takes its copy of the sources once.
void InstallationManager::setSharedSources(const Sources &sources)
{
    sharedSources() = sources;
}

InstallationManager &InstallationManager::shared()
{
    // The application object owns the instance and deletes it at its end, so shared() needs an
    // application to exist and must not be used after it.
    static InstallationManager *instance = new InstallationManager(
        Defaults::shared(), sharedSources().value_or(Sources::shipped()), new PackageInstaller(qApp), qApp);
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
    // Set directly, without a signal, as nobody can be connected yet. The search reads m_defaults
    // and m_sources, which the initialiser list has filled by now.
    m_isMissingDependencies = missingAndNeeded();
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

// "FFmpeg" becomes "ffmpeg". The same name is the key in the list of dismissed programs and in the
// download record, so changing it would cut off entries stored earlier.
QString InstallationManager::programName(Tool tool)
{
    return tool == Tool::ghostscript ? QStringLiteral("gs") : toolName(tool).toLower();
}

// The name is used three ways: as the key of the pinned checksum, as the key of the address and as
// the local file name. It must therefore match the pinned list exactly. Ghostscript has no archive
// and gets an empty name.
QString InstallationManager::archiveName(Tool tool)
{
    switch (tool) {
    case Tool::ffmpeg:
        return QStringLiteral("ffmpeg.7z");
    case Tool::pngquant:
        return QStringLiteral("pngquant.tar.bz2");
    case Tool::gifski:
        // The npm registry's package carries a static Linux build.
        return QStringLiteral("gifski-1.7.1.tgz");
    case Tool::ghostscript:
        return {};
    }
    return {};
}

QString InstallationManager::archiveMember(Tool tool)
{
    return tool == Tool::gifski ? QStringLiteral("package/bin/debian/gifski") : programName(tool);
}

QString InstallationManager::usedFor(Tool tool)
{
    switch (tool) {
    case Tool::ffmpeg:
        return tr("Needed for videos, audio and most image conversions.");
    case Tool::pngquant:
        return tr("Needed for PNG compression.");
    case Tool::gifski:
        return tr("Needed for GIF output.");
    case Tool::ghostscript:
        return tr("Needed for PDF files.");
    }
    return {};
}

// An empty name keeps gifski out of package runs and makes missingHint() explain the manual way
// instead.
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

// Tries the user's choice first. If the program found is for another processor, it searches again
// without that choice, and if that result does not fit either, the path is empty, which
// isMissing() takes as missing.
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

bool InstallationManager::isDismissed(Tool tool) const
{
    return dismissedMissingTools.value(m_defaults).contains(programName(tool));
}

// A dismissed program does not count here, though isMissing() still reports it; installIfNeeded()
// goes by isMissing() and so fetches dismissed programs as well.
bool InstallationManager::missingAndNeeded() const
{
    return std::any_of(requiredTools.begin(), requiredTools.end(),
                       [this](Tool tool) { return isMissing(tool) && !isDismissed(tool); });
}

// If three programs are required, one or two missing allow going on; with none missing there is
// nothing to skip, and with all three missing nothing would work.
bool InstallationManager::canContinueWithoutMissing() const
{
    const auto missing
        = std::count_if(requiredTools.begin(), requiredTools.end(), [this](Tool tool) { return isMissing(tool); });
    return missing > 0 && missing < qsizetype(requiredTools.size());
}

QString InstallationManager::missingConsequences() const
{
    QStringList lines;
    for (Tool tool : requiredTools) {
        if (!isMissing(tool))
            continue;
        switch (tool) {
        case Tool::ffmpeg:
            lines << tr("Videos and most image conversions will not work until FFmpeg is installed.");
            break;
        case Tool::pngquant:
            lines << tr("PNG compression will not work until pngquant is installed.");
            break;
        case Tool::gifski:
            lines << tr("GIF output will not work until gifski is installed.");
            break;
        case Tool::ghostscript:
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void InstallationManager::continueWithoutMissing()
{
    QStringList dismissed = dismissedMissingTools.value(m_defaults);
    for (Tool tool : requiredTools) {
        // Earlier dismissals stay in the list, and the test for an existing entry keeps a name
        // from being added twice.
        if (isMissing(tool) && !dismissed.contains(programName(tool)))
            dismissed << programName(tool);
    }
    dismissedMissingTools.setValue(m_defaults, dismissed);
    setMissing(missingAndNeeded());
}

void InstallationManager::askAgainForMissing()
{
    dismissedMissingTools.setValue(m_defaults, QStringList());
    refreshMissingDependencies();
}

// Returns the chosen path only if it names an existing file for another processor; in the other
// cases there is nothing to tell the user and the result is empty.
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
    // A program placed there by hand is kept: only downloaded ones are ever removed.
    return hint
        + tr("Debian does not package it: run “npm pack gifski”, unpack the archive and copy "
             "package/bin/debian/gifski into %1.")
              .arg(m_sources.toolsFolder);
}

InstallationManager::ToolStatus InstallationManager::status(Tool tool) const
{
    ToolStatus status;
    // A downloader stays in its slot after it has ended, so the slot alone does not mean that a
    // transfer is running. Ghostscript is kept away from the slots altogether.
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

// State and error text are both in place before the signals, so a slot reads matching values.
// Unlike setMissing(), it also signals when the state stays the same.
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
    // A dismissed program that is there again counts anew when it goes missing later.
    QStringList dismissed = dismissedMissingTools.value(m_defaults);
    const qsizetype before = dismissed.size();
    for (Tool tool : requiredTools) {
        if (!isMissing(tool))
            dismissed.removeAll(programName(tool));
    }
    // Entries are only taken out above, so comparing the sizes is enough to see a change and to
    // avoid a needless write.
    if (dismissed.size() != before)
        dismissedMissingTools.setValue(m_defaults, dismissed);
    setMissing(missingAndNeeded());
    emit toolsChanged();
}

void InstallationManager::installIfNeeded()
{
    if (m_state == State::installing || m_state == State::validating)
        return;
    // With everything present there is nothing to fetch, but the run still ends through
    // completeInstallation(), which stores the paths that were found.
    if (std::none_of(requiredTools.begin(), requiredTools.end(), [this](Tool tool) { return isMissing(tool); })) {
        completeInstallation();
        return;
    }
    // Whatever is in the tools folder stays: a program the user put there is theirs.
    m_overallProgress = 0;
    setState(State::installing);
    if (!QDir().mkpath(m_sources.toolsFolder)) {
        setState(State::error, tr("Could not create the folder %1.").arg(m_sources.toolsFolder));
        return;
    }
    downloadAll();
}

// Starts a run without first looking whether anything is missing. download() skips programs that
// are present, so with all of them there the run goes straight on to validation with nothing to
// unpack.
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
    // The order matters: transfers stop before their files are removed, and the state must be
    // idle, since installIfNeeded() returns at once while a run is installing or validating.
    cancelDownloads();
    m_inFlightDownloads = 0;
    setState(State::idle);
    // What this installation downloaded is fetched anew; a tools folder that is gone
    // is no reason to fail: the installation makes it again.
    removeDependencies();
    installIfNeeded();
}

QString InstallationManager::downloadRecordPath(const QString &toolsFolder)
{
    return QDir(toolsFolder).filePath(QStringLiteral(".downloaded"));
}

// Lists a recorded program only while its file still has the recorded hash. Every call reads those
// files in full to compute it.
QStringList InstallationManager::downloadedTools() const
{
    QStringList names;
    for (const auto &[name, hash] : readRecord(m_sources.toolsFolder)) {
        const QString path = QDir(m_sources.toolsFolder).filePath(name);
        if (QFileInfo(path).isFile() && ToolArchive::sha256(path) == hash)
            names << name;
    }
    return names;
}

void InstallationManager::removeDependencies()
{
    const QDir folder(m_sources.toolsFolder);
    for (const auto &[name, hash] : readRecord(m_sources.toolsFolder)) {
        const QString path = folder.filePath(name);
        // A file that changed since the download is the user's now.
        if (!QFileInfo(path).isFile() || ToolArchive::sha256(path) != hash)
            continue;
        // The trash is preferred, so the user can get the file back; it is deleted for good only
        // when that fails.
        if (!Trash::moveToTrash(path))
            QFile::remove(path);
    }
    // The record is emptied for files that were kept as well: a changed program is no longer
    // tracked and later calls leave it alone.
    writeRecord(m_sources.toolsFolder, {});
    emit toolsChanged();
}

// A worker that is still unpacking is not stopped here; its result is dropped when it finds that
// the state is no longer validating.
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
            // Disconnected first, so the Cancelled outcome does not come back to this object.
            // Deletion waits for the event loop, because a failing downloader gets here from
            // inside its own finished signal.
            downloader->disconnect(this);
            // For a transfer that has already ended, this still deletes its archive from the tools
            // folder.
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
        // For FFmpeg the pattern is "ffmpeg.7z.*", which matches QSaveFile's temporary names with
        // their added suffix but not "ffmpeg.7z" itself.
        for (const QString &stale : folder.entryList({archiveName(tool) + QStringLiteral(".*")}, QDir::Files))
            folder.remove(stale);
    }
    // FileDownloader reports its outcome later, through the event loop, so the count of running
    // transfers is complete before the first result is handled.
    for (Tool tool : requiredTools)
        download(tool);
    updateOverallProgress();
    emit toolsChanged();
    // If no transfer was started, no completion will ever arrive to move the run on, so it is done
    // here.
    if (m_inFlightDownloads == 0)
        finishInstallation();
}

void InstallationManager::download(Tool tool)
{
    const int i = index(tool);
    const QString archive = archiveName(tool);
    // Present programs, and programs this build has no checked archive for, are not downloaded.
    if (!isMissing(tool) || !m_sources.pinned.contains(archive) || m_sources.archiveUrl(archive).isEmpty()) {
        // A skipped program counts as fully loaded, or the overall progress could not reach 1. One
        // that is skipped although it is missing turns up after unpacking, as an incomplete
        // installation.
        m_progress[i] = 1.0;
        return;
    }
    const QString target = QDir(m_sources.toolsFolder).filePath(archive);
    QFile::remove(target);
    m_progress[i] = 0;
    ++m_inFlightDownloads;
    // The slot may still hold the ended downloader of an earlier run.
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
    downloader->start(m_sources.archiveUrl(archive));
}

void InstallationManager::updateOverallProgress()
{
    // One program already present, one half loaded and one not begun give (1 + 0.5 + 0) / 3 = 0.5.
    m_overallProgress = (m_progress[0] + m_progress[1] + m_progress[2]) / 3.0;
    emit progressChanged(m_overallProgress);
}

void InstallationManager::handleDownloadCompletion(Tool tool, FileDownloader::Outcome outcome, const QString &error)
{
    if (outcome == FileDownloader::Outcome::Cancelled)
        return;
    if (outcome == FileDownloader::Outcome::Failed) {
        // The run has already failed and told the user why; a second failure adds nothing.
        if (m_state == State::error)
            return;
        m_inFlightDownloads = 0;
        // One failure ends the whole run. The slots are emptied before the state changes, so a
        // slot that answers the error by starting a retry does not have its new transfers
        // cancelled here.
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

// Entered when the last transfer has ended or when none was needed. A run that has failed, or is
// being validated already, is not taken further.
void InstallationManager::finishInstallation()
{
    if (m_state != State::idle && m_state != State::installing)
        return;
    setState(State::validating);
    // Hashing, unpacking and test runs would block the window. QtConcurrent copies its arguments,
    // so the worker does not depend on members that may change meanwhile.
    ContextFuture::then(this, QtConcurrent::run(&InstallationManager::unpackAndValidate, m_sources, m_downloaded),
        [this](UnpackResult result) {
            if (m_state != State::validating)
                return; // reset meanwhile
            if (!result.ok) {
                setState(State::error, result.error);
                return;
            }
            // The worker only knows what was downloaded. A program that was skipped because it had
            // no pinned archive is noticed here, and so is a dismissed one.
            if (std::any_of(requiredTools.begin(), requiredTools.end(),
                            [this](Tool tool) { return isMissing(tool); })) {
                setState(State::error, incompleteInstall());
                return;
            }
            completeInstallation();
        });
}

// Takes the programs one after another and stops at the first that fails; those before it stay
// installed and recorded. Each archive is deleted whether it was unpacked or refused.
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
            return {false, checksumFailed(name)};
        }
        const QString program = folder.filePath(programName(tool));
        QString why;
        if (!ToolArchive::extractExecutable(archive, archiveMember(tool), program, sources.maxUnpackedBytes, &why)) {
            QTextStream(stdout) << "Warning: " << name << " was not unpacked: " << why << Qt::endl;
            QFile::remove(archive);
            return {false, extractionFailed(name)};
        }
        // The architecture is checked first, so a program for another processor is never started.
        // One that does not run is deleted along with its archive, or a later search could take it
        // for an installed program.
        if (!binaryHasCurrentArchitecture(program) || !runsVersion(program, tool)) {
            QTextStream(stdout) << "Warning: " << program << " does not run" << Qt::endl;
            QFile::remove(program);
            QFile::remove(archive);
            return {false, incompleteInstall()};
        }
        QFile::remove(archive);
        // The hash kept is that of the unpacked program, not of its archive, because
        // removeDependencies() compares it with the file in the folder. An older entry is dropped
        // first, leaving one per program.
        Record record = readRecord(sources.toolsFolder);
        record.removeIf([&tool](const auto &entry) { return entry.first == programName(tool); });
        record << qMakePair(programName(tool), ToolArchive::sha256(program));
        writeRecord(sources.toolsFolder, record);
    }
    return {};
}

// Each caller has checked that no required program is missing, which is what makes
// setMissing(false) right. Paths are stored before the state becomes done, so a slot reacting to
// it finds them. Ghostscript is stored if present, but its absence does not matter.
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

// Only whether the program ends well counts, not what it prints. FFmpeg takes the option with a
// single dash. The call waits for the program to end or time out, so the checks in this class make
// it on worker threads.
bool InstallationManager::runsVersion(const QString &path, Tool tool, int timeoutMs)
{
    if (!QFileInfo(path).isExecutable())
        return false;
    // Stopped as job programs are: with everything it started, also what left its group.
    ProcessRunner::Options options;
    options.timeoutMs = timeoutMs;
    options.keepBytes = 0;
    const ProcessRunner::Result result = ProcessRunner::run(
        path, {tool == Tool::ffmpeg ? QStringLiteral("-version") : QStringLiteral("--version")}, options);
    return result.succeeded();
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
        // gifski is in the list but has no package name, so it drops out here, like programs that
        // are already present.
        if (!packageName(tool).isEmpty() && isMissing(tool))
            names << packageName(tool);
    }
    // Left before the flag is set, so a call with nothing to install sends no signals at all.
    if (names.isEmpty())
        return;
    // Set before install(), because handlePackagesFinished() ignores a result that arrives while
    // the flag is off.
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
    // Looks at every packaged program, not only those just installed. The paths are resolved
    // before the worker starts, since resolvedPath() reads the settings; the worker gets a copy of
    // the list.
    for (Tool tool : {Tool::ffmpeg, Tool::pngquant, Tool::ghostscript}) {
        if (tool != Tool::ghostscript || m_packagesWithGhostscript)
            found << qMakePair(tool, resolvedPath(tool));
    }
    ContextFuture::then(this, QtConcurrent::run([found] {
        QStringList failed;
        for (const auto &[tool, path] : found) {
            if (path.isEmpty() || !runsVersion(path, tool))
                failed << toolName(tool);
        }
        return failed;
    }), [this, found](const QStringList &failed) {
        // Only a program that was found and ran replaces the stored path; for the others the
        // user's choice stays.
        for (const auto &[tool, path] : found) {
            if (!path.isEmpty() && !failed.contains(toolName(tool)))
                pathSetting(tool).setValue(m_defaults, path);
        }
        // The flag is cleared and the missing programs are looked up again before packagesFinished
        // goes out, so a slot sees the new situation and can start another package run.
        m_installingPackages = false;
        emit isInstallingPackagesChanged(false);
        refreshMissingDependencies();
        if (!failed.isEmpty()) {
            emit packagesFinished(false, tr("Installed, but %1 does not run.").arg(failed.join(QStringLiteral(", "))));
            return;
        }
        // Only a run that stopped with an error is completed this way. One still downloading or
        // validating goes on to its own end.
        emit packagesFinished(true, QString());
        // The repair or installation that waited for these packages can end now.
        if (m_state == State::error
            && std::none_of(requiredTools.begin(), requiredTools.end(), [this](Tool tool) { return isMissing(tool); }))
            completeInstallation();
    });
}
