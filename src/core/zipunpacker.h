#pragma once

#include "core/zipentryreader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// Unpacks the entries of a ZIP archive into a folder under names the caller
// gives, one for each entry: unzip writes names as it converts them (CP437 to
// Latin-1 for some hosts), which no later step can map back to the entry.
// Stored and deflated entries only, each read in small pieces, checked against
// its stated size and CRC-32, and the whole bounded by a limit. Only folders
// and regular files are made, never two files under one path; the caller has
// refused names that leave the folder.
class ZipUnpacker
{
public:
    // Nothing when every entry was unpacked, else why not (for the log). A name
    // ending in "/" makes a folder. cancel, once set, ends the work.
    static std::optional<QString> unpack(const QString &archivePath,
                                         const QList<ZipDirectoryEntry> &entries,
                                         const QStringList &names,
                                         const QString &folder,
                                         qint64 limit,
                                         const std::atomic_bool *cancel = nullptr);

    // Whether unpack reads an entry packed with that method.
    static bool canUnpack(quint16 method) { return method == 0 || method == 8; }

    // Where a name puts its file below the folder: empty and "." parts say
    // nothing, so "./a//b" and "a/b" are one file.
    static QString pathInFolder(const QString &name);
};
