/*
 * Keeps a tray icon in step with two settings. The constructor and each change of either setting
 * run update(), which hides the icon or creates it on first need, redraws its image and shows it.
 * Each run also tells ActivationPolicy whether an icon is really visible.
 */
#include "app/menubaritem.h"

#include "app/activationpolicy.h"
#include "app/appsettings.h"
#include "app/menubarview.h"
#include "core/settingsoptions.h"
#include "platform/defaults.h"

#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QSystemTrayIcon>
#include <QTextStream>

MenuBarItem::MenuBarItem(VantaflowApp &app, QObject *parent)
    : QObject(parent)
    , m_app(app)
    , m_menu(new MenuBarView(app))
{
    connect(&Defaults::shared(), &Defaults::changed, this, [this](const QString &key) {
        if (key == AppSettings::showMenuBarIcon.key() || key == AppSettings::menuBarIconStyle.key())
            update();
    });
    update();
}

MenuBarItem::~MenuBarItem()
{
    ActivationPolicy::setTrayIconVisible(false);
    // A tray icon does not take ownership of its context menu, so the menu is deleted here.
    delete m_menu;
}

bool MenuBarItem::isWanted() const
{
    return AppSettings::showMenuBarIcon.value();
}

bool MenuBarItem::isPresent() const
{
    return m_tray && m_tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

QString MenuBarItem::imageName() const
{
    const auto style = AppSettings::menuBarIconStyle.value();
    return style == MenuBarIconStyle::simple ? QStringLiteral("SimpleMenuBarIcon")
                                             : QStringLiteral("Vantaflow-Orvel-dark");
}

QPixmap MenuBarItem::image() const
{
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(imageName()));
    const QSizeF natural = renderer.defaultSize();
    const qreal height = 18;
    // Width follows the drawing's proportions: 36 by 24 gives 18 * 36 / 24 = 27. A drawing without
    // a height gets an 18 by 18 square.
    const qreal width = natural.height() > 0 ? height * natural.width() / natural.height() : height;
    QPixmap pixmap(QSize(qRound(width), qRound(height)));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

void MenuBarItem::update()
{
    if (!isWanted()) {
        // The icon is hidden, not deleted, so switching the setting back on reuses it with its
        // menu and connection.
        if (m_tray)
            m_tray->hide();
        ActivationPolicy::setTrayIconVisible(false);
        return;
    }
    // The flag keeps later settings changes from repeating the warning. The icon is still created
    // and shown below.
    if (!QSystemTrayIcon::isSystemTrayAvailable() && !m_warnedNoHost) {
        m_warnedNoHost = true;
        QTextStream(stdout) << "Warning: the desktop has no tray; use the windows and Tidalbyte's shortcuts instead"
                            << Qt::endl;
    }
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(this);
        m_tray->setToolTip(QStringLiteral("Tidalbyte"));
        m_tray->setContextMenu(m_menu);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Desktops differ: some open the menu on a left click, some only report it.
            if (reason == QSystemTrayIcon::Trigger)
                m_menu->popup(QCursor::pos());
        });
    }
    m_tray->setIcon(QIcon(image()));
    m_tray->show();
    // Passes isPresent() and not plain true, because show() succeeds in name even where no tray
    // displays the icon.
    ActivationPolicy::setTrayIconVisible(isPresent());
}
