#pragma once

#include "tools/views/installationstateview.h"

#include <functional>

class NiceButton;

// The onboarding's "Install" step: starts the first installation, follows it,
// and once the tools are ready offers "Continue"; with only some of them
// missing it offers "Continue" beside "Try Again" as well.
class InstallationView : public InstallationStateView
{
    Q_OBJECT
public:
    InstallationView(InstallationManager &manager, std::function<void()> continueToNextStep, QWidget *parent = nullptr);

    NiceButton *continueButton() const { return m_continue; }
    QPushButton *continueWithoutButton() const { return m_continueWithout; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onInstallComplete();

    NiceButton *m_continue;
    QPushButton *m_continueWithout;
};
