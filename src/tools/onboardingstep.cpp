/*
 * Gives the onboarding steps their translated titles and their page order, with no stored state.
 */
#include "tools/onboardingstep.h"

#include <QCoreApplication>

QString OnboardingSteps::title(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::start:
        return QCoreApplication::translate("OnboardingStep", "Start");
    case OnboardingStep::installation:
        return QCoreApplication::translate("OnboardingStep", "Install");
    case OnboardingStep::done:
        return QCoreApplication::translate("OnboardingStep", "Done");
    }
    // Only a value outside the three enumerators gets here; its title is a null QString.
    return {};
}

QList<OnboardingStep> OnboardingSteps::all()
{
    return {OnboardingStep::start, OnboardingStep::installation, OnboardingStep::done};
}
