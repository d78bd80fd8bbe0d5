/*
 * Lays out the folders of one sandbox, writes the settings a started program will find there, and
 * hands out an environment that leads to them. The constructor must succeed, as isValid() tells,
 * before environment() is of use.
 */
#include "support/programsandbox.h"

#include "platform/defaults.h"
#include "platform/updatefeedreader.h"

#include <QDir>
#include <QFile>

ProgramSandbox::ProgramSandbox()
{
    if (!m_dir.isValid())
        return;
    m_valid = true;
    // mkpath stands before m_valid, so one failure does not keep the later folders from being
    // tried.
    for (const char *folder : {"home", "config/tidalbyte", "data", "cache", "state", "runtime"})
        m_valid = QDir().mkpath(m_dir.filePath(QString::fromLatin1(folder))) && m_valid;
    // Programs refuse a runtime folder others may look into.
    m_valid = QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && m_valid;
    Defaults settings(settingsFile());
    UpdateFeedReader::feedURLSetting.setValue(settings, QStringLiteral("http://127.0.0.1:9/feed.json"));
    // Puts the feed address on disk, where another process can read it.
    settings.sync();
}

QProcessEnvironment ProgramSandbox::environment(QProcessEnvironment base) const
{
    base.insert("HOME", home());
    base.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    base.insert("XDG_DATA_HOME", m_dir.filePath("data"));
    base.insert("XDG_CACHE_HOME", m_dir.filePath("cache"));
    base.insert("XDG_STATE_HOME", stateDir());
    base.insert("XDG_RUNTIME_DIR", runtimeDir());
    return base;
}

QString ProgramSandbox::program()
{
    return QStringLiteral(TIDALBYTE_BINARY_DIR "/tidalbyte");
}
