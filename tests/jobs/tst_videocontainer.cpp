#include "core/ffmpegarguments.h"
#include "jobs/videocontainer.h"
#include "platform/mediainfo.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The containers the video routes write.
const QStringList containers {"mp4", "mov", "m4v", "3gp", "mkv", "webm", "avi",
                              "ts",  "mts", "mpg", "vob", "flv", "wmv",  "asf"};

// A sound encoder of this ffmpeg, with a rate and channel count it takes and a
// container that holds its sound beside a picture.
struct Sound
{
    const char *encoder;
    const char *rate = "48000";
    const char *channels = "2";
    const char *container = "nut";
};

// One encoder of each sound codec that this ffmpeg both makes and reads and that
// a video's container can carry; the rest stand only in raw files of their own.
const Sound sounds[] {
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
    {"pcm_alaw"},
    {"pcm_mulaw"},
    {"pcm_f32be"},
    {"pcm_f32le"},
    {"pcm_f64be"},
    {"pcm_f64le"},
    {"pcm_s8"},
    {"pcm_s8_planar"},
    {"pcm_s16be"},
    {"pcm_s16be_planar"},
    {"pcm_s16le"},
    {"pcm_s16le_planar"},
    {"pcm_s24be"},
    {"pcm_s24le"},
    {"pcm_s24le_planar"},
    {"pcm_s32be"},
    {"pcm_s32le"},
    {"pcm_s32le_planar"},
    {"pcm_s64be"},
    {"pcm_s64le"},
    {"pcm_u8"},
    {"pcm_u16be"},
    {"pcm_u16le"},
    {"pcm_u24be"},
    {"pcm_u24le"},
    {"pcm_u32be"},
    {"pcm_u32le"},
};

} // namespace

// Sound of every codec this ffmpeg both makes and reads, in every container the
// video routes write: each is copied where the muxer writes it, else encoded
// with the container's sound encoder, and the files are really written.
class TestVideoContainer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySoundFitsEveryContainer_data();
    void everySoundFitsEveryContainer();
    void encodedStreamsAreAskedOfTheMuxer_data();
    void encodedStreamsAreAskedOfTheMuxer();

private:
    QTemporaryDir m_dir;
};

void TestVideoContainer::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestVideoContainer::everySoundFitsEveryContainer_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(sounds)); ++i)
        QTest::newRow(sounds[i].encoder) << i;
}

// One ffmpeg run writes the sound into every container at once, as the route
// would: a picture made again beside it.
void TestVideoContainer::everySoundFitsEveryContainer()
{
    QFETCH(int, index);
    const Sound &sound = sounds[index];
    const QString sample = m_dir.filePath(QString("%1.%2").arg(sound.encoder, sound.container));
    QString messages;
    QVERIFY2(Fixtures::run("ffmpeg", {"-nostdin", "-v",          "error",   "-y",
                                      "-f",       "lavfi",       "-i",      "testsrc2=size=64x48:rate=10",
                                      "-f",       "lavfi",       "-i",      QString("sine=sample_rate=") + sound.rate,
                                      "-t",       "0.5",         "-ac",     sound.channels,
                                      "-c:v",     "mpeg4",       "-strict", "-2",
                                      "-c:a",     sound.encoder, sample},
                           &messages),
             qPrintable(messages));
    QStringList arguments {"-nostdin", "-v", "error", "-y", "-i", sample};
    const std::optional<MediaInfo> info = MediaInfo::read(sample);
    for (const QString &container : containers) {
        const QString output = m_dir.filePath("out." + container);
        QStringList audio {"-c:a", "copy"};
        // AAC alone refuses sound decoded as a bare count of channels (Speex).
        const QString encoder = VideoContainer::soundEncoder(output);
        if (!VideoContainer::takesSoundOf(sample, output))
            audio = QStringList {"-c:a", encoder, "-b:a", "128k"}
                + (encoder == QLatin1String("aac") ? FFmpegArguments::aacChannelArguments(info, {0}) : QStringList());
        const QStringList picture = container == QLatin1String("webm")
            ? QStringList {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8"}
            : QStringList {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
        arguments << QStringList {"-map", "0:v:0", "-map", "0:a"} << picture << audio << output;
    }
    QVERIFY2(Fixtures::run("ffmpeg", arguments, &messages), qPrintable(arguments.join(' ') + "\n" + messages));
    for (const QString &container : containers) {
        const std::optional<MediaInfo> info = MediaInfo::read(m_dir.filePath("out." + container));
        QVERIFY2(info && info->hasVideo && info->audioTracks.size() == 1, qPrintable(container));
    }
}

void TestVideoContainer::encodedStreamsAreAskedOfTheMuxer_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("codec");
    QTest::addColumn<bool>("held");
    // MOV's muxer states VP9 and Opus, then refuses both outside MP4.
    QTest::newRow("VP9 in MOV") << "x.mov" << int(AV_CODEC_ID_VP9) << false;
    QTest::newRow("Opus in MOV") << "x.mov" << int(AV_CODEC_ID_OPUS) << false;
    QTest::newRow("VP9 in MP4") << "x.mp4" << int(AV_CODEC_ID_VP9) << true;
    QTest::newRow("Opus in MP4") << "x.mp4" << int(AV_CODEC_ID_OPUS) << true;
    QTest::newRow("Opus in WebM") << "x.webm" << int(AV_CODEC_ID_OPUS) << true;
    QTest::newRow("AAC in WebM") << "x.webm" << int(AV_CODEC_ID_AAC) << false;
    QTest::newRow("AAC in MPEG-TS") << "x.ts" << int(AV_CODEC_ID_AAC) << true;
    QTest::newRow("AAC in MPEG-PS") << "x.mpg" << int(AV_CODEC_ID_AAC) << false;
    QTest::newRow("H.265 in FLV") << "x.flv" << int(AV_CODEC_ID_HEVC) << false;
}

void TestVideoContainer::encodedStreamsAreAskedOfTheMuxer()
{
    QFETCH(QString, output);
    QFETCH(int, codec);
    QFETCH(bool, held);
    QCOMPARE(VideoContainer::holds(output, AVCodecID(codec)), held);
}

QTEST_GUILESS_MAIN(TestVideoContainer)
#include "tst_videocontainer.moc"
