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
    // The three programs the jobs cannot do without.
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
        QUrl baseUrl; // the archives live at baseUrl + archive name
        QHash<QString, QByteArray> pinned; // archive name -> SHA-256 hex
        QString toolsFolder;
        QStringList searchFolders; // searched after PATH
        FileDownloader::Limits limits;
        qint64 maxUnpackedBytes = qint64(512) << 20;
        // The build's address and the pinned list shipped with the program.
        static Sources shipped();
    };

    static InstallationManager &shared();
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
    static QString packageName(Tool tool); // empty for a program the distribution does not package

    // The program that would run: the stored path while it is usable, else one found.
    QString resolvedPath(Tool tool) const;
    bool isMissing(Tool tool) const;

    // Looks at the programs again (a program deleted while the window was away).
    void refreshMissingDependencies();
    // First installation: what is missing is fetched into a fresh tools folder.
    void installIfNeeded();
    // Repair: fetches only what is missing, keeps the rest.
    void updateDependencies();
    // "Try Again" of the first installation.
    void retryInstallation();
    // Moves the tools folder to the Trash; nothing else changes.
    void removeDependencies();
    // Back to `idle` (the onboarding is reset).
    void resetState();
    void cancelDownloads();
    // Asks the package installer for every missing program it can install, and
    // for Ghostscript when `withGhostscript`.
    bool canInstallPackages() const;
    void installPackages(bool withGhostscript);

    // Blocking: true when `path` runs its version query and exits 0 within a few seconds.
    static bool runsVersion(const QString &path, Tool tool);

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
