#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Creation and modification dates of files. Linux keeps a creation (birth) time
// but offers no call to set it: only the modification date can be given to a
// file, and asking for the creation date says so once on standard output.
class FileDates
{
public:
    // Writes the dates that are given; with neither, the file is not touched. Failures are ignored.
    static void setFileDates(const std::optional<QDateTime> &creation,
                             const std::optional<QDateTime> &modification,
                             const QString &path);
    // Gives `destination` the dates of `source` that the two switches ask for;
    // a source whose dates cannot be read leaves the destination as it is.
    static void copyFileDates(const QString &source, const QString &destination, bool creation, bool modification);

    static std::optional<QDateTime> creationDate(const QString &path);
    static std::optional<QDateTime> modificationDate(const QString &path);
};
