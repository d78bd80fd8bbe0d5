#pragma once

#include "app/windowcontentfactory.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class AppDelegate;
class AppWindow;
class KeyboardShortcutsManager;
class MenuBarItem;
class QKeyEvent;
class QMenu;

// The application: its start-up, its four single-instance windows, the tray
// item, the application menu commands, window pinning, the Ctrl+V paste into
// the main window and the reactions to the global shortcuts.
class VantaflowApp : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *mainWindowId = "mainWindow";
    static constexpr const char *compressionHistoryId = "compressionHistory";
    static constexpr const char *feedbackBoardId = "feedback-board";
    static constexpr const char *settingsId = "settings";
    // The application recognises its own windows by these titles.
    static QStringList windowTitles();
    static QString logFilePath();

    // The start-up sequence: settings, delegate, updater, analytics, log file.
    explicit VantaflowApp(QObject *parent = nullptr);
    ~VantaflowApp() override;

    // Shows the scenes: the main window and the tray item; then tells the delegate launching finished.
    void launch();

    // Opens the window with this id, or brings it forward when it exists.
    AppWindow *openWindow(const QString &id);
    AppWindow *window(const QString &id) const;
    // The first window titled "Tidalbyte".
    AppWindow *mainWindow() const;
    QList<AppWindow *> windows() const;

    WindowContentRequest::MainContent mainContentKind() const;
    // Set by the tools installation: an external program is missing or needs replacing.
    void setMissingDependencies(bool missing);
    bool isMissingDependencies() const { return m_missingDependencies; }

    // Ctrl+V (exactly Ctrl) pastes; everything else goes on. True when handled.
    bool handleKeyPress(QKeyEvent *event);
    void pasteFromClipboard();
    void applyWindowPinning();
    void openMainWindowOnTrigger();
    void togglePinOnTrigger();

    AppDelegate *delegate() const { return m_delegate; }
    MenuBarItem *menuBarItem() const { return m_menuBarItem; }
    KeyboardShortcutsManager *keyboardShortcutsManager() const { return m_keyboardShortcutsManager; }
    QMenu *applicationMenu() const { return m_applicationMenu; }

signals:
    void windowOpened(AppWindow *window);

private:
    AppWindow *createWindow(const QString &id);
    void refreshMainContent();
    void buildApplicationMenu();
    void showAbout();

    AppDelegate *m_delegate;
    MenuBarItem *m_menuBarItem = nullptr;
    KeyboardShortcutsManager *m_keyboardShortcutsManager = nullptr;
    QMenu *m_applicationMenu = nullptr;
    QHash<QString, QPointer<AppWindow>> m_windows;
    // The compress view and the main window's place while another content shows.
    QPointer<QWidget> m_compressAside;
    QByteArray m_compressPlace;
    bool m_missingDependencies = false;
    bool m_focusFlag = false;
};
