#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QUrl>

class QSocketNotifier;
class QTimer;

// Notices drags that other programs start anywhere on an X11 desktop, without
// taking part in them. A drag source takes ownership of the XdndSelection: that
// change arrives as an XFixes event, the dragged URIs are read from the
// selection with its own timestamp, and the pointer is polled every 50 ms until
// its buttons are up. Uses a connection of its own; fails softly (isRunning()
// stays false) without an X server or the XFixes extension.
class X11DragMonitor : public QObject
{
    Q_OBJECT
public:
    // display: an X display name; empty means $DISPLAY.
    explicit X11DragMonitor(const QString &display = {}, QObject *parent = nullptr);
    ~X11DragMonitor() override;

    bool start();
    void stop();
    bool isRunning() const { return m_notifier != nullptr; }
    bool isDragging() const;

    static constexpr int pollIntervalMs = 50;

signals:
    // A drag of another program began; the URIs it offers (empty for text or
    // when the source offers no file list).
    void dragStarted(const QList<QUrl> &urls);
    // The pointer during a drag, in device-independent screen coordinates.
    void pointerMoved(const QPoint &position);
    // The pointer's buttons went up: the drag is over, dropped or not.
    void dragEnded();

private:
    void readEvents();
    void selectionOwnerChanged(quint32 owner, quint32 timestamp);
    void selectionConverted(quint32 property);
    void poll();
    bool queryPointer(QPoint &position, bool &buttonDown) const;
    bool isOwnWindow(quint32 window) const;
    void disconnectDisplay();

    QString m_displayName;
    void *m_display = nullptr; // Display*; only touched on this object's thread
    quint32 m_window = 0; // receives the converted selection
    int m_fixesEventBase = 0;
    quint32 m_xdndSelection = 0;
    quint32 m_uriList = 0;
    quint32 m_property = 0;
    quint32 m_ownBase = 0;
    quint32 m_ownMask = 0;
    bool m_dragging = false;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_poll = nullptr;
};
