#pragma once

#include <QObject>

class GlobalShortcutRegistry;

// The application's global shortcuts. A press only counts; the application
// watches the counters and reacts on the main thread.
class KeyboardShortcutsManager : public QObject
{
    Q_OBJECT
public:
    // Shortcut names; each is also the settings key holding its keys.
    static const char *const showMainWindow;
    static const char *const togglePinMainWindowOnTop;
    // Shows the drop zone where drags of other programs cannot be noticed.
    static const char *const showDropZone;

    explicit KeyboardShortcutsManager(GlobalShortcutRegistry &registry, QObject *parent = nullptr);

    qint64 mainWindowTrigger() const { return m_mainWindowTrigger; }
    qint64 togglePinMainWindowOnTopTrigger() const { return m_togglePinMainWindowOnTopTrigger; }
    qint64 dropZoneTrigger() const { return m_dropZoneTrigger; }

signals:
    void mainWindowTriggerChanged(qint64 value);
    void togglePinMainWindowOnTopTriggerChanged(qint64 value);
    void dropZoneTriggerChanged(qint64 value);

private:
    qint64 m_mainWindowTrigger = 0;
    qint64 m_togglePinMainWindowOnTopTrigger = 0;
    qint64 m_dropZoneTrigger = 0;
};
