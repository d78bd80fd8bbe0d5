#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The bytes of an EPUB book's cover image, found through the container's root
// file and the package document's cover item, without unpacking the book.
// Nothing when the book has no cover that can be found and read; never writes,
// never reports. Synchronous: call it off the UI thread.
std::optional<QByteArray> extractEPUBCover(const QString &bookPath);
