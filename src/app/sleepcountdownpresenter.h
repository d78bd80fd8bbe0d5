#pragma once

#include <QObject>

#include <functional>

class JobManager;
class QMessageBox;
class QWidget;
class SleepCountdown;

// Shows the countdown before the computer sleeps after a run, in a dialog that
// does not block the application; its buttons sleep at once or cancel.
class SleepCountdownPresenter : public QObject
{
    Q_OBJECT
public:
    using ParentWindow = std::function<QWidget *()>;

    SleepCountdownPresenter(JobManager &manager, ParentWindow parentWindow, QObject *parent = nullptr);
    // Shows only what is passed to show().
    explicit SleepCountdownPresenter(ParentWindow parentWindow, QObject *parent = nullptr);

    // The dialog for a running countdown; it closes when the countdown ends and deletes itself.
    QMessageBox *show(SleepCountdown *countdown);

private:
    ParentWindow m_parentWindow;
};
