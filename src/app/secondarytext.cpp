#include "app/secondarytext.h"

#include <QLabel>

namespace SecondaryText {

QColor color(const QPalette &palette, QPalette::ColorRole role)
{
    QColor text = palette.color(role);
    text.setAlphaF(alpha);
    return text;
}

void apply(QLabel *label)
{
    // From the parent's palette: the label's own keeps the dimmed colour of an earlier palette.
    const QWidget *parent = label->parentWidget();
    apply(label, parent ? parent->palette() : label->palette());
}

void apply(QLabel *label, const QPalette &base)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color(base));
    label->setPalette(palette);
}

} // namespace SecondaryText
