// What comparing the pages as drawn costs beside the Ghostscript run of the PDF
// route: each PDF named on the command line (or every PDF under the folders
// named) is rewritten by the route's Ghostscript command at the default quality
// while a reader draws the input's pages, then PDFDrawingCheck draws the
// output's and compares (WHOLE=1: both files after Ghostscript, in one piece).
// Prints, for each file, its pages, Ghostscript's time, the time the check took
// after it and their ratio (the fastest of REPEAT runs each, 1 by default) with
// the check's verdict, then the largest and the median ratio and the ratio of
// the sums.
// With DETAIL=1 it prints each file's drawing time through one reader (PAGES=N
// pages a request) and each page's difference (moved cells, largest move).
// Run it with a private home (tests/support/isolate does).
#include "benchmeasures.h"
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/pdfdrawingcheck.h"
#include "jobs/runcontext.h"
#include "jobs/toolprocess.h"
#include "pdfbench.h"
#include "platform/pdfpages.h"
#include "platform/readerclient.h"
#include "platform/readerscope.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The route's Ghostscript arguments for `input`, writing `output`.
QStringList ghostscriptArguments(const QString &input, const QString &output)
{
    const auto job = Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::PdfCompress {}),
                                 OutputFolder::nested, QString(), QString(), QString(), false);
    job->setOutputFileURL(QUrl::fromLocalFile(output));
    RunContext context;
    context.ghostscriptPath = QStandardPaths::findExecutable("gs");
    const auto tool = CommandlineHelper::makeProcess(*job, context);
    // EXTRA="-dNOTRANSPARENCY …": arguments put before the route's own, to see what the check makes of them.
    return qEnvironmentVariable("EXTRA").split(' ', Qt::SkipEmptyParts) + tool->arguments();
}

void printPages(const QString &input, const QString &output)
{
    const auto cells = [](const QString &path) {
        return PdfPages::pageCells(path, 0, 1 << 20, PDFDrawingCheck::dotsPerInch, PDFDrawingCheck::longestSide,
                                   PDFDrawingCheck::cellSide)
            .value_or(QList<QImage>());
    };
    const QList<QImage> before = cells(input);
    const QList<QImage> after = cells(output);
    for (int page = 0; page < std::min(before.size(), after.size()); ++page) {
        const PDFDrawingCheck::Difference difference = PDFDrawingCheck::difference(before.at(page), after.at(page));
        std::printf("  page %d: %d cells moved, largest move %d\n", page + 1, difference.changedCells,
                    difference.largest);
        // DUMP=FOLDER: both drawings of a page that looks otherwise, side by side, to be looked at.
        if (const QString dump = qEnvironmentVariable("DUMP");
            !dump.isEmpty() && PDFDrawingCheck::looksOtherwise(difference)) {
            const QSize size = PdfPages::drawnSize(*PdfPages::pageSizes(input)->cbegin(), 72, 2000);
            const QImage had = PdfPages::renderPage(input, page, size);
            const QImage has = PdfPages::renderPage(output, page, size);
            QImage both(size.width() * 2, size.height(), QImage::Format_RGB32);
            QPainter painter(&both);
            painter.drawImage(0, 0, had);
            painter.drawImage(size.width(), 0, has);
            painter.end();
            both.save(QDir(dump).filePath(QStringLiteral("%1-%2.png").arg(QFileInfo(input).baseName()).arg(page + 1)));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repeat = std::max(1, qEnvironmentVariableIntValue("REPEAT"));
    const bool detail = qEnvironmentVariableIntValue("DETAIL") != 0;
    const bool whole = qEnvironmentVariableIntValue("WHOLE") != 0;
    // INPROCESS=1: PDFium draws in this process, to tell its time from the reader's.
    if (qEnvironmentVariableIntValue("INPROCESS") != 0)
        ReaderClient::becomeReader();
    QList<double> ratios;
    double ghostscriptSum = 0;
    double checkSum = 0;
    int kept = 0;
    for (const QString &file : PdfBench::pdfsUnder(app.arguments().mid(1))) {
        QTemporaryDir dir;
        const QString output = dir.filePath("output.pdf");
        double ghostscript = 1e9;
        double check = 1e9;
        std::optional<QString> reason;
        bool measured = true;
        for (int i = 0; i < repeat && measured; ++i) {
            const std::optional<PdfBench::CheckedRun> run
                = PdfBench::checkInRouteShape(file, output, ghostscriptArguments(file, output), whole);
            measured = run.has_value();
            if (!measured)
                break;
            ghostscript = std::min(ghostscript, run->ghostscript.wall);
            check = std::min(check, run->checkAfter);
            reason = run->reason;
            if (run->stop) {
                std::printf("%s: the reader stopped: %s\n", qPrintable(file), qPrintable(run->stop->text()));
                measured = false;
            }
        }
        if (!measured) {
            std::printf("%s: not measured\n", qPrintable(file));
            continue;
        }
        const std::optional<QList<QSizeF>> sizes = PdfPages::pageSizes(file);
        ratios << check / ghostscript;
        ghostscriptSum += ghostscript;
        checkSum += check;
        kept += reason ? 1 : 0;
        std::printf("%s: %lld pages, Ghostscript %.2f s, drawing check after it %.2f s, ratio %.3f (%s)\n",
                    qPrintable(file), sizes ? qlonglong(sizes->size()) : -1LL, ghostscript, check, ratios.last(),
                    qPrintable(reason.value_or("drawn alike")));
        if (detail) {
            // Each file's share of the check, one request after another (PAGES=N pages a request, 16 unless told).
            const int pages = qEnvironmentVariableIntValue("PAGES") > 0 ? qEnvironmentVariableIntValue("PAGES") : 16;
            for (const QString &path : {file, output}) {
                QElapsedTimer clock;
                clock.start();
                for (int first = 0; sizes && first < sizes->size(); first += pages)
                    PdfPages::pageCells(path, first, pages, PDFDrawingCheck::dotsPerInch, PDFDrawingCheck::longestSide,
                                        PDFDrawingCheck::cellSide);
                std::printf("  %s drawn in %.2f s, %d pages a request\n", path == file ? "input" : "output",
                            clock.nsecsElapsed() / 1e9, pages);
            }
            printPages(file, output);
        }
        std::fflush(stdout);
    }
    if (ratios.isEmpty())
        return 1;
    std::printf("files %lld, kept %d: ratio check / Ghostscript largest %.3f, median %.3f, of the sums %.3f\n",
                qlonglong(ratios.size()), kept, *std::max_element(ratios.begin(), ratios.end()),
                BenchMeasures::median(ratios), checkSum / ghostscriptSum);
    return 0;
}
