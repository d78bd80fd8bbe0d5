#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"
#include "support/wholesamples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

OutputType outputType(VideoFormat format)
{
    if (format == VideoFormat::gif)
        return OutputType(OutputType::Gif {});
    OutputType::Video options;
    options.videoFormat = format;
    options.removeAudio = false;
    return OutputType(options);
}

const char *routeName(VideoFormat format)
{
    switch (format) {
    case VideoFormat::same:
        return "same format";
    case VideoFormat::mp4:
        return "MP4";
    case VideoFormat::webm:
        return "WebM";
    case VideoFormat::gif:
        return "GIF";
    case VideoFormat::mov:
        return "MOV";
    case VideoFormat::mp3:
        return "MP3";
    }
    return "";
}

// The seconds ffprobe's packets of the file's first picture (or sound) track
// last together, those it marks to be discarded left out: a container's own account of its length (first to last time)
// also spans the gap between recordings joined, and misses the packets of
// H.264 in MPEG-PS that carry no time.
std::optional<double> probedSeconds(const QString &path, bool sound)
{
    QString output;
    if (!Fixtures::run("ffprobe",
                       {"-v", "error", "-select_streams", sound ? "a:0" : "v:0", "-show_entries",
                        "packet=duration_time,flags", "-of", "csv=p=0", path},
                       &output))
        return std::nullopt;
    double seconds = 0;
    for (const QString &line : output.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.trimmed().split(',');
        bool isNumber = false;
        const double duration = fields.first().toDouble(&isNumber);
        if (!isNumber || fields.size() < 2)
            return std::nullopt;
        // Pre-roll an edit list hides before the first frame shown.
        if (!fields.at(1).contains('D'))
            seconds += duration;
    }
    return seconds;
}

} // namespace

Q_DECLARE_METATYPE(VideoFormat)

// The main queue, with "Remove input files after compressing" on, on whole
// videos whose packets do not run plainly from a first time to a last: each
// compresses to the length a player presents; an output the tool left short
// still fails, as the tool's fault.
class TestWholeVideos : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestWholeVideos()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wholeVideosKeepTheirLength_data();
    void wholeVideosKeepTheirLength();
    void resultCutShortByTheToolFails_data();
    void resultCutShortByTheToolFails();

private:
    // Runs one job on a copy of the sample in a folder of its own.
    JobPtr runJob(const QString &name, VideoFormat format);

    QTemporaryDir m_sources;
    QString m_input;
    QByteArray m_inputBytes;
};

void TestWholeVideos::initTestCase()
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
    for (const WholeSamples::Sample &sample : WholeSamples::all())
        QVERIFY2(!WholeSamples::make(m_sources.path(), sample).isEmpty(), qPrintable(sample.name));
}

void TestWholeVideos::init()
{
    setUpCase();
}

void TestWholeVideos::cleanup()
{
    QVERIFY(tearDownCase());
}

JobPtr TestWholeVideos::runJob(const QString &name, VideoFormat format)
{
    const QString dir = m_dir->filePath("in");
    if (!QDir().mkpath(dir))
        return {};
    m_input = QDir(dir).filePath(name);
    if (!QFile::copy(m_sources.filePath(name), m_input))
        return {};
    m_inputBytes = Fixtures::readFile(m_input);
    const JobPtr j = job(m_input, outputType(format), OutputFolder::same, true);
    m_manager->setJobs({j});
    return runToEnd() ? j : JobPtr {};
}

void TestWholeVideos::wholeVideosKeepTheirLength_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<double>("seconds");
    for (const WholeSamples::Sample &sample : WholeSamples::all()) {
        for (const VideoFormat format :
             {VideoFormat::same, VideoFormat::mp4, VideoFormat::webm, VideoFormat::mp3, VideoFormat::gif})
            QTest::addRow("%s to %s", qPrintable(sample.name), routeName(format))
                << sample.name << format << sample.seconds;
    }
}

// The output (or the original kept in its place) lasts what a player presents of the input.
void TestWholeVideos::wholeVideosKeepTheirLength()
{
    QFETCH(QString, name);
    QFETCH(VideoFormat, format);
    QFETCH(double, seconds);

    const JobPtr j = runJob(name, format);
    QVERIFY(j);
    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    QVERIFY(j->keptOriginal() || j->inputMovedToTrash());
    const QString output = j->keptOriginal() ? m_input : j->outputFileURL().toLocalFile();
    const std::optional<double> held = probedSeconds(output, format == VideoFormat::mp3);
    QVERIFY(held);
    QVERIFY2(std::abs(*held - seconds) <= 0.35, qPrintable(QString("%1 s of %2 s").arg(*held).arg(seconds)));
}

void TestWholeVideos::resultCutShortByTheToolFails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("reason");
    QTest::newRow("English") << "trimmed.mp4" << QString()
                             << "The converted file is 3.0 s long, but “trimmed.mp4” is 7.7 s: the conversion "
                                "stopped short, so it was not kept";
    QTest::newRow("German") << "trimmed.mp4"
                            << "de"
                            << "Die umgewandelte Datei ist 3,0 s lang, „trimmed.mp4“ aber 7,7 s: Die Umwandlung brach "
                               "zu früh ab, daher wurde sie nicht behalten";
    // Read at its two ends only: the packets between are counted from its index.
    QTest::newRow("large packets, every one a key frame")
        << "intra.mkv" << QString()
        << "The converted file is 3.0 s long, but “intra.mkv” is 8.0 s: the conversion stopped short, so it was not "
           "kept";
}

// An ffmpeg that reads only the first 3 s of a whole input: the result is
// refused as the tool's, the input stays as it was, and nothing is saved.
void TestWholeVideos::resultCutShortByTheToolFails()
{
    QFETCH(QString, name);
    QFETCH(QString, catalogue);
    QFETCH(QString, reason);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QString(TIDALBYTE_BINARY_DIR "/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    const QLocale before;
    QLocale::setDefault(QLocale(catalogue.isEmpty() ? QString("en") : catalogue));
    const auto restore = qScopeGuard([&translator, before] {
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(before);
    });
    const QString log = m_dir->filePath("starts.log");
    const QString ffmpeg = Fixtures::recordingTool(m_dir->path(), "ffmpeg", log, {"-t", "3"});
    QVERIFY(!ffmpeg.isEmpty());
    m_defaults->setValue("ffmpegPath", ffmpeg);

    const JobPtr j = runJob(name, VideoFormat::mp4);
    QVERIFY(j);
    QVERIFY(!Fixtures::recordedStarts(log).isEmpty());
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->kind, FailureKind::cutShort);
    QCOMPARE(j->failure()->text, reason);
    QCOMPARE(Fixtures::readFile(m_input), m_inputBytes);
    QCOMPARE(QDir(QFileInfo(m_input).path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {name});
    QVERIFY(!j->inputMovedToTrash());
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestWholeVideos)
#include "tst_wholevideos.moc"
