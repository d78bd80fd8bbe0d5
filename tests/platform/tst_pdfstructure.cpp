/*
 * Checks what PDFStructure reads from a PDF and what it puts back into a file that Ghostscript has
 * rewritten. Most inputs are written by hand as lists of PDF objects, where the place in the list
 * gives the object number, so each reference in a string depends on the order of the list. The
 * reading tests compare one answer, or the Facts from read, with counts known from those strings.
 * The carrying tests run one path: write an input, let Ghostscript convert it, read both files,
 * call carryOver on the output, then read the output again and look into its objects with qpdf or
 * PdfObjects. The plain and linearized files made once at the start serve the rows that cut or
 * extend a file.
 */
#include "platform/pdfstructure.h"
#include "support/fixtures.h"
#include "support/pdfobjects.h"
#include "support/pdfsamples.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

// What a PDF states of itself, read without drawing it: which pages draw text,
// whether it ends before its structure, and what it holds beside its pages, each
// object counted once however the file points back to it.
class TestPDFStructure : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, and runs none of them if it fails. The rows
    // of the cut test depend on that, as they are built from the two byte arrays filled here.
    void initTestCase();
    void pagesDrawingText_data();
    void pagesDrawingText();
    void cutIsWhatEndsBeforeItsStructure_data();
    void cutIsWhatEndsBeforeItsStructure();
    void loopsAndDeepNestingAreCountedOnce_data();
    void loopsAndDeepNestingAreCountedOnce();
    void aCancelEndsTheCount();
    void plainPageTrees_data();
    void plainPageTrees();
    void whatAFileHoldsIsCounted();
    void linksAreCountedByThePageTheyGoTo();
    void pagesTheTreeNamesAndTheFileLacks_data();
    void pagesTheTreeNamesAndTheFileLacks();
    void whatGhostscriptDropsIsGivenBack();
    void filesAndActionsAreGivenBackWhereTheyHung_data();
    void filesAndActionsAreGivenBackWhereTheyHung();
    void outlineAndLinksAreGivenBack();
    void whatCannotBeCarriedWholeIsLeftOut_data();
    void whatCannotBeCarriedWholeIsLeftOut();

private:
    // Shared by the whole run, so a name used twice is overwritten: three tests use tree.pdf. Each
    // one writes its file before reading it, and a new test has to do the same.
    QTemporaryDir m_dir;
    // Bytes of a three-page file and of its linearized form. They are kept in memory so that a row
    // can cut or extend a copy without touching the original.
    QByteArray m_plain;
    QByteArray m_linearized;
};

// Fills the byte arrays the cut rows start from. The linearized file is made from the plain one,
// so the plain one has to be on disk first.
void TestPDFStructure::initTestCase()
{
    const QString plain = PdfSamples::makeMarked(m_dir.path(), "plain.pdf", 3);
    QVERIFY(!plain.isEmpty());
    const QString linearized = m_dir.filePath("linearized.pdf");
    QVERIFY(PdfSamples::qpdf({"--linearize", plain, linearized}));
    m_plain = Fixtures::readFile(plain);
    m_linearized = Fixtures::readFile(linearized);
    // The rows rely on both conditions. Cutting 3 % off more than 4096 bytes removes over 120
    // bytes, and chopping one byte off the linearized file removes its final line break and
    // nothing else.
    QVERIFY(m_plain.size() > 4096 && m_linearized.endsWith("%%EOF\n"));
}

// Each row gives the content streams of two pages and, in page order, whether each one draws text.
// The names /F1 and /Fx1 to /Fx3 stand for resources that the test function defines.
void TestPDFStructure::pagesDrawingText_data()
{
    QTest::addColumn<QByteArray>("first"); // each page's content
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QList<bool>>("drawing");
    const QByteArray text = "BT /F1 12 Tf 72 700 Td (Minutes) Tj ET";
    QTest::newRow("text and a drawing") << text << QByteArray("72 72 200 200 re f") << QList<bool> {true, false};
    // TJ takes an array that mixes strings with kerning numbers, and the quote operator moves to
    // the next line before it shows its string, by the leading that 14 TL sets. Both have to count
    // as drawing text, as Tj does.
    QTest::newRow("text as an array, then kerned")
        << QByteArray("BT /F1 12 Tf [(Min) -20 (utes)] TJ ET") << QByteArray("BT /F1 12 Tf 14 TL (Minutes) ' ET")
        << QList<bool> {true, true};
    // Operators that show text are present but have no characters to show: an empty string, an
    // empty array, and an array holding only a kerning number. Finding the operator is therefore
    // not enough to call it text.
    QTest::newRow("only empty strings") << QByteArray("BT /F1 12 Tf () Tj [] TJ ET")
                                        << QByteArray("BT /F1 12 Tf [-200] TJ ET") << QList<bool> {false, false};
    // Both pages share resources that name both forms; each draws one.
    QTest::newRow("text in the form drawn")
        << QByteArray("/Fx1 Do") << QByteArray("/Fx2 Do") << QList<bool> {true, false};
    // /Fx3 holds no text itself and only draws /Fx1, which does, so the answer for the first page
    // comes from two levels down. The second page has an empty content stream and draws nothing.
    QTest::newRow("a form inside a form") << QByteArray("q /Fx3 Do Q") << QByteArray() << QList<bool> {true, false};
}

// Builds ten objects around the two streams of the row: 3 and 4 are the pages, 5 the font, 6 to 8
// the forms, 9 and 10 the page contents. Inserting an object before the end of the list shifts
// each number after it.
void TestPDFStructure::pagesDrawingText()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QList<bool>, drawing);
    using PdfSamples::stream;
    QTemporaryDir dir;
    // These resources are placed on the page tree's root and not on the pages, so both pages
    // inherit them. A form has to be looked up through the page's parent to be found.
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
    // A file that cannot be opened gives no answer at all, which a caller can tell from a list
    // saying that no page draws text.
    QCOMPARE(PDFStructure::pagesDrawingText(dir.filePath("missing.pdf")), std::nullopt);
}

// A PDF states its end (the last startxref, the table it points to with its trailer,
// a linearized file's length); what follows that end is no part of it.
void TestPDFStructure::cutIsWhatEndsBeforeItsStructure_data()
{
    // Rows are whole files, files with bytes after their end, and files cut at chosen places. The
    // column says whether the file ends before the structure it promises.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cut");
    QTest::newRow("whole") << m_plain << false;
    QTest::newRow("zeros after its end, more than the tail looked at first")
        << m_plain + QByteArray(3000, '\0') << false;
    // Text with the words trailer, xref and obj in it, as a mail might quote them. Such words
    // after the end must not pass for the start of an update that was cut off.
    QByteArray mail;
    while (mail.size() < 5000)
        mail += "The trailer of the film and the xref list follow below\r\n> 12 0 obj was quoted\r\n";
    QTest::newRow("a mail's text after its end") << m_plain + mail << false;
    QTest::newRow("cut at 97 %") << m_plain.left(m_plain.size() * 97 / 100) << true;
    QTest::newRow("cut at 60 %, no startxref left") << m_plain.left(m_plain.size() * 60 / 100) << true;
    // A complete object follows the first revision's end, but no table or startxref comes after
    // it. The intact first revision does not make this file whole, and the 3000 spaces put the
    // object further from the end of the file.
    QTest::newRow("an update whose end is gone")
        << m_plain + "\n9 0 obj\n<< /Title (Minutes) >>\nendobj\n" + QByteArray(3000, ' ') << true;
    // A note added to a page, written as an update after the first revision's end.
    const QByteArray note = "9 0 obj\n<< /Type /Annot /Subtype /Text /Rect [72 72 92 92] /Contents (Seen) >>\nendobj\n";
    // The new object begins exactly where the first revision ends, so its offset is
    // m_plain.size(). The table follows directly, so its own offset is update.size().
    const QByteArray update = m_plain + note;
    // The number after the last startxref is where the first revision's table lies. The update's
    // trailer has to repeat it as /Prev, and mid(previous + 9) steps over the nine letters of the
    // keyword to reach it.
    const qsizetype previous = m_plain.lastIndexOf("startxref");
    // A table with one entry, for object 9. An entry has a fixed width of 20 bytes: ten digits of
    // offset, padded with zeros, then ten more for the generation, the letter n and the line end.
    const QByteArray table = "xref\n9 1\n" + QByteArray::number(m_plain.size()).rightJustified(10, '0')
        + " 00000 n \ntrailer\n<< /Size 10 /Root 1 0 R /Prev " + m_plain.mid(previous + 9).trimmed().split('\n').first()
        + " >>\nstartxref\n" + QByteArray::number(update.size()) + "\n%%EOF\n";
    QTest::newRow("an update, whole") << update + table << false;
    // Ends 40 bytes into the note's dictionary, before its endobj. The last startxref in the file
    // is then the one of the first revision, which is itself complete.
    QTest::newRow("an update cut inside its object") << update.left(m_plain.size() + 40) << true;
    // The first 20 bytes of the table are the nine of its two header lines, then the ten digits of
    // the offset and one space. The cut therefore falls inside the entry.
    QTest::newRow("an update cut inside its table") << update + table.left(20) << true;
    // The table and its trailer are complete here and only the closing startxref with its offset
    // is gone. That alone makes the file a cut one.
    QTest::newRow("an update cut before its startxref") << update + table.left(table.indexOf("startxref")) << true;
    QTest::newRow("linearized") << m_linearized << false;
    // The file is now one byte shorter than the length its linearization states. A lost final line
    // break takes nothing from the structure, so the comparison of lengths has to allow for it.
    QTest::newRow("linearized, its last line break stripped") << m_linearized.chopped(1) << false;
    // One percent is enough to remove the end of the file, while the linearized part at its front,
    // with the stated length, stays intact.
    QTest::newRow("linearized, cut at 99 %") << m_linearized.left(m_linearized.size() * 99 / 100) << true;
}

// Writes the row's bytes to a file, since isCut takes a path. The rows share one file name, and
// each overwrites the file of the row before it.
void TestPDFStructure::cutIsWhatEndsBeforeItsStructure()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cut);
    const QString path = m_dir.filePath("tried.pdf");
    QVERIFY(Fixtures::writeFile(path, bytes));
    QCOMPARE(PDFStructure::isCut(path), cut);
}

namespace {

// A reference to an object of generation 0, the generation of the objects these tests write.
QByteArray ref(int id)
{
    return QByteArray::number(id) + " 0 R";
}

// A catalogue with `entries`, one page with `annotations`, then `more` from object 4 on.
QList<QByteArray> onePage(const QByteArray &entries, const QByteArray &annotations, const QList<QByteArray> &more)
{
    // The three fixed objects are the catalogue, the page tree's root and the page. The place in
    // the list is the object number minus one, so a test that replaces element 1 or 2 changes the
    // root or the page.
    return QList<QByteArray> {"<< /Type /Catalog /Pages 2 0 R " + entries + " >>",
                              "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annotations + "] >>"}
    + more;
}

// A link to object 3, which is the page in a file made by onePage. It can stand as an object of
// its own or directly inside the page's /Annots array.
const QByteArray kLink = "<< /Type /Annot /Subtype /Link /Rect [72 72 144 96] /Border [0 0 0] /Dest [3 0 R /Fit] >>";

} // namespace

// Each row is a graph of objects that a plain walk would follow for ever, count twice or run out
// of stack on, with the six counts expected of it. The counts stand in the order in which the test
// function lists the facts.
void TestPDFStructure::loopsAndDeepNestingAreCountedOnce_data()
{
    QTest::addColumn<QList<QByteArray>>("objects");
    // Bookmarks, links, form fields, embedded files, named destinations, structure elements.
    QTest::addColumn<QList<int>>("counts");
    const QByteArray outlines = "/Outlines 4 0 R";
    // The chain runs 5, 6, 7 and back to 5. The walk has to end when it meets 5 again, with three
    // items counted.
    QTest::newRow("bookmarks whose top level loops by Next") << onePage(
        outlines, {},
        {"<< /Type /Outlines /First 5 0 R /Last 7 0 R /Count 3 >>", "<< /Title (One) /Parent 4 0 R /Next 6 0 R >>",
         "<< /Title (Two) /Parent 4 0 R /Next 7 0 R >>", "<< /Title (Three) /Parent 4 0 R /Next 5 0 R >>"})
                                                             << QList<int> {3, 0, 0, 0, 0, 0};
    // Item 5 has the kids 6 and 7, which name each other as Next. The loop lies below the top
    // level, so items already met have to be remembered across levels: 5, 6 and 7 make three.
    QTest::newRow("kids whose Next chain loops")
        << onePage(outlines, {},
                   {"<< /Type /Outlines /First 5 0 R /Last 5 0 R /Count 1 >>",
                    "<< /Title (One) /Parent 4 0 R /First 6 0 R /Last 7 0 R >>",
                    "<< /Title (Kid) /Parent 5 0 R /Next 7 0 R >>", "<< /Title (Kid) /Parent 5 0 R /Next 6 0 R >>"})
        << QList<int> {3, 0, 0, 0, 0, 0};
    // Item 6 names its parent 5 as its first kid and the outline's root 4 as its next sibling.
    // Neither adds to the count: 5 was already met and the root is no bookmark, which leaves two.
    QTest::newRow("a kid whose First is its ancestor")
        << onePage(outlines, {},
                   {"<< /Type /Outlines /First 5 0 R /Last 5 0 R /Count 1 >>",
                    "<< /Title (One) /Parent 4 0 R /First 6 0 R /Last 6 0 R >>",
                    "<< /Title (Kid) /Parent 5 0 R /First 5 0 R /Last 5 0 R /Next 4 0 R >>"})
        << QList<int> {2, 0, 0, 0, 0, 0};
    // The page is listed twice in the tree and the link twice on the page, so counting each
    // listing would give four links. One is expected, and the root's listing of itself must not
    // restart the walk.
    QList<QByteArray> pageLoop = onePage({}, ref(4) + " " + ref(4), {kLink});
    pageLoop[1] = "<< /Type /Pages /Kids [3 0 R 2 0 R 3 0 R] /Count 3 >>";
    QTest::newRow("a page tree holding itself, a link listed twice") << pageLoop << QList<int> {0, 1, 0, 0, 0, 0};
    // Fields 4 and 5 only group others and are not counted. The one field is object 6, at the end
    // of the chain, although the chain leads back to 4 and /Fields names 4 twice.
    QTest::newRow("form fields whose kids loop")
        << onePage("/AcroForm << /Fields [4 0 R 4 0 R] >>", ref(6),
                   {"<< /T (Order) /Kids [5 0 R] >>", "<< /T (Lines) /Parent 4 0 R /Kids [4 0 R 6 0 R] >>",
                    "<< /Type /Annot /Subtype /Widget /T (Total) /FT /Tx /Parent 5 0 R /Rect [72 72 200 96] >>"})
        << QList<int> {0, 0, 1, 0, 0, 0};
    // Three destinations are expected: one from the catalogue's own /Dests dictionary and two from
    // the name tree. Object 8 has both /Kids and /Names, so its names have to be read although its
    // kid leads back to 7.
    QTest::newRow("name trees whose kids loop")
        << onePage("/Names << /EmbeddedFiles 4 0 R /Dests 7 0 R >> /Dests << /Top [3 0 R /Fit] >>", {},
                   {"<< /Kids [4 0 R 5 0 R] >>", "<< /Names [(notes.txt) 6 0 R] /Limits [(notes.txt) (notes.txt)] >>",
                    "<< /Type /Filespec /F (notes.txt) >>", "<< /Kids [8 0 R] >>",
                    "<< /Kids [7 0 R] /Names [(intro) [3 0 R /Fit] (end) [3 0 R /Fit]] >>"})
        << QList<int> {0, 0, 0, 1, 3, 0};
    // Two elements are expected, Document and P. The tree's root, met again as a kid of P, is no
    // element, and the /MCR dictionary only points at marked content.
    QTest::newRow("a structure element holding its parent")
        << onePage("/StructTreeRoot 4 0 R /MarkInfo << /Marked true >>", {},
                   {"<< /Type /StructTreeRoot /K 5 0 R >>", "<< /S /Document /P 4 0 R /K [6 0 R] >>",
                    "<< /S /P /P 5 0 R /Pg 3 0 R /K [5 0 R 4 0 R << /Type /MCR /Pg 3 0 R /MCID 0 >>] >>"})
        << QList<int> {0, 0, 0, 0, 0, 2};

    // Far deeper than any stack of calls would hold.
    constexpr int kDepth = 30000;
    // The bookmark of level n is object 5 + n, its parent is 4 + n and its first kid 6 + n. The
    // parent of level 0 is thus the outline's root, object 4, and the last level has no kid.
    QList<QByteArray> deepOutline = onePage(outlines, {}, {"<< /Type /Outlines /First 5 0 R /Count 1 >>"});
    for (int level = 0; level < kDepth; ++level)
        deepOutline << "<< /Title (Level) /Parent " + ref(4 + level)
                + (level + 1 < kDepth ? " /First " + ref(6 + level) : QByteArray()) + " >>";
    QTest::newRow("bookmarks nested 30,000 deep") << deepOutline << QList<int> {kDepth, 0, 0, 0, 0, 0};
    // More than a reading holds at once: the file is opened anew on the way.
    constexpr int kItems = 150000;
    // Item n is object 5 + n and names 6 + n as its Next. The last item has none, so this chain
    // ends without a loop and each item is counted.
    QList<QByteArray> longOutline = onePage(outlines, {}, {"<< /Type /Outlines /First 5 0 R >>"});
    for (int item = 0; item < kItems; ++item)
        longOutline << "<< /Title (Item) /Parent 4 0 R" + (item + 1 < kItems ? " /Next " + ref(6 + item) : QByteArray())
                + " >>";
    QTest::newRow("bookmarks 150,000 long") << longOutline << QList<int> {kItems, 0, 0, 0, 0, 0};
    // Object 4 is the link here, so the nested nodes begin at 5 and level n is object 5 + n. The
    // innermost node lists page 3, and the one link is found only if the walk gets all the way
    // down.
    QList<QByteArray> deepPages = onePage({}, ref(4), {kLink});
    deepPages[1] = "<< /Type /Pages /Kids [5 0 R] /Count 1 >>";
    for (int level = 0; level < kDepth; ++level)
        deepPages << "<< /Type /Pages /Kids [" + (level + 1 < kDepth ? ref(6 + level) : ref(3)) + "] /Count 1 >>";
    QTest::newRow("a page tree nested 30,000 deep") << deepPages << QList<int> {0, 1, 0, 0, 0, 0};
    // With no annotations the fields begin at object 4, and level n names 5 + n as its kid. Only
    // the innermost one has a type and no kids, so 30,000 nested names make one field.
    QList<QByteArray> deepFields = onePage("/AcroForm << /Fields [4 0 R] >>", {}, {});
    for (int level = 0; level < kDepth; ++level)
        deepFields << "<< /T (F" + QByteArray::number(level) + ")"
                + (level + 1 < kDepth ? " /Kids [" + ref(5 + level) + "]" : QByteArray(" /FT /Tx")) + " >>";
    QTest::newRow("a form field nested 30,000 deep") << deepFields << QList<int> {0, 0, 1, 0, 0, 0};
}

// Reads the row's file, compares the six counts, then rewrites the outline as a tree and reads the
// result. Rows without an outline take the same way and have to come out with no items.
void TestPDFStructure::loopsAndDeepNestingAreCountedOnce()
{
    QFETCH(QList<QByteArray>, objects);
    QFETCH(QList<int>, counts);
    const QString path = PdfSamples::writeObjects(m_dir.filePath("graph.pdf"), objects);
    QVERIFY(!path.isEmpty());
    const PDFStructure::Facts facts = PDFStructure::read(path);
    QCOMPARE(facts.access, PDFStructure::Access::open);
    // The extra parentheses keep the list one macro argument: the preprocessor splits arguments at
    // commas inside braces, but not inside parentheses. The order of the facts is the order of the
    // counts in the rows.
    QCOMPARE((QList<int> {facts.outlineItems, facts.linkAnnotations, facts.formFields, facts.embeddedFiles,
                          facts.namedDestinations, facts.structureElements}),
             counts);
    // Walks the same pages and resources for text. Here it only matters that it comes to an end
    // with an answer on these graphs.
    QVERIFY(PDFStructure::pagesDrawingText(path).has_value());
    // The outline made a tree, as Ghostscript is given it: the same items, none met again.
    const QString tree = m_dir.filePath("tree.pdf");
    QString error;
    // The third argument is the cancel flag, and null means that the work cannot be cancelled. The
    // result goes to a second file, so the counts read before still describe the input.
    QVERIFY2(PDFStructure::writeWithOutlineTree(path, tree, nullptr, &error), qPrintable(error));
    const PDFStructure::Facts rebuilt = PDFStructure::read(tree);
    QCOMPARE(rebuilt.outlineItems, facts.outlineItems);
    // The item count alone would not show that a loop had been copied, since the walk counts each
    // item once either way. This flag tells the two apart.
    QVERIFY(!rebuilt.outlineLoops);
}

// Calls each function that takes a cancel flag with the flag already set, and checks how it
// reports that: empty facts, no value, or false.
void TestPDFStructure::aCancelEndsTheCount()
{
    QList<QByteArray> objects = onePage("/Outlines 4 0 R", {}, {"<< /Type /Outlines /First 5 0 R >>"});
    for (int item = 0; item < 2000; ++item)
        objects << "<< /Title (Item) /Parent 4 0 R" + (item + 1 < 2000 ? " /Next " + ref(6 + item) : QByteArray())
                + " >>";
    const QString path = PdfSamples::writeObjects(m_dir.filePath("long.pdf"), objects);
    QVERIFY(!path.isEmpty());
    std::atomic_bool cancel = false;
    // With the flag unset the same file gives its full count. The zero expected below is therefore
    // the effect of the flag and not of a file that cannot be read.
    QCOMPARE(PDFStructure::read(path, &cancel).outlineItems, 2000);
    cancel = true;
    // Set before the reading: the file is not even opened (libqpdf's own reading
    // of a damaged file's table stops at the next block it reads too).
    const PDFStructure::Facts facts = PDFStructure::read(path, &cancel);
    QCOMPARE(facts.outlineItems, 0);
    QCOMPARE(PDFStructure::pagesDrawingText(path, &cancel), std::nullopt);
    QString error;
    // The flag comes before the error text here, but after it in carryOver.
    QVERIFY(!PDFStructure::writeWithOutlineTree(path, m_dir.filePath("tree.pdf"), &cancel, &error));
    // Input and output are the same file in this call, which is possible because the call is
    // expected to give up.
    QVERIFY(!PDFStructure::carryOver(path, m_dir.filePath("long.pdf"), &error, &cancel));
}

// The limit of 101 nodes includes the root. Each row says whether every page can be reached within
// it and without meeting a node again.
void TestPDFStructure::plainPageTrees_data()
{
    QTest::addColumn<QList<QByteArray>>("objects");
    QTest::addColumn<bool>("plain"); // with no page under more than 101 nodes
    QTest::newRow("one page") << onePage({}, {}, {}) << true;
    QList<QByteArray> holding = onePage({}, {}, {});
    // The tree still leads to its page, but the root is also its own kid. One loop is enough to
    // make the whole tree not plain.
    holding[1] = "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 1 >>";
    QTest::newRow("a node listing itself") << holding << false;
    QList<QByteArray> self = onePage({}, {}, {});
    // Replaces the page itself, object 3, with a node whose only kid is object 3, so a walk down
    // from the root never comes to a page.
    self[2] = "<< /Type /Pages /Parent 2 0 R /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] >>";
    QTest::newRow("a page whose kid is itself") << self << false;
    // The two sides of the limit. With 100 nested nodes, objects 4 to 103, and the root, the page
    // lies under 101 nodes and passes; with 101 nested nodes it lies under 102 and does not.
    for (const int depth : {100, 101}) {
        QList<QByteArray> deep = onePage({}, {}, {});
        deep[1] = "<< /Type /Pages /Kids [4 0 R] /Count 1 >>";
        for (int level = 0; level < depth; ++level)
            deep << "<< /Type /Pages /Kids [" + (level + 1 < depth ? ref(5 + level) : ref(3)) + "] /Count 1 >>";
        QTest::addRow("a page under %d nested nodes and the root", depth) << deep << (depth == 100);
    }
}

void TestPDFStructure::plainPageTrees()
{
    QFETCH(QList<QByteArray>, objects);
    QFETCH(bool, plain);
    const QString path = PdfSamples::writeObjects(m_dir.filePath("tree.pdf"), objects);
    QVERIFY(!path.isEmpty());
    QCOMPARE(PDFStructure::isPlainPageTree(path, 101), plain);
    std::atomic_bool cancel = true;
    // A cancelled check answers false for plain trees too. A caller that sees false has to look at
    // its flag before it takes the tree for a looping or deep one.
    QVERIFY(!PDFStructure::isPlainPageTree(path, 101, &cancel));
}

// Attachments, annotations of every kind, layers, destinations by name, a
// structure tree and an XMP title: each what a rewrite may drop.
void TestPDFStructure::whatAFileHoldsIsCounted()
{
    using PdfSamples::stream;
    // The creator comes before the title and has a list item of its own, so the title cannot be
    // taken from the first rdf:li. The title has two languages and an escaped ampersand, which has
    // to be decoded.
    const QByteArray xmp
        = "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
          "rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator><rdf:Seq><rdf:li>"
          "Ann</rdf:li></rdf:Seq></dc:creator><dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">"
          "Minutes &amp; notes</rdf:li><rdf:li xml:lang=\"de\">Protokoll</rdf:li></rdf:Alt>"
          "</dc:title></rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    // The objects given to onePage begin at 4, with the names of the files. The annotations are 10
    // to 14, beside a link written directly into the array, and 15 and 16 are the file
    // specification and its data.
    const QString path = PdfSamples::writeObjects(
        m_dir.filePath("holding.pdf"),
        onePage("/Names << /EmbeddedFiles 4 0 R /Dests << /Kids [5 0 R] >> >> /Dests << /Top [3 0 R /Fit] >> "
                "/OCProperties << /OCGs [6 0 R 7 0 R 6 0 R] /D << /Order [6 0 R 7 0 R] >> >> /StructTreeRoot 8 0 R "
                "/Metadata 9 0 R",
                kLink + " 10 0 R 11 0 R 12 0 R 13 0 R 14 0 R",
                {"<< /Names [(a.txt) 15 0 R (b.csv) 15 0 R] >>",
                 "<< /Names [(intro) [3 0 R /Fit] (end) [3 0 R /XYZ 0 0 0]] /Limits [(end) (intro)] >>",
                 "<< /Type /OCG /Name (Notes) >>", "<< /Type /OCG /Name (Grid) >>",
                 "<< /Type /StructTreeRoot /K << /S /Document /K [<< /S /H1 /K 0 >> << /S /P /K 1 >>] >> >>",
                 stream(xmp, " /Type /Metadata /Subtype /XML"),
                 "<< /Type /Annot /Subtype /FileAttachment /Rect [0 0 9 9] /FS 15 0 R >>",
                 "<< /Type /Annot /Subtype /Screen /Rect [0 0 99 99] >>",
                 "<< /Type /Annot /Subtype /Polygon /Rect [0 0 99 99] /Vertices [0 0 99 0 50 99] >>",
                 "<< /Type /Annot /Subtype /Widget /FT /Btn /T (Outside) /Rect [0 0 9 9] >>",
                 "<< /Type /Annot /Subtype /Screen /Rect [0 0 50 50] >>",
                 "<< /Type /Filespec /F (a.txt) /EF << /F 16 0 R >> >>", stream("Attached", " /Type /EmbeddedFile")}));
    QVERIFY(!path.isEmpty());
    const PDFStructure::Facts facts = PDFStructure::read(path);
    QCOMPARE(facts.access, PDFStructure::Access::open);
    // Both names lead to the same file specification, object 15. The count goes by name, so there
    // are two.
    QCOMPARE(facts.embeddedFiles, 2);
    QCOMPARE(facts.annotations,
             (QMap<QString, int> {{"Link", 1}, {"FileAttachment", 1}, {"Screen", 2}, {"Polygon", 1}, {"Widget", 1}}));
    QCOMPARE(facts.linkAnnotations, 1);
    // The widget is counted among the annotations, but the catalogue has no /AcroForm to list it
    // as a field.
    QCOMPARE(facts.formFields, 0);
    // /OCGs lists object 6 twice, and a layer counts once.
    QCOMPARE(facts.layers, 2);
    QCOMPARE(facts.namedDestinations, 3);
    // Document, H1 and P. The numbers 0 and 1 under /K are identifiers of marked content and not
    // elements.
    QCOMPARE(facts.structureElements, 3);
    QCOMPARE(facts.xmpTitle, QString("Minutes & notes"));
    QVERIFY(!facts.claimsPDFA);
}

// FirstPage on the second page goes where a destination to the first does.
void TestPDFStructure::linksAreCountedByThePageTheyGoTo()
{
    const QString path = PdfSamples::makePageTurningLinks(m_dir.path(), "turning.pdf");
    QVERIFY(!path.isEmpty());
    const PDFStructure::Facts facts = PDFStructure::read(path);
    // Maps a page number, counted from 1, to the links that go there. Two links to page 1 and
    // three to page 3 account for the five link annotations below.
    QCOMPARE(facts.linksToPages, (QMap<int, int> {{1, 2}, {3, 3}}));
    // Empty because the page-turning actions were resolved to the pages they lead to. An action
    // stays here by name when it has no such page, as GoForward does in a later test.
    QCOMPARE(facts.namedActions, (QMap<QString, int> {}));
    QCOMPARE(facts.linkAnnotations, 5);
}

void TestPDFStructure::pagesTheTreeNamesAndTheFileLacks_data()
{
    // The objects 3, 4 and 5 are pages in each row, and the test frees object 5 in each file. Only
    // a row that names 5 or a number past the end lacks a page, so a freed object that nothing
    // names does no harm.
    QTest::addColumn<QByteArray>("kids");
    QTest::addColumn<bool>("lacking");
    QTest::newRow("every kid there") << ref(3) + " " + ref(4) << false;
    QTest::newRow("a kid past the objects of the file") << ref(3) + " " + ref(9) + " " + ref(4) << true;
    // Object 5 is listed free by the cross-reference table.
    QTest::newRow("a kid the table frees") << ref(3) + " " + ref(5) << true;
}

// Ghostscript skips such a kid and counts the rest: only the walk can tell.
void TestPDFStructure::pagesTheTreeNamesAndTheFileLacks()
{
    QFETCH(QByteArray, kids);
    QFETCH(bool, lacking);
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>";
    const QString path = PdfSamples::writeObjects(
        m_dir.filePath(QString(QTest::currentDataTag()) + ".pdf"),
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [" + kids + "] /Count 2 >>", page, page, page});
    QVERIFY(!path.isEmpty());
    QByteArray bytes = Fixtures::readFile(path);
    // Finds the table entry of object 5: past the nine bytes of the two header lines, then past
    // the five entries of objects 0 to 4 at 20 bytes each, 109 bytes in all. The -1 takes off the
    // null that sizeof counts in.
    const qsizetype fifth = bytes.indexOf("xref\n") + qsizetype(sizeof("xref\n0 6\n") - 1) + 5 * 20;
    // Makes sure that the 20 bytes found are an entry in use, whatever its offset, before they are
    // overwritten. A table laid out otherwise fails here and not in a puzzling way later.
    QCOMPARE(bytes.mid(fifth, 20), QByteArray(bytes.mid(fifth, 10) + " 00000 n \n"));
    // The free entry is as long as the one it replaces, so the offsets in the table and after
    // startxref stay right and only object 5 changes.
    bytes.replace(fifth, 20, "0000000000 65535 f \n");
    QVERIFY(Fixtures::writeFile(path, bytes));
    const PDFStructure::Facts facts = PDFStructure::read(path);
    // The file still has to open as usual; the absent page is reported by its own flag.
    QCOMPARE(facts.access, PDFStructure::Access::open);
    QCOMPARE(facts.lacksPages, lacking);
}

// Attachments, destinations by name and the XMP title, given back to what
// Ghostscript wrote of two pages; each destination to the page of its number.
void TestPDFStructure::whatGhostscriptDropsIsGivenBack()
{
    using PdfSamples::stream;
    QTemporaryDir dir;
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R "
                            ">> >> /Contents ";
    // Objects 3 and 4 are the pages, 6 holds the destinations of the name tree, 7 and 8 the
    // attachment, 9 a page outside the tree and 10 the metadata. The name second is defined both
    // in /Dests and in the name tree.
    const QString input = PdfSamples::writeObjects(
        dir.filePath("input.pdf"),
        {"<< /Type /Catalog /Pages 2 0 R /Dests << /second [4 0 R /Fit] /gone [9 0 R /Fit] >> /Names << /Dests << "
         "/Kids [6 0 R] >> /EmbeddedFiles << /Names [(minutes.txt) 7 0 R] >> >> /Metadata 10 0 R >>",
         "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", page + "11 0 R >>", page + "12 0 R >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /Names [(first) [3 0 R /XYZ 72 720 0] (second) << /D [4 0 R /FitH 700] >>] /Limits [(first) (second)] "
         ">>",
         "<< /Type /Filespec /F (minutes.txt) /EF << /F 8 0 R >> >>",
         stream("Attached minutes", " /Type /EmbeddedFile"),
         "<< /Type /Page /MediaBox [0 0 612 792] >>", // in no page tree
         stream(
             "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
             "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title><rdf:Alt>"
             "<rdf:li xml:lang=\"x-default\">Board &lt;May&gt;</rdf:li></rdf:Alt></dc:title></rdf:Description>"
             "</rdf:RDF></x:xmpmeta>",
             " /Type /Metadata /Subtype /XML"),
         stream("BT /F1 24 Tf 72 720 Td (First page) Tj ET"), stream("BT /F1 24 Tf 72 720 Td (Second page) Tj ET")});
    QVERIFY(!input.isEmpty());
    const QString output = dir.filePath("output.pdf");
    QProcess gs;
    gs.start(Fixtures::toolPath("gs"),
             {"-q", "-sDEVICE=pdfwrite", "-dNOPAUSE", "-dBATCH", "-dNEWPDF=false", "-sOutputFile=" + output, input});
    // A timeout or a program that did not start gives false from waitForFinished, so the exit code
    // is only looked at once Ghostscript has ended.
    QVERIFY(gs.waitForFinished(60000) && gs.exitCode() == 0);
    const PDFStructure::Facts before = PDFStructure::read(input);
    // Two in the catalogue's dictionary and two in the name tree. The name they share counts in
    // each place, and so does the one whose page is in no page tree.
    QCOMPARE(before.namedDestinations, 4);
    const PDFStructure::Facts dropped = PDFStructure::read(output);
    // Makes sure there is something to give back. Without this, a Ghostscript that kept these
    // entries would let the checks after carryOver pass for nothing.
    QVERIFY(dropped.embeddedFiles == 0 && dropped.namedDestinations == 0 && dropped.xmpTitle != before.xmpTitle);

    QString error;
    // Changes the output in place and takes the input only as the source. It succeeds although one
    // destination has to be left out.
    QVERIFY2(PDFStructure::carryOver(input, output, &error), qPrintable(error));
    const PDFStructure::Facts after = PDFStructure::read(output);
    QCOMPARE(after.embeddedFiles, 1);
    QCOMPARE(after.namedDestinations, 3); // the one to a page in no page tree is left out
    QCOMPARE(after.xmpTitle, QString("Board <May>"));
    QString attached;
    QVERIFY(PdfSamples::qpdf({"--show-attachment=minutes.txt", output}, &attached));
    QCOMPARE(attached, QString("Attached minutes"));
    QString text;
    QVERIFY(PdfSamples::qpdf({"--json=1", "--json-key=pages", "--json-key=objects", output}, &text));
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonObject objects = json.value("objects").toObject();
    const QJsonArray pages = json.value("pages").toArray();
    QCOMPARE(pages.size(), 2);
    // In this form of qpdf's JSON a reference is a string such as "4 0 R", which is also the key
    // of the object it names. Each lookup below follows one reference that way.
    const QJsonObject catalog = objects.value(objects.value("trailer").toObject().value("/Root").toString()).toObject();
    const QJsonObject dests = objects.value(catalog.value("/Dests").toString()).toObject();
    // Compares with the reference of the output's second page and not with object 4, since the
    // rewritten file has object numbers of its own.
    QCOMPARE(dests.value("/second").toArray().first().toString(), pages.at(1).toObject().value("object").toString());
    const QJsonArray named
        = objects.value(objects.value(catalog.value("/Names").toString()).toObject().value("/Dests").toString())
              .toObject()
              .value("/Names")
              .toArray();
    // A name tree leaf alternates names and values, so two destinations make four elements, with
    // the values at 1 and 3. The second value is a dictionary and keeps its destination under /D.
    QCOMPARE(named.size(), 4);
    QCOMPARE(named.at(1).toArray().first().toString(), pages.at(0).toObject().value("object").toString());
    QCOMPARE(named.at(3).toObject().value("/D").toArray().first().toString(),
             pages.at(1).toObject().value("object").toString());
    // Given back once: a second carry finds nothing missing and leaves the file as it is.
    const QByteArray carried = Fixtures::readFile(output);
    // The destination left out is still absent from the output, and that alone must not cause
    // another writing.
    QVERIFY(PDFStructure::carryOver(input, output, &error));
    QCOMPARE(Fixtures::readFile(output), carried);
}

// Ghostscript's newer interpreter writes no outline: it comes back, a long list
// of bookmarks whole, each on its page, with the page's link.
void TestPDFStructure::outlineAndLinksAreGivenBack()
{
    using PdfSamples::stream;
    QTemporaryDir dir;
    constexpr int items = 150; // siblings: longer than a copy may nest
    // Object 7 is the outline's root, 8 the link and 9 the first bookmark, which makes the last
    // one 8 + 150 = 158. The link goes to object 4, the second page.
    QList<QByteArray> objects {"<< /Type /Catalog /Pages 2 0 R /Outlines 7 0 R >>",
                               "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 "
                               "R >> >> /Contents 6 0 R /Annots [8 0 R] >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R >>",
                               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                               stream("BT /F1 24 Tf 72 720 Td (A page) Tj ET"),
                               "<< /Type /Outlines /First 9 0 R /Last " + QByteArray::number(8 + items) + " 0 R /Count "
                                   + QByteArray::number(items) + " >>",
                               "<< /Type /Annot /Subtype /Link /Rect [72 700 200 740] /A << /S /GoTo /D [4 0 R /Fit] "
                               ">> >>"};
    // Bookmark i is object 9 + i. Those with an even i go to the first page and those with an odd
    // i to the second, so neighbours differ and a destination moved to the wrong page shows. The
    // ends of the chain lack /Prev or /Next.
    for (int i = 0; i < items; ++i) {
        const int id = 9 + i;
        QByteArray item = "<< /Title (Item " + QByteArray::number(i + 1) + ") /Parent 7 0 R /Dest ["
            + (i % 2 ? "4" : "3") + " 0 R /Fit]";
        if (i > 0)
            item += " /Prev " + QByteArray::number(id - 1) + " 0 R";
        if (i + 1 < items)
            item += " /Next " + QByteArray::number(id + 1) + " 0 R";
        objects << item + " >>";
    }
    const QString input = PdfSamples::writeObjects(dir.filePath("input.pdf"), objects);
    QVERIFY(!input.isEmpty());
    const QString output = dir.filePath("output.pdf");
    QProcess gs;
    gs.start(Fixtures::toolPath("gs"),
             {"-q", "-sDEVICE=pdfwrite", "-dNOPAUSE", "-dBATCH", "-dNEWPDF=true", "-sOutputFile=" + output, input});
    QVERIFY(gs.waitForFinished(60000) && gs.exitCode() == 0);
    const PDFStructure::Facts dropped = PDFStructure::read(output);
    // This test needs an output without an outline to start from. A Ghostscript that wrote one
    // with this interpreter would fail here.
    QCOMPARE(dropped.outlineItems, 0);

    QString error;
    QVERIFY2(PDFStructure::carryOver(input, output, &error), qPrintable(error));
    const PDFStructure::Facts after = PDFStructure::read(output);
    QCOMPARE(after.outlineItems, items);
    QVERIFY(!after.outlineLoops);
    QCOMPARE(after.linkAnnotations, 1);
    // One link to page 2, the page it had in the input, whether Ghostscript kept it or carryOver
    // put it back.
    QCOMPARE(after.linksToPages, (QMap<int, int> {{2, 1}}));
    const PdfObjects written(output);
    // What was copied must not refer to an object that stayed behind in the input.
    QCOMPARE(written.missingReferences(), QStringList());
    const QJsonArray pages = written.pages();
    const QJsonObject outline = written.resolved(written.catalog().value("/Outlines")).toObject();
    const QJsonObject first = written.resolved(outline.value("/First")).toObject();
    // PdfObjects gives a text string with u: in front of it, which has to be part of the expected
    // value.
    QCOMPARE(first.value("/Title").toString(), QString("u:Item 1"));
    QCOMPARE(first.value("/Dest").toArray().first(), pages.at(0));
    const QJsonObject second = written.resolved(first.value("/Next")).toObject();
    QCOMPARE(second.value("/Dest").toArray().first(), pages.at(1));
}

void TestPDFStructure::filesAndActionsAreGivenBackWhereTheyHung_data()
{
    QTest::addColumn<bool>("newInterpreter");
    // With 100 a page begins at 100 100, and Ghostscript moves that corner to 0 0. A position of
    // 172 720 on the page has to become 72 620 to stay at the same place.
    QTest::addColumn<int>("origin"); // of the pages' media boxes, which Ghostscript moves to 0 0
    QTest::newRow("Ghostscript's earlier interpreter") << false << 0;
    QTest::newRow("Ghostscript's new interpreter") << true << 0;
    QTest::newRow("pages that begin elsewhere") << false << 100;
}

// Files of annotations and /AF arrays, actions of links, a transition, how the
// document opens and its scripts: counted, and given back to what Ghostscript
// wrote on the page of the same number. An action whose Next chain comes back to
// itself is carried once, as the loop it is.
void TestPDFStructure::filesAndActionsAreGivenBackWhereTheyHung()
{
    QFETCH(bool, newInterpreter);
    QFETCH(int, origin);
    using PdfSamples::stream;
    QTemporaryDir dir;
    const QByteArray corner = QByteArray::number(origin);
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [" + corner + " " + corner
        + " 612 792] "
          "/Resources << /Font << /F1 5 0 R >> >> /Contents ";
    // qCompress puts the uncompressed length in four bytes before the zlib data. FlateDecode
    // expects the zlib data alone, so the first four bytes are dropped.
    const QByteArray compressed = qCompress(QByteArray("first file, compressed ").repeated(20)).mid(4);
    // The objects 6 to 8 are annotations, 9 to 12 file specifications with their data in 20 to 23,
    // 13 and 14 the opening action and its script, 15 and 16 the script tree. Object 14 names
    // itself as Next, and page 1 lists annotation 6 twice.
    const QString input = PdfSamples::writeObjects(
        dir.filePath("input.pdf"),
        {"<< /Type /Catalog /Pages 2 0 R /AF [9 0 R] /OpenAction 13 0 R /PageLayout /TwoPageLeft /Lang (fr-CA) "
         "/Names << /JavaScript 15 0 R >> /Dests << /here [3 0 R /XYZ 72 700 0] >> >>",
         "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         page + "18 0 R /Annots [6 0 R 7 0 R 6 0 R] >>",
         page + "19 0 R /Annots [8 0 R] /AF [10 0 R] /Trans << /S /Dissolve /D 2 >> /Dur 3.5 >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /Type /Annot /Subtype /FileAttachment /Rect [72 72 92 92] /FS 11 0 R /AF [10 0 R] >>",
         "<< /Type /Annot /Subtype /FileAttachment /Rect [300 72 320 92] /FS 12 0 R >>",
         "<< /Type /Annot /Subtype /Link /Rect [72 300 200 320] /Border [0 0 0] /A << /S /Named /N /GoForward >> >>",
         "<< /Type /Filespec /F (document.txt) /EF << /F 20 0 R >> >>",
         "<< /Type /Filespec /F (page.txt) /EF << /F 21 0 R >> >>",
         "<< /Type /Filespec /F (first.txt) /EF << /F 22 0 R >> >>",
         "<< /Type /Filespec /F (second.txt) /EF << /F 23 0 R >> >>",
         "<< /S /GoTo /D [4 0 R /XYZ 172 720 null] /Next 14 0 R >>",
         "<< /S /JavaScript /JS 17 0 R /Next 14 0 R >>",
         "<< /Kids [16 0 R] >>",
         "<< /Names [(a) << /S /JavaScript /JS (1;) >> (b) << /S /JavaScript /JS (2;) >>] /Limits [(a) (b)] >>",
         stream("app.beep(0);"),
         stream("BT /F1 24 Tf 72 720 Td (First page) Tj ET"),
         stream("BT /F1 24 Tf 72 720 Td (Second page) Tj ET"),
         stream("Of the document", " /Type /EmbeddedFile"),
         stream("Of the second page", " /Type /EmbeddedFile"),
         stream(compressed, " /Type /EmbeddedFile /Filter /FlateDecode"),
         stream("Second file", " /Type /EmbeddedFile")});
    QVERIFY(!input.isEmpty());
    const QString output = dir.filePath("output.pdf");
    QProcess gs;
    gs.start(Fixtures::toolPath("gs"),
             {"-q", "-sDEVICE=pdfwrite", "-dNOPAUSE", "-dBATCH", newInterpreter ? "-dNEWPDF=true" : "-dNEWPDF=false",
              "-sOutputFile=" + output, input});
    QVERIFY(gs.waitForFinished(60000) && gs.exitCode() == 0);
    const PDFStructure::Facts before = PDFStructure::read(input);
    // Each file once at each place it hangs: the first annotation, listed twice, once.
    QCOMPARE(before.attachedFiles.size(), 5);
    QCOMPARE(std::accumulate(before.attachedFiles.cbegin(), before.attachedFiles.cend(), 0), 5);
    // A key names the place and then 64 hex digits. Three files hang on the annotations of page 1,
    // two of them on the same annotation.
    QCOMPARE(before.attachedFiles.keys().filter(QRegularExpression("^page 1 annotations [0-9a-f]{64}$")).size(), 3);
    QCOMPARE(before.namedActions, (QMap<QString, int> {{"GoForward", 1}}));
    QCOMPARE(before.transitions.keys(), QStringList {"page 2"});
    QCOMPARE(before.opening.keys(), (QStringList {"Lang", "OpenAction", "PageLayout"}));
    // The two named scripts of the tree. The script in the opening action's chain is not among
    // them and is covered by the OpenAction entry.
    QCOMPARE(before.documentScripts, 2);
    const PDFStructure::Facts dropped = PDFStructure::read(output);
    // The attached files only have to differ, as Ghostscript may keep some of them. The other
    // three have to be gone completely.
    QVERIFY(dropped.attachedFiles != before.attachedFiles && dropped.opening.isEmpty() && dropped.transitions.isEmpty()
            && dropped.documentScripts == 0);

    QString error;
    QVERIFY2(PDFStructure::carryOver(input, output, &error), qPrintable(error));
    const PDFStructure::Facts after = PDFStructure::read(output);
    QCOMPARE(after.attachedFiles, before.attachedFiles);
    QCOMPARE(after.namedActions, before.namedActions);
    QCOMPARE(after.transitions, before.transitions);
    // Also holds where the page moved. The open action reads the same for 172 on a page that
    // begins at 100 as for 72 on one that begins at 0.
    QCOMPARE(after.opening, before.opening);
    QCOMPARE(after.documentScripts, before.documentScripts);

    const PdfObjects objects(output);
    QVERIFY(!objects.isEmpty());
    QCOMPARE(objects.missingReferences(), QStringList());
    const QJsonArray pages = objects.pages();
    QCOMPARE(pages.size(), 2);
    const QJsonValue opens = objects.catalog().value("/OpenAction");
    const QJsonArray shown = objects.at(opens, "/D").toArray();
    QCOMPARE(shown.first(), pages.at(1));
    QCOMPARE(shown.at(2).toDouble(), 172.0 - origin); // where it was on the page, as the page moved
    QCOMPARE(shown.at(3).toDouble(), 720.0 - origin);
    const QJsonArray here = objects.at(objects.catalog().value("/Dests"), "/here").toArray();
    QCOMPARE(here.first(), pages.at(0));
    // With an origin of 100 this gives -28: the destination lay left of the page's corner in the
    // input and does so still.
    QCOMPARE(here.at(2).toDouble(), 72.0 - origin);
    // The action after the opening one is the script. Its own Next has to be the very reference
    // that led to it, which shows one copy pointing at itself and not a chain of copies.
    const QJsonValue next = objects.resolved(opens).toObject().value("/Next");
    QCOMPARE(objects.resolved(next).toObject().value("/Next"), next);
    QCOMPARE(objects.streamData(objects.resolved(next).toObject().value("/JS")), QByteArray("app.beep(0);"));
    // Each note's own file on its own note.
    QStringList notes;
    // Pairs the left edge of each note with the data of its file, so files that were swapped
    // between the two notes would show.
    for (const QJsonValue &annotation : objects.annotations(pages.first())) {
        const QJsonValue files = objects.at(annotation.toObject().value("/FS"), "/EF");
        notes << QString::number(objects.resolved(annotation).toObject().value("/Rect").toArray().first().toDouble())
                + " " + objects.streamData(files.toObject().value("/F"));
    }
    notes.sort();
    notes.removeDuplicates(); // the first listed twice, as in the input
    // Both lists are sorted as text and not by number, so they match whatever order the
    // annotations come in. The compressed file is expected as its plain text.
    QStringList expected {QString::number(300 - origin) + " Second file",
                          QString::number(72 - origin) + " " + QByteArray("first file, compressed ").repeated(20)};
    expected.sort();
    QCOMPARE(notes, expected);
    // Given back once: a second carry finds nothing missing and leaves the file as it is.
    const QByteArray carried = Fixtures::readFile(output);
    QVERIFY(PDFStructure::carryOver(input, output, &error));
    QCOMPARE(Fixtures::readFile(output), carried);
}

void TestPDFStructure::whatCannotBeCarriedWholeIsLeftOut_data()
{
    QTest::addColumn<QByteArray>("entries"); // of the catalogue, beside a page layout
    QTest::addColumn<QList<QByteArray>>("more"); // objects from 6 on
    QTest::addColumn<bool>("carried"); // whether the open action and scripts are given back
    // One action wrapped 200 times in others, all written directly inside each other. With no
    // references between them, a copy has to go down through each level.
    QByteArray nested = "<< /S /Named /N /FirstPage >>";
    for (int i = 0; i < 200; ++i)
        nested = "<< /S /Named /N /NextPage /Next " + nested + " >>";
    QTest::newRow("an open action nested deeper than a copy goes")
        << "/OpenAction " + nested << QList<QByteArray> {} << false;
    QTest::newRow("an open action to a page of no page tree")
        << QByteArray("/OpenAction [6 0 R /Fit]") << QList<QByteArray> {"<< /Type /Page /MediaBox [0 0 9 9] >>"}
        << false;
    // Nothing here stops a whole copy: the action and the script tree loop, but name nothing
    // outside themselves. Loops are carried, unlike the deep nesting and the page outside the
    // tree.
    QTest::newRow("an action whose Next comes back to it, a script tree whose kid holds itself")
        << QByteArray("/OpenAction 6 0 R /Names << /JavaScript << /Kids [7 0 R] >> >>")
        << QList<QByteArray> {"<< /S /Named /N /LastPage /Next [6 0 R] >>",
                              "<< /Kids [7 0 R] /Names [(a) << /S /JavaScript /JS (1;) >>] >>"}
        << true;
}

// What names a page the output lacks, or nests past what a copy goes to, is not
// given back, and the output then reads otherwise; the rest is given back all the same.
void TestPDFStructure::whatCannotBeCarriedWholeIsLeftOut()
{
    QFETCH(QByteArray, entries);
    QFETCH(QList<QByteArray>, more);
    QFETCH(bool, carried);
    QTemporaryDir dir;
    // The input has five fixed objects, so those of the row begin at 6. Each row has the same page
    // layout, which is the part that has to come through in any case.
    const QString input = PdfSamples::writeObjects(
        dir.filePath("input.pdf"),
        QList<QByteArray> {"<< /Type /Catalog /Pages 2 0 R /PageLayout /OneColumn " + entries + " >>",
                           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R "
                           ">> >> /Contents 4 0 R >>",
                           PdfSamples::stream("BT /F1 24 Tf 72 720 Td (A page) Tj ET"),
                           "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}
            + more);
    QVERIFY(!input.isEmpty());
    const QString output = dir.filePath("output.pdf");
    QProcess gs;
    gs.start(Fixtures::toolPath("gs"),
             {"-q", "-sDEVICE=pdfwrite", "-dNOPAUSE", "-dBATCH", "-sOutputFile=" + output, input});
    QVERIFY(gs.waitForFinished(60000) && gs.exitCode() == 0);
    const PDFStructure::Facts before = PDFStructure::read(input);
    QVERIFY(before.opening.contains("OpenAction"));
    QString error;
    // Returns true even where the open action is left out. What was not carried shows only when
    // the facts of both files are compared.
    QVERIFY2(PDFStructure::carryOver(input, output, &error), qPrintable(error));
    const PDFStructure::Facts after = PDFStructure::read(output);
    QCOMPARE(after.opening.value("PageLayout"), before.opening.value("PageLayout"));
    QCOMPARE(after.opening.contains("OpenAction"), carried);
    // With the open action gone the opening entries differ as a whole, although the page layout is
    // equal. This is how a caller can notice the loss.
    QCOMPARE(after.opening == before.opening, carried);
    // Applies to each row: the last has one script to carry, and the other two have none before or
    // after.
    QCOMPARE(after.documentScripts, before.documentScripts);
    const PdfObjects objects(output);
    QVERIFY(!objects.isEmpty());
    // A half-copied action or a destination to the page outside the tree would leave a reference
    // to nothing, which is why such an entry is left out whole.
    QCOMPARE(objects.missingReferences(), QStringList());
}

// Starts the tests without a GUI application, as nothing here draws. The moc output is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPDFStructure)
#include "tst_pdfstructure.moc"
