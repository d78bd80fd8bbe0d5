// PDFs and EPUB books that users have, through the real queue: each file named
// on the command line (or every PDF and EPUB under the folders named) is copied
// into a folder of its own and compressed at the default quality into a nested
// folder. Every PDF output is then read with tools other than the program's own
// readers (qpdf, pdftotext): bookmarks, links, form fields, protection and the
// text of each page must be as in the input. Books run with "remove input files"
// on: a saved book's input must be gone to the Trash, any other input must stay
// as it was; with SWEEP_OUTPUTS set, each saved book is copied there under its
// input's name for bench/epubsweep.sh to judge. Files whose name holds ".cut."
// are cut copies: none may give an output. Prints one line a file and the counts
// at the end; exits 1 when something was lost or a cut file was saved. Run it
// with a private home (tests/support/isolate does).
#include "benchqueue.h"
#include "core/toolpathsettings.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QStringList filesUnder(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        if (QFileInfo(path).isFile()) {
            files << path;
            continue;
        }
        QDirIterator it(path, {"*.pdf", "*.PDF", "*.epub", "*.EPUB"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

bool isBook(const QString &path)
{
    return QFileInfo(path).suffix().compare("epub", Qt::CaseInsensitive) == 0;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(300000);
    return process.readAllStandardOutput();
}

struct Parts
{
    int outlines = 0;
    int links = 0;
    int fields = 0;
    QByteArray permissions; // qpdf's account of the encryption, without the passwords' lines
    QStringList pages; // each page's text without white space
};

int outlineItems(const QJsonArray &items)
{
    int count = 0;
    for (const QJsonValue &item : items)
        count += 1 + outlineItems(item.toObject().value("kids").toArray());
    return count;
}

Parts partsOf(const QString &path)
{
    Parts parts;
    const QJsonObject json = QJsonDocument::fromJson(output("qpdf",
                                                            {"--json=1", "--json-key=pages", "--json-key=outlines",
                                                             "--json-key=acroform", "--json-key=objects", path}))
                                 .object();
    const QJsonObject objects = json.value("objects").toObject();
    auto resolved = [&](const QJsonValue &value) {
        return value.isString() && objects.contains(value.toString()) ? objects.value(value.toString()) : value;
    };
    for (const QJsonValue &page : json.value("pages").toArray()) {
        const QJsonObject object = resolved(page.toObject().value("object")).toObject();
        for (const QJsonValue &annotation : resolved(object.value("/Annots")).toArray())
            parts.links += resolved(annotation).toObject().value("/Subtype").toString() == "/Link";
    }
    parts.outlines = outlineItems(json.value("outlines").toArray());
    parts.fields = int(json.value("acroform").toObject().value("fields").toArray().size());
    for (const QByteArray &line : output("qpdf", {"--show-encryption", path}).split('\n')) {
        if (!line.contains("password"))
            parts.permissions += line + '\n';
    }
    for (const QString &page : QString::fromUtf8(output("pdftotext", {"-q", path, "-"})).split('\f'))
        parts.pages << QString(page).remove(QRegularExpression("\\s+"));
    return parts;
}

// Characters of `before` missing from `after`, as a count.
int missing(const QString &before, const QString &after)
{
    QHash<char32_t, int> kept;
    for (const char32_t c : after.toUcs4())
        ++kept[c];
    int lost = 0;
    for (const char32_t c : before.toUcs4()) {
        if (kept.value(c) > 0)
            --kept[c];
        else
            ++lost;
    }
    return lost;
}

struct Counts
{
    int tried = 0;
    int saved = 0;
    int keptOriginal = 0;
    int failed = 0;
    int cutSaved = 0;
    int bookmarksLost = 0;
    int linksLost = 0;
    int fieldsLost = 0;
    int protectionLost = 0;
    int textLost = 0; // a page missing more than 2 % of its characters
    int textChanged = 0; // a page with any character missing
    int inputsLost = 0; // an input gone or changed without a saved output
};

QString compare(const QString &input, const QString &result, Counts &counts)
{
    const Parts before = partsOf(input);
    const Parts after = partsOf(result);
    QStringList lost;
    if (after.outlines < before.outlines)
        lost << QString("bookmarks %1 -> %2").arg(before.outlines).arg(after.outlines), ++counts.bookmarksLost;
    if (after.links < before.links)
        lost << QString("links %1 -> %2").arg(before.links).arg(after.links), ++counts.linksLost;
    if (after.fields < before.fields)
        lost << QString("fields %1 -> %2").arg(before.fields).arg(after.fields), ++counts.fieldsLost;
    if (after.permissions != before.permissions)
        lost << "protection", ++counts.protectionLost;
    int worst = 0;
    int changed = 0;
    for (int page = 0; page < std::min(before.pages.size(), after.pages.size()); ++page) {
        const int gone = missing(before.pages.at(page), after.pages.at(page));
        changed += gone > 0;
        if (gone > 3 && gone > 0.02 * before.pages.at(page).size())
            worst = std::max(worst, page + 1);
    }
    if (worst)
        lost << QString("text of page %1").arg(worst), ++counts.textLost;
    if (changed)
        ++counts.textChanged;
    return lost.isEmpty() ? QString("saved (%1 pages with a character changed)").arg(changed)
                          : "LOST " + lost.join(", ");
}

// With "remove input files" on, the input goes to the Trash only beside a saved
// output; else it stays, byte for byte. Empty when that holds.
QString inputCheck(const QString &source, const QString &input, bool saved, Counts &counts)
{
    if (saved && QFileInfo::exists(input))
        return "; INPUT NOT REMOVED";
    if (!saved && bytesOf(input) != bytesOf(source))
        return ++counts.inputsLost, "; INPUT LOST";
    return {};
}

// A saved book goes where the sweep script judges it.
void handOver(const QString &source, const QString &output)
{
    const QString folder = qEnvironmentVariable("SWEEP_OUTPUTS");
    if (!folder.isEmpty())
        QFile::copy(output, QDir(folder).filePath(QFileInfo(source).fileName()));
}

void runOne(const QString &source, Counts &counts)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QFileInfo(source).fileName());
    if (!QFile::copy(source, input))
        return;
    const bool book = isBook(source);
    Defaults defaults(dir.filePath("settings.conf"));
    ToolPathSettings::ghostscriptPath.setValue(defaults, QStandardPaths::findExecutable("gs"));
    JobManager manager(defaults);
    const OutputType type = book ? OutputType(OutputType::EpubCompress {}) : OutputType(OutputType::PdfCompress {});
    const JobPtr job
        = Job::create(QUrl::fromLocalFile(input), type, OutputFolder::nested, QString(), QString(), QString(), book);
    manager.setJobs({job});
    if (!BenchQueue::runToEnd(manager))
        return;
    ++counts.tried;
    const bool cut = QFileInfo(source).fileName().contains(".cut.");
    QString verdict;
    if (const std::optional<Failure> failure = job->failure()) {
        ++counts.failed;
        verdict = QString("failed (kind %1): %2").arg(int(failure->kind)).arg(failure->text);
    } else if (job->keptOriginal()) {
        ++counts.keptOriginal;
        verdict = "kept: " + job->keepOriginalReason().value_or("did not get smaller");
    } else {
        ++counts.saved;
        counts.cutSaved += cut;
        const QString output = job->outputFileURL().toLocalFile();
        verdict = cut ? "CUT FILE SAVED; " : QString();
        if (book)
            handOver(source, output), verdict += "saved";
        else
            verdict += compare(input, output, counts);
    }
    if (book)
        verdict += inputCheck(source, input, !job->failure() && !job->keptOriginal(), counts);
    std::printf("%s: %s\n", qPrintable(source), qPrintable(verdict));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    Counts counts;
    for (const QString &file : filesUnder(app.arguments().mid(1)))
        runOne(file, counts);
    std::printf("files %d: saved %d, original kept %d, failed %d; lost: bookmarks %d, links %d, fields %d, "
                "protection %d, text %d, inputs %d; cut files saved %d; saved files with any character of a page "
                "changed %d\n",
                counts.tried, counts.saved, counts.keptOriginal, counts.failed, counts.bookmarksLost, counts.linksLost,
                counts.fieldsLost, counts.protectionLost, counts.textLost, counts.inputsLost, counts.cutSaved,
                counts.textChanged);
    const int lost = counts.bookmarksLost + counts.linksLost + counts.fieldsLost + counts.protectionLost
        + counts.textLost + counts.inputsLost + counts.cutSaved;
    return lost == 0 ? 0 : 1;
}
