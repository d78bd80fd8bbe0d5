/*
 * Finds the desktop programs registered for a link scheme by reading association files as text.
 * handlers() gathers candidate ids from each mimeapps.list, configuration folders first, and then
 * from each mimeinfo.cache. It keeps the first mention of an id whose desktop file exists, so
 * explicit associations come before cached ones. A file that cannot be opened counts as empty.
 */
#include "platform/urlschemehandlers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// The desktop ids a group of an INI-like file lists for one MIME type.
QStringList idsInGroup(const QString &path, const QString &group, const QString &mimeType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList ids;
    bool inGroup = false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // At 0 the key would be empty, at -1 there is no equals sign. A value of
        // "a.desktop;b.desktop;" gives two ids, as the empty piece at its end is dropped.
        if (equals <= 0 || line.left(equals).trimmed() != mimeType)
            continue;
        for (const QString &id : line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ids << id.trimmed();
    }
    return ids;
}

QStringList applicationDirs()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

bool desktopEntryExists(const QString &id)
{
    for (const QString &dir : applicationDirs()) {
        if (QFileInfo::exists(dir + QLatin1Char('/') + id))
            return true;
        // "vendor-app.desktop" may live as vendor/app.desktop.
        QString nested = id;
        // Every dash becomes a slash, so a-b-c.desktop is also looked for as a/b/c.desktop.
        // replace() changes the copy, not id.
        if (nested.contains(QLatin1Char('-'))
            && QFileInfo::exists(dir + QLatin1Char('/') + nested.replace(QLatin1Char('-'), QLatin1Char('/'))))
            return true;
    }
    return false;
}

} // namespace

QStringList UrlSchemeHandlers::handlers(const QString &scheme)
{
    const QString mimeType = QStringLiteral("x-scheme-handler/") + scheme.toLower();
    QStringList lists = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString &dir : applicationDirs())
        lists << dir;
    QStringList candidates;
    QSet<QString> removed;
    // removed grows from folder to folder: a removal hides the id in its own file and in later
    // ones, but not a candidate already taken from an earlier folder. It must be read before the
    // two groups below.
    for (const QString &dir : std::as_const(lists)) {
        const QString file = dir + QStringLiteral("/mimeapps.list");
        for (const QString &id : idsInGroup(file, QStringLiteral("Removed Associations"), mimeType))
            removed.insert(id);
        for (const QString &group : {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")}) {
            for (const QString &id : idsInGroup(file, group, mimeType)) {
                if (!removed.contains(id))
                    candidates << id;
            }
        }
    }
    for (const QString &dir : applicationDirs()) {
        for (const QString &id :
             idsInGroup(dir + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache"), mimeType)) {
            if (!removed.contains(id))
                candidates << id;
        }
    }
    QStringList found;
    for (const QString &id : std::as_const(candidates)) {
        if (!found.contains(id) && desktopEntryExists(id))
            found << id;
    }
    return found;
}
