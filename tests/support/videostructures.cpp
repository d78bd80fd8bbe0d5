#include "support/videostructures.h"

#include "support/fixtures.h"
#include "support/videosamples.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

namespace VideoStructures {

namespace {

constexpr int kPacket = 188;
constexpr int kTimedPacket = 192;
constexpr int kAsfPacket = 3200; // what ffmpeg writes

const QStringList kH264 {"-c:v", "libx264", "-preset", "ultrafast", "-g", "10", "-c:a", "aac", "-b:a", "32k"};

struct Box
{
    QByteArray type;
    qsizetype position = 0;
    qsizetype size = 0;
};

QList<Box> topLevelBoxes(const QByteArray &bytes)
{
    QList<Box> boxes;
    for (qsizetype at = 0; at + 8 <= bytes.size();) {
        const qsizetype size = qFromBigEndian<quint32>(bytes.constData() + at);
        if (size < 8)
            break;
        boxes.append({bytes.mid(at + 4, 4), at, size});
        at += size;
    }
    return boxes;
}

// Where the fragment nearest the middle of the file starts.
qsizetype middleFragment(const QByteArray &bytes)
{
    QList<qsizetype> fragments;
    for (const Box &box : topLevelBoxes(bytes)) {
        if (box.type == "moof")
            fragments.append(box.position);
    }
    return fragments.isEmpty() ? 0 : fragments[fragments.size() / 2];
}

// The file without its 'mfra', and an 'mehd' in its 'mvex' stating `milliseconds`
// ('mvhd' counts in thousandths, as ffmpeg writes it). Only fragments that place
// their data from their own 'moof' on stay readable.
QByteArray withStatedLength(QByteArray bytes, quint32 milliseconds)
{
    for (const Box &box : topLevelBoxes(bytes)) {
        if (box.type == "mfra")
            bytes.truncate(box.position);
    }
    const qsizetype movie = bytes.indexOf("moov") - 4;
    const qsizetype extends = bytes.indexOf("mvex") - 4;
    QByteArray stated(16, '\0');
    qToBigEndian<quint32>(16, stated.data());
    stated.replace(4, 4, "mehd");
    qToBigEndian<quint32>(milliseconds, stated.data() + 12);
    bytes.insert(extends + 8, stated);
    for (const qsizetype box : {movie, extends})
        qToBigEndian<quint32>(qFromBigEndian<quint32>(bytes.constData() + box) + 16, bytes.data() + box);
    return bytes;
}

// A copy ending inside the header ('moof') of the fragment nearest the middle:
// `at` bytes from its start, or from its end when negative (in its last run of
// samples, where libavformat cannot read the header at all).
QByteArray inMiddleFragment(const QByteArray &bytes, qsizetype at)
{
    const qsizetype from = middleFragment(bytes);
    return from > 0 ? bytes.left(from + (at < 0 ? qFromBigEndian<quint32>(bytes.constData() + from) : 0) + at)
                    : QByteArray();
}

// Without the fragment nearest the middle: the 'mfra' lists a place past its own start.
QByteArray withoutMiddleFragment(QByteArray bytes)
{
    const QList<Box> boxes = topLevelBoxes(bytes);
    const qsizetype from = middleFragment(bytes);
    for (qsizetype i = 0; i + 1 < boxes.size(); ++i) {
        if (boxes[i].position == from)
            bytes.remove(from, boxes[i].size + boxes[i + 1].size);
    }
    return bytes;
}

// Where the first FLV tag from the middle of the file on starts.
qsizetype middleTag(const QByteArray &bytes)
{
    qsizetype at = 13; // the header and the first back pointer
    while (at + 11 <= bytes.size() && at < bytes.size() / 2) {
        const quint32 size
            = (quint32(quint8(bytes[at + 1])) << 16) | (quint32(quint8(bytes[at + 2])) << 8) | quint8(bytes[at + 3]);
        at += 11 + size + 4;
    }
    return at;
}

// The FLV with the length in its 'onMetaData' left at zero, as a writer that
// knows none leaves it; its size stays stated.
QByteArray withoutStatedDuration(QByteArray bytes)
{
    const qsizetype value = bytes.indexOf(QByteArray::fromHex("0008") + "duration") + 10;
    if (value < 10 || bytes[value] != 0)
        return {};
    bytes.replace(value + 1, 8, QByteArray(8, '\0'));
    return bytes;
}

// Where the ASF packet nearest the middle starts: the data object's packets
// follow its 50-byte header, after the header object.
qsizetype middlePacket(const QByteArray &bytes, int packetSize)
{
    const qsizetype data = qsizetype(qFromLittleEndian<quint64>(bytes.constData() + 16)) + 50;
    return data + (bytes.size() - data) / 2 / packetSize * packetSize;
}

// The ASF with the play duration in its File Properties object left at zero.
QByteArray withoutStatedPlayDuration(QByteArray bytes)
{
    const qsizetype properties = bytes.indexOf(QByteArray::fromHex("a1dcab8c47a9cf118ee400c00c205365"));
    if (properties < 0)
        return {};
    bytes.replace(properties + 64, 8, QByteArray(8, '\0'));
    return bytes;
}

// Where the first box of `type` starts, or -1.
qsizetype firstBox(const QByteArray &bytes, const QByteArray &type)
{
    for (const Box &box : topLevelBoxes(bytes)) {
        if (box.type == type)
            return box.position;
    }
    return -1;
}

// An element with a one-byte size: enough for the short ones written here.
QByteArray element(const QByteArray &id, const QByteArray &data)
{
    return id + char(0x80 | data.size()) + data;
}

// The Matroska file with a 'Tags' element closing its segment, after the cues,
// as some writers place it; the segment's eight-byte size grows by as much.
QByteArray withClosingTags(QByteArray bytes)
{
    const QByteArray name = element("\x45\xA3", "TITLE") + element("\x44\x87", "A clip");
    const QByteArray tag = element("\x73\x73", element("\x63\xC0", {}) + element("\x67\xC8", name));
    const QByteArray tags = element("\x12\x54\xC3\x67", tag);
    const qsizetype segment = bytes.indexOf("\x18\x53\x80\x67");
    if (segment < 0 || bytes[segment + 4] != '\x01')
        return {};
    const quint64 size = qFromBigEndian<quint64>(bytes.constData() + segment + 4) & 0x00FFFFFFFFFFFFFF;
    qToBigEndian<quint64>(size + tags.size() | quint64(1) << 56, bytes.data() + segment + 4);
    return bytes + tags;
}

// The Matroska file with the tags that state each track's length renamed.
QByteArray withoutTrackLengths(QByteArray bytes)
{
    return bytes.replace("DURATION", "DURATIOX");
}

QByteArray id3v1Tag()
{
    QByteArray tag
        = "TAG" + QByteArray("A clip").leftJustified(30, '\0') + QByteArray("Someone").leftJustified(30, '\0');
    return tag.leftJustified(128, '\0');
}

bool writeFromPipe(const QStringList &arguments, const QString &path)
{
    QProcess process;
    process.setStandardOutputFile(path);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(Fixtures::toolPath("ffmpeg"), arguments + QStringList {"-f", QFileInfo(path).suffix(), "pipe:1"});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The sources, made once per folder: the shared samples and six seconds in one fragment a second.
QByteArray source(const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name);
    if (QFile::exists(path))
        return Fixtures::readFile(path);
    const QStringList sources {"-nostdin", "-loglevel", "error", "-y",
                               "-f",       "lavfi",     "-i",    "testsrc=size=160x120:rate=10:duration=6",
                               "-f",       "lavfi",     "-i",    "sine=frequency=440:duration=6"};
    if (name == "subtitled.mkv") {
        // A subtitle shown from 1.2 s to 6 s, past the 3 s of picture and sound.
        const QString subtitles = QDir(dir).filePath("subtitles.srt");
        const bool made = Fixtures::writeFile(subtitles, "1\n00:00:01,200 --> 00:00:06,000\nStill here\n\n")
            && Fixtures::run("ffmpeg",
                             QStringList {"-nostdin", "-loglevel", "error", "-y",
                                          "-f",       "lavfi",     "-i",    "testsrc=size=160x120:rate=10:duration=3",
                                          "-f",       "lavfi",     "-i",    "sine=frequency=440:duration=3",
                                          "-i",       subtitles,   "-map",  "0",
                                          "-map",     "1",         "-map",  "2"}
                                 + kH264 + QStringList {"-c:s", "srt", path});
        return made ? Fixtures::readFile(path) : QByteArray();
    }
    const QMap<QString, QString> fragmented {
        {"frag.mp4", "frag_keyframe"},
        {"frag-empty.mp4", "frag_keyframe+empty_moov+default_base_moof"},
        // ffmpeg 5.1 misplaces the first fragment's data when the
        // 'sidx' goes behind a 'moov' that holds samples.
        {"frag-sidx.mp4", "frag_keyframe+empty_moov+default_base_moof+global_sidx"},
        {"frag-dash.mp4", "dash"}};
    bool made = false;
    if (fragmented.contains(name)) {
        made = Fixtures::run("ffmpeg", sources + kH264 + QStringList {"-movflags", fragmented[name], path});
    } else if (name == "piped.avi") {
        made = writeFromPipe(sources + QStringList {"-c:v", "mpeg4", "-g", "10", "-c:a", "libmp3lame", "-b:a", "32k"},
                             path);
    } else {
        for (const VideoSamples::Sample &sample :
             VideoSamples::cuttable() + VideoSamples::loose() + VideoSamples::writtenLive()) {
            if (sample.name == name)
                made = !VideoSamples::make(dir, sample).isEmpty();
        }
    }
    if (!made)
        qWarning("Could not make %s", qPrintable(name));
    return made ? Fixtures::readFile(path) : QByteArray();
}

QStringList write(const QString &dir, const QList<std::pair<QString, QByteArray>> &files)
{
    QStringList names;
    for (const auto &[name, bytes] : files) {
        if (bytes.isEmpty() || !Fixtures::writeFile(QDir(dir).filePath(name), bytes)) {
            qWarning("Could not write %s", qPrintable(name));
            return {};
        }
        names.append(name);
    }
    return names;
}

QByteArray oneByteShort(const QByteArray &bytes)
{
    return bytes.left(bytes.size() - 1);
}

// A copy ending where `marker` next occurs from the middle on, `back` bytes before it.
QByteArray stoppedAt(const QByteArray &bytes, const QByteArray &marker, qsizetype back = 0)
{
    const qsizetype at = bytes.indexOf(marker, bytes.size() / 2);
    return at > back ? bytes.left(at - back) : QByteArray();
}

} // namespace

QStringList makeWhole(const QString &dir)
{
    const QByteArray ts = source(dir, "clip.ts");
    const QByteArray piped = source(dir, "piped.avi");
    const QByteArray frag = source(dir, "frag.mp4");
    const QByteArray dash = source(dir, "frag-dash.mp4");
    const QByteArray tail = "recorded on a phone\n";
    const QByteArray flv = source(dir, "clip.flv");
    const QByteArray liveFlv = source(dir, "live.flv");
    const QByteArray liveAsf = source(dir, "live.wmv");
    return write(dir,
                 {
                     {"id3-tagged.mp4", source(dir, "end.mp4") + id3v1Tag()},
                     {"text-tailed.mp4", source(dir, "front.mp4") + tail},
                     {"text-tailed.ts", ts + tail},
                     {"zero-tailed.ts", ts + QByteArray(300, '\0')},
                     {"zero-tailed.mts", source(dir, "camera.mts") + QByteArray(100, '\0')},
                     {"packet-boundary.ts", ts.left(ts.size() / 2 / kPacket * kPacket)},
                     {"pack-start.mpg", stoppedAt(source(dir, "program.mpg"), QByteArray("\0\0\x01\xBA", 4))},
                     {"cluster-start.webm", stoppedAt(source(dir, "live.webm"), "\x1F\x43\xB6\x75")},
                     {"piped.avi", piped},
                     {"piped-chunk-boundary.avi", stoppedAt(piped, "00dc")},
                     {"frag-mfra.mp4", frag},
                     {"frag-empty-moov.mp4", source(dir, "frag-empty.mp4")},
                     {"frag-sidx.mp4", source(dir, "frag-sidx.mp4")},
                     {"frag-dash.mp4", dash},
                     {"frag-mehd.mp4", withStatedLength(source(dir, "frag-empty.mp4"), 6000)},
                     {"frag-mfra-fragment-boundary.mp4", frag.left(middleFragment(frag))},
                     // Each fragment has its own 'sidx': none states the ones after it.
                     {"frag-dash-fragment-boundary.mp4", dash.left(middleFragment(dash) - 104)},
                     {"text-tailed.flv", flv + tail},
                     {"text-tailed-live.flv", liveFlv + tail},
                     {"live-tag-boundary.flv", liveFlv.left(middleTag(liveFlv))},
                     {"zero-tailed.wmv", source(dir, "clip.wmv") + QByteArray(300, '\0')},
                     {"live-packet-boundary.wmv", liveAsf.left(middlePacket(liveAsf, kAsfPacket))},
                     {"tags-closing.mkv", withClosingTags(source(dir, "clip.mkv"))},
                     {"subtitled.mkv", source(dir, "subtitled.mkv")},
                 });
}

QStringList makeCut(const QString &dir)
{
    const QByteArray ts = source(dir, "clip.ts");
    const QByteArray mts = source(dir, "camera.mts");
    const QByteArray piped = source(dir, "piped.avi");
    const QByteArray sidx = source(dir, "frag-sidx.mp4");
    const QByteArray mehd = withStatedLength(source(dir, "frag-empty.mp4"), 6000);
    const QByteArray flv = source(dir, "clip.flv");
    const QByteArray wmv = source(dir, "clip.wmv");
    const QByteArray empty = source(dir, "frag-empty.mp4");
    const QByteArray frag = source(dir, "frag.mp4");
    const QByteArray mkv = source(dir, "clip.mkv");
    const QByteArray subtitled = source(dir, "subtitled.mkv");
    return write(dir,
                 {
                     {"box-after-tag.mp4", source(dir, "end.mp4") + QByteArray("\0\0\x10\0mdat", 8) + "12345678"},
                     {"torn-packet.ts", ts + ts.mid(kPacket, kPacket / 2)},
                     {"torn-packet.mts", mts + mts.mid(kTimedPacket, kTimedPacket / 2)},
                     {"piped-mid-chunk.avi", stoppedAt(piped, "00dc", -20)},
                     {"frag-sidx-fragment-boundary.mp4", sidx.left(middleFragment(sidx))},
                     {"frag-mehd-fragment-boundary.mp4", mehd.left(middleFragment(mehd))},
                     {"tag-boundary.flv", flv.left(middleTag(flv))},
                     {"tag-boundary-unstated-length.flv", withoutStatedDuration(flv).left(middleTag(flv))},
                     {"index-cut.wmv", wmv.left(wmv.size() - 20)},
                     {"half-unstated-length.wmv", withoutStatedPlayDuration(wmv).left(wmv.size() / 2)},
                     {"frag-mfra-gap.mp4", withoutMiddleFragment(frag)},
                     // Nothing states the whole length: the index ('moov') holds no sample, or the first fragment's.
                     {"frag-fragment-header-cut.mp4", inMiddleFragment(empty, -8)},
                     {"frag-fragment-type-cut.mp4", inMiddleFragment(empty, 6)},
                     {"frag-keyframe-fragment-header-cut.mp4", inMiddleFragment(frag, -8)},
                     {"frag-first-fragment-header-cut.mp4", empty.left(firstBox(empty, "moof") + 20)},
                     {"frag-first-data-cut.mp4", frag.left(firstBox(frag, "mdat") + 1000)},
                     {"frag-sidx-index-end.mp4", sidx.left(firstBox(sidx, "moof"))},
                     // Every frame there, the cues or tags after them one byte short.
                     {"cues-short.mkv", oneByteShort(mkv)},
                     {"tags-short.mkv", oneByteShort(withClosingTags(mkv))},
                     {"subtitled-cut.mkv", subtitled.left(subtitled.size() / 2)},
                     {"subtitled-untagged-cut.mkv", withoutTrackLengths(subtitled).left(subtitled.size() / 2)},
                     {"last-cluster-missing.mkv", mkv.left(mkv.lastIndexOf("\x1F\x43\xB6\x75"))},
                 });
}

} // namespace VideoStructures
