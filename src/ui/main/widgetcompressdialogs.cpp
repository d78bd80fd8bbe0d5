#include "ui/main/widgetcompressdialogs.h"

#include "core/fileclassification.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The names typed into the panel, read as the panel reads them: one name, or
// several each in double quotes.
QStringList typedNames(const QString &text)
{
    if (!text.contains(QLatin1Char('"')))
        return text.trimmed().isEmpty() ? QStringList() : QStringList {text.trimmed()};
    QStringList names;
    const QStringList tokens = text.split(QLatin1Char('"'));
    for (qsizetype i = 1; i < tokens.size(); i += 2) {
        if (!tokens.at(i).isEmpty())
            names << tokens.at(i);
    }
    return names;
}

// The Media filter hides the files of kinds not taken, and the panel drops a hidden
// name typed beside others without a word: they are handed on too, so that the
// window says they were left out, as it does for pasted and dropped ones.
QList<QUrl> withUntakenTypedNames(const QFileDialog &dialog, QList<QUrl> chosen)
{
    const auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return chosen; // the desktop's own panel: it says what it keeps
    const QDir folder = dialog.directory();
    for (const QString &name : typedNames(edit->text())) {
        const QUrl url = QUrl::fromLocalFile(folder.absoluteFilePath(name));
        if (!chosen.contains(url) && fileType(url.toLocalFile()).kind() == FileType::Kind::notSupported
            && !QFileInfo(url.toLocalFile()).isDir())
            chosen.append(url);
    }
    return chosen;
}

} // namespace

WidgetCompressDialogs::WidgetCompressDialogs(QWidget *parent)
    : m_parent(parent)
{
}

std::optional<QList<QUrl>> WidgetCompressDialogs::chooseInputs(InputChoice choice)
{
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    // A FIFO, socket or device is listed too: typed, it could not be opened at all, and
    // the window's run then says it is no file to compress.
    dialog.setFilter(dialog.filter() | QDir::Hidden | QDir::System);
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
    if (choice == InputChoice::Folder)
        return dialog.selectedUrls();
    return withUntakenTypedNames(dialog, dialog.selectedUrls());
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
