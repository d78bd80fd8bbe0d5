#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "platform/pdfstructure.h"
#include "support/fixtures.h"
#include "support/pdfobjects.h"
#include "support/pdfroutefixture.h"
#include "support/pdfsamples.h"
#include "support/privatesessionbus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

// A compressed PDF holds what its input held, or the input is kept with the
// true reason: cut files, passwords and restrictions, bookmarks, links, form
// fields, PDF/A claims and the text layer, through the real queue and Ghostscript.
class TestWholePdfs : public QObject, protected PdfRouteFixture
{
    Q_OBJECT
public:
    TestWholePdfs()
        : PdfRouteFixture(180000)
    {
    }

private slots:
    void initTestCase() { setUpProgram(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void cutPdfsFailBeforeGhostscript_data();
    void cutPdfsFailBeforeGhostscript();
    void protectionIsKeptOrNamed_data();
    void protectionIsKeptOrNamed();
    void whatReadersFindBesideThePagesIsKept_data();
    void whatReadersFindBesideThePagesIsKept();
    void onlyOutputsThatStayAreRead_data();
    void onlyOutputsThatStayAreRead();
    void textNotReadInTimeKeepsTheOriginal();
    void loopingBookmarksAreGivenAsATree_data();
    void loopingBookmarksAreGivenAsATree();
    void garbledCrossReferencesKeepOrLoseNothing_data();
    void garbledCrossReferencesKeepOrLoseNothing();
    void textUnreadByPdftotextIsReadFromACopyOrKept_data();
    void textUnreadByPdftotextIsReadFromACopyOrKept();

private:
    // A recording Ghostscript set as the queue's; its starts go to `log`.
    QString recordGhostscript(const QString &log);
    QString trashed(const QString &path) const;
    // A pdftotext (for FirstOnPath) that fails on the
    // given paths (any with "*") and reads the others.
    QString failingPdftotext(const QStringList &failsOn);
};

QString TestWholePdfs::recordGhostscript(const QString &log)
{
    const QString gs = Fixtures::recordingTool(m_dir->path(), "gs", log);
    m_defaults->setValue("ghostscriptPath", gs);
    return gs;
}

QString TestWholePdfs::trashed(const QString &path) const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files/"
        + QFileInfo(path).fileName();
}

void TestWholePdfs::cutPdfsFailBeforeGhostscript_data()
{
    QTest::addColumn<bool>("linearized");
    QTest::addColumn<double>("kept"); // share of the bytes left
    QTest::newRow("linearized, cut at 99 %") << true << 0.99;
    QTest::newRow("linearized, cut in half") << true << 0.5;
    QTest::newRow("cut inside its cross-reference table") << false << 0.995;
    QTest::newRow("cut in half") << false << 0.5;
    QTest::newRow("whole and linearized") << true << 1.0;
    QTest::newRow("whole") << false << 1.0;
}

// Readers rebuild a cut file from what is left and Ghostscript writes blank pages
// for the rest: the file's own statement of its end decides, before any tool runs.
void TestWholePdfs::cutPdfsFailBeforeGhostscript()
{
    QFETCH(bool, linearized);
    QFETCH(double, kept);
    const QString made = PdfSamples::makeMarked(m_dir->path(), "made.pdf", 8, false);
    QVERIFY(!made.isEmpty());
    const QString input = m_dir->filePath("report.pdf");
    if (linearized)
        QVERIFY(PdfSamples::qpdf({"--linearize", made, input}));
    else
        QVERIFY(QFile::copy(made, input));
    const QByteArray whole = Fixtures::readFile(input);
    const QByteArray bytes = whole.left(qsizetype(whole.size() * kept));
    QVERIFY(Fixtures::writeFile(input, bytes));
    const QString log = m_dir->filePath("gs-starts");
    QVERIFY(!recordGhostscript(log).isEmpty());

    const JobPtr j = compressPdf(input, true);
    QVERIFY(j);
    if (kept == 1.0) {
        QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
        QCOMPARE(PdfSamples::counts(j->outputFileURL().toLocalFile()).pages, 8);
        return;
    }
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->kind, FailureKind::damaged);
    QCOMPARE(j->failure()->text,
             QString("“report.pdf” cannot be read as a whole PDF: the file ends before its structure does"));
    QCOMPARE(Fixtures::recordedStarts(log), QStringList());
    QCOMPARE(Fixtures::readFile(input), bytes);
    QVERIFY(!QFileInfo::exists(trashed(input)));
}

void TestWholePdfs::protectionIsKeptOrNamed_data()
{
    QTest::addColumn<QStringList>("encryption"); // qpdf's --encrypt arguments
    QTest::addColumn<QString>("error");
    QTest::newRow("needs a password") << QStringList {
        "user1", "owner1", "256"} << QString("“locked.pdf” needs a password to be opened, so it cannot be compressed");
    QTest::newRow("no printing, copying or changing, AES-256")
        << QStringList {"", "owner1", "256", "--print=none", "--modify=none", "--extract=n"} << QString();
    QTest::newRow("low-resolution printing only, RC4 128")
        << QStringList {"", "owner1", "128", "--print=low", "--modify=none", "--extract=n", "--use-aes=n"} << QString();
}

// Ghostscript opens a restricted file and writes it without restrictions, and
// cannot open one that needs a password at all.
void TestWholePdfs::protectionIsKeptOrNamed()
{
    QFETCH(QStringList, encryption);
    QFETCH(QString, error);
    const QString made = PdfSamples::makeMarked(m_dir->path(), "made.pdf", 3, false);
    QVERIFY(!made.isEmpty());
    const QString input = m_dir->filePath("locked.pdf");
    QVERIFY(PdfSamples::qpdf(QStringList {"--allow-weak-crypto", "--encrypt"} + encryption
                             + QStringList {"--", made, input}));
    const QString log = m_dir->filePath("gs-starts");
    QVERIFY(!recordGhostscript(log).isEmpty());

    const JobPtr j = compressPdf(input);
    QVERIFY(j);
    if (!error.isEmpty()) {
        QVERIFY(j->failure());
        QCOMPARE(j->failure()->kind, FailureKind::needsPassword);
        QCOMPARE(j->failure()->text, error);
        QCOMPARE(Fixtures::recordedStarts(log), QStringList());
        return;
    }
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    QVERIFY(!j->keptOriginal());
    const QString output = j->outputFileURL().toLocalFile();
    QVERIFY(QFileInfo(output).size() < QFileInfo(input).size());
    QCOMPARE(PdfSamples::counts(output).pages, 3);
    QCOMPARE(PdfSamples::encryption(output), PdfSamples::encryption(input));
    // The owner's password still lifts the restrictions.
    QString owner;
    QVERIFY(PdfSamples::qpdf({"--password=owner1", "--show-encryption", output}, &owner));
    QVERIFY2(owner.contains("Supplied password is owner password"), qPrintable(owner));
}

void TestWholePdfs::whatReadersFindBesideThePagesIsKept_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("reason"); // why the original was kept; empty: compressed
    QTest::newRow("bookmarks and links") << "marked" << QString();
    QTest::newRow("form fields") << "form"
                                 << "Compressing “sample.pdf” would lose its form fields, so the original was kept";
    QTest::newRow("PDF/A claim") << "pdfa"
                                 << "“sample.pdf” is a PDF/A document, and compressing it would make it a plain "
                                    "PDF, so the original was kept";
    // Ghostscript drops these; they are given back to its output.
    QTest::newRow("attachments") << "attachments" << QString();
    QTest::newRow("named destinations") << "named destinations" << QString();
    QTest::newRow("title in XMP only") << "title" << QString();
    QTest::newRow("a file attached to a note") << "a file attached to a note" << QString();
    QTest::newRow("navigation buttons, a transition, how it opens") << "navigation" << QString();
    // Ghostscript's older interpreter writes some as destinations, drops others.
    QTest::newRow("links that turn pages") << "page turning" << QString();
    QTest::newRow("opening on a page of no page tree")
        << "opening on a page of no page tree"
        << "Compressing “sample.pdf” would change how it opens (OpenAction), so the original was kept";
    // Ghostscript drops these, and they cannot be given back whole.
    QTest::newRow("media") << "media"
                           << "Compressing “sample.pdf” would lose its annotations (Screen), so the original was kept";
    QTest::newRow("shapes and a lone widget")
        << "shapes and a lone widget"
        << "Compressing “sample.pdf” would lose its annotations (Polygon, Widget), so the original was kept";
    QTest::newRow("layers") << "layers"
                            << "Compressing “sample.pdf” would lose its layers, so the original was kept";
    // Ghostscript drops what they show with them; search finds no text of the page.
    QTest::newRow("text only in layers off when it opens")
        << "hidden layers"
        << "Compressing “sample.pdf” would lose its layers, so the original was kept";
    QTest::newRow("tagged") << "tagged"
                            << "Compressing “sample.pdf” would lose the tags that screen readers follow, so the "
                               "original was kept";
    QTest::newRow("text layer garbled")
        << "garbled"
        << "Compressing “sample.pdf” would lose text of page 1 that search and copy find, so the original was kept";
    // Six characters of a page of 1,400: a word changed, whatever its share.
    QTest::newRow("a Greek word written as its glyphs' Latin names")
        << "mapped word"
        << "Compressing “sample.pdf” would lose text of page 1 that search and copy find, so the original was kept";
    // Three ligatures of a page of 1,500 characters read as another Latin letter.
    QTest::newRow("a ligature re-encoded as another letter")
        << "macroman ligature"
        << "Compressing “sample.pdf” would lose text of page 1 that search and copy find, so the original was kept";
    // No text to compare as viewers read it: the page's content shows text, the output's none.
    QTest::newRow("page written blank")
        << "inline stream"
        << "Compressing “sample.pdf” would lose text of page 1 that search and copy find, so the original was kept";
}

namespace {

// The note's file on the page it hung on, the catalogue's beside it.
void verifyAttachedToANote(const QString &output)
{
    const PdfObjects objects(output);
    QVERIFY(!objects.isEmpty());
    const QJsonArray pages = objects.pages();
    QCOMPARE(pages.size(), 1);
    QJsonValue note;
    for (const QJsonValue &annotation : objects.annotations(pages.first())) {
        if (annotation.toObject().value("/Subtype") == "/FileAttachment")
            note = annotation;
    }
    QVERIFY(note.isObject());
    const QJsonValue file = objects.resolved(note.toObject().value("/FS")).toObject().value("/EF").toObject();
    QCOMPARE(objects.streamData(objects.resolved(file).toObject().value("/F")),
             QByteArray("quarter,sales\n1,20\n2,31\n"));
    const QJsonArray catalogFiles = objects.catalog().value("/AF").toArray();
    QCOMPARE(catalogFiles.size(), 1);
    QCOMPARE(objects.streamData(objects.resolved(objects.at(catalogFiles.first(), "/EF")).toObject().value("/F")),
             QByteArray("The source of the figures"));
}

// What the buttons do, the page's transition, how the document opens and its script.
void verifyNavigation(const QString &output)
{
    const PdfObjects objects(output);
    QVERIFY(!objects.isEmpty());
    const QJsonArray pages = objects.pages();
    QCOMPARE(pages.size(), 1);
    const QJsonObject catalog = objects.catalog();
    const QJsonArray opens = objects.resolved(catalog.value("/OpenAction")).toArray();
    QCOMPARE(opens.size(), 3);
    QCOMPARE(opens.at(0), pages.first());
    QCOMPARE(opens.at(1), QJsonValue("/FitH"));
    QCOMPARE(catalog.value("/PageMode"), QJsonValue("/UseThumbs"));
    QCOMPARE(catalog.value("/PageLayout"), QJsonValue("/SinglePage"));
    QCOMPARE(objects.at(catalog, "/ViewerPreferences").toObject().value("/DisplayDocTitle"), QJsonValue(true));
    QCOMPARE(catalog.value("/Lang"), QJsonValue("u:en-GB"));
    const QJsonArray scripts
        = objects.at(objects.at(catalog, "/Names"), "/JavaScript").toObject().value("/Names").toArray();
    QCOMPARE(scripts.size(), 2);
    QCOMPARE(objects.at(scripts.at(1), "/JS"), QJsonValue("u:this.zoomType = zoomtype.fitW;"));
    const QJsonObject page = objects.resolved(pages.first()).toObject();
    QCOMPARE(objects.at(page, "/Trans").toObject().value("/S"), QJsonValue("/Wipe"));
    QCOMPARE(page.value("/Dur").toDouble(), 4.0);
    QStringList actions;
    for (const QJsonValue &annotation : objects.annotations(pages.first()))
        actions << objects.at(annotation, "/A").toObject().value("/N").toString();
    actions.sort();
    QCOMPARE(actions, QStringList({"/GoBack", "/NextPage"}));
}

// The links of the second page, by where they are, go to the pages they went to.
void verifyPageTurning(const QString &output)
{
    const PdfObjects objects(output);
    QVERIFY(!objects.isEmpty());
    const QJsonArray pages = objects.pages();
    QCOMPARE(pages.size(), 3);
    QMap<int, int> pageByHeight; // the link's lower edge → the page it goes to, from 1
    for (const QJsonValue &link : objects.annotations(pages.at(1))) {
        const QJsonObject annotation = link.toObject();
        const int y = qRound(annotation.value("/Rect").toArray().at(1).toDouble());
        QJsonValue destination = annotation.value("/Dest");
        const QJsonObject action = objects.resolved(annotation.value("/A")).toObject();
        if (action.value("/S") == "/GoTo")
            destination = action.value("/D");
        if (action.value("/S") == "/Named") {
            // From the second page of three.
            const QMap<QString, int> named {{"/FirstPage", 1}, {"/PrevPage", 1}, {"/NextPage", 3}, {"/LastPage", 3}};
            pageByHeight[y] = named.value(action.value("/N").toString());
            continue;
        }
        const QJsonValue page = objects.resolved(destination).toArray().first();
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (pages.at(i) == page)
                pageByHeight[y] = int(i) + 1;
        }
    }
    QCOMPARE(pageByHeight, (QMap<int, int> {{100, 1}, {130, 1}, {160, 3}, {190, 3}, {220, 3}}));
}

} // namespace

void TestWholePdfs::whatReadersFindBesideThePagesIsKept()
{
    QFETCH(QString, sample);
    QFETCH(QString, reason);
    const QString dir = m_dir->path();
    QString input;
    if (sample == "marked" || sample == "garbled")
        input = PdfSamples::makeMarked(dir, "sample.pdf", 4, sample == "marked");
    else if (sample == "form")
        input = PdfSamples::makeForm(dir, "sample.pdf");
    else if (sample == "mapped word")
        input = PdfSamples::makeMappedWordPage(dir, "sample.pdf", "δοκιμή", true);
    else if (sample == "page turning")
        input = PdfSamples::makePageTurningLinks(dir, "sample.pdf");
    else if (sample == "macroman ligature") {
        const QString font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (!QFileInfo::exists(font))
            QSKIP("needs DejaVu Sans (fonts-dejavu-core) to embed");
        input = PdfSamples::makeMacRomanLigaturePage(dir, "sample.pdf", font);
    } else if (sample == "inline stream")
        input = PdfSamples::makeInlineStreamPage(dir, "sample.pdf");
    else if (sample == "pdfa")
        input = PdfSamples::makePdfAClaim(dir, "sample.pdf");
    else
        input = PdfSamples::makeHolding(dir, "sample.pdf", sample.toUtf8());
    QVERIFY(!input.isEmpty());
    if (sample == "garbled") {
        // Ghostscript rewrites pages that look alike with other text under them.
        const QString decoy = Fixtures::makePdf(dir, "decoy.pdf", 4, true);
        QVERIFY(!decoy.isEmpty());
        const QString gs = standInGhostscript("#!/bin/bash\nexec '" + Fixtures::toolPath("gs").toUtf8()
                                              + "' \"${@:1:$#-1}\" '" + decoy.toUtf8() + "'\n");
        QVERIFY(!gs.isEmpty());
    }
    const PdfSamples::Counts before = PdfSamples::counts(input);
    const QByteArray bytes = Fixtures::readFile(input);

    const JobPtr j = compressPdf(input);
    QVERIFY(j);
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const QString output = j->outputFileURL().toLocalFile();
    if (reason.isEmpty()) {
        QVERIFY(!j->keptOriginal());
        QVERIFY(QFileInfo(output).size() < bytes.size());
        const PdfSamples::Counts after = PdfSamples::counts(output);
        QCOMPARE(after.outlineItems, before.outlineItems);
        QCOMPARE(after.links, before.links);
        QCOMPARE(after.namedDestinations, before.namedDestinations);
        if (sample == "marked")
            QVERIFY(before.outlineItems == 4 && before.links == 4 && before.namedDestinations == 4);
        if (sample == "named destinations")
            QCOMPARE(before.namedDestinations, 3);
        if (sample == "attachments") {
            QString attached;
            QVERIFY(PdfSamples::qpdf({"--show-attachment=minutes.txt", output}, &attached));
            QCOMPARE(attached, QString("Minutes of the board, attached"));
        }
        if (sample == "title")
            QCOMPARE(PDFStructure::read(output).xmpTitle, QString("Minutes & figures of May"));
        if (sample == "a file attached to a note")
            verifyAttachedToANote(output);
        if (sample == "navigation")
            verifyNavigation(output);
        if (sample == "page turning")
            verifyPageTurning(output);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(PdfObjects(output).missingReferences(), QStringList());
        return;
    }
    QVERIFY(j->keptOriginal());
    QCOMPARE(j->keepOriginalReason(), std::optional<QString>(reason));
    QCOMPARE(Fixtures::readFile(output), bytes);
    QCOMPARE(Fixtures::readFile(input), bytes);
}

void TestWholePdfs::onlyOutputsThatStayAreRead_data()
{
    QTest::addColumn<bool>("photo"); // what Ghostscript shrinks; without it the output grows
    QTest::newRow("smaller") << true;
    QTest::newRow("not smaller") << false;
}

// An output that did not get smaller is thrown away whatever it holds: reading
// it would only add to the time of the run. The input is read beside Ghostscript.
void TestWholePdfs::onlyOutputsThatStayAreRead()
{
    QFETCH(bool, photo);
    const QString input = PdfSamples::makeMappedWordPage(m_dir->path(), "sample.pdf", "δοκιμή", photo);
    QVERIFY(!input.isEmpty());
    const QString log = m_dir->filePath("pdftotext-starts");
    const QString reader = Fixtures::recordingTool(m_dir->path(), "pdftotext", log);
    QVERIFY(!reader.isEmpty());
    const FirstOnPath first(reader);

    const JobPtr j = compressPdf(input);
    QVERIFY(j);
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    QVERIFY(j->keptOriginal());
    const QStringList starts = Fixtures::recordedStarts(log);
    const qsizetype inputReads = starts.filter(input).size();
    QCOMPARE(inputReads, 1);
    if (photo) {
        QCOMPARE(j->keepOriginalReason(),
                 std::optional<QString>("Compressing “sample.pdf” would lose text of page 1 that search and copy "
                                        "find, so the original was kept"));
        QCOMPARE(starts.size(), inputReads + 1);
        return;
    }
    QCOMPARE(j->keepOriginalReason(), std::nullopt);
    QCOMPARE(starts.size(), inputReads);
}

// A pdftotext that never ends on the input (as poppler on a form field nested
// 30,000 deep) is stopped a share after Ghostscript's own time: the text was not
// compared, so the original stays. A hang ends in runToEnd's time.
void TestWholePdfs::textNotReadInTimeKeepsTheOriginal()
{
    const QString input = PdfSamples::makeMarked(m_dir->path(), "sample.pdf", 1, false);
    QVERIFY(!input.isEmpty());
    const QString reader = Fixtures::standInTool(m_dir->path(), "pdftotext", "#!/bin/sh\nexec sleep 600\n");
    QVERIFY(!reader.isEmpty());
    const FirstOnPath first(reader);
    const QByteArray bytes = Fixtures::readFile(input);

    const JobPtr j = compressPdf(input);
    QVERIFY(j);
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    QVERIFY(j->keptOriginal());
    QCOMPARE(j->keepOriginalReason(),
             std::optional<QString>("The text of “sample.pdf” that search and copy find took too long to read to be "
                                    "compared with the compressed file, so the original was kept"));
    QCOMPARE(Fixtures::readFile(j->outputFileURL().toLocalFile()), bytes);
}

void TestWholePdfs::loopingBookmarksAreGivenAsATree_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("items"); // each once, as the program counts them
    QTest::newRow("a ring of kids") << "looping bookmarks" << 3;
    QTest::newRow("a kid holding the outline") << "bookmarks holding their outline" << 2;
}

// Ghostscript's older interpreter runs for ever on the ring (and fails on the
// other): it is given a copy whose outline is a tree, and the output holds
// every bookmark once, on the same page. A hang ends in runToEnd's time.
void TestWholePdfs::loopingBookmarksAreGivenAsATree()
{
    QFETCH(QString, sample);
    QFETCH(int, items);
    const QString input = PdfSamples::makeHolding(m_dir->path(), "sample.pdf", sample.toUtf8());
    QVERIFY(!input.isEmpty());
    const QByteArray bytes = Fixtures::readFile(input);

    const JobPtr j = compressPdf(input);
    QVERIFY(j);
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    QVERIFY2(!j->keptOriginal(), qPrintable(j->keepOriginalReason().value_or("")));
    const QString output = j->outputFileURL().toLocalFile();
    QVERIFY(QFileInfo(output).size() < bytes.size());
    const PdfSamples::Counts after = PdfSamples::counts(output);
    QCOMPARE(after.pages, 1);
    QCOMPARE(after.outlineItems, items);
    QCOMPARE(PDFStructure::read(output).outlineItems, items);
    QVERIFY(!PDFStructure::read(output).outlineLoops);
    // No copy is left behind.
    QCOMPARE(QDir::temp().entryList({"tidalbyte-outline-*"}), QStringList());
}

namespace {

// `bytes` with an update appended: a new document information dictionary and
// the cross-reference table that lists it.
QByteArray withUpdate(const QByteArray &bytes)
{
    const qsizetype keyword = bytes.lastIndexOf("startxref");
    const QByteArray previous = bytes.mid(keyword + 9).trimmed().split('\n').first().trimmed();
    const qsizetype size = bytes.indexOf("/Size ", bytes.lastIndexOf("trailer"));
    const int count = bytes.mid(size + 6, 12).split(' ').first().trimmed().toInt();
    const QByteArray number = QByteArray::number(count);
    QByteArray updated = bytes;
    const qsizetype object = updated.size();
    updated += number + " 0 obj\n<< /Title (Quarterly report) >>\nendobj\n";
    const qsizetype table = updated.size();
    updated += "xref\n0 1\n0000000000 65535 f \n" + number + " 1\n" + QByteArray::number(object).rightJustified(10, '0')
        + " 00000 n \ntrailer\n<< /Size " + QByteArray::number(count + 1) + " /Root 1 0 R /Info " + number
        + " 0 R /Prev " + previous + " >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return updated;
}

// `bytes` with its last cross-reference section garbled: a table's entries up to
// its trailer, or a cross-reference stream's whole object, as a disk or a
// transfer garbles them.
QByteArray withLastSectionGarbled(const QByteArray &bytes)
{
    const qsizetype keyword = bytes.lastIndexOf("startxref");
    const qsizetype section = bytes.mid(keyword + 9).trimmed().split('\n').first().trimmed().toLongLong();
    const bool table = bytes.mid(section, 4) == "xref";
    const qsizetype end = table ? bytes.indexOf("trailer", section) : bytes.indexOf("endobj", section) + 6;
    QByteArray garbled = bytes;
    quint32 noise = 12345;
    for (qsizetype at = section + (table ? 5 : 0); at < end; ++at) {
        noise = noise * 1103515245 + 12345;
        garbled[at] = char(noise >> 24);
    }
    return garbled;
}

// What pdftotext reads of each page, without spaces.
QStringList pageTexts(const QString &path)
{
    QProcess reading;
    reading.start(Fixtures::toolPath("pdftotext"), {"-q", "-enc", "UTF-8", path, "-"});
    if (!reading.waitForFinished(60000) || reading.exitCode() != 0)
        return {};
    return QString::fromUtf8(reading.readAllStandardOutput()).remove(QRegularExpression("[ \\n\\r]")).split('\f');
}

// A book of `pages` pages as Ghostscript writes it from PostScript: text and a
// photo-like image on each page, a bookmark and a named destination for each,
// and opening with its bookmarks shown.
QString makeBook(const QString &dir, int pages)
{
    QByteArray ps = "%!PS\n/row 384 string def 0 1 383 { row exch rand 256 mod put } for\n"
                    "[ /PageMode /UseOutlines /DOCVIEW pdfmark\n";
    for (int page = 1; page <= pages; ++page) {
        const QByteArray number = QByteArray::number(page);
        ps += "[ /Dest /chapter" + number + " /View [/XYZ 0 792 0] /DEST pdfmark\n";
        ps += "[ /Title (Chapter " + number + ") /Dest /chapter" + number + " /OUT pdfmark\n";
        ps += "/Helvetica findfont 14 scalefont setfont 72 720 moveto (Chapter " + number
            + ": compiler.h holds the flags) show 72 700 moveto (and compiler.h the defaults) show\n";
        ps += "gsave 72 300 translate 400 400 scale 128 128 8 [128 0 0 -128 0 128] { row } false 3 colorimage "
              "grestore showpage\n";
    }
    const QString script = QDir(dir).filePath("book.ps");
    const QString book = QDir(dir).filePath("book.pdf");
    if (!Fixtures::writeFile(script, ps))
        return {};
    QProcess gs;
    gs.start(Fixtures::toolPath("gs"),
             {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=pdfwrite", "-dAutoFilterColorImages=false",
              "-dColorImageFilter=/FlateEncode", "-sOutputFile=" + book, script});
    if (!gs.waitForFinished(60000) || gs.exitCode() != 0) {
        qWarning("gs: %s", gs.readAllStandardError().constData());
        return {};
    }
    return book;
}

} // namespace

void TestWholePdfs::garbledCrossReferencesKeepOrLoseNothing_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<bool>("update"); // the garbled section is that of an update
    QTest::addColumn<QString>("reason"); // none: compressed with all the whole file holds
    const QString unread = "“report.pdf” could not be read whole, so what compressing it would lose could not be "
                           "checked, and the original was kept";
    // libqpdf and poppler find no trailer after garbled entries; Ghostscript
    // rebuilds the pages alone and drops the bookmarks, destinations and opening.
    QTest::newRow("made by Ghostscript, its table") << "ghostscript" << false << unread;
    QTest::newRow("opening on a page, its table") << "navigation" << false << unread;
    // They take the trailer of the update before it and find the objects.
    QTest::newRow("made by Ghostscript, the table of its last update") << "ghostscript" << true << QString();
    QTest::newRow("bookmarks and links, the table of its last update") << "marked" << true << QString();
    QTest::newRow("opening on a page, the table of its last update") << "navigation" << true << QString();
}

// Ghostscript rebuilds a file whose last cross-reference section is garbled and
// calls it done: the output holds every word, bookmark, link, named destination
// and what the file states of its opening as the whole file did, or the
// original is kept with the reason.
void TestWholePdfs::garbledCrossReferencesKeepOrLoseNothing()
{
    QFETCH(QString, sample);
    QFETCH(bool, update);
    QFETCH(QString, reason);
    const QString dir = m_dir->path();
    const QString made = sample == "ghostscript" ? makeBook(dir, 3)
        : sample == "marked"                     ? PdfSamples::makeMarked(dir, "made.pdf", 4)
                                                 : PdfSamples::makeHolding(dir, "made.pdf", sample.toUtf8());
    QVERIFY(!made.isEmpty());
    const QString whole = m_dir->filePath("whole.pdf");
    const QByteArray madeBytes = Fixtures::readFile(made);
    QVERIFY(Fixtures::writeFile(whole, update ? withUpdate(madeBytes) : madeBytes));
    const QString input = m_dir->filePath("report.pdf");
    const QByteArray bytes = withLastSectionGarbled(Fixtures::readFile(whole));
    QVERIFY(Fixtures::writeFile(input, bytes));
    QVERIFY(bytes != Fixtures::readFile(whole));

    const JobPtr j = compressPdf(input);
    QVERIFY(j);
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const QString output = j->outputFileURL().toLocalFile();
    if (!reason.isEmpty()) {
        QVERIFY(j->keptOriginal());
        QCOMPARE(j->keepOriginalReason(), std::optional<QString>(reason));
        QCOMPARE(Fixtures::readFile(output), bytes);
        QCOMPARE(Fixtures::readFile(input), bytes);
        return;
    }
    QVERIFY2(!j->keptOriginal(), qPrintable(j->keepOriginalReason().value_or("")));
    QVERIFY(QFileInfo(output).size() < bytes.size());
    const PdfSamples::Counts had = PdfSamples::counts(whole);
    const PdfSamples::Counts kept = PdfSamples::counts(output);
    QVERIFY(had.outlineItems > 0 || sample == "navigation");
    QCOMPARE(kept.pages, had.pages);
    QCOMPARE(kept.outlineItems, had.outlineItems);
    QCOMPARE(kept.links, had.links);
    // Ghostscript writes its destinations in a name tree of kids, which the count of qpdf's does not walk.
    const PDFStructure::Facts stated = PDFStructure::read(whole);
    const PDFStructure::Facts written = PDFStructure::read(output);
    QCOMPARE(written.namedDestinations, stated.namedDestinations);
    QVERIFY(stated.namedDestinations > 0 || sample == "navigation");
    QCOMPARE(written.opening, stated.opening);
    QVERIFY(!stated.opening.isEmpty() || sample == "marked");
    const QStringList texts = pageTexts(whole);
    QVERIFY(!texts.isEmpty());
    QCOMPARE(pageTexts(output), texts);
}

QString TestWholePdfs::failingPdftotext(const QStringList &failsOn)
{
    QByteArray tests;
    for (const QString &path : failsOn)
        tests += "    [ \"$a\" = '" + QFile::encodeName(path) + "' ] && exit 1\n";
    if (failsOn.contains("*"))
        tests = "    exit 1\n";
    return Fixtures::standInTool(m_dir->path(), "pdftotext",
                                 "#!/bin/bash\nfor a in \"$@\"; do\n" + tests + "done\nexec '"
                                     + Fixtures::toolPath("pdftotext").toUtf8() + "' \"$@\"\n");
}

void TestWholePdfs::textUnreadByPdftotextIsReadFromACopyOrKept_data()
{
    QTest::addColumn<QString>("fails"); // "input" or "all"
    QTest::addColumn<bool>("garbles"); // Ghostscript writes pages that look alike with other text
    QTest::addColumn<QString>("reason");
    QTest::newRow("input unread, text kept") << "input" << false << QString();
    QTest::newRow("input unread, text lost")
        << "input" << true
        << "Compressing “sample.pdf” would lose text of page 1 that search and copy find, so the original was kept";
    QTest::newRow("nothing read") << "all" << false
                                  << "The text of “sample.pdf” that search and copy find could not be read to be "
                                     "compared with the compressed file, so the original was kept";
}

// A file whose text pdftotext cannot read, which libqpdf reads, is compared by
// a copy libqpdf writes of it; text that cannot be read at all is never taken
// as text kept.
void TestWholePdfs::textUnreadByPdftotextIsReadFromACopyOrKept()
{
    QFETCH(QString, fails);
    QFETCH(bool, garbles);
    QFETCH(QString, reason);
    const QString dir = m_dir->path();
    const QString input = PdfSamples::makeMarked(dir, "sample.pdf", 4, false);
    QVERIFY(!input.isEmpty());
    if (garbles) {
        const QString decoy = Fixtures::makePdf(dir, "decoy.pdf", 4, true);
        QVERIFY(!decoy.isEmpty());
        const QString gs = standInGhostscript("#!/bin/bash\nexec '" + Fixtures::toolPath("gs").toUtf8()
                                              + "' \"${@:1:$#-1}\" '" + decoy.toUtf8() + "'\n");
        QVERIFY(!gs.isEmpty());
    }
    const QString reader = failingPdftotext(fails == "all" ? QStringList {"*"} : QStringList {input});
    QVERIFY(!reader.isEmpty());
    const FirstOnPath first(reader);
    const QByteArray bytes = Fixtures::readFile(input);

    const JobPtr j = compressPdf(input);
    QVERIFY(j);
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const QString output = j->outputFileURL().toLocalFile();
    // The copy is not left behind.
    QCOMPARE(QDir::temp().entryList({"tidalbyte-repaired-*"}), QStringList());
    if (!reason.isEmpty()) {
        QCOMPARE(j->keepOriginalReason(), std::optional<QString>(reason));
        QCOMPARE(Fixtures::readFile(output), bytes);
        return;
    }
    QVERIFY2(!j->keptOriginal(), qPrintable(j->keepOriginalReason().value_or("")));
    QVERIFY(QFileInfo(output).size() < bytes.size());
    QCOMPARE(PdfSamples::counts(output).pages, 4);
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestWholePdfs)
#include "tst_wholepdfs.moc"
