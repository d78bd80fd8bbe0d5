#include "platform/integrity/videointegrity.h"
#include "support/fixtures.h"
#include "support/videosamples.h"
#include "support/videostructures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// The in-process check of a video's container structure, on real files made by
// ffmpeg and cut as a download or copy that stopped leaves them.
class TestVideoIntegrity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeFilesAreWhole_data();
    void wholeFilesAreWhole();
    void cutFilesAreCut_data();
    void cutFilesAreCut();
    void dataPlacedPastTheEndIsACut();
    void aviHoldsTheFramesItsHeaderCounts();
    void bytesAfterTheLastBox_data();
    void bytesAfterTheLastBox();
    void otherFilesAreNotJudged_data();
    void otherFilesAreNotJudged();
    void structuresThatStateNothingMissingAreWhole_data();
    void structuresThatStateNothingMissingAreWhole();
    void structuresThatStateMoreAreCut_data();
    void structuresThatStateMoreAreCut();
    void cutsGiveOnlyTheTimesTheFileShows_data();
    void cutsGiveOnlyTheTimesTheFileShows();
    void programStreamWithFewPackHeaders_data();
    void programStreamWithFewPackHeaders();

private:
    QString cutCopy(const QString &name, double share);

    QTemporaryDir m_dir;
    QList<VideoSamples::Sample> m_cuttable;
    QStringList m_wholeStructures;
    QStringList m_cutStructures;
};

Q_DECLARE_METATYPE(VideoCut::Missing)
Q_DECLARE_METATYPE(std::optional<double>)

void TestVideoIntegrity::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cuttable = VideoSamples::cuttable() + VideoSamples::writtenLive();
    for (const VideoSamples::Sample &sample : m_cuttable + VideoSamples::loose() + QList {VideoSamples::blanked()})
        QVERIFY(!VideoSamples::make(m_dir.path(), sample).isEmpty());
    m_wholeStructures = VideoStructures::makeWhole(m_dir.path());
    m_cutStructures = VideoStructures::makeCut(m_dir.path());
    QVERIFY(!m_wholeStructures.isEmpty() && !m_cutStructures.isEmpty());
}

QString TestVideoIntegrity::cutCopy(const QString &name, double share)
{
    return VideoSamples::cutCopy(m_dir.filePath(name), share, m_dir.filePath(QString("cut-%1-").arg(share) + name));
}

void TestVideoIntegrity::wholeFilesAreWhole_data()
{
    QTest::addColumn<QString>("name");
    for (const VideoSamples::Sample &sample : m_cuttable + VideoSamples::loose() + QList {VideoSamples::blanked()})
        QTest::newRow(qPrintable(sample.name)) << sample.name;
}

void TestVideoIntegrity::wholeFilesAreWhole()
{
    QFETCH(QString, name);
    const std::optional<VideoCut> cut = VideoIntegrity::check(m_dir.filePath(name));
    // The message is made before the check: only from a cut that is there.
    if (cut)
        QFAIL(qPrintable(QString("judged cut at %1 of %2")
                             .arg(cut->dataEndSeconds.value_or(-1))
                             .arg(cut->statedSeconds.value_or(-1))));
}

void TestVideoIntegrity::cutFilesAreCut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("share");
    QTest::addColumn<bool>("timed"); // whether where the data ends, and of what length, can be known
    for (const VideoSamples::Sample &sample : m_cuttable + VideoSamples::loose()) {
        // The index, and in a remuxed AVI its empty chunks, take the last bytes rather than samples.
        const bool timed
            = sample.statesLength && sample.name != "end.mp4" && sample.shape != VideoSamples::Shape::remuxed;
        for (int percent = 5; percent < 100; percent += 10)
            QTest::addRow("%s cut at %d %%", qPrintable(sample.name), percent)
                << sample.name << percent / 100.0 << timed;
    }
}

// Where the data ends lies before the cut (the samples are spread evenly over
// the bytes, give or take the headers and a group of pictures).
void TestVideoIntegrity::cutFilesAreCut()
{
    QFETCH(QString, name);
    QFETCH(double, share);
    QFETCH(bool, timed);
    const QString path = cutCopy(name, share);
    QVERIFY(!path.isEmpty());
    const std::optional<VideoCut> cut = VideoIntegrity::check(path);
    QVERIFY(cut);
    // Containers without an index are cut in their last unit of data; an ASF
    // that counts its packets lacks some of them. The first name that fits counts.
    const QList<std::pair<QString, VideoCut::Missing>> units {
        {".ts", VideoCut::Missing::packet},      {".mts", VideoCut::Missing::packet},
        {".mpg", VideoCut::Missing::pack},       {".webm", VideoCut::Missing::cluster},
        {".flv", VideoCut::Missing::tag},        {"live.wmv", VideoCut::Missing::packet},
        {".wmv", VideoCut::Missing::dataPackets}};
    const auto unit
        = std::find_if(units.cbegin(), units.cend(), [&name](const auto &u) { return name.endsWith(u.first); });
    if (unit != units.cend())
        QCOMPARE(cut->missing, unit->second);
    if (!timed)
        return;
    const double length = 3;
    if (cut->statedSeconds)
        QVERIFY2(std::abs(*cut->statedSeconds - length) <= 0.15, qPrintable(QString::number(*cut->statedSeconds)));
    if (cut->dataEndSeconds)
        QVERIFY2(*cut->dataEndSeconds <= length * share + 1.0, qPrintable(QString::number(*cut->dataEndSeconds)));
}

// One byte short: the last sample lies past the end of the file.
void TestVideoIntegrity::dataPlacedPastTheEndIsACut()
{
    const QString path = m_dir.filePath("front.mp4");
    QByteArray bytes = Fixtures::readFile(path);
    bytes.chop(1);
    const QString shortened = m_dir.filePath("short.mp4");
    QVERIFY(Fixtures::writeFile(shortened, bytes));
    const std::optional<VideoCut> cut = VideoIntegrity::check(shortened);
    QVERIFY(cut);
    QVERIFY(cut->dataEndSeconds && cut->statedSeconds);
    QVERIFY2(*cut->dataEndSeconds > 2.5 && *cut->dataEndSeconds <= *cut->statedSeconds,
             qPrintable(QString::number(*cut->dataEndSeconds)));
}

// Every chunk inside the file, but the picture's header ('strh') counts ten
// frames more than there are.
void TestVideoIntegrity::aviHoldsTheFramesItsHeaderCounts()
{
    QByteArray bytes = Fixtures::readFile(m_dir.filePath("clip.avi"));
    const qsizetype header = bytes.indexOf("strh"); // the picture's comes first
    QVERIFY(header > 0 && bytes.mid(header + 8, 4) == "vids");
    const qsizetype length = header + 8 + 32;
    const quint32 frames = qFromLittleEndian<quint32>(bytes.constData() + length);
    qToLittleEndian<quint32>(frames + 10, bytes.data() + length);
    const QString path = m_dir.filePath("counted.avi");
    QVERIFY(Fixtures::writeFile(path, bytes));
    const std::optional<VideoCut> cut = VideoIntegrity::check(path);
    QVERIFY(cut);
    QVERIFY(cut->dataEndSeconds && cut->statedSeconds);
    QCOMPARE(qRound(*cut->statedSeconds * 10), qRound(*cut->dataEndSeconds * 10) + 10);
}

void TestVideoIntegrity::bytesAfterTheLastBox_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("cut");
    QTest::newRow("a recorder's padding") << QByteArray(64, '\xFF') << false;
    QTest::newRow("zeros") << QByteArray(64, '\0') << false;
    // A box that says it holds a kilobyte and holds 8 bytes.
    QTest::newRow("a box that goes on past the end") << QByteArray("\0\0\x04\0free", 8) + QByteArray(8, 'x') << true;
}

// After a whole MP4's last box: bytes that name no box are none of the
// container's; a box that runs past the end is a cut.
void TestVideoIntegrity::bytesAfterTheLastBox()
{
    QFETCH(QByteArray, tail);
    QFETCH(bool, cut);
    const QString path = m_dir.filePath("tail.mp4");
    QVERIFY(Fixtures::writeFile(path, Fixtures::readFile(m_dir.filePath("end.mp4")) + tail));
    QCOMPARE(VideoIntegrity::check(path).has_value(), cut);
}

void TestVideoIntegrity::otherFilesAreNotJudged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text") << QByteArray("not a video at all\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("zeros") << QByteArray(4096, '\0');
}

// The tools say what they make of files that are none of the known containers.
void TestVideoIntegrity::otherFilesAreNotJudged()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath("other.bin");
    QVERIFY(Fixtures::writeFile(path, bytes));
    QVERIFY(!VideoIntegrity::check(path));
    QVERIFY(!VideoIntegrity::check(m_dir.filePath("missing.mp4")));
}

void TestVideoIntegrity::structuresThatStateNothingMissingAreWhole_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : m_wholeStructures)
        QTest::newRow(qPrintable(name)) << name;
}

// Trailers after the last box, packet, index or tag, recordings stopped where a
// packet, pack, cluster, fragment or tag ends, sizes a writer to a pipe left unfilled: the
// container states nothing that is missing.
void TestVideoIntegrity::structuresThatStateNothingMissingAreWhole()
{
    QFETCH(QString, name);
    const std::optional<VideoCut> cut = VideoIntegrity::check(m_dir.filePath(name));
    if (cut)
        QFAIL(qPrintable(QString("judged cut (%1) at %2 of %3")
                             .arg(int(cut->missing))
                             .arg(cut->dataEndSeconds.value_or(-1))
                             .arg(cut->statedSeconds.value_or(-1))));
}

void TestVideoIntegrity::structuresThatStateMoreAreCut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<VideoCut::Missing>("missing");
    // The length stated, where the statement gives it and where the data ends; 0 where it does not.
    QTest::addColumn<double>("length");
    const QMap<QString, std::pair<VideoCut::Missing, double>> expected {
        {"box-after-tag.mp4", {VideoCut::Missing::section, 0}},
        {"torn-packet.ts", {VideoCut::Missing::packet, 0}},
        {"torn-packet.mts", {VideoCut::Missing::packet, 0}},
        {"piped-mid-chunk.avi", {VideoCut::Missing::section, 0}},
        {"frag-sidx-fragment-boundary.mp4", {VideoCut::Missing::fragments, 6}},
        {"frag-mehd-fragment-boundary.mp4", {VideoCut::Missing::fragments, 6}},
        {"frag-mfra-gap.mp4", {VideoCut::Missing::fragments, 0}},
        {"tag-boundary.flv", {VideoCut::Missing::size, 3}},
        {"tag-boundary-unstated-length.flv", {VideoCut::Missing::size, 0}},
        {"index-cut.wmv", {VideoCut::Missing::index, 0}},
        {"half-unstated-length.wmv", {VideoCut::Missing::dataPackets, 0}},
        {"frag-fragment-header-cut.mp4", {VideoCut::Missing::section, 0}},
        {"frag-fragment-type-cut.mp4", {VideoCut::Missing::section, 0}},
        {"frag-keyframe-fragment-header-cut.mp4", {VideoCut::Missing::section, 0}},
        {"frag-first-fragment-header-cut.mp4", {VideoCut::Missing::section, 0}},
        {"frag-first-data-cut.mp4", {VideoCut::Missing::section, 0}},
        {"frag-sidx-index-end.mp4", {VideoCut::Missing::fragments, 0}},
        {"cues-short.mkv", {VideoCut::Missing::index, 0}},
        {"tags-short.mkv", {VideoCut::Missing::section, 0}},
        {"subtitled-cut.mkv", {VideoCut::Missing::cluster, 0}},
        {"subtitled-untagged-cut.mkv", {VideoCut::Missing::cluster, 0}},
        {"last-cluster-missing.mkv", {VideoCut::Missing::section, 0}},
    };
    for (const QString &name : m_cutStructures)
        QTest::newRow(qPrintable(name)) << name << expected.value(name).first << expected.value(name).second;
}

// A header or packet that starts and runs past the end, fragmented MP4s whose
// 'sidx', 'mehd' or 'mfra' states fragments the file lacks, and FLVs and ASFs
// short of the size or the packets they state. The ones with a length end near
// their middle, where a fragment or a tag starts.
void TestVideoIntegrity::structuresThatStateMoreAreCut()
{
    QFETCH(QString, name);
    QFETCH(VideoCut::Missing, missing);
    QFETCH(double, length);
    const std::optional<VideoCut> cut = VideoIntegrity::check(m_dir.filePath(name));
    QVERIFY(cut);
    QCOMPARE(cut->missing, missing);
    if (length == 0)
        return;
    QVERIFY(cut->dataEndSeconds && cut->statedSeconds);
    QVERIFY2(std::abs(*cut->statedSeconds - length) <= 0.15, qPrintable(QString::number(*cut->statedSeconds)));
    QVERIFY2(*cut->dataEndSeconds >= length / 3 && *cut->dataEndSeconds <= length * 0.75,
             qPrintable(QString::number(*cut->dataEndSeconds)));
}

void TestVideoIntegrity::cutsGiveOnlyTheTimesTheFileShows_data()
{
    // Between when the data ends (none: not given), and the length stated (none: not given).
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<double>>("dataEndFrom");
    QTest::addColumn<std::optional<double>>("dataEndTo");
    QTest::addColumn<std::optional<double>>("stated");
    const std::optional<double> none;
    // Fragmented, 6 s, stating no whole length: the index's is its first fragment's at most.
    for (const char *name :
         {"frag-fragment-header-cut.mp4", "frag-fragment-type-cut.mp4", "frag-keyframe-fragment-header-cut.mp4",
          "frag-first-fragment-header-cut.mp4", "frag-first-data-cut.mp4"})
        QTest::newRow(name) << QString(name) << none << none << none;
    // Its 'sidx' states 6 s of fragments, of which it holds none.
    QTest::newRow("frag-sidx-index-end.mp4")
        << "frag-sidx-index-end.mp4" << std::optional(0.0) << std::optional(0.0) << std::optional(6.0);
    // 3 s, with every frame there: the data does not end short.
    for (const char *name : {"cues-short.mkv", "tags-short.mkv"})
        QTest::newRow(name) << QString(name) << none << none << std::optional(3.0);
    // 3 s in clusters of a second, its last one missing: the data ends where the
    // second cluster's last frame does, not where that cluster starts.
    QTest::newRow("last-cluster-missing.mkv")
        << "last-cluster-missing.mkv" << std::optional(1.9) << std::optional(2.1) << std::optional(3.0);
    // Half of 3 s of picture and sound, with a subtitle shown from 1.2 s to 6 s:
    // the data ends where the picture and sound do, and their length is the one
    // their tags state, not the whole segment's (the subtitle's). Without those
    // tags, no length is given.
    QTest::newRow("subtitled-cut.mkv") << "subtitled-cut.mkv" << std::optional(0.0) << std::optional(2.0)
                                       << std::optional(3.0);
    QTest::newRow("subtitled-untagged-cut.mkv")
        << "subtitled-untagged-cut.mkv" << std::optional(0.0) << std::optional(2.0) << none;
}

// Where a cut's data ends and the length the file states, each only where the
// structure shows it, and the picture and sound's.
void TestVideoIntegrity::cutsGiveOnlyTheTimesTheFileShows()
{
    QFETCH(QString, name);
    QFETCH(std::optional<double>, dataEndFrom);
    QFETCH(std::optional<double>, dataEndTo);
    QFETCH(std::optional<double>, stated);
    const std::optional<VideoCut> cut = VideoIntegrity::check(m_dir.filePath(name));
    QVERIFY(cut);
    const QString times
        = QString("at %1 of %2").arg(cut->dataEndSeconds.value_or(-1)).arg(cut->statedSeconds.value_or(-1));
    QVERIFY2(cut->dataEndSeconds.has_value() == dataEndFrom.has_value(), qPrintable(times));
    QVERIFY2(cut->statedSeconds.has_value() == stated.has_value(), qPrintable(times));
    if (dataEndFrom)
        QVERIFY2(*cut->dataEndSeconds >= *dataEndFrom - 0.05 && *cut->dataEndSeconds <= *dataEndTo + 0.05,
                 qPrintable(times));
    if (stated)
        QVERIFY2(std::abs(*cut->statedSeconds - *stated) <= 0.15, qPrintable(times));
}

QTEST_GUILESS_MAIN(TestVideoIntegrity)
void TestVideoIntegrity::programStreamWithFewPackHeaders_data()
{
    QTest::addColumn<double>("share"); // of the bytes kept; 1 is the whole file
    QTest::addColumn<bool>("cut");
    QTest::newRow("whole") << 1.0 << false;
    for (const double share : {0.31, 0.53, 0.77, 0.95})
        QTest::newRow(qPrintable(QString("cut at %1 %").arg(share * 100))) << share << true;
}

// Some program streams carry a pack header only at their start (three of the
// sample videos Debian ships, made by ffmpeg from MPEG-4 in AVI): the last of the
// file then holds none, and a cut there still lies inside a packet that states
// its length. Made here from ffmpeg's stream with its later pack headers taken out.
void TestVideoIntegrity::programStreamWithFewPackHeaders()
{
    QFETCH(double, share);
    QFETCH(bool, cut);
    const QString whole = m_dir.filePath("sparse-packs.mpg");
    if (!QFileInfo::exists(whole)) {
        const QString made = m_dir.filePath("packs.mpg");
        QVERIFY(Fixtures::run("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                         "testsrc2=size=640x480:rate=25:duration=2", "-c:v", "mpeg4", "-b:v", "8M",
                                         "-f", "mpeg", made}));
        const QByteArray bytes = Fixtures::readFile(made);
        QByteArray sparse;
        for (qsizetype at = 0; at + 6 <= bytes.size();) {
            QVERIFY(bytes.mid(at, 3) == QByteArray("\x00\x00\x01", 3));
            const quint8 code = quint8(bytes[at + 3]);
            QVERIFY(code != 0xBA || (quint8(bytes[at + 4]) & 0xF0) == 0x20); // MPEG-1 pack headers only
            const qsizetype length = code == 0xBA ? 12 : code == 0xB9 ? 4 : 6 + qFromBigEndian<quint16>(bytes.constData() + at + 4);
            if (code != 0xBA || at == 0)
                sparse += bytes.mid(at, length);
            at += length;
        }
        QVERIFY(Fixtures::writeFile(whole, sparse));
    }
    const QString path = share < 1 ? cutCopy("sparse-packs.mpg", share) : whole;
    QVERIFY(!path.isEmpty());
    const std::optional<VideoCut> verdict = VideoIntegrity::check(path);
    QCOMPARE(verdict.has_value(), cut);
    if (cut)
        QCOMPARE(verdict->missing, VideoCut::Missing::pack);
}

#include "tst_videointegrity.moc"
