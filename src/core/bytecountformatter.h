#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Byte counts as the file list, the results and the history show them: decimal
// units (1 KB is 1,000 bytes) written "KB", "MB", "GB", with no decimals for KB,
// one for MB and two from GB up, trailing zeros dropped ("Zero KB", "1 byte",
// "532 bytes", "1.5 MB", "1.23 GB").
class ByteCountFormatter
{
public:
    // The one formatter of the process; it never changes.
    static const ByteCountFormatter &shared();

    QString string(qint64 bytes) const;

    // The count a text of string() stands for, to the precision it shows, in
    // whichever of the program's languages it was written; absent for any
    // other text. Stored texts outlive a change of language.
    std::optional<qint64> read(const QString &text) const;
    // A text of string() written again in the language of now; any other text as it is.
    QString translated(const QString &text) const;
};
