/*
 * A click on this tool button opens a popup with the format variables directly below it, or hides
 * the popup if it is still visible. The popup is built on the first click and reused afterwards.
 */
#include "settings/nameformathelpbutton.h"

#include "app/themeicon.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

NameFormatHelpButton::NameFormatHelpButton(QWidget *parent)
    : QToolButton(parent)
{
    setIcon(ThemeIcon::themedOrTinted(QStringLiteral("dialog-information"), QStringLiteral(":/icons/settings/help.svg"),
                                      QPalette::ButtonText));
    setToolTip(tr("Available variables"));
    // The button has an icon and no text, so screen readers need a name.
    setAccessibleName(toolTip());
    connect(this, &QToolButton::clicked, this, &NameFormatHelpButton::toggle);
}

QStringList NameFormatHelpButton::variableLines()
{
    return {tr("Available variables:") + QLatin1Char('\n'),
            tr("{timestamp} - Current unix timestamp"),
            tr("{datetime} - Current date and time in \"yyyy-MM-dd'T'HHmmss\" format"),
            tr("{date} - Current date in \"yyyy-MM-dd\" format"),
            tr("{time} - Current time in \"HHmmss\" format"),
            tr("{quality} - Quality of the output file"),
            tr("{resolution} - Resolution of the output file")};
}

void NameFormatHelpButton::toggle()
{
    if (!m_popover) {
        // Qt::Popup makes this a window of its own that closes on a click outside; the button as
        // parent still deletes it.
        m_popover = new QFrame(this, Qt::Popup);
        m_popover->setObjectName(QStringLiteral("nameFormatHelp"));
        m_popover->setFrameShape(QFrame::StyledPanel);
        auto *lines = new QVBoxLayout(m_popover);
        for (const QString &text : variableLines())
            lines->addWidget(new QLabel(text, m_popover));
    }
    if (m_popover->isVisible()) {
        m_popover->hide();
        return;
    }
    m_popover->adjustSize();
    // A popup is placed in screen coordinates, so the button's lower left corner, (0, height()),
    // is mapped to them first.
    m_popover->move(mapToGlobal(QPoint(0, height())));
    m_popover->show();
}
