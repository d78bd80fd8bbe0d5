/*
 * Sets up a window-modal dialog for one input and works out a size for it. sheetSize fits a
 * picture into the room its caller passes and keeps its proportions, shrinking but not enlarging
 * it; availableSize reads such a room from a widget's window.
 */
#include "ui/formats/inputfilesheet.h"

#include "app/closeshortcut.h"

InputFileSheet::InputFileSheet(const Subject &subject, const QString &objectName, QWidget *parent)
    : QDialog(parent)
    , m_controller(subject.controller)
    , m_file(subject.file)
    , m_store(subject.store)
{
    CloseShortcut::install(this);
    setObjectName(objectName);
    setWindowTitle(m_file.url().fileName());
    setAccessibleName(m_file.url().fileName());
    setWindowModality(Qt::WindowModal);
}

QSizeF InputFileSheet::sheetSize(std::optional<QSizeF> picture, QSizeF available)
{
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return available;
    QSizeF size = *picture;
    // Height goes first, then width: a 2000×1000 picture in a room of 800×600 becomes 1200×600 and
    // then 800×400.
    if (size.height() >= available.height())
        size = QSizeF(size.width() * available.height() / size.height(), available.height());
    // A panorama would be wider than the window: narrow it too.
    if (size.width() > available.width() && available.width() > 0)
        size = QSizeF(available.width(), size.height() * available.width() / size.width());
    return size;
}

QSizeF InputFileSheet::availableSize(const QWidget *from)
{
    const QWidget *window = from ? from->window() : nullptr;
    // A window without any area counts as no window, so a picture is not shrunk to nothing.
    if (!window || window->size().isEmpty())
        return QSizeF(500, 500);
    return QSizeF(window->size());
}
