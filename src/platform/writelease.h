#pragma once

#include <QString>

#include <optional>

// Whether some process holds a file open for writing, asked the kernel's way:
// a read lease (F_SETLEASE) is granted only while nobody has the file open for
// writing, and is given back at once. Unlike watching for IN_CLOSE_WRITE, this
// also answers for files that arrive through linkat() of an O_TMPFILE (Qt's
// QFile::copy, among others), whose close no folder event reports.
class WriteLease
{
public:
    // Absent when the file cannot be asked (not ours, a file system without
    // leases, a missing file).
    static std::optional<bool> isOpenForWriting(const QString &path);
};
