#pragma once

#include "tools/onboardingguide.h"

#include <QAbstractButton>

class QLabel;

// One guide of the onboarding's last page; a click opens its page in the browser.
class GuideCard : public QAbstractButton
{
    Q_OBJECT
public:
    GuideCard(const OnboardingGuide &guide, bool isHero, QWidget *parent = nullptr);

    const OnboardingGuide &guide() const { return m_guide; }
    bool isHero() const { return m_isHero; }
    bool isHover() const { return m_isHover; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QWidget *makeTile(int side, int symbolSize);

    const OnboardingGuide m_guide;
    const bool m_isHero;
    bool m_isHover = false;
    QLabel *m_arrow = nullptr;
};
