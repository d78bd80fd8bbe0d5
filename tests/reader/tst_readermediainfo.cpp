#include "platform/mediainfo.h"
#include "platform/mediainfostream.h"
#include "platform/readerclient.h"
#include "platform/readerscope.h"
#include "support/childprocesses.h"
#include "support/fixtures.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every answer MediaInfo gives of one file, written as it travels, by the call that gave it.
using Answers = QList<std::pair<QString, QByteArray>>;

Answers probes(const QString &path)
{
    Answers answers;
    const auto written = [&answers](const QString &call, const auto &value) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value.has_value();
        if (value)
            stream << *value;
        answers.append({call, bytes});
    };
    QString error;
    written("read", MediaInfo::read(path, MediaInfo::Detail::full, &error));
    written("read headers", MediaInfo::read(path, MediaInfo::Detail::headers, &error));
    written("indexReach", MediaInfo::indexReach(path, QFileInfo(path).size() / 2, &error));
    written("trackSpan picture", MediaInfo::trackSpan(path, MediaInfo::Track::picture, &error));
    written("trackSpan sound", MediaInfo::trackSpan(path, MediaInfo::Track::sound, &error));
    written("decodedSoundSpan", MediaInfo::decodedSoundSpan(path, &error));
    written("decodesBeyond picture", MediaInfo::decodesBeyond(path, MediaInfo::Track::picture, 0.5, &error));
    written("decodesBeyond sound", MediaInfo::decodesBeyond(path, MediaInfo::Track::sound, 5.0, &error));
    const QImage frame = MediaInfo::frameAt(path, 0.5, &error);
    written("frameAt", frame.isNull() ? std::nullopt : std::optional(frame));
    return answers;
}

bool readerRuns()
{
    for (const ProcessEntry &child : descendantsOf(::getpid())) {
        if (child.name.startsWith("tidalbyte-reade"))
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Answers)

// libavformat and libavcodec read media files in the reader process: what they
// read there reaches the caller as read here, and a read that takes too long or
// is cancelled ends that one probe while the test process and the next go on.
class TestReaderMediaInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aProbeEndsOnItsTime();
    void cancelEndsAProbe();
    void aFifoIsAnsweredAtOnce();
    // Last: it reads in this process from its first row on.
    void probesAnswerAsReadHere_data();
    void probesAnswerAsReadHere();

private:
    bool nextProbeAnswers();

    QTemporaryDir m_dir;
    QString m_short;
};

void TestReaderMediaInfo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ReaderClient::forwards());
    m_short = m_dir.filePath("short.mkv");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=64x48:r=10:d=1", "-f", "lavfi", "-i",
                           "sine=d=1", "-c:v", "mpeg4", "-c:a", "flac", m_short}));
}

bool TestReaderMediaInfo::nextProbeAnswers()
{
    QString error;
    const auto info = MediaInfo::read(m_short, &error);
    if (!info || info->videoSize != QSizeF(64, 48) || info->audioTracks.size() != 1)
        qWarning("the next probe was not answered: %s", qPrintable(error));
    return info && info->videoSize == QSizeF(64, 48) && info->audioTracks.size() == 1;
}

// Half an hour of sound decodes for seconds.
static QString longSound(const QString &dir)
{
    const QString path = QDir(dir).filePath("long.flac");
    if (!QFile::exists(path)
        && !Fixtures::run(
            "ffmpeg",
            {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=sample_rate=48000:d=1800", "-c:a", "flac", path}))
        return {};
    return path;
}

void TestReaderMediaInfo::aProbeEndsOnItsTime()
{
    const QString path = longSound(m_dir.path());
    QVERIFY(!path.isEmpty());
    const ReaderScope scope;
    QString error;
    QVERIFY(!MediaInfo::decodedSoundSpan(path, &error, 200));
    QCOMPARE(error, QCoreApplication::translate("MediaInfo", "Reading the file took too long"));
    QVERIFY(!scope.stop());
    QVERIFY(nextProbeAnswers());
}

void TestReaderMediaInfo::cancelEndsAProbe()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 3600);
    const QString path = longSound(m_dir.path());
    QVERIFY(!path.isEmpty());
    std::atomic_bool cancel = false;
    std::atomic_bool started = false;
    QFuture<std::pair<bool, std::optional<ReaderStop>>> probe = QtConcurrent::run([&] {
        const ReaderScope scope(&cancel);
        started = true;
        const bool answered = MediaInfo::decodedSoundSpan(path, nullptr, 3600 * 1000).has_value();
        return std::pair(answered, scope.stop());
    });
    QTRY_VERIFY(started.load());
    QTest::qWait(300);
    cancel = true;
    QTRY_VERIFY_WITH_TIMEOUT(probe.isFinished(), 60000);
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds);
    QVERIFY(!probe.result().first);
    QVERIFY(probe.result().second);
    QCOMPARE(probe.result().second->reason, ReaderStop::Reason::cancelled);
    QCOMPARE(probe.result().second->path, path);
    QVERIFY(nextProbeAnswers());
}

void TestReaderMediaInfo::aFifoIsAnsweredAtOnce()
{
    const QString path = m_dir.filePath("nobody-writes.mp4");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const ReaderScope scope;
    QString error;
    QVERIFY(!MediaInfo::read(path, &error));
    QCOMPARE(error, QCoreApplication::translate("MediaInfo", "Not a regular file"));
    QVERIFY(MediaInfo::frameAt(path, 0, &error).isNull());
    QVERIFY(!scope.stop());
    QVERIFY(nextProbeAnswers());
}

void TestReaderMediaInfo::probesAnswerAsReadHere_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Answers>("throughReader");
    const QString video = "testsrc2=s=64x48:r=10:d=2";
    const QList<std::pair<const char *, QStringList>> files {
        {"two-languages.mp4",
         {"-f",
          "lavfi",
          "-i",
          video,
          "-f",
          "lavfi",
          "-i",
          "sine=d=2",
          "-f",
          "lavfi",
          "-i",
          "sine=f=880:d=2",
          "-map",
          "0",
          "-map",
          "1",
          "-map",
          "2",
          "-c:v",
          "libx264",
          "-c:a",
          "aac",
          "-metadata:s:a:0",
          "language=eng",
          "-metadata:s:a:1",
          "language=fra",
          "-disposition:a:0",
          "0",
          "-disposition:a:1",
          "default"}},
        {"clip.mkv",
         {"-f", "lavfi", "-i", video, "-f", "lavfi", "-i", "sine=d=2", "-c:v", "mpeg4", "-c:a", "flac",
          "-metadata:s:a:0", "title=Dialogue"}},
        {"clip.webm",
         {"-f", "lavfi", "-i", video, "-f", "lavfi", "-i", "sine=d=2", "-c:v", "libvpx-vp9", "-deadline", "realtime",
          "-c:a", "libopus"}},
        {"clip.avi",
         {"-f", "lavfi", "-i", video, "-f", "lavfi", "-i", "sine=d=2", "-c:v", "mpeg4", "-c:a", "libmp3lame"}},
    };
    for (const auto &[name, arguments] : files) {
        const QString path = m_dir.filePath(name);
        QVERIFY(Fixtures::run("ffmpeg", QStringList {"-v", "error", "-y"} + arguments + QStringList {path}));
        QTest::newRow(name) << path << probes(path);
    }
    // What the answers carry is what the file states, not only what both sides drop alike.
    const std::optional<MediaInfo> tagged = MediaInfo::read(m_dir.filePath("two-languages.mp4"));
    QVERIFY(tagged && tagged->audioTracks.size() == 2);
    QCOMPARE(tagged->audioTracks.at(0).language, QStringLiteral("eng"));
    QCOMPARE(tagged->audioTracks.at(1).language, QStringLiteral("fra"));
    QVERIFY(tagged->audioTracks.at(1).isDefault);
    const std::optional<MediaInfo> titled = MediaInfo::read(m_dir.filePath("clip.mkv"));
    QVERIFY(titled && titled->audioTracks.size() == 1);
    QCOMPARE(titled->audioTracks.at(0).title, QStringLiteral("Dialogue"));
    // The answers above came from another process.
    QVERIFY(readerRuns());
}

void TestReaderMediaInfo::probesAnswerAsReadHere()
{
    QFETCH(QString, path);
    QFETCH(Answers, throughReader);
    ReaderClient::becomeReader();
    QVERIFY(!ReaderClient::forwards());
    const Answers here = probes(path);
    QCOMPARE(throughReader.size(), here.size());
    for (qsizetype i = 0; i < here.size(); ++i)
        QVERIFY2(throughReader[i].second == here[i].second, qPrintable(here[i].first));
    // The files read: a frame and the picture's span came back.
    QVERIFY(here.constLast().second.size() > 64);
}

QTEST_GUILESS_MAIN(TestReaderMediaInfo)
#include "tst_readermediainfo.moc"
