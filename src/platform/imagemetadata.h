#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

// EXIF, XMP and IPTC of image files through exiv2, read and written without
// touching the pixel data. Safe to use from several threads at once on
// different files.
class ImageMetadata
{
public:
    // The resolution stated in the EXIF (or TIFF) first directory.
    struct Resolution
    {
        int unit = 0; // 2 inch, 3 centimetre
        double x = 0;
        double y = 0;
    };

    // The metadata of a file, held for writing into another one, read in the
    // reader process. Null when the file cannot be opened as an image, with the
    // reason (file name only) in error.
    static std::unique_ptr<ImageMetadata> read(const QString &path, QString *error = nullptr);
    ~ImageMetadata();

    // The metadata as bytes, and back: how it leaves the reader process. Null
    // for bytes that serialized() did not make.
    QByteArray serialized() const;
    static std::unique_ptr<ImageMetadata> fromSerialized(const QByteArray &bytes);

    bool isEmpty() const;

    // Describes the pixels of the file the metadata is going into: its size in
    // the EXIF and XMP fields, and orientation 1 since those pixels are upright.
    void setPixelSize(QSize size);

    // Replaces the metadata of the file at path with this one, in place.
    bool writeTo(const QString &path, QString *error = nullptr) const;

    // Single values, for checks and readers. Empty when absent.
    QString exifValue(const QString &key) const;
    QString xmpValue(const QString &key) const;

    static std::optional<Resolution> resolution(const QString &path);

    // Whether the file, by its content, is of a format whose metadata this class
    // reads; others (SVG, PPM, ICO…) hold none for it, so cannot lose any. Asked
    // in the reader process.
    static bool knowsFormat(const QString &path);

    // The ICC profile stored in a JPEG, PNG, TIFF or WebP container; empty when
    // none. Read where it is called: ImageDecoder asks it in the reader process.
    static QByteArray iccProfile(const QString &path);

private:
    ImageMetadata();
    struct Private;
    std::unique_ptr<Private> d;
};
