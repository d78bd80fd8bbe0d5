/*
 * Builds one message box for the result of an update check and returns without waiting for the
 * answer. The parameters pick the content: an item comes first, then an error text, and with
 * neither the version counts as current. Closing the box ends the reader's visible session,
 * whichever button was used.
 */
#include "app/updatealert.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

void UpdateAlert::show(UpdateFeedReader &reader,
                       const std::optional<UpdateItem> &item,
                       const QString &error,
                       QWidget *parent)
{
    auto *box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QObject::tr("Software Update"));
    // Stays null unless an update is offered, which the finished handler uses to tell the cases
    // apart.
    QPushButton *download = nullptr;
    if (item) {
        box->setIcon(QMessageBox::Information);
        box->setText(QObject::tr("Tidalbyte %1 is available").arg(item->displayVersion));
        box->setInformativeText(QObject::tr("You have version %1.").arg(reader.currentVersion().toString()));
        if (!item->notes.isEmpty())
            box->setDetailedText(item->notes);
        download = box->addButton(QObject::tr("Open Download Page"), QMessageBox::AcceptRole);
        box->addButton(QObject::tr("Later"), QMessageBox::RejectRole);
    } else if (!error.isEmpty()) {
        box->setIcon(QMessageBox::Warning);
        box->setText(QObject::tr("Could not check for updates"));
        box->setInformativeText(error);
        box->addButton(QMessageBox::Ok);
    } else {
        box->setIcon(QMessageBox::Information);
        box->setText(QObject::tr("You're up to date!"));
        box->setInformativeText(
            QObject::tr("Tidalbyte %1 is the newest version.").arg(reader.currentVersion().toString()));
        box->addButton(QMessageBox::Ok);
    }
    // Copied here because the handler runs after show() has returned, when the referenced item may
    // be gone.
    const QUrl page = item ? item->downloadPage : QUrl();
    QPointer<UpdateFeedReader> guard(&reader);
    QObject::connect(box, &QMessageBox::finished, box, [box, download, page, guard] {
        if (download && box->clickedButton() == download)
            QDesktopServices::openUrl(page);
        if (guard)
            guard->endVisibleSession();
    });
    // open() is modal to the parent window only and returns at once, unlike exec().
    box->open();
}
