#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>

// One guide card of the onboarding's last page: a documentation page of the
// product's site.
struct OnboardingGuide
{
    QString title; // localised
    QString caption; // localised
    QString symbol; // the freedesktop icon name shown on the card's tile
    QColor tint;
    QUrl url;

    QString id() const { return url.toString(); }

    // The five guides, in the language of now.
    static QList<OnboardingGuide> defaultGuides();
};
