/*
 * Makes short videos with known sound tracks, sends them through the conversion queue and checks
 * the sound that comes out. The add…Rows() functions fill QtTest's data tables from routes() and
 * layouts(); the check…() methods fetch one row, make or reuse its source, convert it with
 * runThrough() and measure the result with ffprobe and ffmpeg. setUpSources() must come first,
 * since sources are kept in m_sources across rows, while each case needs its own setUpCase() for
 * the folder that runThrough() copies into.
 */
#include "support/soundroutes.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace SoundRoutes {

namespace {

// Whether ffmpeg writes a sound track's language and its title into the container.
bool holdsLanguage(const QString &path)
{
    // checkSoundTracksAreKept() asks this of the output and leaves the language unchecked for AVI.
    return QFileInfo(path).suffix() != QLatin1String("avi");
}

bool holdsTitle(const QString &path)
{
    const QString extension = QFileInfo(path).suffix();
    return extension == QLatin1String("mkv") || extension == QLatin1String("webm");
}

} // namespace

// Both row builders walk this list, so a route added here gives new rows to the layout tests and
// the track tests alike, except that addTrackRows() passes over MP3.
const QList<Route> &routes()
{
    static const QList<Route> all {
        {"same as input", VideoFormat::same},
        {"MP4", VideoFormat::mp4},
        {"MOV", VideoFormat::mov},
        {"WebM", VideoFormat::webm},
        {"WebM, trimmed", VideoFormat::webm, true},
        {"MP3", VideoFormat::mp3},
    };
    return all;
}

// Lists the sound tracks in stream order. A failed ffprobe gives an empty list, just as a file
// without sound does, so callers check the count before they use an entry.
QList<Sound> soundsOf(const QString &path)
{
    QString output;
    if (!Fixtures::run("ffprobe",
                       {"-v", "error", "-select_streams", "a", "-show_entries",
                        "stream=channels,channel_layout,bit_rate:stream_tags=language,title", "-of", "json", path},
                       &output))
        return {};
    QList<Sound> sounds;
    const QJsonArray streams = QJsonDocument::fromJson(output.toUtf8()).object().value("streams").toArray();
    for (const QJsonValue &stream : streams) {
        const QJsonObject tags = stream["tags"].toObject();
        // ffprobe writes bit_rate as a text in its JSON, so it is converted by way of a string; a
        // track that states none gets 0.
        sounds.append({stream["channels"].toInt(), stream["channel_layout"].toString(), tags["language"].toString(),
                       tags["title"].toString(), stream["bit_rate"].toString().toLongLong()});
    }
    return sounds;
}

// Measures the first sound track by decoding it, not by trusting the duration the container
// states. The result is -1 when ffmpeg fails, which lies outside the tolerance of both checks.
double soundSecondsOf(const QString &path)
{
    QString output;
    const QString raw = path + ".raw";
    if (!Fixtures::run(
            "ffmpeg",
            {"-nostdin", "-v", "error", "-y", "-i", path, "-map", "0:a:0", "-ac", "1", "-ar", "8000", "-f", "u8", raw},
            &output))
        return -1;
    // Mono at 8000 Hz in unsigned 8-bit samples is 8000 bytes a second, so 4000 bytes are 0.5 s.
    const double seconds = double(QFileInfo(raw).size()) / 8000;
    QFile::remove(raw);
    return seconds;
}

// Decodes the whole file and returns what ffmpeg reports as errors; an empty text means there were
// none. A failure without a message gets a text of its own, so it cannot pass for success.
QString decodingComplaints(const QString &path)
{
    QString output;
    if (!Fixtures::run("ffmpeg", {"-nostdin", "-v", "error", "-i", path, "-f", "null", "-"}, &output))
        return output.isEmpty() ? QStringLiteral("ffmpeg failed") : output;
    return output.trimmed();
}

// Half a second of picture, five frames. Callers put it before their sound inputs, so it is input
// 0 in the stream maps.
QStringList picture()
{
    return {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=0.5"};
}

// What each input layout should become, with separate expectations for AAC and Opus. A channel
// count of 0 means the conversion has to be refused as unsupported, as for 7.1(wide); an empty
// layout name means that only the channel count is checked, as for hexadecagonal.
const QList<Layout> &layouts()
{
    static const QList<Layout> all {
        {"mono", 1, 1, "mono", 1, "mono"},     {"stereo", 2, 2, "stereo", 2, "stereo"},
        {"2.1", 3, 6, "5.1", 3, "2.1"},        {"4.0", 4, 7, "6.1", 4, "4.0"},
        {"quad", 4, 4, "quad", 4, "quad"},     {"5.0", 5, 5, "5.0", 5, "5.0"},
        {"5.0(side)", 5, 5, "5.0", 5, "5.0"},  {"5.1", 6, 6, "5.1", 6, "5.1"},
        {"5.1(side)", 6, 6, "5.1", 6, "5.1"},  {"6.1", 7, 7, "6.1", 8, "7.1"},
        {"7.1", 8, 8, "7.1", 8, "7.1"},        {"7.1(wide)", 8, 0, "", 0, ""},
        {"hexadecagonal", 16, 16, "", 16, ""},
    };
    return all;
}

// The order and types here must match the values streamed into each row and the QFETCH lines of
// checkLayoutIsWritten().
void addLayoutColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<bool>("toSize");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("layout"); // where the encoder is sure to name it
}

// Adds seven rows for each layout named: one for each of the six routes and one for MP4 with a
// target size. Names that are not in layouts() add nothing.
void addLayoutRows(const QStringList &names)
{
    addLayoutColumns();
    const QStringList fatPicture {"-c:v", "mpeg4", "-q:v", "1"};
    // PCM in AVI states its speakers and is encoded on every route: AAC but for WebM and MP3.
    for (const Layout &layout : layouts()) {
        if (!names.contains(layout.name))
            continue;
        // Dots and parentheses are dropped, so "5.1(side)" becomes 51side.avi. The names must stay
        // distinct, because source() reuses a file by its name alone.
        const QString name = QString("%1.avi").arg(QString(layout.name).remove(QRegularExpression("[().]")));
        const QStringList encoding = fatPicture
            + QStringList {"-af", QString("aformat=channel_layouts=%1").arg(layout.name), "-c:a", "pcm_s16le"};
        for (const Route &route : routes()) {
            const bool opus = route.format == VideoFormat::webm;
            const bool mp3 = route.format == VideoFormat::mp3;
            // MP3 holds two channels at most: 5.1 is expected as min(6, 2) = 2 and mono stays 1.
            // Its layout is left empty and so unchecked.
            const int channels = opus ? layout.opusChannels : mp3 ? std::min(layout.channels, 2) : layout.aacChannels;
            const QString named = opus ? QString(layout.opusLayout) : mp3 ? QString() : QString(layout.aacLayout);
            QTest::addRow("%s, %s", layout.name, route.name)
                << name << encoding << route.format << route.trimmed << false << channels << named;
        }
        QTest::addRow("%s, MP4 of a size", layout.name)
            << name << encoding << VideoFormat::mp4 << false << true << layout.aacChannels << QString(layout.aacLayout);
    }
}

// Adds eight rows for each input named. The columns are the first five of the layout table,
// without expectations, since checkSoundTracksAreKept() compares the output with the source
// itself.
void addTrackRows(const QStringList &names)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<bool>("toSize");
    const QStringList fatPicture {"-c:v", "mpeg4", "-q:v", "1"};
    const QList<std::pair<QString, QStringList>> inputs {
        {"two.avi", fatPicture + QStringList {"-c:a", "libmp3lame"}},
        {"two.mkv", fatPicture + QStringList {"-c:a", "aac"}},
        {"two.ts", QStringList {"-c:v", "mpeg2video", "-q:v", "1", "-c:a", "mp2"}},
    };
    for (const auto &[name, encoding] : inputs) {
        if (!names.contains(name))
            continue;
        // The shared routes trim only to WebM, so a trimmed MP4 is added for this table.
        for (const Route &route : routes() + QList<Route> {{"MP4, trimmed", VideoFormat::mp4, true}}) {
            if (route.format == VideoFormat::mp3)
                continue; // MP3 holds one
            QTest::addRow("%s, %s", qPrintable(name), route.name)
                << name << encoding << route.format << route.trimmed << false;
        }
        QTest::addRow("%s, same, trimmed", qPrintable(name)) << name << encoding << VideoFormat::same << true << false;
        QTest::addRow("%s, MP4 of a size", qPrintable(name)) << name << encoding << VideoFormat::mp4 << false << true;
    }
}

void Fixture::setUpSources()
{
    setUpProgram();
    QVERIFY(m_sources.isValid());
}

// Makes the source on first use and hands out the same file after that. The encoding is not part
// of the key, so one name must always come with one encoding. Returns an empty path, after a
// warning, when ffmpeg fails.
QString Fixture::source(const QString &name, const QStringList &encoding)
{
    const QString path = m_sources.filePath(name);
    if (QFile::exists(path))
        return path;
    QString messages;
    if (!Fixtures::run("ffmpeg",
                       QStringList {"-nostdin", "-v", "error"} + picture()
                           + QStringList {"-f", "lavfi", "-i", "sine=sample_rate=48000:duration=0.5"} + encoding
                           + QStringList {path},
                       &messages)) {
        qWarning("%s", qPrintable(messages));
        return {};
    }
    return path;
}

// Converts a copy of the source in the case's folder and returns the output's path, or an empty
// one. `failure` is set only when the job itself failed; a copy that could not be made or a run
// that did not end leaves it untouched.
QString Fixture::runThrough(const QString &source,
                            VideoFormat format,
                            bool trimmed,
                            bool toSize,
                            bool removeSound,
                            std::optional<Failure> *failure)
{
    const QString dir = m_dir->filePath("in");
    const QString in = QDir(dir).filePath(QFileInfo(source).fileName());
    // The queue works on a copy, so the source stays as it was for later rows. QFile::copy does
    // not overwrite, so the same source can go through only once in each case.
    if (!QDir().mkpath(dir) || !QFile::copy(source, in))
        return {};
    OutputType::Video options;
    options.videoFormat = format;
    options.removeAudio = removeSound;
    if (trimmed) {
        // Leaves 0.3 s of the 0.5 s, the length both checks expect of a trimmed output.
        options.startTime = 0.1;
        options.endTime = 0.4;
    }
    if (toSize) {
        options.videoQuality = VideoQuality::fileSize();
        // A source of 100,000 bytes gets a target of 60,000, so the job cannot meet it by leaving
        // the file as it is.
        options.targetFileSize = double(QFileInfo(in).size()) * 0.6;
    }
    const JobPtr j = job(in, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    if (!runToEnd()) {
        qWarning("the run did not end");
        return {};
    }
    if (j->failure()) {
        // A caller that passes `failure` may be expecting one, so the warning is printed only for
        // the others.
        if (failure)
            *failure = j->failure();
        else
            qWarning("%s", qPrintable(j->failure()->text));
        return {};
    }
    return j->outputFileURL().toLocalFile();
}

void Fixture::checkLayoutIsWritten()
{
    QFETCH(QString, name);
    QFETCH(QStringList, encoding);
    QFETCH(VideoFormat, format);
    QFETCH(bool, trimmed);
    QFETCH(bool, toSize);
    QFETCH(int, channels);
    QFETCH(QString, layout);
    const QString made = source(name, encoding);
    QVERIFY(!made.isEmpty());
    std::optional<Failure> failure;
    const QString output = runThrough(made, format, trimmed, toSize, false, &failure);
    // An empty output alone would also fit a run that never ended; the failure and its kind show
    // that the job was refused.
    if (channels == 0) {
        // Kept, for a reason of its own.
        QVERIFY(output.isEmpty());
        QVERIFY(failure);
        QCOMPARE(failure->kind, FailureKind::unsupported);
        return;
    }
    // The failure may be unset here, when the copy or the run went wrong, so an empty one stands
    // in for the message.
    QVERIFY2(!output.isEmpty(), qPrintable(failure.value_or(Failure {}).text));
    const QList<Sound> sounds = soundsOf(output);
    QCOMPARE(sounds.size(), 1);
    QCOMPARE(sounds.first().channels, channels);
    if (!layout.isEmpty())
        QCOMPARE(sounds.first().layout, layout);
    QCOMPARE(decodingComplaints(output), QString());
    const double expected = trimmed ? 0.3 : 0.5;
    const double seconds = soundSecondsOf(output);
    // The tolerance lets codec padding pass but still tells the cases apart: a trimmed output must
    // lie between 0.2 and 0.4 s, so an untrimmed one of 0.5 s fails.
    QVERIFY2(std::abs(seconds - expected) < 0.1, qPrintable(QString::number(seconds)));
}

void Fixture::checkSoundTracksAreKept()
{
    QFETCH(QString, name);
    QFETCH(QStringList, encoding);
    QFETCH(VideoFormat, format);
    QFETCH(bool, trimmed);
    QFETCH(bool, toSize);
    // source() makes a single sound track, so the file with two is made here, in the same folder
    // and likewise only once for each name.
    const QString source = m_sources.filePath(name);
    if (!QFile::exists(source)) {
        QString messages;
        // Input 0 is the picture, 1 and 2 are the tones. The first track is stereo, English and
        // titled, the second mono, German and untitled, so tracks that are lost, swapped or merged
        // show up in the checks below.
        QVERIFY2(Fixtures::run("ffmpeg",
                               QStringList {"-nostdin", "-v", "error"} + picture()
                                   + QStringList {"-f",
                                                  "lavfi",
                                                  "-i",
                                                  "sine=sample_rate=48000:duration=0.5",
                                                  "-f",
                                                  "lavfi",
                                                  "-i",
                                                  "sine=frequency=880:sample_rate=48000:duration=0.5",
                                                  "-map",
                                                  "0:v",
                                                  "-map",
                                                  "1:a",
                                                  "-map",
                                                  "2:a",
                                                  "-ac:a:0",
                                                  "2",
                                                  "-ac:a:1",
                                                  "1",
                                                  "-metadata:s:a:0",
                                                  "language=eng",
                                                  "-metadata:s:a:0",
                                                  "title=Dialogue",
                                                  "-metadata:s:a:1",
                                                  "language=ger"}
                                   + encoding + QStringList {source},
                               &messages),
                 qPrintable(messages));
        QCOMPARE(soundsOf(source).size(), 2);
    }
    const QString output = runThrough(source, format, trimmed, toSize);
    QVERIFY(!output.isEmpty());
    const QList<Sound> sounds = soundsOf(output);
    // Tags are compared with what the source really holds, read back by ffprobe, since its own
    // container may not have kept what ffmpeg was given.
    const QList<Sound> made = soundsOf(source);
    QCOMPARE(sounds.size(), 2);
    QCOMPARE(sounds.at(0).channels, 2);
    QCOMPARE(sounds.at(1).channels, 1);
    for (qsizetype i = 0; i < sounds.size(); ++i) {
        if (holdsLanguage(output) && !made.at(i).language.isEmpty())
            QCOMPARE(sounds.at(i).language, made.at(i).language);
        // Compared even where the source has no title, so a title that the conversion made up
        // fails too.
        if (holdsTitle(output))
            QCOMPARE(sounds.at(i).title, made.at(i).title);
    }
    QCOMPARE(decodingComplaints(output), QString());
    const double seconds = soundSecondsOf(output);
    QVERIFY2(std::abs(seconds - (trimmed ? 0.3 : 0.5)) < 0.1, qPrintable(QString::number(seconds)));
}

} // namespace SoundRoutes
