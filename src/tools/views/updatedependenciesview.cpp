#include "tools/views/updatedependenciesview.h"

#include "app/visualeffectview.h"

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
}

void UpdateDependenciesView::showEvent(QShowEvent *event)
{
    InstallationStateView::showEvent(event);
    QTimer::singleShot(0, this, [this] {
        const auto state = manager().state();
        if (state == InstallationManager::State::idle || state == InstallationManager::State::done)
            manager().updateDependencies();
    });
}
