#pragma once

#include "support/compressfakes.h"

#include "platform/defaults.h"
#include "support/stagedjobqueue.h"
#include "ui/formats/thumbnailmaker.h"
#include "ui/main/compresscontroller.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include <functional>
#include <memory>

// A main-window controller over a staged queue, scripted dialogs and a
// settings file of its own in a temporary folder; for view tests that set the
// queue's run states by hand. The view under test goes before tearDown.
class StagedControllerFixture
{
protected:
    // Each test starts from unset settings; `prepare` writes what the queue and
    // the controller must find when they are made.
    void setUpController(const std::function<void(Defaults &)> &prepare = {})
    {
        QFile::remove(m_dir.filePath("settings.conf"));
        m_dialogs = ScriptedDialogs();
        m_modifiers = FixedModifierKeys();
        m_random = FixedRandomDraw();
        m_defaults = std::make_unique<Defaults>(m_dir.filePath("settings.conf"));
        if (prepare)
            prepare(*m_defaults);
        m_queue = std::make_unique<StagedJobQueue>(*m_defaults);
        m_controller = std::make_unique<CompressController>(*m_defaults, *m_queue, m_dialogs, m_modifiers, m_random);
    }

    void tearDownController()
    {
        // A thumbnail still being made would finish during the next test.
        ThumbnailMaker::pool().waitForDone();
        m_controller.reset();
        // Probes of the inputs still running read the settings store: let them end first.
        QThreadPool::globalInstance()->waitForDone();
        m_queue.reset();
        m_defaults.reset();
    }

    // An empty file of that name (folders made as needed).
    QString file(const QString &relative)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        StagedJobQueue::touch(path);
        return path;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<StagedJobQueue> m_queue;
    ScriptedDialogs m_dialogs;
    FixedModifierKeys m_modifiers;
    FixedRandomDraw m_random;
    std::unique_ptr<CompressController> m_controller;
};
