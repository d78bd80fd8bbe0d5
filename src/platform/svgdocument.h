#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>

// A parsed SVG file rendered with librsvg (full SVG, not Qt's SVG Tiny).
// One document belongs to one thread at a time.
class SvgDocument
{
public:
    // An SVG file's text, inflated when it is gzipped, is held whole while
    // librsvg reads it: past this it is refused before any reader sees it.
    static constexpr qint64 maxTextBytes = qint64(64) * 1024 * 1024;

    // Null when the file is not SVG or its text is past maxTextBytes, with the
    // reason (file name only) in error; tooLarge says which.
    static std::unique_ptr<SvgDocument> load(const QString &path, QString *error = nullptr, bool *tooLarge = nullptr);
    ~SvgDocument();

    // The document's own size in CSS pixels.
    QSizeF size() const;
    // That size in whole pixels, at least 1 × 1.
    QSize pixelSize() const;

    // The drawing stretched from its own size to pixelSize on each axis. With
    // opaqueWhite it is drawn onto white and the result has no alpha channel.
    QImage render(QSize pixelSize, bool opaqueWhite, QString *error = nullptr) const;

private:
    SvgDocument();
    struct Private;
    std::unique_ptr<Private> d;
};
