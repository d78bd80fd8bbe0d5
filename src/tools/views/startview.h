#pragma once

#include "settings/applanguage.h"

#include <QWidget>

#include <functional>

class NiceButton;
class QComboBox;
class QGraphicsOpacityEffect;
class QMessageBox;

// The onboarding's welcome page: the product, the interface language and
// "Get Started".
class StartView : public QWidget
{
    Q_OBJECT
public:
    StartView(std::function<void()> getStarted, QWidget *parent = nullptr);

    QComboBox *languagePicker() const { return m_language; }
    NiceButton *getStartedButton() const { return m_getStarted; }
    // The restart prompt while it is shown.
    QMessageBox *restartAlert() const { return m_restartAlert; }
    AppLanguage languageAtLaunch() const { return m_languageAtLaunch; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void languageChosen(int index);

    const AppLanguage m_languageAtLaunch;
    QComboBox *m_language;
    NiceButton *m_getStarted;
    QMessageBox *m_restartAlert = nullptr;
    QGraphicsOpacityEffect *m_opacity;
    bool m_faded = false;
};
