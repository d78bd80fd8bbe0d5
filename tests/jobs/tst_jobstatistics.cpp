/*
 * Checks what the job statistics code leaves behind once a job has ended: running totals and
 * history records in a settings store, and a signal posted over HTTP. The job cases build a job
 * around files of chosen sizes, report it with the manager's run context, let the event loop run
 * the queued update, flush, and only then read the store and the captured requests. That order
 * matters, because results read earlier may not have been written yet. The store is new for every
 * case, while the server and the shared analytics client last for the whole run. History recovery
 * and duration text are tested by direct calls, without a job.
 */
#include "jobs/compressionhistory.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "jobs/jobstatistics.h"
#include "platform/analyticsclient.h"
#include "platform/defaults.h"
#include "support/loopbackhttpserver.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

// Totals, history and analytics signals after each job, with the signals
// captured by a loopback analytics service.
class TestJobStatistics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void compressedImage();
    void byKind_data();
    void byKind();
    void totalsStopAtTheLargestCount_data();
    void totalsStopAtTheLargestCount();
    void historySwitchedOff();
    void failedJobSendsOnlyTheErrorWithoutPaths();
    void missingOutputLeavesNoTrace();
    void unreadableHistoryIsKeptAside();
    void durationText_data();
    void durationText();

private:
    JobPtr finishedJob(const OutputType &type,
                       const QString &inputName,
                       qint64 inputSize,
                       const QString &outputName,
                       qint64 outputSize);
    QList<QJsonObject> signalsSent(int expected);

    // Started once and used by all cases; init() only empties its list of requests, so the address
    // given to the analytics client stays valid.
    LoopbackHttpServer m_server;
    // The three are declared in order of dependence: the settings file lies in the directory, and
    // the manager is built on the settings. Members are destroyed in reverse order, so the manager
    // goes first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<JobManager> m_manager;
};

// Runs once, before the first case. The server has to be listening before its base URL is read,
// and the URL goes into the process-wide defaults rather than into m_defaults, which init()
// replaces.
void TestJobStatistics::initTestCase()
{
    QVERIFY(m_server.listen());
    m_server.route("POST", "/v1/signals", LoopbackHttpServer::Reply {200, "{}"});
    Defaults::shared().setValue("analyticsServerURL", m_server.baseUrl().toString());
    AnalyticsClient::shared().setEnabled(true);
}

// Qt Test calls this before every test function and every data row, so each row starts with an
// empty settings file and can expect absolute values such as a count of 1.
void TestJobStatistics::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_manager = std::make_unique<JobManager>(*m_defaults);
    m_server.clearRequests();
}

// Builds a job that looks finished without running one. The files hold only filler bytes, so their
// sizes are what counts. An outputSize of 0 creates an empty output file, and a negative one
// creates none.
JobPtr TestJobStatistics::finishedJob(
    const OutputType &type, const QString &inputName, qint64 inputSize, const QString &outputName, qint64 outputSize)
{
    auto write = [&](const QString &name, qint64 size) {
        QFile file(m_dir->filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(size, 'x'));
        return file.fileName();
    };
    const QString input = write(inputName, inputSize);
    // Only the base name of outputName is passed on, for example "small" from "small.jpg". The
    // final name is the job's to decide, which is why the output is written below under the name
    // taken from outputFileURL().
    JobPtr job = Job::create(QUrl::fromLocalFile(input), type, OutputFolder::same, QString(), QString(), QString(),
                             false, QFileInfo(outputName).completeBaseName());
    if (outputSize >= 0)
        write(QFileInfo(job->outputFileURL().toLocalFile()).fileName(), outputSize);
    // The fraction makes the rounding visible: rounding to the nearest second would give 64 and
    // the text "1 minute, 4 seconds".
    job->setTotalTime(64.2);
    return job;
}

// Waits up to ten seconds for the expected number of requests and returns their JSON bodies. On a
// timeout the list is empty, so the caller's size check fails before first() is reached. The waits
// keep the event loop running.
QList<QJsonObject> TestJobStatistics::signalsSent(int expected)
{
    QList<QJsonObject> result;
    if (!QTest::qWaitFor([&] { return m_server.requests().size() >= expected; }, 10000))
        return result;
    // Without this pause a second, unwanted signal could arrive after the count was taken and go
    // unnoticed.
    QTest::qWait(100); // nothing more may come
    for (const auto &request : m_server.requests())
        result << QJsonDocument::fromJson(request.body).object();
    return result;
}

void TestJobStatistics::compressedImage()
{
    JobPtr job = finishedJob(OutputType(OutputType::Image {}), "photo.jpg", 1'000'000, "small.jpg", 250'000);
    JobStatistics::reportJobResult(job, m_manager->runContext());
    // Here the flush is also called before the event loop has run, unlike in the other cases. The
    // job must still be counted exactly once.
    JobStatistics::flushPendingStatistics();
    QCoreApplication::processEvents(); // the update queued by the report
    JobStatistics::flushPendingStatistics();

    QCOMPARE(JobSettings::sizeReduced.value(m_manager->defaults()), 750'000);
    QCOMPARE(JobSettings::imageCompressed.value(m_manager->defaults()), 1);
    const QList<CompressionHistory> history = m_manager->compressionHistories();
    QCOMPARE(history.size(), 1);
    // Despite its name the field holds a fraction, not a percentage: 750,000 saved of 1,000,000
    // gives 0.75.
    QCOMPARE(history.first().reducePercentage, 0.75);
    QCOMPARE(history.first().fileName, job->outputFileURL().toLocalFile());
    // Sizes are shown in decimal units, so 1,000,000 bytes is exactly 1 MB.
    QCOMPARE(history.first().originalSize, QString("1 MB"));
    QCOMPARE(history.first().timeTaken, QString("1 minute, 5 seconds")); // 64.2 s rounded up

    const QList<QJsonObject> sent = signalsSent(1);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value("signal").toString(), QString("compress.finish"));
    const QJsonObject p = sent.first().value("parameters").toObject();
    // The exact count makes the case fail when a parameter is added or dropped, even one whose
    // value is not compared below. Numbers and flags are sent as strings.
    QCOMPARE(p.size(), 10);
    QCOMPARE(p.value("reducedSize").toString(), QString("750000"));
    QCOMPARE(p.value("inputFileSize").toString(), QString("1000000"));
    QCOMPARE(p.value("inputFileFormat").toString(), QString("jpg"));
    QCOMPARE(p.value("outputFileSize").toString(), QString("250000"));
    QCOMPARE(p.value("hardwareAccelerationEnabled").toString(), QString("false"));
}

// The counter column holds a settings key; an empty one means that no counter may go up.
// Conversions leave no history record, while compressions leave one.
void TestJobStatistics::byKind_data()
{
    QTest::addColumn<OutputType>("type");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("historyRecords");
    QTest::addColumn<qint64>("outputSize");
    OutputType::Video mp3;
    mp3.videoFormat = VideoFormat::mp3;
    // A video type with an audio format counts as a conversion: no counter, no history, and the
    // format in the signal name. The 700 bytes saved still go into the total.
    QTest::newRow("audio extraction") << OutputType(mp3) << QString() << "convert.finish.mp3" << 0 << qint64(300);
    QTest::newRow("video to GIF") << OutputType(OutputType::Gif {}) << "gifConverted"
                                  << "convert.finish.gif" << 0 << qint64(300);
    // Growing from 1000 to 1500 bytes still counts as a compression with a history record. The
    // record holds -0.5 and the signal "-500", while the saved total stays at 0.
    QTest::newRow("grown video") << OutputType(OutputType::Video {}) << "videoCompressed"
                                 << "compress.finish" << 1 << qint64(1500);
    QTest::newRow("GIF") << OutputType(OutputType::GifCompress {}) << "gifCompressed"
                         << "compress.finish" << 1 << qint64(300);
    QTest::newRow("PDF") << OutputType(OutputType::PdfCompress {}) << "pdfCompressed"
                         << "compress.finish" << 1 << qint64(300);
    QTest::newRow("EPUB") << OutputType(OutputType::EpubCompress {}) << "epubCompressed"
                          << "compress.finish" << 1 << qint64(300);
}

void TestJobStatistics::byKind()
{
    QFETCH(OutputType, type);
    QFETCH(QString, counter);
    QFETCH(QString, signal);
    QFETCH(int, historyRecords);
    QFETCH(qint64, outputSize);
    // The input has the same name and size in every row, so only the output type and output size
    // can cause the differences.
    JobPtr job = finishedJob(type, "in.mov", 1000, "out", outputSize);
    JobStatistics::reportJobResult(job, m_manager->runContext());
    QCoreApplication::processEvents();
    JobStatistics::flushPendingStatistics();
    // All six counters are read, so a job added to the wrong one, or to two, is caught as well.
    for (const QString key :
         {"videoCompressed", "imageCompressed", "gifConverted", "gifCompressed", "pdfCompressed", "epubCompressed"})
        QCOMPARE(m_defaults->int64Value(key, 0), key == counter ? 1 : 0);
    QCOMPARE(m_manager->compressionHistories().size(), historyRecords);
    // Only savings count; a grown output adds nothing.
    QCOMPARE(JobSettings::sizeReduced.value(m_manager->defaults()), std::max<qint64>(0, 1000 - outputSize));
    // The guard is needed because first() must not be called on an empty list, as the conversion
    // rows would have.
    if (historyRecords)
        QCOMPARE(m_manager->compressionHistories().first().reducePercentage, (1000.0 - outputSize) / 1000.0);
    const QList<QJsonObject> sent = signalsSent(1);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value("signal").toString(), signal);
    QCOMPARE(sent.first().value("parameters").toObject().value("reducedSize").toString(),
             QString::number(1000 - outputSize));
}

// Stored totals at or near the largest count: one more job leaves them there
// instead of wrapping to a negative count.
void TestJobStatistics::totalsStopAtTheLargestCount_data()
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    QTest::addColumn<OutputType>("type");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<qint64>("storedCount");
    QTest::addColumn<qint64>("expectedCount");
    QTest::addColumn<qint64>("storedSaved");
    QTest::addColumn<qint64>("expectedSaved");
    QTest::newRow("image count at the largest")
        << OutputType(OutputType::Image {}) << "imageCompressed" << largest << largest << qint64(0) << qint64(700);
    // The count lands exactly on the limit, while the saved total adds up normally: 5 + 700 = 705.
    // One total near its limit must not affect the other.
    QTest::newRow("video count one below the largest")
        << OutputType(OutputType::Video {}) << "videoCompressed" << largest - 1 << largest << qint64(5) << qint64(705);
    // Only 100 bytes of room are left for the 700 saved, so the total stops at the limit while the
    // count goes from 41 to 42.
    QTest::newRow("saved bytes near the largest") << OutputType(OutputType::PdfCompress {}) << "pdfCompressed"
                                                  << qint64(41) << qint64(42) << largest - 100 << largest;
    QTest::newRow("both at the largest") << OutputType(OutputType::EpubCompress {}) << "epubCompressed" << largest
                                         << largest << largest << largest;
}

void TestJobStatistics::totalsStopAtTheLargestCount()
{
    QFETCH(OutputType, type);
    QFETCH(QString, counter);
    QFETCH(qint64, storedCount);
    QFETCH(qint64, expectedCount);
    QFETCH(qint64, storedSaved);
    QFETCH(qint64, expectedSaved);
    // The starting totals are written by key before the report, so that the job is added on top of
    // them.
    m_defaults->setValue(counter, storedCount);
    m_defaults->setValue("sizeReduced", storedSaved);
    JobPtr job = finishedJob(type, "in.mov", 1000, "out", 300);
    JobStatistics::reportJobResult(job, m_manager->runContext());
    QCoreApplication::processEvents();
    JobStatistics::flushPendingStatistics();
    QCOMPARE(m_defaults->int64Value(counter, 0), expectedCount);
    QCOMPARE(JobSettings::sizeReduced.value(*m_defaults), expectedSaved);
    QCOMPARE(signalsSent(1).size(), 1); // sent before the next case counts its own
}

// The setting affects the history alone: the counter still goes up and the signal is still sent.
// The history key must be absent, not merely hold an empty list.
void TestJobStatistics::historySwitchedOff()
{
    m_defaults->setValue("shouldSaveCompressionHistory", false);
    JobPtr job = finishedJob(OutputType(OutputType::Image {}), "a.png", 1000, "b.png", 100);
    JobStatistics::reportJobResult(job, m_manager->runContext());
    QCoreApplication::processEvents();
    JobStatistics::flushPendingStatistics();
    QCOMPARE(JobSettings::imageCompressed.value(m_manager->defaults()), 1);
    QVERIFY(!m_defaults->contains("compressionHistories"));
    QCOMPARE(signalsSent(1).size(), 1);
}

void TestJobStatistics::failedJobSendsOnlyTheErrorWithoutPaths()
{
    JobPtr job = finishedJob(OutputType(OutputType::Image {}), "secret name.png", 1000, "out.png", -1);
    const QString input = job->inputFileURL().toLocalFile();
    // The message carries two paths, both with spaces: the job's own input in quotes and an
    // unrelated one in plain text. Replacing just the known input path would therefore not be
    // enough.
    job->setFailure(Failure {FailureKind::missingInput,
                             QString("Cannot read “%1”: /home/someone/Private/other file.png is missing").arg(input)});
    JobStatistics::reportJobResult(job, m_manager->runContext());
    QCoreApplication::processEvents();
    JobStatistics::flushPendingStatistics();
    QCOMPARE(JobSettings::imageCompressed.value(m_manager->defaults()), 0);
    QVERIFY(!m_defaults->contains("compressionHistories"));
    const QList<QJsonObject> sent = signalsSent(1);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value("signal").toString(), QString("compress.error"));
    const QJsonObject p = sent.first().value("parameters").toObject();
    // QJsonObject returns its keys sorted, so the expected list must be alphabetical. Comparing
    // the whole list also rules out an extra key, such as one carrying the file name.
    QCOMPARE(p.keys(), QStringList({"error", "inputFileFormat", "inputFileSize", "inputFileSizeString"}));
    const QString error = p.value("error").toString();
    QVERIFY2(!error.contains("secret") && !error.contains("Private") && !error.contains("/home"), qPrintable(error));
    // The wording around the path has to survive, so that the error stays useful.
    QVERIFY(error.startsWith("Cannot read “<path>”"));
}

void TestJobStatistics::missingOutputLeavesNoTrace()
{
    // The size of 0 creates an output file with no bytes, and no failure is set on the job.
    // Counting it would have recorded a saving of the full 1000 bytes.
    JobPtr job = finishedJob(OutputType(OutputType::Image {}), "a.png", 1000, "b.png", 0);
    JobStatistics::reportJobResult(job, m_manager->runContext());
    QCoreApplication::processEvents();
    JobStatistics::flushPendingStatistics();
    QCOMPARE(JobSettings::imageCompressed.value(m_manager->defaults()), 0);
    QCOMPARE(JobSettings::sizeReduced.value(m_manager->defaults()), 0);
    // There is no signal to wait for, so a fixed pause gives an unwanted one time to arrive.
    QTest::qWait(300);
    QVERIFY(m_server.requests().isEmpty());
}

void TestJobStatistics::unreadableHistoryIsKeptAside()
{
    // An unreadable history is kept aside for the user to recover, and a new one starts.
    m_defaults->setValue("compressionHistories", "[{\"id\":");
    // The stored text breaks off inside an object and cannot be parsed. It must reach the backup
    // key unchanged, while the history key ends up with just the new record.
    JobStatistics::appendHistoryRecord(*m_defaults, CompressionHistory::make("/x/a.jpg", 10, 5, "1 second"));
    QCOMPARE(m_defaults->stringValue("compressionHistoriesBackup"), QString("[{\"id\":"));
    QCOMPARE(CompressionHistory::load(*m_defaults).size(), 1);
    // A later unreadable one does not take the place of the first backup.
    m_defaults->setValue("compressionHistories", "[{\"id\":\"x\"}]");
    // This text is valid JSON, but its record has nothing except an id, and that counts as
    // unreadable too. The second backup gets a numbered key.
    JobStatistics::appendHistoryRecord(*m_defaults, CompressionHistory::make("/x/a.jpg", 10, 5, "1 second"));
    QCOMPARE(m_defaults->stringValue("compressionHistoriesBackup"), QString("[{\"id\":"));
    QCOMPARE(m_defaults->stringValue("compressionHistoriesBackup 2"), QString("[{\"id\":\"x\"}]"));
    QCOMPARE(CompressionHistory::load(*m_defaults).size(), 1);

    // A readable list written by someone else is extended, never replaced.
    const QList<CompressionHistory> earlier {CompressionHistory::make("/x/old.jpg", 10, 5, "1 second")};
    CompressionHistory::store(*m_defaults, earlier);
    JobStatistics::appendHistoryRecords(*m_defaults,
                                        {CompressionHistory::make("/x/b.jpg", 10, 5, "1 second"),
                                         CompressionHistory::make("/x/c.jpg", 10, 9, "2 seconds")});
    const QList<CompressionHistory> all = CompressionHistory::load(*m_defaults);
    // One earlier record plus two appended ones; the earlier one stays first and the new ones
    // follow in the order given.
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.first(), earlier.first());
    QCOMPARE(all.last().fileName, QString("/x/c.jpg"));
}

void TestJobStatistics::durationText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Zero still gives a text, although units of zero are left out elsewhere, as in "1 minute" for
    // 60.
    QTest::newRow("none") << qint64(0) << "0 seconds";
    QTest::newRow("one") << qint64(1) << "1 second";
    QTest::newRow("minute") << qint64(60) << "1 minute";
    // 3725 = 1 × 3600 + 2 × 60 + 5, which also covers singular and plural units in one text.
    QTest::newRow("mixed") << qint64(3725) << "1 hour, 2 minutes, 5 seconds";
}

void TestJobStatistics::durationText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(JobStatistics::durationText(seconds), text);
}

// Runs on a QCoreApplication, so no display is needed but there is still an event loop for the
// queued updates. The moc file is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TestJobStatistics)
#include "tst_jobstatistics.moc"
