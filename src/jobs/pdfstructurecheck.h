#pragma once

#include "core/failure.h"
#include "platform/pdfstructure.h"
#include "platform/readerstop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <future>
#include <memory>
#include <optional>

// Whether Ghostscript's rewrite of a PDF can stand for it. Ghostscript reads
// what it can of a cut file and writes blank pages for the rest, drops bookmarks,
// links and form fields, lifts restrictions, turns PDF/A into plain PDF and may
// garble a font's text, all with a success: the files decide, never its words.
// An input's own fault is its failure; what a rewrite would lose keeps the
// original, with a reason that says what.
class PDFStructureCheck
{
    Q_DECLARE_TR_FUNCTIONS(PDFStructureCheck)

public:
    // Before Ghostscript: an input that ended its reader (the reason the current
    // ReaderScope kept), a cut input, one whose page tree names pages it lacks, or
    // one that needs a password.
    static std::optional<Failure> inputFailure(const PDFStructure::Facts &input, const QString &inputPath);

    // Before Ghostscript: why no rewrite of the input could stand for it; one that
    // libqpdf cannot read is none the checks could compare.
    static std::optional<QString> inputKeepReason(const PDFStructure::Facts &input, const QString &inputPath);

    // What the output's check reads of the input's text. Begun before
    // Ghostscript runs, it is read beside it, on threads of its own where it can.
    // The readings end early when it goes (a cancel, a failed run): it waits
    // only for them to stop.
    struct InputText
    {
        InputText() = default;
        InputText(InputText &&) = default;
        InputText &operator=(InputText &&) = default;
        ~InputText();

        // How long Ghostscript ran: a reading of text may take that and a small share more.
        qint64 ghostscriptMs = 0;
        QElapsedTimer started;
        std::shared_ptr<std::atomic_bool> stop; // set to end the readings
        // What ended the reader of the drawn text, but for `stop`: written by that
        // reading before its result is ready, and handed to the scope of the thread
        // that began it when this goes (a side thread is in no job's scope).
        std::shared_ptr<std::optional<ReaderStop>> readerStop;
        std::future<std::optional<QList<bool>>> pagesDrawingText;
        std::future<std::optional<QStringList>> pageTexts;
    };
    static InputText beginReadingText(const QString &inputPath);

    // How long a reading of text may take after Ghostscript ran `ghostscriptMs`.
    static qint64 textReadingMs(qint64 ghostscriptMs);

    // After Ghostscript: what the output lost of the input's bookmarks, links,
    // form fields, text or what else it held (below). Blocking: reads the output
    // and waits for `inputText` within its time; text that is not read in time,
    // or not at all, cannot be compared, and keeps the original. A set `cancel` ends the
    // reading early, and the answer then means nothing.
    static std::optional<QString> outputKeepReason(const PDFStructure::Facts &input,
                                                   InputText &inputText,
                                                   const QString &inputPath,
                                                   const QString &outputPath,
                                                   const std::atomic_bool *cancel = nullptr);

    // What `output`, a rewrite of `input`, lost beside pages, bookmarks, links and
    // form fields: attachments, annotations, layers, named destinations, tags, the
    // title or what `lostActions` tells. `file` names the input in the reason.
    static std::optional<QString>
    lostBesideThePages(const PDFStructure::Facts &input, const PDFStructure::Facts &output, const QString &file);

    // What `output` lost of what readers do beyond showing pages: the actions of
    // links, page transitions, how the document opens, its language and scripts.
    static std::optional<QString>
    lostActions(const PDFStructure::Facts &input, const PDFStructure::Facts &output, const QString &file);

    // Gives the output the input's protection; the reason to keep the original
    // when it cannot be given.
    static std::optional<QString>
    restoreProtection(const PDFStructure::Facts &input, const QString &inputPath, const QString &outputPath);
};
