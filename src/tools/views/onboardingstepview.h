#pragma once

#include "tools/onboardingstep.h"

#include <QWidget>

// One item of the onboarding's step bar: a numbered circle (a check mark once
// passed) and the step's title; steps ahead are faint. Clicks do nothing.
class OnboardingStepView : public QWidget
{
    Q_OBJECT
public:
    OnboardingStepView(const QList<OnboardingStep> &allSteps, int index, QWidget *parent = nullptr);

    void setCurrentStep(OnboardingStep step);
    // "checkmark.circle.fill" for a finished step, else "<index + 1>.circle.fill".
    QString iconName() const;
    // 1.0, or 0.3 for a step ahead.
    qreal itemOpacity() const;
    bool isHover() const { return m_isHover; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int currentPosition() const;

    const QList<OnboardingStep> m_allSteps;
    const int m_index;
    OnboardingStep m_currentStep = OnboardingStep::start;
    bool m_isHover = false;
};
