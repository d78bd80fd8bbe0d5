/*
 * Replaces dialogs, modifier keys and random numbers with values a test sets beforehand, and
 * records the calls for checking afterwards. Members are public so that a test can fill and read
 * them directly.
 */
#pragma once

#include "ui/main/compressdialogs.h"
#include "ui/main/modifierkeys.h"
#include "ui/main/randomdraw.h"

#include <QQueue>

// Scripted stand-ins for the user: each open panel takes the next prepared
// answer (cancel when none is left), each alert is recorded and answered
// with `alertAnswer`.
class ScriptedDialogs : public CompressDialogs
{
public:
    std::optional<QList<QUrl>> chooseInputs(InputChoice choice) override
    {
        inputChoices.append(choice);
        // The queue is tested first because dequeue() needs an element. An empty optional may also
        // be queued, to cancel in the middle of a script.
        return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.dequeue();
    }
    std::optional<QUrl> chooseFolder(const QString &message, bool canCreateFolders) override
    {
        folderMessages.append(message);
        folderCanCreate.append(canCreateFolders);
        return folderAnswers.isEmpty() ? std::nullopt : folderAnswers.dequeue();
    }
    int showAlert(const Alert &alert) override
    {
        alerts.append(alert);
        return alertAnswer;
    }
    void openUrl(const QUrl &url) override { openedUrls.append(url); }

    // Gives the messages in the order shown, for comparison with a plain string list.
    QStringList alertMessages() const
    {
        QStringList list;
        for (const Alert &alert : alerts)
            list << alert.message;
        return list;
    }

    QQueue<std::optional<QList<QUrl>>> inputAnswers;
    QQueue<std::optional<QUrl>> folderAnswers;
    QList<InputChoice> inputChoices;
    QStringList folderMessages;
    QList<bool> folderCanCreate;
    QList<Alert> alerts;
    int alertAnswer = 0;
    QList<QUrl> openedUrls;
};

class FixedModifierKeys : public ModifierKeys
{
public:
    bool isAltHeld() const override { return altHeld; }
    bool altHeld = false;
};

class FixedRandomDraw : public RandomDraw
{
public:
    int draw(int lowest, int highest) override
    {
        // The bounds are only recorded: `value` is returned even if it lies outside them, so the
        // test must choose one that fits.
        draws.append({lowest, highest});
        return value;
    }
    int value = 0;
    QList<QPair<int, int>> draws;
};
