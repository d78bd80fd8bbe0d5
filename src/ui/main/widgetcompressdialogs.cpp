#include "ui/main/widgetcompressdialogs.h"

#include "core/fileclassification.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

WidgetCompressDialogs::WidgetCompressDialogs(QWidget *parent)
    : m_parent(parent)
{
}

std::optional<QList<QUrl>> WidgetCompressDialogs::chooseInputs(InputChoice choice)
{
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (choice == InputChoice::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFiles);
        // Every kind the intake takes, videos first; the long list of patterns stays out of sight.
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setNameFilters(
            {QCoreApplication::translate("CompressDialogs", "Media files (%1)").arg(acceptedFilePatterns().join(' ')),
             QCoreApplication::translate("CompressDialogs", "All files (*)")});
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedUrls();
}

std::optional<QUrl> WidgetCompressDialogs::chooseFolder(const QString &message, bool canCreateFolders)
{
    QFileDialog dialog(m_parent, message);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::ReadOnly, !canCreateFolders);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty())
        return std::nullopt;
    return dialog.selectedUrls().first();
}

int WidgetCompressDialogs::showAlert(const Alert &alert)
{
    QMessageBox box(alert.style == AlertStyle::Warning ? QMessageBox::Warning : QMessageBox::Information, alert.message,
                    alert.message, QMessageBox::NoButton, m_parent);
    box.setInformativeText(alert.text);
    QList<QAbstractButton *> buttons;
    for (const QString &title : alert.buttons)
        buttons << box.addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

void WidgetCompressDialogs::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
