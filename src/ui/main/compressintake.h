#pragma once

#include "core/settingsoptions.h"
#include "ui/main/compressdialogs.h"
#include "ui/main/compresswindowstate.h"

#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QUrl>

class CompressRun;
class Defaults;
class JobManager;
class ModifierKeys;
class OutputFolderChecks;

// How files become the main window's inputs: chosen, dropped, pasted or
// handed over, folders expanded to the depth that applies, sorted into the
// tree's order and kinds, filtered by kind, and probed for what the options
// need (audio, transparency, WebM). During a run new files become extra jobs.
class CompressIntake : public QObject
{
    Q_OBJECT
public:
    using InputKind = CompressWindowState::InputKind;

    CompressIntake(CompressWindowState &state,
                   OutputFolderChecks &outputFolders,
                   CompressRun &run,
                   CompressDialogs &dialogs,
                   ModifierKeys &modifiers,
                   QObject *parent = nullptr);

    // A new input list as the window keeps it: standardised, in tree order,
    // unsupported files left out, with its counts and layout. Pure and
    // thread-safe, so that a long list is made off the window's thread.
    struct PreparedInputs
    {
        QList<QUrl> files;
        QList<InputFile> inputFiles; // the same files with their kinds
        QList<QUrl> videos; // what the audio and transparency probes look at
        bool hasWebM = false;
        int counts[5] = {0, 0, 0, 0, 0};
        bool hasInput[5] = {false, false, false, false, false};
        InputLayout layout = InputLayout::grid;
    };
    static PreparedInputs prepareInputs(const QList<QUrl> &urls, const QList<QUrl> &roots, int thumbnailPreviewLimit);
    // A URL as the intake keeps it: a plain, clean local path, folders (by the
    // file system) in directory form.
    static QUrl standardizedURL(const QUrl &url);

    void selectFiles(CompressDialogs::InputChoice choice);
    void addPastedURLs(const QList<QUrl> &urls);
    // addPastedURLs with the folder walk, the file checks and the ordering on
    // a worker thread; the result reaches the window in the order of the calls.
    // Drops and pastes take this way: a big folder must not freeze the window.
    // `altHeld`: whether Alt (which flips replace and append) was held when the
    // files came; a drop event says so itself. Without it the keyboard is asked.
    void addPastedURLsInBackground(const QList<QUrl> &urls);
    void addPastedURLsInBackground(const QList<QUrl> &urls, bool altHeld);
    void handleNewURLs(const QList<QUrl> &files, const QList<QUrl> &roots);
    void handleNewURLs(const QList<QUrl> &files, const QList<QUrl> &roots, bool altHeld);
    void appendInputs(const QList<QUrl> &files, const QList<QUrl> &roots);
    void setInputs(const QList<QUrl> &urls);
    QList<QUrl> classifyInputs(const QList<QUrl> &urls);
    // Every change of a filter re-applies the filters.
    void setFilter(InputKind kind, bool on);
    void applyFileTypeFilters();
    void removeInput(const QUrl &url);
    void resetOnLastWindowClosed();
    int maxSubfolderDepth() const;
    void validateSubfolderLimit();
    void setWebMFlag(bool hasWebM);
    // The probes take the list's videos.
    void checkAudioTracks(const QList<QUrl> &videos);
    void checkTransparency(const QList<QUrl> &videos);
    void showGhostscriptAlert();
    void installOpenWithHandlers();

    // Subfolder controls. While their picker shows (a given folder has a
    // subfolder and outputs are not mirrored), a new depth rule or limit, from
    // here or from any other writer of the settings, re-expands the folders.
    bool subfolderPickerShown() const;
    void setSubfolderProcessing(SubfolderProcessing processing);

private:
    Defaults &defaults() const { return m_state.defaults(); }
    JobManager &jobManager() const { return m_state.jobManager(); }
    void applyInputs(const PreparedInputs &prepared);
    // handleNewURLs without the report of the files left out.
    void takeNewURLs(const QList<QUrl> &files, const QList<QUrl> &roots, bool altHeld);
    // Names the new files of kinds not taken in the log and the window's message.
    void reportUntaken(const QStringList &names);
    // Names the paths too long to open in the log and the window's message.
    void reportTooLong(const QStringList &names);
    // Names that are no UTF-8 and could not be reached under another, shown as the log shows them.
    void reportUnreachable(const QStringList &names);
    // Shows what became of something given to the window (a refused paste), in
    // place of the window's earlier message.
    void showNotice(const QString &text);
    void settingChanged(const QString &key);
    // Given folders taken again at the depth that applies now; not during a run.
    void reexpandFolders();
    QList<QUrl> expand(const QList<QUrl> &roots, int depth) const;
    bool hasFolderRoot() const;
    void startProbes(const QList<QUrl> &videos);

    CompressWindowState &m_state;
    OutputFolderChecks &m_outputFolders;
    CompressRun &m_run;
    CompressDialogs &m_dialogs;
    ModifierKeys &m_modifiers;

    // Probes of an earlier input list must not write flags (or settings) for
    // the list shown now: each batch carries the generation it was started in.
    quint64 m_probeGeneration = 0;
    // One worker thread runs the background intakes one after the other, so their results keep their order.
    QThreadPool m_intakePool;
    SubfolderProcessing m_lastSubfolderProcessing;
    qint64 m_lastSubfolderLimit;
};
