#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "support/fixtures.h"
#include "support/privatesessionbus.h"
#include "support/soundroutes.h"
#include "support/soundtones.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

namespace {

// The speakers of each layout ffmpeg names, in their channels' order, as ffmpeg lists them.
QHash<QString, QStringList> namedLayouts()
{
    QString output;
    if (!Fixtures::run("ffmpeg", {"-hide_banner", "-layouts"}, &output))
        return {};
    QHash<QString, QStringList> layouts;
    const qsizetype standard = output.indexOf("Standard channel layouts:");
    static const QRegularExpression line("^(\\S+)\\s+([A-Z0-9+]+)$");
    for (const QString &text : output.mid(standard).split('\n')) {
        const QRegularExpressionMatch match = line.match(text.trimmed());
        if (match.hasMatch() && match.captured(1) != "NAME")
            layouts.insert(match.captured(1), match.captured(2).split('+'));
    }
    return layouts;
}

const QStringList picture {"-c:v", "mpeg4", "-q:v", "5"};

} // namespace

// What a listener hears of each speaker after the video routes, for layouts
// the encoders of the output have none of: each channel of the input sounds
// alone from the speaker nearest where it stands, with enough of a rate to be
// heard whole; or the input is kept, with a reason of its own.
class TestSpeakerPlacement : public QObject, protected SoundRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyChannelSoundsFromItsSpeaker_data();
    void everyChannelSoundsFromItsSpeaker();
    void unplaceableSpeakersKeepTheInput_data();
    void unplaceableSpeakersKeepTheInput();

private:
    // The source of tones in `layout` (a count of channels for none), made once.
    QString toneSource(const QString &layout, const QString &container);
    // The job over a copy of the source, run to its end.
    JobPtr run(const QString &source, VideoFormat format, bool trimmed = false);

    QHash<QString, QStringList> m_layouts;
};

void TestSpeakerPlacement::initTestCase()
{
    setUpSources();
    m_layouts = namedLayouts();
    QVERIFY(m_layouts.contains("7.1(wide)"));
}

QString TestSpeakerPlacement::toneSource(const QString &layout, const QString &container)
{
    const QString name = QString(layout).remove(QRegularExpression("[().]")) + "." + container;
    const QString path = m_sources.filePath(name);
    if (QFile::exists(path))
        return path;
    const bool named = m_layouts.contains(layout);
    const int channels = named ? int(m_layouts.value(layout).size()) : layout.toInt();
    const int lfe = named ? int(m_layouts.value(layout).indexOf("LFE")) : -1;
    // Matroska states the speakers of WavPack, not of PCM.
    const QString codec = named && container == "mkv" ? "wavpack" : "pcm_s16le";
    QString messages;
    if (!Fixtures::run("ffmpeg",
                       QStringList {"-nostdin", "-v", "error"} + SoundRoutes::picture()
                           + SoundTones::input(named ? layout : QString(), channels, 0.5, lfe) + picture
                           + QStringList {"-c:a", codec, path},
                       &messages)) {
        qWarning("%s", qPrintable(messages));
        return {};
    }
    return path;
}

JobPtr TestSpeakerPlacement::run(const QString &source, VideoFormat format, bool trimmed)
{
    const QString dir = m_dir->filePath("in");
    const QString in = QDir(dir).filePath(QFileInfo(source).fileName());
    if (!QDir().mkpath(dir) || !QFile::copy(source, in))
        return {};
    OutputType::Video options;
    options.videoFormat = format;
    if (trimmed) {
        options.startTime = 0.1;
        options.endTime = 0.4;
    }
    const JobPtr j = job(in, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    return runToEnd() ? j : JobPtr {};
}

void TestSpeakerPlacement::everyChannelSoundsFromItsSpeaker_data()
{
    QTest::addColumn<QString>("layout"); // the input's, or its count of channels where it states none
    QTest::addColumn<QString>("container");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QString>("written"); // the output's layout; empty where it names none
    // The input speaker each output channel sounds, "-" for a silent one.
    QTest::addColumn<QStringList>("heard");
    const auto aac = [](const char *layout, const char *written, const QStringList &heard) {
        QTest::addRow("%s to MP4", layout) << layout << "avi" << VideoFormat::mp4 << false << written << heard;
    };
    const auto opus = [](const char *layout, const char *written, const QStringList &heard) {
        QTest::addRow("%s to WebM", layout) << layout << "avi" << VideoFormat::webm << false << written << heard;
    };
    // AAC's 7.1 holds the back centre on both backs, its sides whole.
    aac("6.0", "7.1", {"FL", "FR", "FC", "-", "BC", "BC", "SL", "SR"});
    aac("6.1", "7.1", {"FL", "FR", "FC", "LFE", "BC", "BC", "SL", "SR"});
    aac("7.0", "7.1", {"FL", "FR", "FC", "-", "BL", "BR", "SL", "SR"});
    // Backs move to the sides to leave both backs to the back centre.
    aac("hexagonal", "7.1", {"FL", "FR", "FC", "-", "BC", "BC", "BL", "BR"});
    aac("6.1(back)", "7.1", {"FL", "FR", "FC", "LFE", "BC", "BC", "BL", "BR"});
    aac("4.1", "5.1", {"FL", "FR", "FC", "LFE", "BC", "BC"});
    aac("3.1", "5.1", {"FL", "FR", "FC", "LFE", "-", "-"});
    aac("5.0(side)", "5.0", {"FL", "FR", "FC", "SL", "SR"});
    // AAC describes these speaker by speaker, and decoders name them back.
    aac("6.0(front)", "6.0(front)", {"FL", "FR", "FLC", "FRC", "SL", "SR"});
    aac("3.0(back)", "3.0(back)", {"FL", "FR", "BC"});
    // Cut sound is encoded whatever its container holds.
    QTest::addRow("6.0 in MKV, trimmed") << "6.0"
                                         << "mkv" << VideoFormat::same << true << "7.1"
                                         << QStringList {"FL", "FR", "FC", "-", "BC", "BC", "SL", "SR"};
    QTest::addRow("6.0 in MOV, trimmed") << "6.0"
                                         << "mov" << VideoFormat::same << true << "7.1"
                                         << QStringList {"FL", "FR", "FC", "-", "BC", "BC", "SL", "SR"};
    QTest::addRow("6.0 to WebM, trimmed")
        << "6.0"
        << "avi" << VideoFormat::webm << true << "6.1" << QStringList {"FL", "FR", "FC", "-", "BC", "SL", "SR"};
    // Sixteen channels go in their order: no layout of AAC names them.
    QTest::addRow("hexadecagonal in MOV to MP4") << "hexadecagonal"
                                                 << "mov" << VideoFormat::mp4 << false << ""
                                                 << QStringList {"FL",  "FR",  "FC",  "BL",  "BR",  "BC",  "SL", "SR",
                                                                 "TFL", "TFC", "TFR", "TBL", "TBC", "TBR", "WL", "WR"};
    // Nor any count between eight and sixteen: silent ones follow.
    QTest::addRow("10 channels in MOV to MP4")
        << "10"
        << "mov" << VideoFormat::mp4 << false << ""
        << QStringList {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "-", "-", "-", "-", "-"};
    opus("6.0", "6.1", {"FL", "FR", "FC", "-", "BC", "SL", "SR"});
    opus("7.0", "7.1", {"FL", "FR", "FC", "-", "BL", "BR", "SL", "SR"});
    opus("5.1(side)", "5.1", {"FL", "FR", "FC", "LFE", "SL", "SR"});
    opus("hexagonal", "6.1", {"FL", "FR", "FC", "-", "BC", "BL", "BR"});
    // Channels without a stated order take the usual one of their count.
    QTest::addRow("3 channels in MKV to WebM")
        << "3"
        << "mkv" << VideoFormat::webm << false << "3.0" << QStringList {"FL", "FR", "FC"};
    QTest::addRow("4 channels in MKV to WebM")
        << "4"
        << "mkv" << VideoFormat::webm << false << "quad" << QStringList {"FL", "FR", "BL", "BR"};
    QTest::addRow("3 channels in MKV to MP4")
        << "3"
        << "mkv" << VideoFormat::mp4 << false << "3.0" << QStringList {"FL", "FR", "FC"};
}

void TestSpeakerPlacement::everyChannelSoundsFromItsSpeaker()
{
    QFETCH(QString, layout);
    QFETCH(QString, container);
    QFETCH(VideoFormat, format);
    QFETCH(bool, trimmed);
    QFETCH(QString, written);
    QFETCH(QStringList, heard);
    const QString source = toneSource(layout, container);
    QVERIFY(!source.isEmpty());
    // The input's speakers, in its channels' order; unnamed ones in the usual
    // order of the output, or by their numbers where it names none.
    QStringList speakers = m_layouts.value(layout, m_layouts.value(written));
    if (speakers.isEmpty()) {
        for (int i = 0; i < layout.toInt(); ++i)
            speakers << QString::number(i);
    }
    const int lfe = int(speakers.indexOf("LFE"));
    QCOMPARE(SoundTones::heard(source).tones.size(), speakers.size());

    const JobPtr j = run(source, format, trimmed);
    QVERIFY(j);
    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    const QString output = j->outputFileURL().toLocalFile();
    const QList<SoundRoutes::Sound> sounds = SoundRoutes::soundsOf(output);
    QCOMPARE(sounds.size(), 1);
    QCOMPARE(sounds.first().channels, heard.size());
    if (!written.isEmpty())
        QCOMPARE(sounds.first().layout, written);
    // AAC at the usual 128 kb/s in all smears the tones of more than two
    // channels; MP4 and MOV state the rate each channel got, about 48 kb/s.
    const QString suffix = QFileInfo(output).suffix();
    if ((suffix == "mp4" || suffix == "mov") && heard.size() > 2)
        QVERIFY2(sounds.first().bitsPerSecond >= 40000 * heard.size(),
                 qPrintable(QString::number(sounds.first().bitsPerSecond)));
    QList<int> expected;
    for (const QString &speaker : heard)
        expected << (speaker == "-" ? 0 : SoundTones::frequency(int(speakers.indexOf(speaker)), lfe));
    const SoundTones::Heard played = SoundTones::heard(output);
    QCOMPARE(played.tones, expected);
    QVERIFY2(std::abs(played.seconds - (trimmed ? 0.3 : 0.5)) < 0.06, qPrintable(QString::number(played.seconds)));
}

void TestSpeakerPlacement::unplaceableSpeakersKeepTheInput_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<QString>("reason"); // what the failure's text names
    // The centre fronts would sound from 7.1's sides.
    QTest::newRow("7.1(wide) to MP4") << "7.1(wide)" << VideoFormat::mp4 << "7.1(wide)";
    QTest::newRow("7.1(wide) to WebM") << "7.1(wide)" << VideoFormat::webm << "7.1(wide)";
    QTest::newRow("7.0(front) to MP4") << "7.0(front)" << VideoFormat::mp4 << "7.0(front)";
    // Eight speakers with a back centre: no layout of eight has a place for it.
    QTest::newRow("octagonal to MP4") << "octagonal" << VideoFormat::mp4 << "octagonal";
    // AAC describes sixteen channels at most.
    QTest::newRow("24 channels to MP4") << "24" << VideoFormat::mp4 << "24";
}

void TestSpeakerPlacement::unplaceableSpeakersKeepTheInput()
{
    QFETCH(QString, layout);
    QFETCH(VideoFormat, format);
    QFETCH(QString, reason);
    const QString source = toneSource(layout, "mov");
    QVERIFY(!source.isEmpty());
    const JobPtr j = run(source, format);
    QVERIFY(j);
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->kind, FailureKind::unsupported);
    QVERIFY2(j->failure()->text.contains(reason), qPrintable(j->failure()->text));
    QVERIFY(!QFileInfo::exists(j->outputFileURL().toLocalFile()));
    QCOMPARE(Fixtures::readFile(j->inputFileURL().toLocalFile()), Fixtures::readFile(source));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestSpeakerPlacement)
#include "tst_speakerplacement.moc"
