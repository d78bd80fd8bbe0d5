#include "platform/integrity/videointegrity.h"
#include "support/fixtures.h"
#include "support/videosamples.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <bit>
#include <functional>

// The container readers against what a crafted or odd file may state: sizes
// near the top of their range, sizes that cannot be true, floods of tiny
// elements, and tracks indexed each on their own. Real files made by ffmpeg,
// their bytes then patched.
class TestStructureReaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void craftedSizesAreWeighedAgainstTheFile_data();
    void craftedSizesAreWeighedAgainstTheFile();
    void sizesThatCannotBeTrueAreNotStated_data();
    void sizesThatCannotBeTrueAreNotStated();
    void floodsOfElements_data();
    void floodsOfElements();
    void aCancelEndsAFloodsCheck_data();
    void aCancelEndsAFloodsCheck();
    void eachTrackIsHeldToItsOwnIndex_data();
    void eachTrackIsHeldToItsOwnIndex();

private:
    // A copy of a sample (its bytes patched, then the first `share` of them kept).
    QString variant(const QString &sample,
                    const QString &name,
                    const std::function<bool(QByteArray &)> &patch,
                    double share = 1);

    QTemporaryDir m_dir;
};

Q_DECLARE_METATYPE(std::optional<VideoCut::Missing>)
Q_DECLARE_METATYPE(std::function<bool(QByteArray &)>)

namespace {

const QStringList kH264 {"-c:v", "libx264", "-preset", "ultrafast", "-g", "10", "-c:a", "aac", "-b:a", "32k"};

QStringList sources(double seconds)
{
    return {"-nostdin", "-loglevel", "error", "-y",
            "-f",       "lavfi",     "-i",    QString("testsrc=size=160x120:rate=10:duration=%1").arg(seconds),
            "-f",       "lavfi",     "-i",    QString("sine=frequency=440:duration=%1").arg(seconds)};
}

// The field of `width` bytes at `offset` from where `marker` first appears, set to `value`.
bool setAfter(QByteArray &bytes, const QByteArray &marker, qsizetype offset, quint64 value, bool bigEndian, int width)
{
    const qsizetype at = bytes.indexOf(marker);
    if (at < 0 || at + offset + width > bytes.size())
        return false;
    for (int i = 0; i < width; ++i) {
        const int shift = 8 * (bigEndian ? width - 1 - i : i);
        bytes[at + offset + i] = char(quint8(value >> shift));
    }
    return true;
}

const QByteArray kAsfHeader = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");
const QByteArray kAsfData = QByteArray::fromHex("3626b2758e66cf11a6d900aa0062ce6c");
const QByteArray kMatroskaSegment = QByteArray::fromHex("18538067");

// `count` elements of `element` after the file's bytes.
std::function<bool(QByteArray &)> flooded(const QByteArray &element, int count)
{
    return [element, count](QByteArray &bytes) {
        bytes.append(element.repeated(count));
        return true;
    };
}

} // namespace

void TestStructureReaders::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const VideoSamples::Sample &sample : VideoSamples::cuttable()) {
        if (QStringList {"front.mp4", "clip.avi", "clip.mkv", "live.webm", "clip.flv", "clip.wmv"}.contains(
                sample.name))
            QVERIFY(!VideoSamples::make(m_dir.path(), sample).isEmpty());
    }
    // Fragments a second long, each track's 'sidx' before them: the tracks'
    // fragments shared (one 'moof' for both), or each track's in its own.
    const QMap<QString, QString> fragmented {{"shared-sidx.mp4", "frag_keyframe+empty_moov+global_sidx"},
                                             {"track-sidx.mp4", "frag_keyframe+separate_moof+global_sidx"}};
    for (auto it = fragmented.cbegin(); it != fragmented.cend(); ++it)
        QVERIFY(Fixtures::run(
            "ffmpeg",
            sources(6) + kH264
                + QStringList {"-frag_duration", "1000000", "-movflags", it.value(), m_dir.filePath(it.key())}));
}

QString TestStructureReaders::variant(const QString &sample,
                                      const QString &name,
                                      const std::function<bool(QByteArray &)> &patch,
                                      double share)
{
    QByteArray bytes = Fixtures::readFile(m_dir.filePath(sample));
    if (bytes.isEmpty() || !patch(bytes))
        return {};
    bytes.truncate(qsizetype(bytes.size() * share));
    const QString path = m_dir.filePath(name);
    return Fixtures::writeFile(path, bytes) ? path : QString();
}

void TestStructureReaders::craftedSizesAreWeighedAgainstTheFile_data()
{
    // The sample, how it is patched, the share of it kept, and what it lacks (none: any cut).
    QTest::addColumn<QString>("sample");
    QTest::addColumn<std::function<bool(QByteArray &)>>("patch");
    QTest::addColumn<double>("share");
    QTest::addColumn<std::optional<VideoCut::Missing>>("missing");
    const std::optional<VideoCut::Missing> any;
    constexpr quint64 kTopSigned = 0x7FFFFFFFFFFFFFFF;
    constexpr quint64 kAllOnes = ~quint64(0);
    const auto set = [](const QByteArray &marker, qsizetype offset, quint64 value, bool bigEndian, int width) {
        return [=](QByteArray &bytes) { return setAfter(bytes, marker, offset, value, bigEndian, width); };
    };
    // The header's end and the data object's start, added, pass the top of a signed number.
    QTest::newRow("ASF header stating 2^63-1, cut at 60 %")
        << "clip.wmv" << std::function(set(kAsfHeader, 16, kTopSigned, false, 8)) << 0.6 << any;
    QTest::newRow("ASF header stating 2^63-1, whole")
        << "clip.wmv" << std::function(set(kAsfHeader, 16, kTopSigned, false, 8)) << 1.0
        << std::optional(VideoCut::Missing::section);
    // The data object's start plus its size, likewise: its packets are counted.
    QTest::newRow("ASF data stating 2^64-1, cut at 60 %")
        << "clip.wmv" << std::function(set(kAsfData, 16, kAllOnes, false, 8)) << 0.6
        << std::optional(VideoCut::Missing::dataPackets);
    QTest::newRow("ASF data stating 2^63-1, cut at 60 %")
        << "clip.wmv" << std::function(set(kAsfData, 16, kTopSigned, false, 8)) << 0.6
        << std::optional(VideoCut::Missing::dataPackets);
    QTest::newRow("ASF data stating 2^63-1, whole")
        << "clip.wmv" << std::function(set(kAsfData, 16, kTopSigned, false, 8)) << 1.0
        << std::optional(VideoCut::Missing::section);
    // A 'sidx' whose fragments start 2^63-1 bytes after it: none of them is in the file.
    QTest::newRow("MP4 sidx first offset 2^63-1")
        << "shared-sidx.mp4" << std::function(set("sidx", 4 + 20, kTopSigned, true, 8)) << 1.0
        << std::optional(VideoCut::Missing::fragments);
    QTest::newRow("MP4 sidx first offset 2^64-1")
        << "shared-sidx.mp4" << std::function(set("sidx", 4 + 20, kAllOnes, true, 8)) << 1.0
        << std::optional(VideoCut::Missing::fragments);
    // Matroska's largest size, 2^56-2, on the segment.
    QTest::newRow("Matroska segment stating 2^56-2, cut at 60 %")
        << "clip.mkv" << std::function(set(kMatroskaSegment, 4, 0x01FFFFFFFFFFFFFE, true, 8)) << 0.6 << any;
    QTest::newRow("AVI RIFF stating 4 GiB, whole") << "clip.avi" << std::function(set("RIFF", 4, 0xFFFFFFFE, false, 4))
                                                   << 1.0 << std::optional(VideoCut::Missing::section);
}

// Every size a file states is weighed against the file's length before it is
// added to anything: one near the top of its range is a part past the end, never
// a wrapped number that lands inside the file.
void TestStructureReaders::craftedSizesAreWeighedAgainstTheFile()
{
    QFETCH(QString, sample);
    QFETCH(std::function<bool(QByteArray &)>, patch);
    QFETCH(double, share);
    QFETCH(std::optional<VideoCut::Missing>, missing);
    const QString path = variant(sample, "crafted-" + sample, patch, share);
    QVERIFY(!path.isEmpty());
    const std::optional<VideoCut> cut = VideoIntegrity::check(path);
    QVERIFY(cut);
    if (missing)
        QCOMPARE(cut->missing, *missing);
}

void TestStructureReaders::sizesThatCannotBeTrueAreNotStated_data()
{
    QTest::addColumn<double>("statedSize");
    QTest::addColumn<double>("share");
    QTest::addColumn<std::optional<VideoCut::Missing>>("missing");
    const std::optional<VideoCut::Missing> whole;
    QTest::newRow("1 byte, cut at 60 %") << 1.0 << 0.6 << std::optional(VideoCut::Missing::tag);
    QTest::newRow("1 byte, whole") << 1.0 << 1.0 << whole;
    QTest::newRow("100 bytes, cut at 60 %") << 100.0 << 0.6 << std::optional(VideoCut::Missing::tag);
    QTest::newRow("100 bytes, whole") << 100.0 << 1.0 << whole;
}

// An FLV whose 'onMetaData' states a size smaller than the tag it is written in
// states none: the last tag decides.
void TestStructureReaders::sizesThatCannotBeTrueAreNotStated()
{
    QFETCH(double, statedSize);
    QFETCH(double, share);
    QFETCH(std::optional<VideoCut::Missing>, missing);
    const QString path = variant(
        "clip.flv", "stated-size.flv",
        [statedSize](QByteArray &bytes) {
            return setAfter(bytes, "filesize", 9, std::bit_cast<quint64>(statedSize), true, 8);
        },
        share);
    QVERIFY(!path.isEmpty());
    const std::optional<VideoCut> cut = VideoIntegrity::check(path);
    QCOMPARE(cut.has_value(), missing.has_value());
    if (missing)
        QCOMPARE(cut->missing, *missing);
}

void TestStructureReaders::floodsOfElements_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("count");
    // Two-byte Voids after a live Matroska's last cluster, of unknown size: its children.
    QTest::newRow("Matroska Voids") << "live.webm" << QByteArray::fromHex("EC80") << 1000000;
    QTest::newRow("MP4 free boxes") << "front.mp4" << QByteArray::fromHex("0000000866726565") << 250000;
    QTest::newRow("MP4 empty fragments") << "front.mp4" << QByteArray::fromHex("000000086D6F6F66") << 250000;
    QTest::newRow("MP4 empty fragments after track indexes")
        << "shared-sidx.mp4" << QByteArray::fromHex("000000086D6F6F66") << 250000;
}

// A whole file followed by a flood of elements that state nothing missing is
// whole, and so is one that ends inside the flood where an element does.
void TestStructureReaders::floodsOfElements()
{
    QFETCH(QString, sample);
    QFETCH(QByteArray, element);
    QFETCH(int, count);
    const QString path = variant(sample, "flood-" + sample, flooded(element, count));
    QVERIFY(!path.isEmpty());
    const VideoIntegrity::Outcome outcome = VideoIntegrity::checkCancellable(path, [] { return false; });
    QVERIFY(!outcome.cancelled);
    QVERIFY(!outcome.cut);
    // Through a window: each byte read once or so, not a read an element.
    QVERIFY2(outcome.bytesRead <= 2 * QFileInfo(path).size(), qPrintable(QString::number(outcome.bytesRead)));
}

void TestStructureReaders::aCancelEndsAFloodsCheck_data()
{
    floodsOfElements_data();
}

// The cancel is asked between elements: once it says so, the check ends having
// read a window or two, and says it was cancelled rather than giving a verdict.
void TestStructureReaders::aCancelEndsAFloodsCheck()
{
    QFETCH(QString, sample);
    QFETCH(QByteArray, element);
    QFETCH(int, count);
    const QString path = variant(sample, "flood-" + sample, flooded(element, count));
    QVERIFY(!path.isEmpty());
    for (const int answeredNo : {0, 3}) {
        int asked = 0;
        const VideoIntegrity::Outcome outcome
            = VideoIntegrity::checkCancellable(path, [&asked, answeredNo] { return asked++ >= answeredNo; });
        QVERIFY(outcome.cancelled);
        QVERIFY(!outcome.cut);
        QVERIFY(asked > answeredNo);
        QVERIFY2(outcome.bytesRead < QFileInfo(path).size() / 10, qPrintable(QString::number(outcome.bytesRead)));
    }
}

void TestStructureReaders::eachTrackIsHeldToItsOwnIndex_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("fragmentsLeft"); // from the end; 0: whole
    QTest::addColumn<bool>("cut");
    QTest::newRow("own fragments, whole") << "track-sidx.mp4" << 0 << false;
    QTest::newRow("own fragments, before the last") << "track-sidx.mp4" << 1 << true;
    QTest::newRow("own fragments, before the last two") << "track-sidx.mp4" << 2 << true;
    QTest::newRow("shared fragments, whole") << "shared-sidx.mp4" << 0 << false;
    QTest::newRow("shared fragments, before the last") << "shared-sidx.mp4" << 1 << true;
}

// ffmpeg gives each track its own 'sidx' and adds up only that track's
// fragments, as if nothing lay between them: the reach of the sizes says little
// when each track's fragments are apart. Cut before its last fragments, the file
// lacks fragments of a track its index lists.
void TestStructureReaders::eachTrackIsHeldToItsOwnIndex()
{
    QFETCH(QString, sample);
    QFETCH(int, fragmentsLeft);
    QFETCH(bool, cut);
    const QString path = variant(sample, "indexed-" + sample, [fragmentsLeft](QByteArray &bytes) {
        // Where the chosen fragment from the end starts: 'mfra' and all after it go.
        qsizetype at = bytes.size();
        for (int i = 0; i < fragmentsLeft; ++i) {
            at = bytes.lastIndexOf("moof", at - 1) - 4;
            if (at < 0)
                return false;
        }
        if (fragmentsLeft > 0)
            bytes.truncate(at);
        return true;
    });
    QVERIFY(!path.isEmpty());
    const std::optional<VideoCut> found = VideoIntegrity::check(path);
    QCOMPARE(found.has_value(), cut);
    if (!cut)
        return;
    QCOMPARE(found->missing, VideoCut::Missing::fragments);
    QVERIFY(found->dataEndSeconds && found->statedSeconds);
    QVERIFY2(*found->dataEndSeconds < *found->statedSeconds - 0.1,
             qPrintable(QString("at %1 of %2").arg(*found->dataEndSeconds).arg(*found->statedSeconds)));
    QVERIFY2(std::abs(*found->statedSeconds - 6) < 0.5, qPrintable(QString::number(*found->statedSeconds)));
}

QTEST_GUILESS_MAIN(TestStructureReaders)
#include "tst_structurereaders.moc"
