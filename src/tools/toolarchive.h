#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

// The downloaded tool archives: their pinned checksums and the unpacking of the
// one program each carries. Unpacking happens in process with libarchive, which
// reads .zip, .tar.bz2 and .7z alike.
namespace ToolArchive {

// SHA-256 of a file as lower-case hex; empty when it cannot be read.
QByteArray sha256(const QString &path);

// "<hex>  <archive name>" lines as sha256sum writes them, optionally followed by
// the address the archive is fetched from (put into `addresses`); '#' starts a comment.
QHash<QString, QByteArray> parsePinnedList(const QByteArray &text, QHash<QString, QUrl> *addresses = nullptr);

// Writes the regular file `member` of `archive` to `destination` (replaced
// atomically) with the executable bit set. The whole archive is refused when
// any entry has an absolute path or a ".." part, or is a link, and when the
// member is missing, not a regular file, or larger than `maxBytes`.
bool extractExecutable(
    const QString &archive, const QString &member, const QString &destination, qint64 maxBytes, QString *error);

} // namespace ToolArchive
