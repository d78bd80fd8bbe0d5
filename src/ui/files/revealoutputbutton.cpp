/*
 * Keeps the folder groups last given to setGroups() and, on a click, hands the files of a lone
 * group to the revealer.
 */
#include "ui/files/revealoutputbutton.h"

#include "platform/filerevealer.h"

RevealOutputButton::RevealOutputButton(FileRevealer &revealer, QWidget *parent)
    : QPushButton(tr("Reveal"), parent)
    , m_revealer(revealer)
{
    setAccessibleName(tr("Reveal"));
    setToolTip(tr("Show the outputs in the file manager"));
    connect(this, &QPushButton::clicked, this, &RevealOutputButton::revealGroup);
    setVisible(false);
}

void RevealOutputButton::setGroups(const QList<OutputFolderGroup> &groups)
{
    m_groups = groups;
    setVisible(m_groups.size() == 1);
}

void RevealOutputButton::revealGroup()
{
    // The method is public and can be called while the button is hidden, so the group count is
    // checked again here.
    if (m_groups.size() != 1 || m_groups.first().fileURLs.isEmpty())
        return;
    m_revealer.reveal(m_groups.first().fileURLs);
}
