#include "app/apppalette.h"

#include "app/secondarytext.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

QPalette AppPalette::dark()
{
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2e), base(0x3c, 0x3c, 0x40), text(0xe8, 0xe8, 0xea);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3d));
    // The bevel colours, as a dark desktop theme sets them (frames and divider lines use them).
    p.setColor(QPalette::Light, QColor(0x4e, 0x4e, 0x52));
    p.setColor(QPalette::Midlight, QColor(0x44, 0x44, 0x48));
    p.setColor(QPalette::Mid, QColor(0x32, 0x32, 0x35));
    p.setColor(QPalette::Dark, QColor(0x1f, 0x1f, 0x21));
    p.setColor(QPalette::Shadow, QColor(0x0c, 0x0c, 0x0d));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0xa0));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(0x0a, 0x84, 0xff));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x4d, 0xa3, 0xff));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x77, 0x77, 0x7c));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x77, 0x77, 0x7c));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x77, 0x77, 0x7c));
    return p;
}

QPalette AppPalette::light()
{
    return QApplication::style()->standardPalette();
}

bool AppPalette::isDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

AppPalette::AppPalette(DesktopColorScheme *scheme, QObject *parent)
    : QObject(parent)
    , m_desktop(QApplication::palette())
{
    connect(scheme, &DesktopColorScheme::schemeChanged, this, &AppPalette::apply);
    apply(scheme->scheme());
}

QPalette AppPalette::paletteFor(DesktopColorScheme::Scheme scheme) const
{
    switch (scheme) {
    case DesktopColorScheme::Scheme::dark:
        return isDark(m_desktop) ? m_desktop : dark();
    case DesktopColorScheme::Scheme::light:
        return isDark(m_desktop) ? light() : m_desktop;
    case DesktopColorScheme::Scheme::noPreference:
        break;
    }
    return m_desktop;
}

void AppPalette::apply(DesktopColorScheme::Scheme scheme)
{
    // Until a preference arrives the desktop's Qt theme keeps the palette, and may change it itself.
    if (scheme == DesktopColorScheme::Scheme::noPreference && !m_applied)
        return;
    m_applied = true;
    const QPalette palette = paletteFor(scheme);
    QApplication::setPalette(palette);
    // A widget with a style sheet keeps the palette it was polished in (the style sheet's
    // style sets it on the widget, so the application's new one does not reach it): polished
    // again, it takes the new one.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->testAttribute(Qt::WA_StyleSheet)) {
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
        }
    }
    // Secondary lines hold a dimmed colour of their own, taken from the palette they were made in.
    // From the new palette itself: the widgets around them may not have taken it yet.
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *label = qobject_cast<QLabel *>(widget);
        if (label && SecondaryText::isSecondary(label))
            SecondaryText::apply(label, palette);
    }
}
