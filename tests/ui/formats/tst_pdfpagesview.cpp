#include "jobs/filestatusstore.h"
#include "platform/readerclient.h"
#include "support/fixtures.h"
#include "support/pdfsamples.h"
#include "support/pdftraps.h"
#include "support/stagedcontrollerfixture.h"
#include "ui/formats/detailsheet.h"
#include "ui/formats/pdfpagesview.h"
#include "ui/formats/singlefilepreviewview.h"

#include <QPointer>
#include <QScrollBar>
#include <QtTest>

// The PDF views of the detail sheet and the single-file card: pages drawn by
// the reader process as they come into view, and the PDF icon for a file that
// its reader cannot read, the program going on.
class TestPdfPagesView : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sheetDrawsPagesAsTheyComeIntoView();
    void sheetDrawsAgainAtANewWidth();
    void cardFitsEachPageInView();
    void filesTheReaderCannotReadShowTheIcon_data();
    void filesTheReaderCannotReadShowTheIcon();

private:
    DetailSheet *presentSheet(const QString &pdf);
    // Whether the picture holds something other than paper: the page's text or image.
    static bool drawsSomething(const QImage &page);
    // Whether the middle of the view shows more than its background: the icon.
    static bool showsIcon(PdfPagesView *view);

    FileStatusStore m_store;
    std::unique_ptr<QWidget> m_window;
};

void TestPdfPagesView::init()
{
    QVERIFY(m_dir.isValid());
    setUpController();
    m_window = std::make_unique<QWidget>();
    m_window->resize(1000, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPdfPagesView::cleanup()
{
    m_window.reset();
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, ReaderClient::defaultProcessorSeconds);
    tearDownController();
}

DetailSheet *TestPdfPagesView::presentSheet(const QString &pdf)
{
    return InputFileSheet::present<DetailSheet>(
        {*m_controller, InputFile(QUrl::fromLocalFile(pdf), FileType::pdf()), m_store, std::nullopt}, m_window.get());
}

bool TestPdfPagesView::drawsSomething(const QImage &page)
{
    for (int y = 0; y < page.height(); y += 2) {
        for (int x = 0; x < page.width(); x += 2) {
            if (qGray(page.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

bool TestPdfPagesView::showsIcon(PdfPagesView *view)
{
    const QImage shown = view->viewport()->grab().toImage();
    const QRect middle(shown.rect().center() - QPoint(30, 30), QSize(60, 60));
    const QRgb background = shown.pixel(2, 2);
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            if (shown.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// The sheet's pages are as wide as its view and drawn as they come into view:
// the last of six pages only once scrolled to.
void TestPdfPagesView::sheetDrawsPagesAsTheyComeIntoView()
{
    const QString pdf = Fixtures::makePdf(m_dir.path(), "report.pdf", 6);
    QVERIFY(!pdf.isEmpty());
    QPointer<DetailSheet> sheet = presentSheet(pdf);
    PdfPagesView *view = sheet->pdfView();
    QVERIFY(view);
    QCOMPARE(view->accessibleName(), QString("report.pdf"));
    QTRY_COMPARE_WITH_TIMEOUT(view->status(), PdfPagesView::Status::ready, 20000);
    QCOMPARE(view->pageCount(), 6);
    QTRY_VERIFY_WITH_TIMEOUT(!view->pageImage(0).isNull(), 20000);
    QVERIFY(drawsSomething(view->pageImage(0)));
    const int width = view->viewport()->width();
    QVERIFY(qAbs(view->pageRect(0).width() - (width - 16)) <= 1);
    // Drawn at the width shown, once the scroll bar has taken its room.
    QTRY_COMPARE_WITH_TIMEOUT(view->pageImage(0).width(), qRound(view->pageRect(0).width() * view->devicePixelRatioF()),
                              20000);
    // Letter pages: taller than wide, one under the other.
    QVERIFY(view->pageRect(0).height() > view->pageRect(0).width());
    QVERIFY(view->pageRect(1).top() > view->pageRect(0).bottom());

    QTest::qWait(300);
    QVERIFY(view->pageImage(5).isNull());
    QSignalSpy rendered(view, &PdfPagesView::pageRendered);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QTRY_VERIFY_WITH_TIMEOUT(!view->pageImage(5).isNull(), 20000);
    QVERIFY(drawsSomething(view->pageImage(5)));
    QVERIFY(rendered.contains(QVariantList {5}));
    // Pages far from view gave their pictures back.
    QVERIFY(view->pageImage(0).isNull());
    sheet->reject();
    QTRY_VERIFY(!sheet);
}

void TestPdfPagesView::sheetDrawsAgainAtANewWidth()
{
    const QString pdf = Fixtures::makePdf(m_dir.path(), "report.pdf", 1);
    QVERIFY(!pdf.isEmpty());
    DetailSheet *sheet = presentSheet(pdf);
    PdfPagesView *view = sheet->pdfView();
    const auto drawnAsShown = [view] {
        return !view->pageImage(0).isNull()
            && view->pageImage(0).width() == qRound(view->pageRect(0).width() * view->devicePixelRatioF());
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawnAsShown(), 20000);
    const int before = view->pageImage(0).width();
    sheet->resize(sheet->width() - 200, sheet->height());
    // Until the new drawing comes, the one before stands in.
    QCOMPARE(view->pageImage(0).width(), before);
    QTRY_VERIFY_WITH_TIMEOUT(drawnAsShown(), 20000);
    QVERIFY(view->pageImage(0).width() < before);
    sheet->reject();
}

// The card shows each page whole, centred, and the next page under it.
void TestPdfPagesView::cardFitsEachPageInView()
{
    const QString pdf = Fixtures::makePdf(m_dir.path(), "report.pdf", 2);
    QVERIFY(!pdf.isEmpty());
    SingleFilePreviewView card(*m_controller, m_store, m_window.get());
    card.resize(900, 700);
    card.show();
    m_controller->intake().setInputs({QUrl::fromLocalFile(pdf)});
    auto *view = qobject_cast<PdfPagesView *>(card.content());
    QVERIFY(view);
    QCOMPARE(view->accessibleName(), QString("report.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(!view->pageImage(0).isNull(), 20000);
    QCOMPARE(view->pageCount(), 2);
    QVERIFY(drawsSomething(view->pageImage(0)));
    const QRect page = view->pageRect(0);
    QVERIFY(page.height() <= view->viewport()->height());
    QVERIFY(qAbs(page.height() - (view->viewport()->height() - 16)) <= 1);
    QVERIFY(qAbs(page.center().x() - view->viewport()->rect().center().x()) <= 1);

    // Another file in the card: the view of the first goes, with its reads.
    QPointer<PdfPagesView> first = view;
    const QString other = Fixtures::makePdf(m_dir.path(), "other.pdf", 1);
    m_controller->intake().setInputs({QUrl::fromLocalFile(other)});
    QTRY_VERIFY(!first);
    view = qobject_cast<PdfPagesView *>(card.content());
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(!view->pageImage(0).isNull(), 20000);
    QCOMPARE(view->pageCount(), 1);
}

void TestPdfPagesView::filesTheReaderCannotReadShowTheIcon_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inSheet");
    for (const bool inSheet : {false, true}) {
        const char *window = inSheet ? "sheet" : "card";
        QTest::addRow("%s: not a PDF", window) << "text" << inSheet;
        QTest::addRow("%s: a page that takes its reader down", window) << "forms" << inSheet;
        QTest::addRow("%s: a page tree PDFium walks for ever", window) << "loop" << inSheet;
    }
}

void TestPdfPagesView::filesTheReaderCannotReadShowTheIcon()
{
    QFETCH(QString, kind);
    QFETCH(bool, inSheet);
    // The forms would hold their reader for minutes: a short budget keeps the test short.
    ReaderClient::setLimits(ReaderClient::defaultMemoryLimitBytes, 2);
    QString path;
    if (kind == "text") {
        path = m_dir.filePath("notes.pdf");
        QVERIFY(Fixtures::writeFile(path, "plain text, not a document\n"));
    } else if (kind == "forms") {
        path = PdfTraps::nestedForms(m_dir.path());
    } else {
        path = PdfSamples::writeObjects(
            m_dir.filePath("loop.pdf"),
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Pages /Parent 2 0 R /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] >>"});
    }
    QVERIFY(!path.isEmpty());

    const QString good = Fixtures::makePdf(m_dir.path(), "report.pdf", 1);
    QVERIFY(!good.isEmpty());
    const InputFile file(QUrl::fromLocalFile(path), FileType::pdf());
    std::unique_ptr<SingleFilePreviewView> card;
    QPointer<DetailSheet> sheet;
    PdfPagesView *view = nullptr;
    if (inSheet) {
        sheet = presentSheet(path);
        view = sheet->pdfView();
    } else {
        card = std::make_unique<SingleFilePreviewView>(*m_controller, m_store, m_window.get());
        card->resize(700, 600);
        card->show();
        card->setFile(file);
        view = qobject_cast<PdfPagesView *>(card->content());
    }
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->status(), PdfPagesView::Status::failed, 60000);
    QCOMPARE(view->pageCount(), 0);
    QCOMPARE(view->accessibleDescription(), QString("This PDF cannot be shown"));
    QVERIFY2(showsIcon(view), "no icon in the middle of the view");

    // The program goes on: the next PDF shows its page.
    if (inSheet) {
        sheet->reject();
        QTRY_VERIFY(!sheet);
        sheet = presentSheet(good);
        view = sheet->pdfView();
    } else {
        card->setFile(InputFile(QUrl::fromLocalFile(good), FileType::pdf()));
        view = qobject_cast<PdfPagesView *>(card->content());
    }
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(!view->pageImage(0).isNull(), 30000);
    QVERIFY(drawsSomething(view->pageImage(0)));
    if (sheet)
        sheet->reject();
}

QTEST_MAIN(TestPdfPagesView)
#include "tst_pdfpagesview.moc"
