#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include <optional>

// A minimal reader of ZIP archives held in memory, through their central
// directory, ZIP64 records included. Stored and deflated entries only; no
// encryption or multi-disk archives. Every field is read against the data's
// length, so a damaged or hostile archive gives nothing, never a read outside
// the data. Bytes before the archive (a self-extracting stub) are skipped the
// way unzip skips them.

// The uncompressed bytes of the entry with that name, or nothing. Names are
// compared after turning backslashes into slashes and dropping one leading
// "./" and one leading "/", under canonical Unicode equivalence; letter case
// counts. A stored entry of length 0 gives empty bytes. An entry that would
// inflate beyond kZipEntryMaxSize gives nothing, and so does one whose bytes
// differ from the CRC-32 the directory states for them.
std::optional<QByteArray> zipEntryData(const QString &name, const QByteArray &archive);

// The largest entry zipEntryData decodes: the stated uncompressed size of an
// entry comes from outside and is not trusted for an allocation.
inline constexpr qint64 kZipEntryMaxSize = 64 * 1024 * 1024;

// The common name of a compression method an entry states, for messages
// ("LZMA", "bzip2"); empty for a number with none.
QString zipMethodName(quint16 method);

// The general-purpose bit that says an entry's name is UTF-8, not CP437.
inline constexpr quint16 kZipUTF8Name = 0x0800;

// One central-directory record, as the archive states it.
struct ZipDirectoryEntry
{
    QByteArray name; // raw bytes of the name
    // The UTF-8 name of an Info-ZIP Unicode Path extra field (0x7075) whose
    // checksum matches the raw name; empty when there is none.
    QByteArray unicodePath;
    quint16 versionMadeBy = 0; // high byte: the host system (3 = Unix)
    quint16 flags = 0; // general-purpose bits; bit 11: the name is UTF-8
    quint16 method = 0;
    quint32 crc32 = 0;
    qint64 compressedSize = 0; // the ZIP64 value where the record defers to it
    qint64 uncompressedSize = 0;
    quint32 externalAttributes = 0; // on Unix hosts the high 16 bits are st_mode
    qint64 localHeaderOffset = 0; // where the local header lies in the data read
    qint64 recordOffset = 0; // where this record starts in the archive

    bool isSymbolicLink() const;
    bool isFolder() const { return name.endsWith('/'); }
    bool hasUTF8Name() const { return flags & kZipUTF8Name; }
    // The name as the ZIP rules read it: the Unicode Path field where there is
    // one, UTF-8 where flagged, else CP437. An unflagged name that is valid
    // UTF-8 is read as UTF-8 (what zip on Linux writes). Nothing when a name
    // flagged or given as UTF-8 is not UTF-8.
    std::optional<QString> unicodeName() const;
};

// Every central-directory record in order, or nothing when the archive has no
// readable directory (not a ZIP, truncated, a ZIP64 value with no ZIP64 record
// to hold it, or a walk that breaks off before the stated number of entries).
std::optional<QList<ZipDirectoryEntry>> zipDirectoryEntries(const QByteArray &archive);

// The same lookups on an archive read from a random-access device (an open
// file): only its tail, its central directory and the entry asked for are
// read, with plain reads, so that a file another program changes meanwhile
// gives nothing rather than a fault (a mapped file raises SIGBUS). The
// directory must lie before the end record and within kZipDirectoryMaxSize;
// an entry larger than kZipEntryMaxSize gives nothing.
std::optional<QByteArray> zipEntryData(const QString &name, QIODevice &archive);
std::optional<QList<ZipDirectoryEntry>> zipDirectoryEntries(QIODevice &archive);

inline constexpr qint64 kZipDirectoryMaxSize = 64 * 1024 * 1024;
