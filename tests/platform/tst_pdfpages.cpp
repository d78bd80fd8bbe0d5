#include "platform/pdfpages.h"
#include "platform/readerclient.h"
#include "platform/readerscope.h"
#include "support/fixtures.h"
#include "support/pdftraps.h"

#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtTest>

// A PDF's pages are read and drawn by QtPdf in the reader process: what comes
// back is what QtPdf gives in the program itself, and a page that takes its
// reader down ends that one request.
class TestPdfPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesArriveAsReadHere();
    void pagesAreDrawnAsHereOnWhite_data();
    void pagesAreDrawnAsHereOnWhite();
    void filesAndPagesThatDoNotReadSayWhy_data();
    void filesAndPagesThatDoNotReadSayWhy();
    void largeDrawingsAreAskedSmaller_data();
    void largeDrawingsAreAskedSmaller();
    void aPageThatTakesItsReaderDownEndsOneRequest();

private:
    // Two pages of their own sizes, each a coloured square on an unpainted page.
    QString twoPages();

    QTemporaryDir m_dir;
};

void TestPdfPages::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ReaderClient::forwards());
}

void TestPdfPages::cleanup()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds);
}

QString TestPdfPages::twoPages()
{
    const QString ps = m_dir.filePath("pages.ps");
    // Page 1: 300 × 400 points, a red square at its top left; page 2: 500 × 200, a blue one.
    if (!Fixtures::writeFile(ps,
                             "%!PS\n"
                             "<< /PageSize [300 400] >> setpagedevice 1 0 0 setrgbcolor 0 300 100 100 rectfill "
                             "showpage\n"
                             "<< /PageSize [500 200] >> setpagedevice 0 0 1 setrgbcolor 0 100 100 100 rectfill "
                             "showpage\n"))
        return {};
    const QString pdf = m_dir.filePath("pages.pdf");
    if (!Fixtures::run("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=pdfwrite", "-sOutputFile=" + pdf, ps}))
        return {};
    return pdf;
}

void TestPdfPages::pagesArriveAsReadHere()
{
    const QString pdf = twoPages();
    QVERIFY(!pdf.isEmpty());
    QPdfDocument here;
    QCOMPARE(here.load(pdf), QPdfDocument::Error::None);
    QString error;
    const std::optional<QList<QSizeF>> sizes = PdfPages::pageSizes(pdf, &error);
    QVERIFY2(sizes, qPrintable(error));
    QCOMPARE(sizes->size(), 2);
    QCOMPARE(sizes->at(0), here.pagePointSize(0));
    QCOMPARE(sizes->at(1), here.pagePointSize(1));
    QCOMPARE(sizes->at(1), QSizeF(500, 200));
}

void TestPdfPages::pagesAreDrawnAsHereOnWhite_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QPoint>("inSquare");
    QTest::addColumn<QColor>("square");
    QTest::newRow("first page, twice its size") << 0 << QSize(600, 800) << QPoint(100, 100) << QColor(Qt::red);
    QTest::newRow("second page, its own size") << 1 << QSize(500, 200) << QPoint(50, 50) << QColor(Qt::blue);
}

void TestPdfPages::pagesAreDrawnAsHereOnWhite()
{
    QFETCH(int, page);
    QFETCH(QSize, pixels);
    QFETCH(QPoint, inSquare);
    QFETCH(QColor, square);
    const QString pdf = twoPages();
    QVERIFY(!pdf.isEmpty());
    QString error;
    const QImage there = PdfPages::renderPage(pdf, page, pixels, &error);
    QVERIFY2(!there.isNull(), qPrintable(error));

    QPdfDocument document;
    QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
    QImage here(pixels, QImage::Format_RGB32);
    here.fill(Qt::white);
    QPainter(&here).drawImage(0, 0, document.render(page, pixels));

    QCOMPARE(there.size(), pixels);
    QVERIFY(!there.hasAlphaChannel());
    QCOMPARE(QColor(there.pixel(inSquare)), square);
    // What the page leaves unpainted is paper.
    const QPoint blank(pixels.width() - 10, pixels.height() - 10);
    QCOMPARE(QColor(there.pixel(blank)), QColor(Qt::white));
    QCOMPARE(there.pixel(inSquare), here.pixel(inSquare));
    QCOMPARE(there.pixel(blank), here.pixel(blank));
}

void TestPdfPages::filesAndPagesThatDoNotReadSayWhy_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a PDF") << QByteArray("plain text, not a document\n") << 0
                               << "“case.pdf” is not a readable PDF document";
    QTest::newRow("past the last page") << QByteArray() << 2 << "“case.pdf” has no page 3";
    QTest::newRow("before the first page") << QByteArray() << -1 << "“case.pdf” has no page 0";
}

void TestPdfPages::filesAndPagesThatDoNotReadSayWhy()
{
    QFETCH(QByteArray, content);
    QFETCH(int, page);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath("case.pdf");
    if (content.isEmpty()) {
        const QString pdf = twoPages();
        QVERIFY(!pdf.isEmpty());
        QFile::remove(path);
        QVERIFY(QFile::copy(pdf, path));
    } else {
        QVERIFY(Fixtures::writeFile(path, content));
    }
    const ReaderScope scope;
    QString error;
    QVERIFY(PdfPages::renderPage(path, page, {100, 100}, &error).isNull());
    QCOMPARE(error, reason);
    if (!content.isEmpty()) {
        error.clear();
        QCOMPARE(PdfPages::pageSizes(path, &error), std::nullopt);
        QCOMPARE(error, reason);
    }
    // An answer, not a reader that ended.
    QVERIFY(!scope.stop());
}

void TestPdfPages::largeDrawingsAreAskedSmaller_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<bool>("kept");
    QTest::newRow("within the bound") << QSize(2000, 3000) << true;
    QTest::newRow("exactly the bound") << QSize(8192, 8192) << true;
    QTest::newRow("empty") << QSize(0, 0) << false;
    QTest::newRow("a poster at 600 dpi") << QSize(20000, 28000) << false;
    QTest::newRow("a long strip") << QSize(1000000, 100) << false;
}

// A page past the bound is drawn as large as the bound allows, in its proportions.
void TestPdfPages::largeDrawingsAreAskedSmaller()
{
    QFETCH(QSize, asked);
    QFETCH(bool, kept);
    const QSize size = PdfPages::boundedRenderSize(asked);
    QVERIFY(!size.isEmpty());
    const qint64 bytes = 4 * qint64(size.width()) * size.height();
    QVERIFY(bytes <= PdfPages::maxRenderBytes);
    if (kept) {
        QCOMPARE(size, asked);
        return;
    }
    if (asked.isEmpty()) {
        QCOMPARE(size, QSize(1, 1));
        return;
    }
    // As large as the bound allows, but for rounding down to whole pixels.
    QVERIFY2(4 * qint64(size.width() + 1) * (size.height() + 1) > PdfPages::maxRenderBytes,
             qPrintable(QString("%1×%2").arg(size.width()).arg(size.height())));
    // In its proportions, but for rounding to whole pixels.
    QVERIFY(qAbs(size.height() - double(size.width()) * asked.height() / asked.width()) <= 1);
}

// PDFium parses every form a page draws, however often: 2^30 of them hold the
// reader until its processor time or memory runs out. The program goes on and
// the next file draws.
void TestPdfPages::aPageThatTakesItsReaderDownEndsOneRequest()
{
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    const QString trap = PdfTraps::nestedForms(m_dir.path());
    QVERIFY(!trap.isEmpty());
    {
        const ReaderScope scope;
        const auto sizes = PdfPages::pageSizes(trap);
        QVERIFY(sizes);
        QCOMPARE(*sizes, QList<QSizeF> {QSizeF(200, 200)});
        QString error;
        QVERIFY(PdfPages::renderPage(trap, 0, {200, 200}, &error).isNull());
        QVERIFY(scope.stop());
        QVERIFY2(scope.stop()->reason == ReaderStop::Reason::timeLimit
                     || scope.stop()->reason == ReaderStop::Reason::memoryLimit,
                 qPrintable(error));
        QCOMPARE(scope.stop()->path, trap);
        QCOMPARE(error, scope.stop()->text());
    }
    const QString pdf = twoPages();
    QVERIFY(!pdf.isEmpty());
    QString error;
    QCOMPARE(PdfPages::renderPage(pdf, 1, {500, 200}, &error).size(), QSize(500, 200));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestPdfPages)
#include "tst_pdfpages.moc"
