#include "platform/webpanimation.h"

#include "platform/imagedecoder.h"
#include "support/fixtures.h"
#include "support/gifblocks.h"

#include <QTemporaryDir>
#include <QtTest>

// Animated WebPs read frame by frame: each frame the whole canvas, the area no
// frame drew yet transparent, with its own duration; damaged and oversized
// files refused with a reason.
class TestWebPAnimation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void framesOnTheCanvas();
    void refusals_data();
    void refusals();

private:
    QTemporaryDir m_dir;
    QString m_animation; // 32 × 24; its first frame red at 4,4 to 20,16, without alpha
    QString m_still;
};

void TestWebPAnimation::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString gif = m_dir.filePath("source.gif");
    QVERIFY(Fixtures::writeFile(
        gif,
        GifBlocks::write({32, 24},
                         {GifBlocks::filled(QRect(4, 4, 16, 12), 1, 20), GifBlocks::filled(QRect(0, 0, 32, 24), 2, 30),
                          GifBlocks::filled(QRect(8, 8, 8, 8), 3, 40)})));
    m_animation = m_dir.filePath("anim.webp");
    QVERIFY(Fixtures::run(Fixtures::toolPath("gif2webp"), {"-quiet", "-mixed", gif, "-o", m_animation}));
    m_still = Fixtures::makeImage(m_dir.path(), "still.webp");
    QVERIFY(!m_still.isEmpty());
}

void TestWebPAnimation::framesOnTheCanvas()
{
    QCOMPARE(WebPAnimation::frameCount(m_animation), std::optional<int>(3));
    QCOMPARE(WebPAnimation::frameCount(m_still), std::nullopt);
    QCOMPARE(WebPAnimation::frameCount(Fixtures::makeImage(m_dir.path(), "still.png")), std::nullopt);

    QList<QImage> frames;
    QList<int> durations;
    int loops = -1;
    QString error;
    QVERIFY(ImageDecoder::readFrames(
        m_animation, &loops,
        [&](const QImage &frame, int ms) {
            frames << frame;
            durations << ms;
            return true;
        },
        &error));
    QCOMPARE(loops, 0);
    QCOMPARE(durations, QList<int>({200, 300, 400}));
    QCOMPARE(frames.size(), 3);
    // Undrawn: transparent; drawn: the frame's colour, opaque.
    QCOMPARE(frames[0].size(), QSize(32, 24));
    QCOMPARE(frames[0].pixel(0, 0), qRgba(0, 0, 0, 0));
    QCOMPARE(frames[0].pixel(31, 23), qRgba(0, 0, 0, 0));
    QCOMPARE(frames[0].pixel(4, 4), qRgb(255, 0, 0));
    QCOMPARE(frames[0].pixel(19, 15), qRgb(255, 0, 0));
    QCOMPARE(frames[0].pixel(20, 15), qRgba(0, 0, 0, 0));
    QCOMPARE(frames[1].pixel(0, 0), qRgb(0, 0, 255));
    // The third frame draws over the second.
    QCOMPARE(frames[2].pixel(8, 8), qRgb(0, 255, 0));
    QCOMPARE(frames[2].pixel(0, 0), qRgb(0, 0, 255));

    // `take` may stop the reading.
    int taken = 0;
    QVERIFY(ImageDecoder::readFrames(m_animation, nullptr, [&](const QImage &, int) { return ++taken < 2; }));
    QCOMPARE(taken, 2);
}

void TestWebPAnimation::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray animation = Fixtures::readFile(m_animation);
    QVERIFY(animation.mid(12, 4) == "VP8X");
    QTest::newRow("cut short") << animation.left(animation.size() - 20)
                               << "Cannot read “in.webp”: the animation's data is damaged";
    // The canvas' sides less one, in three bytes each, after the VP8X chunk's flags.
    QByteArray huge = animation;
    const auto side = [&](int at, int value) {
        for (int i = 0; i < 3; ++i)
            huge[at + i] = char(((value - 1) >> (8 * i)) & 0xFF);
    };
    side(24, 16000);
    side(27, 16000);
    QTest::newRow("a canvas of 16000 × 16000") << huge << "“in.webp” is too large to open (16000 × 16000 pixels)";
}

void TestWebPAnimation::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath("in.webp");
    QVERIFY(Fixtures::writeFile(path, bytes));
    int taken = 0;
    QString error;
    QVERIFY(!WebPAnimation::readFrames(
        path, ImageDecoder::maxDecodedBytes, nullptr, [&](const QImage &, int) { return ++taken > 0; }, &error));
    QCOMPARE(error, reason);
    QCOMPARE(taken, 0);
}

QTEST_GUILESS_MAIN(TestWebPAnimation)
#include "tst_webpanimation.moc"
