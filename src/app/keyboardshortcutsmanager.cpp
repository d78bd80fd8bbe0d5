/*
 * Turns global key presses into counters and change signals. The constructor registers one
 * callback per shortcut name, and each callback queues its work to the manager's own thread, where
 * the counter rises and the signal carries the new value.
 */
#include "app/keyboardshortcutsmanager.h"

#include "platform/globalshortcutregistry.h"

#include <QMetaObject>
#include <QPointer>

const char *const KeyboardShortcutsManager::showMainWindow = "showMainWindow";
const char *const KeyboardShortcutsManager::togglePinMainWindowOnTop = "togglePinMainWindowOnTop";
const char *const KeyboardShortcutsManager::showDropZone = "showDropZone";

KeyboardShortcutsManager::KeyboardShortcutsManager(GlobalShortcutRegistry &registry, QObject *parent)
    : QObject(parent)
{
    QPointer<KeyboardShortcutsManager> self(this);
    registry.onKeyDown(showMainWindow, [self] {
        // Queued, so the registry's callback returns before any slot runs, whichever thread it
        // came on.
        QMetaObject::invokeMethod(
            self,
            [self] {
                // The count rises before the signal goes out: the first press emits 1, and the
                // getter already agrees.
                if (self)
                    emit self->mainWindowTriggerChanged(++self->m_mainWindowTrigger);
            },
            Qt::QueuedConnection);
    });
    registry.onKeyDown(togglePinMainWindowOnTop, [self] {
        QMetaObject::invokeMethod(
            self,
            [self] {
                if (self)
                    emit self->togglePinMainWindowOnTopTriggerChanged(++self->m_togglePinMainWindowOnTopTrigger);
            },
            Qt::QueuedConnection);
    });
    registry.onKeyDown(showDropZone, [self] {
        QMetaObject::invokeMethod(
            self,
            [self] {
                if (self)
                    emit self->dropZoneTriggerChanged(++self->m_dropZoneTrigger);
            },
            Qt::QueuedConnection);
    });
}
