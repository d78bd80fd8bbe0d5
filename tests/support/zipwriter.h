#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Writes ZIP archives byte by byte, for archives that `zip` will not make:
// odd entry names, symbolic links, data descriptors, lying sizes, comments.
class ZipWriter
{
public:
    struct Entry
    {
        QByteArray name;
        QByteArray data;
        bool deflate = true;
        // Sizes in the local header are 0 and follow the data (general-purpose flag bit 3).
        bool dataDescriptor = false;
        // Unix st_mode for the external attributes (0120777 makes a symbolic link whose data is the target).
        quint32 unixMode = 0100644;
        // Stated uncompressed size in place of the real one.
        std::optional<quint32> statedSize;
        // The name is flagged as UTF-8 (general-purpose flag bit 11).
        bool utf8Name = false;
        // Made on MS-DOS, as its zip programs write "\" between folders; unixMode is not stated.
        bool msdos = false;
    };

    // How the archive ends. The ZIP64 endings put a ZIP64 end record and its
    // locator before the end record, and every entry's sizes and offset in a
    // ZIP64 extra field, the record stating all bits set in their place. With
    // zip64Marked the end record too states all bits set for the count, size
    // and offset; with zip64Unmarked it keeps the real values (Python's zipfile).
    enum class Ending { plain, zip64Marked, zip64Unmarked };

    void add(const Entry &entry) { m_entries.append(entry); }
    void add(const QByteArray &name, const QByteArray &data, bool deflate = true) { add(Entry {name, data, deflate}); }
    void setComment(const QByteArray &comment) { m_comment = comment; }
    void setEnding(Ending ending) { m_ending = ending; }

    QByteArray archive() const;

    // Raw DEFLATE of the bytes (no zlib header), as ZIP method 8 holds them.
    static QByteArray rawDeflate(const QByteArray &data);

private:
    QList<Entry> m_entries;
    QByteArray m_comment;
    Ending m_ending = Ending::plain;
};
