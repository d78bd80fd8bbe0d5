/*
 * Steers the application's life from launch to quitting and carries opened files and links to the
 * queues. At launch it connects notifications, watchers and windows; later it decides, each time a
 * window closes, whether the program resets, stays in the background or asks to quit. Opened links
 * pass through openURLs(), a short delay, presentAfterOpeningURLs() and handleOpenedURLs(), which
 * parses them off the main thread and ends in the signal jobsParsed. Whether that signal has a
 * receiver decides if links other than imports are accepted at all, so startFolderMonitoring(),
 * which connects it, should run before links arrive. Stored settings and the shared
 * ActivationPolicy decide how visible the windows are.
 */
#include "app/appdelegate.h"

#include "app/activationpolicy.h"
#include "app/appsettings.h"
#include "app/appwindow.h"
#include "app/deeplinkparser.h"
#include "app/failurealertpresenter.h"
#include "app/openwithhandler.h"
#include "app/sleepcountdownpresenter.h"
#include "app/vantaflowapp.h"
#include "dropzone/clipboardwatcher.h"
#include "dropzone/dropzonemanager.h"
#include "dropzone/hudjobmanager.h"
#include "dropzone/views/notchkit.h"
#include "jobs/jobmanager.h"
#include "jobs/outputfoldergroup.h"
#include "jobs/sleepcountdown.h"
#include "monitoring/views/monitoringsettingsview.h"
#include "monitoring/watcher.h"
#include "monitoring/watchsettingstore.h"
#include "platform/analyticsclient.h"
#include "platform/contextfuture.h"
#include "platform/defaults.h"
#include "platform/desktopnotifier.h"
#include "platform/foreignname.h"
#include "settings/appearancesettingsv2view.h"
#include "settings/dropzonesettingsv2view.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPushButton>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTextStream>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent>

#include <climits>

namespace {

// A stored Boolean, or nothing when the key is absent or holds something else.
std::optional<bool> storedBool(const QString &key)
{
    // Only a real Boolean or the exact words "true" and "false" count. A stored 1 or "TRUE" gives
    // nothing, so callers can tell "never chosen" from "chosen as false".
    const QVariant raw = Defaults::shared().rawValue(key);
    if (!raw.isValid())
        return std::nullopt;
    if (raw.typeId() == QMetaType::Bool)
        return raw.toBool();
    const QString text = raw.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

bool isAppWindowTitle(const QString &title)
{
    // A window's title is its identity here: one whose title is not in this list does not keep the
    // application open and does not count as closed.
    return VantaflowApp::windowTitles().contains(title);
}

} // namespace

AppDelegate::AppDelegate(VantaflowApp &app, QObject *parent)
    : QObject(parent)
    , m_app(app)
{
    // The default question before originals go to the Trash; setRemovalConfirmation() can replace
    // it. Keeping is the default button and has the reject role, so Enter and Escape both keep the
    // files. exec() runs its own event loop, so other events are handled while the question is
    // open.
    m_confirmRemoval = [this](qsizetype count) {
        QMessageBox box(
            QMessageBox::Warning, tr("Move Originals to the Trash?"),
            count == 1
                ? tr("A link asks to move %n original file to the Trash after compressing it.", nullptr, int(count))
                : tr("A link asks to move %n original files to the Trash after compressing them.", nullptr, int(count)),
            QMessageBox::NoButton, m_app.mainWindow());
        QPushButton *trash = box.addButton(tr("Move to Trash After Compressing"), QMessageBox::DestructiveRole);
        QPushButton *keep = box.addButton(tr("Keep Originals"), QMessageBox::RejectRole);
        box.setDefaultButton(keep);
        box.exec();
        return box.clickedButton() == trash;
    };
}

void AppDelegate::applicationWillFinishLaunching()
{
    // Windows never merge into tabs on Linux; the application must not end with its last window.
    QApplication::setQuitOnLastWindowClosed(false);
}

void AppDelegate::applicationDidFinishLaunching()
{
    AnalyticsClient::shared().send(QStringLiteral("applicationDidFinishLaunching"));

    DesktopNotifier &notifier = DesktopNotifier::shared();
    // The application's state is read when the filter is asked, not when it is installed, so the
    // answer follows the user switching windows.
    notifier.setPresentationFilter([](const QString &identifier) {
        return shouldPresentNotification(identifier, QGuiApplication::applicationState() == Qt::ApplicationActive);
    });
    connect(&notifier, &DesktopNotifier::activated, this,
            [this](const QString &identifier, const QString &actionKey, const QVariantMap &userInfo) {
                // The existence checks of the reveal stay off the main thread.
                QPointer<AppDelegate> self(this);
                (void)QtConcurrent::run([self, identifier, actionKey, userInfo] {
                    if (self)
                        self->handleNotificationResponse(identifier, actionKey, userInfo);
                });
            });

    // The queue's end-of-run alert and sleep countdown, over the main window.
    const auto mainWindow = [this]() -> QWidget * { return m_app.mainWindow(); };
    new FailureAlertPresenter(JobManager::shared(), mainWindow, this);
    new SleepCountdownPresenter(JobManager::shared(), mainWindow, this);

    // This comes first of the three because it connects jobsParsed; until then
    // hasBackgroundQueue() is false and links other than imports are turned away.
    startFolderMonitoring();
    startClipboardWatcher();
    startDropZone();

    // Windows opened from now on are connected here, those that exist already in the loop below.
    // The policy is applied one turn of the event loop after a window is shown, because a window
    // that is not visible yet would be skipped.
    connect(&m_app, &VantaflowApp::windowOpened, this, [this](AppWindow *window) {
        connect(window, &AppWindow::closing, this, [this, window] { windowWillClose(window); });
        connect(window, &AppWindow::shown, this,
                [window] { QTimer::singleShot(0, window, [window] { ActivationPolicy::apply(window); }); });
    });
    for (AppWindow *window : m_app.windows()) {
        connect(window, &AppWindow::closing, this, [this, window] { windowWillClose(window); });
        connect(window, &AppWindow::shown, this,
                [window] { QTimer::singleShot(0, window, [window] { ActivationPolicy::apply(window); }); });
    }
    // An absent setting is not equal to true either, so without a stored choice the policy becomes
    // Accessory here.
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        if (storedBool(AppSettings::showDockIcon.key()) != true)
            ActivationPolicy::set(ActivationPolicy::Policy::Accessory);
        handleLastAppWindowClosed();
    });

    QTimer::singleShot(2000, this, &AppDelegate::applyLaunchVisibility);
}

void AppDelegate::startFolderMonitoring()
{
    // Watched folders, opened files and "open" links run on the heads-up queue.
    HUDJobManager &heads = HUDJobManager::shared();
    const auto mainWindow = [this]() -> QWidget * { return m_app.mainWindow(); };
    auto *alerts = new FailureAlertPresenter(mainWindow, this);
    connect(&heads, &HUDJobManager::alertRequested, alerts,
            [alerts](const FailureAlert &alert) { alerts->show(alert); });
    auto *countdowns = new SleepCountdownPresenter(mainWindow, this);
    connect(&heads, &HUDJobManager::sleepCountdownStarted, countdowns,
            [countdowns](SleepCountdown *countdown) { countdowns->show(countdown); });

    Watcher &watcher = Watcher::shared();
    // The function is called for the list rather than given a copy, so the watcher sees the
    // queue's jobs as they are at that moment.
    watcher.addOutputSource([] { return HUDJobManager::shared().jobs(); });
    watcher.setJobSink(&AppDelegate::runInBackground);
    // This connection does double duty: it delivers the parsed jobs, and its mere existence is
    // what hasBackgroundQueue() tests.
    connect(this, &AppDelegate::jobsParsed, &watcher, &Watcher::enqueueJobs);
    // From here on openURLs() leaves file URLs among the links to be parsed into jobs, instead of
    // loading them into the main window.
    m_openedFilesBecomeJobs = true;
    // Monitoring starts last, when the output source and the job sink are in place for whatever it
    // finds.
    watcher.startMonitoring(WatchSettingStore::read());
}

void AppDelegate::startClipboardWatcher()
{
    // Copied files and images run on the heads-up queue; the monitoring page starts and stops it.
    ClipboardWatcher &watcher = ClipboardWatcher::shared();
    watcher.setJobSink(&AppDelegate::runInBackground);
    watcher.start();
}

void AppDelegate::startDropZone()
{
    DropZoneManager &dropZone = DropZoneManager::shared();
    dropZone.setJobSink(&AppDelegate::runInBackground);
    dropZone.setMainWindowPresenter([this] {
        m_app.openWindow(VantaflowApp::mainWindowId);
        if (AppWindow *window = m_app.mainWindow())
            window->bringToFront();
    });
}

void AppDelegate::runInBackground(const QList<JobPtr> &jobs)
{
    // A batch that joins a running run leaves the heads-up window as it is.
    if (!HUDJobManager::shared().handOver(jobs))
        return;
    // Read afresh for each run, so a changed style takes effect with the next one. With the style
    // none the jobs still run, only without a heads-up window.
    const NotchStyle style = AppearanceSettings::notchStyle.value();
    if (style == NotchStyle::none)
        return;
    NotchKit::shared().show(style);
}

bool AppDelegate::canHideApplication() const
{
    // Both halves count: the desktop must offer a tray and the user must want the icon. Otherwise
    // hidden windows would have no menu to come back from, so hiding and staying alive silently
    // both depend on this.
    return QSystemTrayIcon::isSystemTrayAvailable() && AppSettings::showMenuBarIcon.value();
}

void AppDelegate::applyLaunchVisibility()
{
    const std::optional<bool> showAtLaunch = storedBool(AppSettings::showMainWindowAtLaunch.key());
    // Only a stored false goes on; with no stored choice, or with true, the windows and the policy
    // stay as they are.
    if (!showAtLaunch || *showAtLaunch)
        return;
    if (canHideApplication())
        ActivationPolicy::hideApplication();
    const std::optional<bool> showDockIcon = storedBool(AppSettings::showDockIcon.key());
    if (!showDockIcon)
        return;
    // Reached only with a stored choice for the icon; without one the policy is left alone even
    // though the windows may just have been hidden.
    ActivationPolicy::set(*showDockIcon ? ActivationPolicy::Policy::Regular : ActivationPolicy::Policy::Accessory);
}

void AppDelegate::windowWillClose(AppWindow *window)
{
    if (!window || !isAppWindowTitle(window->windowTitle()))
        return;
    QPointer<AppWindow> closing(window);
    QPointer<AppDelegate> self(this);
    // The check waits one turn of the event loop, so that the closing has taken effect before the
    // windows are counted. By then the window may be deleted, in which case checkLastAppWindow()
    // receives null and has nothing to leave out.
    QTimer::singleShot(0, this, [self, closing] {
        if (!self)
            return;
        // The window is deleted on close; if it still exists and shows, it was not closed after all.
        if (closing && (closing->isVisible() || closing->isMinimized()))
            return;
        self->checkLastAppWindow(closing);
    });
}

void AppDelegate::checkLastAppWindow(AppWindow *closingWindow)
{
    // One other application window that is visible or minimized ends the check. A minimized window
    // counts as open, a hidden one does not.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<AppWindow *>(widget);
        if (!window || window == closingWindow || !isAppWindowTitle(window->windowTitle()))
            continue;
        if (window->isVisible() || window->isMinimized())
            return;
    }
    // The queue is reset before the decision about quitting, while the process is sure to be still
    // there.
    handleLastAppWindowClosed();
    quitOrKeepRunning();
}

QStringList AppDelegate::backgroundEntries()
{
    // These names serve twice: an empty list means nothing needs the process, and a filled one
    // becomes the text of the notification that it keeps running.
    QStringList entries;
    if (!WatchSettingStore::read().isEmpty())
        entries << tr("watched folders");
    if (MonitoringSettingsView::clipboardMonitorEnabled.value(Defaults::shared()))
        entries << tr("clipboard compression");
    // Without drags to notice, the drop zone opens only from a window or the tray.
    if (DropZoneSettings::dropZoneEnabled.value(Defaults::shared()) && DropZoneManager::canWatchDrags())
        entries << tr("the drop zone");
    return entries;
}

bool AppDelegate::hasVisibleAppWindow() const
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<AppWindow *>(widget);
        if (window && isAppWindowTitle(window->windowTitle()) && (window->isVisible() || window->isMinimized()))
            return true;
    }
    return false;
}

// There are three outcomes: with a usable tray icon the program stays silently; with no background
// work it quits once the queues are done; otherwise it stays and says so in a notification,
// quitting only if that notification fails.
void AppDelegate::quitOrKeepRunning()
{
    // With a tray icon the windows come back from its menu.
    if (canHideApplication())
        return;
    const QStringList entries = backgroundEntries();
    if (entries.isEmpty()) {
        // Nothing in the background needs it, and nothing could bring a window back.
        quitOnceQueuesEnd();
        return;
    }
    // Running on with nothing on screen to say so would leave the user a program
    // they cannot see: a desktop without a notification service answers with an
    // error on the bus (never waited for here), and the program then ends as well.
    DesktopNotifier &notifier = DesktopNotifier::shared();
    const QString identifier = QStringLiteral("background.running");
    // This object is the context of both connections, so deleting it after either answer removes
    // the two together. Without it each closing of the last window would leave another pair of
    // handlers behind.
    auto *answer = new QObject(this);
    connect(&notifier, &DesktopNotifier::posted, answer, [answer, identifier](const QString &posted) {
        if (posted == identifier)
            answer->deleteLater();
    });
    connect(&notifier, &DesktopNotifier::failed, answer, [this, answer, identifier](const QString &failed) {
        if (failed != identifier)
            return;
        answer->deleteLater();
        // The failure can arrive late; if the user has opened a window again by then, the program
        // stays.
        if (!hasVisibleAppWindow())
            quitOnceQueuesEnd();
    });
    // Posted only after both handlers are connected, so an answer that comes at once is not
    // missed. With two entries the English text reads "watched folders and clipboard compression".
    notifier.post(identifier, tr("Tidalbyte keeps running"),
                  tr("It stays on for %1. Start Tidalbyte again to get its window back.")
                      .arg(QLocale().createSeparatedList(entries)));
}

// Looks again every second while either queue runs. If a window or a usable tray icon turns up
// meanwhile, the waiting simply ends, and it takes another closing of the last window to start it
// again.
void AppDelegate::quitOnceQueuesEnd()
{
    if (JobManager::shared().isRunning() || HUDJobManager::shared().isRunning()) {
        QTimer::singleShot(1000, this, [this] {
            if (!hasVisibleAppWindow() && !canHideApplication())
                quitOnceQueuesEnd();
        });
        return;
    }
    emit quitRequested();
}

void AppDelegate::handleLastAppWindowClosed()
{
    // A running queue keeps its inputs and jobs; an idle one starts afresh next time.
    if (JobManager::shared().isRunning())
        return;
    JobManager::shared().reset();
    emit lastAppWindowClosed();
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (!hasVisibleWindows) {
        if (AppWindow *main = m_app.mainWindow())
            main->bringToFront();
    }
    // Only a stored true brings the windows back to the taskbar; with false or no choice the
    // present policy stays.
    if (storedBool(AppSettings::showDockIcon.key()) == true)
        ActivationPolicy::set(ActivationPolicy::Policy::Regular);
    return true;
}

bool AppDelegate::isImportURL(const QString &urlText)
{
    return urlText.contains(QLatin1String("tidalbyte://import"));
}

QStringList AppDelegate::urlTextsFromArguments(const QStringList &arguments, const QString &workingDirectory)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList texts;
    for (const QString &argument : arguments) {
        if (argument.isEmpty())
            continue;
        // A relative argument is resolved against the caller's working directory, which need not
        // be this process's own; an absolute one ignores it.
        const QFileInfo asPath(QDir(workingDirectory), argument);
        // "a:b.png" is a file name as much as a link; a file that exists wins.
        if (scheme.match(argument).hasMatch() && !asPath.exists())
            texts << argument;
        else
            texts << QUrl::fromLocalFile(QDir::cleanPath(asPath.absoluteFilePath())).toString(QUrl::FullyEncoded);
    }
    return texts;
}

// Sorts raw arguments by whether their bytes survive decoding to text and back. Those that do go
// through the text version one at a time, which keeps the results in the order of the arguments.
QStringList AppDelegate::urlTextsFromArguments(const QList<QByteArray> &arguments, const QByteArray &workingDirectory)
{
    QStringList texts;
    for (const QByteArray &argument : arguments) {
        if (ForeignName::roundTrips(argument)) {
            texts << urlTextsFromArguments({QFile::decodeName(argument)}, QFile::decodeName(workingDirectory));
            continue;
        }
        // A file whose name is no UTF-8 (no link is): its bytes travel percent-encoded.
        const QByteArray absolute = argument.startsWith('/') ? argument : workingDirectory + '/' + argument;
        // Bytes as Latin-1 letters, one for one: cleaning looks at "/" and "." only.
        const QByteArray clean = QDir::cleanPath(QString::fromLatin1(absolute)).toLatin1();
        texts << ForeignName::fileURL(clean).toString(QUrl::FullyEncoded);
    }
    return texts;
}

void AppDelegate::setOpenedFilesBecomeJobs(bool on)
{
    m_openedFilesBecomeJobs = on;
}

// Splits what was opened into three groups: files for the main window, paths that cannot be
// reached, and link texts for the parser. The first two are dealt with at once or in the next turn
// of the event loop; the links wait for the windows to settle.
void AppDelegate::openURLs(const QStringList &texts)
{
    QStringList urlTexts;
    QList<QUrl> files;
    QStringList unreachable;
    for (const QString &text : texts) {
        const auto parsed = DeeplinkParser::split(text);
        // File URLs are taken aside only while opened files do not become jobs. Otherwise they
        // travel with the links and are parsed in the background like them.
        if (!m_openedFilesBecomeJobs && parsed && parsed->scheme == QLatin1String("file")) {
            const QUrl url(text);
            if (!url.isLocalFile())
                continue;
            // A name that is no UTF-8 is reached through a link of ours.
            const QUrl reached = ForeignName::reachableURL(url);
            if (reached.isEmpty())
                unreachable << ForeignName::shown(ForeignName::pathBytes(url));
            else
                files << QUrl::fromLocalFile(reached.toLocalFile());
        } else {
            urlTexts << text;
        }
    }
    if (!unreachable.isEmpty())
        announcePathsNotInUTF8(unreachable);
    if (!files.isEmpty()) {
        // Opened files are loaded into the main window, like a drop.
        m_app.openWindow(VantaflowApp::mainWindowId);
        QPointer<AppDelegate> self(this);
        // Deferred so that the window just opened gets a turn of the event loop first. handOver()
        // stands first in the condition and so runs even if this object is gone; only the notice
        // needs it.
        QTimer::singleShot(0, this, [self, files] {
            if (!OpenWithHandler::shared().handOver(files) && self)
                self->announceNothingRuns(files.size());
        });
    }
    if (!hasBackgroundQueue()) {
        // Only "import" links have somewhere to go: the others would be parsed into
        // jobs that nothing runs, so the windows stay and nobody is asked about the Trash.
        const auto others = std::stable_partition(urlTexts.begin(), urlTexts.end(), isImportURL);
        // The stable partition moves the imports to the front and keeps the order within both
        // groups: A, import 1, B, import 2 becomes import 1, import 2, A, B. The iterator then
        // points at A, so 2 links are announced and erased.
        if (others != urlTexts.end()) {
            announceNothingRuns(urlTexts.end() - others);
            urlTexts.erase(others, urlTexts.end());
        }
    }
    if (urlTexts.isEmpty())
        return;
    prepareActivationForOpenedURLs(urlTexts);
    QPointer<AppDelegate> self(this);
    // The pause lets the change of policy or the hiding take hold before windows are raised or
    // hidden again and parsing starts.
    QTimer::singleShot(250, this, [self, urlTexts] {
        if (self)
            self->presentAfterOpeningURLs(urlTexts);
    });
}

void AppDelegate::prepareActivationForOpenedURLs(const QStringList &urlTexts)
{
    const bool showDockIcon = storedBool(AppSettings::showDockIcon.key()).value_or(false);
    const bool anyImport = std::any_of(urlTexts.cbegin(), urlTexts.cend(), isImportURL);
    // A single import in the batch is enough for this branch, since its files are meant for a
    // window the user must see. Without a stored choice for the icon, the policy becomes Accessory
    // for other links too.
    if (!showDockIcon || anyImport) {
        ActivationPolicy::set(ActivationPolicy::Policy::Accessory);
    } else if (canHideApplication()) {
        ActivationPolicy::hideApplication();
    }
}

void AppDelegate::presentAfterOpeningURLs(const QStringList &urlTexts)
{
    const bool anyImport = std::any_of(urlTexts.cbegin(), urlTexts.cend(), isImportURL);
    // Mirrors the choice made before the delay: with an import the main window comes forward and
    // no field keeps the keyboard focus; with none, the application's windows are hidden, provided
    // the tray can bring them back.
    if (anyImport) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<AppWindow *>(widget);
            if (window && window->windowTitle() == QLatin1String("Tidalbyte")) {
                window->bringToFront();
                if (QWidget *focus = window->focusWidget())
                    focus->clearFocus();
            }
        }
    } else if (canHideApplication()) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<AppWindow *>(widget) && isAppWindowTitle(widget->windowTitle()))
                widget->hide();
        }
    }
    // Parsing starts whichever branch was taken, and only after the windows have been arranged.
    handleOpenedURLs(urlTexts);
}

void AppDelegate::setRemovalConfirmation(RemovalConfirmation confirmation)
{
    m_confirmRemoval = std::move(confirmation);
}

// Works in up to three steps: parse every link on a worker thread, ask about the Trash back here,
// and, if the user declines, parse the asking links a second time. Results stay separate per link
// so that the second parse can replace some and keep the rest.
void AppDelegate::handleOpenedURLs(const QStringList &urlTexts)
{
    struct Parsed
    {
        QList<QList<JobPtr>> jobsPerLink; // in the order of urlTexts
        QList<bool> asksToRemove; // links whose own option removes inputs
        qsizetype removals = 0;
        QStringList notInUTF8; // paths no job could be made for
        QStringList tooLong;
    };
    QPointer<AppDelegate> self(this);
    // One URL after the other, off the main thread: building jobs touches the disk.
    auto future = QtConcurrent::run([urlTexts] {
        Parsed parsed;
        for (const QString &text : urlTexts) {
            const QList<JobPtr> jobs = DeeplinkParser::shared().parse(text);
            const bool asks = DeeplinkParser::asksToRemoveInputs(text);
            if (asks) {
                for (const JobPtr &job : jobs)
                    parsed.removals += job->removeInputFile();
            }
            parsed.jobsPerLink << jobs;
            parsed.asksToRemove << asks;
            parsed.notInUTF8 << DeeplinkParser::pathsNotInUTF8(text);
            parsed.tooLong << DeeplinkParser::pathsTooLong(text);
        }
        return parsed;
    });
    // The question is a message box by default, and Qt allows widgets only on the main thread, so
    // it is asked here and not in the worker.
    ContextFuture::then(this, future, [self, urlTexts](Parsed parsed) {
        if (!self)
            return;
        if (!parsed.notInUTF8.isEmpty())
            self->announcePathsNotInUTF8(parsed.notInUTF8);
        if (!parsed.tooLong.isEmpty())
            self->announcePathsTooLong(parsed.tooLong);
        // With no removals the confirmation is never called, and the jobs go on as parsed.
        if (parsed.removals > 0 && !self->m_confirmRemoval(parsed.removals)) {
            // Declined: only the links that asked are parsed again, keeping every
            // original. The others are not, or an "import" would hand its files over twice.
            for (qsizetype i = 0; i < urlTexts.size(); ++i) {
                if (parsed.asksToRemove[i])
                    parsed.jobsPerLink[i].clear(); // release their output names before the second parse
            }
            // The captured copy is made after the clearing above, so it does not hold on to the
            // discarded jobs.
            auto again = QtConcurrent::run([urlTexts, parsed] {
                QList<JobPtr> jobs;
                // Suppose link A asked for removal while B and an import C did not: A is parsed
                // anew with removal forbidden, B and C keep their first jobs, and the order A, B,
                // C is preserved.
                for (qsizetype i = 0; i < urlTexts.size(); ++i) {
                    if (parsed.asksToRemove[i])
                        jobs << DeeplinkParser::shared().parse(urlTexts[i], DeeplinkParser::InputRemoval::Never);
                    else
                        jobs << parsed.jobsPerLink[i];
                }
                return jobs;
            });
            ContextFuture::then(self.data(), again, [self](const QList<JobPtr> &jobs) {
                if (self)
                    self->handOverJobs(jobs);
            });
            return;
        }
        QList<JobPtr> jobs;
        for (const QList<JobPtr> &linkJobs : std::as_const(parsed.jobsPerLink))
            jobs << linkJobs;
        self->handOverJobs(jobs);
    });
}

bool AppDelegate::hasBackgroundQueue() const
{
    // Any receiver counts, not just the watcher. Disconnecting the last one makes openURLs() and
    // handOverJobs() announce that nothing runs.
    return isSignalConnected(QMetaMethod::fromSignal(&AppDelegate::jobsParsed));
}

// The first few files' names for a notification, and how many more there are.
QString AppDelegate::namedFiles(const QStringList &paths)
{
    constexpr qsizetype kNamed = 3;
    QStringList names;
    for (const QString &path : paths.mid(0, kNamed))
        names << QStringLiteral("“%1”").arg(QFileInfo(path).fileName());
    // Five paths give the first three names followed by "and 2 more"; exactly three are all named
    // and joined the way the locale writes lists.
    if (paths.size() > kNamed)
        return tr("%1 and %n more", nullptr, int(paths.size() - kNamed)).arg(names.join(QStringLiteral(", ")));
    return QLocale().createSeparatedList(names);
}

// A link's path whose bytes are not UTF-8 never becomes a job: without a word
// the user would see nothing happen at all.
void AppDelegate::announcePathsNotInUTF8(const QStringList &paths)
{
    // The fresh UUID gives each notice its own identifier. The prefix differs from
    // "compress.finish", so it is shown even while the application is active, and a click on it
    // reveals nothing.
    DesktopNotifier::shared().post(
        QStringLiteral("open.notutf8.") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
        tr("Not compressed"),
        tr("%1 cannot be opened: the name is not valid UTF-8, and no other name could be made to reach it. The "
           "file was left unchanged.")
            .arg(namedFiles(paths)));
}

// Nor does a path that Linux cannot open, however the file was reached.
void AppDelegate::announcePathsTooLong(const QStringList &paths)
{
    // Both values go into one arg() call, which replaces them in a single pass; with two calls in
    // a row, a file name containing "%2" would be filled in by mistake.
    DesktopNotifier::shared().post(
        QStringLiteral("open.toolong.") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
        tr("Not compressed"),
        tr("%1 cannot be opened: its path is longer than the %2 bytes Linux allows. The file was left unchanged.")
            .arg(namedFiles(paths), QLocale().toString(PATH_MAX)));
}

void AppDelegate::announceNothingRuns(qsizetype count)
{
    // The line on standard output still tells of the failure where the desktop shows no
    // notifications. The count may be of files, links or jobs, depending on the caller.
    QTextStream(stdout) << "Warning: nothing takes the " << count
                        << " files or links opened with Tidalbyte; nothing was compressed" << Qt::endl;
    DesktopNotifier::shared().post(
        QStringLiteral("open.unhandled.") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
        tr("Nothing was compressed"),
        tr("Tidalbyte does not yet compress files handed to it by other programs or links. The files were left "
           "unchanged."));
}

void AppDelegate::handOverJobs(const QList<JobPtr> &jobs)
{
    if (jobs.isEmpty())
        return;
    // Checked again although openURLs() filters links beforehand: imports pass that filter, and
    // the receiver may have been disconnected while parsing ran.
    if (!hasBackgroundQueue()) {
        announceNothingRuns(jobs.size());
        return;
    }
    emit jobsParsed(jobs);
}

bool AppDelegate::shouldPresentNotification(const QString &identifier, bool applicationIsActive)
{
    // Everything is shown while the application is in the background. In front, only identifiers
    // starting with "compress.finish." are held back, and only with a stored true; with no stored
    // choice they appear.
    if (!applicationIsActive)
        return true;
    return !(identifier.startsWith(QLatin1String("compress.finish."))
             && storedBool(AppSettings::notifyOnlyWhenInBackground.key()) == true);
}

void AppDelegate::handleNotificationResponse(const QString &identifier,
                                             const QString &actionKey,
                                             const QVariantMap &userInfo)
{
    // Runs on a worker thread, so nothing here may touch widgets. Only a click on the notification
    // itself, the "default" action, of a finished compression goes further.
    if (!identifier.startsWith(QLatin1String("compress.finish")) || actionKey != QLatin1String("default"))
        return;
    const QVariant entry = userInfo.value(QStringLiteral("fileURLs"));
    // canConvert() alone would accept a single string too, as Qt turns it into a list of one; the
    // type check insists on a real list.
    if (!entry.canConvert<QStringList>()
        || (entry.typeId() != QMetaType::QStringList && entry.typeId() != QMetaType::QVariantList))
        return;
    QList<QUrl> urls;
    for (const QString &text : entry.toStringList()) {
        const QUrl url(text);
        if (url.isValid() && !url.scheme().isEmpty())
            urls << url;
    }
    OutputFolderGroup::revealInFinder(urls);
}
