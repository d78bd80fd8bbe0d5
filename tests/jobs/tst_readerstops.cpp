#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/readerclient.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/pdfsamples.h"
#include "support/readertraps.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(OutputType)

// A file that brings down or holds the reader process fails its own job with
// that reason: the queue, its program and the next job go on, and the input
// stays as it was.
class TestReaderStops : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestReaderStops()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase() { setUpProgram(); }
    void init() { setUpCase(); }
    void cleanup();
    void aReaderThatStopsFailsItsJobOnly_data();
    void aReaderThatStopsFailsItsJobOnly();
    void aBookWhosePictureHoldsItsReaderFailsItsJobOnly();
    void stopEndsTheReaderOfTheRunningJob();
    void aPDFWhosePageEndsItsReaderFailsItsJobOnly();
    void aHeifPastItsReadersOwnLimitIsNotCalledDamaged_data();
    void aHeifPastItsReadersOwnLimitIsNotCalledDamaged();
};

void TestReaderStops::cleanup()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds);
    QVERIFY(tearDownCase());
}

void TestReaderStops::aReaderThatStopsFailsItsJobOnly_data()
{
    QTest::addColumn<QString>("trap");
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("text");
    // The processor seconds a reader may take: the crash gets the program's own
    // limit, which an instrumented reader needs before librsvg gives up.
    QTest::addColumn<int>("seconds");
    QTest::newRow("librsvg aborts on the drawing")
        << "convolve" << FailureKind::crashed << "“convolve.svg” could not be read: its reader stopped."
        << ReaderClient::defaultProcessorSeconds;
    QTest::newRow("librsvg spends its time on the filter")
        << "turbulence" << FailureKind::stalled
        << "“turbulence.svg” could not be read: its reader was still busy after 2 seconds." << 2;
    // Drawn into a copy before the job's steps, which neither asks again nor
    // hands to ffmpeg, which reads no drawing.
    QTest::newRow("the same filter packed, which is drawn into a copy first")
        << "packed" << FailureKind::stalled
        << "“turbulence.svgz” could not be read: its reader was still busy after 2 seconds." << 2;
}

void TestReaderStops::aReaderThatStopsFailsItsJobOnly()
{
    QFETCH(QString, trap);
    QFETCH(FailureKind, kind);
    QFETCH(QString, text);
    QFETCH(int, seconds);
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, seconds);
    QString input
        = trap == "convolve" ? ReaderTraps::convolveSvg(m_dir->path()) : ReaderTraps::turbulenceSvg(m_dir->path());
    QVERIFY(!input.isEmpty());
    if (trap == "packed") {
        QVERIFY(Fixtures::run("gzip", {"-n", "-f", input}));
        input = m_dir->filePath("turbulence.svgz");
        QVERIFY(QFile::rename(m_dir->filePath("turbulence.svg.gz"), input));
    }
    const QByteArray bytes = Fixtures::readFile(input);
    const QString next = Fixtures::makeImage(m_dir->path(), "next.png", {64, 48});
    const JobPtr failing = job(input, image(ImageFormat::png));
    const JobPtr following = job(next, halfSize());
    m_manager->setJobs({failing, following});
    QVERIFY(runToEnd());

    QVERIFY(failing->failure());
    QCOMPARE(failing->failure()->kind, kind);
    // A drawing held its reader for the request's two seconds or, after the
    // requests before it, until the job's three in all.
    QVERIFY2(failing->failure()->text == text
                 || failing->failure()->text == QString(text).replace("after 3 seconds", "after 2 seconds")
                 || failing->failure()->text == QString(text).replace("after 2 seconds", "after 3 seconds"),
             qPrintable(failing->failure()->text));
    QCOMPARE(Fixtures::readFile(input), bytes);
    QCOMPARE(following->failure(), std::nullopt);
    QVERIFY(QFileInfo(following->outputFileURL().toLocalFile()).size() > 0);
}

// The pictures inside a book are read in the reader too: one that holds it
// fails the book's job, and the book stays as it was.
void TestReaderStops::aBookWhosePictureHoldsItsReaderFailsItsJobOnly()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    const QString scans = ReaderTraps::manyScanJpeg(m_dir->path());
    QVERIFY(!scans.isEmpty());
    const QString book
        = Fixtures::makeEpub(m_dir->path(), "book.epub", {{"OEBPS/cover.jpg", Fixtures::readFile(scans)}});
    QVERIFY(!book.isEmpty());
    const QByteArray bytes = Fixtures::readFile(book);
    const QString next = Fixtures::makeImage(m_dir->path(), "next.png", {64, 48});
    const JobPtr failing = job(book, OutputType(OutputType::EpubCompress {}));
    const JobPtr following = job(next, halfSize());
    m_manager->setJobs({failing, following});
    QVERIFY(runToEnd());

    QVERIFY(failing->failure());
    QCOMPARE(failing->failure()->kind, FailureKind::stalled);
    QVERIFY2(failing->failure()->text.contains("its reader was still busy after 2 seconds")
                 || failing->failure()->text.contains("its reader was still busy after 3 seconds"),
             qPrintable(failing->failure()->text));
    QCOMPARE(Fixtures::readFile(book), bytes);
    QCOMPARE(following->failure(), std::nullopt);
    QVERIFY(QFileInfo(following->outputFileURL().toLocalFile()).size() > 0);
}

void TestReaderStops::stopEndsTheReaderOfTheRunningJob()
{
    // The reader would work on this file for an hour: only the cancel ends it.
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 3600);
    const QString input = ReaderTraps::turbulenceSvg(m_dir->path());
    QVERIFY(!input.isEmpty());
    const JobPtr held = job(input, image(ImageFormat::png));
    m_manager->setJobs({held});
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    QTest::qWait(1000);
    m_manager->cancel();
    QVERIFY(ended.wait(60000));
    QVERIFY(held->failure());
    QCOMPARE(held->failure()->kind, FailureKind::cancelled);
}

// The page's content is read for its text on a thread of its own while
// Ghostscript runs: what ended that reader still fails the job.
void TestReaderStops::aPDFWhosePageEndsItsReaderFailsItsJobOnly()
{
    const QString input = PdfSamples::makeInflatingPages(m_dir->path(), "zeros.pdf", 1280);
    QVERIFY(!input.isEmpty());
    const QByteArray bytes = Fixtures::readFile(input);
    const QString next = PdfSamples::makeMarked(m_dir->path(), "next.pdf", 2, false);
    QVERIFY(!next.isEmpty());
    const JobPtr failing = job(input, OutputType(OutputType::PdfCompress {}), OutputFolder::nested);
    const JobPtr following = job(next, OutputType(OutputType::PdfCompress {}), OutputFolder::nested);
    m_manager->setJobs({failing, following});
    QVERIFY(runToEnd());

#if defined(__SANITIZE_ADDRESS__)
    // An instrumented reader has no memory limit and reads slowly: the text
    // check may give up on it before its time ends it, and the original is kept.
    if (!failing->failure()) {
        QVERIFY2(failing->keepOriginalReason() && failing->keepOriginalReason()->contains("took too long"),
                 qPrintable(failing->keepOriginalReason().value_or(QStringLiteral("no reason"))));
        QCOMPARE(Fixtures::readFile(input), bytes);
        QCOMPARE(following->failure(), std::nullopt);
        QVERIFY(QFileInfo(following->outputFileURL().toLocalFile()).size() > 0);
        return;
    }
#endif
    QVERIFY(failing->failure());
    // An instrumented reader has no memory limit: its time ends it.
    const ReaderStop outOfMemory {ReaderStop::Reason::memoryLimit, input, ReaderClient::defaultMemoryLimitBytes};
    if (failing->failure()->kind == FailureKind::stalled)
        QVERIFY2(failing->failure()->text.startsWith("“zeros.pdf” could not be read: its reader was still busy"),
                 qPrintable(failing->failure()->text));
    else
        QCOMPARE(failing->failure(), std::optional<Failure>(Failure {FailureKind::other, outOfMemory.text()}));
    QCOMPARE(Fixtures::readFile(input), bytes);
    QCOMPARE(following->failure(), std::nullopt);
    QCOMPARE(following->keepOriginalReason(), std::nullopt);
    QVERIFY(QFileInfo(following->outputFileURL().toLocalFile()).size() > 0);
}

void TestReaderStops::aHeifPastItsReadersOwnLimitIsNotCalledDamaged_data()
{
    QTest::addColumn<OutputType>("output");
    QTest::newRow("as a JPEG, through a copy") << image(ImageFormat::jpg);
    QTest::newRow("as a WebP, encoded where it is read") << image(ImageFormat::webp);
}

// libheif refuses a picture wider than it takes: the job fails with that in
// words, never as damaged nor with what ffmpeg, which reads no HEIF here,
// makes of it.
void TestReaderStops::aHeifPastItsReadersOwnLimitIsNotCalledDamaged()
{
    QFETCH(OutputType, output);
    const QString input = ReaderTraps::pastLimitHeif(m_dir->path());
    QVERIFY(!input.isEmpty());
    const JobPtr refused = job(input, output);
    m_manager->setJobs({refused});
    QVERIFY(runToEnd());

    QVERIFY(refused->failure());
    QCOMPARE(refused->failure()->kind, FailureKind::other);
    QVERIFY2(
        refused->failure()->text.startsWith("“wide.heic” cannot be read: it is more than the HEIF reader allows ("),
        qPrintable(refused->failure()->text));
}

QTEST_GUILESS_MAIN(TestReaderStops)
#include "tst_readerstops.moc"
