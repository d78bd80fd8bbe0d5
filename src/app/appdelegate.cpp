#include "app/appdelegate.h"

#include "app/activationpolicy.h"
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "platform/analyticsclient.h"
#include "platform/defaults.h"
#include "platform/desktopnotifier.h"
#include "platform/filerevealer.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtConcurrent>

namespace {

// A stored Boolean, or nothing when the key is absent or holds something else.
std::optional<bool> storedBool(const QString &key)
{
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
    return VantaflowApp::windowTitles().contains(title);
}

// Of the files that still exist, those in the most recently modified folder.
QList<QUrl> newestFolderGroup(const QList<QUrl> &files)
{
    QMap<QString, QList<QUrl>> byFolder;
    for (const QUrl &url : files) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        if (info.exists())
            byFolder[QFileInfo(info.absolutePath()).canonicalFilePath()] << url;
    }
    QString newest;
    QDateTime newestTime;
    for (auto it = byFolder.cbegin(); it != byFolder.cend(); ++it) {
        const QDateTime modified = QFileInfo(it.key()).lastModified();
        if (newest.isEmpty() || modified > newestTime) {
            newest = it.key();
            newestTime = modified;
        }
    }
    return byFolder.value(newest);
}

} // namespace

AppDelegate::AppDelegate(VantaflowApp &app, QObject *parent)
    : QObject(parent)
    , m_app(app)
{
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
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        if (storedBool("showDockIcon") != true)
            ActivationPolicy::set(ActivationPolicy::Policy::Accessory);
        handleLastAppWindowClosed();
    });

    QTimer::singleShot(2000, this, &AppDelegate::applyLaunchVisibility);
}

bool AppDelegate::canHideApplication() const
{
    return QSystemTrayIcon::isSystemTrayAvailable() && Defaults::shared().boolValue("showMenuBarIcon", true);
}

void AppDelegate::applyLaunchVisibility()
{
    const std::optional<bool> showAtLaunch = storedBool("showMainWindowAtLaunch");
    if (!showAtLaunch || *showAtLaunch)
        return;
    if (canHideApplication())
        ActivationPolicy::hideApplication();
    const std::optional<bool> showDockIcon = storedBool("showDockIcon");
    if (!showDockIcon)
        return;
    ActivationPolicy::set(*showDockIcon ? ActivationPolicy::Policy::Regular : ActivationPolicy::Policy::Accessory);
}

void AppDelegate::windowWillClose(AppWindow *window)
{
    if (!window || !isAppWindowTitle(window->windowTitle()))
        return;
    QPointer<AppWindow> closing(window);
    QPointer<AppDelegate> self(this);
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
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<AppWindow *>(widget);
        if (!window || window == closingWindow || !isAppWindowTitle(window->windowTitle()))
            continue;
        if (window->isVisible() || window->isMinimized())
            return;
    }
    handleLastAppWindowClosed();
}

void AppDelegate::handleLastAppWindowClosed()
{
    emit lastAppWindowClosed();
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (!hasVisibleWindows) {
        if (AppWindow *main = m_app.mainWindow())
            main->bringToFront();
    }
    if (storedBool("showDockIcon") == true)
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
        const QFileInfo asPath(QDir(workingDirectory), argument);
        // "a:b.png" is a file name as much as a link; a file that exists wins.
        if (scheme.match(argument).hasMatch() && !asPath.exists())
            texts << argument;
        else
            texts << QUrl::fromLocalFile(QDir::cleanPath(asPath.absoluteFilePath())).toString(QUrl::FullyEncoded);
    }
    return texts;
}

void AppDelegate::openURLs(const QStringList &urlTexts)
{
    prepareActivationForOpenedURLs(urlTexts);
    QPointer<AppDelegate> self(this);
    QTimer::singleShot(250, this, [self, urlTexts] {
        if (self)
            self->presentAfterOpeningURLs(urlTexts);
    });
}

void AppDelegate::prepareActivationForOpenedURLs(const QStringList &urlTexts)
{
    const bool showDockIcon = storedBool("showDockIcon").value_or(false);
    const bool anyImport = std::any_of(urlTexts.cbegin(), urlTexts.cend(), isImportURL);
    if (!showDockIcon || anyImport) {
        ActivationPolicy::set(ActivationPolicy::Policy::Accessory);
    } else if (canHideApplication()) {
        ActivationPolicy::hideApplication();
    }
}

void AppDelegate::presentAfterOpeningURLs(const QStringList &urlTexts)
{
    const bool anyImport = std::any_of(urlTexts.cbegin(), urlTexts.cend(), isImportURL);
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
    handleOpenedURLs(urlTexts);
}

void AppDelegate::handleOpenedURLs(const QStringList &urlTexts)
{
    Q_UNUSED(urlTexts)
}

bool AppDelegate::shouldPresentNotification(const QString &identifier, bool applicationIsActive)
{
    if (!applicationIsActive)
        return true;
    return !(identifier.startsWith(QLatin1String("compress.finish."))
             && storedBool("notifyOnlyWhenInBackground") == true);
}

void AppDelegate::handleNotificationResponse(const QString &identifier,
                                             const QString &actionKey,
                                             const QVariantMap &userInfo)
{
    if (!identifier.startsWith(QLatin1String("compress.finish")) || actionKey != QLatin1String("default"))
        return;
    const QVariant entry = userInfo.value(QStringLiteral("fileURLs"));
    if (!entry.canConvert<QStringList>()
        || (entry.typeId() != QMetaType::QStringList && entry.typeId() != QMetaType::QVariantList))
        return;
    QList<QUrl> urls;
    for (const QString &text : entry.toStringList()) {
        const QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty())
            urls << url;
    }
    const QList<QUrl> group = newestFolderGroup(urls);
    if (group.isEmpty())
        return;
    emit revealRequested(group);
    FileRevealer::shared().reveal(group);
}
