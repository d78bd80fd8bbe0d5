#include "platform/trash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool Trash::moveToTrash(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (error)
            *error = QCoreApplication::translate("Trash", "The file does not exist");
        return false;
    }
    // Qt 6.4 "succeeds" by moving the file into ./files/ when the data folder
    // holding the home Trash does not exist yet.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataHome.isEmpty())
        QDir().mkpath(dataHome);

    QFile file(path);
    if (!file.moveToTrash()) {
        if (error)
            *error = file.errorString().isEmpty()
                ? QCoreApplication::translate("Trash", "The Trash cannot take this file")
                : file.errorString();
        return false;
    }
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QCoreApplication::translate("Trash", "The file is still in its place");
        return false;
    }
    return true;
}
