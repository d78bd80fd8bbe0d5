#include "platform/pdfstructure.h"
#include "support/fixtures.h"
#include "support/pdfsamples.h"

#include <QTemporaryDir>
#include <QTest>

// Which pages draw text, read from their content: the measure that stands where
// a viewer reads no text of a page. Resources shared by every page must not lend
// one page the text of another.
class TestPDFStructure : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesDrawingText_data();
    void pagesDrawingText();
    void cutIsWhatEndsBeforeItsStructure_data();
    void cutIsWhatEndsBeforeItsStructure();

private:
    QTemporaryDir m_dir;
    QByteArray m_plain;
    QByteArray m_linearized;
};

void TestPDFStructure::initTestCase()
{
    const QString plain = PdfSamples::makeMarked(m_dir.path(), "plain.pdf", 3);
    QVERIFY(!plain.isEmpty());
    const QString linearized = m_dir.filePath("linearized.pdf");
    QVERIFY(PdfSamples::qpdf({"--linearize", plain, linearized}));
    m_plain = Fixtures::readFile(plain);
    m_linearized = Fixtures::readFile(linearized);
    QVERIFY(m_plain.size() > 4096 && m_linearized.endsWith("%%EOF\n"));
}

void TestPDFStructure::pagesDrawingText_data()
{
    QTest::addColumn<QByteArray>("first"); // each page's content
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QList<bool>>("drawing");
    const QByteArray text = "BT /F1 12 Tf 72 700 Td (Minutes) Tj ET";
    QTest::newRow("text and a drawing") << text << QByteArray("72 72 200 200 re f") << QList<bool> {true, false};
    QTest::newRow("text as an array, then kerned")
        << QByteArray("BT /F1 12 Tf [(Min) -20 (utes)] TJ ET") << QByteArray("BT /F1 12 Tf 14 TL (Minutes) ' ET")
        << QList<bool> {true, true};
    QTest::newRow("only empty strings") << QByteArray("BT /F1 12 Tf () Tj [] TJ ET")
                                        << QByteArray("BT /F1 12 Tf [-200] TJ ET") << QList<bool> {false, false};
    // Both pages share resources that name both forms; each draws one.
    QTest::newRow("text in the form drawn")
        << QByteArray("/Fx1 Do") << QByteArray("/Fx2 Do") << QList<bool> {true, false};
    QTest::newRow("a form inside a form") << QByteArray("q /Fx3 Do Q") << QByteArray() << QList<bool> {true, false};
}

void TestPDFStructure::pagesDrawingText()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QList<bool>, drawing);
    using PdfSamples::stream;
    QTemporaryDir dir;
    const QByteArray resources = " /Resources << /Font << /F1 5 0 R >> /XObject << /Fx1 6 0 R /Fx2 7 0 R /Fx3 8 0 R "
                                 ">> >>";
    const QByteArray form = " /Type /XObject /Subtype /Form /BBox [0 0 612 792]";
    const QString pdf = PdfSamples::writeObjects(
        dir.filePath("pages.pdf"),
        {"<< /Type /Catalog /Pages 2 0 R >>",
         "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 612 792]" + resources + " >>",
         "<< /Type /Page /Parent 2 0 R /Contents 9 0 R >>", "<< /Type /Page /Parent 2 0 R /Contents 10 0 R >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         stream("BT /F1 12 Tf 72 700 Td (In a form) Tj ET", form), stream("72 72 200 200 re f", form),
         // A form without resources of its own draws with those of its page.
         stream("/Fx1 Do", form), stream(first), stream(second)});
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(PDFStructure::pagesDrawingText(pdf), std::optional<QList<bool>>(drawing));
    QCOMPARE(PDFStructure::pagesDrawingText(dir.filePath("missing.pdf")), std::nullopt);
}

// A PDF states its end (the last startxref, the table it points to with its trailer,
// a linearized file's length); what follows that end is no part of it.
void TestPDFStructure::cutIsWhatEndsBeforeItsStructure_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cut");
    QTest::newRow("whole") << m_plain << false;
    QTest::newRow("zeros after its end, more than the tail looked at first")
        << m_plain + QByteArray(3000, '\0') << false;
    QByteArray mail;
    while (mail.size() < 5000)
        mail += "The trailer of the film and the xref list follow below\r\n> 12 0 obj was quoted\r\n";
    QTest::newRow("a mail's text after its end") << m_plain + mail << false;
    QTest::newRow("cut at 97 %") << m_plain.left(m_plain.size() * 97 / 100) << true;
    QTest::newRow("cut at 60 %, no startxref left") << m_plain.left(m_plain.size() * 60 / 100) << true;
    QTest::newRow("an update whose end is gone")
        << m_plain + "\n9 0 obj\n<< /Title (Minutes) >>\nendobj\n" + QByteArray(3000, ' ') << true;
    QTest::newRow("linearized") << m_linearized << false;
    QTest::newRow("linearized, its last line break stripped") << m_linearized.chopped(1) << false;
    QTest::newRow("linearized, cut at 99 %") << m_linearized.left(m_linearized.size() * 99 / 100) << true;
}

void TestPDFStructure::cutIsWhatEndsBeforeItsStructure()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cut);
    const QString path = m_dir.filePath("tried.pdf");
    QVERIFY(Fixtures::writeFile(path, bytes));
    QCOMPARE(PDFStructure::isCut(path), cut);
}

QTEST_GUILESS_MAIN(TestPDFStructure)
#include "tst_pdfstructure.moc"
