/*
 * Answers the reader's requests about a picture file, each with one reply. answer() deals with
 * those that return decoded pixels, passes the two SVG requests to answerSvg and leaves the rest
 * to answerFacts. Each case takes its own arguments from the field stream, so the sender must have
 * written them in the same order and with the same types.
 */
#include "reader/imageanswers.h"

#include "platform/imagedecoder.h"
#include "platform/previewimage.h"
#include "platform/svgdocument.h"

using Status = ReaderReply::Status;

namespace {

Status answerSvg(ReaderReply &reply, const QString &path, bool render, QDataStream &fields)
{
    QString error;
    bool tooLarge = false;
    const auto document = SvgDocument::load(path, &error, &tooLarge);
    // Loading only reports the outcome and the size, and takes nothing from the fields; the
    // arguments below belong to a render.
    if (!render)
        return reply.send(bool(document), document ? document->size() : QSizeF(), error, tooLarge);
    QSize pixelSize;
    bool opaqueWhite = false;
    fields >> pixelSize >> opaqueWhite;
    // Without a document a null image goes out in place of the picture, so the request is still
    // answered.
    return reply.sendImage(document ? document->render(pixelSize, opaqueWhite, &error) : QImage(), error);
}

// What a file says of its picture without decoding it all.
Status answerFacts(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields)
{
    switch (request) {
    case ReaderRequest::imageCount:
        return reply.send(qint32(ImageDecoder::imageCount(path)));
    case ReaderRequest::isAnimation:
        return reply.send(ImageDecoder::isAnimation(path));
    case ReaderRequest::pixelSize: {
        qint32 orientation = 0;
        fields >> orientation;
        const auto size = ImageDecoder::pixelSize(path, ImageDecoder::Orientation(orientation));
        // The flag tells an absent size from a real one; both values are sent either way, so the
        // reply keeps its shape.
        return reply.send(size.has_value(), size.value_or(QSize()));
    }
    case ReaderRequest::alpha:
        return reply.send(qint32(ImageDecoder::alpha(path)));
    case ReaderRequest::embeddedICCProfile:
        return reply.send(ImageDecoder::embeddedICCProfile(path));
    case ReaderRequest::openingRefusal: {
        const auto refusal = ImageDecoder::openingRefusal(path);
        return reply.send(refusal.has_value(), refusal.value_or(QString()));
    }
    case ReaderRequest::imageFormat:
        return reply.send(ImageDecoder::imageFormat(path));
    default:
        break;
    }
    // Reached only by a request that neither switch handles; nothing has been sent for it.
    return Status::closed;
}

} // namespace

Status ImageAnswers::answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields)
{
    QString error;
    switch (request) {
    case ReaderRequest::read: {
        const QImage image = ImageDecoder::read(path, &error);
        return reply.sendImage(image, error);
    }
    case ReaderRequest::readPage: {
        qint32 index = 0;
        fields >> index;
        const QImage image = ImageDecoder::readPage(path, index, &error);
        return reply.sendImage(image, error);
    }
    case ReaderRequest::readData: {
        QByteArray bytes;
        QSize box;
        fields >> bytes >> box;
        // The path names the picture in its texts.
        const QImage image = ImageDecoder::readData(bytes, path, &error, box);
        return reply.sendImage(image, error);
    }
    case ReaderRequest::svgLoad:
    case ReaderRequest::svgRender:
        return answerSvg(reply, path, request == ReaderRequest::svgRender, fields);
    case ReaderRequest::preview: {
        QSize box;
        bool fillBox = false;
        fields >> box >> fillBox;
        // The preview gives no reason when it fails, so the error text is empty.
        return reply.sendImage(PreviewImage::read(path, box, fillBox), QString());
    }
    default:
        break;
    }
    // No case above matched, so the fields are still unread and answerFacts finds its argument
    // first.
    return answerFacts(reply, request, path, fields);
}
