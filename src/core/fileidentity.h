#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

// Which file a path names, independent of its name: device, inode, birth time
// and inode generation. A rename keeps all four; a new file that happens to get
// a freed inode number has another birth time or generation. Where the file
// system records neither, size and change time stand in for them: a rename
// there looks like a new file, which is better than taking a new file for an
// old one. Size and modification time also tell whether the same file was
// written to since.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 birthNs = 0; // 0 where the file system records none
    quint32 generation = 0; // 0 where the file system gives none
    qint64 size = 0; // part of the identity only without birth time and generation
    qint64 changedNs = 0; // as size
    qint64 modifiedNs = 0; // not part of the identity

    // The regular file a path names now (links followed), read whole from the
    // file the name was found to name; absent for a missing file, a folder and
    // any special file (FIFO, device, socket).
    static std::optional<FileIdentity> of(const QString &path);

    // A step that of() runs between looking a name up and reading the file it
    // found, for tests that give the name to another file there; null to run none.
    using AfterLookup = void (*)(const QString &path);
    static void setAfterLookup(AfterLookup step);

    // The same file, not written to since `earlier` was taken.
    bool unchangedSince(const FileIdentity &earlier) const
    {
        return *this == earlier && size == earlier.size && modifiedNs == earlier.modifiedNs;
    }

    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        if (a.device != b.device || a.inode != b.inode || a.birthNs != b.birthNs || a.generation != b.generation)
            return false;
        const bool onlyTheInodeNumber = a.birthNs == 0 && a.generation == 0;
        return !onlyTheInodeNumber || (a.size == b.size && a.changedNs == b.changedNs);
    }
};

inline size_t qHash(const FileIdentity &id, size_t seed = 0)
{
    return qHashMulti(seed, id.device, id.inode, id.birthNs, id.generation);
}
