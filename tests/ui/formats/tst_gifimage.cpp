#include "platform/readerclient.h"
#include "support/childprocesses.h"
#include "support/fixtures.h"
#include "support/gifblocks.h"
#include "ui/formats/gifimage.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {

int readersRunning()
{
    int readers = 0;
    for (const ProcessEntry &child : descendantsOf(::getpid())) {
        if (child.name.startsWith("tidalbyte-reade") && stillRuns(child))
            ++readers;
    }
    return readers;
}

// A GIF of `frames` one-pixel images on a canvas of 7000 × 7000 pixels: each
// frame is the whole canvas composed again and scaled to the view.
QString bigCanvasGif(const QString &dir, int frames, int side = 7000)
{
    QList<GifBlocks::Image> images;
    for (int index = 0; index < frames; ++index)
        images << GifBlocks::filled(QRect(0, 0, 1, 1), 1 + index % 2, 2);
    const QString path = QDir(dir).filePath("canvas.gif");
    return Fixtures::writeFile(path, GifBlocks::write({side, side}, images)) ? path : QString();
}

} // namespace

// A GIF plays in its view from a reader process: the frames come scaled to the
// view, the loops are the file's, a file that does not play shows the icon with
// the program alive, and a view that goes ends the reader it plays from.
class TestGIFImage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void playsItsFramesAsOftenAsTheFileSays_data();
    void playsItsFramesAsOftenAsTheFileSays();
    void aFileThatDoesNotPlayShowsTheIcon_data();
    void aFileThatDoesNotPlayShowsTheIcon();
    void closingTheViewEndsItsReader();

private:
    QTemporaryDir m_dir;
};

void TestGIFImage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ReaderClient::forwards());
}

void TestGIFImage::cleanup()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds);
}

void TestGIFImage::playsItsFramesAsOftenAsTheFileSays_data()
{
    QTest::addColumn<int>("loop");
    QTest::addColumn<int>("shown");
    // ffmpeg's -loop: -1 writes no loop block, N repeats N times after the first play.
    QTest::newRow("no loop block: once") << -1 << 3;
    QTest::newRow("two repeats: three times") << 2 << 9;
}

void TestGIFImage::playsItsFramesAsOftenAsTheFileSays()
{
    QFETCH(int, loop);
    QFETCH(int, shown);
    const QString gif = m_dir.filePath(QString("loop%1.gif").arg(loop));
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=10",
                           "-frames:v", "3", "-loop", QString::number(loop), gif}));
    GIFImage view(QUrl::fromLocalFile(gif));
    QList<QImage> frames;
    connect(&view, &GIFImage::frameShown, this, [&] { frames << view.currentFrame(); });
    view.resize(160, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.gifSize(), QSize(320, 240));
    QTRY_COMPARE_WITH_TIMEOUT(frames.size(), shown, 15000);
    // Scaled in the reader: no frame crossed at the GIF's own size.
    for (const QImage &frame : std::as_const(frames))
        QVERIFY(frame.width() <= 160 * view.devicePixelRatio() && frame.height() <= 120 * view.devicePixelRatio());
    QVERIFY(frames.at(0) != frames.at(1));
    QVERIFY(frames.at(1) != frames.at(2));
    // Then it stays on its last frame.
    QTest::qWait(1000);
    QCOMPARE(frames.size(), shown);
    QVERIFY(!view.showsIcon());
}

void TestGIFImage::aFileThatDoesNotPlayShowsTheIcon_data()
{
    QTest::addColumn<QString>("trap");
    QTest::newRow("each frame a 7000 × 7000 canvas: the reader's time runs out") << "canvas";
    QTest::newRow("a screen past the decode bound") << "screen";
}

void TestGIFImage::aFileThatDoesNotPlayShowsTheIcon()
{
    QFETCH(QString, trap);
    // A short processor budget ends the reader on the canvas within seconds.
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    QString path;
    if (trap == "canvas") {
        path = bigCanvasGif(m_dir.path(), 2000);
    } else {
        path = m_dir.filePath("screen.gif");
        if (!Fixtures::writeFile(path, GifBlocks::write({60000, 60000}, {GifBlocks::filled({0, 0, 1, 1}, 1)})))
            path.clear();
    }
    QVERIFY(!path.isEmpty());
    GIFImage view(QUrl::fromLocalFile(path));
    view.resize(200, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY_WITH_TIMEOUT(view.showsIcon(), 30000);
    QVERIFY(view.currentFrame().isNull());
    // The icon is drawn in place of the frames, in the middle of the view.
    const QImage drawn = view.grab().toImage();
    const QRgb background = drawn.pixel(2, 2);
    bool inked = false;
    for (int y = 70; y < 130 && !inked; ++y) {
        for (int x = 70; x < 130 && !inked; ++x)
            inked = drawn.pixel(x, y) != background;
    }
    QVERIFY(inked);

    // The next GIF plays.
    const QString next = Fixtures::makeAnimatedGif(m_dir.path(), "next.gif", {40, 30}, 3);
    QVERIFY(!next.isEmpty());
    GIFImage other(QUrl::fromLocalFile(next));
    other.resize(40, 30);
    other.show();
    QTRY_VERIFY_WITH_TIMEOUT(other.framesShown() >= 2, 15000);
}

void TestGIFImage::closingTheViewEndsItsReader()
{
    // Only the view's going can end this reader before the test's own time runs out.
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 3600);
    // Small enough for a window's share of the readers' memory, large enough to take long.
    const QString path = bigCanvasGif(m_dir.path(), 2000, 4000);
    QVERIFY(!path.isEmpty());
    ReaderClient::endIdleReaders();
    QTRY_COMPARE(readersRunning(), 0);
    auto view = std::make_unique<GIFImage>(QUrl::fromLocalFile(path));
    view->resize(200, 200);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // Its first frame came; the reader composes the next ones.
    QTRY_VERIFY_WITH_TIMEOUT(view->framesShown() >= 1, 30000);
    QCOMPARE(readersRunning(), 1);
    QElapsedTimer ended;
    ended.start();
    view.reset();
    QTRY_COMPARE_WITH_TIMEOUT(readersRunning(), 0, 1000);
    qInfo("the reader ended %lld ms after the view", ended.elapsed());
}

QTEST_MAIN(TestGIFImage)
#include "tst_gifimage.moc"
