#pragma once

#include <QWidget>

// The right side of the main window: a card on a soft blue glow that rises
// from its bottom-trailing corner.
class OptionSideView : public QWidget
{
    Q_OBJECT
public:
    explicit OptionSideView(QWidget *parent = nullptr);

    void setCard(QWidget *card);

protected:
    void paintEvent(QPaintEvent *event) override;
};
