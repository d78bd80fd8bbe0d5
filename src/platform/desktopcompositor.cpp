#include "platform/desktopcompositor.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTextStream>

// Xlib's macros (None, Bool, Status…) clash with Qt: keep them below every Qt include.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

Display *display(void *handle)
{
    return static_cast<Display *>(handle);
}

void warn(const QString &text)
{
    QTextStream(stdout) << "Warning: " << text << Qt::endl;
}

} // namespace

DesktopCompositor::DesktopCompositor(QObject *parent)
    : QObject(parent)
{
}

DesktopCompositor::~DesktopCompositor()
{
    disconnectDisplay();
}

DesktopCompositor &DesktopCompositor::shared()
{
    // Owned by the application, so its connection closes before the application's.
    static QPointer<DesktopCompositor> instance;
    if (!instance) {
        instance = new DesktopCompositor(qGuiApp);
        const QString platform = qGuiApp ? QGuiApplication::platformName() : QString();
        if (platform == QLatin1String("xcb"))
            instance->watch();
        else
            instance->m_active = platform.startsWith(QLatin1String("wayland"));
    }
    return *instance;
}

bool DesktopCompositor::watch(const QString &displayName)
{
    disconnectDisplay();
    const QByteArray name = displayName.toLocal8Bit();
    Display *dpy = XOpenDisplay(displayName.isEmpty() ? nullptr : name.constData());
    if (!dpy) {
        warn(QStringLiteral("no X display: windows are drawn as without a compositing manager"));
        setActive(false);
        return false;
    }
    m_display = dpy;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(dpy));
    m_selection = XInternAtom(dpy, selection.constData(), False);
    int errorBase = 0;
    int major = 5;
    int minor = 0;
    // The server takes XFixes requests only after the version has been agreed.
    const bool fixes
        = XFixesQueryExtension(dpy, &m_fixesEventBase, &errorBase) && XFixesQueryVersion(dpy, &major, &minor);
    if (!fixes) {
        warn(QStringLiteral("the X server lacks XFixes: a compositing manager starting or stopping goes unnoticed"));
        setActive(selectionOwned());
        disconnectDisplay();
        return false;
    }
    // Asked for the events first, then the owner read: no change falls in between.
    XFixesSelectSelectionInput(dpy, DefaultRootWindow(dpy), m_selection,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                                   | XFixesSelectionClientCloseNotifyMask);
    setActive(selectionOwned());
    m_notifier = new QSocketNotifier(ConnectionNumber(dpy), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DesktopCompositor::readEvents);
    return true;
}

bool DesktopCompositor::selectionOwned() const
{
    return m_display && XGetSelectionOwner(display(m_display), m_selection) != 0;
}

void DesktopCompositor::readEvents()
{
    Display *dpy = display(m_display);
    while (dpy && XPending(dpy)) {
        bool changed = false;
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            changed |= event.type == m_fixesEventBase + XFixesSelectionNotify;
        }
        // A compositor that dies leaves the selection without an owner: the events'
        // fields differ by kind, the server's answer does not. Asking may read later
        // events into Xlib's queue, where the notifier would not see them: the loop takes them.
        if (changed)
            setActive(selectionOwned());
        dpy = display(m_display);
    }
}

void DesktopCompositor::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged(active);
}

void DesktopCompositor::disconnectDisplay()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (!m_display)
        return;
    XCloseDisplay(display(m_display));
    m_display = nullptr;
}
