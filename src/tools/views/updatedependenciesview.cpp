/*
 * Extends the shared installation state view with a repair that starts by itself when the view is
 * shown, and forwards both retry and "Not Now" to the manager.
 */
#include "tools/views/updatedependenciesview.h"

#include "app/visualeffectview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

UpdateDependenciesView::UpdateDependenciesView(InstallationManager &manager, QWidget *parent)
    : InstallationStateView(manager, parent)
{
    setFixedSize(600, 340);
    auto *background = new VisualEffectView(VisualEffectView::Material::HudWindow, this);
    background->setGeometry(rect());
    background->lower();
    readyLayout()->addStretch(1);
    connect(this, &InstallationStateView::retryRequested, this, [this] { this->manager().updateDependencies(); });
    m_dismiss = new QPushButton(tr("Not Now"), this);
    m_dismiss->setAccessibleName(tr("Continue without the missing tools"));
    m_dismiss->setToolTip(m_dismiss->accessibleName());
    // Places the button before the last one in the row: with two items present the index is 1,
    // between them.
    failureButtons()->insertWidget(failureButtons()->count() - 1, m_dismiss);
    connect(m_dismiss, &QPushButton::clicked, this, [this] { this->manager().continueWithoutMissing(); });
}

void UpdateDependenciesView::showEvent(QShowEvent *event)
{
    InstallationStateView::showEvent(event);
    // The zero timer waits until the show event has been handled. The state is read only then, so
    // a run begun in the meantime is not started again.
    QTimer::singleShot(0, this, [this] {
        const auto state = manager().state();
        if (state == InstallationManager::State::idle || state == InstallationManager::State::done)
            manager().updateDependencies();
    });
}
