#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "platform/pdfstructure.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/pdfobjects.h"
#include "support/pdfsamples.h"
#include "support/privatesessionbus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

// A compressed PDF holds what its input held, or the input is kept with the
// true reason: cut files, passwords and restrictions, bookmarks, links, form
// fields, PDF/A claims and the text layer, through the real queue and Ghostscript.
class TestWholePdfs : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestWholePdfs()
        : JobManagerFixture(180000)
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

private:
    // A recording Ghostscript set as the queue's; its starts go to `log`.
    QString recordGhostscript(const QString &log);
    QString trashed(const QString &path) const;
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

    const JobPtr j = job(input, OutputType(OutputType::PdfCompress {}), OutputFolder::nested, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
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

    const JobPtr j = job(input, OutputType(OutputType::PdfCompress {}), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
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
        const QString gs = Fixtures::standInTool(dir, "gs",
                                                 "#!/bin/bash\nexec '" + Fixtures::toolPath("gs").toUtf8()
                                                     + "' \"${@:1:$#-1}\" '" + decoy.toUtf8() + "'\n");
        QVERIFY(!gs.isEmpty());
        m_defaults->setValue("ghostscriptPath", gs);
    }
    const PdfSamples::Counts before = PdfSamples::counts(input);
    const QByteArray bytes = Fixtures::readFile(input);

    const JobPtr j = job(input, OutputType(OutputType::PdfCompress {}), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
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
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(QFileInfo(reader).absolutePath()) + ':' + path);

    const JobPtr j = job(input, OutputType(OutputType::PdfCompress {}), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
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
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(QFileInfo(reader).absolutePath()) + ':' + path);
    const QByteArray bytes = Fixtures::readFile(input);

    const JobPtr j = job(input, OutputType(OutputType::PdfCompress {}), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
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

    const JobPtr j = job(input, OutputType(OutputType::PdfCompress {}), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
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

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestWholePdfs)
#include "tst_wholepdfs.moc"
