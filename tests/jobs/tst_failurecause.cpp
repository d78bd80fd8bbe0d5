#include "jobs/failurecause.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/untakenfiles.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"
#include "support/streamedsamples.h"
#include "support/unprivilegedrerun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(OutputType)
Q_DECLARE_METATYPE(StreamedSamples::Sample)

// An input this user may not open fails for that, and says so: not as a file
// whose data is damaged, which is what every reader makes of bytes it never got.
class TestFailureCause : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestFailureCause()
        : JobManagerFixture(120000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openErrorsOfPermissionAreTheReason_data();
    void openErrorsOfPermissionAreTheReason();
    void inputsThatOpenAreNoCause_data();
    void inputsThatOpenAreNoCause();
    void closedInputsFailAndStay_data();
    void closedInputsFailAndStay();
    void gifWithoutAWholeImageIsDamaged_data();
    void gifWithoutAWholeImageIsDamaged();
    void streamedWebMsAreWhole_data();
    void streamedWebMsAreWhole();
    void pathsPastTheLimitSayWhy_data();
    void pathsPastTheLimitSayWhy();
    void shownLinesNameTheCause_data();
    void shownLinesNameTheCause();
    void undecodableSoundIsTheReason_data();
    void undecodableSoundIsTheReason();
};

void TestFailureCause::initTestCase()
{
    setUpProgram();
}

void TestFailureCause::init()
{
    setUpCase();
}

void TestFailureCause::cleanup()
{
    QVERIFY(tearDownCase());
}

void TestFailureCause::openErrorsOfPermissionAreTheReason_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("permission");
    QTest::newRow("no read permission") << EACCES << true;
    QTest::newRow("not permitted") << EPERM << true;
    // Gone, or a disk that fails: the file itself is judged by what follows.
    QTest::newRow("no such file") << ENOENT << false;
    QTest::newRow("input/output error") << EIO << false;
}

void TestFailureCause::openErrorsOfPermissionAreTheReason()
{
    QFETCH(int, error);
    QFETCH(bool, permission);
    const std::optional<Failure> failure = FailureCause::ofOpenError("/home/someone/Videos/clip.mp4", error);
    QCOMPARE(failure.has_value(), permission);
    if (!permission)
        return;
    QCOMPARE(failure->text, QString("“clip.mp4” cannot be opened: there is no permission to read it"));
    // The failures list shows the kind's sentence, so the kind must carry the reason.
    QCOMPARE(failure->kind, FailureKind::noPermission);
}

void TestFailureCause::inputsThatOpenAreNoCause_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a readable file") << "file";
    // Opening a FIFO for reading would wait for a writer that never comes.
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a missing file") << "missing";
}

void TestFailureCause::inputsThatOpenAreNoCause()
{
    QFETCH(QString, what);
    const QString path = m_dir->filePath("input.mp4");
    if (what == "file")
        QVERIFY(Fixtures::writeFile(path, "some bytes"));
    else if (what == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (what == "folder")
        QVERIFY(QDir().mkpath(path));
    QVERIFY(!FailureCause::ofUnopenableInput(path));
}

void TestFailureCause::closedInputsFailAndStay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<OutputType>("type");
    QTest::newRow("JPEG") << "photo.jpg" << image();
    QTest::newRow("PNG") << "photo.png" << image();
    OutputType::Video video;
    video.videoFormat = VideoFormat::same;
    QTest::newRow("MP4") << "clip.mp4" << OutputType(video);
    QTest::newRow("MP4 to GIF") << "clip.mp4" << OutputType(OutputType::Gif {});
}

// Another user's file, closed to everyone else (mode 0600 there is as closed
// to us as 0000 here), with "Remove input files" on: it fails for want of
// permission, and stays where it was, as it was.
void TestFailureCause::closedInputsFailAndStay()
{
    // The superuser opens every file: the row runs again as a user who cannot.
    if (::geteuid() == 0) {
        const UnprivilegedRerun::Result rerun = UnprivilegedRerun::ofCurrentRow("closedInputsFailAndStay");
        QVERIFY2(rerun.passed, qPrintable(rerun.output));
        return;
    }
    QFETCH(QString, name);
    QFETCH(OutputType, type);
    const QString dir = m_dir->path();
    const QString input = name.endsWith(".mp4") ? Fixtures::makeVideo(dir, name, 1.0, {160, 120})
                                                : Fixtures::makeImage(dir, name, {320, 240});
    QVERIFY(!input.isEmpty());
    const QByteArray bytes = Fixtures::readFile(input);
    QVERIFY(QFile::setPermissions(input, {}));
    const JobPtr j = job(input, type, OutputFolder::same, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY(QFile::setPermissions(input, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->text, QString("“%1” cannot be opened: there is no permission to read it").arg(name));
    QVERIFY(j->failure()->kind != FailureKind::damaged);
    QCOMPARE(Fixtures::readFile(input), bytes);
    QVERIFY(!j->inputMovedToTrash());
    QCOMPARE(QDir(dir).entryList({QFileInfo(name).completeBaseName() + "*"}, QDir::Files), QStringList {name});
}

void TestFailureCause::streamedWebMsAreWhole_data()
{
    QTest::addColumn<StreamedSamples::Sample>("sample");
    for (const StreamedSamples::Sample &sample : StreamedSamples::all())
        QTest::newRow(qPrintable(sample.name)) << sample;
}

// WebMs as a stream or a screen recorder writes them read whole in process: a
// failed encode of one is put down to ffmpeg, and the queue goes on past it.
void TestFailureCause::streamedWebMsAreWhole()
{
    QFETCH(StreamedSamples::Sample, sample);
    const QString input = StreamedSamples::make(m_dir->path(), sample);
    QVERIFY(!input.isEmpty());
    const QString output = m_dir->filePath("out.mov");
    const FailureCause::ToolRun run {Fixtures::toolPath("ffmpeg"),
                                     {"-i", input, "-c:a", "copy", output},
                                     1,
                                     "Could not write header for output file #0"};
    const Failure failure = FailureCause::ofTool(run, input, output);
    QCOMPARE(failure.kind, FailureKind::other);
    QVERIFY2(failure.text.endsWith("(exit code 1): Could not write header for output file #0"),
             qPrintable(failure.text));

    OutputType::Video video;
    video.videoFormat = VideoFormat::mov;
    const JobPtr first = job(input, OutputType(video));
    const JobPtr second = job(Fixtures::makeVideo(m_dir->path(), "next.mp4", 0.5, {160, 120}), OutputType(video));
    m_manager->setJobs({first, second});
    QVERIFY(runToEnd());
    if (first->failure())
        QVERIFY2(first->failure()->kind != FailureKind::damaged, qPrintable(first->failure()->text));
    QVERIFY(!second->failure());
    QVERIFY(second->outputWritten());
    QCOMPARE(QDir(m_dir->path()).entryList({"*.partial"}, QDir::Files | QDir::Hidden), QStringList());
}

void TestFailureCause::gifWithoutAWholeImageIsDamaged_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("cut before its first image") << "before";
    QTest::newRow("cut in its first image") << "in";
    QTest::newRow("trailer before any image") << "trailer";
}

// ffmpeg fails on a GIF that holds no whole image: the input's own damage is
// the cause, not what ffmpeg printed.
void TestFailureCause::gifWithoutAWholeImageIsDamaged()
{
    QFETCH(QString, edit);
    const QString made = Fixtures::makeAnimatedGif(m_dir->path(), "made.gif", {96, 64}, 4);
    QVERIFY(!made.isEmpty());
    QByteArray bytes = Fixtures::readFile(made);
    // ffmpeg writes the screen, its colour table and the looping extension before the first image.
    const qsizetype first = bytes.indexOf(QByteArray::fromHex("21f904"));
    QVERIFY(first > 13);
    if (edit == "before")
        bytes.truncate(first);
    else if (edit == "in")
        bytes.truncate(first + 8 + 10 + 40);
    else
        bytes = bytes.left(first) + '\x3B';
    const QString input = m_dir->filePath("in.gif");
    const QString output = m_dir->filePath("out.png");
    QVERIFY(Fixtures::writeFile(input, bytes));
    const QString ffmpeg = Fixtures::toolPath("ffmpeg");
    const QStringList arguments {"-nostdin", "-y", "-i", input, output};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ffmpeg, arguments);
    QVERIFY(process.waitForFinished(60000));
    QVERIFY(process.exitCode() != 0 || !QFileInfo::exists(output));
    const std::optional<int> exitCode = process.exitCode() != 0 ? std::optional<int>(process.exitCode()) : std::nullopt;
    const Failure failure = FailureCause::ofTool({ffmpeg, arguments, exitCode, process.readAll()}, input, output);
    QCOMPARE(failure.kind, FailureKind::damaged);
    QCOMPARE(failure.text, QString("“in.gif” cannot be read: its data is damaged or is not what its name says"));
}

void TestFailureCause::pathsPastTheLimitSayWhy_data()
{
    QTest::addColumn<QString>("fileName"); // empty: the deepest folder itself
    QTest::newRow("a picture deep in folders") << "photo.png";
    QTest::newRow("a folder too deep to be listed") << QString();
}

// A path Linux cannot open fails its job for that, not as a file gone or of a
// kind not taken, whatever the job was made as.
void TestFailureCause::pathsPastTheLimitSayWhy()
{
    QFETCH(QString, fileName);
    const QString deep = Fixtures::makeDeepPath(m_dir->path(), 21, fileName, Fixtures::imageBytes("PNG"));
    QVERIFY(!deep.isEmpty());
    const auto removeTree = qScopeGuard([&] { Fixtures::removeDeepTree(m_dir->path()); });
    QVERIFY(QFile::encodeName(deep).size() >= PATH_MAX);
    const JobPtr j = fileName.isEmpty()
        ? UntakenFiles::makeJob(QUrl::fromLocalFile(deep), OutputFolder::same, QString(), QString(), QString())
        : job(deep, image(ImageFormat::webp));
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->text,
             QString("“%1” cannot be opened: its path is longer than the 4,096 bytes Linux allows")
                 .arg(QFileInfo(deep).fileName()));
}

void TestFailureCause::shownLinesNameTheCause_data()
{
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("cause");
    // ffmpeg closes with lines of its own after the line that names the cause.
    QTest::newRow("Opus into MOV") << QStringList {"-c:a", "copy"} << "out.mov"
                                   << "opus only supported in MP4";
    QTest::newRow("FLAC into MP4") << QStringList {"-c:a", "flac"} << "out.mp4"
                                   << "flac in MP4 support is experimental";
}

// A real failed run: the detail shown holds the line that says why, and still ends as ffmpeg ended.
void TestFailureCause::shownLinesNameTheCause()
{
    QFETCH(QStringList, encoding);
    QFETCH(QString, output);
    QFETCH(QString, cause);
    const QString input = m_dir->filePath("opus.mp4");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=64x48:rate=10", "-f", "lavfi",
                           "-i", "sine", "-t", "0.5", "-c:v", "mpeg4", "-c:a", "libopus", input}));
    QString messages;
    QVERIFY(!Fixtures::run("ffmpeg",
                           QStringList {"-nostdin", "-y", "-i", input, "-c:v", "mpeg4"} + encoding
                               + QStringList {m_dir->filePath(output)},
                           &messages));
    const QString shown = FailureCause::lastLines(messages.toLocal8Bit());
    QVERIFY2(shown.contains(cause), qPrintable(shown));
    QVERIFY2(!shown.contains(" @ 0x"), qPrintable(shown));
    QVERIFY2(shown.endsWith("Conversion failed!"), qPrintable(shown));
    QCOMPARE(shown.count('\n'), 2);
}

void TestFailureCause::undecodableSoundIsTheReason_data()
{
    QTest::addColumn<bool>("trimmed");
    QTest::newRow("whole") << false;
    // The cut sound is mapped from the trim graph.
    QTest::newRow("trimmed") << true;
}

// FLAC in AVI whose every frame header is damaged: the picture plays, and not
// one frame of the sound decodes. Its MP3 fails for that, not with the
// statistics ffmpeg closes a run with.
void TestFailureCause::undecodableSoundIsTheReason()
{
    QFETCH(bool, trimmed);
    const QString input = m_dir->filePath("film.avi");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=64x48:rate=10:duration=0.5",
                           "-f", "lavfi", "-i", "sine=duration=0.5", "-c:v", "mpeg4", "-c:a", "flac", input}));
    QByteArray bytes = Fixtures::readFile(input);
    int damaged = 0;
    for (qsizetype at = bytes.indexOf("01wb"); at >= 0; at = bytes.indexOf("01wb", at + 4)) {
        // A frame opens with its sync code, then the block size and rate the CRC guards.
        const qsizetype frame = at + 8;
        if (frame + 8 <= bytes.size() && quint8(bytes.at(frame)) == 0xff && quint8(bytes.at(frame + 1)) == 0xf8) {
            bytes.replace(frame + 4, 4, QByteArray(4, '\0'));
            ++damaged;
        }
    }
    QVERIFY(damaged > 0);
    QVERIFY(Fixtures::writeFile(input, bytes));
    OutputType::Video video;
    video.videoFormat = VideoFormat::mp3;
    if (trimmed) {
        video.startTime = 0.1;
        video.endTime = 0.4;
    }
    const JobPtr j = job(input, OutputType(video), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->text, QString("ffmpeg cannot decode sound track 1 of “film.avi” (flac)"));
    QCOMPARE(j->failure()->kind, FailureKind::unsupported);
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestFailureCause)
#include "tst_failurecause.moc"
