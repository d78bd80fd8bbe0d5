#include "core/fileidentity.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
// The inode's generation, which the file system changes when it hands a freed
// inode number to a new file; 0 where it gives none. Asked of regular files only:
// opening anything else may wait or act.
quint32 generationOf(const QByteArray &path, quint64 device, quint64 inode)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return 0;
    int generation = 0;
    struct stat st;
    // Still the file that was looked at, not one put in its place since.
    const bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && quint64(st.st_ino) == inode
        && ((quint64(major(st.st_dev)) << 32) | minor(st.st_dev)) == device;
    if (!same || ::ioctl(fd, FS_IOC_GETVERSION, &generation) != 0)
        generation = 0;
    ::close(fd);
    return quint32(generation);
}
} // namespace

std::optional<FileIdentity> FileIdentity::of(const QString &path)
{
    struct statx stx;
    const QByteArray local = QFile::encodeName(path);
    if (::statx(AT_FDCWD, local.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return std::nullopt;
    if (!S_ISREG(stx.stx_mode))
        return std::nullopt;
    FileIdentity id;
    id.device = (quint64(stx.stx_dev_major) << 32) | stx.stx_dev_minor;
    id.inode = stx.stx_ino;
    if (stx.stx_mask & STATX_BTIME)
        id.birthNs = qint64(stx.stx_btime.tv_sec) * 1000000000 + stx.stx_btime.tv_nsec;
    id.generation = generationOf(local, id.device, id.inode);
    id.size = qint64(stx.stx_size);
    id.changedNs = qint64(stx.stx_ctime.tv_sec) * 1000000000 + stx.stx_ctime.tv_nsec;
    id.modifiedNs = qint64(stx.stx_mtime.tv_sec) * 1000000000 + stx.stx_mtime.tv_nsec;
    return id;
}
