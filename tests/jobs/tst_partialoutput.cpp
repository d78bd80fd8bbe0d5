#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobprocessor.h"
#include "jobs/partialoutput.h"
#include "jobs/runcontext.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The hidden files the tools write before a result takes its name: those a
// killed program left go when the program next writes into their folder; those
// of a job still writing, and the user's files, stay.
class TestPartialOutput : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestPartialOutput()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void staleness_data();
    void staleness();
    void nextWriteRemovesWhatAKilledRunLeft();
    void aRunListsEachFolderOnce();
    void partialOfARunningJobIsKept();

private:
    // A process id that no process has any more: that of a program that was killed.
    static qint64 killedProcessId();
    static QString partialName(qint64 pid, const QString &extension = "avif");
    bool touch(const QString &name) const;

    // A program that runs meanwhile, under an id that may once have been ours.
    std::unique_ptr<QProcess> m_otherProgram;
};

void TestPartialOutput::initTestCase()
{
    setUpProgram();
    m_otherProgram = std::make_unique<QProcess>();
    m_otherProgram->start("sleep", {"600"});
    QVERIFY(m_otherProgram->waitForStarted());
}

void TestPartialOutput::cleanupTestCase()
{
    m_otherProgram->kill();
    m_otherProgram->waitForFinished();
}

void TestPartialOutput::init()
{
    setUpCase();
}

void TestPartialOutput::cleanup()
{
    QVERIFY(tearDownCase());
}

qint64 TestPartialOutput::killedProcessId()
{
    QProcess process;
    process.start("sleep", {"600"});
    if (!process.waitForStarted())
        return 0;
    const qint64 pid = process.processId();
    process.kill();
    process.waitForFinished();
    return pid;
}

QString TestPartialOutput::partialName(qint64 pid, const QString &extension)
{
    QString name = QString(".tidalbyte-%1-0123abcd.partial").arg(pid);
    if (!extension.isEmpty())
        name += '.' + extension;
    return name;
}

bool TestPartialOutput::touch(const QString &name) const
{
    return Fixtures::writeFile(m_dir->filePath(name), QByteArray());
}

void TestPartialOutput::staleness_data()
{
    const qint64 killed = killedProcessId();
    QVERIFY(killed > 0);
    const qint64 self = QCoreApplication::applicationPid();
    const qint64 other = m_otherProgram->processId();
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("claimed");
    QTest::addColumn<bool>("stale");
    QTest::newRow("killed program") << partialName(killed) << false << true;
    QTest::newRow("killed program, no extension") << partialName(killed, "") << false << true;
    QTest::newRow("its id now runs another program") << partialName(other) << false << true;
    QTest::newRow("this process, a job writes it") << partialName(self) << true << false;
    // An earlier program under the same id: nothing of this process claims it.
    QTest::newRow("this process, no job") << partialName(self) << false << true;
    // Names that look alike are the user's, whoever wrote them.
    QTest::newRow("two extensions") << partialName(killed, "avif.txt") << false << false;
    QTest::newRow("without the leading dot") << partialName(killed).mid(1) << false << false;
    QTest::newRow("capital digits") << QString(".tidalbyte-%1-0123ABCD.partial.avif").arg(killed) << false << false;
    QTest::newRow("short random part") << QString(".tidalbyte-%1-0123abc.partial.avif").arg(killed) << false << false;
    QTest::newRow("no process id") << ".tidalbyte-0123abcd.partial.avif" << false << false;
    QTest::newRow("process 0") << partialName(0) << false << false;
    QTest::newRow("a copy of one") << partialName(killed) + "~" << false << false;
}

void TestPartialOutput::staleness()
{
    QFETCH(QString, name);
    QFETCH(bool, claimed);
    QFETCH(bool, stale);
    std::unique_ptr<PartialOutput> claim;
    if (claimed)
        claim = std::make_unique<PartialOutput>(m_dir->filePath(name));
    QCOMPARE(PartialOutput::isStale(name), stale);

    QVERIFY(touch(name));
    QCOMPARE(PartialOutput::removeStale(m_dir->path()), stale ? QStringList {name} : QStringList());
    QCOMPARE(QFileInfo::exists(m_dir->filePath(name)), !stale);
}

void TestPartialOutput::nextWriteRemovesWhatAKilledRunLeft()
{
    const qint64 killed = killedProcessId();
    QVERIFY(killed > 0);
    // An AVIF encode killed before it wrote a byte, and the user's files beside it.
    const QString left = partialName(killed);
    const QStringList users {partialName(killed, "avif.txt"), ".tidalbyte-0123abcd.partial.avif", "photo.partial.avif"};
    QVERIFY(touch(left));
    for (const QString &name : users)
        QVERIFY(touch(name));
    // A folder elsewhere is no folder this run writes into.
    QVERIFY(QDir(m_dir->path()).mkpath("elsewhere"));
    QVERIFY(touch("elsewhere/" + left));

    const QString input = Fixtures::makeImage(m_dir->path(), "photo.png", {64, 48});
    const JobPtr j = job(input, image(ImageFormat::avif));
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));

    QVERIFY(QFileInfo(j->outputFileURL().toLocalFile()).size() > 0);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(left)));
    for (const QString &name : users)
        QVERIFY2(QFileInfo::exists(m_dir->filePath(name)), qPrintable(name));
    QVERIFY(QFileInfo::exists(m_dir->filePath("elsewhere/" + left)));
}

void TestPartialOutput::aRunListsEachFolderOnce()
{
    const qint64 killed = killedProcessId();
    QVERIFY(killed > 0);
    const QString before = partialName(killed, "jpg");
    QVERIFY(touch(before));
    const auto photo = [&](const QString &name) {
        return job(Fixtures::makeImage(m_dir->path(), name, {64, 48}), image(ImageFormat::jpg));
    };

    // The queue hands every part of one run the same record of what it cleared.
    const JobPtr first = photo("first.png");
    QCOMPARE(JobProcessor::processJob(first, m_manager->runContext()), std::nullopt);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(before)));

    // A program killed while the run goes on leaves a file the run's next job does not look for...
    const QString during = partialName(killed, "png");
    QVERIFY(touch(during));
    const JobPtr second = photo("second.png");
    QCOMPARE(JobProcessor::processJob(second, m_manager->runContext()), std::nullopt);
    QVERIFY(QFileInfo::exists(second->outputFileURL().toLocalFile()));
    QVERIFY(QFileInfo::exists(m_dir->filePath(during)));

    // ...and the next run does.
    m_manager->setJobs({photo("third.png")});
    QVERIFY(runToEnd());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(during)));
}

void TestPartialOutput::partialOfARunningJobIsKept()
{
    // A long encode in one queue writes its hidden file into the folder...
    // Lossless: the encode shrinks it at its first try, so its hidden file is not
    // removed for a try one quality step lower while the photo runs.
    const QString clip = Fixtures::makeVideo(m_dir->path(), "long.mkv", 60.0, {320, 240}, 1, "ffv1");
    QVERIFY(!clip.isEmpty());
    OutputType::Video slow;
    slow.videoQuality = VideoQuality::highest();
    const JobPtr video = job(clip, OutputType(slow));
    JobManager videoQueue(*m_defaults);
    videoQueue.setJobs({video});
    QSignalSpy videoEnded(&videoQueue, &JobManager::runEnded);
    QVERIFY(videoQueue.start());
    QString writing;
    QTRY_VERIFY_WITH_TIMEOUT((writing = video->outputFileURL().toLocalFile(),
                              PartialOutput::writerOf(QFileInfo(writing).fileName()) && QFileInfo(writing).size() > 0),
                             60000);

    // ...while the other writes a photo into the same folder.
    const QString input = Fixtures::makeImage(m_dir->path(), "photo.png", {64, 48});
    const JobPtr photo = job(input, image(ImageFormat::avif));
    m_manager->setJobs({photo});
    QVERIFY(runToEnd());
    QVERIFY2(!photo->error(), qPrintable(photo->error().value_or(QString())));
    QVERIFY2(videoQueue.isRunning() && video->outputFileURL().toLocalFile() == writing,
             "the encode ended before the photo: nothing was shown");
    QVERIFY(QFileInfo::exists(writing));

    videoQueue.cancel();
    QVERIFY(videoEnded.wait(60000));
    QVERIFY(!QFileInfo::exists(writing));
}

QTEST_GUILESS_MAIN(TestPartialOutput)
#include "tst_partialoutput.moc"
