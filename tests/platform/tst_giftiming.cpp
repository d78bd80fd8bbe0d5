#include "platform/giftiming.h"

#include "support/fixtures.h"
#include "support/gifplayback.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A comment extension whose blocks bring `bytes` to `size` bytes in all, so that what
// follows it ends the file exactly at a page boundary of the mapping.
QByteArray paddedTo(QByteArray bytes, qsizetype size, const QByteArray &tail)
{
    bytes.append("\x21\xFE", 2);
    qsizetype left = size - bytes.size() - 1 - tail.size(); // for blocks: a length byte and data each
    while (left > 0) {
        qsizetype block = std::min<qsizetype>(left - 1, 255);
        if (left - (block + 1) == 1) // a single byte left over could make no block
            --block;
        bytes.append(char(block)).append(QByteArray(block, 'x'));
        left -= block + 1;
    }
    bytes.append('\0');
    return bytes + tail;
}

} // namespace

// The delays and loop count read from a GIF's blocks, on files that end anywhere.
class TestGifTiming : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cutFilesReadWhatIsThere_data();
    void cutFilesReadWhatIsThere();
    void rewriteSetsDelaysAndLoops_data();
    void rewriteSetsDelaysAndLoops();
    void rewriteRefusesWhatItCannotTime_data();
    void rewriteRefusesWhatItCannotTime();

private:
    QTemporaryDir m_dir;
    QByteArray m_whole;
};

void TestGifTiming::initTestCase()
{
    const QString path = m_dir.filePath("uneven.gif");
    // Two frames held 1 s and 0.1 s, played three times (a loop block of 2).
    QVERIFY(Fixtures::run(
        "convert", {"-size", "32x24", "-delay", "100", "xc:red", "-delay", "10", "xc:blue", "-loop", "3", path}));
    m_whole = Fixtures::readFile(path);
    QVERIFY(m_whole.endsWith('\x3B'));
}

void TestGifTiming::cutFilesReadWhatIsThere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("size"); // where the file must end, or 0
    const QByteArray frames = m_whole.chopped(1); // every frame, without the trailer
    QTest::newRow("whole") << m_whole << qsizetype(0);
    QTest::newRow("no trailer") << frames << qsizetype(0);
    // A size byte read past the end must not become a length: the file ends on a
    // page boundary, where the next byte is no longer mapped.
    for (const qsizetype size : {qsizetype(4096), qsizetype(8192)}) {
        QTest::addRow("ends after a control block's label, %lld bytes", qlonglong(size))
            << paddedTo(frames, size, QByteArray("\x21\xF9", 2)) << size;
        QTest::addRow("ends after an application block's label, %lld bytes", qlonglong(size))
            << paddedTo(frames, size, QByteArray("\x21\xFF", 2)) << size;
        QTest::addRow("ends after an application block's name, %lld bytes", qlonglong(size))
            << paddedTo(frames, size, QByteArray("\x21\xFF\x0BNETSCAPE2.0", 14)) << size;
        QTest::addRow("ends after an image's colour table flag, %lld bytes", qlonglong(size))
            << paddedTo(frames, size, QByteArray("\x2C\0\0\0\0\x20\0\x18\0", 9)) << size;
    }
}

void TestGifTiming::cutFilesReadWhatIsThere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, size);
    if (size > 0)
        QCOMPARE(bytes.size(), size);
    const QString path = m_dir.filePath("cut.gif");
    QVERIFY(Fixtures::writeFile(path, bytes));
    const std::optional<GifTiming> timing = GifTiming::read(path);
    QVERIFY(timing.has_value());
    // The two whole frames keep their delays; a frame cut in its descriptor is counted
    // or not, but states no delay of its own.
    QVERIFY(timing->delays.size() >= 2);
    QCOMPARE(timing->delays.mid(0, 2), QList<int>({100, 10}));
    QCOMPARE(timing->loopCount, std::optional<int>(2));
}

Q_DECLARE_METATYPE(std::optional<int>)

void TestGifTiming::rewriteSetsDelaysAndLoops_data()
{
    QTest::addColumn<QString>("loopOption"); // ImageMagick's "-loop": plays, 0 for ever
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<std::optional<int>>("loopCount");
    // The largest count a block holds, which gifski leaves out.
    QTest::newRow("no block gets 65535") << "1" << QList<int> {300, 7} << std::optional<int>(65535);
    QTest::newRow("block of 2 becomes for ever") << "3" << QList<int> {0, 65535} << std::optional<int>(0);
    QTest::newRow("block goes") << "0" << QList<int> {2, 1} << std::optional<int>();
    // A frame held longer than a field holds becomes as many frames as it takes.
    QTest::newRow("a delay beyond a field") << "0" << QList<int> {70000, 5} << std::optional<int>(1);
    QTest::newRow("delays of several fields") << "0" << QList<int> {7, 200000} << std::optional<int>();
}

// The delays and the loop block written into a GIF, read back by Qt's reader
// and by ours; the pictures stay as they were.
void TestGifTiming::rewriteSetsDelaysAndLoops()
{
    QFETCH(QString, loopOption);
    QFETCH(QList<int>, delays);
    QFETCH(std::optional<int>, loopCount);
    const QString path = m_dir.filePath("rewritten.gif");
    QVERIFY(Fixtures::run(
        "convert", {"-size", "32x24", "-delay", "10", "xc:red", "-delay", "10", "xc:blue", "-loop", loopOption, path}));
    const QList<GifPlayback::Frame> before = GifPlayback::frames(path);
    QCOMPARE(before.size(), 2);

    GifTiming timing;
    timing.delays = delays;
    timing.loopCount = loopCount;
    QVERIFY(GifTiming::rewrite(path, timing));

    // Each frame as often as its delay needs fields, the time shared out evenly.
    QList<int> held;
    QList<int> shownAs;
    for (int i = 0; i < 2; ++i) {
        const int copies = std::max((delays.at(i) + 65534) / 65535, 1);
        for (int copy = 0; copy < copies; ++copy) {
            held << delays.at(i) / copies + (copy < delays.at(i) % copies ? 1 : 0);
            shownAs << i;
        }
    }
    const std::optional<GifTiming> read = GifTiming::read(path);
    QVERIFY(read);
    QCOMPARE(read->delays, held);
    QCOMPARE(read->loopCount, loopCount);
    QCOMPARE(GifPlayback::loopCount(path), loopCount);
    const QList<GifPlayback::Frame> after = GifPlayback::frames(path);
    QCOMPARE(after.size(), held.size());
    for (int i = 0; i < held.size(); ++i) {
        QCOMPARE(after.at(i).image, before.at(shownAs.at(i)).image);
        QCOMPARE(after.at(i).ms, GifTiming::shownDelay(held.at(i)) * 10);
    }
}

void TestGifTiming::rewriteRefusesWhatItCannotTime_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("delays");
    QTest::addColumn<bool>("done");
    QTest::newRow("whole") << m_whole << 2 << true;
    QTest::newRow("fewer delays than frames") << m_whole << 1 << false;
    QTest::newRow("more delays than frames") << m_whole << 3 << false;
    QTest::newRow("no trailer") << m_whole.chopped(1) << 2 << false;
    QTest::newRow("cut in the last image") << m_whole.chopped(6) << 2 << false;
    // A frame without a control block has no place for a delay.
    QByteArray uncontrolled = m_whole;
    const qsizetype control = uncontrolled.lastIndexOf(QByteArray::fromHex("21f904"));
    QVERIFY(control > 0);
    uncontrolled.remove(control, 8);
    QTest::newRow("frame without a control block") << uncontrolled << 2 << false;
    QTest::newRow("no GIF") << QByteArray("GIF00a").append(m_whole.mid(6)) << 2 << false;
}

// A file it cannot time wholly stays byte for byte as it was.
void TestGifTiming::rewriteRefusesWhatItCannotTime()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, delays);
    QFETCH(bool, done);
    const QString path = m_dir.filePath("refused.gif");
    QVERIFY(Fixtures::writeFile(path, bytes));
    GifTiming timing;
    timing.delays = QList<int>(delays, 50);
    timing.loopCount = 0;
    QCOMPARE(GifTiming::rewrite(path, timing), done);
    if (!done)
        QCOMPARE(Fixtures::readFile(path), bytes);
    else
        QCOMPARE(GifTiming::read(path)->delays, QList<int>({50, 50}));
}

QTEST_GUILESS_MAIN(TestGifTiming)
#include "tst_giftiming.moc"
