#pragma once

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPalette>

// A one-colour icon whose ink is a colour role of the application palette,
// looked up each time it is drawn: when the palette changes (the desktop
// switches between light and dark), widgets repaint and the icon follows.
class PaletteIconEngine : public QIconEngine
{
public:
    // `size` caps the drawn size; 0 leaves the shape's own sizes.
    PaletteIconEngine(const QIcon &shape, QPalette::ColorRole role, int size = 0);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

    // The shape filled with `color`, `pixels` wide.
    static QPixmap tint(const QIcon &shape, const QColor &color, const QSize &pixels);

private:
    QColor ink(QIcon::Mode mode) const;

    QIcon m_shape;
    QPalette::ColorRole m_role;
    int m_size;
    // Painted pixmaps by colour and size: a palette switch adds one set, not one per paint.
    QHash<QString, QPixmap> m_painted;
};
