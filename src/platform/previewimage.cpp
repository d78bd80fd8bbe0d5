#include "platform/previewimage.h"

#include "platform/imagedecoder.h"
#include "platform/readerclient.h"

#include <QImageReader>

namespace {

// The scaled size at which the picture still covers or fills the box; none
// when that is no smaller than the picture.
QSize decodeSizeFor(QSize stored, QSize box, bool fillBox)
{
    if (!stored.isValid() || !box.isValid())
        return {};
    const QSize target = stored.scaled(box, fillBox ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    if (target.width() >= stored.width() || target.height() >= stored.height())
        return {};
    return target;
}

} // namespace

QImage PreviewImage::read(const QString &path, QSize box, bool fillBox)
{
    if (ReaderClient::forwards())
        return ReaderClient::preview(path, box, fillBox);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!ImageDecoder::readsWithoutQt(path) && reader.canRead()) {
        const QSize stored = reader.size();
        if (stored.isValid() && !ImageDecoder::fitsDecodeBound(stored.width(), stored.height()))
            return {};
        // JPEG decodes at a fraction of its size here: far less time and memory.
        const QSize scaled = decodeSizeFor(stored, box, fillBox);
        if (scaled.isValid())
            reader.setScaledSize(scaled);
        QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    // HEIC, AVIF, DNG and SVG, which Qt does not read here.
    return ImageDecoder::read(path);
}
