#pragma once

#include <QString>

#include <optional>

// What tells one file from another that took its name: the device and inode it
// lives on, its size and its modification time (to the nanosecond).
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    // The file a path names now (links followed); absent when it cannot be read.
    static std::optional<FileIdentity> of(const QString &path);

    bool operator==(const FileIdentity &other) const = default;
};
