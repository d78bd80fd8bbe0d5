#pragma once

#include "core/filetype.h"

#include <QHashFunctions>
#include <QString>
#include <QUrl>

#include <optional>

// An input of the main window's list: a file and its kind. One input per URL:
// identity, equality and hash use the URL alone.
class InputFile
{
public:
    // Classifies the file by its name.
    explicit InputFile(const QUrl &url);
    InputFile(const QUrl &url, const FileType &fileType);

    QUrl url() const { return m_url; }
    FileType fileType() const { return m_fileType; }
    QString id() const { return m_url.toString(QUrl::FullyEncoded); }

    // The last "."-separated part of the name, upper-cased ("GZ" for
    // "archive.tar.gz", "README" for "README"); absent when no part remains.
    std::optional<QString> fileExtension() const;
    // The first part ("archive" for "archive.tar.gz", "hidden" for ".hidden").
    QString baseName() const;

    friend bool operator==(const InputFile &a, const InputFile &b) { return a.id() == b.id(); }

private:
    QUrl m_url;
    FileType m_fileType;
};

inline size_t qHash(const InputFile &input, size_t seed = 0)
{
    return qHash(input.id(), seed);
}
