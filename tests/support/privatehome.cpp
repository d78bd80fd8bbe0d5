/*
 * Points HOME and the XDG config and state variables at a temporary folder for as long as the
 * object lives; the constructor saves the old values first and the destructor writes them back.
 */
#include "support/privatehome.h"

#include <QDir>

PrivateHome::PrivateHome()
    : m_previousHome(qgetenv("HOME"))
    , m_previousConfig(qgetenv("XDG_CONFIG_HOME"))
    , m_previousState(qgetenv("XDG_STATE_HOME"))
{
    QDir().mkpath(m_dir.filePath("config"));
    qputenv("HOME", m_dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
    qputenv("XDG_STATE_HOME", m_dir.filePath("state").toLocal8Bit());
}

PrivateHome::~PrivateHome()
{
    qputenv("HOME", m_previousHome);
    qputenv("XDG_CONFIG_HOME", m_previousConfig);
    qputenv("XDG_STATE_HOME", m_previousState);
}
