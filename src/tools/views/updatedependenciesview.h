#pragma once

#include "tools/views/installationstateview.h"

// The main window's tools repair: fetches what went missing and shows the same
// progress; when the tools are back the window shows its compress view again.
// "Not Now" goes on without the missing programs: the jobs that need them fail
// with a message saying how to get them.
class UpdateDependenciesView : public InstallationStateView
{
    Q_OBJECT
public:
    explicit UpdateDependenciesView(InstallationManager &manager, QWidget *parent = nullptr);

    QPushButton *dismissButton() const { return m_dismiss; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_dismiss;
};
