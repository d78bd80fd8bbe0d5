#pragma once

#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/runcontext.h"
#include "platform/defaults.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// What the tests of command lines and tool routes share: a folder, a settings
// store naming every real tool, a queue over it, the inputs made in the folder
// by name, and jobs that write into the folder's "out".
class ToolJobFixture
{
protected:
    // Makes the store and the queue; call it once, from initTestCase.
    bool setUpFixture();
    // Names every real tool in the store.
    void setTools();

    QString file(const QString &name) const { return m_files.value(name); }
    JobPtr job(const QString &input, const OutputType &type);
    // The context a run of the queue would hand its steps, with the settings as stored now.
    RunContext context() const { return m_manager->runContext(); }

    QTemporaryDir m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<JobManager> m_manager;
    QMap<QString, QString> m_files;
};
