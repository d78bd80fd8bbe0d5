#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

// Which file a path names, independent of its name: device, inode and birth
// time. A rename keeps all three; a new file that happens to get a freed inode
// number has another birth time (where the file system records one). Size and
// modification time are kept beside it to tell whether the same file was
// written to since.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 birthNs = 0; // 0 where the file system records none
    qint64 size = 0; // not part of the identity
    qint64 modifiedNs = 0; // not part of the identity

    // The file a path names now (links followed); absent for a missing file or a folder.
    static std::optional<FileIdentity> of(const QString &path);

    // The same file, not written to since `earlier` was taken.
    bool unchangedSince(const FileIdentity &earlier) const
    {
        return *this == earlier && size == earlier.size && modifiedNs == earlier.modifiedNs;
    }

    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.device == b.device && a.inode == b.inode && a.birthNs == b.birthNs;
    }
};

inline size_t qHash(const FileIdentity &id, size_t seed = 0)
{
    return qHashMulti(seed, id.device, id.inode, id.birthNs);
}
