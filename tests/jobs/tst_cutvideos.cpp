#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/mediainfo.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"
#include "support/videosamples.h"
#include "support/videostructures.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

enum class Route { video, gif, mp3, transparentMov };

// What a failed job's reason says of where the data ends, or of what its structure lacks.
enum class Reason { none, endsAt, beforeIndex, lastPacket, lastCluster, pastTheEnd, lastTag };

// The English words after the colon for the reasons that give no times.
QString reasonTail(Reason reason)
{
    switch (reason) {
    case Reason::beforeIndex:
        return "its data ends before its index does";
    case Reason::lastPacket:
        return "its last packet is cut off";
    case Reason::lastCluster:
        return "its last cluster is cut off";
    case Reason::pastTheEnd:
        return "a part of it runs past the end of the file";
    case Reason::lastTag:
        return "its last tag is cut off";
    case Reason::none:
    case Reason::endsAt:
        break;
    }
    return {};
}

// The cut samples' reasons: a time where the container states a length, else what it lacks.
Reason reasonOf(const VideoSamples::Sample &sample)
{
    if (sample.name.endsWith(".ts") || sample.name == "live.wmv")
        return Reason::lastPacket;
    if (sample.name == "live.flv")
        return Reason::lastTag;
    if (sample.name.endsWith(".webm"))
        return Reason::lastCluster;
    return sample.statesLength && sample.name != "end.mp4" ? Reason::endsAt : Reason::beforeIndex;
}

OutputType outputType(Route route, double trimStart, double trimEnd)
{
    if (route == Route::gif)
        return OutputType(OutputType::Gif {});
    OutputType::Video options;
    options.videoFormat = route == Route::mp3 ? VideoFormat::mp3
        : route == Route::transparentMov      ? VideoFormat::mov
                                              : VideoFormat::same;
    options.preserveTransparency = route == Route::transparentMov;
    options.removeAudio = false;
    if (trimEnd > 0) {
        options.startTime = trimStart;
        options.endTime = trimEnd;
    }
    return OutputType(options);
}

const char *routeName(Route route)
{
    return route == Route::video ? ""
        : route == Route::gif    ? " to GIF"
        : route == Route::mp3    ? " to MP3"
                                 : " to MOV keeping transparency";
}

QList<VideoSamples::Sample> allSamples()
{
    return VideoSamples::cuttable() + VideoSamples::writtenLive() + VideoSamples::loose()
        + QList {VideoSamples::blanked()};
}

VideoSamples::Sample sampleNamed(const QString &name)
{
    for (const VideoSamples::Sample &sample : allSamples()) {
        if (sample.name == name)
            return sample;
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Reason)

// The main queue, with "Remove input files after compressing" on, on videos
// whose data breaks off before what their container states, and on whole ones
// whose lengths are loose.
class TestCutVideos : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestCutVideos()
        : JobManagerFixture(120000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cutVideosFailAndKeepTheirInput_data();
    void cutVideosFailAndKeepTheirInput();
    void wholeVideosCompress_data();
    void wholeVideosCompress();
    void wholeStructuresCompress_data();
    void wholeStructuresCompress();
    void statedFragmentsMissingFailAndKeepTheirInput_data();
    void statedFragmentsMissingFailAndKeepTheirInput();
    void reasonsNameWhatTheStructureShows_data();
    void reasonsNameWhatTheStructureShows();

private:
    // Runs one job on a copy of the sample cut to `share` of its bytes (1: whole) in a folder of its own.
    JobPtr runJob(const QString &name, double share, Route route, double trimStart = 0, double trimEnd = 0);

    QTemporaryDir m_sources;
    QStringList m_wholeStructures;
    QString m_input;
    QByteArray m_inputBytes;
};

void TestCutVideos::initTestCase()
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
    for (const VideoSamples::Sample &sample : allSamples())
        QVERIFY2(!VideoSamples::make(m_sources.path(), sample).isEmpty(), qPrintable(sample.name));
    m_wholeStructures = VideoStructures::makeWhole(m_sources.path());
    QVERIFY(!m_wholeStructures.isEmpty());
    QVERIFY(!VideoStructures::makeCut(m_sources.path()).isEmpty());
    // The German catalogue as the sources have it.
    QProcess lrelease;
    lrelease.start(QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lrelease",
                   {"-silent", TIDALBYTE_SOURCE_DIR "/translations/tidalbyte_de.ts", "-qm",
                    m_sources.filePath("tidalbyte_de.qm")});
    QVERIFY(lrelease.waitForFinished(60000) && lrelease.exitCode() == 0);
}

void TestCutVideos::init()
{
    setUpCase();
}

void TestCutVideos::cleanup()
{
    QVERIFY(tearDownCase());
}

JobPtr TestCutVideos::runJob(const QString &name, double share, Route route, double trimStart, double trimEnd)
{
    const QString dir = m_dir->filePath("in");
    if (!QDir().mkpath(dir))
        return {};
    m_input = QDir(dir).filePath(name);
    const QString source = m_sources.filePath(name);
    if (share < 1 ? VideoSamples::cutCopy(source, share, m_input).isEmpty() : !QFile::copy(source, m_input))
        return {};
    m_inputBytes = Fixtures::readFile(m_input);
    const JobPtr j = job(m_input, outputType(route, trimStart, trimEnd), OutputFolder::same, true);
    m_manager->setJobs({j});
    return runToEnd() ? j : JobPtr {};
}

void TestCutVideos::cutVideosFailAndKeepTheirInput_data()
{
    // The sample, the share of its bytes left, the route, the trim window (none
    // when its end is 0), and what the reason says.
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("share");
    QTest::addColumn<Route>("route");
    QTest::addColumn<double>("trimStart");
    QTest::addColumn<double>("trimEnd");
    QTest::addColumn<Reason>("reason");

    for (const VideoSamples::Sample &sample : VideoSamples::cuttable() + VideoSamples::writtenLive()) {
        const Reason reason = reasonOf(sample);
        for (int percent = 5; percent < 100; percent += 10)
            QTest::addRow("%s cut at %d %%", qPrintable(sample.name), percent)
                << sample.name << percent / 100.0 << Route::video << 0.0 << 0.0 << reason;
    }
    for (const Route route : {Route::gif, Route::mp3, Route::transparentMov})
        QTest::addRow("front.mp4 cut at 50 %%%s", routeName(route))
            << "front.mp4" << 0.5 << route << 0.0 << 0.0 << Reason::endsAt;
    // Its sound is there but cannot be read: damaged, not silent.
    QTest::newRow("end.mp4 cut at 50 % to MP3") << "end.mp4" << 0.5 << Route::mp3 << 0.0 << 0.0 << Reason::beforeIndex;
    // A trim inside the part that is there still meets a cut file.
    QTest::newRow("front.mp4 cut at 80 %, trimmed before the cut")
        << "front.mp4" << 0.8 << Route::video << 0.5 << 1.5 << Reason::endsAt;
    // Whole structure, nothing to decode from the middle on: the output falls short.
    for (const Route route : {Route::video, Route::gif, Route::mp3})
        QTest::addRow("blanked.mp4%s", routeName(route))
            << "blanked.mp4" << 1.0 << route << 0.0 << 0.0 << Reason::endsAt;
}

// A cut fails as damaged with where its data ends, leaves no output, and its
// input stays byte for byte and out of the Trash.
void TestCutVideos::cutVideosFailAndKeepTheirInput()
{
    QFETCH(QString, name);
    QFETCH(double, share);
    QFETCH(Route, route);
    QFETCH(double, trimStart);
    QFETCH(double, trimEnd);
    QFETCH(Reason, reason);

    const JobPtr j = runJob(name, share, route, trimStart, trimEnd);
    QVERIFY(j);
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->kind, FailureKind::damaged);
    const QString text = j->failure()->text;
    const QString start = QString("^“%1” cannot be read as a whole video: ").arg(QRegularExpression::escape(name));
    if (reason != Reason::endsAt) {
        QVERIFY2(
            QRegularExpression(start + QRegularExpression::escape(reasonTail(reason)) + "$").match(text).hasMatch(),
            qPrintable(text));
    } else {
        const QRegularExpressionMatch match
            = QRegularExpression(start + "its data ends at (\\d+\\.\\d) s of (\\d+\\.\\d) s$").match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        const double end = match.captured(1).toDouble();
        const double stated = match.captured(2).toDouble();
        // Before the cut (a blanked file's output ends near its middle), of about the whole.
        QVERIFY2(end < stated && end <= 3 * std::min(share, 0.5 + share / 2) + 0.5, qPrintable(text));
        QVERIFY2(std::abs(stated - 3) <= 0.15, qPrintable(text));
    }
    QCOMPARE(Fixtures::readFile(m_input), m_inputBytes);
    QCOMPARE(QDir(QFileInfo(m_input).path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {name});
    QVERIFY(!j->inputMovedToTrash());
}

void TestCutVideos::wholeVideosCompress_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Route>("route");
    for (const VideoSamples::Sample &sample :
         VideoSamples::cuttable() + VideoSamples::writtenLive() + VideoSamples::loose())
        QTest::addRow("%s", qPrintable(sample.name)) << sample.name << Route::video;
    for (const Route route : {Route::gif, Route::mp3}) {
        for (const char *name : {"front.mp4", "live.webm", "phone.mp4", "recording.ts", "longsound.mp4"})
            QTest::addRow("%s%s", name, routeName(route)) << QString(name) << route;
    }
    QTest::newRow("front.mp4 to MOV keeping transparency") << "front.mp4" << Route::transparentMov;
}

// A whole file compresses to its full length: its picture, or for MP3 its sound.
void TestCutVideos::wholeVideosCompress()
{
    QFETCH(QString, name);
    QFETCH(Route, route);

    const JobPtr j = runJob(name, 1, route);
    QVERIFY(j);
    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    QVERIFY(j->keptOriginal() || j->inputMovedToTrash());
    if (j->keptOriginal())
        return; // the original stands as the output: nothing was lost
    const VideoSamples::Sample sample = sampleNamed(name);
    const MediaInfo::Track track = route == Route::mp3 ? MediaInfo::Track::sound : MediaInfo::Track::picture;
    const std::optional<MediaInfo::TrackSpan> held = MediaInfo::trackSpan(j->outputFileURL().toLocalFile(), track);
    QVERIFY(held);
    // At least what a decoder can show of the input (a recording cut inside its
    // groups of pictures shows less than its packets span), at most all of it.
    const double whole = route == Route::mp3 ? sample.sound : sample.picture;
    const double shown
        = MediaInfo::trackSpan(m_sources.filePath(name), track).value_or(MediaInfo::TrackSpan {}).seconds;
    QVERIFY2(held->seconds > shown - 0.5 && held->seconds < whole + 0.5, qPrintable(QString::number(held->seconds)));
}

void TestCutVideos::wholeStructuresCompress_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Route>("route");
    for (const QString &name : m_wholeStructures)
        QTest::addRow("%s", qPrintable(name)) << name << Route::video;
    for (const Route route : {Route::gif, Route::mp3}) {
        for (const char *name : {"id3-tagged.mp4", "piped.avi", "frag-sidx.mp4", "zero-tailed.ts"})
            QTest::addRow("%s%s", name, routeName(route)) << QString(name) << route;
    }
}

// Trailers, recordings stopped between packets, packs, clusters or fragments,
// AVIs written to a pipe and fragmented MP4s: each compresses to what a decoder
// shows of it.
void TestCutVideos::wholeStructuresCompress()
{
    QFETCH(QString, name);
    QFETCH(Route, route);

    const JobPtr j = runJob(name, 1, route);
    QVERIFY(j);
    QVERIFY2(!j->failure(), qPrintable(j->failure().value_or(Failure {}).text));
    QVERIFY(j->keptOriginal() || j->inputMovedToTrash());
    if (j->keptOriginal())
        return;
    const MediaInfo::Track track = route == Route::mp3 ? MediaInfo::Track::sound : MediaInfo::Track::picture;
    const std::optional<MediaInfo::TrackSpan> held = MediaInfo::trackSpan(j->outputFileURL().toLocalFile(), track);
    const std::optional<MediaInfo::TrackSpan> shown = MediaInfo::trackSpan(m_sources.filePath(name), track);
    QVERIFY(held && shown);
    QVERIFY2(std::abs(held->seconds - shown->seconds) < 0.5,
             qPrintable(QString("%1 of %2").arg(held->seconds).arg(shown->seconds)));
}

void TestCutVideos::statedFragmentsMissingFailAndKeepTheirInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Route>("route");
    for (const char *name : {"frag-sidx-fragment-boundary.mp4", "frag-mehd-fragment-boundary.mp4"})
        QTest::addRow("%s", name) << QString(name) << Route::video;
    QTest::newRow("frag-sidx-fragment-boundary.mp4 to GIF") << "frag-sidx-fragment-boundary.mp4" << Route::gif;
}

// A fragmented MP4 of 6 s cut between two fragments near its middle, whose
// 'sidx' or 'mehd' states the rest: it fails with where its data ends and
// keeps its input.
void TestCutVideos::statedFragmentsMissingFailAndKeepTheirInput()
{
    QFETCH(QString, name);
    QFETCH(Route, route);

    const JobPtr j = runJob(name, 1, route);
    QVERIFY(j);
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->kind, FailureKind::damaged);
    const QString text = j->failure()->text;
    const QRegularExpressionMatch match
        = QRegularExpression(QString("^“%1” cannot be read as a whole video: its data ends at (\\d+\\.\\d) s of "
                                     "(\\d+\\.\\d) s$")
                                 .arg(QRegularExpression::escape(name)))
              .match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QVERIFY2(match.captured(1).toDouble() < 4.5 && std::abs(match.captured(2).toDouble() - 6) <= 0.15,
             qPrintable(text));
    QCOMPARE(Fixtures::readFile(m_input), m_inputBytes);
    QCOMPARE(QDir(QFileInfo(m_input).path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {name});
    QVERIFY(!j->inputMovedToTrash());
}

void TestCutVideos::reasonsNameWhatTheStructureShows_data()
{
    // The file, the share of it left, the catalogue (none: English) and the
    // reason after the colon, as a pattern.
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("share");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("reason");
    struct Row
    {
        const char *tag;
        const char *name;
        double share;
        QString english;
        QString german;
    };
    const QList<Row> rows {
        {"no index", "end.mp4", 0.5, "its data ends before its index does", "Die Daten enden vor dem Index"},
        {"a box past the end", "box-after-tag.mp4", 1, "a part of it runs past the end of the file",
         "Ein Teil davon reicht über das Dateiende hinaus"},
        {"a packet cut off", "torn-packet.ts", 1, "its last packet is cut off", "Das letzte Paket ist abgeschnitten"},
        {"a pack cut off", "program.mpg", 0.45, "its last pack is cut off", "Der letzte Pack ist abgeschnitten"},
        {"a cluster cut off", "live.webm", 0.5, "its last cluster is cut off", "Der letzte Cluster ist abgeschnitten"},
        {"listed fragments missing", "frag-mfra-gap.mp4", 1, "fragments it lists are missing",
         "Fragmente, die es auflistet, fehlen"},
        // Fragmented, stating no whole length: what is cut, and no length but the first fragment's.
        {"a fragment's header cut", "frag-fragment-header-cut.mp4", 1, "a part of it runs past the end of the file",
         "Ein Teil davon reicht über das Dateiende hinaus"},
        {"the first fragment's data cut", "frag-first-data-cut.mp4", 1, "a part of it runs past the end of the file",
         "Ein Teil davon reicht über das Dateiende hinaus"},
        // Every frame there: what is cut is named, not a time just short of the end.
        {"cues cut off", "cues-short.mkv", 1, "its data ends before its index does", "Die Daten enden vor dem Index"},
        {"closing tags cut off", "tags-short.mkv", 1, "its data ends before its tags do",
         "Die Daten enden vor seinen Tags"},
    };
    for (const Row &row : rows) {
        QTest::addRow("%s", row.tag) << row.name << row.share << QString() << QRegularExpression::escape(row.english);
        QTest::addRow("%s, in German", row.tag)
            << row.name << row.share << "de" << QRegularExpression::escape(row.german);
    }
    const QList<Row> englishRows {
        {"a tag cut off", "live.flv", 0.5, "its last tag is cut off", {}},
        {"short of the size it states",
         "tag-boundary-unstated-length.flv",
         1,
         "it is shorter than the size it states",
         {}},
        {"counted packets missing", "half-unstated-length.wmv", 1, "data packets it counts are missing", {}},
    };
    for (const Row &row : englishRows)
        QTest::addRow("%s", row.tag) << row.name << row.share << QString() << QRegularExpression::escape(row.english);
    QTest::newRow("stated fragments missing")
        << "frag-sidx-fragment-boundary.mp4" << 1.0 << QString() << "its data ends at [\\d.,]+ s of [\\d.,]+ s";
    QTest::newRow("stated fragments missing, in German") << "frag-sidx-fragment-boundary.mp4" << 1.0 << "de"
                                                         << "Die Daten enden bei [\\d.,]+ s von [\\d.,]+ s";
    // Its 'sidx' states 6 s of fragments; the file ends where they would start.
    QTest::newRow("every stated fragment missing")
        << "frag-sidx-index-end.mp4" << 1.0 << QString() << "its data ends at 0[.,]0 s of 6[.,]0 s";
    QTest::newRow("every stated fragment missing, in German") << "frag-sidx-index-end.mp4" << 1.0 << "de"
                                                              << "Die Daten enden bei 0[.,]0 s von 6[.,]0 s";
    // 3 s of picture and sound cut near their middle, with a subtitle shown from 1.2 s to 6 s:
    // the picture and sound's times.
    QTest::newRow("a subtitle past the picture")
        << "subtitled-cut.mkv" << 1.0 << QString() << "its data ends at 1[.,]\\d s of 3[.,]0 s";
    QTest::newRow("a subtitle past the picture, in German") << "subtitled-cut.mkv" << 1.0 << "de"
                                                            << "Die Daten enden bei 1[.,]\\d s von 3[.,]0 s";
}

// The reason says what the container shows missing, in words of the file's own
// kind, in the language of the moment.
void TestCutVideos::reasonsNameWhatTheStructureShows()
{
    QFETCH(QString, name);
    QFETCH(double, share);
    QFETCH(QString, language);
    QFETCH(QString, reason);

    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(m_sources.filePath("tidalbyte_" + language + ".qm")));
        QCoreApplication::installTranslator(&translator);
    }
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const JobPtr j = runJob(name, share, Route::video);
    QVERIFY(j);
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->kind, FailureKind::damaged);
    const QString start = language.isEmpty() ? "“%1” cannot be read as a whole video: "
                                             : "„%1“ kann nicht als vollständiges Video gelesen werden: ";
    const QString pattern = "^" + QRegularExpression::escape(start.arg(name)) + reason + "$";
    QVERIFY2(QRegularExpression(pattern).match(j->failure()->text).hasMatch(), qPrintable(j->failure()->text));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestCutVideos)
#include "tst_cutvideos.moc"
