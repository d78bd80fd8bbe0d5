/*
 * Offers the remembered tag names as toggle buttons and reports the changed selection. The names
 * on offer come from the settings and the chosen ones from the host; a change to either ends in
 * rebuildButtons(), which replaces all buttons. setSelected() emits nothing, while toggle() emits
 * and leaves the settings alone.
 */
#include "ui/files/findersystemtagspicker.h"

#include "ui/files/chipflow.h"
#include "ui/files/findersystemtagbutton.h"

#include <QLabel>
#include <QVBoxLayout>

FinderSystemTagsPicker::FinderSystemTagsPicker(Defaults &defaults, QWidget *parent)
    : QWidget(parent)
    , m_defaults(defaults)
    , m_title(new QLabel(tr("Your tags"), this))
    , m_buttons(new QWidget(this))
    , m_flow(new ChipFlow(m_buttons, 6, 6))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QFont caption = m_title->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_title->setFont(caption);
    m_title->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_title);
    layout->addWidget(m_buttons);
    reload();
}

void FinderSystemTagsPicker::setSelected(const QStringList &names)
{
    m_selected = names;
    // The names are stored before the reload so that new ones are on offer right away.
    FinderSystemTag::rememberUsed(m_defaults, names);
    reload();
}

void FinderSystemTagsPicker::toggle(const QString &name)
{
    QStringList names = m_selected;
    const qsizetype at = names.indexOf(name);
    if (at >= 0)
        names.removeAt(at);
    else
        names.append(name);
    m_selected = names;
    // The buttons are replaced before the signal, so a receiver that calls setSelected() in
    // response finds the picker in its final state.
    rebuildButtons();
    emit selectedChanged(m_selected);
}

void FinderSystemTagsPicker::showEvent(QShowEvent *event)
{
    // Names may have been stored in the same settings since the last load.
    reload();
    QWidget::showEvent(event);
}

void FinderSystemTagsPicker::reload()
{
    m_tags = FinderSystemTag::load(m_defaults);
    rebuildButtons();
}

void FinderSystemTagsPicker::rebuildButtons()
{
    // takeAt() hands over the layout item but not its widget, so the two are released separately.
    while (QLayoutItem *item = m_flow->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Later: the button that was pressed is still in its click.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const FinderSystemTag &tag : std::as_const(m_tags)) {
        auto *button = new FinderSystemTagButton(tag, m_selected.contains(tag.name), m_buttons);
        // The lambda needs its own copy, because m_tags can be reloaded while the button still
        // exists.
        const QString name = tag.name;
        connect(button, &QAbstractButton::clicked, this, [this, name] { toggle(name); });
        m_flow->addWidget(button);
    }
    const bool any = !m_tags.isEmpty();
    m_title->setVisible(any);
    m_buttons->setVisible(any);
    m_flow->invalidate();
    updateGeometry();
}
