#pragma once

#include "ui/files/findersystemtag.h"

#include <QStringList>
#include <QWidget>

class ChipFlow;
class Defaults;
class QLabel;

// The tags used before, as toggles that put a name into the chosen list or
// take it out. Hidden, title included, while no tag was ever used. Names the
// host's list gains are remembered, so a tag taken out stays on offer.
class FinderSystemTagsPicker : public QWidget
{
    Q_OBJECT
public:
    explicit FinderSystemTagsPicker(Defaults &defaults, QWidget *parent = nullptr);

    QStringList selected() const { return m_selected; }
    // The host's list; its new names are remembered and offered.
    void setSelected(const QStringList &names);
    QList<FinderSystemTag> tags() const { return m_tags; }

    // Takes out the first entry of the name, or appends the name.
    void toggle(const QString &name);

signals:
    void selectedChanged(const QStringList &names);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reload();
    void rebuildButtons();

    Defaults &m_defaults;
    QStringList m_selected;
    QList<FinderSystemTag> m_tags;
    QLabel *m_title;
    QWidget *m_buttons;
    ChipFlow *m_flow;
};
