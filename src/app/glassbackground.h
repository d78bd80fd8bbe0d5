#pragma once

#include <QWidget>

class CardShadow;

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
    // The card's shadow (painted by the card's parent unless given another
    // host); none for the other kinds.
    CardShadow *shadow() const { return m_shadow; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    CardShadow *m_shadow = nullptr;
};
