#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/pdfdrawingcheck.h"
#include "platform/pdfpages.h"
#include "platform/readerclient.h"
#include "platform/readerscope.h"
#include "support/childprocesses.h"
#include "support/fixtures.h"
#include "support/pdfroutefixture.h"
#include "support/pdfsamples.h"
#include "support/readertraps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// Ghostscript's rewrite of a PDF is kept only where its pages draw as the
// input's: recompressed pictures pass, a picture whose soft mask went (drawn on
// black), a missing figure or missing words keep the original, naming the page.
class TestPdfDrawingCheck : public QObject, protected PdfRouteFixture
{
    Q_OBJECT
public:
    TestPdfDrawingCheck()
        : PdfRouteFixture(120000)
    {
    }

private slots:
    void initTestCase() { setUpProgram(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void pagesAreComparedAsDrawn_data();
    void pagesAreComparedAsDrawn();
    void aCancelEndsTheCheck();
    void softMasksSurviveTheRoute_data();
    void softMasksSurviveTheRoute();
    void aCancelDuringGhostscriptEndsTheInputsDrawing();
};

namespace {

using PdfSamples::stream;

// What the second page of a sample holds.
enum Part {
    words = 1, // a line of text
    figure = 2, // a drawn chart
    maskedLogo = 4, // a picture shown through a soft mask
    unmaskedLogo = 8, // the same picture with its mask gone: black round its disc
};

QByteArray deflated(const QByteArray &bytes)
{
    return qCompress(bytes, 9).mid(4); // zlib's own stream, without Qt's length
}

// A photo-like picture: soft gradients, hard edges, fine stripes and a dark
// disc, 600 × 600 pixels (2 inches at 300 dpi), kept losslessly.
QByteArray photo()
{
    constexpr int side = 600;
    QByteArray pixels;
    pixels.reserve(side * side * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int r = x * 255 / side;
            int g = y * 255 / side;
            int b = 128 + int(100 * std::sin(x / 37.0) * std::cos(y / 23.0));
            if (y > 400 && (x / 3) % 2)
                r = g = b = 30;
            if ((x - 150) * (x - 150) + (y - 150) * (y - 150) < 80 * 80)
                r = g = b = 10;
            pixels += char(r);
            pixels += char(g);
            pixels += char(b);
        }
    }
    return stream(deflated(pixels),
                  " /Type /XObject /Subtype /Image /Width 600 /Height 600 /ColorSpace /DeviceRGB "
                  "/BitsPerComponent 8 /Filter /FlateDecode");
}

// An orange disc on black, as writers that premultiply store a round logo, and
// the mask that shows the disc only.
QByteArray logo(const QByteArray &mask)
{
    constexpr int side = 200;
    QByteArray pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool disc = (x - 100) * (x - 100) + (y - 100) * (y - 100) < 70 * 70;
            pixels += disc ? QByteArray("\xf0\x90\x20", 3) : QByteArray(3, '\0');
        }
    }
    return stream(deflated(pixels),
                  " /Type /XObject /Subtype /Image /Width 200 /Height 200 /ColorSpace /DeviceRGB "
                  "/BitsPerComponent 8 /Filter /FlateDecode"
                      + mask);
}

QByteArray logoMask()
{
    constexpr int side = 200;
    QByteArray pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            pixels += (x - 100) * (x - 100) + (y - 100) * (y - 100) < 70 * 70 ? char(255) : char(0);
    }
    return stream(deflated(pixels),
                  " /Type /XObject /Subtype /Image /Width 200 /Height 200 /ColorSpace /DeviceGray "
                  "/BitsPerComponent 8 /Filter /FlateDecode");
}

// Two pages: the first of text and the photo, the second of text, the photo and `parts`.
QString makeSample(const QString &path, int parts)
{
    const QByteArray resources = "/Resources << /Font << /F1 5 0 R >> /XObject << /Photo 6 0 R /Logo 7 0 R >> >>";
    const QByteArray text = "BT /F1 14 Tf 72 740 Td (Annual report of the society) Tj 0 -20 Td "
                            "(Figures for the year, with the members' notes) Tj ET ";
    QByteArray second = text + "q 144 0 0 144 72 400 cm /Photo Do Q ";
    if (parts & words)
        second += "BT /F1 14 Tf 72 300 Td (Membership grew by a third over the year) Tj ET ";
    if (parts & figure)
        second += "0.2 0.4 0.8 rg 300 420 40 120 re f 350 420 40 80 re f 400 420 40 160 re f 0 G 2 w 295 415 m 450 "
                  "415 l S ";
    if (parts & (maskedLogo | unmaskedLogo))
        second += "q 100 0 0 100 400 150 cm /Logo Do Q ";
    return PdfSamples::writeObjects(
        path,
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] " + resources + " /Contents 9 0 R >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] " + resources + " /Contents 10 0 R >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", photo(),
         logo(parts & unmaskedLogo ? QByteArray() : QByteArray(" /SMask 8 0 R")), logoMask(),
         stream(text + "q 144 0 0 144 72 400 cm /Photo Do Q"), stream(second)});
}

// Ghostscript's pdfwrite at `settings`, with `extra` arguments.
bool ghostscript(const QString &input, const QString &output, const QString &settings, const QStringList &extra = {})
{
    QProcess gs;
    gs.start(Fixtures::toolPath("gs"),
             QStringList {"-q", "-sDEVICE=pdfwrite", "-dNOPAUSE", "-dBATCH", "-dPDFSETTINGS=/" + settings,
                          "-dAutoRotatePages=/None"}
                 + extra + QStringList {"-sOutputFile=" + output, input});
    return gs.waitForFinished(60000) && gs.exitStatus() == QProcess::NormalExit && gs.exitCode() == 0;
}

} // namespace

void TestPdfDrawingCheck::pagesAreComparedAsDrawn_data()
{
    QTest::addColumn<int>("parts"); // of the input's second page
    QTest::addColumn<QString>("made"); // how the output is made
    QTest::addColumn<bool>("kept");
    // The input's pages all drawn before the output is made, as they are while
    // Ghostscript runs; else both are drawn after.
    QTest::addColumn<bool>("drawnAhead");
    const int all = words | figure | maskedLogo;
    QTest::newRow("identical") << all << "copy" << false << false;
    // Pictures downsampled to 72 or 150 dpi and stored as JPEG, masks kept.
    QTest::newRow("recompressed for screens") << all << "screen" << false << false;
    QTest::newRow("recompressed for e-books") << all << "ebook" << false << false;
    QTest::newRow("recompressed for print") << all << "printer" << false << false;
    // The earlier command: the older interpreter told to ignore transparency.
    QTest::newRow("soft mask lost") << all << "without transparency" << true << false;
    QTest::newRow("picture drawn black round its disc") << all << "unmasked" << true << false;
    QTest::newRow("missing figure") << all << "no figure" << true << false;
    QTest::newRow("missing words") << all << "no words" << true << false;
    QTest::newRow("output not a PDF") << all << "not a PDF" << true << false;
    QTest::newRow("recompressed, input drawn ahead") << all << "ebook" << false << true;
    QTest::newRow("soft mask lost, input drawn ahead") << all << "without transparency" << true << true;
    QTest::newRow("output not a PDF, input drawn ahead") << all << "not a PDF" << true << true;
}

// Made by Ghostscript or by hand, each output is judged by its pages as PDFium
// draws them in the reader process.
void TestPdfDrawingCheck::pagesAreComparedAsDrawn()
{
    QFETCH(int, parts);
    QFETCH(QString, made);
    QFETCH(bool, kept);
    QFETCH(bool, drawnAhead);
    const QString input = makeSample(m_dir->filePath("report.pdf"), parts);
    QVERIFY(!input.isEmpty());
    const QString output = m_dir->filePath("output.pdf");
    const ReaderScope scope;
    PDFDrawingCheck::Comparison comparison(input);
    if (drawnAhead)
        QTRY_VERIFY(comparison.inputDrawn());
    if (made == "copy")
        QVERIFY(QFile::copy(input, output));
    else if (made == "without transparency")
        QVERIFY(ghostscript(input, output, "ebook", {"-dNEWPDF=false", "-dNOTRANSPARENCY"}));
    else if (made == "unmasked")
        QVERIFY(!makeSample(output, (parts & ~maskedLogo) | unmaskedLogo).isEmpty());
    else if (made == "no figure")
        QVERIFY(!makeSample(output, parts & ~figure).isEmpty());
    else if (made == "no words")
        QVERIFY(!makeSample(output, parts & ~words).isEmpty());
    else if (made == "not a PDF")
        QVERIFY(Fixtures::writeFile(output, "%PDF-1.7\nnothing more\n"));
    else
        QVERIFY(ghostscript(input, output, made));

    comparison.compareWith(output);
    const std::optional<QString> reason = comparison.keepReason();
    QVERIFY(!scope.stop());
    if (!kept) {
        QVERIFY2(!reason, qPrintable(reason.value_or("")));
        return;
    }
    QVERIFY(reason);
    if (made == "not a PDF")
        QCOMPARE(*reason,
                 QString("Page 1 of the compressed “report.pdf” could not be drawn to be compared with the "
                         "original, so the original was kept"));
    else
        QCOMPARE(*reason, QString("Compressing “report.pdf” would change how page 2 looks, so the original was kept"));
}

// A cancelled check draws nothing and judges nothing, even of an output that
// differs: the job's cancel decides what becomes of it.
void TestPdfDrawingCheck::aCancelEndsTheCheck()
{
    const QString input = makeSample(m_dir->filePath("report.pdf"), words | figure | maskedLogo);
    const QString output = makeSample(m_dir->filePath("output.pdf"), words | figure);
    QVERIFY(!input.isEmpty() && !output.isEmpty());
    QVERIFY(PDFDrawingCheck::outputKeepReason(input, output));
    std::atomic_bool cancel = true;
    const ReaderScope scope(&cancel);
    QCOMPARE(PDFDrawingCheck::outputKeepReason(input, output, &cancel), std::nullopt);
}

void TestPdfDrawingCheck::softMasksSurviveTheRoute_data()
{
    QTest::addColumn<QStringList>("leading"); // Ghostscript's arguments before the route's
    QTest::newRow("the route's Ghostscript") << QStringList();
    // The input's pages are drawn while it runs, a while here: the loss is still seen.
    QTest::newRow("a Ghostscript that drops soft masks") << QStringList {"-dNEWPDF=false", "-dNOTRANSPARENCY"};
}

// Through the queue and Ghostscript: the output is saved, smaller, and its page
// shows the logo as the input does: orange in its disc, the page's white round
// it (not black); an output that lost the mask is not saved, and says why.
void TestPdfDrawingCheck::softMasksSurviveTheRoute()
{
    QFETCH(QStringList, leading);
    const QString input = makeSample(m_dir->filePath("report.pdf"), words | figure | maskedLogo);
    QVERIFY(!input.isEmpty());
    const QByteArray bytes = Fixtures::readFile(input);
    if (!leading.isEmpty()) {
        const QString gs = standInGhostscript("#!/bin/sh\nsleep 2\nexec '" + Fixtures::toolPath("gs").toUtf8() + "' "
                                              + leading.join(' ').toUtf8() + " \"$@\"\n");
        QVERIFY(!gs.isEmpty());
    }
    const JobPtr j = compressPdf(input);
    QVERIFY(j);
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    if (!leading.isEmpty()) {
        QCOMPARE(j->keepOriginalReason(),
                 std::optional<QString>("Compressing “report.pdf” would change how page 2 looks, so the original "
                                        "was kept"));
        QCOMPARE(Fixtures::readFile(j->outputFileURL().toLocalFile()), bytes);
        return;
    }
    QVERIFY2(!j->keptOriginal(), qPrintable(j->keepOriginalReason().value_or("")));
    const QString output = j->outputFileURL().toLocalFile();
    QVERIFY(QFileInfo(output).size() < QFileInfo(input).size());
    // 1 point a pixel: the logo covers 400–500 × 150–250 in page space, y up.
    const QImage page = PdfPages::renderPage(output, 1, QSize(612, 792));
    QVERIFY(!page.isNull());
    const QColor centre = page.pixelColor(450, 792 - 200);
    QVERIFY2(centre.red() > 200 && centre.green() > 100 && centre.green() < 180 && centre.blue() < 80,
             qPrintable(centre.name()));
    for (const QPoint corner : {QPoint(405, 792 - 245), QPoint(495, 792 - 155)}) {
        const QColor paper = page.pixelColor(corner);
        QVERIFY2(paper.lightness() > 240, qPrintable(paper.name()));
    }
}

// The input's pages are drawn while Ghostscript runs, here for as long as the
// reader may take: a cancel then ends Ghostscript and that reader alike, and
// the run ends.
void TestPdfDrawingCheck::aCancelDuringGhostscriptEndsTheInputsDrawing()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 3600);
    const auto restore = qScopeGuard(
        [] { ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds); });
    // A page of a picture whose every one of 65,535 scans libjpeg walks: minutes of work in little memory.
    const QString scans = ReaderTraps::manyScanJpeg(m_dir->path());
    QVERIFY(!scans.isEmpty());
    const QString input = PdfSamples::writeObjects(
        m_dir->filePath("scans.pdf"),
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /XObject << /Scan 5 0 R >> >> "
         "/Contents 4 0 R >>",
         stream("q 288 0 0 288 72 400 cm /Scan Do Q"),
         stream(Fixtures::readFile(scans),
                " /Type /XObject /Subtype /Image /Width 4096 /Height 4096 "
                "/ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode")});
    QVERIFY(!input.isEmpty());
    const QString started = m_dir->filePath("gs-started");
    const QString gs = standInGhostscript("#!/bin/sh\ntouch '" + started.toUtf8() + "'\nexec sleep 600\n");
    QVERIFY(!gs.isEmpty());
    const JobPtr held = pdfJob(input);
    m_manager->setJobs({held});
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(started), 60000);
    // Drawing the page's forms keeps a reader at work beside Ghostscript (readers
    // that wait for a request end by themselves a while later).
    const auto atWork = [] {
        QList<ProcessEntry> readers = runningReaders();
        readers.removeIf([](const ProcessEntry &reader) { return reader.state != 'R'; });
        return readers;
    };
    QTRY_VERIFY(!atWork().isEmpty());
    const QList<ProcessEntry> readers = atWork();
    m_manager->cancel();
    QVERIFY(ended.wait(60000));
    QVERIFY(held->failure());
    QCOMPARE(held->failure()->kind, FailureKind::cancelled);
    for (const ProcessEntry &reader : readers)
        QVERIFY2(!stillRuns(reader), qPrintable(QString::number(reader.pid)));
}

QTEST_MAIN(TestPdfDrawingCheck)
#include "tst_pdfdrawingcheck.moc"
