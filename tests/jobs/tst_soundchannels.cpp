#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"
#include "support/soundtones.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A layout of channels as ffmpeg names it, each channel with its own tone.
struct Layout
{
    const char *name;
    int channels;
    int lfe = -1; // the low-frequency channel's index
};

constexpr Layout mono {"mono", 1};
constexpr Layout quadFront {"4.0", 4};
constexpr Layout fiveBack {"5.0", 5};
constexpr Layout fiveSide {"5.0(side)", 5};
constexpr Layout fiveOneSide {"5.1(side)", 6, 3};
constexpr Layout sixOne {"6.1", 7, 3};
constexpr Layout sixteen {"hexadecagonal", 16};

const QStringList picture {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=0.5"};

// The input channel each output channel is expected to carry, -1 for none.
QList<int> inOrder(int channels)
{
    QList<int> order;
    for (int i = 0; i < channels; ++i)
        order << i;
    return order;
}

} // namespace

Q_DECLARE_METATYPE(VideoFormat)

// What a listener hears of each channel after the video routes: every input
// channel on a speaker of its own, none mixed into another or dropped, trimmed
// or not.
class TestSoundChannels : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestSoundChannels()
        : JobManagerFixture(120000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyChannelKeepsItsTone_data();
    void everyChannelKeepsItsTone();

private:
    QTemporaryDir m_sources;
};

void TestSoundChannels::initTestCase()
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
}

void TestSoundChannels::init()
{
    setUpCase();
}

void TestSoundChannels::cleanup()
{
    QVERIFY(tearDownCase());
}

void TestSoundChannels::everyChannelKeepsItsTone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("lfe");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QList<int>>("expected"); // the input channel of each output channel
    const QStringList pcm {"-c:v", "mpeg4", "-c:a", "pcm_s16le"};
    const auto add = [](const char *row, const QString &name, const Layout &layout, const QStringList &encoding,
                        VideoFormat format, const QList<int> &expected) {
        for (const bool trimmed : {false, true})
            QTest::addRow("%s%s", row, trimmed ? ", trimmed" : "")
                << name << QString(layout.name) << layout.channels << layout.lfe << encoding << format << trimmed
                << expected;
    };
    // AAC's 7.1 has two backs for 6.1's back centre: it sounds from both.
    add("6.1 in AVI to MP4", "sixone.avi", sixOne, pcm, VideoFormat::mp4, {0, 1, 2, 3, 4, 4, 5, 6});
    // Matroska states no layout for PCM: its channels keep the usual order of their count.
    add("7 channels in MKV to MP4", "seven.mkv", sixOne, pcm, VideoFormat::mp4, inOrder(7));
    // AAC's 5.0 and 5.1 have backs where these have sides.
    add("5.0(side) in AVI to MP4", "fiveside.avi", fiveSide, pcm, VideoFormat::mp4, inOrder(5));
    add("AC-3 5.1(side) in AVI, same", "film.avi", fiveOneSide, {"-c:v", "mpeg4", "-c:a", "ac3"}, VideoFormat::same,
        inOrder(6));
    add("AAC 5.0 in TS, same", "five.ts", fiveBack, {"-c:v", "mpeg2video", "-c:a", "aac"}, VideoFormat::same,
        inOrder(5));
    add("mono in AVI, same", "mono.avi", mono, pcm, VideoFormat::same, {0});
    // Opus's layout of four channels lacks a front centre: 4.0 goes into 6.1,
    // which has each of its speakers.
    add("4.0 in MOV to WebM", "front.mov", quadFront, pcm, VideoFormat::webm, {0, 1, 2, -1, 3, -1, -1});
    // Opus holds more than eight channels unnamed.
    add("16 channels in MKV to WebM", "sixteen.mkv", sixteen, pcm, VideoFormat::webm, inOrder(16));
}

void TestSoundChannels::everyChannelKeepsItsTone()
{
    QFETCH(QString, name);
    QFETCH(QString, layout);
    QFETCH(int, channels);
    QFETCH(int, lfe);
    QFETCH(QStringList, encoding);
    QFETCH(VideoFormat, format);
    QFETCH(bool, trimmed);
    QFETCH(QList<int>, expected);
    const QString source = m_sources.filePath(name);
    if (!QFile::exists(source)) {
        QString messages;
        QVERIFY2(Fixtures::run("ffmpeg",
                               QStringList {"-nostdin", "-v", "error"} + picture
                                   + SoundTones::input(layout, channels, 0.5, lfe) + encoding + QStringList {source},
                               &messages),
                 qPrintable(messages));
        // The source itself carries the tones as made.
        QList<int> made;
        for (int i = 0; i < channels; ++i)
            made << SoundTones::frequency(i, lfe);
        QCOMPARE(SoundTones::heard(source).tones, made);
    }
    const QString dir = m_dir->filePath("in");
    const QString in = QDir(dir).filePath(name);
    QVERIFY(QDir().mkpath(dir) && QFile::copy(source, in));
    OutputType::Video options;
    options.videoFormat = format;
    if (trimmed) {
        options.startTime = 0.1;
        options.endTime = 0.4;
    }
    const JobPtr j = job(in, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    const SoundTones::Heard heard = SoundTones::heard(j->outputFileURL().toLocalFile());
    QList<int> tones;
    for (const int channel : expected)
        tones << (channel < 0 ? 0 : SoundTones::frequency(channel, lfe));
    QCOMPARE(heard.tones, tones);
    const double seconds = trimmed ? 0.3 : 0.5;
    QVERIFY2(std::abs(heard.seconds - seconds) < 0.06, qPrintable(QString::number(heard.seconds)));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestSoundChannels)
#include "tst_soundchannels.moc"
