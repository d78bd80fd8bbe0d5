/*
 * Ties one file's settings button to the controller's override map: each stateChanged signal
 * refreshes the dot, and a click opens or closes a popup made for the file held at that moment.
 * The popup deletes itself on close, which clears the QPointer, so m_popover needs no reset by
 * hand.
 */
#include "ui/files/perfilesettingsbutton.h"

#include "app/themeicon.h"
#include "ui/files/perfilesettingspopover.h"
#include "ui/main/compresscontroller.h"

#include <QGuiApplication>
#include <QScreen>

PerFileSettingsButton::PerFileSettingsButton(CompressController &controller, const InputFile &file, QWidget *parent)
    : CapsuleButton(parent)
    , m_controller(controller)
    , m_file(file)
{
    setObjectName("perFileSettingsButton");
    setIcon(ThemeIcon::tinted(QStringLiteral("emblem-system-symbolic"), QPalette::WindowText));
    setToolTip(tr("Custom settings for this file"));
    setAccessibleName(toolTip());
    connect(this, &QToolButton::clicked, this, &PerFileSettingsButton::togglePopover);
    connect(&m_controller, &CompressController::stateChanged, this, &PerFileSettingsButton::refreshDot);
    refreshDot();
}

void PerFileSettingsButton::setFile(const InputFile &file)
{
    // Setting the same file again must not close a popup that is in use.
    if (file == m_file)
        return;
    m_file = file;
    // The popup keeps its own copy of the old file and would go on writing under that file's URL.
    if (m_popover)
        m_popover->close();
    refreshDot();
}

bool PerFileSettingsButton::isPopoverOpen() const
{
    return m_popover && m_popover->isVisible();
}

PerFileSettingsPopover *PerFileSettingsButton::popover() const
{
    return m_popover;
}

void PerFileSettingsButton::refreshDot()
{
    // Any present field counts, also one of another kind of file.
    setDotShown(!m_controller.settingsOverrides().value(m_file.url()).isEmpty());
}

void PerFileSettingsButton::togglePopover()
{
    if (isPopoverOpen()) {
        m_popover->close();
        return;
    }
    auto *popover = new PerFileSettingsPopover(m_controller, m_file, this);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    // A click on this button that closes the popup must not open it again.
    popover->setAttribute(Qt::WA_NoMouseReplay);
    m_popover = popover;
    connect(popover, &PerFileSettingsPopover::closed, this, [this] { emit popoverShownChanged(false); });
    popover->adjustSize();
    // Opens on the button's left side, kept on the screen.
    QPoint at = mapToGlobal(QPoint(-popover->width() - 4, 0));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // With a screen area from 0 and a 320 px popup, a button at x = 100 gives 100 - 320 - 4 =
        // -224, which is raised to 0. The inner qMax keeps the upper bound from falling below the
        // lower one when the popup is larger than the area.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - popover->width())));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - popover->height())));
    }
    popover->move(at);
    popover->show();
    emit popoverShownChanged(true);
}
