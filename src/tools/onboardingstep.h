#pragma once

#include <QList>
#include <QString>

// The pages of the first-run onboarding, in order; steps compare by that order.
enum class OnboardingStep { start = 0, installation = 1, done = 2 };

namespace OnboardingSteps {
// "Start", "Install", "Done", in the interface language.
QString title(OnboardingStep step);
QList<OnboardingStep> all();
} // namespace OnboardingSteps
