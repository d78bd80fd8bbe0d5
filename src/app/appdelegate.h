#pragma once

#include "jobs/job.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class AppWindow;
class VantaflowApp;

// Answers the application's own life: launching, a second start, the closing
// of its last window, files and links opened with it, and clicks on its
// notifications.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    explicit AppDelegate(VantaflowApp &app, QObject *parent = nullptr);

    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    // A second start without arguments. Always true.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    // Files (as file URLs) and links, as the texts they were given in: the
    // link grammar compares the host exactly, which a parsed QUrl has lower-cased.
    // Opened files go to the main window until a background queue takes jobs
    // (then set this on, and they are parsed into jobs like links).
    void openURLs(const QStringList &urlTexts);
    void setOpenedFilesBecomeJobs(bool on);

    void applyLaunchVisibility();
    void windowWillClose(AppWindow *window);
    void checkLastAppWindow(AppWindow *closingWindow);
    void handleLastAppWindowClosed();

    // Whether a notification is shown while the application is in front.
    static bool shouldPresentNotification(const QString &identifier, bool applicationIsActive);
    void handleNotificationResponse(const QString &identifier, const QString &actionKey, const QVariantMap &userInfo);

    // Whether the application may leave the screen: only while the tray item is
    // there to bring it back.
    bool canHideApplication() const;
    // The last window closed without a tray icon: quits (once the queues are done)
    // unless something runs in the background and a notification can say so.
    void quitOrKeepRunning();
    // What keeps working with no window: "watched folders", "clipboard compression", "the drop zone".
    static QStringList backgroundEntries();

    static bool isImportURL(const QString &urlText);
    // Command-line arguments as URL texts: links stay as written, paths become
    // file URLs of their absolute path (relative to `workingDirectory`).
    static QStringList urlTextsFromArguments(const QStringList &arguments, const QString &workingDirectory);
    // The same from the arguments' own bytes: a file name that is no UTF-8 keeps
    // its bytes, percent-encoded in its file URL.
    static QStringList urlTextsFromArguments(const QList<QByteArray> &arguments, const QByteArray &workingDirectory);

    // Asks the user before a link's own removeInputFile=true moves originals to
    // the Trash; given the number of files. Tests replace the dialog.
    using RemovalConfirmation = std::function<bool(qsizetype fileCount)>;
    void setRemovalConfirmation(RemovalConfirmation confirmation);

    // Hands a batch to the heads-up queue and, for a new run, opens the heads-up window.
    static void runInBackground(const QList<JobPtr> &jobs);

signals:
    // Jobs parsed from opened files and "open" links, in order, for the heads-up queue.
    void jobsParsed(const QList<JobPtr> &jobs);
    // After the last of the four windows closed while the main queue was idle.
    void lastAppWindowClosed();
    // The program should end: main() quits the application.
    void quitRequested();

private:
    // Whether one of the four windows is on screen or minimised.
    bool hasVisibleAppWindow() const;
    // Asks main() to end the program once both queues have finished.
    void quitOnceQueuesEnd();
    void startFolderMonitoring();
    void startClipboardWatcher();
    void startDropZone();
    void prepareActivationForOpenedURLs(const QStringList &urlTexts);
    void presentAfterOpeningURLs(const QStringList &urlTexts);
    void handleOpenedURLs(const QStringList &urlTexts);
    void handOverJobs(const QList<JobPtr> &jobs);
    // Whether a queue takes the jobs of opened files and links (jobsParsed has a receiver).
    bool hasBackgroundQueue() const;
    // Says on screen that `count` opened files or links will not be compressed.
    void announceNothingRuns(qsizetype count);
    static QString namedFiles(const QStringList &paths);
    void announcePathsNotInUTF8(const QStringList &paths);
    void announcePathsTooLong(const QStringList &paths);

    VantaflowApp &m_app;
    RemovalConfirmation m_confirmRemoval;
    bool m_openedFilesBecomeJobs = false;
};
