#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// What the main window's controller asks of the user: open panels, modal
// alerts and opening a web page. The window supplies the real dialogs; tests
// supply scripted answers.
class CompressDialogs
{
public:
    // Qt's file dialog cannot pick files and folders in one go, so the
    // "Choose…" action offers the two as separate choices.
    enum class InputChoice { Files, Folder };
    enum class AlertStyle { Warning, Informational };

    struct Alert
    {
        AlertStyle style = AlertStyle::Warning;
        QString message;
        QString text;
        QStringList buttons;
    };

    virtual ~CompressDialogs() = default;

    // The inputs picked in the open panel; nothing when it was cancelled.
    virtual std::optional<QList<QUrl>> chooseInputs(InputChoice choice) = 0;
    // One folder, or nothing when the panel was cancelled.
    virtual std::optional<QUrl> chooseFolder(const QString &message, bool canCreateFolders) = 0;
    // Shows the alert modally and returns the index of the button pressed.
    virtual int showAlert(const Alert &alert) = 0;
    virtual void openUrl(const QUrl &url) = 0;

    // A warning alert with the one button "OK".
    void showWarning(const QString &message, const QString &text);
};
