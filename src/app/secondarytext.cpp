#include "app/secondarytext.h"

#include <QLabel>

namespace SecondaryText {

namespace {
constexpr const char *secondaryProperty = "secondaryText";
}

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
    label->setProperty(secondaryProperty, true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color(base));
    label->setPalette(palette);
}

bool isSecondary(const QLabel *label)
{
    return label->property(secondaryProperty).toBool();
}

} // namespace SecondaryText
