#pragma once

#include <QMenu>

class VantaflowApp;

// The tray item's menu: the four windows and Quit.
class MenuBarView : public QMenu
{
    Q_OBJECT
public:
    explicit MenuBarView(VantaflowApp &app, QWidget *parent = nullptr);

    // Wanted: a taskbar entry for the windows ("showDockIcon", default on).
    static bool showDockIcon();

    // "Main Window": never takes the taskbar entry away.
    void showMainWindow();
    // "History", "Feedback Board", "Settings".
    void openOtherWindow(const QString &windowId);

private:
    VantaflowApp &m_app;
};
