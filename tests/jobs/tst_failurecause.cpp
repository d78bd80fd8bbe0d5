#include "jobs/failurecause.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"
#include "support/unprivilegedrerun.h"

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

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestFailureCause)
#include "tst_failurecause.moc"
