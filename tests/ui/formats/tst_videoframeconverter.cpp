/*
 * Paints small two-colour frames in several pixel layouts and checks what the converter makes of
 * them. The first two tests call the static convert directly and look at the size and sample
 * pixels of the image, with a box and a rotation in the second. The last one goes through an
 * instance: present hands frames in, reset drops them, and results come back later through the
 * converted signal, so it has to wait for them.
 */
#include "ui/formats/videoframeconverter.h"

#include <QSignalSpy>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QtTest>

// Frames in the layouts a decoder hands over, each a known picture: the left
// half red, the right half blue (limited-range BT.601 where it is YUV).
class TestVideoFrameConverter : public QObject
{
    Q_OBJECT
private slots:
    void convertsEachLayout_data();
    void convertsEachLayout();
    void fitsTheBoxAndTurnsUpright_data();
    void fitsTheBoxAndTurnsUpright();
    void onlyTheNewestWaitingFrameIsConverted();
};

namespace {

struct Yuv
{
    int y, u, v;
};
// These triples hold only for the BT.601 limited-range format that twoColours sets on its frames;
// change one and the other has to follow.
constexpr Yuv red {81, 90, 240};
constexpr Yuv blue {41, 240, 110};

// A 64×32 frame of the given layout: red on the left, blue on the right.
QVideoFrame twoColours(QVideoFrameFormat::PixelFormat pixelFormat, QSize size = {64, 32})
{
    // Width and height should be even, because the 4:2:0 layouts store one chroma sample for each
    // 2×2 block of pixels. An unmappable frame comes back invalid, and a layout without a case
    // below comes back unpainted.
    QVideoFrameFormat format(size, pixelFormat);
    format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
    format.setColorRange(QVideoFrameFormat::ColorRange_Video);
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const int w = size.width();
    const int h = size.height();
    const auto at = [w](int x) { return x < w / 2 ? red : blue; };
    switch (pixelFormat) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YV12: {
        // YV12 has the same three planes as YUV420P with the chroma planes swapped, so plane 1
        // holds V and plane 2 holds U.
        const bool vFirst = pixelFormat == QVideoFrameFormat::Format_YV12;
        // Rows are addressed through bytesPerLine, since a plane may pad its rows beyond the
        // visible width.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                frame.bits(0)[y * frame.bytesPerLine(0) + x] = uchar(at(x).y);
        for (int y = 0; y < h / 2; ++y) {
            for (int x = 0; x < w / 2; ++x) {
                // Chroma column x covers pixel columns 2x and 2x + 1. At width 64, column 16 asks
                // for pixel 32, the first blue one, so the colour edge matches that of the luma
                // plane.
                frame.bits(vFirst ? 2 : 1)[y * frame.bytesPerLine(1) + x] = uchar(at(2 * x).u);
                frame.bits(vFirst ? 1 : 2)[y * frame.bytesPerLine(2) + x] = uchar(at(2 * x).v);
            }
        }
        break;
    }
    case QVideoFrameFormat::Format_NV12:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                frame.bits(0)[y * frame.bytesPerLine(0) + x] = uchar(at(x).y);
        for (int y = 0; y < h / 2; ++y) {
            for (int x = 0; x < w / 2; ++x) {
                // NV12 keeps U and V as byte pairs in one plane: chroma column 16 is at bytes 32
                // and 33 of its row.
                frame.bits(1)[y * frame.bytesPerLine(1) + 2 * x] = uchar(at(2 * x).u);
                frame.bits(1)[y * frame.bytesPerLine(1) + 2 * x + 1] = uchar(at(2 * x).v);
            }
        }
        break;
    case QVideoFrameFormat::Format_BGRA8888:
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uchar *pixel = frame.bits(0) + y * frame.bytesPerLine(0) + 4 * x;
                const bool left = x < w / 2;
                pixel[0] = left ? 0 : 255; // B
                pixel[1] = 0; // G
                pixel[2] = left ? 255 : 0; // R
                pixel[3] = 255; // A
            }
        }
        break;
    default:
        break;
    }
    // The frame has to be unmapped before the converter can map it for reading.
    frame.unmap();
    return frame;
}

// Allows for rounding in the YUV conversion: a channel may be off by up to 23, so 232 passes for
// 255 and 231 does not. Red and blue are 255 apart in two channels and cannot be mixed up. Alpha
// is not compared.
bool near(QRgb actual, QRgb expected)
{
    return qAbs(qRed(actual) - qRed(expected)) < 24 && qAbs(qGreen(actual) - qGreen(expected)) < 24
        && qAbs(qBlue(actual) - qBlue(expected)) < 24;
}

QString name(QRgb colour)
{
    return QColor(colour).name();
}

} // namespace

void TestVideoFrameConverter::convertsEachLayout_data()
{
    QTest::addColumn<QVideoFrameFormat::PixelFormat>("pixelFormat");
    QTest::newRow("YUV 4:2:0 planar") << QVideoFrameFormat::Format_YUV420P;
    QTest::newRow("YV12 (V before U)") << QVideoFrameFormat::Format_YV12;
    QTest::newRow("NV12") << QVideoFrameFormat::Format_NV12;
    QTest::newRow("BGRA") << QVideoFrameFormat::Format_BGRA8888;
}

void TestVideoFrameConverter::convertsEachLayout()
{
    QFETCH(QVideoFrameFormat::PixelFormat, pixelFormat);
    const QVideoFrame frame = twoColours(pixelFormat);
    QVERIFY(frame.isValid());
    const QImage picture = VideoFrameConverter::convert(frame, {});
    QCOMPARE(picture.size(), QSize(64, 32));
    // Both points are 24 pixels from the edge at x = 32, away from any blending of the two
    // colours. Swapped chroma would show up here as the wrong colour.
    QVERIFY2(near(picture.pixel(8, 16), qRgb(255, 0, 0)), qPrintable(name(picture.pixel(8, 16))));
    QVERIFY2(near(picture.pixel(56, 16), qRgb(0, 0, 255)), qPrintable(name(picture.pixel(56, 16))));
}

void TestVideoFrameConverter::fitsTheBoxAndTurnsUpright_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QVideoFrame::RotationAngle>("rotation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("red"); // a point of the red half as shown
    QTest::newRow("no box") << QSize() << QVideoFrame::Rotation0 << QSize(64, 32) << QPoint(4, 16);
    // 64×32 is halved to 32×16 to fit the width, keeping its proportions, and red then covers x
    // below 16.
    QTest::newRow("smaller box") << QSize(32, 32) << QVideoFrame::Rotation0 << QSize(32, 16) << QPoint(2, 8);
    QTest::newRow("larger box keeps the frame's size")
        << QSize(640, 480) << QVideoFrame::Rotation0 << QSize(64, 32) << QPoint(4, 16);
    // The box applies to the upright picture: 64×32 turns into 32×64 and is halved to 16×32.
    // Turning clockwise brings the red left half to the top, hence a point at y = 2.
    QTest::newRow("turned a quarter") << QSize(16, 32) << QVideoFrame::Rotation90 << QSize(16, 32) << QPoint(8, 2);
    QTest::newRow("turned half") << QSize() << QVideoFrame::Rotation180 << QSize(64, 32) << QPoint(60, 16);
}

void TestVideoFrameConverter::fitsTheBoxAndTurnsUpright()
{
    QFETCH(QSize, box);
    QFETCH(QVideoFrame::RotationAngle, rotation);
    QFETCH(QSize, size);
    // This local point hides the colour constant of the same name within the test; twoColours
    // still uses the constant.
    QFETCH(QPoint, red);
    QVideoFrame frame = twoColours(QVideoFrameFormat::Format_YUV420P);
    // The angle is only a property of the frame. The pixels stay as painted, and convert has to
    // turn them.
    frame.setRotationAngle(rotation);
    const QImage picture = VideoFrameConverter::convert(frame, box);
    QCOMPARE(picture.size(), size);
    QVERIFY2(near(picture.pixel(red), qRgb(255, 0, 0)), qPrintable(name(picture.pixel(red))));
}

void TestVideoFrameConverter::onlyTheNewestWaitingFrameIsConverted()
{
    VideoFrameConverter converter;
    QSignalSpy converted(&converter, &VideoFrameConverter::converted);
    // Frames arriving faster than they are converted: whichever wait, the last one shown is the newest.
    for (int i = 0; i < 20; ++i)
        converter.present(twoColours(QVideoFrameFormat::Format_YUV420P, QSize(64 + 2 * i, 32)));
    // Calling last() on an empty list is not allowed, so wait for a first result. The widths run
    // from 64 to 64 + 2 × 19 = 102, which tells the newest frame from the others.
    QTRY_VERIFY(!converted.isEmpty());
    QTRY_COMPARE(converted.last().at(0).value<QImage>().size(), QSize(102, 32));
    // After a reset nothing of the frames before it comes back.
    converter.present(twoColours(QVideoFrameFormat::Format_YUV420P, QSize(200, 32)));
    converter.reset();
    converter.present(twoColours(QVideoFrameFormat::Format_YUV420P, QSize(100, 50)));
    QTRY_COMPARE(converted.last().at(0).value<QImage>().size(), QSize(100, 50));
    // Gives a late result for the 200-wide frame time to arrive; it would then be the last one and
    // fail the comparison below.
    QTest::qWait(100);
    QCOMPARE(converted.last().at(0).value<QImage>().size(), QSize(100, 50));
}

QTEST_MAIN(TestVideoFrameConverter)
#include "tst_videoframeconverter.moc"
