#pragma once

#include "tools/onboardingstep.h"

#include <QPointer>
#include <QWidget>

class Defaults;
class InstallationManager;
class OnboardingStepView;
class QGraphicsOpacityEffect;

// The first-run flow: welcome, installation of the tools, guides; a step bar
// along the bottom shows where the user is. It only moves forward; "Start
// compressing" on the last page ends it by turning the onboarding setting off.
class OnboardingView : public QWidget
{
    Q_OBJECT
public:
    OnboardingView(InstallationManager &manager, Defaults &defaults, QWidget *parent = nullptr);

    OnboardingStep currentStep() const { return m_currentStep; }
    // Slides the page of `step` in from the right.
    void setCurrentStep(OnboardingStep step);
    QWidget *page() const { return m_page; }
    QList<OnboardingStepView *> stepItems() const { return m_items; }
    // Opacity of the step bar's items: 0 at first, 1 once revealed.
    qreal stepOpacity() const;

    // Gives the main window its onboarding and tools-repair contents.
    static void registerWithShell();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makePage(OnboardingStep step);
    QWidget *makeStepBar();
    // At least 600 × 400, and as much more as the last page needs.
    QSize fittedSize() const;

    InstallationManager &m_manager;
    Defaults &m_defaults;
    OnboardingStep m_currentStep = OnboardingStep::start;
    QWidget *m_pageArea;
    QPointer<QWidget> m_page;
    QList<OnboardingStepView *> m_items;
    QGraphicsOpacityEffect *m_stepOpacity;
    bool m_revealed = false;
};
