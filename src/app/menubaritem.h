#pragma once

#include <QObject>
#include <QPointer>

class QSystemTrayIcon;
class MenuBarView;
class VantaflowApp;

// The tray item. Present while "showMenuBarIcon" is on; its image follows
// "menuBarIconStyle". Where the desktop has no tray host, it says so once and
// the windows stay the way in.
class MenuBarItem : public QObject
{
    Q_OBJECT
public:
    explicit MenuBarItem(VantaflowApp &app, QObject *parent = nullptr);
    ~MenuBarItem() override;

    bool isPresent() const; // wanted by the setting and shown by a tray host
    bool isWanted() const;
    // "SimpleMenuBarIcon" or "Vantaflow-Orvel-dark".
    QString imageName() const;
    // The image at the tray's height of 18, keeping its aspect ratio.
    QPixmap image() const;
    MenuBarView *menu() const { return m_menu; }

private:
    void update();

    VantaflowApp &m_app;
    QSystemTrayIcon *m_tray = nullptr;
    MenuBarView *m_menu;
    bool m_warnedNoHost = false;
};
