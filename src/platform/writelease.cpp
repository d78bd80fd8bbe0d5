/*
 * Opens the file read-only, tries to take a read lease on it and judges by whether the kernel
 * grants it.
 */
#include "platform/writelease.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::optional<bool> WriteLease::isOpenForWriting(const QString &path)
{
    // O_NONBLOCK keeps a FIFO without a writer from holding the caller.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    std::optional<bool> writing;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        writing = false;
    } else if (errno == EAGAIN || errno == EBUSY) {
        writing = true;
    }
    ::close(fd);
    return writing;
}
