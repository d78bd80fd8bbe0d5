#include "platform/apngreader.h"

#include "platform/apngchunks.h"
#include "platform/imagedecoder.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRect>
#include <QtEndian>

#include <climits>
#include <cmath>
#include <optional>

namespace {

QString cannotRead(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: %2").arg(QFileInfo(path).fileName(), reason);
}

QString cannotReadFrame(const QString &path, int index, const QString &reason)
{
    return QCoreApplication::translate("ImageDecoder", "Cannot read frame %1 of “%2”: %3")
        .arg(index + 1)
        .arg(QFileInfo(path).fileName(), reason);
}

QString damaged()
{
    return QCoreApplication::translate("ImageDecoder", "its data is damaged");
}

bool failed(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// A frame's place on the canvas, how long it stays, and how it is drawn and cleared (fcTL).
struct FrameControl
{
    QRect region;
    int durationMs = 0;
    quint8 dispose = 0; // 0: left as drawn, 1: cleared, 2: back to what was there before
    quint8 blend = 0; // 0: replaces the region, 1: drawn over it
};

std::optional<FrameControl> frameControl(const QByteArray &data, const QSize &canvas)
{
    if (data.size() < 26)
        return std::nullopt;
    const char *at = data.constData();
    const quint32 width = qFromBigEndian<quint32>(at + 4);
    const quint32 height = qFromBigEndian<quint32>(at + 8);
    const quint32 x = qFromBigEndian<quint32>(at + 12);
    const quint32 y = qFromBigEndian<quint32>(at + 16);
    const quint16 numerator = qFromBigEndian<quint16>(at + 20);
    // A denominator of 0 means hundredths of a second.
    const quint16 denominator = qFromBigEndian<quint16>(at + 22);
    FrameControl control;
    control.dispose = quint8(at[24]);
    control.blend = quint8(at[25]);
    const bool inside = width > 0 && height > 0 && quint64(x) + width <= quint64(canvas.width())
        && quint64(y) + height <= quint64(canvas.height());
    if (!inside || control.dispose > 2 || control.blend > 1)
        return std::nullopt;
    control.region = QRect(int(x), int(y), int(width), int(height));
    control.durationMs = int(std::lround(numerator * 1000.0 / (denominator == 0 ? 100 : denominator)));
    return control;
}

// The canvas of the animation, drawn on frame after frame.
class Canvas
{
public:
    explicit Canvas(const QSize &size)
        : m_image(size, QImage::Format_ARGB32_Premultiplied)
    {
        m_image.fill(Qt::transparent);
    }

    const QImage &image() const { return m_image; }

    void draw(const QImage &pixels, const FrameControl &control, bool first)
    {
        if (first)
            m_image.setColorSpace(pixels.colorSpace()); // the file's profile, for whoever encodes the frames
        // What the frame covers comes back after it when it says so; for the first
        // frame that is the empty canvas.
        m_previous = control.dispose == 2 && !first ? m_image.copy(control.region) : QImage();
        QPainter painter(&m_image);
        painter.setCompositionMode(control.blend == 0 ? QPainter::CompositionMode_Source
                                                      : QPainter::CompositionMode_SourceOver);
        painter.drawImage(control.region.topLeft(), pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void dispose(const FrameControl &control)
    {
        if (control.dispose == 0)
            return;
        QPainter painter(&m_image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (m_previous.isNull())
            painter.fillRect(control.region, Qt::transparent);
        else
            painter.drawImage(control.region.topLeft(), m_previous);
    }

private:
    QImage m_image;
    QImage m_previous;
};

} // namespace

bool ApngReader::readFrames(const QString &path,
                            int *loopCount,
                            const std::function<bool(const QImage &, int)> &take,
                            QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(8) != ApngChunks::signature())
        return failed(error, cannotRead(path, QCoreApplication::translate("ImageDecoder", "not an animated PNG")));
    const std::optional<ApngChunks::Chunk> first = ApngChunks::read(file);
    if (!first || first->type != "IHDR" || first->data.size() != 13)
        return failed(error, cannotRead(path, damaged()));
    const QByteArray header = first->data;
    const QSize size(int(qFromBigEndian<quint32>(header.constData()) & 0x7FFFFFFF),
                     int(qFromBigEndian<quint32>(header.constData() + 4) & 0x7FFFFFFF));
    // The decoder refuses larger files before they come here; a header that says
    // otherwise now is not to be believed.
    if (!ImageDecoder::fitsDecodeBound(size.width(), size.height()))
        return failed(error, cannotRead(path, damaged()));

    QByteArray shared; // what every frame's PNG needs from before the image data: palette, transparency, colour
    std::optional<quint32> frameCount;
    std::optional<FrameControl> control;
    QByteArray data;
    bool imageDataSeen = false;
    int shown = 0;
    Canvas canvas(size);
    // Draws the frame read so far and hands the canvas out; false when it does not decode.
    auto show = [&]() {
        const QImage pixels
            = QImage::fromData(ApngChunks::stillImage(header, control->region.size(), shared, data), "PNG");
        if (pixels.size() != control->region.size())
            return false;
        canvas.draw(pixels, *control, shown == 0);
        ++shown;
        return true;
    };
    for (;;) {
        const std::optional<ApngChunks::Chunk> chunk = ApngChunks::read(file);
        if (!chunk)
            return failed(error, cannotReadFrame(path, shown, damaged()));
        const QByteArray &type = chunk->type;
        const bool frameEnds = type == "fcTL" || type == "IEND";
        if (frameEnds && control && !data.isEmpty()) {
            if (!show())
                return failed(error, cannotReadFrame(path, shown, damaged()));
            if (!take(canvas.image(), control->durationMs))
                return true;
            canvas.dispose(*control);
            data.clear();
        }
        if (type == "IEND")
            break;
        if (type == "acTL" && chunk->data.size() >= 8) {
            frameCount = qFromBigEndian<quint32>(chunk->data.constData());
            if (loopCount)
                *loopCount = int(std::min<quint32>(qFromBigEndian<quint32>(chunk->data.constData() + 4), INT_MAX));
        } else if (type == "fcTL") {
            control = frameControl(chunk->data, size);
            if (!control)
                return failed(error, cannotReadFrame(path, shown, damaged()));
        } else if (type == "IDAT") {
            if (!frameCount)
                return failed(error,
                              cannotRead(path, QCoreApplication::translate("ImageDecoder", "not an animated PNG")));
            imageDataSeen = true;
            // The default image is the first frame only when a frame control comes before it.
            if (control)
                data += chunk->data;
        } else if (type == "fdAT" && chunk->data.size() > 4) {
            data += chunk->data.mid(4); // after the sequence number
        } else if (!imageDataSeen) {
            shared += ApngChunks::bytes(type, chunk->data);
        }
    }
    // A frame that the file announces but does not hold would go missing unnoticed.
    if (shown == 0 || !frameCount || quint32(shown) != *frameCount)
        return failed(error, cannotReadFrame(path, shown, damaged()));
    return true;
}
