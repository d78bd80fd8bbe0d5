#include "platform/giftiming.h"

#include "support/fixtures.h"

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

QTEST_GUILESS_MAIN(TestGifTiming)
#include "tst_giftiming.moc"
