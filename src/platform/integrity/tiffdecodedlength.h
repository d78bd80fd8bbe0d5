#pragma once

#include <QtGlobal>

#include <optional>

class QIODevice;

// How many bytes the coded data of one TIFF strip or tile gives when decoded
// as libtiff decodes it, counted without keeping them, up to the bytes the
// piece needs. LZW (in the current coding), PackBits and Deflate are followed;
// memory is fixed whatever the data.
class TIFFDecodedLength
{
public:
    // The bytes decoded before the data ends, at most `needed`; nothing where
    // the compression is not one followed here, or where the codes go wrong in
    // a way only a decoder's own rules judge (those are left to the decoders).
    static std::optional<quint64>
    of(QIODevice &file, quint64 offset, quint64 count, quint64 compression, quint64 needed);

    // Whether a piece of that compression is followed here.
    static bool follows(quint64 compression);
};
