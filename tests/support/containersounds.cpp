/*
 * Tables of ffmpeg sound encoders, the test rows made from them and the check run for a row. A row
 * carries only a family number and an index: addRows() counts through a table and checkFits()
 * looks the same entry up again through sounds(). The check encodes one short clip, hands it to
 * fourteen containers in a single ffmpeg run, and then reads each output back.
 */
#include "support/containersounds.h"

#include "core/ffmpegarguments.h"
#include "jobs/videocontainer.h"
#include "platform/mediainfo.h"
#include "support/fixtures.h"

#include <QDir>
#include <QTest>

namespace ContainerSounds {

namespace {

// The containers the video routes write.
const QStringList containers {"mp4", "mov", "m4v", "3gp", "mkv", "webm", "avi",
                              "ts",  "mts", "mpg", "vob", "flv", "wmv",  "asf"};

} // namespace

const QList<Sound> &sounds(Family family)
{
    // Fields left out take the defaults of Sound: {"aac"} is 48000 Hz, two channels and a sample
    // named aac.nut, while alac goes to alac.mkv. The tables are static, so the reference handed
    // out stays valid between calls.
    static const QList<Sound> film {
        {"aac"},
        {"ac3"},
        {"eac3"},
        {"dca"},
        {"mp2"},
        {"libmp3lame"},
        {"libopus"},
        {"libvorbis"},
        {"flac"},
        {"alac", "48000", "2", "mkv"},
        {"wavpack"},
        {"tta", "48000", "2", "mkv"},
        {"truehd", "48000", "2", "mkv"},
        {"mlp", "48000", "2", "mkv"},
        {"libspeex"},
        {"wmav1", "48000", "2", "mkv"},
        {"wmav2", "48000", "2", "mkv"},
    };
    static const QList<Sound> speech {
        {"g722", "8000", "1"},
        {"g723_1", "8000", "1"},
        {"g726", "8000", "1", "mkv"},
        {"libgsm", "8000", "1", "mov"},
        {"libgsm_ms", "8000", "1"},
        {"nellymoser", "8000", "1", "mov"},
        {"real_144", "8000", "1", "mkv"},
        {"comfortnoise", "8000", "1"},
        {"adpcm_ima_wav"},
        {"adpcm_ima_qt", "48000", "2", "mov"},
        {"adpcm_ms"},
        {"adpcm_swf", "44100"},
        {"adpcm_yamaha"},
        {"dfpwm"},
    };
    static const QList<Sound> pcm {
        {"pcm_alaw"},  {"pcm_mulaw"},        {"pcm_s8"}, {"pcm_s8_planar"}, {"pcm_s16be"}, {"pcm_s16be_planar"},
        {"pcm_s16le"}, {"pcm_s16le_planar"}, {"pcm_u8"}, {"pcm_u16be"},     {"pcm_u16le"},
    };
    static const QList<Sound> widePcm {
        {"pcm_f32be"},        {"pcm_f32le"}, {"pcm_f64be"}, {"pcm_f64le"},        {"pcm_s24be"}, {"pcm_s24le"},
        {"pcm_s24le_planar"}, {"pcm_s32be"}, {"pcm_s32le"}, {"pcm_s32le_planar"}, {"pcm_s64be"}, {"pcm_s64le"},
        {"pcm_u24be"},        {"pcm_u24le"}, {"pcm_u32be"}, {"pcm_u32le"},
    };
    switch (family) {
    case Family::film:
        return film;
    case Family::speech:
        return speech;
    case Family::pcm:
        return pcm;
    case Family::widePcm:
        return widePcm;
    }
    // Reached only by a value outside the enum, which the cast from int in checkFits() would let
    // through.
    return film;
}

void addRows(Family family)
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(sounds(family).size()); ++i)
        QTest::newRow(sounds(family).at(i).encoder) << int(family) << i;
}

void checkFits(const QString &dir)
{
    QFETCH(int, family);
    QFETCH(int, index);
    const Sound &sound = sounds(Family(family)).at(index);
    // The extension picks ffmpeg's muxer for the sample.
    const QString sample = QDir(dir).filePath(QString("%1.%2").arg(sound.encoder, sound.container));
    QString messages;
    // Both lavfi sources run without end, so -t is what stops the encoding. -strict -2 admits the
    // encoders that ffmpeg marks as experimental.
    QVERIFY2(Fixtures::run("ffmpeg", {"-nostdin", "-v",          "error",   "-y",
                                      "-f",       "lavfi",       "-i",      "testsrc2=size=64x48:rate=10",
                                      "-f",       "lavfi",       "-i",      QString("sine=sample_rate=") + sound.rate,
                                      "-t",       "0.5",         "-ac",     sound.channels,
                                      "-c:v",     "mpeg4",       "-strict", "-2",
                                      "-c:a",     sound.encoder, sample},
                           &messages),
             qPrintable(messages));
    // The input is named once; the loop below then appends one output per container to the same
    // command.
    QStringList arguments {"-nostdin", "-v", "error", "-y", "-i", sample};
    const std::optional<MediaInfo> info = MediaInfo::read(sample);
    for (const QString &container : containers) {
        const QString output = QDir(dir).filePath("out." + container);
        QStringList audio {"-c:a", "copy"};
        // AAC alone refuses sound decoded as a bare count of channels (Speex).
        const QString encoder = VideoContainer::soundEncoder(output);
        // A yes from takesSoundOf() is put to the test here: the sound is copied as it is, and a
        // muxer that refuses it fails the run. After a no, the sound is encoded again with the
        // container's own encoder.
        if (!VideoContainer::takesSoundOf(sample, output))
            audio = QStringList {"-c:a", encoder, "-b:a", "128k"}
                + (encoder == QLatin1String("aac") ? FFmpegArguments::aacChannelArguments(info, {0}) : QStringList());
        // WebM does not take H.264, so it alone gets VP9.
        const QStringList picture = container == QLatin1String("webm")
            ? QStringList {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8"}
            : QStringList {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
        // ffmpeg applies these options to the next output only, so each output repeats its maps
        // and codecs.
        arguments << QStringList {"-map", "0:v:0", "-map", "0:a"} << picture << audio << output;
    }
    // One refused output fails the row for all containers, so the message carries the whole
    // command beside ffmpeg's own words.
    QVERIFY2(Fixtures::run("ffmpeg", arguments, &messages), qPrintable(arguments.join(' ') + "\n" + messages));
    for (const QString &container : containers) {
        const std::optional<MediaInfo> info = MediaInfo::read(QDir(dir).filePath("out." + container));
        QVERIFY2(info && info->hasVideo && info->audioTracks.size() == 1, qPrintable(container));
    }
}

} // namespace ContainerSounds
