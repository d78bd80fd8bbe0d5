/*
 * Adds the onboarding's behaviour to the shared state view: it starts the installation and offers
 * two ways on. Showing the page queues a check that starts an idle manager, and the base class
 * then follows the progress. The base emits readyShown when the tools are done, which brings the
 * window forward, and both continue buttons run the callback given to the constructor.
 */
#include "tools/views/installationview.h"

#include "app/defaultbutton.h"
#include "app/nicebutton.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

InstallationView::InstallationView(InstallationManager &manager,
                                   std::function<void()> continueToNextStep,
                                   QWidget *parent)
    : InstallationStateView(manager, parent)
{
    m_continue = new NiceButton(tr("Continue"), this);
    m_continue->setAccessibleName(m_continue->text());
    DefaultButton::set(this, m_continue);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_continue);
    row->addStretch(1);
    readyLayout()->addLayout(row);
    readyLayout()->addStretch(1);
    // Takes a copy, because the callback is needed again below, where it is moved. An empty
    // callback makes the click do nothing.
    connect(m_continue, &QPushButton::clicked, this, [next = continueToNextStep] {
        if (next)
            next();
    });
    // Some programs missing: the rest of the work need not wait for them.
    m_continueWithout = new QPushButton(tr("Continue"), this);
    m_continueWithout->setAccessibleName(tr("Continue without the missing tools"));
    m_continueWithout->setToolTip(m_continueWithout->accessibleName());
    // The failure row holds stretch, two buttons, stretch, so count() - 1 = 3 places this button
    // after "Try Again" and before the closing stretch.
    failureButtons()->insertWidget(failureButtons()->count() - 1, m_continueWithout);
    connect(m_continueWithout, &QPushButton::clicked, this, [this, next = std::move(continueToNextStep)] {
        // The manager is told first, so its state is settled before the callback moves on.
        this->manager().continueWithoutMissing();
        if (next)
            next();
    });
    auto refreshContinue = [this] { m_continueWithout->setVisible(this->manager().canContinueWithoutMissing()); };
    connect(&manager, &InstallationManager::toolsChanged, this, refreshContinue);
    refreshContinue();
    connect(this, &InstallationStateView::retryRequested, this, [this] { this->manager().retryInstallation(); });
    connect(this, &InstallationStateView::readyShown, this, &InstallationView::onInstallComplete);
}

// The work is queued to run after the show event has been handled. It covers a manager that was
// done before this page was shown, whose readyShown went unheard or was ignored.
void InstallationView::showEvent(QShowEvent *event)
{
    InstallationStateView::showEvent(event);
    // Started once shown; an installation already under way is only followed.
    QTimer::singleShot(0, this, [this] {
        if (manager().state() == InstallationManager::State::idle)
            manager().installIfNeeded();
        else if (face() == Face::ready)
            onInstallComplete();
    });
}

void InstallationView::onInstallComplete()
{
    // Readiness reached while the page is hidden must not raise the window; the next show event
    // calls this again.
    if (!isVisible())
        return;
    QTextStream(stdout) << "Install Complete 🎉" << Qt::endl;
    window()->raise();
    window()->activateWindow();
}
