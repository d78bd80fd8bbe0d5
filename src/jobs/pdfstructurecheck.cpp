#include "jobs/pdfstructurecheck.h"

#include "core/pdftextlayer.h"
#include "jobs/failurecause.h"
#include "platform/readerscope.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <chrono>
#include <future>

namespace {

QString name(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Started on a thread of its own where one can be had, else run when its result
// is asked for. The readings of a check are independent, and the text is read by
// other programs: side by side they cost about the longest of them.
template<typename Work> auto beside(Work work)
{
    return std::async(std::launch::async | std::launch::deferred, std::move(work));
}

// The first page that draws text in the input and none in the output. This
// holds where a viewer reads no text of the input at all: a page whose
// dictionary it cannot parse, which Ghostscript then writes blank.
std::optional<int> firstPageLosingDrawnText(const std::optional<QList<bool>> &before,
                                            const std::optional<QList<bool>> &after)
{
    if (!before || !after || before->size() != after->size())
        return std::nullopt;
    for (int page = 0; page < before->size(); ++page) {
        if (before->at(page) && !after->at(page))
            return page;
    }
    return std::nullopt;
}

// Whether `future` is ready within `deadline`; a cancel or the deadline's end
// sets `stop`, which ends its reading soon after.
template<typename T>
bool readyWithin(std::future<T> &future,
                 const QDeadlineTimer &deadline,
                 const std::atomic_bool *cancel,
                 std::atomic_bool &stop)
{
    constexpr std::chrono::milliseconds kPoll(50);
    for (;;) {
        // Deferred: no thread could be had, and it runs when asked for.
        if (future.wait_for(kPoll) != std::future_status::timeout)
            return true;
        if ((cancel && cancel->load()) || deadline.hasExpired()) {
            stop = true;
            return false;
        }
    }
}

// The drawn text's reading ended a reader: the job of the thread that began it
// fails with that reason. Only once that reading is over.
void handOverReaderStop(const PDFStructureCheck::InputText &inputText)
{
    ReaderScope *scope = ReaderScope::current();
    if (scope && inputText.readerStop && *inputText.readerStop)
        scope->recordStop(**inputText.readerStop);
}

// The text of each page of the input; where pdftotext cannot read the file (a
// damaged cross-reference section it does not rebuild), that of a copy libqpdf
// writes of it as it reads it: the pages the structure check counted, and what
// Ghostscript's rewrite is then compared with. Its outline, made a tree on the
// way, is no part of the text.
std::optional<QStringList> pageTextsOrRepaired(const QString &inputPath, const std::atomic_bool *stop)
{
    if (std::optional<QStringList> texts = PDFTextLayer::pageTexts(inputPath, stop))
        return texts;
    if (stop->load())
        return std::nullopt;
    QTemporaryFile repaired(QDir::temp().filePath(QStringLiteral("tidalbyte-repaired-XXXXXX.pdf")));
    if (!repaired.open())
        return std::nullopt;
    repaired.close();
    // A side thread is in no job's scope: a reader this ends leaves the text unread.
    const ReaderScope scope(stop);
    QString error;
    if (!PDFStructure::writeWithOutlineTree(inputPath, repaired.fileName(), stop, &error)) {
        qInfo("Warning: the text of \"%s\" could not be read, nor a copy of it written: %s", qPrintable(inputPath),
              qPrintable(error));
        return std::nullopt;
    }
    return PDFTextLayer::pageTexts(repaired.fileName(), stop);
}

struct TextComparison
{
    std::optional<int> firstPageLosingWords; // by the text search reads
    std::optional<int> firstPageLosingDrawnText; // by what the content shows, whatever a viewer reads of it
    bool ranOut = false; // a reading did not end in its time: nothing was compared
    bool unread = false; // pdftotext read no text of one of them: nothing was compared
};

TextComparison
compareText(PDFStructureCheck::InputText &inputText, const QString &outputPath, const std::atomic_bool *cancel)
{
    const qint64 allowed = PDFStructureCheck::textReadingMs(inputText.ghostscriptMs);
    const QDeadlineTimer outputDeadline(allowed);
    const QDeadlineTimer inputDeadline(std::max<qint64>(0, allowed - inputText.started.elapsed()));
    const auto stopAfter = std::make_shared<std::atomic_bool>(false);
    auto textAfter = beside([outputPath, stopAfter] { return PDFTextLayer::pageTexts(outputPath, stopAfter.get()); });
    auto drawnAfter
        = beside([outputPath, stopAfter] { return PDFStructure::pagesDrawingText(outputPath, stopAfter.get()); });
    if (!readyWithin(inputText.pagesDrawingText, inputDeadline, cancel, *inputText.stop)
        || !readyWithin(inputText.pageTexts, inputDeadline, cancel, *inputText.stop)
        || !readyWithin(drawnAfter, outputDeadline, cancel, *stopAfter)
        || !readyWithin(textAfter, outputDeadline, cancel, *stopAfter)) {
        *inputText.stop = true;
        *stopAfter = true;
        TextComparison ranOut;
        ranOut.ranOut = true;
        return ranOut;
    }
    TextComparison comparison;
    comparison.firstPageLosingDrawnText = firstPageLosingDrawnText(inputText.pagesDrawingText.get(), drawnAfter.get());
    const std::optional<QStringList> had = inputText.pageTexts.get();
    const std::optional<QStringList> kept = textAfter.get();
    if (had && kept)
        comparison.firstPageLosingWords = PDFTextLayer::firstPageLosingText(*had, *kept);
    else
        comparison.unread = true;
    return comparison;
}

// The subtypes of annotations other than links of which the output holds fewer.
QStringList lostAnnotations(const PDFStructure::Facts &input, const PDFStructure::Facts &output)
{
    QStringList lost;
    for (auto kind = input.annotations.cbegin(); kind != input.annotations.cend(); ++kind) {
        if (kind.key() != QLatin1String("Link") && output.annotations.value(kind.key()) < kind.value())
            lost << (kind.key().isEmpty() ? QStringLiteral("?") : kind.key());
    }
    return lost;
}

// Whether some count of `output` falls short of the same count of `input`.
bool fewerOfAny(const QMap<QString, int> &input, const QMap<QString, int> &output)
{
    for (auto each = input.cbegin(); each != input.cend(); ++each) {
        if (output.value(each.key()) < each.value())
            return true;
    }
    return false;
}

// The names of the input's link actions of which the output holds fewer, and
// the pages that fewer of the output's links go to. A link goes to its page
// however it says it: Ghostscript writes "FirstPage" as a destination.
QStringList lostLinkActions(const PDFStructure::Facts &input, const PDFStructure::Facts &output)
{
    QStringList lost;
    for (auto name = input.namedActions.cbegin(); name != input.namedActions.cend(); ++name) {
        if (output.namedActions.value(name.key()) < name.value())
            lost << name.key();
    }
    for (auto page = input.linksToPages.cbegin(); page != input.linksToPages.cend(); ++page) {
        if (output.linksToPages.value(page.key()) < page.value())
            lost << PDFStructureCheck::tr("going to page %1").arg(page.key());
    }
    return lost;
}

// The catalogue's entries on how the document opens that read otherwise in the output.
QStringList changedOpening(const PDFStructure::Facts &input, const PDFStructure::Facts &output)
{
    QStringList changed;
    for (auto entry = input.opening.cbegin(); entry != input.opening.cend(); ++entry) {
        if (entry.key() != QLatin1String("Lang") && output.opening.value(entry.key()) != entry.value())
            changed << entry.key();
    }
    return changed;
}

} // namespace

std::optional<QString>
PDFStructureCheck::lostActions(const PDFStructure::Facts &input, const PDFStructure::Facts &output, const QString &file)
{
    if (const QStringList lost = lostLinkActions(input, output); !lost.isEmpty())
        return tr("Compressing “%1” would lose what its links do (%2), so the original was kept")
            .arg(file, lost.join(QStringLiteral(", ")));
    for (auto page = input.transitions.cbegin(); page != input.transitions.cend(); ++page) {
        if (output.transitions.value(page.key()) != page.value())
            return tr("Compressing “%1” would lose its page transitions, so the original was kept").arg(file);
    }
    if (const QStringList changed = changedOpening(input, output); !changed.isEmpty())
        return tr("Compressing “%1” would change how it opens (%2), so the original was kept")
            .arg(file, changed.join(QStringLiteral(", ")));
    if (const QString language = input.opening.value(QStringLiteral("Lang"));
        !language.isEmpty() && output.opening.value(QStringLiteral("Lang")) != language)
        return tr("Compressing “%1” would lose the language it states, which screen readers use, so the original "
                  "was kept")
            .arg(file);
    if (output.documentScripts < input.documentScripts)
        return tr("Compressing “%1” would lose its document scripts, so the original was kept").arg(file);
    return std::nullopt;
}

std::optional<QString> PDFStructureCheck::lostBesideThePages(const PDFStructure::Facts &input,
                                                             const PDFStructure::Facts &output,
                                                             const QString &file)
{
    if (output.embeddedFiles < input.embeddedFiles || fewerOfAny(input.attachedFiles, output.attachedFiles))
        return tr("Compressing “%1” would lose its attached files, so the original was kept").arg(file);
    if (const QStringList lost = lostAnnotations(input, output); !lost.isEmpty())
        return tr("Compressing “%1” would lose its annotations (%2), so the original was kept")
            .arg(file, lost.join(QStringLiteral(", ")));
    if (output.layers < input.layers)
        return tr("Compressing “%1” would lose its layers, so the original was kept").arg(file);
    if (output.namedDestinations < input.namedDestinations)
        return tr("Compressing “%1” would lose the named places that links into it use, so the original was kept")
            .arg(file);
    if (output.structureElements < input.structureElements)
        return tr("Compressing “%1” would lose the tags that screen readers follow, so the original was kept")
            .arg(file);
    if (!input.xmpTitle.isEmpty() && output.xmpTitle != input.xmpTitle)
        return tr("Compressing “%1” would change its title, so the original was kept").arg(file);
    return lostActions(input, output, file);
}

std::optional<Failure> PDFStructureCheck::inputFailure(const PDFStructure::Facts &input, const QString &inputPath)
{
    // Nothing of a file that ended its reader was read.
    if (input.access == PDFStructure::Access::unreadable) {
        const ReaderScope *scope = ReaderScope::current();
        if (scope && scope->stop() && scope->stop()->path == inputPath)
            return FailureCause::ofReaderStop(*scope->stop());
    }
    // A locked file is whole: its password is the only thing missing.
    if (input.access == PDFStructure::Access::needsPassword)
        return Failure {FailureKind::needsPassword,
                        tr("“%1” needs a password to be opened, so it cannot be compressed").arg(name(inputPath))};
    if (input.cut)
        return Failure {
            FailureKind::damaged,
            tr("“%1” cannot be read as a whole PDF: the file ends before its structure does").arg(name(inputPath))};
    // Ghostscript skips such a page and counts the rest as whole: its count cannot stand in.
    if (input.lacksPages)
        return Failure {FailureKind::damaged,
                        tr("“%1” cannot be read as a whole PDF: its page tree names pages the file does not hold")
                            .arg(name(inputPath))};
    return std::nullopt;
}

std::optional<QString> PDFStructureCheck::inputKeepReason(const PDFStructure::Facts &input, const QString &inputPath)
{
    if (!PDFTextLayer::canRead())
        return tr("pdftotext (poppler-utils) is not installed, so the text of “%1” that search and copy find could not "
                  "be compared with a compressed file, and the original was kept")
            .arg(name(inputPath));
    // Ghostscript rebuilds what it can of a file the checks cannot read and calls
    // it done: nothing of what it wrote could be compared with the input.
    if (input.access == PDFStructure::Access::unreadable)
        return tr("“%1” could not be read whole, so what compressing it would lose could not be checked, and the "
                  "original was kept")
            .arg(name(inputPath));
    // Ghostscript writes PDF/A only with an output profile of its own, and then changes
    // colours and fonts: a rewrite would claim what it is not, or no longer be PDF/A.
    if (input.claimsPDFA)
        return tr("“%1” is a PDF/A document, and compressing it would make it a plain PDF, so the original was kept")
            .arg(name(inputPath));
    return std::nullopt;
}

PDFStructureCheck::InputText::~InputText()
{
    // The futures, which go after this, wait for their readings to end.
    if (stop)
        *stop = true;
    // The comparison that took its result is over by now (on a thread of its own);
    // one not taken is waited for here, unless deferred and so never run.
    if (pagesDrawingText.valid()
        && pagesDrawingText.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        pagesDrawingText.wait();
    // This runs on the job's thread, in its scope.
    handOverReaderStop(*this);
}

PDFStructureCheck::InputText PDFStructureCheck::beginReadingText(const QString &inputPath)
{
    InputText text;
    text.started.start();
    text.stop = std::make_shared<std::atomic_bool>(false);
    const std::shared_ptr<std::atomic_bool> stop = text.stop;
    text.readerStop = std::make_shared<std::optional<ReaderStop>>();
    text.pagesDrawingText = beside([inputPath, stop, readerStop = text.readerStop] {
        const ReaderScope scope(stop.get());
        std::optional<QList<bool>> drawing = PDFStructure::pagesDrawingText(inputPath, stop.get());
        // Its own stop (a cancel, a reading out of time) is the check's to judge.
        if (scope.stop() && scope.stop()->reason != ReaderStop::Reason::cancelled)
            *readerStop = scope.stop();
        return drawing;
    });
    text.pageTexts = beside([inputPath, stop] { return pageTextsOrRepaired(inputPath, stop.get()); });
    return text;
}

qint64 PDFStructureCheck::textReadingMs(qint64 ghostscriptMs)
{
    // A quarter more than Ghostscript took, and time for a reader to start on a small file.
    constexpr qint64 kLeastMs = 2000;
    return ghostscriptMs + ghostscriptMs / 4 + kLeastMs;
}

std::optional<QString> PDFStructureCheck::outputKeepReason(const PDFStructure::Facts &input,
                                                           InputText &inputText,
                                                           const QString &inputPath,
                                                           const QString &outputPath,
                                                           const std::atomic_bool *cancel)
{
    const QString file = name(inputPath);
    auto lostText = beside([&] { return compareText(inputText, outputPath, cancel); });
    const PDFStructure::Facts output = PDFStructure::read(outputPath, cancel);
    if (input.access == PDFStructure::Access::open) {
        if (output.formFields < input.formFields)
            return tr("Compressing “%1” would lose its form fields, so the original was kept").arg(file);
        if (output.outlineItems < input.outlineItems)
            return tr("Compressing “%1” would lose its bookmarks, so the original was kept").arg(file);
        if (output.linkAnnotations < input.linkAnnotations)
            return tr("Compressing “%1” would lose its links, so the original was kept").arg(file);
    }
    const TextComparison text = lostText.get();
    if (text.ranOut)
        return tr("The text of “%1” that search and copy find took too long to read to be compared with the "
                  "compressed file, so the original was kept")
            .arg(file);
    if (text.unread)
        return tr("The text of “%1” that search and copy find could not be read to be compared with the "
                  "compressed file, so the original was kept")
            .arg(file);
    const auto lostTextOf = [&](int page) {
        return tr("Compressing “%1” would lose text of page %2 that search and copy find, so the original was "
                  "kept")
            .arg(file)
            .arg(page + 1);
    };
    if (const std::optional<int> page = text.firstPageLosingWords)
        return lostTextOf(*page);
    // Text that layers off at opening show is no text search finds: Ghostscript
    // drops it with the layers, and the layers are what is lost.
    if (input.access == PDFStructure::Access::open && output.layers < input.layers)
        return tr("Compressing “%1” would lose its layers, so the original was kept").arg(file);
    if (const std::optional<int> page = text.firstPageLosingDrawnText)
        return lostTextOf(*page);
    // After the text: a page written blank also loses the annotations drawn on it.
    if (input.access == PDFStructure::Access::open)
        return lostBesideThePages(input, output, file);
    return std::nullopt;
}

std::optional<QString> PDFStructureCheck::restoreProtection(const PDFStructure::Facts &input,
                                                            const QString &inputPath,
                                                            const QString &outputPath)
{
    if (!input.encrypted)
        return std::nullopt;
    QString error;
    if (PDFStructure::copyEncryption(inputPath, outputPath, &error)) {
        const PDFStructure::Facts output = PDFStructure::read(outputPath);
        if (output.access == PDFStructure::Access::open && output.encrypted && output.permissions == input.permissions)
            return std::nullopt;
        error = QStringLiteral("the output's permissions differ");
    }
    qInfo("Warning: the protection of \"%s\" could not be given to its output: %s", qPrintable(inputPath),
          qPrintable(error));
    return tr("Compressing “%1” would lift its restrictions on printing, copying or changing it, so the original "
              "was kept")
        .arg(name(inputPath));
}
