#include "jobs/failurecause.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(OutputType)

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
    void shownLinesNameTheCause_data();
    void shownLinesNameTheCause();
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
    QVERIFY(failure->kind != FailureKind::damaged);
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
    if (::geteuid() == 0)
        QSKIP("the superuser opens every file: a file closed to this user needs the tests run as another user");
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

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestFailureCause)
#include "tst_failurecause.moc"
