/*
 * Follows drags of other programs over an X connection of its own. start() asks for ownership
 * changes of the drag selection, and a socket notifier passes incoming events to readEvents(). A
 * new foreign owner marks the drag as running, starts the pointer timer and requests the URI list;
 * the answer comes back as a later event and leads to dragStarted. Meanwhile poll() reports the
 * pointer until the buttons are up, so pointerMoved can come before dragStarted. Slots may call
 * stop() from within a signal, which is why the display is looked up again after signals.
 */
#include "platform/x11dragmonitor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

// Xlib's macros (None, Bool, Status…) clash with Qt: keep them below every Qt include.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

Display *display(void *handle)
{
    // The header keeps the connection as void*, so Xlib's macros do not reach the files that
    // include it.
    return static_cast<Display *>(handle);
}

void warn(const QString &text)
{
    QTextStream(stdout) << "Warning: " << text << Qt::endl;
}

// The URIs of a text/uri-list: one per line, "#" lines are comments.
QList<QUrl> parseUriList(const QByteArray &data)
{
    QList<QUrl> urls;
    for (const QByteArray &line : data.split('\n')) {
        // Lines of a text/uri-list end in CR LF; trimming takes off the CR that splitting at LF
        // leaves behind.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        // A malformed line is left out by itself; the other URIs are kept.
        const QUrl url = QUrl::fromEncoded(trimmed, QUrl::StrictMode);
        if (url.isValid())
            urls.append(url);
    }
    return urls;
}

} // namespace

X11DragMonitor::X11DragMonitor(const QString &displayName, QObject *parent)
    : QObject(parent)
    , m_displayName(displayName)
{
    m_poll = new QTimer(this);
    m_poll->setInterval(pollIntervalMs);
    connect(m_poll, &QTimer::timeout, this, &X11DragMonitor::poll);
}

X11DragMonitor::~X11DragMonitor()
{
    stop();
}

bool X11DragMonitor::start()
{
    // A second start() drops the earlier connection and notifier instead of leaking them.
    stop();
    const QByteArray name = m_displayName.toLocal8Bit();
    Display *dpy = XOpenDisplay(m_displayName.isEmpty() ? nullptr : name.constData());
    if (!dpy) {
        warn(QStringLiteral("no X display: drags of other programs cannot be noticed"));
        return false;
    }
    int errorBase = 0;
    int major = 5;
    int minor = 0;
    // The server takes XFixes requests only after the version has been agreed.
    if (!XFixesQueryExtension(dpy, &m_fixesEventBase, &errorBase) || !XFixesQueryVersion(dpy, &major, &minor)) {
        warn(QStringLiteral("the X server lacks XFixes: drags of other programs cannot be noticed"));
        XCloseDisplay(dpy);
        return false;
    }
    m_display = dpy;
    const Window root = DefaultRootWindow(dpy);
    // The window is not mapped, so nothing shows on screen; it exists because a selection can only
    // be delivered to a window.
    m_window = XCreateSimpleWindow(dpy, root, -10, -10, 1, 1, 0, 0, 0);
    m_xdndSelection = XInternAtom(dpy, "XdndSelection", False);
    m_uriList = XInternAtom(dpy, "text/uri-list", False);
    m_property = XInternAtom(dpy, "TIDALBYTE_DRAGGED_URIS", False);
    XFixesSelectSelectionInput(dpy, root, m_xdndSelection, XFixesSetSelectionOwnerNotifyMask);
    // Xlib buffers requests. The notifier only waits for incoming data, so an unsent subscription
    // would never bring an event.
    XFlush(dpy);

    // The program's own windows come from Qt's connection: ids share its base.
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        if (xcb_connection_t *connection = x11->connection()) {
            const xcb_setup_t *setup = xcb_get_setup(connection);
            m_ownBase = setup->resource_id_base;
            m_ownMask = setup->resource_id_mask;
        }
    }

    m_notifier = new QSocketNotifier(ConnectionNumber(dpy), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11DragMonitor::readEvents);
    return true;
}

void X11DragMonitor::stop()
{
    m_poll->stop();
    m_dragging = false;
    // The notifier watches the connection's socket, so it has to go before the connection is
    // closed.
    delete m_notifier;
    m_notifier = nullptr;
    disconnectDisplay();
}

void X11DragMonitor::disconnectDisplay()
{
    if (!m_display)
        return;
    XDestroyWindow(display(m_display), m_window);
    XCloseDisplay(display(m_display));
    m_display = nullptr;
    m_window = 0;
}

bool X11DragMonitor::isDragging() const
{
    return m_dragging;
}

bool X11DragMonitor::isOwnWindow(quint32 window) const
{
    // Clearing the bits a client chooses itself leaves its base: with base 0x2a00000 and mask
    // 0x1fffff, window 0x2a00007 gives 0x2a00000 and is the program's own. A mask of 0, as when Qt
    // does not run on X11, makes every window foreign.
    return m_ownMask != 0 && (window & ~m_ownMask) == m_ownBase;
}

void X11DragMonitor::readEvents()
{
    Display *dpy = display(m_display);
    while (dpy && XPending(dpy)) {
        XEvent event;
        XNextEvent(dpy, &event);
        // Extension events have no fixed numbers; the server assigns the base that start() stored.
        if (event.type == m_fixesEventBase + XFixesSelectionNotify) {
            const auto *notify = reinterpret_cast<XFixesSelectionNotifyEvent *>(&event);
            if (notify->selection == m_xdndSelection)
                selectionOwnerChanged(quint32(notify->owner), quint32(notify->selection_timestamp));
        } else if (event.type == SelectionNotify && event.xselection.requestor == m_window) {
            selectionConverted(quint32(event.xselection.property));
        }
        dpy = display(m_display); // a handler may have stopped the monitor
    }
}

void X11DragMonitor::selectionOwnerChanged(quint32 owner, quint32 timestamp)
{
    // Owner 0 means that the selection was given up, not that a drag began. The end of a drag is
    // noticed by poll() instead.
    if (owner == 0 || isOwnWindow(owner))
        return;
    m_dragging = true;
    m_poll->start();
    // The source refuses a conversion at CurrentTime: ask with the time it took the selection.
    XConvertSelection(display(m_display), m_xdndSelection, m_uriList, m_property, m_window, Time(timestamp));
    XFlush(display(m_display));
}

void X11DragMonitor::selectionConverted(quint32 property)
{
    QByteArray data;
    // Property 0 means that the source refused the conversion. The drag is still announced, with
    // an empty list.
    if (property != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char *bytes = nullptr;
        // Up to 4 MB of URIs; a longer list (sent in increments) counts as none.
        if (XGetWindowProperty(display(m_display), m_window, m_property, 0, 1 << 20, True, AnyPropertyType, &type,
                               &format, &count, &remaining, &bytes)
                == Success
            && bytes) {
            // Format 8 marks data made of bytes; the INCR type only announces a transfer in pieces
            // and holds no URIs itself.
            if (format == 8 && type != XInternAtom(display(m_display), "INCR", False))
                data = QByteArray(reinterpret_cast<const char *>(bytes), int(count));
            XFree(bytes);
        }
    }
    // An answer that arrives after the buttons went up is dropped, as the drag is already over.
    if (m_dragging)
        emit dragStarted(parseUriList(data));
}

bool X11DragMonitor::queryPointer(QPoint &position, bool &buttonDown) const
{
    Display *dpy = display(m_display);
    if (!dpy)
        return false;
    Window rootReturn = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(dpy, DefaultRootWindow(dpy), &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask))
        return false;
    // The root window counts in device pixels: at a ratio of 2, an x of 301 becomes 150.5 and is
    // rounded to 151.
    const qreal ratio = qGuiApp && qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1.0;
    position = QPoint(qRound(rootX / ratio), qRound(rootY / ratio));
    // Buttons 4 and 5 are by convention the scroll wheel and do not keep a drag alive.
    buttonDown = mask & (Button1Mask | Button2Mask | Button3Mask);
    return true;
}

void X11DragMonitor::poll()
{
    QPoint position;
    bool buttonDown = false;
    const bool known = queryPointer(position, buttonDown);
    if (known)
        emit pointerMoved(position);
    // A pointer that cannot be asked ends the drag as surely as a release.
    if (!known || !buttonDown) {
        // The state is cleared before the signal, so a slot that asks isDragging() already gets
        // false.
        m_poll->stop();
        m_dragging = false;
        emit dragEnded();
    }
    // The query may have read events off the socket into Xlib's queue, where
    // the notifier would not see them.
    if (m_display)
        readEvents();
}
