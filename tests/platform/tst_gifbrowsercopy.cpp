#include "platform/gifbrowsercopy.h"

#include "support/fixtures.h"
#include "support/gifblocks.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The frames ffmpeg decodes of a GIF: the alpha of each pixel, a byte each, frame after frame.
QList<QByteArray> ffmpegAlpha(const QString &path, QSize screen)
{
    QString text;
    const QString raw = path + ".alpha";
    if (!Fixtures::run(Fixtures::toolPath("ffmpeg"),
                       {"-v", "error", "-y", "-i", path, "-fps_mode", "passthrough", "-vf", "format=rgba,alphaextract",
                        "-f", "rawvideo", "-pix_fmt", "gray", raw}))
        return {};
    const QByteArray bytes = Fixtures::readFile(raw);
    QList<QByteArray> frames;
    const qsizetype size = qsizetype(screen.width()) * screen.height();
    for (qsizetype at = 0; at + size <= bytes.size(); at += size)
        frames << bytes.mid(at, size);
    return frames;
}

// Frames of the whole screen in one index each, cleared to the background after each.
QList<GifBlocks::Image> wholeFrames(QSize screen, const QList<int> &indices, int disposal)
{
    QList<GifBlocks::Image> images;
    for (const int index : indices)
        images << GifBlocks::filled(QRect(QPoint(0, 0), screen), index, 20, disposal);
    return images;
}

} // namespace

Q_DECLARE_METATYPE(GifBrowserCopy::Result)

// The copy of a GIF that ffmpeg composes as browsers show it: made only where
// ffmpeg would do otherwise, judged by the frames ffmpeg decodes of it.
class TestGifBrowserCopy : public QObject
{
    Q_OBJECT

private slots:
    void copiesWhereFFmpegComposesOtherwise_data();
    void copiesWhereFFmpegComposesOtherwise();
    void cutFilesAreReadUpToTheCut();

private:
    QTemporaryDir m_dir;
};

void TestGifBrowserCopy::copiesWhereFFmpegComposesOtherwise_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<GifBrowserCopy::Result>("result");
    QTest::addColumn<QList<int>>("shownPixels"); // per frame ffmpeg decodes, how many pixels are not transparent
    const QSize screen(16, 8);
    const int all = screen.width() * screen.height();
    QTest::newRow("opaque frames over the whole screen") << GifBlocks::write(screen, wholeFrames(screen, {1, 2}, 1))
                                                         << GifBrowserCopy::Result::unneeded << QList<int> {all, all};
    // The second frame draws transparent pixels only, over the area the first cleared.
    QByteArray cleared = GifBlocks::write(screen, wholeFrames(screen, {1, 255}, 2), 255);
    cleared[cleared.indexOf(QByteArray::fromHex("21F904")) + 3] = char(2 << 2); // the first names no transparent index
    QTest::newRow("cleared by a frame without a transparent colour")
        << cleared << GifBrowserCopy::Result::written << QList<int> {all, 0};
    // The first frame covers half the screen and names no transparent colour.
    QTest::newRow("a first frame smaller than the screen")
        << GifBlocks::write(screen,
                            {GifBlocks::filled(QRect(0, 0, 8, 8), 1, 20), GifBlocks::filled(QRect(8, 0, 4, 4), 2, 20)})
        << GifBrowserCopy::Result::written << QList<int> {all / 2, all / 2 + 16};
    QTest::newRow("a frame right of the screen")
        << GifBlocks::write(screen,
                            {GifBlocks::filled(QRect(QPoint(0, 0), screen), 1, 20),
                             GifBlocks::filled(QRect(16, 0, 4, 4), 2, 20), GifBlocks::filled(QRect(0, 0, 4, 4), 3, 20)})
        << GifBrowserCopy::Result::written << QList<int> {all, all, all};
    // Nothing on the screen at all: no picture to keep, and ffmpeg says so.
    QTest::newRow("every frame outside the screen") << GifBlocks::write(
        screen, {GifBlocks::filled(QRect(0, 8, 4, 4), 1, 20), GifBlocks::filled(QRect(20, 0, 4, 4), 2, 20)})
                                                    << GifBrowserCopy::Result::unneeded << QList<int> {};
    // Every one of the 256 indices drawn: none is left to name transparent.
    GifBlocks::Image every = GifBlocks::filled(QRect(0, 0, 16, 16), 1, 20, 2);
    for (int i = 0; i < 256; ++i)
        every.pixels[i] = char(i);
    QTest::newRow("a cleared frame that uses every index")
        << GifBlocks::write({16, 16}, {every, GifBlocks::filled(QRect(0, 0, 4, 4), 1, 20)})
        << GifBrowserCopy::Result::unneeded << QList<int> {256, 256};
}

void TestGifBrowserCopy::copiesWhereFFmpegComposesOtherwise()
{
    QFETCH(QByteArray, bytes);
    QFETCH(GifBrowserCopy::Result, result);
    QFETCH(QList<int>, shownPixels);
    const QString input = m_dir.filePath("in.gif");
    const QString copy = m_dir.filePath("copy.gif");
    QFile::remove(copy);
    QVERIFY(Fixtures::writeFile(input, bytes));

    QCOMPARE(GifBrowserCopy::write(input, copy), result);
    QCOMPARE(QFileInfo::exists(copy), result == GifBrowserCopy::Result::written);
    QCOMPARE(Fixtures::readFile(input), bytes);
    if (shownPixels.isEmpty())
        return;
    const QString read = result == GifBrowserCopy::Result::written ? copy : input;
    const QImage first(read);
    const QList<QByteArray> frames = ffmpegAlpha(read, first.size());
    QCOMPARE(frames.size(), shownPixels.size());
    for (qsizetype i = 0; i < frames.size(); ++i)
        QCOMPARE(int(frames.at(i).size() - frames.at(i).count('\0')), shownPixels.at(i));
}

// Cut anywhere, the file is read up to the cut and what follows the last change
// is copied as it is.
void TestGifBrowserCopy::cutFilesAreReadUpToTheCut()
{
    QByteArray whole = GifBlocks::write({16, 8}, wholeFrames({16, 8}, {1, 2, 3}, 2));
    const QString input = m_dir.filePath("cut.gif");
    const QString copy = m_dir.filePath("cut copy.gif");
    for (qsizetype size = 0; size <= whole.size(); ++size) {
        const QByteArray bytes = whole.left(size);
        QVERIFY(Fixtures::writeFile(input, bytes));
        QFile::remove(copy);
        const GifBrowserCopy::Result result = GifBrowserCopy::write(input, copy);
        QVERIFY(result != GifBrowserCopy::Result::failed);
        if (result == GifBrowserCopy::Result::written) {
            const QByteArray written = Fixtures::readFile(copy);
            QVERIFY2(written.size() >= bytes.size() && written.endsWith(bytes.right(4)),
                     qPrintable(QString::number(size)));
        }
    }
}

QTEST_GUILESS_MAIN(TestGifBrowserCopy)
#include "tst_gifbrowsercopy.moc"
