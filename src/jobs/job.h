#pragma once

#include "core/failure.h"
#include "core/fileidentity.h"
#include "jobs/outputfolder.h"
#include "jobs/outputtype.h"
#include "jobs/transparentstill.h"

#include <QDateTime>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>

// The key by which taken output names are compared: the cleaned path (links not
// resolved) without a trailing "/", NFC-normalised and lower-cased, so two paths
// that differ only in letter case are the same name.
QString reservedPathKey(const QString &path);
QString reservedPathKey(const QUrl &url);

// One unit of work: one input file, what to make of it and where the result
// goes. The constructor settles the output folder, name and extension once, and
// holds the chosen output path reserved until the job has been processed (its
// time is recorded) or is gone, so that two jobs of a batch never plan the same
// output (a.png and a.jpg both to WebP give "a.webp" and "a 1.webp"). After
// that the file on disk, or its absence, decides whether the name is taken.
//
// Shared by the queue's worker thread, the views and AI renaming through
// std::shared_ptr: the fields that change after construction are guarded by
// m_mutex and read and written through the accessors; the rest is fixed at
// construction. All URLs are local file URLs.
class Job
{
public:
    // Cheap enough for the UI thread: reads the input's size and dates and looks
    // for a free output name; the folder and any converted copy are made by
    // prepareForRun() on the worker.
    //
    // Names from outside are one path component: "/" and NUL in `fileName`,
    // `nestedFolderName` and the expanded template become "_", and "." or ".."
    // are not used as names, so the output always lands in the chosen folder.
    // `customOutputFolder` is an absolute path; empty or relative writes next to
    // the input. `reservedPaths` holds the reservedPathKey of outputs another part
    // of the same action has promised (a mirror plan).
    Job(const QUrl &inputFileURL,
        const OutputType &outputType,
        OutputFolder outputFolder,
        const QString &customOutputFolder,
        const QString &nestedFolderName,
        const QString &fileNameFormat,
        bool removeInputFile,
        const std::optional<QString> &fileName = std::nullopt,
        const std::optional<QUrl> &mirrorOutputDirectory = std::nullopt,
        const QSet<QString> &reservedPaths = {});

    // Removes a converted copy that is still the input.
    ~Job();

    // An input reached through a link of ForeignName's (its name is no UTF-8) is
    // written next to the file it stands for, under the link's name; once the
    // output is final, this gives it the input's own name bytes in place of the
    // link's, and the output is reached through a link from then on. Nothing for
    // other inputs, or when the output is not the job's own.
    void giveOutputInputsNameBytes();

    Job(const Job &) = delete;
    Job &operator=(const Job &) = delete;

    template<typename... Args> static std::shared_ptr<Job> create(Args &&...args)
    {
        return std::make_shared<Job>(std::forward<Args>(args)...);
    }

    // The worker's first step of the job (blocking): makes the output folder and
    // converts a DNG/HEIC input of image work to a temporary JPEG copy in the
    // private temporary folder, which then is the input. An image whose
    // transparency is in use and which "Same as input" would make a JPEG is
    // planned in a format that keeps it (TransparentStill) and said in the log.
    // A picture that "Same as input" would make a JPEG and whose transparency
    // cannot be told, because it does not decode, keeps the decoder's reason
    // (undecodedInput): it is never flattened.
    void prepareForRun();
    // Deletes the converted copy (and its private folder once empty) and makes the
    // user's file the input again; nothing when the input is the user's file.
    void discardConvertedCopy();

    // --- Fixed at construction.
    QUuid id() const { return m_id; }
    // Size of the original input at creation.
    std::optional<qint64> inputFileSize() const { return m_inputFileSize; }
    bool removeInputFile() const { return m_removeInputFile; }
    std::optional<QDateTime> inputFileCreationDate() const { return m_inputFileCreationDate; }
    std::optional<QDateTime> inputFileModificationDate() const { return m_inputFileModificationDate; }
    std::optional<QUrl> mirrorOutputDirectory() const { return m_mirrorOutputDirectory; }
    bool allowsKeepOriginal() const { return m_allowsKeepOriginal; }
    // The output name without extension and counter.
    QString outputBaseName() const { return m_outputBaseName; }

    // --- Changed while the job runs and after; each access takes m_mutex.
    // The planned output before a free name was looked for.
    QUrl targetOutputURL() const;
    // The output as created, after the free-name step.
    QUrl originalOutputURL() const;
    OutputType outputType() const;
    void setOutputType(const OutputType &outputType);
    // The file to read; the temporary JPEG copy of a converted DNG/HEIC input.
    QUrl inputFileURL() const;
    void setInputFileURL(const QUrl &url);
    QUrl outputFileURL() const;
    void setOutputFileURL(const QUrl &url);
    // Renames the output file to `path` unless a file is there or another job has
    // planned that name; checked and renamed under the planned-paths lock, so no
    // job built meanwhile can pick it. Whether the output moved.
    bool moveOutputTo(const QString &path);
    // A fresh hidden name in the output's folder, with the output's extension, for
    // the tools to write to: the planned name is taken only by commitOutput.
    QString partialOutputPath() const;
    // Moves the finished file at `partial` to the output name without replacing
    // anything: a file that took the name after it was planned stays, and the
    // output takes the next free "name N.ext". False with the reason when it
    // could not be moved at all.
    bool commitOutput(const QString &partial, QString *errorDescription = nullptr);
    // Whether the output file is this job's own: written by it, not merely planned.
    bool outputWritten() const;
    // Whether a living job (or mirror plan) will write to `path`.
    static bool isPlannedOutput(const QString &path);
    // Why the job failed; absent means success.
    std::optional<Failure> failure() const;
    void setFailure(const std::optional<Failure> &failure);
    // The failure's text, shown verbatim.
    std::optional<QString> error() const;
    bool targetSizeNotMet() const;
    void setTargetSizeNotMet(bool value);
    double totalTime() const;
    // Recorded by the queue once the job has been processed: releases the
    // planned output name.
    void setTotalTime(double seconds);
    QString status() const;
    void setStatus(const QString &status);
    bool isAIRenaming() const;
    void setAIRenaming(bool value);
    std::optional<QString> aiRenamedName() const;
    void setAIRenamedName(const std::optional<QString> &name);
    std::optional<QString> aiRenamingError() const;
    void setAIRenamingError(const std::optional<QString> &error);
    // Why the image route cannot take the input, found by prepareForRun(): its
    // transparency is unknown to the decoder, and a tool would flatten it.
    std::optional<Failure> undecodedInput() const;
    // The original input while inputFileURL points at its temporary JPEG copy.
    std::optional<QUrl> tmpInputFileURL() const;
    void setTmpInputFileURL(const std::optional<QUrl> &url);
    std::optional<QUrl> resizedPNGTempURL() const;
    void setResizedPNGTempURL(const std::optional<QUrl> &url);
    // What Ghostscript reads in place of the PDF input: a copy of it whose outline
    // no longer comes back to itself. Set by the PDF route around the run.
    std::optional<QUrl> ghostscriptInputURL() const;
    void setGhostscriptInputURL(const std::optional<QUrl> &url);
    bool copyOutputToClipboardOnFinish() const;
    void setCopyOutputToClipboardOnFinish(bool value);
    bool keptOriginal() const;
    void setKeptOriginal(bool value);
    // Whether the progress published last for the job is that of a run one
    // quality step lower. Set on the main thread with each value, so that what
    // a view shows of the two never parts.
    bool progressIsRetry() const;
    void setProgressIsRetry(bool value);
    // Why the original has to stand as the result, whatever the sizes: an output
    // that would lose what the input holds (the frames of an animation) is not
    // made. Set by the processing; absent for an ordinary job.
    std::optional<QString> keepOriginalReason() const;
    void setKeepOriginalReason(const std::optional<QString> &reason);
    // The user's input file as it was when the job started on it: one put in its
    // place meanwhile is not the file to move to the Trash.
    std::optional<FileIdentity> inputIdentity() const;
    void setInputIdentity(const std::optional<FileIdentity> &identity);
    // Set just before the input goes to the Trash: from then on the output may be
    // the only copy, and a cancel leaves it alone.
    bool inputMovedToTrash() const;
    void setInputMovedToTrash(bool value);

    // --- Derived.
    // The kept original is the input itself.
    bool isOutputSameAsInput() const;
    // "35%" when the output exists and is smaller than the input; read from disk.
    std::optional<QString> reductionPercentText() const;
    bool isTransportStreamInput() const;

private:
    // Reserves the first free "name[ N].extension" in the folder and gives its path.
    QString reserveFreeName(const QString &folder,
                            const QString &name,
                            const QString &extension,
                            const QSet<QString> &reservedPaths);
    void releasePlannedOutput();
    // Plans the output anew under the same name with another extension.
    void replanOutput(const QString &extension);
    // Whether the output planned is a JPEG that "Same as input" chose for an image.
    bool sameFormatMadeJPEG() const;
    // Writes the transparent input at `input` as `plan` says, and says so in the log.
    void keepTransparency(const TransparentStill::Plan &plan, const QString &input);

    // Fixed at construction.
    QUuid m_id;
    std::optional<qint64> m_inputFileSize;
    bool m_removeInputFile = false;
    std::optional<QDateTime> m_inputFileCreationDate;
    std::optional<QDateTime> m_inputFileModificationDate;
    std::optional<QUrl> m_mirrorOutputDirectory;
    bool m_allowsKeepOriginal = false;
    QString m_outputBaseName;
    QString m_reservedKey; // guarded by the planned-paths lock; empty once released

    mutable QMutex m_mutex; // guards every field below: the run loop, the views and AI renaming share the job
    OutputType m_outputType;
    QUrl m_targetOutputURL;
    QUrl m_originalOutputURL;
    QUrl m_inputFileURL;
    QUrl m_outputFileURL;
    std::optional<Failure> m_failure;
    bool m_targetSizeNotMet = false;
    double m_totalTime = 0;
    QString m_status;
    bool m_isAIRenaming = false;
    std::optional<QString> m_aiRenamedName;
    std::optional<QString> m_aiRenamingError;
    std::optional<QUrl> m_tmpInputFileURL;
    std::optional<Failure> m_undecodedInput;
    std::optional<QUrl> m_resizedPNGTempURL;
    std::optional<QUrl> m_ghostscriptInputURL;
    bool m_copyOutputToClipboardOnFinish = false;
    bool m_keptOriginal = false;
    bool m_progressIsRetry = false;
    std::optional<QString> m_keepOriginalReason;
    std::optional<FileIdentity> m_inputIdentity;
    bool m_inputMovedToTrash = false;
    bool m_outputWritten = false;
    // The input's own name bytes and the name its link shows, for an input whose name is no UTF-8.
    QByteArray m_foreignNameBytes;
    QString m_foreignShownName;
};

using JobPtr = std::shared_ptr<Job>;
