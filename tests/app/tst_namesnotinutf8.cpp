#include "app/deeplinkparser.h"
#include "core/filehelpers.h"
#include "jobs/jobmanager.h"
#include "monitoring/folderwatchworker.h"
#include "monitoring/watcher.h"
#include "platform/defaults.h"
#include "platform/foreignname.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/logcapture.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names as other systems leave them: bytes that are no UTF-8.
const QByteArray latin1Name("caf\xe9 cr\xe8me.jpg");
const QByteArray shiftJISName("\x93\xfa\x96\x7b.jpg"); // 日本
const QByteArray shiftJISFolder("\x8e\xca\x90\x5e"); // 写真

QString linkTo(const QByteArray &path, const QString &options)
{
    return QString::fromLatin1("tidalbyte://open?path=" + path.toPercentEncoding("/") + "&") + options;
}

} // namespace

// Files whose names are no UTF-8 on each way they come in, compressed by the
// real tools, with outputs named after the input's own bytes.
class TestNamesNotInUTF8 : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestNamesNotInUTF8()
        : JobManagerFixture(120000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyWayInCompressesUnderTheInputsBytes_data();
    void everyWayInCompressesUnderTheInputsBytes();
    void keptOriginalLeavesNoOtherName();
    void inputsReachedThroughALinkStayOutOfTheTrash();

private:
    // The jobs one way in makes of the JPEG `name` in `folder` (bytes); the file is put in place here.
    QList<JobPtr> jobsThrough(const QString &way, const QByteArray &folder, const QByteArray &name);
};

void TestNamesNotInUTF8::initTestCase()
{
    setUpProgram();
    Fixtures::setToolPaths(Defaults::shared());
}

void TestNamesNotInUTF8::init()
{
    setUpCase();
}

void TestNamesNotInUTF8::cleanup()
{
    QVERIFY(tearDownCase());
}

QList<JobPtr> TestNamesNotInUTF8::jobsThrough(const QString &way, const QByteArray &folder, const QByteArray &name)
{
    const QString staging = m_dir->filePath("staging");
    QDir().mkpath(staging);
    if (way == "watched folder") {
        // Watched with every subfolder; the folder itself appears while watching.
        const QByteArray root = QFile::encodeName(m_dir->filePath("watched"));
        if (!folder.startsWith(root))
            return {};
        WatchSetting rule;
        rule.id = "rule";
        rule.folder = QFile::decodeName(root);
        rule.fileType = WatchSetting::FileType::image;
        rule.imageFormat = ImageFormat::png;
        rule.subfolderProcessing = SubfolderProcessing::all;
        FolderWatchWorker worker;
        QSignalSpy started(&worker, &FolderWatchWorker::started);
        QSignalSpy settled(&worker, &FolderWatchWorker::filesSettled);
        worker.start({rule});
        if (started.size() != 1)
            return {};
        if (folder != root && ::mkdir(folder.constData(), 0755) != 0)
            return {};
        // Written elsewhere and moved in whole, as a download or a copy from an archive arrives.
        const QByteArray made = Fixtures::makeJpegNamed(staging, name);
        if (made.isEmpty() || ::rename(made.constData(), (folder + '/' + name).constData()) != 0)
            return {};
        if (!settled.wait(15000))
            return {};
        QList<JobPtr> jobs;
        for (const FolderWatchWorker::SettledFile &file : settled[0][0].value<QList<FolderWatchWorker::SettledFile>>())
            jobs << Watcher::buildJobForFile(file.path, rule, QString());
        worker.stop();
        return jobs;
    }
    if (::mkdir(folder.constData(), 0755) != 0 && errno != EEXIST)
        return {};
    const QByteArray made = Fixtures::makeJpegNamed(staging, name);
    if (made.isEmpty() || ::rename(made.constData(), (folder + '/' + name).constData()) != 0)
        return {};
    if (way == "link")
        return DeeplinkParser::shared().parse(linkTo(folder + '/' + name, "imageFormat=png"));
    if (way == "link to its folder")
        return DeeplinkParser::shared().parse(linkTo(folder, "imageFormat=png&subfolderProcessing=all"));
    // A dropped folder: the window's way, a link to the folder first, then the walk.
    const QUrl root = ForeignName::reachableURL(ForeignName::fileURL(folder + '/'));
    QList<JobPtr> jobs;
    for (const QString &path : expandFolders({root.toLocalFile()}, 1000))
        jobs << job(path, image(ImageFormat::png));
    return jobs;
}

void TestNamesNotInUTF8::everyWayInCompressesUnderTheInputsBytes_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QByteArray>("folderName");
    QTest::addColumn<QByteArray>("name");
    for (const char *way : {"link", "link to its folder", "folder walk", "watched folder"}) {
        QTest::addRow("%s, Latin-1", way) << QString(way) << QByteArray("plain") << latin1Name;
        // The folder's own name is Shift_JIS too.
        QTest::addRow("%s, Shift_JIS", way) << QString(way) << shiftJISFolder << shiftJISName;
    }
}

void TestNamesNotInUTF8::everyWayInCompressesUnderTheInputsBytes()
{
    QFETCH(QString, way);
    QFETCH(QByteArray, folderName);
    QFETCH(QByteArray, name);
    const QByteArray parent = QFile::encodeName(m_dir->filePath(way == "watched folder" ? "watched" : "in"));
    QVERIFY(QDir().mkpath(QFile::decodeName(parent)));
    const QByteArray folder = parent + '/' + folderName;

    const QList<JobPtr> jobs = jobsThrough(way, folder, name);
    QCOMPARE(jobs.size(), 1);
    QVERIFY(jobs[0]);
    // What the job reads is the file itself.
    QCOMPARE(Fixtures::readBytesPath(QFile::encodeName(jobs[0]->inputFileURL().toLocalFile())),
             Fixtures::readBytesPath(folder + '/' + name));

    m_manager->setJobs(jobs);
    QVERIFY(runToEnd());
    QVERIFY2(!jobs[0]->error(), qPrintable(jobs[0]->error().value_or(QString())));

    // Beside the input, one output whose name begins with the input's own bytes; no name of a link is left.
    const QByteArray stem = name.left(name.lastIndexOf('.'));
    QList<QByteArray> entries = Fixtures::entryNames(folder);
    QVERIFY2(entries.removeOne(name), entries.join(", ").toPercentEncoding().constData());
    QCOMPARE(entries.size(), 1);
    const QByteArray output = entries.first();
    QVERIFY2(output.startsWith(stem) && output.endsWith(".png"), output.toPercentEncoding().constData());
    QVERIFY(!output.contains("\\x"));
    const QImage picture = QImage::fromData(Fixtures::readBytesPath(folder + '/' + output));
    QCOMPARE(picture.size(), QSize(320, 240));
    // The job's output leads to that file, and the input was left where it was.
    QCOMPARE(Fixtures::readBytesPath(QFile::encodeName(jobs[0]->outputFileURL().toLocalFile())),
             Fixtures::readBytesPath(folder + '/' + output));
    QCOMPARE(::access((folder + '/' + name).constData(), F_OK), 0);
}

// A JPEG made at the lowest quality grows when encoded again: the original is
// the result, and no copy under the link's name is left beside it.
void TestNamesNotInUTF8::keptOriginalLeavesNoOtherName()
{
    const QString folder = m_dir->filePath("kept");
    QVERIFY(QDir().mkpath(folder));
    const QString made = QDir(folder).filePath("made.jpg");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=1",
                           "-frames:v", "1", "-q:v", "31", made}));
    const QByteArray path = QFile::encodeName(folder) + '/' + latin1Name;
    QCOMPARE(::rename(QFile::encodeName(made).constData(), path.constData()), 0);
    const QByteArray before = Fixtures::readBytesPath(path);

    const QList<JobPtr> jobs = DeeplinkParser::shared().parse(linkTo(path, "imageFormat=same&quality=highest"));
    QCOMPARE(jobs.size(), 1);
    m_manager->setJobs(jobs);
    QVERIFY(runToEnd());
    QVERIFY2(!jobs[0]->error(), qPrintable(jobs[0]->error().value_or(QString())));
    QVERIFY(jobs[0]->keptOriginal());
    QCOMPARE(Fixtures::entryNames(QFile::encodeName(folder)), QList<QByteArray> {latin1Name});
    QCOMPARE(Fixtures::readBytesPath(path), before);
}

// The Trash would take our link, and its record could not give the name back:
// the input stays where it is, and the log says why.
void TestNamesNotInUTF8::inputsReachedThroughALinkStayOutOfTheTrash()
{
    const QString folder = m_dir->filePath("trash");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray path = Fixtures::makeJpegNamed(folder, latin1Name);
    QVERIFY(!path.isEmpty());
    const QString reached = ForeignName::reachable(path);
    QVERIFY(!reached.isEmpty());
    const JobPtr removing = job(reached, image(ImageFormat::png), OutputFolder::same, true);
    m_manager->setJobs({removing});
    LogCapture log;
    QVERIFY(log.isActive());
    QVERIFY(runToEnd());
    QVERIFY2(!removing->error(), qPrintable(removing->error().value_or(QString())));
    QCOMPARE(::access(path.constData(), F_OK), 0);
    QVERIFY(QFileInfo(reached).isSymLink());
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
    QCOMPARE(QDir(trash).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    QCOMPARE(log.linesContaining("only files whose paths are go to the Trash").size(), 1);
    QCOMPARE(Fixtures::entryNames(QFile::encodeName(folder)).size(), 2);
}

QTEST_MAIN(TestNamesNotInUTF8)
#include "tst_namesnotinutf8.moc"
