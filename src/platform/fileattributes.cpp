/*
 * Reads, writes and removes extended attributes through the Linux xattr calls, and builds the tag
 * list on top of them. Every name passes through attributeName(), which adds the namespace, so
 * callers give names without it. The tag functions convert between a list and one comma-separated
 * UTF-8 value, cleaning it in both directions.
 */
#include "platform/fileattributes.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <sys/xattr.h>

namespace {

// Without "user.", since value(), setValue() and remove() add it.
const QString tagsName = QStringLiteral("xdg.tags");

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

std::optional<QByteArray> FileAttributes::value(const QString &path, const QString &name)
{
    const QByteArray file = nativePath(path);
    const QByteArray attribute = attributeName(name).toUtf8();
    // The size can change between the two calls; ask again when it grew.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A null buffer of size 0 asks only for the value's length.
        const ssize_t size = ::getxattr(file.constData(), attribute.constData(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray buffer(size, Qt::Uninitialized);
        const ssize_t read = ::getxattr(file.constData(), attribute.constData(), buffer.data(), buffer.size());
        if (read >= 0) {
            // The value may have shrunk since its size was asked. An empty attribute gives an
            // empty array, unlike a missing one, which gives nothing.
            buffer.truncate(read);
            return buffer;
        }
        // ERANGE means the buffer has become too small; other errors would not pass by retrying.
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

bool FileAttributes::setValue(const QString &path, const QString &name, const QByteArray &value)
{
    // Flags of 0 let setxattr create the attribute or replace it.
    return ::setxattr(nativePath(path).constData(), attributeName(name).toUtf8().constData(), value.constData(),
                      size_t(value.size()), 0)
        == 0;
}

bool FileAttributes::remove(const QString &path, const QString &name)
{
    if (::removexattr(nativePath(path).constData(), attributeName(name).toUtf8().constData()) == 0)
        return true;
    // ENODATA means the attribute was not there.
    return errno == ENODATA;
}

QStringList FileAttributes::tags(const QString &path)
{
    const std::optional<QByteArray> stored = value(path, tagsName);
    QStringList tags;
    if (!stored)
        return tags;
    // Other programs may have written the value, so "red, blue,,red" is read as "red" and "blue".
    for (const QString &part : QString::fromUtf8(*stored).split(u',')) {
        const QString tag = part.trimmed();
        if (!tag.isEmpty() && !tags.contains(tag))
            tags.append(tag);
    }
    return tags;
}

bool FileAttributes::setTags(const QString &path, const QStringList &tags)
{
    QStringList kept;
    for (const QString &tag : tags) {
        if (tag.contains(u',')) {
            std::fprintf(stdout, "Warning: the tag \"%s\" contains a comma and cannot be stored as one tag\n",
                         qPrintable(tag));
            std::fflush(stdout);
            // Returning before any write leaves the stored tags as they were.
            return false;
        }
        const QString trimmed = tag.trimmed();
        if (!trimmed.isEmpty() && !kept.contains(trimmed))
            kept.append(trimmed);
    }
    if (kept.isEmpty())
        return remove(path, tagsName);
    return setValue(path, tagsName, kept.join(u',').toUtf8());
}
