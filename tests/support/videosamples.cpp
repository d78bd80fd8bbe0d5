/*
 * Makes short clips with ffmpeg from a generated picture and tone, and brings some of them into
 * the state of a live, damaged or remuxed recording. The lists only describe samples; make() turns
 * one into a file by running ffmpeg in the way its shape needs, then editing the bytes, then
 * setting a rotation. cutCopy() works on a finished file and shortens a copy of it. Both return
 * the path, or an empty string on failure.
 */
#include "support/videosamples.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

namespace VideoSamples {

namespace {

// An MPEG transport stream consists of packets of this size; M2TS puts a four-byte time stamp
// before each.
constexpr int kPacket = 188;
constexpr int kTimedPacket = 192; // M2TS

// At the 10 frames a second that sources() asks for, "-g 10" allows at most a second between key
// frames.
const QStringList kH264 {"-c:v", "libx264", "-preset", "ultrafast", "-g", "10", "-c:a", "aac", "-b:a", "32k"};
// Flash's own picture coder, with MP3 at a rate FLV can state.
const QStringList kSorenson {"-c:v", "flv", "-g", "10", "-c:a", "libmp3lame", "-b:a", "32k", "-ar", "22050"};
// Names no picture coder: each user puts its own "-c:v" in front.
const QStringList kWindowsMedia {"-g", "10", "-c:a", "wmav2", "-b:a", "32k"};
const QStringList kVp9 {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",
                        "-b:v", "100k",       "-g",        "10",       "-c:a",      "libopus"};

// Two separate inputs, each with its own length in seconds, so that picture and sound can end at
// different times.
QStringList sources(const Sample &sample)
{
    return {"-f", "lavfi", "-i", QString("testsrc=size=160x120:rate=10:duration=%1").arg(sample.picture),
            "-f", "lavfi", "-i", QString("sine=frequency=440:duration=%1").arg(sample.sound)};
}

// Each sound chunk of an AVI ('01wb') keeps its header and loses its data to a pattern.
void scrambleSound(QByteArray &bytes)
{
    // The index ('idx1') names the chunks too: it stays as it is.
    const qsizetype index = bytes.lastIndexOf("idx1");
    // A chunk is a four-byte name, a four-byte little-endian size and the data. The search goes on
    // just behind the header. Without an index `index` is -1 and nothing is changed.
    for (qsizetype at = bytes.indexOf("01wb"); at >= 0 && at < index; at = bytes.indexOf("01wb", at + 8)) {
        const qsizetype size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        // The first four data bytes, the length of an MP3 frame header, stay; after them every
        // third byte is overwritten, at data offsets 4, 7, 10 and so on. The limit keeps a chunk
        // that states more than the file holds within the buffer.
        for (qsizetype i = at + 8 + 4; i < std::min(at + 8 + size, bytes.size()); i += 3)
            bytes[i] = char(0x5A);
    }
}

// Edits the finished file in place. Shapes that come about while ffmpeg runs, or through turn(),
// need no edit here and return early; an unreadable or empty file counts as a failure.
bool reshape(const QString &path, Shape shape)
{
    QByteArray bytes = Fixtures::readFile(path);
    if (bytes.isEmpty())
        return false;
    const qsizetype packets = bytes.size() / kPacket;
    switch (shape) {
    case Shape::plain:
    case Shape::fromPipe:
    case Shape::turned:
    case Shape::remuxed:
        return true;
    // Of 300 packets the first 40 and the last 30 go and 230 stay. In a clip of three seconds the
    // start then falls inside the first group of ten frames, so the file begins without the key
    // frame its pictures build on.
    case Shape::midGroup:
        // Four tenths of a second in, three tenths before the end, on packet boundaries.
        bytes = bytes.mid(packets * 4 / 30 * kPacket, (packets - packets * 4 / 30 - packets / 10) * kPacket);
        break;
    case Shape::damagedSound:
        scrambleSound(bytes);
        break;
    case Shape::blankedHalf: {
        // The index at the front keeps every sample's place; their data reads as nothing.
        const qsizetype data = bytes.indexOf("mdat");
        // With "mdat" at 200 in a file of 1000 bytes, bytes 600 to 999 become zero. The length
        // stays the same, so the offsets in the index still point inside the file.
        const qsizetype from = data + (bytes.size() - data) / 2;
        bytes.replace(from, bytes.size() - from, QByteArray(bytes.size() - from, '\0'));
        break;
    }
    }
    return Fixtures::writeFile(path, bytes);
}

// ffmpeg 5.1 drops a rotation given to an encode; a copy keeps it.
bool turn(const QString &path)
{
    // ffmpeg can't write to the file it is reading, so the copy gets a name of its own. The
    // original is removed first because QFile::rename() doesn't overwrite.
    const QString turned = path + ".turned.mp4";
    const bool copied = Fixtures::run("ffmpeg",
                                      {"-nostdin", "-loglevel", "error", "-y", "-i", path, "-map", "0", "-c", "copy",
                                       "-metadata:s:v:0", "rotate=90", turned});
    return copied && QFile::remove(path) && QFile::rename(turned, path);
}

// A pipe can't be rewound, so ffmpeg can't go back to complete the header with a length or an
// index, just as in a live recording. With no file name to go by, the format has to be stated; for
// .wmv it is called asf. A run of over a minute counts as failed.
bool writeFromPipe(const QStringList &arguments, const QString &path)
{
    QProcess process;
    process.setStandardOutputFile(path);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString format = QFileInfo(path).suffix() == "wmv" ? "asf" : QFileInfo(path).suffix();
    process.start(Fixtures::toolPath("ffmpeg"), arguments + QStringList {"-f", format, "pipe:1"});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Encodes to Matroska first and then copies the streams unchanged into the container that `path`
// names. A failing step stops the chain, and the intermediate file may then remain.
bool remux(const QStringList &arguments, const QString &path)
{
    const QString matroska = path + ".mkv";
    return Fixtures::run("ffmpeg", arguments + QStringList {matroska})
        && Fixtures::run("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-i", matroska, "-c", "copy", path})
        && QFile::remove(matroska);
}

} // namespace

// front.mp4 and end.mp4 differ only in "+faststart", which moves the index ahead of the media
// data; without it the index comes last and is the first thing a cut takes away.
QList<Sample> cuttable()
{
    return {
        {"front.mp4", kH264 + QStringList {"-movflags", "+faststart"}},
        {"end.mp4", kH264},
        {"clip.mov", kH264 + QStringList {"-movflags", "+faststart"}},
        {"clip.avi", {"-c:v", "mpeg4", "-g", "10", "-c:a", "libmp3lame", "-b:a", "32k"}},
        {"clip.mkv", kH264},
        {"live.webm", kVp9, Shape::fromPipe, 3, 3, false},
        {"clip.ts", kH264, Shape::plain, 3, 3, false},
        {"clip.flv", kSorenson},
        {"h264.flv", kH264},
        {"clip.wmv", QStringList {"-c:v", "wmv2"} + kWindowsMedia},
        {"msmpeg4.wmv", QStringList {"-c:v", "msmpeg4"} + kWindowsMedia},
    };
}

// The same coders as clip.flv and msmpeg4.wmv above, but written through a pipe.
QList<Sample> writtenLive()
{
    return {
        {"live.flv", kSorenson, Shape::fromPipe, 3, 3, false},
        {"live.wmv", QStringList {"-c:v", "msmpeg4"} + kWindowsMedia, Shape::fromPipe, 3, 3, false},
    };
}

// The phone filter counts time in milliseconds and shifts each frame by up to 40 either way.
// Frames lie 100 apart, so the gaps become uneven but the order holds. The variable frame rate and
// the fine encoder time base keep those times from being rounded back to an even rate.
QList<Sample> loose()
{
    // Frames at uneven times, as phones record them, turned upright on playback.
    const QStringList phone {"-vf",   "settb=1/1000,setpts='PTS+40*sin(N)'", "-fps_mode", "vfr", "-enc_time_base",
                             "1:1000"};
    return {
        {"phone.mp4", phone + kH264, Shape::turned},
        {"recording.ts", kH264, Shape::midGroup, 3, 3, false},
        {"camera.mts", kH264 + QStringList {"-f", "mpegts", "-mpegts_m2ts_mode", "1"}, Shape::plain, 3, 3, false},
        {"program.mpg", {"-c:v", "mpeg2video", "-g", "10", "-c:a", "mp2"}, Shape::plain, 3, 3, false},
        {"longsound.mp4", kH264, Shape::plain, 1.5, 3},
        {"badsound.avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame", "-b:a", "32k"}, Shape::damagedSound},
        // Over a hundred thousand chunks, nearly all of them empty.
        {"remuxed.avi", {"-c:v", "mpeg4", "-g", "10", "-c:a", "libvorbis"}, Shape::remuxed},
    };
}

// Needs the index in front: at the end of the file it would be blanked together with the second
// half of the data.
Sample blanked()
{
    return {"blanked.mp4", kH264 + QStringList {"-movflags", "+faststart"}, Shape::blankedHalf};
}

QString cutCopy(const QString &path, double share, const QString &cutPath)
{
    QByteArray bytes = Fixtures::readFile(path);
    qsizetype end = qsizetype(bytes.size() * share);
    // A transport stream that ends between two packets is a recording that
    // stopped there: a cut lies inside a packet.
    const int packet = path.endsWith(".mts") ? kTimedPacket : path.endsWith(".ts") ? kPacket : 0;
    // A cut at 1880 in a .ts file falls right after packet 10, so it moves on by 94 bytes into the
    // next one; for .mts the step is 96. If that lies past the end of the file, truncate() leaves
    // the bytes as they are.
    if (packet > 0 && end % packet == 0)
        end += packet / 2;
    bytes.truncate(end);
    return !bytes.isEmpty() && Fixtures::writeFile(cutPath, bytes) ? cutPath : QString();
}

QString make(const QString &dir, const Sample &sample)
{
    const QString path = QDir(dir).filePath(sample.name);
    // ffmpeg applies options to the file that follows them, so the encoding has to come after both
    // inputs and directly before the output.
    const QStringList arguments
        = QStringList {"-nostdin", "-loglevel", "error", "-y"} + sources(sample) + sample.encoding;
    const bool made = sample.shape == Shape::fromPipe ? writeFromPipe(arguments, path)
        : sample.shape == Shape::remuxed              ? remux(arguments, path)
                                                      : Fixtures::run("ffmpeg", arguments + QStringList {path});
    // Runs from left to right: the bytes are reshaped only if ffmpeg succeeded, and the rotation
    // is set last, on the finished file.
    if (!made || !reshape(path, sample.shape) || (sample.shape == Shape::turned && !turn(path))) {
        qWarning("Could not make %s", qPrintable(sample.name));
        return {};
    }
    return path;
}

} // namespace VideoSamples
