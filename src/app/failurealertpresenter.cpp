#include "app/failurealertpresenter.h"

#include "app/failedfileslist.h"
#include "jobs/jobmanager.h"
#include "ui/main/failurereason.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

FailureAlertPresenter::FailureAlertPresenter(JobManager &manager, ParentWindow parentWindow, QObject *parent)
    : QObject(parent)
    , m_parentWindow(std::move(parentWindow))
{
    connect(&manager, &JobManager::alertRequested, this, [this](const FailureAlert &alert) { show(alert); });
}

FailureAlertPresenter::FailureAlertPresenter(ParentWindow parentWindow, QObject *parent)
    : QObject(parent)
    , m_parentWindow(std::move(parentWindow))
{
}

// Under the texts, above the buttons. The message box lays itself out anew only when
// its texts come or go, so the list goes in once they and the buttons are set.
static void addFailedFiles(QMessageBox *box, const QList<FailureAlert::FailedFile> &files)
{
    auto *list = new FailedFilesList(files, box);
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    auto *buttons = box->findChild<QDialogButtonBox *>();
    const int index = grid && buttons ? grid->indexOf(buttons) : -1;
    if (index < 0) {
        // A message box laid out otherwise: the list goes last rather than nowhere.
        box->layout()->addWidget(list);
        return;
    }
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    // In the texts' column, right of the icon and its indent.
    int textColumn = 1, ignored = 0;
    if (auto *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")); text && grid->indexOf(text) >= 0)
        grid->getItemPosition(grid->indexOf(text), &ignored, &textColumn, &ignored, &ignored);
    grid->removeWidget(buttons);
    grid->addWidget(list, row, textColumn);
    grid->addWidget(buttons, row + 1, column, rows, columns);
}

QMessageBox *FailureAlertPresenter::show(const FailureAlert &alert)
{
    QWidget *parent = m_parentWindow ? m_parentWindow() : nullptr;
    auto *box = new QMessageBox(alert.style == FailureAlert::Style::critical ? QMessageBox::Critical
                                                                             : QMessageBox::Information,
                                alert.message, alert.message, QMessageBox::NoButton, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: with "sleep when finished" on, the sleep countdown starts with the alert, and its
    // Cancel button must stay reachable while the alert is still open.
    box->setWindowModality(Qt::NonModal);
    // The failure's own text may be in the language it was made in, and names tools:
    // the reason comes first in words of the current language. A copy-protected
    // book's message already says what happened; a list of failed files gives
    // each file's reason itself.
    if (alert.failureKind == FailureKind::protectedBook || !alert.failedFiles.isEmpty())
        box->setInformativeText(alert.informativeText);
    else
        box->setInformativeText(FailureReason::plainWords(alert.failureKind) + QStringLiteral("\n\n")
                                + alert.informativeText);
    QAbstractButton *first = nullptr;
    for (const QString &title : alert.buttons) {
        // The first button is the default; the last one is what Escape presses.
        QPushButton *button = box->addButton(title, first ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (!first) {
            first = button;
            box->setDefaultButton(button);
        }
    }
    if (alert.buttons.size() > 1)
        box->setEscapeButton(box->buttons().constLast());
    if (!alert.failedFiles.isEmpty())
        addFailedFiles(box, alert.failedFiles);
    const QUrl link = alert.firstButtonLink;
    connect(box, &QMessageBox::buttonClicked, box, [first, link](QAbstractButton *clicked) {
        if (clicked == first && link.isValid())
            QDesktopServices::openUrl(link);
    });
    // Shown without a nested event loop: the run's other feedback goes on meanwhile.
    box->show();
    return box;
}
