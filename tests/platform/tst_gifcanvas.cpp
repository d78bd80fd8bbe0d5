/*
 * Builds GIFs in memory and checks two things about each: the canvas size and image count that
 * GifCanvas reads, and the refusal ImageDecoder gives, if any. The rows stand in pairs on either
 * side of two limits, one on the memory of the canvases and one on the pixels of all frames
 * together. The images hold few pixels whatever the screen states, so files that claim huge
 * canvases stay small.
 */
#include "platform/gifcanvas.h"
#include "platform/imagedecoder.h"

#include "support/fixtures.h"
#include "support/gifblocks.h"

#include <QTemporaryDir>
#include <QtTest>

// What a GIF's frames take once decoded, read from its blocks alone, and the
// refusal of those that take more than an image may.
class TestGifCanvas : public QObject
{
    Q_OBJECT

private slots:
    void canvasAndBound_data();
    void canvasAndBound();
    void noGif();

private:
    // Shared by all rows: each writes its bytes over the same in.gif, the name the refusal texts
    // quote.
    QTemporaryDir m_dir;
};

namespace {

QList<GifBlocks::Image> squares(int count)
{
    QList<GifBlocks::Image> images;
    for (int i = 0; i < count; ++i)
        images << GifBlocks::filled(QRect(0, 0, 8, 8), i + 1);
    return images;
}

} // namespace

void TestGifCanvas::canvasAndBound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("images");
    QTest::addColumn<QString>("refusal"); // empty: within the bound

    QTest::newRow("a small animation") << GifBlocks::write({64, 48}, squares(3)) << QSize(64, 48) << 3 << QString();
    // 11000 × 11000 × 4 bytes once fits; an animation holds two canvases.
    QTest::newRow("still of 11000 × 11000")
        << GifBlocks::write({11000, 11000}, squares(1)) << QSize(11000, 11000) << 1 << QString();
    QTest::newRow("animation of 11000 × 11000")
        << GifBlocks::write({11000, 11000}, squares(2)) << QSize(11000, 11000) << 2
        << "“in.gif” is too large to open (an animation of 11000 × 11000 pixels)";
    // Two canvases of 8192 × 8192 × 4 bytes are exactly 512 MiB and pass. One more column adds
    // 65,536 bytes to the pair, and the next row is refused.
    QTest::newRow("animation of 8192 × 8192, just within")
        << GifBlocks::write({8192, 8192}, squares(2)) << QSize(8192, 8192) << 2 << QString();
    QTest::newRow("animation of 8193 × 8192, just past")
        << GifBlocks::write({8193, 8192}, squares(2)) << QSize(8193, 8192) << 2
        << "“in.gif” is too large to open (an animation of 8193 × 8192 pixels)";
    QTest::newRow("still of 16000 × 16000") << GifBlocks::write({16000, 16000}, squares(1)) << QSize(16000, 16000) << 1
                                            << "“in.gif” is too large to open (16000 × 16000 pixels)";
    // Readers widen the canvas to an image that reaches past the screen.
    QList<GifBlocks::Image> past = squares(2);
    // The canvas grows to 60000 + 8 = 60008 wide, while the height stays 16 because the image ends
    // at 3 + 8 = 11.
    past[1].rect = QRect(60000, 3, 8, 8);
    QTest::newRow("an image past a small screen")
        << GifBlocks::write({16, 16}, past) << QSize(60008, 16) << 2 << QString();
    // Only the stated rectangle changes; the pixels stay those of an 8 × 8 square. One canvas of
    // this size already takes 1.6 billion bytes.
    past[1].rect = QRect(0, 0, 20000, 20000);
    QTest::newRow("an image far larger than the screen")
        << GifBlocks::write({16, 16}, past) << QSize(20000, 20000) << 2
        << "“in.gif” is too large to open (an animation of 20000 × 20000 pixels)";
    // Frames are composed one at a time: their count is bounded by the work only.
    QTest::newRow("40 images on a screen of 2000 × 2000")
        << GifBlocks::write({2000, 2000}, squares(40)) << QSize(2000, 2000) << 40 << QString();
    // 312 × 64 million pixels are 19.968 billion, within 20 billion; one more frame makes 20.032
    // billion, which the message rounds to 20.0. Two canvases of this size take 512 million bytes,
    // under the memory limit, so the frame count alone decides.
    QTest::newRow("312 images on a screen of 8000 × 8000, just within")
        << GifBlocks::write({8000, 8000}, squares(312)) << QSize(8000, 8000) << 312 << QString();
    QTest::newRow("313 images on a screen of 8000 × 8000, just past")
        << GifBlocks::write({8000, 8000}, squares(313)) << QSize(8000, 8000) << 313
        << "“in.gif” is too large to convert: 313 frames of 8000 × 8000 pixels come to 20.0 billion pixels, more "
           "than the 20 billion an animation may have. Cut it to fewer frames or make it smaller, then try again.";
    // A cut file counts what it holds up to the cut.
    const QByteArray three = GifBlocks::write({9000, 9000}, squares(3));
    // Four bytes into the second image its descriptor is incomplete, so one image counts. The file
    // is then judged as a still, and 324 million bytes fit.
    QTest::newRow("cut in its second image")
        << three.left(GifBlocks::imageOffsets(three).at(1) + 4) << QSize(9000, 9000) << 1 << QString();
    // The cut falls where the third image starts, so two whole images remain. That makes it an
    // animation again, and two canvases take 648 million bytes.
    QTest::newRow("cut after its second image")
        << three.left(GifBlocks::imageOffsets(three).at(2)) << QSize(9000, 9000) << 2
        << "“in.gif” is too large to open (an animation of 9000 × 9000 pixels)";
}

void TestGifCanvas::canvasAndBound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(int, images);
    QFETCH(QString, refusal);
    const QString path = m_dir.filePath("in.gif");
    QVERIFY(Fixtures::writeFile(path, bytes));
    const std::optional<GifCanvas> canvas = GifCanvas::read(path);
    QVERIFY(canvas);
    QCOMPARE(canvas->size, size);
    QCOMPARE(canvas->images, images);
    // No refusal becomes an empty string here, which equals the empty column of the rows that must
    // open.
    QCOMPARE(ImageDecoder::openingRefusal(path).value_or(QString()), refusal);
}

void TestGifCanvas::noGif()
{
    const QString png = Fixtures::makeImage(m_dir.path(), "still.png");
    QVERIFY(!png.isEmpty());
    QVERIFY(!GifCanvas::read(png));
    QVERIFY(!GifCanvas::read(m_dir.filePath("missing.gif")));
    // Four bytes are fewer than the six of a GIF signature, so the reader must give nothing
    // although the start matches.
    QVERIFY(Fixtures::writeFile(m_dir.filePath("short.gif"), "GIF8"));
    QVERIFY(!GifCanvas::read(m_dir.filePath("short.gif")));
}

QTEST_GUILESS_MAIN(TestGifCanvas)
#include "tst_gifcanvas.moc"
