/*
 * A small value type that tells the kinds of input file apart and can be compared and used as a
 * hash key. Values start from the named factories, since the constructor is private.
 */
#pragma once

#include "core/imageoptions.h"

#include <QHashFunctions>

// The kind of an input file. Only images carry a payload: png for PNG files,
// jpg for every other still-image kind.
class FileType
{
public:
    enum class Kind { image, gif, video, pdf, epub, notSupported };

    static constexpr FileType image(ImageType imageType) { return FileType(Kind::image, imageType); }
    static constexpr FileType gif() { return FileType(Kind::gif); }
    static constexpr FileType video() { return FileType(Kind::video); }
    static constexpr FileType pdf() { return FileType(Kind::pdf); }
    static constexpr FileType epub() { return FileType(Kind::epub); }
    static constexpr FileType notSupported() { return FileType(Kind::notSupported); }

    constexpr Kind kind() const { return m_kind; }
    // Meaningful for images only.
    constexpr ImageType imageType() const { return m_imageType; }

    friend constexpr bool operator==(const FileType &a, const FileType &b)
    {
        // Two PDFs are equal whatever their payload, while a PNG image and a JPG image are not.
        return a.m_kind == b.m_kind && (a.m_kind != Kind::image || a.m_imageType == b.m_imageType);
    }

private:
    // Drops a payload given for a non-image and stores jpg, so equal values also hold equal
    // fields.
    constexpr explicit FileType(Kind kind, ImageType imageType = ImageType::jpg)
        : m_kind(kind)
        , m_imageType(kind == Kind::image ? imageType : ImageType::jpg)
    {
    }

    Kind m_kind;
    ImageType m_imageType;
};

inline size_t qHash(const FileType &type, size_t seed = 0)
{
    // Hashing the payload for every kind agrees with operator== only because non-images all store
    // jpg.
    return qHashMulti(seed, int(type.kind()), int(type.imageType()));
}
