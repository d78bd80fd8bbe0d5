#pragma once

#include <QColor>
#include <QPalette>

class QLabel;

// Captions, notes and other secondary lines: the palette's text colour, partly
// transparent, so they read in light and dark palettes alike.
namespace SecondaryText {

inline constexpr double alpha = 0.62;

QColor color(const QPalette &palette, QPalette::ColorRole role = QPalette::WindowText);
// Gives the label the secondary colour of its parent's palette.
void apply(QLabel *label);
// The same from `base`. After a palette change pass the changed widget's own palette: while
// it handles the change, its children still hold the old one.
void apply(QLabel *label, const QPalette &base);
// Whether apply() was used on the label.
bool isSecondary(const QLabel *label);

} // namespace SecondaryText
