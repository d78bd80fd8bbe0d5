#include "jobs/extractedframes.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(std::optional<QList<int>>)

namespace {

// A 16×8 frame: a colour, with its left half transparent when asked.
QImage frame(QRgb colour, bool leftCleared = false)
{
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(colour);
    if (leftCleared) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return image;
}

// The frames written as ffmpeg names them, joined.
std::unique_ptr<ExtractedFrames> joined(const QList<QImage> &frames)
{
    auto folder = std::make_unique<QTemporaryDir>();
    for (int i = 0; i < frames.size(); ++i) {
        if (!frames.at(i).save(QDir(folder->path()).filePath(QString("frame%1.png").arg(i + 1, 6, 10, QChar('0')))))
            return nullptr;
    }
    auto extracted = std::make_unique<ExtractedFrames>(std::move(folder));
    return extracted->join() ? std::move(extracted) : nullptr;
}

} // namespace

// An animation's frames joined into pictures, and an encoder's output frames
// mapped back to the input's delays.
class TestExtractedFrames : public QObject
{
    Q_OBJECT

private slots:
    void joinsRepeatsAndSeesClearing_data();
    void joinsRepeatsAndSeesClearing();
    void unreadableFrameFails();
    void outputDelays_data();
    void outputDelays();
};

void TestExtractedFrames::joinsRepeatsAndSeesClearing_data()
{
    QTest::addColumn<QList<QImage>>("frames");
    QTest::addColumn<QList<int>>("runs");
    QTest::addColumn<bool>("clears");
    const QRgb red = qRgb(200, 0, 0);
    const QRgb blue = qRgb(0, 0, 200);
    QTest::newRow("each frame its own") << QList<QImage> {frame(red), frame(blue), frame(red)} << QList<int> {1, 1, 1}
                                        << false;
    QTest::newRow("held frames") << QList<QImage> {frame(red), frame(red), frame(red), frame(blue), frame(blue)}
                                 << QList<int> {3, 2} << false;
    QTest::newRow("one picture throughout") << QList<QImage> {frame(red), frame(red)} << QList<int> {2} << false;
    // Shown pixels that turn transparent again, and transparent ones drawn over.
    QTest::newRow("half cleared") << QList<QImage> {frame(red), frame(red, true), frame(red)} << QList<int> {1, 1, 1}
                                  << true;
    QTest::newRow("transparent drawn over")
        << QList<QImage> {frame(red, true), frame(blue)} << QList<int> {1, 1} << false;
}

void TestExtractedFrames::joinsRepeatsAndSeesClearing()
{
    QFETCH(QList<QImage>, frames);
    QFETCH(QList<int>, runs);
    QFETCH(bool, clears);
    const std::unique_ptr<ExtractedFrames> extracted = joined(frames);
    QVERIFY(extracted);
    QCOMPARE(extracted->runs(), runs);
    QCOMPARE(extracted->frameCount(), frames.size());
    QCOMPARE(extracted->clearsPixels(), clears);
    // The pictures are numbered from 1 without a gap, and no frame is left beside them.
    const QDir folder(extracted->path());
    QCOMPARE(folder.entryList(QDir::Files).size(), runs.size());
    int first = 0;
    for (int picture = 0; picture < runs.size(); ++picture) {
        const QImage read(folder.filePath(ExtractedFrames::pictureName(picture + 1)));
        QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), frames.at(first));
        first += runs.at(picture);
    }
}

void TestExtractedFrames::unreadableFrameFails()
{
    auto folder = std::make_unique<QTemporaryDir>();
    QFile bad(QDir(folder->path()).filePath("frame000001.png"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("\x89PNG\r\n\x1a\n cut");
    bad.close();
    ExtractedFrames extracted(std::move(folder));
    QVERIFY(!extracted.join());
}

void TestExtractedFrames::outputDelays_data()
{
    // Input: five frames in three pictures (1, 3 and 1 frames) with their stated delays.
    QTest::addColumn<QList<int>>("encoded");
    QTest::addColumn<std::optional<QList<int>>>("delays");
    using Delays = std::optional<QList<int>>;
    QTest::newRow("each picture a frame") << QList<int> {10, 10, 10} << Delays(QList<int> {0, 213, 7});
    QTest::newRow("last two pictures merged") << QList<int> {10, 20} << Delays(QList<int> {0, 220});
    QTest::newRow("all in one frame") << QList<int> {30} << Delays(QList<int> {230});
    QTest::newRow("a step too many") << QList<int> {10, 10, 20} << Delays();
    QTest::newRow("a step too few") << QList<int> {10, 10} << Delays();
    QTest::newRow("not a whole step") << QList<int> {10, 15, 5} << Delays();
    QTest::newRow("a frame of no time") << QList<int> {10, 0, 20} << Delays();
}

void TestExtractedFrames::outputDelays()
{
    QFETCH(QList<int>, encoded);
    QFETCH(std::optional<QList<int>>, delays);
    const QRgb red = qRgb(200, 0, 0);
    const QRgb blue = qRgb(0, 0, 200);
    const std::unique_ptr<ExtractedFrames> extracted
        = joined({frame(red), frame(blue), frame(blue), frame(blue), frame(red)});
    QVERIFY(extracted);
    QCOMPARE(extracted->runs(), QList<int>({1, 3, 1}));
    // A stated 0 stays 0 on a frame of its own; frames joined add up as shown (a
    // stated 1 or 0 is shown 0.1 s).
    const QList<int> input {0, 3, 1, 200, 7};
    QCOMPARE(extracted->outputDelays(encoded, input), delays);
    // The input's delays must be one per frame.
    QCOMPARE(extracted->outputDelays(encoded, input.mid(1)), std::optional<QList<int>>());
}

QTEST_GUILESS_MAIN(TestExtractedFrames)
#include "tst_extractedframes.moc"
