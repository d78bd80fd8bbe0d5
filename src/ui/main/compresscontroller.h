#pragma once

#include "core/settingsoptions.h"
#include "jobs/jobsettings.h"
#include "ui/main/compressdialogs.h"
#include "ui/main/compressintake.h"
#include "ui/main/compressrun.h"
#include "ui/main/compresssettings.h"
#include "ui/main/compresswindowstate.h"
#include "ui/main/outputfolderchecks.h"

class Defaults;
class JobManager;
class ModifierKeys;
class RandomDraw;

// The behaviour behind the main compress window. It is the window's state
// (which the views read and observe through stateChanged()) and wires the
// window's actions to it: the intake of files, the output folder choices and
// the runs. It holds no widget.
class CompressController : public CompressWindowState
{
    Q_OBJECT
public:
    CompressController(Defaults &defaults,
                       JobManager &jobManager,
                       CompressDialogs &dialogs,
                       ModifierKeys &modifiers,
                       RandomDraw &random,
                       QObject *parent = nullptr);
    ~CompressController() override;

    CompressIntake &intake() { return m_intake; }
    OutputFolderChecks &outputFolders() { return m_outputFolders; }
    CompressRun &run() { return m_run; }

    // The actions the window's controls take.
    void selectFiles(CompressDialogs::InputChoice choice) { m_intake.selectFiles(choice); }
    void addPastedURLsInBackground(const QList<QUrl> &urls) { m_intake.addPastedURLsInBackground(urls); }
    void addDroppedURLsInBackground(const QList<QUrl> &urls, bool altHeld)
    {
        m_intake.addPastedURLsInBackground(urls, altHeld);
    }
    void setFilter(InputKind kind, bool on) { m_intake.setFilter(kind, on); }
    void removeInput(const QUrl &url) { m_intake.removeInput(url); }
    void resetOnLastWindowClosed() { m_intake.resetOnLastWindowClosed(); }
    void validateSubfolderLimit() { m_intake.validateSubfolderLimit(); }
    void setSubfolderProcessing(SubfolderProcessing processing) { m_intake.setSubfolderProcessing(processing); }
    void installOpenWithHandlers() { m_intake.installOpenWithHandlers(); }
    void setOutputFolder(OutputFolder folder) { m_outputFolders.setOutputFolder(folder); }
    void chooseCustomOutputFolder() { m_outputFolders.chooseCustomOutputFolder(); }
    bool chooseMirrorDestination() { return m_outputFolders.chooseMirrorDestination(); }
    void setNestedFolderNameText(const QString &text) { m_outputFolders.setNestedFolderNameText(text); }
    void loadNestedFolderNameText() { m_outputFolders.loadNestedFolderNameText(); }
    void startCompression() { m_run.startCompression(); }
    void openProductHuntLink() { m_run.openProductHuntLink(); }

signals:
    // A run started from this window ended and its outcome texts are set.
    void runFinished();

private:
    // In the order they rely on each other: the intake uses both others.
    OutputFolderChecks m_outputFolders;
    CompressRun m_run;
    CompressIntake m_intake;
};
