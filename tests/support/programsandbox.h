#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// Folders for starts of the real program that belong to them alone: a home,
// settings, data, cache and state folder and a private runtime folder (0700)
// holding the single-instance socket. A program started with environment()
// can neither hand its start to another test's Tidalbyte nor read its
// settings or log; starts that share one sandbox meet as one user's starts do.
// The update feed points at a closed port: tests have no network.
class ProgramSandbox
{
public:
    ProgramSandbox();

    bool isValid() const { return m_valid; }
    QString home() const { return m_dir.filePath("home"); }
    QString runtimeDir() const { return m_dir.filePath("runtime"); }
    QString stateDir() const { return m_dir.filePath("state"); }
    // The file the program keeps its settings in.
    QString settingsFile() const { return m_dir.filePath("config/tidalbyte/tidalbyte.conf"); }
    // Where the running instance answers.
    QString socket() const { return runtimeDir() + QStringLiteral("/tidalbyte.socket"); }
    QString logFile() const { return stateDir() + QStringLiteral("/tidalbyte/tidalbyte.log"); }

    // `base` (this process's environment by default) with the sandbox's folders.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // The program built beside the tests.
    static QString program();

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
