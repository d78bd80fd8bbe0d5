/*
 * Declares a settings page whose widgets are created once and then updated from the stored path
 * and the installation state; the accessors lend these widgets out and the page keeps ownership.
 */
#pragma once

#include "settings/settingsform.h"

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The Ghostscript path that PDF compression needs, and the ways to get Ghostscript.
class PDFCompressionSettingsView : public SettingsForm
{
    Q_OBJECT
public:
    explicit PDFCompressionSettingsView(QWidget *parent = nullptr);

    // How the end of an installation is told; tests record it.
    using Alert = std::function<void(bool succeeded, const QString &message)>;
    // Applies to the whole process, not to one page; an empty function restores the standard
    // message boxes.
    static void setAlert(Alert alert);

    QLineEdit *pathField() const { return m_path; }
    QPushButton *updateButton() const { return m_update; }
    QLabel *installedCaption() const { return m_installed; }
    QGroupBox *warningSection() const { return m_warning; }
    QPushButton *useSystemButton() const { return m_useSystem; }
    QPushButton *homebrewButton() const { return m_homebrew; }
    QWidget *progressRow() const { return m_progress; }
    QLabel *installCommandLabel() const { return m_installCommand; }

    void savePath();

private:
    void storedPathChanged();
    void refreshInstallSection();

    // These pointers have no initial value: the constructor must set each one before
    // storedPathChanged() first runs.
    QLineEdit *m_path;
    QPushButton *m_update;
    QLabel *m_installed;
    QGroupBox *m_warning;
    QPushButton *m_useSystem;
    QPushButton *m_homebrew;
    QWidget *m_progress;
    QLabel *m_installCommand;
    // The gs found on PATH when the page was built, empty if there was none.
    QString m_systemPath;
};
