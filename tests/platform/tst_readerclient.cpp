#include "platform/imagedecoder.h"
#include "platform/readerclient.h"
#include "platform/readerprocess.h"
#include "platform/readerscope.h"
#include "platform/svgdocument.h"
#include "support/childprocesses.h"
#include "support/fixtures.h"
#include "support/readertraps.h"

#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <unistd.h>

// The image libraries read in a process of their own: what they read reaches
// the caller whole, and a file that crashes one, holds it or is cancelled ends
// that one request while the test process and the next request go on.
class TestReaderClient : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsInAProcessOfItsOwn();
    void picturesArriveAsReadHere_data();
    void picturesArriveAsReadHere();
    void framesComeOneAtATimeUntilTheCallerStops();
    void drawingsAreParsedAndDrawnThere();
    void aFileThatTakesItsReaderDownEndsOneRequest_data();
    void aFileThatTakesItsReaderDownEndsOneRequest();
    void aFileThatEndedItsReaderIsNotReadAgainInTheScope();
    void cancelEndsTheRead();
    void howAReaderEndedIsTold_data();
    void howAReaderEndedIsTold();

private:
    // A small picture that any reader reads: the request after a failed one.
    bool nextFileReads();

    QTemporaryDir m_dir;
};

// Runs before each test and data row. A failure here skips the test function, so no trap file is
// read unless forwards() holds.
void TestReaderClient::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ReaderClient::forwards());
}

// Also runs after a failed check, which returns early from its test, so a budget of 2 or 3600
// seconds does not reach the next one.
void TestReaderClient::cleanup()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds);
}

// Returns a bool because QVERIFY in a helper would leave the helper and not the calling test. A
// null image has the size 0 × 0, so comparing the size covers a failed read too.
bool TestReaderClient::nextFileReads()
{
    const QString path = Fixtures::makeImage(m_dir.path(), QStringLiteral("next.png"), {40, 30});
    QString error;
    const QImage image = ImageDecoder::read(path, &error);
    if (image.size() != QSize(40, 30))
        qWarning("the next file did not read: %s", qPrintable(error));
    return image.size() == QSize(40, 30);
}

void TestReaderClient::readsInAProcessOfItsOwn()
{
    const QString path = Fixtures::makeImage(m_dir.path(), "photo.jpg", {64, 48});
    QCOMPARE(ImageDecoder::read(path).size(), QSize(64, 48));
    bool readerRuns = false;
    // The reader has to be still running after its request to be found here. The prefix has 15
    // characters, as many as Linux keeps of a process name.
    for (const ProcessEntry &child : descendantsOf(::getpid()))
        readerRuns = readerRuns || child.name.startsWith("tidalbyte-reade");
    QVERIFY(readerRuns);
}

void TestReaderClient::picturesArriveAsReadHere_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QByteArray>("format");

    // A line of 33 one-byte pixels is padded by QImage to 36 bytes, so this picture has 3 bytes a
    // line that are not pixels.
    QImage palette(33, 17, QImage::Format_Indexed8);
    // The table comes before the pixels: setPixel refuses an index that the table does not hold.
    palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < palette.height(); ++y) {
        for (int x = 0; x < palette.width(); ++x)
            palette.setPixel(x, y, uint((x + y) % 3));
    }
    QTest::newRow("palette PNG") << palette << QByteArray("png");

    // 70 pixels of one bit take 9 bytes, the last one partly used, in a line padded to 12.
    QImage mono(70, 9, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // A new QImage holds undefined pixels, and the loop below sets just a few of them.
    mono.fill(0);
    for (int x = 0; x < mono.width(); x += 3)
        mono.setPixel(x, x % mono.height(), 1);
    QTest::newRow("one-bit PNG") << mono << QByteArray("png");

    QImage rgba(31, 13, QImage::Format_ARGB32);
    rgba.fill(qRgba(10, 200, 30, 100));
    rgba.setText(QStringLiteral("Comment"), QStringLiteral("kept"));
    // About 300 dots an inch across and, below, 150 down: with two different values, a swap of the
    // axes would show.
    rgba.setDotsPerMeterX(11811);
    rgba.setDotsPerMeterY(5906);
    QTest::newRow("transparent PNG with text and density") << rgba << QByteArray("png");

    QImage deep(21, 11, QImage::Format_RGBA64);
    // These values need 16 bits: 1000 is no multiple of 257, so a trip through 8 bits a channel
    // would change it.
    deep.fill(QColor::fromRgba64(1000, 40000, 65535, 30000));
    QTest::newRow("16-bit PNG") << deep << QByteArray("png");

    QImage profiled(48, 32, QImage::Format_RGB32);
    profiled.fill(qRgb(200, 120, 40));
    profiled.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    QTest::newRow("JPEG with a colour profile") << profiled << QByteArray("jpeg");
}

// Every part of a picture the readers give crosses: its layout, its colour
// table, profile, density and text, and its pixels.
void TestReaderClient::picturesArriveAsReadHere()
{
    QFETCH(QImage, picture);
    QFETCH(QByteArray, format);
    const QString path = m_dir.filePath(QStringLiteral("picture.") + format);
    QImageWriter writer(path, format);
    QVERIFY2(writer.write(picture), qPrintable(writer.errorString()));
    // The expected picture is the file read back here, not the one that was written: JPEG loses
    // detail, and a writer may choose another pixel layout.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage here = reader.read();
    QVERIFY(!here.isNull());

    QString error;
    const QImage there = ImageDecoder::read(path, &error);
    QVERIFY2(!there.isNull(), qPrintable(error));
    QCOMPARE(there.format(), here.format());
    QCOMPARE(there.size(), here.size());
    QCOMPARE(there.colorTable(), here.colorTable());
    QCOMPARE(there.colorSpace(), here.colorSpace());
    QCOMPARE(there.dotsPerMeterX(), here.dotsPerMeterX());
    QCOMPARE(there.dotsPerMeterY(), here.dotsPerMeterY());
    QCOMPARE(there.text(), here.text());
    // Comparing two QImages leaves out density and text, which is why those have checks of their
    // own above.
    QVERIFY(there == here);
}

void TestReaderClient::framesComeOneAtATimeUntilTheCallerStops()
{
    const QString gif = Fixtures::makeAnimatedGif(m_dir.path(), "moving.gif", {40, 30}, 6);
    QVERIFY(!gif.isEmpty());
    // The callback notes this value at each frame, so a first note of -1 would mean that the count
    // came too late.
    int loops = -1;
    QList<int> loopsAtFrame;
    int taken = 0;
    QString error;
    QVERIFY2(ImageDecoder::readFrames(
                 gif, &loops,
                 [&](const QImage &frame, int) {
                     loopsAtFrame << loops;
                     // The second frame makes taken 2 and returns false, which stops the reading
                     // without making it a failure. A frame of the wrong size stops it before it
                     // is counted.
                     return frame.size() == QSize(40, 30) && ++taken < 2;
                 },
                 &error),
             qPrintable(error));
    QCOMPARE(taken, 2);
    // The loop count is known before the first frame.
    QCOMPARE(loopsAtFrame.size(), 2);
    QVERIFY(loopsAtFrame.first() >= 0);
    // The reader that was stopped half-way answers the next request.
    QCOMPARE(ImageDecoder::imageCount(gif), 6);
    taken = 0;
    // This callback does not stop the reading, so the six frames of the file have to arrive.
    QVERIFY(ImageDecoder::readFrames(
        gif, nullptr, [&](const QImage &, int) { return ++taken > 0; }, &error));
    QCOMPARE(taken, 6);
}

void TestReaderClient::drawingsAreParsedAndDrawnThere()
{
    const QString path = m_dir.filePath("shape.svg");
    QVERIFY(Fixtures::writeFile(path,
                                "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                                "<rect width='20' height='20' fill='#ff0000'/></svg>"));
    QString error;
    const auto document = SvgDocument::load(path, &error);
    QVERIFY2(document, qPrintable(error));
    QCOMPARE(document->pixelSize(), QSize(40, 20));
    // Twice the drawing's own size: the red square of 20 units then covers the left 40 of 80
    // pixels.
    const QImage drawn = document->render({80, 40}, true, &error);
    QVERIFY2(!drawn.isNull(), qPrintable(error));
    QCOMPARE(drawn.size(), QSize(80, 40));
    QCOMPARE(drawn.pixel(10, 20), qRgb(255, 0, 0));
    // Pixel 70 lies outside the square; it has to come out as opaque white and not as transparent.
    QCOMPARE(drawn.pixel(70, 20), qRgb(255, 255, 255));
}

void TestReaderClient::aFileThatTakesItsReaderDownEndsOneRequest_data()
{
    QTest::addColumn<QString>("trap");
    // Names the ImageDecoder call that the test makes. A name it does not compare with falls
    // through to readFrames.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<ReaderStop::Reason>("reason");
    QTest::newRow("librsvg panics on a convolution of order 21") << "convolve"
                                                                 << "read" << ReaderStop::Reason::crashed;
    QTest::newRow("the same drawing, asked for its size") << "convolve"
                                                          << "pixelSize" << ReaderStop::Reason::crashed;
    QTest::newRow("the same drawing, asked whether it opens") << "convolve"
                                                              << "openingRefusal" << ReaderStop::Reason::crashed;
    QTest::newRow("libjpeg walks 65,535 scans") << "scans"
                                                << "read" << ReaderStop::Reason::timeLimit;
    QTest::newRow("libwebp composes 2,000 frames of a 7000 × 7000 canvas")
        << "canvas"
        << "readFrames" << ReaderStop::Reason::timeLimit;
}

void TestReaderClient::aFileThatTakesItsReaderDownEndsOneRequest()
{
    QFETCH(QString, trap);
    QFETCH(QString, entry);
    QFETCH(ReaderStop::Reason, reason);
    // Each file would hold its reader for minutes: a short budget keeps the test short.
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    const QString path = trap == "convolve" ? ReaderTraps::convolveSvg(m_dir.path())
        : trap == "scans"                   ? ReaderTraps::manyScanJpeg(m_dir.path())
                                            : ReaderTraps::bigCanvasWebP(m_dir.path());
    QVERIFY(!path.isEmpty());

    // Held in an optional so that the scope can be ended before the function returns. The
    // reference below is not to be used after job.reset().
    std::optional<ReaderScope> job(std::in_place);
    const ReaderScope &scope = *job;
    QString error;
    if (entry == "read") {
        QVERIFY(ImageDecoder::read(path, &error).isNull());
    } else if (entry == "pixelSize") {
        // This call has no error parameter, so error stays empty and the comparison with the
        // scope's text is left out for it.
        QCOMPARE(ImageDecoder::pixelSize(path), std::nullopt);
    } else if (entry == "openingRefusal") {
        // With no refusal the text is empty, and the comparison with the scope's text below then
        // fails.
        error = ImageDecoder::openingRefusal(path).value_or(QString());
    } else {
        int frames = 0;
        // The callback keeps asking for more, so a false result does not come from the caller
        // stopping.
        QVERIFY(!ImageDecoder::readFrames(
            path, nullptr, [&](const QImage &, int) { return ++frames > 0; }, &error));
    }
    // Checked first because the lines below dereference the optional.
    QVERIFY(scope.stop());
    QCOMPARE(scope.stop()->reason, reason);
    QCOMPARE(scope.stop()->path, path);
    if (entry != "pixelSize")
        QCOMPARE(error, scope.stop()->text());
    // The message begins with the file's name in curly quotes, without its directory.
    QVERIFY(error.isEmpty() || error.startsWith(QStringLiteral("“%1”").arg(QFileInfo(path).fileName())));
    // The next job: this one's reading may be over with the time its file took.
    job.reset();
    QVERIFY(nextFileReads());
}

void TestReaderClient::aFileThatEndedItsReaderIsNotReadAgainInTheScope()
{
    const QString path = ReaderTraps::convolveSvg(m_dir.path());
    QVERIFY(!path.isEmpty());
    // One scope spans both reads: the stop noted in the first is what must answer the second.
    const ReaderScope scope;
    QCOMPARE(ImageDecoder::pixelSize(path), std::nullopt);
    QVERIFY(scope.stop());
    // Process ids are collected rather than counted, so a reader that replaced another would show
    // as well.
    const auto readersNow = [] {
        QList<qint64> pids;
        for (const ProcessEntry &child : descendantsOf(::getpid()))
            pids << child.pid;
        return pids;
    };
    const QList<qint64> before = readersNow();
    QString error;
    QVERIFY(ImageDecoder::read(path, &error).isNull());
    QCOMPARE(error, scope.stop()->text());
    // No reader was started for it.
    QCOMPARE(readersNow(), before);
}

void TestReaderClient::cancelEndsTheRead()
{
    // Only the cancel can end this read before the test's own time runs out.
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 3600);
    const QString path = ReaderTraps::manyScanJpeg(m_dir.path());
    QVERIFY(!path.isEmpty());
    std::atomic_bool cancel = false;
    std::atomic_bool started = false;
    QFuture<std::optional<ReaderStop>> read = QtConcurrent::run([&] {
        // The read below gets neither flag nor scope as an argument; the scope alive around it
        // brings the cancel to it.
        const ReaderScope scope(&cancel);
        started = true;
        ImageDecoder::read(path);
        // Returned by value, since the scope ends with this function.
        return scope.stop();
    });
    QTRY_VERIFY(started.load());
    // The flag is set just before the read begins; the pause gives the request time to reach its
    // reader, so that the cancel meets a read under way.
    QTest::qWait(300);
    cancel = true;
    // Waits longer than the five seconds QTRY_VERIFY allows by default.
    QTRY_VERIFY_WITH_TIMEOUT(read.isFinished(), 60000);
    QVERIFY(read.result());
    QCOMPARE(read.result()->reason, ReaderStop::Reason::cancelled);
    QVERIFY(nextFileReads());
}

void TestReaderClient::howAReaderEndedIsTold_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<ReaderStop::Reason>("reason");
    QTest::newRow("its out-of-memory status") << QByteArray("exit 86") << ReaderStop::Reason::memoryLimit;
    QTest::newRow("its processor time limit") << QByteArray("kill -XCPU $$") << ReaderStop::Reason::timeLimit;
    QTest::newRow("an abort") << QByteArray("kill -ABRT $$") << ReaderStop::Reason::crashed;
    QTest::newRow("a fault") << QByteArray("kill -SEGV $$") << ReaderStop::Reason::crashed;
    // Even a status of success counts as a crash when the request was left unanswered.
    QTest::newRow("an exit in the middle of a request") << QByteArray("exit 0") << ReaderStop::Reason::crashed;
}

// Stand-ins that take the first message and end as a reader can: the reason
// comes from how the process ended, which the kill that reaps it leaves alone.
void TestReaderClient::howAReaderEndedIsTold()
{
    QFETCH(QByteArray, end);
    QFETCH(ReaderStop::Reason, reason);
    const QString program = m_dir.filePath("stand-in-reader");
    // The script takes the message from descriptor 3 and discards it, then runs the row's command
    // as its last act.
    QVERIFY(Fixtures::writeFile(program, "#!/bin/sh\nhead -c 9 <&3 >/dev/null\n" + end + "\n"));
    // A newly written file is not executable, and the script is started as a program by its path.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QString error;
    const auto reader = ReaderProcess::start(program, 0, "hello", &error);
    QVERIFY2(reader, qPrintable(error));
    QByteArray answer;
    const ReaderChannel::Status status = reader->channel().receive(&answer);
    QCOMPARE(status, ReaderChannel::Status::closed);
    // The channel's status is closed in each row, so the differing reasons have to come from how
    // the process ended.
    QCOMPARE(reader->end(status), reason);
}

QTEST_GUILESS_MAIN(TestReaderClient)
#include "tst_readerclient.moc"
