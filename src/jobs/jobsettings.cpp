/*
 * Picks the default mirror destination, passing over a reported Desktop that does not exist as a
 * folder.
 */
#include "jobs/jobsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString JobSettings::defaultMirrorDestinationFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}
