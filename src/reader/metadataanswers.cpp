/*
 * Answers whether a TIFF reads whole, what metadata a file holds and whether its format is known,
 * from the path alone.
 */
#include "reader/metadataanswers.h"

#include "platform/imagemetadata.h"
#include "platform/tiffreader.h"

using Status = ReaderReply::Status;

Status MetadataAnswers::answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &)
{
    switch (request) {
    case ReaderRequest::tiffReadsWhole:
        return reply.send(TiffReader::readsWhole(path));
    case ReaderRequest::metadataRead: {
        QString error;
        const auto metadata = ImageMetadata::read(path, &error);
        // A failed read sends the same three fields, false, an empty array and the error, so the
        // message keeps one layout.
        return reply.send(bool(metadata), metadata ? metadata->serialized() : QByteArray(), error);
    }
    case ReaderRequest::metadataKnowsFormat:
        return reply.send(ImageMetadata::knowsFormat(path));
    default:
        break;
    }
    return Status::closed;
}
