#include "core/fileidentity.h"

#include <QFile>

#include <atomic>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<FileIdentity::AfterLookup> afterLookup {nullptr}; // set by tests, read by any thread

qint64 nanoseconds(const statx_timestamp &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The inode's generation, which the file system changes when it hands a freed
// inode number to a new file; 0 where it gives none or the file cannot be read.
// Opened again through /proc, the handle reaches the inode it was opened on,
// whatever file its name names by now.
quint32 generationOf(int handle)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(handle);
    const int fd = ::open(self.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return 0;
    int generation = 0;
    if (::ioctl(fd, FS_IOC_GETVERSION, &generation) != 0)
        generation = 0;
    ::close(fd);
    return quint32(generation);
}

// Everything read from the one handle: a name given to another file between two
// reads by name would give an identity that belongs to neither file.
std::optional<FileIdentity> identityOf(int handle)
{
    struct statx stx;
    if (::statx(handle, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return std::nullopt;
    // Opened for reading only when regular: opening anything else may wait or act.
    if (!S_ISREG(stx.stx_mode))
        return std::nullopt;
    FileIdentity id;
    id.device = (quint64(stx.stx_dev_major) << 32) | stx.stx_dev_minor;
    id.inode = stx.stx_ino;
    if (stx.stx_mask & STATX_BTIME)
        id.birthNs = nanoseconds(stx.stx_btime);
    id.generation = generationOf(handle);
    id.size = qint64(stx.stx_size);
    id.changedNs = nanoseconds(stx.stx_ctime);
    id.modifiedNs = nanoseconds(stx.stx_mtime);
    return id;
}

} // namespace

void FileIdentity::setAfterLookup(AfterLookup step)
{
    afterLookup.store(step);
}

std::optional<FileIdentity> FileIdentity::of(const QString &path)
{
    // A path handle opens nothing: FIFOs, devices and sockets are looked at safely.
    const int handle = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (handle < 0)
        return std::nullopt;
    if (const AfterLookup step = afterLookup.load())
        step(path);
    const std::optional<FileIdentity> id = identityOf(handle);
    ::close(handle);
    return id;
}
