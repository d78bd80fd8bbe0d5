#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// Sets the flag that says an entry's name is UTF-8 on entries of an archive
// that `zip` wrote: Debian's zip 3.0 stores UTF-8 names as they are but never
// flags them (not even with -UN=UTF8), and readers that follow the ZIP rules
// then read them as CP437. Only the flag in the local header and in the
// central-directory record changes; no checksum covers either.
class ZipNameFlags
{
public:
    // False when the archive cannot be read or written, or an entry's local
    // header does not match its record.
    static bool markUTF8(const QString &archivePath, const QSet<QByteArray> &names);
};
