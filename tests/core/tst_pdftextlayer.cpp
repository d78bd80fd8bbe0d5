#include "core/pdftextlayer.h"
#include "support/pdfsamples.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The comparison that decides whether a rewrite garbled a page's text: sure
// when it refuses, silent on what viewers read differently of the same glyphs.
class TestPDFTextLayer : public QObject
{
    Q_OBJECT
private slots:
    void losesText_data();
    void losesText();
    void pagesAreComparedOneByOne();
    void eachPageIsRead_data();
    void eachPageIsRead();
};

void TestPDFTextLayer::losesText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("lost");
    const QString paragraph = "The quick brown fox jumps over the lazy dog while the band plays on. ";
    QTest::newRow("same text") << paragraph << paragraph << false;
    QTest::newRow("other spaces and line breaks") << "Quarterly figures\r\nfor the board"
                                                  << "Quarterly  figures for\nthe  board" << false;
    QTest::newRow("lines in another order") << "first line\nsecond line"
                                            << "second line\nfirst line" << false;
    QTest::newRow("ligature written out") << "the ﬁnal ﬂow"
                                          << "the final flow" << false;
    QTest::newRow("soft hyphen dropped") << "compres\u00adsion"
                                         << "compression" << false;
    QTest::newRow("one character of many read differently")
        << paragraph.repeated(4) << QString(paragraph.repeated(4)).replace(paragraph.indexOf('.'), 1, ";") << false;
    // The word still stands three times: a search finds one place fewer.
    QTest::newRow("one letter of a word standing elsewhere read differently")
        << paragraph.repeated(4) << QString(paragraph.repeated(4)).replace(5, 1, "Q") << true;
    QTest::newRow("Malayalam garbled") << "സഹായ ന്ഥം ഇലക്ട്രോണിക്സ് പരീക്ഷണങ്ങൾ"
                                       << "@Aാ/ෝ്䵍ം 5A/ോ്#%ൾ@ ാ2;ഃ$!)*" << true;
    // A few letters on a long page, far below the share that counts for other characters.
    const QString page = paragraph.repeated(16);
    QTest::newRow("a Greek word garbled") << page + "δοκιμή" << page + "·¿»»μή" << true;
    QTest::newRow("one letter beyond ASCII read as two") << page + "Grüße" << page + "GrÃ¼ße" << true;
    // A ligature whose map back to characters became two CJK letters, on a page without CJK.
    QTest::newRow("ligatures read as CJK letters")
        << page + "systemctl poweroff; apt-file find" << page + "systemctl powero昀昀; apt-昀椀le 昀椀nd" << true;
    QTest::newRow("ligatures of a Korean page read as CJK letters")
        << page + "한국어 안내서: apt-file" << page + "한국어 안내서: apt-昀椀le" << true;
    QTest::newRow("ligature written out beside Korean")
        << page + "한국어 안내서: apt-ﬁle" << page + "한국어 안내서: apt-file" << false;
    QTest::newRow("one Latin letter of a Greek page read as Cyrillic")
        << "δοκιμή " + page << "δοκιμή " + QString(page).replace(4, 1, "д") << true;
    QTest::newRow("Greek accents written apart") << page + "δοκιμή" << page + "δοκιμη\u0301" << false;
    QTest::newRow("Greek word read without its space") << page + "μια δοκιμή" << page + "μιαδοκιμή" << false;
    // A font without a map back to characters reads as its codes; a rewrite that
    // names its glyphs gives the symbols. Which reading is right is not for the count to say.
    QTest::newRow("symbols read as ASCII, then as symbols")
        << page + "x P y 2 z j w f" << page + "x ∑ y ∈ z | w {" << false;
    // A code of a re-encoded font read as another letter of the same script.
    QTest::newRow("a ligature read as another Latin letter")
        << page + "papers=ﬁnal ﬁles pdﬁnfo" << page + "paper s=Þnal Þl es pdÞnf o" << true;
    QTest::newRow("words hyphenated at a line's end in one reading")
        << page + "the compres-\nsion of a docu-\r\nment" << page + "the compression of a document" << false;
    QTest::newRow("words hyphenated at a line's end in the other reading")
        << page + "the compression of a document" << page + "the compres-\nsion of a docu- \nment" << false;
    QTest::newRow("a hyphen within a line is no line's end")
        << page + "the compression" << page + "the compres-sion" << true;
    // Each place of a word counts, not only whether it stands somewhere on the page.
    QTest::newRow("one of two places of a word lost")
        << page + "#include compiler.h; see compiler.h" << page + "#include compiler.h; see" << true;
    QTest::newRow("a word twice, once read split")
        << page + "the papers and papers" << page + "the paper s and papers" << false;
    QTest::newRow("a word twice, once hyphenated at a line's end")
        << page + "compression and compression" << page + "compres-\nsion and compression" << false;
    // A font's code for a symbol reads as an ASCII letter or digit; a rewrite that
    // names its glyphs reads the symbol drawn.
    QTest::newRow("primes read as zero, then as primes")
        << page + "f0(x) = 2x and g0(x) = f0(x) + 1" << page + "f′(x) = 2x and g′(x) = f′(x) + 1" << false;
    QTest::newRow("bullets read as I, then as bullets")
        << "IFirst item\nISecond item\nIThird item\nIFourth item\nIFifth item"
        << "•First item\n•Second item\n•Third item\n•Fourth item\n•Fifth item" << false;
    QTest::newRow("a dagger read as y, then as a dagger")
        << page + "Smithy and Jones" << page + "Smith† and Jones" << false;
    QTest::newRow("a word lost beside a symbol read truer")
        << page + "f0(x) of the compiler" << page + "f′(x) of the" << true;
    QTest::newRow("letters read as symbols throughout") << page + "the report" << page + "the r•••••" << true;
    // A name whose accent a font draws apart: both readings misread it alike,
    // each with the accent beside another letter.
    QTest::newRow("a name both misread alike, the accent placed otherwise")
        << page + "Antonín Dvoˇrák" << page + "Antonín Dvorˇák" << false;
    QTest::newRow("a name both misread alike, split otherwise")
        << page + "Antonín Dvoˇ rák" << page + "Antonín Dvo ˇrák" << false;
    QTest::newRow("a name misread by one reading alone") << page + "Antonín Dvořák" << page + "Antonín Dvoˇrák" << true;
    QTest::newRow("case read otherwise") << page + "Quarterly FIGURES" << page + "quarterly Figures" << false;
    QTest::newRow("text gone") << paragraph << QString() << true;
    QTest::newRow("half the text gone") << paragraph << paragraph.left(paragraph.size() / 2) << true;
    QTest::newRow("no text to lose") << QString() << "watermark" << false;
}

void TestPDFTextLayer::losesText()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, lost);
    QCOMPARE(PDFTextLayer::losesText(before, after), lost);
}

void TestPDFTextLayer::pagesAreComparedOneByOne()
{
    const QStringList before {"Chapter one", "Chapter two", "Chapter three"};
    QCOMPARE(PDFTextLayer::firstPageLosingText(before, before), std::nullopt);
    // The text of page 2 moved to page 3: each page on its own lost it.
    QCOMPARE(PDFTextLayer::firstPageLosingText(before, {"Chapter one", "", "Chapter two Chapter three"}),
             std::optional<int>(1));
    // A word that stood twice on page 1 stands there once: the other on page 2 is no stand-in.
    QCOMPARE(PDFTextLayer::firstPageLosingText({"compiler.h and compiler.h", "notes"},
                                               {"compiler.h and", "notes compiler.h"}),
             std::optional<int>(0));
    // Another page count is the page check's to judge.
    QCOMPARE(PDFTextLayer::firstPageLosingText(before, {"Chapter one"}), std::nullopt);
}

void TestPDFTextLayer::eachPageIsRead_data()
{
    QTest::addColumn<bool>("poppler");
    QTest::addColumn<int>("pages");
    QTest::newRow("by pdftotext") << true << 3;
    QTest::newRow("by pdftotext, seventy pages") << true << 70;
    // No reader in process, which nothing could stop on a file that holds it: no text.
    QTest::newRow("where pdftotext is missing") << false << 3;
}

void TestPDFTextLayer::eachPageIsRead()
{
    QFETCH(bool, poppler);
    QFETCH(int, pages);
    QTemporaryDir dir;
    // A blank second page: each text stays with its own page.
    QList<QByteArray> objects {"<< /Type /Catalog /Pages 2 0 R >>", QByteArray(),
                               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray kids;
    QStringList expected;
    for (int page = 1; page <= pages; ++page) {
        const QByteArray number = QByteArray::number(objects.size() + 1);
        kids += number + " 0 R ";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents "
                + QByteArray::number(objects.size() + 2) + " 0 R /Resources << /Font << /F1 3 0 R >> >> >>";
        const QByteArray words = page == 2 ? QByteArray() : "Page " + QByteArray::number(page) + " of the report";
        objects << PdfSamples::stream(words.isEmpty() ? words : "BT /F1 24 Tf 72 700 Td (" + words + ") Tj ET");
        expected << QString(words).remove(' ');
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    const QString pdf = PdfSamples::writeObjects(dir.filePath("report.pdf"), objects);
    QVERIFY(!pdf.isEmpty());
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    if (!poppler)
        qputenv("PATH", QFile::encodeName(dir.path()));
    const std::optional<QStringList> texts = PDFTextLayer::pageTexts(pdf);
    QCOMPARE(PDFTextLayer::canRead(), poppler);
    if (!poppler) {
        QCOMPARE(texts, std::nullopt);
        return;
    }
    QVERIFY(texts);
    QStringList words;
    for (const QString &each : *texts)
        words << QString(each).remove(QRegularExpression("\\s"));
    QCOMPARE(words, expected);
    QCOMPARE(PDFTextLayer::pageTexts(dir.filePath("missing.pdf")), std::nullopt);
}

QTEST_GUILESS_MAIN(TestPDFTextLayer)
#include "tst_pdftextlayer.moc"
