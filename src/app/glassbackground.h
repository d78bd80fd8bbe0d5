#pragma once

#include <QWidget>

// The material backgrounds of the shared view kit: a container fill, a card
// (rounded 16, outline, soft shadow) and a row (rounded 8, outline). Put
// content into it like into any widget.
class GlassBackground : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Container, Card, Row };

    explicit GlassBackground(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    qreal cornerRadius() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
};
