#pragma once

#include "tools/views/installationstateview.h"

// The main window's tools repair: fetches what went missing and shows the same
// progress; when the tools are back the window shows its compress view again.
class UpdateDependenciesView : public InstallationStateView
{
    Q_OBJECT
public:
    explicit UpdateDependenciesView(InstallationManager &manager, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
