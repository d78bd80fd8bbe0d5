/*
 * Prepares what queue tests run on: the data folder and notification daemon serve the whole
 * program, while setUpCase() replaces the temporary folder and settings store for every case.
 */
#include "support/queuefixture.h"

#include "support/fixtures.h"

#include <QDir>
#include <QStandardPaths>

void QueueFixture::setUpProgram()
{
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

bool QueueFixture::startNotificationDaemon()
{
    m_notifications = std::make_unique<DBusMock>("notification_daemon");
    return m_notifications->isRunning();
}

void QueueFixture::setUpCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    Fixtures::setToolPaths(*m_defaults);
}
