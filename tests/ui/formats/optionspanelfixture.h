#pragma once

#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/panelharness.h"

#include <QTemporaryDir>

#include <memory>

// One options panel over a settings file of its own in a fresh temporary
// folder and a job manager, with its alerts recorded instead of shown.
template<typename Panel> class OptionsPanelFixture
{
protected:
    void setUpSettings()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
        m_jobs = std::make_unique<JobManager>(*m_defaults);
        m_alerts = RecordedAlerts();
    }

    void tearDownSettings()
    {
        m_jobs.reset();
        m_defaults.reset();
    }

    std::unique_ptr<Panel> makePanel()
    {
        auto panel = std::make_unique<Panel>(*m_defaults, *m_jobs);
        panel->setAlertSink(m_alerts.sink());
        panel->show();
        return panel;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<JobManager> m_jobs;
    RecordedAlerts m_alerts;
};
