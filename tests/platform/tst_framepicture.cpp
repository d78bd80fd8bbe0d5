/*
 * Converts FFmpeg frames of known content to RGBA with FramePicture and compares every pixel with
 * a value worked out by arithmetic. For each row of format, width and height, makeFrame allocates
 * the frame, fill() paints it and expected() gives the colour due at each pixel. Those two must
 * use the same formulas, so a change to one needs the matching change in the other. FFmpeg is
 * called through the shared FfmpegLibraries object, which initTestCase checks before the other
 * tests use it.
 */
#include "platform/ffmpeglibraries.h"
#include "platform/framepicture.h"
#include "support/guardedbuffer.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// How a source frame's planes are filled: a luma ramp with neutral chroma, or
// colours whose RGBA is known exactly.
enum class Fill { yuv8, yuv10, nv12, rgb24, pal8, gray };

// The ramp's luma at a pixel, inside the limited range of video.
int luma(int x, int y)
{
    // The remainder lies in 0 to 219, so the result lies in 16 to 235. Pixel (1, 1) gives 16 + 48
    // = 64, and (6, 0) wraps: 222 % 220 = 2 gives 18.
    return 16 + (x * 37 + y * 11) % 220;
}

using FramePointer = std::unique_ptr<AVFrame, void (*)(AVFrame *)>;

FramePointer makeFrame(const FfmpegLibraries &av, AVPixelFormat format, int width, int height)
{
    // The deleter is a plain function pointer and can capture nothing, so it asks shared() for the
    // library again. av_frame_free wants the address of a pointer, hence the lambda's own
    // parameter.
    FramePointer frame(av.av_frame_alloc(), [](AVFrame *f) { FfmpegLibraries::shared()->av_frame_free(&f); });
    if (!frame)
        return frame;
    frame->format = format;
    frame->width = width;
    frame->height = height;
    // Format and size must be set before this call, which derives the planes from them; 0 lets
    // FFmpeg choose the alignment. On failure the caller gets a null pointer and has to check for
    // it.
    if (av.av_frame_get_buffer(frame.get(), 0) < 0)
        frame.reset();
    return frame;
}

void fill(AVFrame &frame, Fill kind, const AVPixFmtDescriptor &desc)
{
    const int width = frame.width;
    const int height = frame.height;
    for (int y = 0; y < height; ++y) {
        // linesize may be larger than the row's pixels because of alignment padding, so rows are
        // found by it and not by the width.
        uint8_t *row = frame.data[0] + qsizetype(y) * frame.linesize[0];
        for (int x = 0; x < width; ++x) {
            switch (kind) {
            case Fill::yuv8:
            case Fill::nv12:
                row[x] = uint8_t(luma(x, y));
                break;
            case Fill::yuv10: {
                // Ten-bit samples are the eight-bit ones times four: 16 to 235 becomes 64 to 940.
                // The same grey is therefore expected for both depths.
                const uint16_t value = uint16_t(luma(x, y) << 2);
                std::memcpy(row + 2 * x, &value, 2);
                break;
            }
            case Fill::rgb24:
                // Sums past 255 wrap in the cast, and expected() wraps them with & 0xff. At x =
                // 40, y = 0 red is 280, stored as 24.
                row[3 * x] = uint8_t(x * 7 + y);
                row[3 * x + 1] = uint8_t(x * 13);
                row[3 * x + 2] = uint8_t(x * 3 + y * 5);
                break;
            case Fill::pal8:
                row[x] = uint8_t(x + y);
                break;
            case Fill::gray:
                row[x] = uint8_t(x * 37 + y * 11);
                break;
            }
        }
    }
    // Negating before and after the shift rounds up. A height of 3 with a shift of 1 gives 2
    // chroma rows; a plain shift would give 1 and leave the last row unfilled.
    const int chromaHeight = -((-height) >> desc.log2_chroma_h);
    const int chromaWidth = -((-width) >> desc.log2_chroma_w);
    if (kind == Fill::yuv8 || kind == Fill::yuv10) {
        for (int plane = 1; plane <= 2; ++plane) {
            for (int y = 0; y < chromaHeight; ++y) {
                uint8_t *row = frame.data[plane] + qsizetype(y) * frame.linesize[plane];
                for (int x = 0; x < chromaWidth; ++x) {
                    if (kind == Fill::yuv8) {
                        row[x] = 128;
                    } else {
                        // The ten-bit neutral value, 128 times four.
                        const uint16_t value = 512;
                        std::memcpy(row + 2 * x, &value, 2);
                    }
                }
            }
        }
    } else if (kind == Fill::nv12) {
        // NV12 keeps both chroma components interleaved in plane 1, so a row takes two bytes per
        // chroma sample.
        for (int y = 0; y < chromaHeight; ++y)
            std::memset(frame.data[1] + qsizetype(y) * frame.linesize[1], 128, size_t(2 * chromaWidth));
    } else if (kind == Fill::pal8) {
        // Entries are native-endian 0xAARRGGBB.
        auto *palette = reinterpret_cast<uint32_t *>(frame.data[1]);
        // Entry 100, for example, is red 100, green 155 and blue 44 (300 & 0xff), all opaque.
        for (uint32_t i = 0; i < 256; ++i)
            palette[i] = 0xff000000u | (i << 16) | ((255 - i) << 8) | ((i * 3) & 0xff);
    }
}

// The RGB the fill shows at a pixel.
std::array<int, 3> expected(Fill kind, int x, int y)
{
    switch (kind) {
    case Fill::yuv8:
    case Fill::yuv10:
    case Fill::nv12: {
        // Stretches limited range to 0 to 255; adding 109, half of 219, rounds to the nearest.
        // Luma 64 gives (48 * 255 + 109) / 219 = 56, luma 16 gives 0 and 235 gives 255.
        const int grey = ((luma(x, y) - 16) * 255 + 109) / 219;
        return {grey, grey, grey};
    }
    case Fill::rgb24:
        return {(x * 7 + y) & 0xff, (x * 13) & 0xff, (x * 3 + y * 5) & 0xff};
    case Fill::pal8: {
        const int i = (x + y) & 0xff;
        return {i, 255 - i, (i * 3) & 0xff};
    }
    case Fill::gray: {
        // Grey frames are full range.
        const int grey = (x * 37 + y * 11) & 0xff;
        return {grey, grey, grey};
    }
    }
    return {};
}

// Widths from 16 to past 4,000 a step of 63 apart, which meets every remainder
// of 64 once: the vector code's blocks end at another place of a row each time.
QList<int> widths()
{
    QList<int> list;
    // 63 is one less than 64, so the remainder drops by one each step: 16, 79 and 142 leave 16, 15
    // and 14.
    for (int width = 16; width <= 4096; width += 63)
        list << width;
    // The loop stops at 4048, so the full 4096 is added by hand.
    list << 4096;
    return list;
}

} // namespace

Q_DECLARE_METATYPE(Fill)

// Decoded frames of every pixel format decoders give, converted to RGBA into
// memory that ends where the picture does.
class TestFramePicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesThePictureAndNothingPastIt_data();
    void writesThePictureAndNothingPastIt();
    void framesWithoutAPictureAreRefused();
};

void TestFramePicture::initTestCase()
{
    QString error;
    // QtTest runs no test function once initTestCase has failed, which is why the others
    // dereference shared() without a check.
    QVERIFY2(FfmpegLibraries::shared(&error), qPrintable(error));
}

void TestFramePicture::writesThePictureAndNothingPastIt_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    const QList<std::tuple<const char *, AVPixelFormat, Fill>> formats {
        {"yuv420p", AV_PIX_FMT_YUV420P, Fill::yuv8},
        {"yuv422p", AV_PIX_FMT_YUV422P, Fill::yuv8},
        {"yuv444p", AV_PIX_FMT_YUV444P, Fill::yuv8},
        {"nv12", AV_PIX_FMT_NV12, Fill::nv12},
        {"yuv420p10le", AV_PIX_FMT_YUV420P10LE, Fill::yuv10},
        {"rgb24", AV_PIX_FMT_RGB24, Fill::rgb24},
        {"pal8", AV_PIX_FMT_PAL8, Fill::pal8},
        {"gray", AV_PIX_FMT_GRAY8, Fill::gray},
    };
    for (const auto &[name, format, kind] : formats) {
        // libswscale takes another path for an even height than for an odd one.
        for (const int height : {2, 3}) {
            for (const int width : widths())
                QTest::addRow("%s, %dx%d", name, width, height) << int(format) << kind << width << height;
        }
    }
}

void TestFramePicture::writesThePictureAndNothingPastIt()
{
    QFETCH(int, format);
    // This local hides the function of the same name, so the call below has to be written ::fill.
    QFETCH(Fill, fill);
    QFETCH(int, width);
    QFETCH(int, height);
    const FfmpegLibraries &av = *FfmpegLibraries::shared();
    const FramePointer frame = makeFrame(av, AVPixelFormat(format), width, height);
    QVERIFY(frame);
    const AVPixFmtDescriptor *desc = av.av_pix_fmt_desc_get(AVPixelFormat(format));
    QVERIFY(desc);
    ::fill(*frame, fill, *desc);

    // Rows are packed without padding, so the buffer's last byte is the last pixel's alpha and a
    // block written past the row's end on the last line leaves the buffer.
    const qsizetype stride = qsizetype(width) * 4;
    GuardedBuffer picture(stride * height);
    QVERIFY(picture.data());
    QVERIFY(FramePicture::toRgba(av, *frame, picture.data(), stride));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uchar *pixel = picture.data() + y * stride + 4 * x;
            const std::array<int, 3> rgb = expected(fill, x, y);
            for (int c = 0; c < 3; ++c) {
                // Two levels either way leave room for rounding in the conversion: an expected 56
                // passes from 54 to 58.
                if (std::abs(pixel[c] - rgb[c]) > 2)
                    QFAIL(qPrintable(QString("pixel (%1, %2), channel %3: %4, expected %5")
                                         .arg(x)
                                         .arg(y)
                                         .arg(c)
                                         .arg(pixel[c])
                                         .arg(rgb[c])));
            }
            // No source here has a transparent pixel, the palette included, so alpha has no
            // tolerance.
            if (pixel[3] != 255)
                QFAIL(qPrintable(QString("pixel (%1, %2) has alpha %3").arg(x).arg(y).arg(pixel[3])));
        }
    }
}

// A frame the decoder left without size or format gives no picture, and writes nothing.
void TestFramePicture::framesWithoutAPictureAreRefused()
{
    const FfmpegLibraries &av = *FfmpegLibraries::shared();
    FramePointer empty(av.av_frame_alloc(), [](AVFrame *f) { FfmpegLibraries::shared()->av_frame_free(&f); });
    QVERIFY(empty);
    QVERIFY(FramePicture::toImage(av, *empty).isNull());
    // Now the size is valid, but there is still no format and no plane was allocated, so the
    // refusal has to come before any pixel is read.
    empty->width = 64;
    empty->height = 2;
    empty->format = AV_PIX_FMT_NONE;
    GuardedBuffer picture(64 * 4 * 2);
    QVERIFY(picture.data());
    // A known pattern reveals any byte the refused call wrote, even a zero.
    std::memset(picture.data(), 0x5a, size_t(picture.size()));
    QVERIFY(!FramePicture::toRgba(av, *empty, picture.data(), 64 * 4));
    QVERIFY(std::all_of(picture.data(), picture.data() + picture.size(), [](uchar b) { return b == 0x5a; }));
}

QTEST_GUILESS_MAIN(TestFramePicture)
#include "tst_framepicture.moc"
