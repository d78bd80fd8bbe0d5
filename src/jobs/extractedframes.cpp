/*
 * Folds the PNG frames of an animation into distinct pictures, and later turns an encoder's frame
 * delays back into delays based on the input's. join has to come first, since it fills the run
 * lengths and pixel flags that the other methods report or calculate with. It renames or deletes
 * the frame files as it goes, so it can do its work only once for a folder. outputDelays then
 * walks the encoder's frames and the runs side by side and gives nothing if they do not match.
 */
#include "jobs/extractedframes.h"

#include "platform/giftiming.h"
#include "platform/imagedecoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <limits>

namespace {

// A pixel counts as shown from half its opacity on, as GIF encoders take it.
constexpr int ShownAlpha = 128;

// Both images must be in a 32-bit ARGB format, as the lines are read as QRgb; join converts them
// first. Alpha going from 200 to 100 clears a pixel, while 100 to 0 does not, as it was already
// hidden. Images of different sizes cannot be paired pixel by pixel and count as clearing.
bool clears(const QImage &before, const QImage &after)
{
    if (before.size() != after.size())
        return true;
    for (int y = 0; y < after.height(); ++y) {
        const auto *was = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *is = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (qAlpha(was[x]) >= ShownAlpha && qAlpha(is[x]) < ShownAlpha)
                return true;
        }
    }
    return false;
}

bool hasHidden(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < ShownAlpha)
                return true;
        }
    }
    return false;
}

} // namespace

ExtractedFrames::ExtractedFrames(std::unique_ptr<QTemporaryDir> folder)
    : m_folder(std::move(folder))
{
}

QString ExtractedFrames::path() const
{
    return m_folder ? m_folder->path() : QString();
}

QString ExtractedFrames::pictureName(int number)
{
    // Number 7 gives picture000007.png. The padding must stay in step with the %06d of
    // picturePattern, or an encoder given that pattern would not find the files.
    return QStringLiteral("picture%1.png").arg(number, 6, 10, QLatin1Char('0'));
}

int ExtractedFrames::frameCount() const
{
    int count = 0;
    for (const int run : m_runs)
        count += run;
    return count;
}

bool ExtractedFrames::join(const std::function<bool()> &stop)
{
    m_runs.clear();
    m_clearsPixels = false;
    m_transparent = false;
    if (!m_folder)
        return false;
    const QDir folder(m_folder->path());
    // The names sort as text, so the frame numbers need equal width: frame10 would come before
    // frame2.
    const QStringList names = folder.entryList({QStringLiteral("frame*.png")}, QDir::Files, QDir::Name);
    // Pictures of a canvas within the decode bound, past Qt's own default limit.
    if (QImageReader::allocationLimit() < int(ImageDecoder::maxDecodedBytes >> 20))
        QImageReader::setAllocationLimit(int(ImageDecoder::maxDecodedBytes >> 20));
    // ffmpeg writes equal pictures as equal bytes: the bytes tell a repeat without decoding.
    QByteArray previousBytes;
    QImage previous;
    for (const QString &name : names) {
        if (stop && stop())
            return false;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        file.close();
        // Only neighbours are joined: frames A A B A give the runs 2, 1, 1, and the last A becomes
        // a picture of its own.
        if (!m_runs.isEmpty() && bytes == previousBytes) {
            ++m_runs.last();
            if (!file.remove())
                return false;
            continue;
        }
        QImage image;
        if (!image.loadFromData(bytes, "PNG"))
            return false;
        image = image.convertToFormat(QImage::Format_ARGB32);
        if (!m_runs.isEmpty() && !m_clearsPixels)
            m_clearsPixels = clears(previous, image);
        if (!m_transparent && image.hasAlphaChannel())
            m_transparent = hasHidden(image);
        m_runs.append(1);
        // The run was appended just before, so the list's size is this picture's number, counted
        // from 1.
        if (!file.rename(folder.filePath(pictureName(int(m_runs.size())))))
            return false;
        previousBytes = bytes;
        previous = std::move(image);
    }
    return true;
}

std::optional<QList<int>> ExtractedFrames::outputDelays(const QList<int> &encodedDelays,
                                                        const QList<int> &inputDelays) const
{
    if (inputDelays.size() != frameCount())
        return std::nullopt;
    // The first input frame of each picture.
    QList<int> firstFrame {0};
    // Runs of 2, 1, 1 give 0, 2, 3, 4. The extra last entry is the frame total, which lets the
    // lookup below reach one past the last picture.
    for (const int run : m_runs)
        firstFrame.append(firstFrame.last() + run);
    QList<int> delays;
    qsizetype picture = 0;
    for (const int encoded : encodedDelays) {
        const int steps = encoded / PictureCentiseconds;
        // Besides refusing odd delays, this keeps both lookups into firstFrame within its range.
        if (steps < 1 || encoded % PictureCentiseconds != 0 || picture + steps > m_runs.size())
            return std::nullopt;
        const int from = firstFrame.at(picture);
        const int to = firstFrame.at(picture + steps);
        // With runs 2, 1, 1 and encoded delays 20, 10, the first output frame spans two pictures
        // and sums input frames 0 to 2; the second holds frame 3 alone and takes its delay
        // unchanged.
        if (to - from == 1) {
            delays.append(inputDelays.at(from));
        } else {
            // The sum is kept in 64 bits and capped, since many long delays could overflow an int.
            qint64 sum = 0;
            for (int frame = from; frame < to; ++frame)
                sum += GifTiming::shownDelay(inputDelays.at(frame));
            delays.append(int(std::min<qint64>(sum, std::numeric_limits<int>::max())));
        }
        picture += steps;
    }
    // Pictures left over mean that the encoder's frames ended too early to account for all of
    // them.
    if (picture != m_runs.size())
        return std::nullopt;
    return delays;
}
