/*
 * Reads pinned checksums from a text list, hashes files and unpacks one program from an archive
 * through libarchive. Computed and pinned hashes are both lower-case hex, so a caller can compare
 * them directly. Extraction makes no checksum test of its own, so that comparison has to come
 * before it. It walks the whole archive and puts the program in place only after the last entry
 * has passed.
 */
#include "tools/toolarchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

struct ArchiveCloser
{
    void operator()(archive *a) const { archive_read_free(a); }
};

bool isUnsafePath(const QString &path)
{
    if (path.startsWith(QLatin1Char('/')))
        return true;
    const QStringList parts = path.split(QLatin1Char('/'));
    // Whole segments are compared, so a/../b is refused while a..b passes.
    return parts.contains(QStringLiteral(".."));
}

QString normalised(QString path)
{
    // Archives packed from the current folder may prefix their entries with ./, so ././bin/tool is
    // compared as bin/tool.
    while (path.startsWith(QLatin1String("./")))
        path.remove(0, 2);
    return path;
}

} // namespace

QByteArray ToolArchive::sha256(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which cannot equal a 64-digit pinned value.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

QHash<QString, QByteArray> ToolArchive::parsePinnedList(const QByteArray &text, QHash<QString, QUrl> *addresses)
{
    QHash<QString, QByteArray> pinned;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // sha256sum puts two characters between hash and name; simplified joins a double space
        // into one, so split yields no empty field.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || fields.size() > 3 || fields[0].size() != 64)
            continue;
        QByteArray name = fields[1];
        if (name.startsWith('*')) // binary-mode marker of sha256sum
            name.remove(0, 1);
        // Only https: the checksum guards the bytes, the scheme guards who sees the request.
        const QUrl address = fields.size() == 3 ? QUrl(QString::fromUtf8(fields[2])) : QUrl();
        // A bad address drops the whole line, so the line does not pin its archive either.
        if (fields.size() == 3 && (!address.isValid() || address.scheme() != QLatin1String("https")))
            continue;
        pinned.insert(QString::fromUtf8(name), fields[0].toLower());
        if (addresses && address.isValid())
            addresses->insert(QString::fromUtf8(name), address);
    }
    return pinned;
}

bool ToolArchive::extractExecutable(
    const QString &archivePath, const QString &member, const QString &destination, qint64 maxBytes, QString *error)
{
    const auto failWith = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    std::unique_ptr<archive, ArchiveCloser> reader(archive_read_new());
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_all(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK)
        return failWith(QString::fromUtf8(archive_error_string(reader.get())));

    // Every entry is looked at: an archive with one unsafe entry is not trusted for the others.
    bool written = false;
    QDir().mkpath(QFileInfo(destination).absolutePath());
    // QSaveFile writes to a temporary file and replaces the destination only in commit, so every
    // early return below, even after the member was written, leaves an existing program as it was.
    QSaveFile out(destination);
    archive_entry *entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        const QString path = QString::fromUtf8(archive_entry_pathname_utf8(entry) ? archive_entry_pathname_utf8(entry)
                                                                                  : archive_entry_pathname(entry));
        if (isUnsafePath(path))
            return failWith(QStringLiteral("entry outside the archive: ") + path);
        if (archive_entry_filetype(entry) == AE_IFLNK || archive_entry_hardlink(entry))
            return failWith(QStringLiteral("link entry: ") + path);
        if (normalised(path) != member)
            continue;
        // A second entry with the member's name is refused too, since written is already true by
        // then.
        if (archive_entry_filetype(entry) != AE_IFREG || written)
            return failWith(QStringLiteral("not a regular file: ") + path);
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > maxBytes)
            return failWith(QStringLiteral("too large: ") + path);
        if (!out.open(QIODevice::WriteOnly))
            return failWith(out.errorString());
        qint64 total = 0;
        char buffer[64 * 1024];
        la_ssize_t n;
        while ((n = archive_read_data(reader.get(), buffer, sizeof buffer)) > 0) {
            // Counted before the write, so no more than maxBytes reaches the file. With maxBytes
            // 100000, reads of 65536 and 34464 bytes pass at exactly the limit, and one byte more
            // fails.
            total += n;
            // The header's size can lie; the bytes really unpacked count.
            if (total > maxBytes) {
                out.cancelWriting();
                return failWith(QStringLiteral("too large: ") + path);
            }
            if (out.write(buffer, n) != n) {
                out.cancelWriting();
                return failWith(out.errorString());
            }
        }
        if (n < 0) {
            out.cancelWriting();
            return failWith(QString::fromUtf8(archive_error_string(reader.get())));
        }
        written = true;
    }
    // The loop ends on anything but ARCHIVE_OK, so a libarchive warning or a damaged later header
    // fails here even when the member was already unpacked.
    if (status != ARCHIVE_EOF) {
        if (out.isOpen())
            out.cancelWriting();
        return failWith(QString::fromUtf8(archive_error_string(reader.get())));
    }
    if (!written)
        return failWith(QStringLiteral("no ") + member + QStringLiteral(" in the archive"));
    // Whatever mode the archive gave the file, ours is set here.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                       | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (!out.commit())
        return failWith(out.errorString());
    return true;
}
