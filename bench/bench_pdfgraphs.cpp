// The structure read of PDFs with large or looping object graphs: 100,000 link
// annotations, 100,000 form fields, a 1,000,000-item outline, an outline nested
// 100,000 deep and small files whose outline, page tree and name trees loop.
// For each it prints the processor time of the read, the time per 10,000
// objects, the peak memory it adds, and how long (wall clock) a cancel set a
// tenth of the way in takes to end it.
// Then, for each reading of the PDF route on the 1,000,000-item outline, how long
// it runs on after a cancel set 300 ms in; and on a form field nested 30,000
// deep, how long Ghostscript, the text read within its time and the page count take.
#include "core/pdfpagecounter.h"
#include "core/pdftextlayer.h"
#include "jobs/pdfstructurecheck.h"
#include "platform/pdfstructure.h"

#include "benchmeasures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

using namespace BenchMeasures;

namespace {

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

QByteArray ref(qint64 id)
{
    return QByteArray::number(id) + " 0 R";
}

// Writes objects 1… (object 1 the catalogue) as they come, then the table.
class Writer
{
public:
    explicit Writer(const QString &path)
        : m_file(path)
    {
        m_file.open(QIODevice::WriteOnly);
        m_file.write("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n");
    }
    void add(const QByteArray &object)
    {
        m_offsets.append(m_file.pos());
        m_file.write(QByteArray::number(m_offsets.size()) + " 0 obj\n" + object + "\nendobj\n");
    }
    bool finish()
    {
        const qint64 table = m_file.pos();
        QByteArray tail = "xref\n0 " + QByteArray::number(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (const qint64 offset : std::as_const(m_offsets))
            tail += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        tail += "trailer\n<< /Size " + QByteArray::number(m_offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
            + QByteArray::number(table) + "\n%%EOF\n";
        return m_file.write(tail) == tail.size() && m_file.flush();
    }

private:
    QFile m_file;
    QList<qint64> m_offsets;
};

const QByteArray kPage = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792]";

// An outline of `items` at the top level (`nested`: each the only kid of the one before).
bool writeOutline(const QString &path, qint64 items, bool nested)
{
    Writer pdf(path);
    pdf.add("<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>");
    pdf.add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.add(kPage + " >>");
    pdf.add("<< /Type /Outlines /First 5 0 R >>");
    for (qint64 i = 0; i < items; ++i) {
        const QByteArray next = i + 1 < items ? (nested ? " /First " : " /Next ") + ref(6 + i) : QByteArray();
        pdf.add("<< /Title (Item) /Parent " + ref(nested ? 4 + i : 4) + " /Dest [3 0 R /Fit]" + next + " >>");
    }
    return pdf.finish();
}

// 1,000 pages of 100 links each.
bool writeLinks(const QString &path)
{
    constexpr int kPages = 1000;
    constexpr int kLinks = 100;
    Writer pdf(path);
    pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (int p = 0; p < kPages; ++p)
        kids += ref(3 + p * (kLinks + 1)) + ' ';
    pdf.add("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(kPages) + " >>");
    for (int p = 0; p < kPages; ++p) {
        const qint64 page = 3 + p * (kLinks + 1);
        QByteArray annots;
        for (int l = 1; l <= kLinks; ++l)
            annots += ref(page + l) + ' ';
        pdf.add(kPage + " /Annots [" + annots + "] >>");
        for (int l = 0; l < kLinks; ++l)
            pdf.add("<< /Type /Annot /Subtype /Link /Rect [72 72 144 96] /Border [0 0 0] /Dest [" + ref(page)
                    + " /Fit] >>");
    }
    return pdf.finish();
}

// 100,000 text fields, each its own widget, on one page.
bool writeFields(const QString &path)
{
    constexpr int kFields = 100000;
    Writer pdf(path);
    QByteArray fields;
    for (int f = 0; f < kFields; ++f)
        fields += ref(4 + f) + ' ';
    pdf.add("<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + fields + "] >> >>");
    pdf.add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.add(kPage + " /Annots [" + fields + "] >>");
    for (int f = 0; f < kFields; ++f)
        pdf.add("<< /Type /Annot /Subtype /Widget /FT /Tx /T (F" + QByteArray::number(f)
                + ") /P 3 0 R /Rect [72 72 144 96] >>");
    return pdf.finish();
}

// Outline, page tree, destinations and structure tree that each come back to themselves.
bool writeLoops(const QString &path)
{
    Writer pdf(path);
    pdf.add("<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /Names << /Dests 8 0 R >> /StructTreeRoot 9 0 R >>");
    pdf.add("<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 1 >>");
    pdf.add(kPage + " >>");
    pdf.add("<< /Type /Outlines /First 5 0 R >>");
    pdf.add("<< /Title (One) /Parent 4 0 R /First 6 0 R /Next 5 0 R >>");
    pdf.add("<< /Title (Kid) /Parent 5 0 R /Next 7 0 R >>");
    pdf.add("<< /Title (Kid) /Parent 5 0 R /Next 6 0 R /First 5 0 R >>");
    pdf.add("<< /Kids [8 0 R] /Names [(a) [3 0 R /Fit]] >>");
    pdf.add("<< /Type /StructTreeRoot /K << /S /P /K 9 0 R >> >>");
    return pdf.finish();
}

// One page whose form field is nested `depth` deep, its last kid a widget on the page.
bool writeDeepField(const QString &path, int depth)
{
    Writer pdf(path);
    pdf.add("<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>");
    pdf.add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.add(kPage + " /Annots [" + ref(3 + depth) + "] >>");
    for (int level = 0; level < depth; ++level) {
        const QByteArray parent = level > 0 ? " /Parent " + ref(3 + level) : QByteArray();
        pdf.add(level + 1 < depth
                    ? "<< /T (F" + QByteArray::number(level) + ")" + parent + " /Kids [" + ref(5 + level) + "] >>"
                    : "<< /T (Last)" + parent
                        + " /FT /Tx /V (value) /Type /Annot /Subtype /Widget /Rect [72 72 200 96] /P 3 0 R >>");
    }
    return pdf.finish();
}

// How long `work` runs on after a cancel set `afterMs` into it (0 when it ended before).
double msAfterCancel(int afterMs, const std::function<void(const std::atomic_bool *)> &work)
{
    std::atomic_bool cancel = false;
    QElapsedTimer sinceCancel;
    std::atomic_bool done = false;
    std::thread canceller([&] {
        for (int waited = 0; waited < afterMs && !done; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sinceCancel.start();
        cancel = true;
    });
    work(&cancel);
    done = true;
    const double ms = sinceCancel.isValid() ? sinceCancel.nsecsElapsed() / 1e6 : 0.0;
    canceller.join();
    return ms;
}

} // namespace

class BenchPDFGraphs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void read_data();
    void read();
    void cancelOfTheRoute();
    void textWithinGhostscriptsTime();

private:
    QTemporaryDir m_dir;
};

void BenchPDFGraphs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeLinks(m_dir.filePath("links.pdf")));
    QVERIFY(writeFields(m_dir.filePath("fields.pdf")));
    QVERIFY(writeOutline(m_dir.filePath("outline.pdf"), 1000000, false));
    QVERIFY(writeOutline(m_dir.filePath("deep.pdf"), 100000, true));
    QVERIFY(writeLoops(m_dir.filePath("loops.pdf")));
}

void BenchPDFGraphs::read_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("objects");
    QTest::newRow("links") << "links.pdf" << 101000.0;
    QTest::newRow("fields") << "fields.pdf" << 100000.0;
    QTest::newRow("outline") << "outline.pdf" << 1000000.0;
    QTest::newRow("deep") << "deep.pdf" << 100000.0;
    QTest::newRow("loops") << "loops.pdf" << 9.0;
}

void BenchPDFGraphs::read()
{
    QFETCH(QString, name);
    QFETCH(double, objects);
    const QString path = m_dir.filePath(name);
    PDFStructure::Facts facts;
    double ms = 0;
    const std::optional<qint64> peak = peakAddedKB([&] {
        const double start = threadCpuMs();
        facts = PDFStructure::read(path);
        ms = threadCpuMs() - start;
    });
    std::printf("%-12s %6.1f MB  %7.0f ms  %6.0f ms/10,000 objects  peak +%5.0f MB  outline %d links %d fields %d\n",
                qPrintable(name), QFileInfo(path).size() / 1e6, ms, ms * 1e4 / objects, peak.value_or(-1) / 1024.0,
                facts.outlineItems, facts.linkAnnotations, facts.formFields);
    // A cancel set a tenth of the way into the read: how long the read runs on.
    std::atomic_bool cancel = false;
    QElapsedTimer sinceCancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::microseconds(qint64(ms * 100)));
        sinceCancel.start();
        cancel = true;
    });
    PDFStructure::read(path, &cancel);
    canceller.join();
    std::printf("%-12s cancelled %.1f ms after the cancel\n", qPrintable(name),
                sinceCancel.isValid() ? sinceCancel.nsecsElapsed() / 1e6 : 0.0);
}

void BenchPDFGraphs::cancelOfTheRoute()
{
    const QString path = m_dir.filePath("outline.pdf");
    const QString copy = m_dir.filePath("copy.pdf");
    QVERIFY(QFile::copy(m_dir.filePath("loops.pdf"), copy));
    const std::pair<const char *, std::function<void(const std::atomic_bool *)>> steps[] = {
        {"structure", [&](const std::atomic_bool *cancel) { PDFStructure::read(path, cancel); }},
        {"page count", [&](const std::atomic_bool *cancel) { PDFPageCounter::count(path, cancel); }},
        {"drawn text", [&](const std::atomic_bool *cancel) { PDFStructure::pagesDrawingText(path, cancel); }},
        {"pdftotext", [&](const std::atomic_bool *cancel) { PDFTextLayer::pageTexts(path, cancel); }},
        {"outline tree",
         [&](const std::atomic_bool *cancel) {
             PDFStructure::writeWithOutlineTree(path, m_dir.filePath("tree.pdf"), cancel);
         }},
        {"carry over", [&](const std::atomic_bool *cancel) { PDFStructure::carryOver(path, copy, nullptr, cancel); }},
        {"input text", [&](const std::atomic_bool *cancel) {
             // What a cancel during Ghostscript leaves: the input's readings, ended as the route returns.
             PDFStructureCheck::InputText text = PDFStructureCheck::beginReadingText(path);
             while (!cancel->load())
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
         }}};
    for (const auto &[name, work] : steps)
        std::printf("%-14s runs on %7.1f ms after a cancel\n", name, msAfterCancel(300, work));
}

void BenchPDFGraphs::textWithinGhostscriptsTime()
{
    const QString path = m_dir.filePath("deepfield.pdf");
    QVERIFY(writeDeepField(path, 30000));
    QElapsedTimer clock;
    clock.start();
    QProcess gs;
    gs.start("gs",
             {"-q", "-sDEVICE=pdfwrite", "-dNOPAUSE", "-dBATCH", "-sOutputFile=" + m_dir.filePath("gs.pdf"), path});
    QVERIFY(gs.waitForFinished(600000));
    const qint64 ghostscriptMs = clock.elapsed();
    const qint64 allowed = PDFStructureCheck::textReadingMs(ghostscriptMs);
    clock.restart();
    const std::optional<int> pages = PDFPageCounter::count(path);
    const qint64 countMs = clock.elapsed();
    clock.restart();
    std::atomic_bool stop = false;
    std::thread deadline([&] {
        while (!stop && clock.elapsed() < allowed)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stop = true;
    });
    const std::optional<QStringList> text = PDFTextLayer::pageTexts(path, &stop);
    const qint64 textMs = clock.elapsed();
    stop = true;
    deadline.join();
    std::printf("form field 30,000 deep: Ghostscript %lld ms, page count %lld ms (%d), text allowed %lld ms, "
                "read %s after %lld ms\n",
                ghostscriptMs, countMs, pages.value_or(0), allowed, text ? "whole" : "stopped", textMs);
}

QTEST_GUILESS_MAIN(BenchPDFGraphs)
#include "bench_pdfgraphs.moc"
