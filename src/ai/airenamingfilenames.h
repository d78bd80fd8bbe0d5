#pragma once

#include <QString>

#include <functional>

// Turning a model's reply into a safe file base name, and finding a free one.
namespace AIRenamingFilenames {

// A non-empty base name of at most maxLength user-perceived characters;
// "compressed-file" when nothing usable is left.
QString sanitizeFilename(const QString &text, int maxLength);

// `baseName` cut at whole characters so that with a "-NNNNN" suffix, "." and the
// extension it stays within a file name's 255 bytes (UTF-8); Linux counts bytes,
// so a long name in a wide script would otherwise be refused. "-" at the cut is trimmed.
QString fitFileNameLimit(const QString &baseName, const QString &extension);

// `baseName`, or baseName-N (N from 1 to 999), that with "." + extension names
// no item in `folder` and no path `isPlanned` says a job will write; past that a
// random five-digit suffix, untested.
QString uniqueFilename(const QString &baseName,
                       const QString &extension,
                       const QString &folder,
                       const std::function<bool(const QString &path)> &isPlanned = {});

} // namespace AIRenamingFilenames
