/*
 * Sets up a job queue on top of the base fixture's settings, builds jobs and output types for it,
 * and runs it while waiting for its end signal.
 */
#include "support/jobmanagerfixture.h"

#include <QSignalSpy>

void JobManagerFixture::setUpCase()
{
    QueueFixture::setUpCase();
    // The base must come first, as it provides the settings used here.
    m_manager = std::make_unique<JobManager>(*m_defaults);
}

bool JobManagerFixture::tearDownCase()
{
    if (m_manager) {
        m_manager->cancel();
        // On a timeout the manager is kept, not destroyed while its thread still runs.
        if (!m_manager->waitForRunThread(60000))
            return false;
    }
    m_manager.reset();
    return true;
}

JobPtr JobManagerFixture::job(const QString &input, const OutputType &type, OutputFolder folder, bool removeInput)
{
    return Job::create(QUrl::fromLocalFile(input), type, folder, QString(), QString(), QString(), removeInput);
}

OutputType JobManagerFixture::image(ImageFormat format)
{
    OutputType::Image options;
    options.imageFormat = format;
    return OutputType(options);
}

OutputType JobManagerFixture::halfSize()
{
    OutputType::Image options;
    options.imageSize = ImageSize::percentage;
    options.imageSizeValue = 50;
    return OutputType(options);
}

bool JobManagerFixture::runToEnd(int timeoutMs)
{
    // Watching begins before the start, so an early end signal is not missed.
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    if (!m_manager->start())
        return false;
    return ended.wait(timeoutMs);
}
