/*
 * Builds the menu whose entries open the application's windows, show the drop zone or quit. Window
 * entries pass an id to the app object and then bring a window forward. ActivationPolicy is set on
 * the way, from the stored dock icon setting, which is read afresh at each click.
 */
#include "app/menubarview.h"

#include "app/activationpolicy.h"
#include "app/appsettings.h"
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "dropzone/dropzonemanager.h"
#include "platform/defaults.h"
#include "settings/dropzonesettingsv2view.h"

#include <QApplication>

MenuBarView::MenuBarView(VantaflowApp &app, QWidget *parent)
    : QMenu(parent)
    , m_app(app)
{
    setTitle(QStringLiteral("Item-0"));
    addAction(tr("Main Window"), QKeySequence(Qt::CTRL | Qt::Key_M), this, &MenuBarView::showMainWindow);
    addAction(tr("History"), QKeySequence(Qt::CTRL | Qt::Key_Y), this,
              [this] { openOtherWindow(VantaflowApp::compressionHistoryId); });
    addAction(tr("Feedback Board"), QKeySequence(Qt::CTRL | Qt::Key_B), this,
              [this] { openOtherWindow(VantaflowApp::feedbackBoardId); });
    addAction(tr("Settings"), QKeySequence(Qt::CTRL | Qt::Key_Comma), this,
              [this] { openOtherWindow(VantaflowApp::settingsId); });
    // Where drags of other programs cannot be noticed, the drop zone is shown from here.
    QAction *dropZone = addAction(tr("Show Drop Zone"), this, [] { DropZoneManager::shared().showByHand(); });
    // Both conditions can change while the menu exists, so they are evaluated again each time it
    // is about to open.
    connect(this, &QMenu::aboutToShow, dropZone, [dropZone] {
        dropZone->setVisible(!DropZoneManager::canWatchDrags() && DropZoneSettings::dropZoneEnabled.value());
    });
    // Gives the entry its right state before the first aboutToShow.
    dropZone->setVisible(!DropZoneManager::canWatchDrags() && DropZoneSettings::dropZoneEnabled.value());
    addSeparator();
    addAction(tr("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), qApp, &QApplication::quit);
}

bool MenuBarView::showDockIcon()
{
    return AppSettings::showDockIcon.value();
}

void MenuBarView::showMainWindow()
{
    // With the setting off the current policy is left alone; openOtherWindow() would switch to
    // Accessory here.
    if (showDockIcon())
        ActivationPolicy::set(ActivationPolicy::Policy::Regular);
    m_app.openWindow(VantaflowApp::mainWindowId);
    // The first window titled "Tidalbyte" is the one brought forward.
    if (AppWindow *window = m_app.mainWindow())
        window->bringToFront();
}

void MenuBarView::openOtherWindow(const QString &windowId)
{
    m_app.openWindow(windowId);
    ActivationPolicy::set(showDockIcon() ? ActivationPolicy::Policy::Regular : ActivationPolicy::Policy::Accessory);
    // Null while none of the application's windows is active; nothing is raised then.
    if (QWidget *active = QApplication::activeWindow()) {
        active->raise();
        active->activateWindow();
    }
}
