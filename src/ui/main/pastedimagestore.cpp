#include "ui/main/pastedimagestore.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void warn(const QString &text)
{
    QTextStream(stdout) << "Warning: " << text << Qt::endl;
}

// A real folder of ours that nobody else can enter (tightened when it is not).
bool isPrivateFolder(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(QFile::encodeName(path).constData(), 0700) != 0)
        return false;
    return true;
}

QString makeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        const QString path = QDir(runtime).filePath(QStringLiteral("tidalbyte"));
        ::mkdir(QFile::encodeName(path).constData(), 0700);
        if (isPrivateFolder(path))
            return path;
    }
    // QTemporaryDir makes its folder with mode 0700 under a fresh random name.
    QTemporaryDir fallback(QDir::temp().filePath(QStringLiteral("tidalbyte-paste-XXXXXX")));
    if (!fallback.isValid())
        return {};
    fallback.setAutoRemove(false);
    return fallback.path();
}

} // namespace

QString PastedImageStore::folder()
{
    static const QString path = makeFolder();
    return path;
}

QString PastedImageStore::save(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {};
    const QString dir = folder();
    if (dir.isEmpty()) {
        warn(QStringLiteral("no private folder for pasted images"));
        return {};
    }
    const QString stem = QDir(dir).filePath(QStringLiteral("clipboard_%1").arg(QDateTime::currentSecsSinceEpoch()));
    for (int counter = 1; counter < 10000; ++counter) {
        const QString path
            = counter == 1 ? stem + QStringLiteral(".png") : stem + QStringLiteral("-%1.png").arg(counter);
        const int fd
            = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            warn(QStringLiteral("Failed to save image: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
            return {};
        }
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) || file.write(png) != png.size()) {
            warn(QStringLiteral("Failed to save image: %1").arg(file.errorString()));
            file.close();
            QFile::remove(path);
            return {};
        }
        return path;
    }
    warn(QStringLiteral("Failed to save image: no free name in %1").arg(dir));
    return {};
}
