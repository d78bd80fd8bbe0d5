#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QProcess;

// Where Ghostscript comes from on this machine: a `gs` already on PATH, an
// installation through Homebrew on Linux (Linuxbrew) where that exists, or
// the distribution's package, whose install command the user runs.
// One instance per process: an installation outlives the page that started it.
class GhostscriptSetup : public QObject
{
    Q_OBJECT
public:
    static GhostscriptSetup &shared();
    explicit GhostscriptSetup(QObject *parent = nullptr);

    // A stored path counts as installed when it ends in "bin/brew/gs" or "bin/gs" (text only).
    static bool isGhostscriptPathInstalled(const QString &path);
    // `gs` found on PATH; empty when none.
    static QString pathOnSystem();
    // The Linuxbrew `brew` of the machine or of the user; none without Homebrew.
    static std::optional<QString> homebrewExecutablePath();

    bool isInstallingGhostscript() const { return m_installing; }
    // Runs `brew install ghostscript`. The path next to brew is stored only
    // when brew exits 0 and that gs then runs.
    void installGhostscript();
    // Checks a gs path off the UI thread and stores it when it runs.
    void useGhostscript(const QString &path);

signals:
    void isInstallingGhostscriptChanged(bool installing);
    // The end of an installation or a check; `message` says what happened.
    void finished(bool succeeded, const QString &message);

private:
    void verifyAndStore(const QString &gsPath, const QString &failure);

    bool m_installing = false; // main thread only
};
