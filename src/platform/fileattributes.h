#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Our own extended attributes on files, and the desktop's file tags.
// Linux refuses attribute names outside a namespace, so every name given here
// ("com.tidalbyte.originalFilename") is stored under "user.". Links are
// followed. File systems without user attributes make every call fail softly.
class FileAttributes
{
public:
    static std::optional<QByteArray> value(const QString &path, const QString &name);
    // Replaces an earlier value. False when the file system refuses.
    static bool setValue(const QString &path, const QString &name, const QByteArray &value);
    // True also when there was nothing to remove.
    static bool remove(const QString &path, const QString &name);

    // Tags in "user.xdg.tags" (comma-separated, as file managers keep them).
    static QStringList tags(const QString &path);
    // Writes the tags in their order, dropping blanks and repeats; an empty list
    // removes the attribute. A tag containing "," cannot be kept as one tag:
    // then nothing is written and the result is false.
    static bool setTags(const QString &path, const QStringList &tags);

    static QString attributeName(const QString &name) { return QStringLiteral("user.") + name; }
};
