#pragma once

#include "tools/onboardingguide.h"

#include <QWidget>

class Defaults;
class GuideCard;
class NiceButton;

// The onboarding's last page: five guides and "Start compressing", which ends
// the onboarding.
class DoneView : public QWidget
{
    Q_OBJECT
public:
    DoneView(Defaults &defaults, const QList<OnboardingGuide> &guides, QWidget *parent = nullptr);

    QList<GuideCard *> cards() const { return m_cards; }
    NiceButton *startButton() const { return m_start; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    Defaults &m_defaults;
    QList<GuideCard *> m_cards;
    QWidget *m_header;
    NiceButton *m_start;
    bool m_appeared = false;
};
