/*
 * Creates the settings store, then the queue that refers to it, then fills in the tool paths, all
 * within the fixture's temporary folder.
 */
#include "support/tooljobfixture.h"

#include "support/fixtures.h"

#include <QDir>

bool ToolJobFixture::setUpFixture()
{
    if (!m_dir.isValid())
        return false;
    m_defaults = std::make_unique<Defaults>(m_dir.filePath("settings.conf"));
    m_manager = std::make_unique<JobManager>(*m_defaults);
    setTools();
    return true;
}

void ToolJobFixture::setTools()
{
    Fixtures::setToolPaths(*m_defaults);
}

JobPtr ToolJobFixture::job(const QString &input, const OutputType &type)
{
    const QString out = m_dir.filePath("out");
    // Succeeds when the folder already exists, so several jobs can share it.
    QDir().mkpath(out);
    return Job::create(QUrl::fromLocalFile(input), type, OutputFolder::custom, out, QString(), QString(), false);
}
