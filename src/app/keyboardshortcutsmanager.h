#pragma once

#include <QObject>

class GlobalShortcutRegistry;

// The application's two global shortcuts. A press only counts; the application
// watches the counters and reacts on the main thread.
class KeyboardShortcutsManager : public QObject
{
    Q_OBJECT
public:
    // Shortcut names; each is also the settings key holding its keys.
    static const char *const showMainWindow;
    static const char *const togglePinMainWindowOnTop;

    explicit KeyboardShortcutsManager(GlobalShortcutRegistry &registry, QObject *parent = nullptr);

    qint64 mainWindowTrigger() const { return m_mainWindowTrigger; }
    qint64 togglePinMainWindowOnTopTrigger() const { return m_togglePinMainWindowOnTopTrigger; }

signals:
    void mainWindowTriggerChanged(qint64 value);
    void togglePinMainWindowOnTopTriggerChanged(qint64 value);

private:
    qint64 m_mainWindowTrigger = 0;
    qint64 m_togglePinMainWindowOnTopTrigger = 0;
};
