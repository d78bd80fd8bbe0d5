#include "core/fileidentity.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

std::optional<FileIdentity> FileIdentity::of(const QString &path)
{
    struct statx stx;
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return std::nullopt;
    if (S_ISDIR(stx.stx_mode))
        return std::nullopt;
    FileIdentity id;
    id.device = (quint64(stx.stx_dev_major) << 32) | stx.stx_dev_minor;
    id.inode = stx.stx_ino;
    if (stx.stx_mask & STATX_BTIME)
        id.birthNs = qint64(stx.stx_btime.tv_sec) * 1000000000 + stx.stx_btime.tv_nsec;
    id.size = qint64(stx.stx_size);
    id.modifiedNs = qint64(stx.stx_mtime.tv_sec) * 1000000000 + stx.stx_mtime.tv_nsec;
    return id;
}
