#pragma once

#include "tools/filedownloader.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>

class Defaults;
class PackageInstaller;

// Finds, fetches, checks and repairs the external programs. Programs already
// on the system come first and are never replaced by a download; a missing
// program with a pinned archive is downloaded into the tools folder, checked
// against its pinned SHA-256, unpacked and run once before its path is stored;
// one with a distribution package is offered through the package installer.
// One instance per process; everything it publishes changes on the main thread.
class InstallationManager : public QObject
{
    Q_OBJECT
public:
    enum class State { idle, installing, validating, done, error };
    enum class Tool { ffmpeg, pngquant, gifski, ghostscript };
    // The three programs the installation looks for and fetches; each is needed
    // only by the jobs that run it (`usedFor`).
    static constexpr std::array<Tool, 3> requiredTools {Tool::ffmpeg, Tool::pngquant, Tool::gifski};

    // What the views show per program.
    struct ToolStatus
    {
        enum class Kind { found, downloading, missing };
        Kind kind = Kind::missing;
        QString path; // when found
        QString hint; // when missing: how to get it
    };

    // Where archives come from and where programs are looked for.
    struct Sources
    {
        QUrl baseUrl; // an archive without an address of its own lives at baseUrl + archive name
        QHash<QString, QByteArray> pinned; // archive name -> SHA-256 hex
        QHash<QString, QUrl> addresses; // archive name -> where it is fetched from
        QString toolsFolder;
        QStringList searchFolders; // searched after PATH
        FileDownloader::Limits limits;
        qint64 maxUnpackedBytes = qint64(512) << 20;
        // The pinned list shipped with the program.
        static Sources shipped();
        // Where `archive` is fetched from; empty when nowhere.
        QUrl archiveUrl(const QString &archive) const;
    };

    static InstallationManager &shared();
    // The sources shared() is made with, in place of the shipped ones; only before
    // its first use (tests serve the archives from a loopback server).
    static void setSharedSources(const Sources &sources);
    InstallationManager(Defaults &defaults, Sources sources, PackageInstaller *packages, QObject *parent = nullptr);
    ~InstallationManager() override;

    State state() const { return m_state; }
    // The text shown for `error`.
    QString errorText() const { return m_error; }
    double overallProgress() const { return m_overallProgress; }
    double progress(Tool tool) const { return m_progress[index(tool)]; }
    bool isMissingDependencies() const { return m_isMissingDependencies; }
    bool isInstallingPackages() const { return m_installingPackages; }
    ToolStatus status(Tool tool) const;
    const Sources &sources() const { return m_sources; }
    QString toolsFolder() const { return m_sources.toolsFolder; }

    static QString toolName(Tool tool);
    static QString programName(Tool tool);
    static QString archiveName(Tool tool); // empty for a program never downloaded
    static QString archiveMember(Tool tool); // the program's path inside its archive
    // What will not work while the program is missing, e.g. "GIF output".
    static QString usedFor(Tool tool);
    static QString packageName(Tool tool); // empty for a program the distribution does not package

    // The program that would run: the stored path while it is usable, else one found.
    QString resolvedPath(Tool tool) const;
    bool isMissing(Tool tool) const;
    // Some of the three programs are missing, not all: the rest of the work can go on.
    bool canContinueWithoutMissing() const;
    // "GIF output will not work until gifski is installed." for each missing program.
    QString missingConsequences() const;
    // The user goes on without the programs missing now: they no longer bring up
    // the repair. A dismissed program that is found again counts anew.
    void continueWithoutMissing();
    // Forgets the dismissals: the repair shows again for whatever is missing.
    void askAgainForMissing();

    // Looks at the programs again (a program deleted while the window was away).
    void refreshMissingDependencies();
    // First installation: what is missing is fetched into a fresh tools folder.
    void installIfNeeded();
    // Repair: fetches only what is missing, keeps the rest.
    void updateDependencies();
    // "Try Again" of the first installation.
    void retryInstallation();
    // Moves the programs this installation downloaded to the Trash, each only
    // while it is still the file that was downloaded; nothing else changes.
    void removeDependencies();
    // The programs removeDependencies would remove, by name.
    QStringList downloadedTools() const;
    // The file listing what the installation downloaded into `toolsFolder`.
    static QString downloadRecordPath(const QString &toolsFolder);
    // Back to `idle` (the onboarding is reset).
    void resetState();
    void cancelDownloads();
    // Asks the package installer for every missing program it can install, and
    // for Ghostscript when `withGhostscript`.
    bool canInstallPackages() const;
    void installPackages(bool withGhostscript);

    // Blocking: true when `path` runs its version query and exits 0 within `timeoutMs`;
    // past it, the program and everything it started are ended.
    static bool runsVersion(const QString &path, Tool tool, int timeoutMs = 10'000);

signals:
    void stateChanged(InstallationManager::State state);
    void progressChanged(double overallProgress);
    void toolsChanged();
    void isMissingDependenciesChanged(bool missing);
    void isInstallingPackagesChanged(bool installing);
    // The package installer ended; `message` says what happened.
    void packagesFinished(bool succeeded, const QString &message);

private:
    struct UnpackResult
    {
        bool ok = true;
        QString error;
    };
    static int index(Tool tool) { return int(tool); }
    void setState(State state, const QString &error = QString());
    void setMissing(bool missing);
    void downloadAll();
    void download(Tool tool);
    void handleDownloadCompletion(Tool tool, FileDownloader::Outcome outcome, const QString &error);
    void updateOverallProgress();
    void finishInstallation();
    void completeInstallation();
    void handlePackagesFinished(bool succeeded, const QString &error);
    QString missingHint(Tool tool) const;
    bool isDismissed(Tool tool) const;
    bool missingAndNeeded() const;
    QString foreignChoice(Tool tool) const;
    static UnpackResult unpackAndValidate(const Sources &sources, const QList<Tool> &downloaded);

    Defaults &m_defaults;
    const Sources m_sources;
    PackageInstaller *m_packages;
    State m_state = State::idle;
    QString m_error;
    double m_overallProgress = 0;
    std::array<double, 3> m_progress {0, 0, 0};
    std::array<QPointer<FileDownloader>, 3> m_downloaders;
    QList<Tool> m_downloaded; // archives of this round that arrived
    int m_inFlightDownloads = 0;
    bool m_isMissingDependencies = false;
    bool m_installingPackages = false;
    bool m_packagesWithGhostscript = false;
};
