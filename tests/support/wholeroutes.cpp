/*
 * Converts sample videos to several formats and checks that each result lasts as long as its
 * source. addLengthRows pairs samples with formats, runJob runs one pair on a fresh copy, and
 * checkKeepsLength compares the length measured by ffprobe with the row's seconds. setUpSamples
 * must have made the same names beforehand, since runJob copies them out of m_sources.
 */
#include "support/wholeroutes.h"

#include "support/fixtures.h"
#include "support/wholesamples.h"

#include <QDir>
#include <QTest>

namespace WholeRoutes {

namespace {

OutputType outputType(VideoFormat format)
{
    // GIF is an output type of its own here, not a video with a format option.
    if (format == VideoFormat::gif)
        return OutputType(OutputType::Gif {});
    OutputType::Video options;
    options.videoFormat = format;
    // Sound has to stay, as the MP3 rows are measured by it.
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
    // With no default label above, a compiler can warn when a new format lacks a name.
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
    // Durations are added up, so 30 packets of 0.1 s give 3 s whatever their timestamps; a track
    // without packets gives 0, not an empty result.
    double seconds = 0;
    for (const QString &line : output.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.trimmed().split(',');
        bool isNumber = false;
        const double duration = fields.first().toDouble(&isNumber);
        // A packet without a numeric duration, such as "N/A", voids the measurement; counting it
        // as zero would make the file look shorter.
        if (!isNumber || fields.size() < 2)
            return std::nullopt;
        // Pre-roll an edit list hides before the first frame shown.
        if (!fields.at(1).contains('D'))
            seconds += duration;
    }
    return seconds;
}

} // namespace

void addLengthRows(const QStringList &names)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<double>("seconds");
    for (const WholeSamples::Sample &sample : WholeSamples::all()) {
        // A name that matches no sample adds no row and raises no error.
        if (!names.contains(sample.name))
            continue;
        for (const VideoFormat format :
             {VideoFormat::same, VideoFormat::mp4, VideoFormat::webm, VideoFormat::mp3, VideoFormat::gif})
            QTest::addRow("%s to %s", qPrintable(sample.name), routeName(format))
                << sample.name << format << sample.seconds;
    }
}

void Fixture::setUpSamples(const QStringList &names)
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
    for (const WholeSamples::Sample &sample : WholeSamples::all()) {
        // Samples are made once here and reused by every row that names them.
        if (names.contains(sample.name))
            QVERIFY2(!WholeSamples::make(m_sources.path(), sample).isEmpty(), qPrintable(sample.name));
    }
}

JobPtr Fixture::runJob(const QString &name, VideoFormat format)
{
    const QString dir = m_dir->filePath("in");
    if (!QDir().mkpath(dir))
        return {};
    m_input = QDir(dir).filePath(name);
    // The job gets a copy because it may move its input to the trash, and later rows need the
    // source.
    if (!QFile::copy(m_sources.filePath(name), m_input))
        return {};
    // Read before the run, while the input is sure to be in place.
    m_inputBytes = Fixtures::readFile(m_input);
    const JobPtr j = job(m_input, outputType(format), OutputFolder::same, true);
    m_manager->setJobs({j});
    // Null means the set-up failed or the run did not end; the job's own failure is left to the
    // caller.
    return runToEnd() ? j : JobPtr {};
}

void Fixture::checkKeepsLength()
{
    QFETCH(QString, name);
    QFETCH(VideoFormat, format);
    QFETCH(double, seconds);

    const JobPtr j = runJob(name, format);
    QVERIFY(j);
    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    // Either outcome passes: the original was kept, or it was replaced and went to the trash.
    QVERIFY(j->keptOriginal() || j->inputMovedToTrash());
    const QString output = j->keptOriginal() ? m_input : j->outputFileURL().toLocalFile();
    // An MP3 is measured by its sound, the other formats by their picture.
    const std::optional<double> held = probedSeconds(output, format == VideoFormat::mp3);
    QVERIFY(held);
    // A 3 s sample passes from 2.65 s to 3.35 s.
    QVERIFY2(std::abs(*held - seconds) <= 0.35, qPrintable(QString("%1 s of %2 s").arg(*held).arg(seconds)));
}

} // namespace WholeRoutes
