#pragma once

#include "ui/files/findersystemtag.h"

#include <QAbstractButton>

// A tag the user used before, as a coloured toggle: a dot, the name and a
// check mark while the name is among the chosen tags.
class FinderSystemTagButton : public QAbstractButton
{
    Q_OBJECT
public:
    FinderSystemTagButton(const FinderSystemTag &tag, bool isSelected, QWidget *parent = nullptr);

    FinderSystemTag tag() const { return m_tag; }
    bool isSelected() const { return m_isSelected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FinderSystemTag m_tag;
    bool m_isSelected;
};
