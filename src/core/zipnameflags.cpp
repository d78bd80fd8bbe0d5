/*
 * Sets the UTF-8 name bit in place, so the archive is never rewritten. markUTF8 lists the central
 * directory through the same open file, then for a chosen entry not yet flagged reads its local
 * header, checks that it carries the entry's own name, and writes both flag fields. The first
 * failure ends the work, and entries handled before it stay changed.
 */
#include "core/zipnameflags.h"

#include "core/zipentryreader.h"

#include <QFile>
#include <QtEndian>

#include <optional>

namespace {

constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kLocalFlagsAt = 6;
// Two bytes further on than in the local header, because a record states the version that made it
// first.
constexpr qint64 kRecordFlagsAt = 8;

bool writeFlags(QFile &file, qint64 at, quint16 flags)
{
    char bytes[2];
    qToLittleEndian(flags, bytes);
    return file.seek(at) && file.write(bytes, 2) == 2;
}

// The flags of the entry's local header, when the header there is the entry's own.
std::optional<quint16> localFlags(QFile &file, const ZipDirectoryEntry &entry)
{
    if (!file.seek(entry.localHeaderOffset))
        return std::nullopt;
    const QByteArray header = file.read(kLocalHeaderSize + entry.name.size());
    if (header.size() != kLocalHeaderSize + entry.name.size() || !header.startsWith(QByteArray("PK\3\4", 4))
        || qFromLittleEndian<quint16>(header.constData() + 26) != entry.name.size()
        || header.mid(kLocalHeaderSize) != entry.name)
        return std::nullopt;
    return qFromLittleEndian<quint16>(header.constData() + kLocalFlagsAt);
}

} // namespace

bool ZipNameFlags::markUTF8(const QString &archivePath, const QSet<QByteArray> &names)
{
    if (names.isEmpty())
        return true;
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const std::optional<QList<ZipDirectoryEntry>> entries = zipDirectoryEntries(file);
    if (!entries)
        return false;
    for (const ZipDirectoryEntry &entry : *entries) {
        if (!names.contains(entry.name) || entry.hasUTF8Name())
            continue;
        const std::optional<quint16> local = localFlags(file, entry);
        // The record goes last: its bit is the one hasUTF8Name reads, so an entry left half done
        // is taken up again by another call.
        if (!local || !writeFlags(file, entry.localHeaderOffset + kLocalFlagsAt, *local | kZipUTF8Name)
            || !writeFlags(file, entry.recordOffset + kRecordFlagsAt, entry.flags | kZipUTF8Name))
            return false;
    }
    return file.flush();
}
