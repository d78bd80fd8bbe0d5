/*
 * Splits the last component of a URL's path at its dots, afresh on each call, to get the extension
 * and base name; the file type is instead fixed at construction.
 */
#include "jobs/inputfile.h"

#include "core/fileclassification.h"

#include <QFileInfo>

namespace {

QStringList nameParts(const QUrl &url)
{
    // Skipping empty parts turns "a..b." into "a" and "b"; a path ending in "/" or a name of dots
    // alone gives an empty list, which callers must check before taking first() or last().
    return QFileInfo(url.path()).fileName().split(QLatin1Char('.'), Qt::SkipEmptyParts);
}

} // namespace

InputFile::InputFile(const QUrl &url)
    : m_url(url)
    , m_fileType(::fileType(url.toLocalFile()))
{
}

InputFile::InputFile(const QUrl &url, const FileType &fileType)
    : m_url(url)
    , m_fileType(fileType)
{
}

std::optional<QString> InputFile::fileExtension() const
{
    const QStringList parts = nameParts(m_url);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.last().toUpper();
}

QString InputFile::baseName() const
{
    const QStringList parts = nameParts(m_url);
    return parts.isEmpty() ? QString() : parts.first();
}
