#include "support/speakerroutes.h"

#include "support/fixtures.h"
#include "support/soundtones.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace SpeakerRoutes {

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

void addSpeakerColumns()
{
    QTest::addColumn<QString>("layout"); // the input's, or its count of channels where it states none
    QTest::addColumn<QString>("container");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QString>("written"); // the output's layout; empty where it names none
    // The input speaker each output channel sounds, "-" for a silent one.
    QTest::addColumn<QStringList>("heard");
}

void Fixture::setUpSpeakers()
{
    setUpSources();
    m_layouts = namedLayouts();
    QVERIFY(m_layouts.contains("7.1(wide)"));
}

QString Fixture::toneSource(const QString &layout, const QString &container)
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

JobPtr Fixture::run(const QString &source, VideoFormat format, bool trimmed)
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

void Fixture::checkSoundsFromItsSpeaker()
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

} // namespace SpeakerRoutes
