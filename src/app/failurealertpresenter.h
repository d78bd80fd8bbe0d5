#pragma once

#include "jobs/runfeedback.h"

#include <QObject>
#include <QPointer>

#include <functional>

class JobManager;
class QMessageBox;
class QWidget;

// Shows the alerts a queue asks for at the end of a run, with the engine's
// texts and buttons as given. A first button with a link opens that link.
class FailureAlertPresenter : public QObject
{
    Q_OBJECT
public:
    using ParentWindow = std::function<QWidget *()>;

    FailureAlertPresenter(JobManager &manager, ParentWindow parentWindow, QObject *parent = nullptr);
    // Shows only what is passed to show().
    explicit FailureAlertPresenter(ParentWindow parentWindow, QObject *parent = nullptr);

    // The alert on screen (application-modal, not blocking the event loop); it deletes itself when closed.
    QMessageBox *show(const FailureAlert &alert);

private:
    ParentWindow m_parentWindow;
};
