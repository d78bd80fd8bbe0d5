/*
 * Builds the window state first, then the folder checks, the run and the intake, each of which
 * gets this object as its state and references to the helpers built before it.
 */
#include "ui/main/compresscontroller.h"

CompressController::CompressController(Defaults &defaults,
                                       JobManager &jobManager,
                                       CompressDialogs &dialogs,
                                       ModifierKeys &modifiers,
                                       RandomDraw &random,
                                       QObject *parent)
    : CompressWindowState(defaults, jobManager, parent)
    , m_outputFolders(*this, dialogs)
    , m_run(*this, m_outputFolders, dialogs, random)
    , m_intake(*this, m_outputFolders, m_run, dialogs, modifiers)
{
    // Passed on, so listeners can connect to the controller alone.
    connect(&m_run, &CompressRun::runFinished, this, &CompressController::runFinished);
}

CompressController::~CompressController() = default;
