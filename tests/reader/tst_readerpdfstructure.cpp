#include "platform/pdfstructure.h"
#include "platform/readerclient.h"
#include "platform/readerscope.h"
#include "support/fixtures.h"
#include "support/pdfsamples.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <optional>

// libqpdf reads PDFs in the reader process: what it reads there reaches the
// program as it would have read it itself, and a PDF that asks for gigabytes,
// or a cancel, ends one request while the program and the next request go on.
class TestReaderPDFStructure : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aPageThatInflatesToGigabytesEndsItsReaderOnly();
    void cancelEndsALongRequest_data();
    void cancelEndsALongRequest();
    void aRewriteThatFailsLeavesThePathAsItWas_data();
    void aRewriteThatFailsLeavesThePathAsItWas();
    // Last: it makes this process read in place of its reader from then on.
    void answersAreThoseOfTheProgramReadingItself();

private:
    // A small PDF that any reader reads: the request after a failed one.
    bool nextFileReads();

    QTemporaryDir m_dir;
};

namespace {

// The most memory this process has held so far.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// The hidden files beside `path` that a rewrite of it goes through.
QStringList hiddenRewrites(const QString &path)
{
    const QFileInfo target(path);
    return target.absoluteDir().entryList({QStringLiteral(".%1.*").arg(target.fileName())}, QDir::Files | QDir::Hidden);
}

} // namespace

void TestReaderPDFStructure::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ReaderClient::forwards());
}

void TestReaderPDFStructure::cleanup()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds);
}

bool TestReaderPDFStructure::nextFileReads()
{
    const QString path = PdfSamples::makeMarked(m_dir.path(), QStringLiteral("next.pdf"), 2);
    const std::optional<int> pages = PDFStructure::pageCount(path);
    const std::optional<QList<bool>> drawing = PDFStructure::pagesDrawingText(path);
    if (pages != 2 || drawing != QList<bool> {true, true})
        qWarning("the next file did not read: %d pages", pages.value_or(-1));
    return pages == 2 && drawing == QList<bool> {true, true};
}

void TestReaderPDFStructure::aPageThatInflatesToGigabytesEndsItsReaderOnly()
{
    const QString path = PdfSamples::makeInflatingPages(m_dir.path(), QStringLiteral("zeros.pdf"), 2048);
    QVERIFY(!path.isEmpty());
    QVERIFY(QFileInfo(path).size() < (qint64(8) << 20));
    // Nothing of the page's content is read for its facts.
    QCOMPARE(PDFStructure::pageCount(path), 1);

    const qint64 before = peakResidentBytes();
    QVERIFY(before > 0);
    const ReaderScope scope;
    QCOMPARE(PDFStructure::pagesDrawingText(path), std::nullopt);
    QVERIFY(scope.stop());
    QCOMPARE(scope.stop()->path, path);
    // An instrumented reader has no memory limit: its time ends it.
    QVERIFY2(scope.stop()->reason == ReaderStop::Reason::memoryLimit
                 || scope.stop()->reason == ReaderStop::Reason::timeLimit,
             qPrintable(scope.stop()->text()));
    const qint64 grown = peakResidentBytes() - before;
    QVERIFY2(grown < (qint64(200) << 20), qPrintable(QString::number(grown >> 20) + " MB"));
    // The same file is not given to another reader in this scope.
    QCOMPARE(PDFStructure::read(path).access, PDFStructure::Access::unreadable);
    QVERIFY(nextFileReads());
}

void TestReaderPDFStructure::cancelEndsALongRequest_data()
{
    QTest::addColumn<bool>("byScope");
    // The checks of a PDF's text read it on threads of their own, each with its own flag.
    QTest::newRow("the call's own flag, on a thread of no scope") << false;
    QTest::newRow("the cancel of the job's scope") << true;
}

void TestReaderPDFStructure::cancelEndsALongRequest()
{
    QFETCH(bool, byScope);
    // 2,000 pages each parse 64 MiB of one stream: only the cancel ends this in the test's time.
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 3600);
    const QString path = PdfSamples::makeInflatingPages(m_dir.path(), QStringLiteral("long.pdf"), 64, 2000);
    QVERIFY(!path.isEmpty());
    std::atomic_bool cancel = false;
    std::atomic_bool started = false;
    using Outcome = std::pair<std::optional<QList<bool>>, std::optional<ReaderStop>>;
    QFuture<Outcome> reading = QtConcurrent::run([&] {
        std::optional<ReaderScope> scope;
        if (byScope)
            scope.emplace(&cancel);
        started = true;
        const auto drawing = PDFStructure::pagesDrawingText(path, byScope ? nullptr : &cancel);
        return Outcome {drawing, scope ? scope->stop() : std::nullopt};
    });
    QTRY_VERIFY(started.load());
    QTest::qWait(1000);
    QVERIFY(!reading.isFinished());
    QElapsedTimer ending;
    ending.start();
    cancel = true;
    QTRY_VERIFY_WITH_TIMEOUT(reading.isFinished(), 30000);
    QVERIFY2(ending.elapsed() < 1500, qPrintable(QString::number(ending.elapsed()) + " ms"));
    QCOMPARE(reading.result().first, std::nullopt);
    if (byScope) {
        QVERIFY(reading.result().second);
        QCOMPARE(reading.result().second->reason, ReaderStop::Reason::cancelled);
    }
    QVERIFY(nextFileReads());
}

void TestReaderPDFStructure::aRewriteThatFailsLeavesThePathAsItWas_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("readerStops");
    QTest::newRow("attachments from a file that is no PDF") << "carryOver"
                                                            << "text" << false;
    QTest::newRow("protection from a file that is no PDF") << "copyEncryption"
                                                           << "text" << false;
    // The reader takes the title from it after it made the hidden file it writes.
    QTest::newRow("XMP metadata of 2 GiB, which the reader holds whole") << "carryOver"
                                                                         << "metadata" << true;
}

void TestReaderPDFStructure::aRewriteThatFailsLeavesThePathAsItWas()
{
    QFETCH(QString, call);
    QFETCH(QString, source);
    QFETCH(bool, readerStops);
    // An instrumented reader has no memory limit: a short time ends it then.
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    QString from;
    if (source == "text") {
        from = m_dir.filePath("notes.pdf");
        QVERIFY(Fixtures::writeFile(from, "these are notes, not a PDF\n"));
    } else {
        from = PdfSamples::makeInflatingMetadata(m_dir.path(), "metadata.pdf", 2048);
    }
    QVERIFY(!from.isEmpty());
    const QString path = PdfSamples::makeMarked(m_dir.path(), "output.pdf", 1, false);
    QVERIFY(!path.isEmpty());
    const QByteArray bytes = Fixtures::readFile(path);

    {
        const ReaderScope scope;
        QString error;
        const bool written = call == "carryOver" ? PDFStructure::carryOver(from, path, &error)
                                                 : PDFStructure::copyEncryption(from, path, &error);
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(bool(scope.stop()), readerStops);
        if (readerStops)
            QCOMPARE(error, scope.stop()->text());
        QCOMPARE(Fixtures::readFile(path), bytes);
        QCOMPARE(hiddenRewrites(path), QStringList());
    }
    // The next file is read by the next job: this one's reading may have used up its time.
    QVERIFY(nextFileReads());
}

void TestReaderPDFStructure::answersAreThoseOfTheProgramReadingItself()
{
    QStringList paths {
        PdfSamples::makeMarked(m_dir.path(), "marked.pdf", 3),
        PdfSamples::makeForm(m_dir.path(), "form.pdf"),
        PdfSamples::makeHolding(m_dir.path(), "attachments.pdf", "attachments"),
        PdfSamples::makeHolding(m_dir.path(), "note.pdf", "a file attached to a note"),
        PdfSamples::makeHolding(m_dir.path(), "navigation.pdf", "navigation"),
        PdfSamples::makeHolding(m_dir.path(), "layers.pdf", "layers"),
        PdfSamples::makeHolding(m_dir.path(), "looping.pdf", "looping bookmarks"),
        PdfSamples::makePdfAClaim(m_dir.path(), "pdfa.pdf"),
        PdfSamples::makePageTurningLinks(m_dir.path(), "turning.pdf"),
    };
    const QString locked = m_dir.filePath("locked.pdf");
    QVERIFY(PdfSamples::qpdf(
        {"--encrypt", "", "owner", "256", "--print=none", "--modify=none", "--", paths.first(), locked}));
    const QString needsPassword = m_dir.filePath("password.pdf");
    QVERIFY(PdfSamples::qpdf({"--encrypt", "user", "owner", "256", "--", paths.first(), needsPassword}));
    paths << locked << needsPassword;
    for (const QString &path : std::as_const(paths))
        QVERIFY(!path.isEmpty());

    struct Answers
    {
        PDFStructure::Facts facts;
        std::optional<int> pages;
        bool plainTree = false;
        bool cut = false;
        std::optional<QList<bool>> drawing;
    };
    const auto answersOf = [](const QString &path) {
        return Answers {PDFStructure::read(path), PDFStructure::pageCount(path), PDFStructure::isPlainPageTree(path, 4),
                        PDFStructure::isCut(path), PDFStructure::pagesDrawingText(path)};
    };
    QList<Answers> there;
    for (const QString &path : std::as_const(paths))
        there << answersOf(path);
    // What crossed holds more than defaults: every kind of field the facts have.
    const auto factsOf
        = [&](const QString &fileName) { return there.at(paths.indexOf(m_dir.filePath(fileName))).facts; };
    const PDFStructure::Facts marked = factsOf("marked.pdf");
    QVERIFY(marked.outlineItems > 0 && marked.linkAnnotations > 0 && !marked.annotations.isEmpty());
    QVERIFY(!factsOf("turning.pdf").linksToPages.isEmpty());
    QVERIFY(!factsOf("attachments.pdf").attachedFiles.isEmpty() && factsOf("attachments.pdf").embeddedFiles > 0);
    QVERIFY(!factsOf("navigation.pdf").opening.isEmpty() && !factsOf("navigation.pdf").transitions.isEmpty());
    QVERIFY(factsOf("locked.pdf").encrypted && !(factsOf("locked.pdf").permissions == PDFStructure::Permissions()));
    QCOMPARE(factsOf("password.pdf").access, PDFStructure::Access::needsPassword);

    ReaderClient::becomeReader();
    QVERIFY(!ReaderClient::forwards());
    for (int index = 0; index < paths.size(); ++index) {
        const Answers here = answersOf(paths.at(index));
        const QByteArray name = QFileInfo(paths.at(index)).fileName().toUtf8();
        QVERIFY2(there.at(index).facts == here.facts, name.constData());
        QCOMPARE(there.at(index).pages, here.pages);
        QCOMPARE(there.at(index).plainTree, here.plainTree);
        QCOMPARE(there.at(index).cut, here.cut);
        QCOMPARE(there.at(index).drawing, here.drawing);
    }
}

QTEST_GUILESS_MAIN(TestReaderPDFStructure)
#include "tst_readerpdfstructure.moc"
