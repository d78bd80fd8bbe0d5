/*
 * Switches start at login on and off by creating or deleting one desktop entry file. The file
 * itself is the only state: isEnabled() looks for it at filePath(), and setEnabled() writes the
 * text from entryText() there or removes it. quotedExec() makes the program's path fit for the
 * Exec line.
 */
#include "platform/autostartentry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Desktop Entry Exec quoting: the path in double quotes, with ", `, $ and \ escaped;
// the entry format then escapes the backslashes once more.
QString quotedExec(const QString &path)
{
    QString quoted;
    for (const QChar c : path) {
        // A path /opt/a$b becomes /opt/a\$b here and /opt/a\\$b after the doubling below. The
        // doubling must come second, as it also has to cover the backslashes added here.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    // "%" starts a field code.
    quoted.replace(QLatin1String("%"), QLatin1String("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString AutostartEntry::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/tidalbyte.desktop");
}

bool AutostartEntry::isEnabled()
{
    // Only the file's presence counts; its contents are not read.
    return QFileInfo::exists(filePath());
}

QByteArray AutostartEntry::entryText(const QString &executablePath)
{
    // One arg() call fills the one placeholder, so percent signs within the path are not replaced
    // in turn.
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Tidalbyte\n"
                                  "Comment=Make videos, images, GIFs, PDFs and books smaller\n"
                                  "Exec=%1\n"
                                  "Icon=tidalbyte\n"
                                  "Terminal=false\n"
                                  "X-GNOME-Autostart-enabled=true\n")
                       .arg(quotedExec(executablePath));
    return text.toUtf8();
}

bool AutostartEntry::setEnabled(bool enabled, QString *error)
{
    const QString path = filePath();
    if (!enabled) {
        // An entry that is already gone counts as success.
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return true;
        if (error)
            *error = QStringLiteral("could not remove %1").arg(path);
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).path())) {
        if (error)
            *error = QStringLiteral("could not make %1").arg(QFileInfo(path).path());
        return false;
    }
    // QSaveFile replaces the entry only on commit(), so a failed write leaves an earlier one as it
    // was. Enabling again rewrites the entry with the path of the program now running.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entryText(QCoreApplication::applicationFilePath())) < 0
        || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
