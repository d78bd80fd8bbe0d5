#include "core/pdfpagecounter.h"
#include "support/pdfsamples.h"
#include "support/watchdog.h"

#include <QTemporaryDir>
#include <QTest>

// Pages counted in process, each once, whatever shape the page tree has: one
// that holds itself or nests far deeper than a stack of calls ends the count
// like any other, and a cancel ends it early.
class TestPDFPageCounter : public QObject
{
    Q_OBJECT
private slots:
    void eachPageIsCountedOnce_data();
    void eachPageIsCountedOnce();
    void aCancelEndsTheCount();

private:
    QTemporaryDir m_dir;
};

namespace {

QByteArray ref(int id)
{
    return QByteArray::number(id) + " 0 R";
}

const QByteArray kPage = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font "
                         "<< /F1 5 0 R >> >> >>";

// Objects 1 to 5: the catalogue, the root of the page tree with `kids`, a page, its content and font.
QList<QByteArray> tree(const QByteArray &kids, int count)
{
    return {"<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>", kPage,
            PdfSamples::stream("BT /F1 24 Tf 72 720 Td (A page) Tj ET"),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
}

} // namespace

void TestPDFPageCounter::eachPageIsCountedOnce_data()
{
    QTest::addColumn<QList<QByteArray>>("objects");
    QTest::addColumn<int>("pages"); // 0: none counted
    QTest::newRow("three pages") << tree(ref(3) + " " + ref(6) + " " + ref(7), 3) + QList<QByteArray> {kPage, kPage}
                                 << 3;
    QTest::newRow("a page tree holding itself") << tree(ref(3) + " " + ref(2) + " " + ref(3), 3) << 1;
    // A page that also says it is a node of the tree whose only kid is itself.
    const QByteArray selfHolding = "<< /Type /Pages /Parent 2 0 R /Kids [6 0 R] /Count 1 /MediaBox [0 0 612 792] "
                                   "/Contents 4 0 R >>";
    QTest::newRow("a page whose kid is itself") << tree(ref(6), 1) + QList<QByteArray> {selfHolding} << 0;
    QTest::newRow("a page whose kid is itself, beside a page")
        << tree(ref(6) + " " + ref(3), 2) + QList<QByteArray> {selfHolding} << 1;
    constexpr int kDepth = 30000;
    QList<QByteArray> deep = tree(ref(6), 1);
    for (int level = 0; level < kDepth; ++level)
        deep << "<< /Type /Pages /Parent " + ref(level == 0 ? 2 : 5 + level) + " /Kids ["
                + (level + 1 < kDepth ? ref(7 + level) : ref(3)) + "] /Count 1 >>";
    QTest::newRow("a page tree nested 30,000 deep") << deep << 1;
    QTest::newRow("no page tree") << QList<QByteArray> {"<< /Type /Catalog >>"} << 0;
    // The tree names two pages and the file holds one: no count to trust.
    QTest::newRow("a kid the file lacks") << tree(ref(3) + " " + ref(9), 2) << 0;
}

void TestPDFPageCounter::eachPageIsCountedOnce()
{
    QFETCH(QList<QByteArray>, objects);
    QFETCH(int, pages);
    const QString path = PdfSamples::writeObjects(m_dir.filePath(QTest::currentDataTag()) + ".pdf", objects);
    QVERIFY(!path.isEmpty());
    // A count that never returns fails here rather than holding the test.
    const std::optional<std::optional<int>> counted
        = withinDeadline(std::chrono::seconds(60), [path] { return PDFPageCounter::count(path); });
    QVERIFY2(counted, "the count did not return");
    QCOMPARE(*counted, pages > 0 ? std::optional<int>(pages) : std::nullopt);
}

void TestPDFPageCounter::aCancelEndsTheCount()
{
    QByteArray kids;
    for (int page = 0; page < 2000; ++page)
        kids += ref(6 + page) + ' ';
    QList<QByteArray> objects = tree(kids, 2000);
    for (int page = 0; page < 2000; ++page)
        objects << kPage;
    const QString path = PdfSamples::writeObjects(m_dir.filePath("long.pdf"), objects);
    QVERIFY(!path.isEmpty());
    std::atomic_bool cancel = false;
    QCOMPARE(PDFPageCounter::count(path, &cancel), std::optional<int>(2000));
    cancel = true;
    QCOMPARE(PDFPageCounter::count(path, &cancel), std::nullopt);
}

QTEST_GUILESS_MAIN(TestPDFPageCounter)
#include "tst_pdfpagecounter.moc"
