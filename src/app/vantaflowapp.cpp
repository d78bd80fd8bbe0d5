/*
 * Builds the application's long-lived parts in the constructor, then opens windows on demand by
 * id. openWindow reuses a live window from m_windows or has createWindow build one. The main
 * window differs from the other three: refreshMainContent swaps its content whenever
 * mainContentKind gives another answer, driven by the onboarding setting and the missing-tools
 * flag. Setting changes arrive through Defaults::changed, so the pin shortcut only writes a value
 * and the handler does the rest. The application menu must exist before the first window, and
 * launch() runs after construction.
 */
#include "app/vantaflowapp.h"

#include "ai/airenamingmanager.h"
#include "app/appdelegate.h"
#include "app/appsettings.h"
#include "app/appwindow.h"
#include "app/keyboardshortcutsmanager.h"
#include "app/logviewerview.h"
#include "app/menubaritem.h"
#include "app/openwithhandler.h"
#include "app/productlinks.h"
#include "app/updatealert.h"
#include "app/updater.h"
#include "app/wheelguard.h"
#include "dropzone/dropzonemanager.h"
#include "platform/analyticsclient.h"
#include "platform/debuglog.h"
#include "platform/defaults.h"
#include "platform/globalshortcutregistry.h"
#include "platform/imagedecoder.h"
#include "platform/updatefeedreader.h"
#include "tools/installationmanager.h"
#include "tools/views/onboardingview.h"
#include "ui/main/compresssettings.h"
#include "ui/main/pastedimagestore.h"
#include "ui/main/views/compressview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QtConcurrent>

// The resources live in a static library: register them before the first use.
static void initResources()
{
    // Nothing else refers to the resource object by name, so without this call the linker may
    // leave it out of the program.
    Q_INIT_RESOURCE(resources);
}

QStringList VantaflowApp::windowTitles()
{
    // The first title is left untranslated because mainWindow() compares against the same literal.
    // The others go through tr() with the same source texts as in createWindow, so both sides
    // match in every language.
    return {QStringLiteral("Tidalbyte"), tr("Settings"), tr("Compression history"), tr("Feedback Board")};
}

QString VantaflowApp::logFilePath()
{
    return DebugLog::filePath();
}

VantaflowApp::VantaflowApp(QObject *parent)
    : QObject(parent)
{
    initResources();
    // The queues hand finished outputs to the AI renaming; installed before any queue is made.
    OutputRenamer::install(&AIRenamingManager::shared());
    // Goes in before any window is built: the guard corrects a control's focus policy on its
    // Polish event, and a control polished earlier would keep taking focus from the wheel.
    WheelGuard::installOnApplication();
    CompressView::registerWithShell();
    OnboardingView::registerWithShell();
    Defaults &defaults = Defaults::shared();
    // The delegate answers the application's own life from here on.
    m_delegate = new AppDelegate(*this, this);

    // The updater drives the feed reader; the reader's own schedule stays off.
    Updater &updater = Updater::shared();
    UpdateFeedReader &reader = UpdateFeedReader::shared();
    // Set before scheduleBackgroundCheck() below, since checks are skipped while the updater has
    // no reader.
    updater.setUpdater(&reader);
    reader.setAutomaticallyChecksForUpdates(false);
    reader.setAutomaticallyDownloadsUpdates(false);
    // mainWindow() is looked up when the result arrives, not now: no window exists yet, and the
    // alert gets a null parent if none does then.
    connect(&reader, &UpdateFeedReader::visibleCheckFinished, this,
            [this, &reader](const std::optional<UpdateItem> &item, const QString &error) {
                UpdateAlert::show(reader, item, error, mainWindow());
            });

    // Sharing off at this moment means analytics off for the whole run.
    AnalyticsClient::shared().setEnabled(AnalyticsClient::shareAnonymousAnalytics.value(defaults));

    updater.scheduleBackgroundCheck();
    updater.setAutomaticallyChecksForUpdates(Updater::automaticallyChecksSetting.value(defaults));

    m_keyboardShortcutsManager = new KeyboardShortcutsManager(GlobalShortcutRegistry::shared(), this);
    connect(m_keyboardShortcutsManager, &KeyboardShortcutsManager::mainWindowTriggerChanged, this,
            &VantaflowApp::openMainWindowOnTrigger);
    connect(m_keyboardShortcutsManager, &KeyboardShortcutsManager::togglePinMainWindowOnTopTriggerChanged, this,
            &VantaflowApp::togglePinOnTrigger);
    connect(m_keyboardShortcutsManager, &KeyboardShortcutsManager::dropZoneTriggerChanged, this,
            [] { DropZoneManager::shared().showByHand(); });

    // Queued, so the code that wrote the setting has returned before the handler runs. A view that
    // changes a setting is therefore not swapped out of the window in the middle of its own call.
    connect(
        &defaults, &Defaults::changed, this,
        [this](const QString &key) {
            if (key == AppSettings::shouldShowOnboardingV2.key()) {
                refreshMainContent();
            } else if (key == CompressSettings::pinMainWindowOnTop.key()) {
                // Pinning follows the setting while the compress view or the settings window is shown.
                AppWindow *main = mainWindow();
                AppWindow *settings = window(settingsId);
                if ((main && main->isVisible() && mainContentKind() == WindowContentRequest::MainContent::Compress)
                    || (settings && settings->isVisible()))
                    applyWindowPinning();
            }
        },
        Qt::QueuedConnection);

    // The one tools installation of the process decides whether the main window shows the repair.
    InstallationManager &tools = InstallationManager::shared();
    // The starting value is read directly, because the signal reports only later changes. No
    // refresh is needed here: the main window is not open yet and will read the flag when it is
    // created.
    m_missingDependencies = tools.isMissingDependencies();
    connect(&tools, &InstallationManager::isMissingDependenciesChanged, this, &VantaflowApp::setMissingDependencies);

    // createWindow reads the menu's actions without a null check, so the menu has to be built
    // before launch() opens anything.
    buildApplicationMenu();
}

VantaflowApp::~VantaflowApp()
{
    // The windows are created without this object as parent, so they are deleted by hand. One that
    // is already gone reads as null through its QPointer, and deleting null does nothing.
    for (const QPointer<AppWindow> &window : std::as_const(m_windows))
        delete window.data();
    // The menu has no parent either. It goes after the windows, which hold its actions and use it
    // as their title bar menu.
    delete m_applicationMenu;
}

void VantaflowApp::launch()
{
    // The two delegate calls bracket the opening: the first comes before the main window is opened
    // here, the second once both it and the tray item are made. Until then menuBarItem() returns
    // nullptr.
    m_delegate->applicationWillFinishLaunching();
    openWindow(mainWindowId);
    m_menuBarItem = new MenuBarItem(*this, this);
    m_delegate->applicationDidFinishLaunching();
}

WindowContentRequest::MainContent VantaflowApp::mainContentKind() const
{
    using Content = WindowContentRequest::MainContent;
    // A content that does not exist yet is skipped: a first start still gets a window to work in.
    if (AppSettings::shouldShowOnboardingV2.value(Defaults::shared())
        && WindowContentFactory::hasMainContent(Content::Onboarding))
        return Content::Onboarding;
    // Onboarding outranks the repair. With both due, onboarding shows first; clearing its setting
    // triggers refreshMainContent, which then arrives here and picks the repair.
    if (m_missingDependencies && WindowContentFactory::hasMainContent(Content::ToolsRepair))
        return Content::ToolsRepair;
    // The fallback is returned without asking whether a factory exists for it.
    return Content::Compress;
}

void VantaflowApp::setMissingDependencies(bool missing)
{
    if (m_missingDependencies == missing)
        return;
    // Stored before the refresh, which reads it through mainContentKind(). Without a main window
    // the refresh does nothing, and the flag counts when one is created.
    m_missingDependencies = missing;
    refreshMainContent();
}

QList<AppWindow *> VantaflowApp::windows() const
{
    // Hidden windows are included and deleted ones left out. The order is that of the hash, so
    // callers can't rely on it.
    QList<AppWindow *> list;
    for (const QPointer<AppWindow> &window : m_windows) {
        if (window)
            list << window;
    }
    return list;
}

AppWindow *VantaflowApp::window(const QString &id) const
{
    // An unknown id and a window deleted since both give nullptr.
    return m_windows.value(id);
}

AppWindow *VantaflowApp::mainWindow() const
{
    // Searches by title among all top-level widgets, hidden ones included, rather than in
    // m_windows. The literal has to stay equal to the title createWindow gives the main window.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<AppWindow *>(widget);
        if (window && window->windowTitle() == QLatin1String("Tidalbyte"))
            return window;
    }
    return nullptr;
}

AppWindow *VantaflowApp::openWindow(const QString &id)
{
    // A window deleted since its last use reads as null here, so it is built again under the same
    // id.
    AppWindow *window = m_windows.value(id);
    if (!window) {
        window = createWindow(id);
        if (!window)
            return nullptr;
        m_windows.insert(id, window);
        // Sent once per created window, before it is brought forward; reopening an existing one
        // sends nothing.
        emit windowOpened(window);
    }
    // The other windows open over the main one, where the user works.
    if (id != QLatin1String(mainWindowId))
        window->setOpensOver(m_windows.value(mainWindowId));
    window->bringToFront();
    return window;
}

// Builds the window for an id and leaves bringing it forward to openWindow. The three secondary
// windows get their content in their own branch; the main window gets its content at the end from
// refreshMainContent, because that content can change later.
AppWindow *VantaflowApp::createWindow(const QString &id)
{
    AppWindow *window = nullptr;
    WindowContentRequest request;
    request.windowId = id;
    request.app = this;
    if (id == QLatin1String(mainWindowId)) {
        window = new AppWindow(id, QStringLiteral("Tidalbyte"), AppWindow::TitleBar::Hidden);
        // The event is accepted only when the paste was handled; other keys are left as they came.
        connect(window, &AppWindow::unhandledKeyPress, this, [this](QKeyEvent *event) {
            if (handleKeyPress(event))
                event->accept();
        });
        // content() is read when the timer fires, so a content swapped in by the tools check gets
        // the focus. The window is the timer's context, so deleting it first cancels the call.
        connect(window, &AppWindow::shown, this, [this, window] {
            // A tool deleted while the window was away brings up the repair.
            InstallationManager::shared().refreshMissingDependencies();
            // The content takes keyboard focus without a click.
            QTimer::singleShot(0, window, [this, window] {
                m_focusFlag = true;
                if (window->content())
                    window->content()->setFocus(Qt::OtherFocusReason);
                else
                    window->setFocus(Qt::OtherFocusReason);
            });
        });
    } else if (id == QLatin1String(compressionHistoryId)) {
        window = new AppWindow(id, tr("Compression history"), AppWindow::TitleBar::Standard);
        // Gives nullptr when no factory is registered for the id, hence the check before the size
        // is read.
        QWidget *content = WindowContentFactory::create(request, nullptr);
        window->setContent(content, false);
        window->setResizability(AppWindow::Resizability::Automatic);
        // The layout alone would give the smallest size, too narrow for a row.
        if (content)
            window->setFirstSize(content->sizeHint());
    } else if (id == QLatin1String(feedbackBoardId)) {
        window = new AppWindow(id, tr("Feedback Board"), AppWindow::TitleBar::Hidden);
        QWidget *content = WindowContentFactory::create(request, nullptr);
        if (content)
            content->setFixedWidth(800);
        window->setContent(content, true);
        window->setResizability(AppWindow::Resizability::ContentSize);
    } else if (id == QLatin1String(settingsId)) {
        window = new AppWindow(id, tr("Settings"), AppWindow::TitleBar::Standard);
        // Only the settings request carries the reader; the other requests leave the field null.
        request.updater = &UpdateFeedReader::shared();
        // The content's own size is used below. expandedTo takes the larger value of each
        // dimension: a 640×480 window with an 800×400 content becomes 800×480.
        QWidget *content = WindowContentFactory::create(request, nullptr);
        window->setContent(content, false);
        window->setResizability(AppWindow::Resizability::PlatformDefault);
        // Opens at the size the view asks for; the layout alone would give the
        // smallest size its first page fits in.
        if (content)
            window->resize(window->size().expandedTo(content->size()));
    } else {
        // Nothing has been stored for the id, and openWindow passes the nullptr on to its caller.
        QTextStream(stdout) << "Warning: no window with the id " << id << Qt::endl;
        return nullptr;
    }
    // Deferred by a zero timer because pinning may hide and show the window again, which should
    // not happen inside its own showing. A second showing caused that way changes nothing, as
    // applyWindowPinning skips windows whose flag already matches.
    if (id != QLatin1String(mainWindowId)) {
        // Each showing of these contents re-applies pinning to all windows.
        connect(window, &AppWindow::shown, this,
                [this] { QTimer::singleShot(0, this, &VantaflowApp::applyWindowPinning); });
    }
    // The application menu's commands work from every window.
    for (QAction *action : m_applicationMenu->actions()) {
        // This picks the top-level entries with a shortcut: Settings, history, feedback and Quit.
        // Separators and the Help submenu have none, and entries inside Help are not visited.
        if (!action->shortcut().isEmpty())
            window->addAction(action);
    }
    window->setTitleBarMenu(m_applicationMenu);
    // Must come before refreshMainContent(), which finds the window through this hash and would
    // return at once otherwise. openWindow's later insert stores the same pointer again.
    m_windows.insert(id, window);
    if (id == QLatin1String(mainWindowId))
        refreshMainContent();
    return window;
}

void VantaflowApp::refreshMainContent()
{
    AppWindow *window = m_windows.value(mainWindowId);
    if (!window)
        return;
    using Content = WindowContentRequest::MainContent;
    const auto kind = mainContentKind();
    // The window itself remembers what it shows. isValid() is needed besides the number: a missing
    // property also converts to 0, the value of Onboarding, and a new window would then stay empty
    // on a first start.
    const QVariant shownKind = window->property("contentKind");
    if (shownKind.isValid() && shownKind.toInt() == int(kind))
        return;
    window->setProperty("contentKind", int(kind));
    const bool compress = kind == Content::Compress;
    const bool leavesCompress = shownKind.isValid() && shownKind.toInt() == int(Content::Compress);
    // Taken before the swap changes the size; the centring below needs the old frame.
    const QRect before = window->frameGeometry();
    if (!shownKind.isValid())
        m_compressPlace.clear(); // a new window: its place is the kept one
    if (leavesCompress) {
        // The compress view waits, with its inputs, options and results, until it
        // comes back; so does the window's place and size.
        window->savePlace();
        // Saved while the window still has its compress size and state. saveGeometry also records
        // maximized and full screen, so restoring brings those back although the state is reset
        // just below.
        m_compressPlace = window->saveGeometry();
        m_compressAside = window->takeContent();
        if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            window->setWindowState(Qt::WindowNoState);
    }
    QWidget *content = nullptr;
    // m_compressAside is a QPointer: if the waiting view was destroyed in the meantime, it reads
    // as null and a new one is created.
    if (compress && m_compressAside) {
        content = m_compressAside;
        m_compressAside = nullptr;
    } else {
        WindowContentRequest request;
        request.windowId = mainWindowId;
        request.mainContent = kind;
        request.app = this;
        content = WindowContentFactory::create(request, nullptr);
    }
    window->setContent(content, compress);
    window->setResizability(compress ? AppWindow::Resizability::Automatic : AppWindow::Resizability::ContentSize);
    // Only the compress view's size is the user's to keep; the other contents fix their own.
    window->setPlaceKey(compress ? QString::fromLatin1(mainWindowId) : QString());
    window->setFirstSize(compress ? CompressView::firstWindowSize : QSize());
    // A returning compress view gets its saved geometry, used once. A visible window that reaches
    // compress without one, as after onboarding, is placed by placeWindow(). Leaving compress
    // keeps the old centre. A hidden window without a saved place isn't moved here.
    if (compress && !m_compressPlace.isEmpty()) {
        window->restoreGeometry(m_compressPlace);
        m_compressPlace.clear();
    } else if (window->isVisible() && compress) {
        window->placeWindow();
    } else if (window->isVisible() && leavesCompress) {
        // The smaller content stays where the window was, not in its top left corner.
        window->layout()->activate();
        // Read after activate() so that the new content's size counts. A 1000×700 frame at (100,
        // 100) has its centre at (599, 449); a 480×400 frame moved there starts at (360, 250).
        QRect frame = window->frameGeometry();
        frame.moveCenter(before.center());
        if (QScreen *screen = window->screen())
            frame = AppWindow::keptWithin(frame, screen->availableGeometry());
        window->move(frame.topLeft());
    }
    // A hidden window is skipped, since its shown handler sets the focus later.
    if (window->isVisible() && window->content())
        window->content()->setFocus(Qt::OtherFocusReason);
}

bool VantaflowApp::handleKeyPress(QKeyEvent *event)
{
    // The mask drops flags such as the keypad's, which would spoil the exact comparison.
    // Ctrl+Shift+V leaves two bits set and is not taken.
    const Qt::KeyboardModifiers pressed
        = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (pressed == Qt::ControlModifier && event->key() == Qt::Key_V) {
        pasteFromClipboard();
        return true;
    }
    return false;
}

void VantaflowApp::pasteFromClipboard()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!mime || mime->formats().isEmpty())
        return;
    QList<QUrl> urls;
    bool tookFiles = false;
    if (mime->hasUrls()) {
        // Only local files are kept: two files and one web link give two entries.
        for (const QUrl &url : mime->urls()) {
            if (url.isValid() && url.isLocalFile()) {
                urls << url;
                tookFiles = true;
            }
        }
    }
    // Files win over a picture. A picture copied along with a web address still gets here, because
    // that address did not count as a file.
    if (!tookFiles && mime->hasFormat(QStringLiteral("image/png"))) {
        // Decoded in the reader process and written out on a worker: the window
        // stays responsive, and a crafted picture ends a reader, not the program.
        (void)QtConcurrent::run([this, png = mime->data(QStringLiteral("image/png"))] {
            // The bytes were copied out of the clipboard before the worker started, so this thread
            // doesn't touch the clipboard's data object.
            QList<QUrl> pasted;
            QString error;
            const QImage image = ImageDecoder::readData(png, QStringLiteral("clipboard.png"), &error);
            // A private folder and exclusive creation: nothing planted in /tmp is written through.
            const QString path = image.isNull() ? QString() : PastedImageStore::save(image);
            // An empty path stands for both failures, an unreadable picture and a failed save;
            // image.isNull() tells them apart for the message.
            if (!path.isEmpty()) {
                pasted << QUrl::fromLocalFile(path);
                // Queued to this object's thread, since the worker must not call into the user
                // interface itself.
                QMetaObject::invokeMethod(
                    this, [pasted] { OpenWithHandler::shared().handOver(pasted); }, Qt::QueuedConnection);
                return;
            }
            // Nothing to list: the window says why, or the paste would seem to do nothing.
            const QString text = image.isNull()
                ? tr("The pasted picture was not taken: %1")
                      .arg(error.isEmpty() ? tr("it could not be read as a picture") : error)
                : tr("The pasted picture was not taken: it could not be saved as a file");
            QTextStream(stdout) << "Warning: " << text << Qt::endl;
            QMetaObject::invokeMethod(
                this, [text] { OpenWithHandler::shared().say(text); }, Qt::QueuedConnection);
        });
        return;
    }
    // Also reached with an empty list, for example when the clipboard holds only text.
    QTimer::singleShot(0, this, [urls] { OpenWithHandler::shared().handOver(urls); });
}

void VantaflowApp::applyWindowPinning()
{
    const bool pinned = CompressSettings::pinMainWindowOnTop.value();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isWindow() || qobject_cast<QMenu *>(widget) || widget->windowTitle() == QLatin1String("Item-0"))
            continue;
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        if (widget->testAttribute(Qt::WA_DontShowOnScreen))
            continue;
        // Skipping windows that already match avoids a needless hide and show.
        if (bool(widget->windowFlags() & Qt::WindowStaysOnTopHint) == pinned)
            continue;
        // Read before the flag changes, because afterwards the window would count as hidden.
        // Windows that were hidden stay so.
        const bool visible = widget->isVisible();
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, pinned);
        // Changing a window's flags hides it on X11.
        if (visible)
            widget->show();
    }
}

void VantaflowApp::openMainWindowOnTrigger()
{
    openWindow(mainWindowId);
}

void VantaflowApp::togglePinOnTrigger()
{
    // Only the setting is written. The Defaults::changed handler set up in the constructor applies
    // it to the windows.
    Defaults &defaults = Defaults::shared();
    CompressSettings::pinMainWindowOnTop.setValue(defaults, !CompressSettings::pinMainWindowOnTop.value(defaults));
}

void VantaflowApp::buildApplicationMenu()
{
    m_applicationMenu = new QMenu();
    QMenu *menu = m_applicationMenu;
    menu->addAction(tr("About Tidalbyte"), this, &VantaflowApp::showAbout);
    menu->addSeparator();
    QAction *settings = menu->addAction(tr("Settings"), this, [this] { openWindow(settingsId); });
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QAction *history = menu->addAction(tr("Compression history"), this, [this] { openWindow(compressionHistoryId); });
    history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QAction *feedback = menu->addAction(tr("Feedback Board"), this, [this] { openWindow(feedbackBoardId); });
    feedback->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    for (QAction *action : {settings, history, feedback})
        action->setShortcutContext(Qt::WindowShortcut);

    QMenu *help = menu->addMenu(tr("Help"));
    const QString site = QString::fromLatin1(ProductLinks::website);
    help->addAction(tr("📘 Documentation"), this,
                    [site] { QDesktopServices::openUrl(QUrl(site + QLatin1String(ProductLinks::documentationPath))); });
    help->addAction(tr("📝 Changelog"), this,
                    [site] { QDesktopServices::openUrl(QUrl(site + QLatin1String(ProductLinks::changelogPath))); });
    help->addAction(tr("📨 Submit Feedback"), this, [this] { openWindow(feedbackBoardId); });
    help->addAction(tr("💬 Join Telegram community"), this,
                    [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(ProductLinks::community))); });
    const QString email = QString::fromLatin1(ProductLinks::supportEmail);
    help->addAction(tr("💌 Email ") + email, this,
                    [email] { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + email)); });
    help->addSeparator();
    // The way back to the tools the user went on without: the main window shows the repair.
    help->addAction(tr("Install Missing Tools…"), this, [this] {
        InstallationManager::shared().askAgainForMissing();
        openWindow(mainWindowId);
    });
    help->addAction(tr("Debug Log…"), this, [this] {
        // A new viewer is made for each opening and deletes itself on closing.
        auto *viewer = new LogViewerView(mainWindow());
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->open();
    });
    menu->addSeparator();
    // Goes straight to the reader, past the Updater; the constructor's visibleCheckFinished
    // handler shows the outcome it reports.
    menu->addAction(tr("Check for Updates…"), this, [] { UpdateFeedReader::shared().checkForUpdates(); });
    QAction *quit = menu->addAction(tr("Quit"), qApp, &QApplication::quit);
    // Not QKeySequence::Quit: some desktops' tables leave it empty.
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WindowShortcut);
}

void VantaflowApp::showAbout()
{
    // The version macro has to be a string literal for QStringLiteral to accept it. Both arguments
    // go into one arg() call, so a percent sign in the first is not taken for a placeholder.
    QMessageBox::about(
        mainWindow(), tr("About Tidalbyte"),
        QStringLiteral("<b>Tidalbyte</b> %1<br><br>%2")
            .arg(QStringLiteral(TIDALBYTE_VERSION), tr("© 2026 The Tidalbyte developers. All rights reserved.")));
}
