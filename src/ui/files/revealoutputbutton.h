#pragma once

#include "jobs/outputfoldergroup.h"

#include <QPushButton>

class FileRevealer;

// "Reveal": shows the outputs selected in the file manager. Shown only when
// the outputs lie in exactly one folder.
class RevealOutputButton : public QPushButton
{
    Q_OBJECT
public:
    explicit RevealOutputButton(FileRevealer &revealer, QWidget *parent = nullptr);

    QList<OutputFolderGroup> groups() const { return m_groups; }
    void setGroups(const QList<OutputFolderGroup> &groups);
    void revealGroup();

private:
    FileRevealer &m_revealer;
    QList<OutputFolderGroup> m_groups;
};
