#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

// Which file a path names, independent of its name: device, inode and birth
// time. A rename keeps all three; a new file that happens to get a freed inode
// number has another birth time (where the file system records one).
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 birthNs = 0; // 0 where the file system records none
    qint64 size = 0; // not part of the identity

    // Absent for a missing file or a folder.
    static std::optional<FileIdentity> of(const QString &path);

    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.device == b.device && a.inode == b.inode && a.birthNs == b.birthNs;
    }
};

inline size_t qHash(const FileIdentity &id, size_t seed = 0)
{
    return qHashMulti(seed, id.device, id.inode, id.birthNs);
}
