/*
 * Connects a sleep countdown to a message box in both directions. The countdown's signals update
 * the text and close the box, and closing the box reports the choice back. With the JobManager
 * constructor each started countdown is shown by itself; otherwise the caller uses show().
 */
#include "app/sleepcountdownpresenter.h"

#include "jobs/jobmanager.h"
#include "jobs/sleepcountdown.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

SleepCountdownPresenter::SleepCountdownPresenter(JobManager &manager, ParentWindow parentWindow, QObject *parent)
    : QObject(parent)
    , m_parentWindow(std::move(parentWindow))
{
    connect(&manager, &JobManager::sleepCountdownStarted, this, [this](SleepCountdown *countdown) { show(countdown); });
}

SleepCountdownPresenter::SleepCountdownPresenter(ParentWindow parentWindow, QObject *parent)
    : QObject(parent)
    , m_parentWindow(std::move(parentWindow))
{
}

QMessageBox *SleepCountdownPresenter::show(SleepCountdown *countdown)
{
    // Asked for at each show, so the box gets the window that is current then; without a function
    // it has no parent.
    QWidget *parent = m_parentWindow ? m_parentWindow() : nullptr;
    auto *box = new QMessageBox(QMessageBox::Information, countdown->message(), countdown->message(),
                                QMessageBox::NoButton, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setInformativeText(countdown->informativeText());
    const QStringList titles = countdown->buttons();
    // The titles are read by position, sleep first and cancel second; value() gives an empty
    // string if one is missing.
    QPushButton *sleepNow = box->addButton(titles.value(0), QMessageBox::AcceptRole);
    QPushButton *cancel = box->addButton(titles.value(1), QMessageBox::RejectRole);
    box->setDefaultButton(sleepNow);
    box->setEscapeButton(cancel);

    connect(countdown, &SleepCountdown::informativeTextChanged, box, &QMessageBox::setInformativeText);
    connect(countdown, &SleepCountdown::finished, box, &QWidget::close);
    // The countdown may be destroyed while the box is still open; the guard then turns null and
    // the answer is dropped.
    const QPointer<SleepCountdown> guarded(countdown);
    // Any way of closing the dialog other than "Sleep Now" (its own button, Escape,
    // the window's close button) cancels; a countdown that already ended ignores it.
    connect(box, &QDialog::finished, box, [box, sleepNow, guarded] {
        if (!guarded)
            return;
        if (box->clickedButton() == sleepNow)
            guarded->sleepNow();
        else
            guarded->cancel();
    });
    box->show();
    return box;
}
