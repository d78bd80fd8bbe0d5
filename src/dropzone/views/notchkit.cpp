/*
 * Opens, moves and closes the single heads-up window. show either keeps the window that is open or
 * replaces one that is hiding, and every way of closing ends in closeWindow, which keeps m_window
 * in step.
 */
#include "dropzone/views/notchkit.h"

#include "dropzone/hudjobmanager.h"
#include "dropzone/views/notchview.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>

NotchKit &NotchKit::shared()
{
    static NotchKit instance;
    return instance;
}

NotchView *NotchKit::window() const
{
    return m_window;
}

bool NotchKit::canPlaceWindows()
{
    // Goes by the Qt platform in use, not the session: a program running through XWayland reports
    // "xcb" and can place its windows.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QPoint NotchKit::position(const QScreen *screen)
{
    // The full geometry, so the window sits at the screen's very edge, over any desktop panel
    // there. Without a screen the frame is empty and the position is meaningless but harmless to
    // compute.
    const QRect frame = screen ? screen->geometry() : QRect();
    return {frame.x() + (frame.width() - NotchView::windowWidth) / 2, frame.y()};
}

void NotchKit::show(NotchStyle style,
                    std::optional<int> dismissDelayMs,
                    HUDJobManager *queue)
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // An open window keeps its own style, delay and queue; the new arguments are not used.
    if (m_window && !m_window->isHiding()) {
        if (canPlaceWindows())
            m_window->move(position(screen));
        return;
    }
    if (m_window)
        closeWindow(m_window);

    auto *view = new NotchView(queue ? *queue : HUDJobManager::shared(), style, dismissDelayMs);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle(tr("Tidalbyte"));
    if (canPlaceWindows()) {
        view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        view->setAttribute(Qt::WA_ShowWithoutActivating);
        view->move(position(screen));
    } else if (!m_warnedAboutPlacement) {
        m_warnedAboutPlacement = true;
        QTextStream(stdout) << "Warning: on Wayland the heads-up window cannot place itself at the top of the "
                               "screen; it shows as an ordinary window"
                            << Qt::endl;
    }
    // Its own close request closes it, never a later window.
    connect(view, &NotchView::closeRequested, this, [this, view] { closeWindow(view); });
    m_window = view;
    view->show();
}

void NotchKit::close()
{
    if (m_window)
        closeWindow(m_window);
}

void NotchKit::closeWindow(NotchView *window)
{
    // Cleared before the close, because Qt deletes the window later and the QPointer would point
    // to it until then. An older window closing late leaves a newer m_window alone.
    if (m_window == window)
        m_window = nullptr;
    window->close(); // deleted on close, with its timers
}
