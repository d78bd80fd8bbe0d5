#include "jobs/jobfileoperations.h"

#include "core/filehelpers.h"
#include "core/inputreadability.h"
#include "core/liststorage.h"
#include "jobs/job.h"
#include "jobs/jobsettings.h"
#include "jobs/outputregistry.h"
#include "jobs/outputrenamer.h"
#include "jobs/runcontext.h"
#include "platform/defaults.h"
#include "platform/fileattributes.h"
#include "platform/filedates.h"
#include "platform/foreignname.h"
#include "platform/trash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

static QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

static bool sameStandardPath(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

static QPair<QString, QString> splitExtension(const QString &name)
{
    const int dot = name.lastIndexOf('.');
    if (dot <= 0)
        return {name, QString()};
    return {name.left(dot), name.mid(dot + 1)};
}

bool JobFileOperations::isSameResolvedPath(const QString &a, const QString &b)
{
    return resolved(a) == resolved(b);
}

void JobFileOperations::copyFinderTags(Job &job)
{
    // The user's file, not the converted copy of a HEIC or DNG.
    const QString input = job.tmpInputFileURL().value_or(job.inputFileURL()).toLocalFile();
    if (!QFileInfo::exists(input) || !QFileInfo::exists(job.outputFileURL().toLocalFile()))
        return;
    FileAttributes::setTags(job.outputFileURL().toLocalFile(), FileAttributes::tags(input));
}

void JobFileOperations::finalizeJobFiles(Job &job)
{
    if (const std::optional<QUrl> resizedPng = job.resizedPNGTempURL()) {
        QFile::remove(resizedPng->toLocalFile());
        job.setResizedPNGTempURL(std::nullopt);
    }
    job.discardConvertedCopy();

    keepOriginalIfNotSmaller(job);

    const std::optional<qint64> outputSize = fileSize(job.outputFileURL().toLocalFile());
    if (!job.removeInputFile() || job.keptOriginal() || !outputSize || *outputSize <= 0 || job.error())
        return;
    // Never trash the file that is now the output.
    if (isSameResolvedPath(job.inputFileURL().toLocalFile(), job.outputFileURL().toLocalFile()))
        return;
    const QString input = job.inputFileURL().toLocalFile();
    const std::optional<FileIdentity> now = FileIdentity::of(input);
    if (job.inputIdentity() && !(now && now->unchangedSince(*job.inputIdentity()))) {
        qInfo("Warning: \"%s\" was kept: it was changed, or another file took its place, while it was compressed",
              qPrintable(input));
        return;
    }
    // Reached through a link of ours: the Trash would take the link, and the file has no
    // name the Trash's record could give back.
    if (ForeignName::isLinked(input)) {
        qInfo("Warning: \"%s\" was kept: its path is not UTF-8, and only files whose paths are go to the Trash",
              qPrintable(input));
        return;
    }
    // Marked first: a cancel between the two steps must not take the only copy left.
    job.setInputMovedToTrash(true);
    QString reason;
    if (!Trash::moveToTrash(input, &reason)) {
        job.setInputMovedToTrash(false);
        qInfo("Warning: \"%s\" was kept: %s", qPrintable(input), qPrintable(reason));
        return;
    }
    // The planned name is free now, unless a job still waiting has claimed it.
    const QString target = job.targetOutputURL().toLocalFile();
    if (target != job.outputFileURL().toLocalFile())
        job.moveOutputTo(target);
}

void JobFileOperations::keepOriginalIfNotSmaller(Job &job)
{
    // An output that would have lost part of the input was never made: the
    // original is the result, whatever the output format or the sizes.
    const bool forced = !job.error() && job.keepOriginalReason().has_value();
    if (!job.allowsKeepOriginal() && !forced)
        return;
    // Naming the input's own format keeps an original that did not shrink, but a
    // file whose content is another format than its name says is no such original.
    if (!forced && !job.outputType().allowsKeepOriginal()
        && InputReadability::contentContradictsName(job.inputFileURL().toLocalFile()))
        return;
    const qint64 out = fileSize(job.outputFileURL().toLocalFile()).value_or(0);
    const qint64 in = job.inputFileSize().value_or(0);
    const bool mirrored = job.mirrorOutputDirectory().has_value();
    const bool applies = forced
        || (mirrored ? (job.error() || out == 0 || out >= in) : (!job.error() && in > 0 && out > 0 && out >= in));
    if (!applies)
        return;
    const QString input = job.inputFileURL().toLocalFile();
    if (!QFileInfo(input).isFile())
        return;
    // The input itself is never removed here, whatever the output's name; nor,
    // after a failure or for a forced keep, a file that took the planned name of
    // an output never written.
    if ((job.outputWritten() || (!job.error() && !forced))
        && !isSameResolvedPath(job.outputFileURL().toLocalFile(), input))
        QFile::remove(job.outputFileURL().toLocalFile());
    const QString folder = QFileInfo(job.outputFileURL().toLocalFile()).absolutePath();
    // An input reached through a link of ours lies in the folder the link stands for.
    const std::optional<ForeignName::Original> foreign = ForeignName::original(input);
    const QString inputFolder = foreign ? foreign->folder : QFileInfo(input).absolutePath();

    if (!mirrored && isSameResolvedPath(folder, inputFolder)) {
        // keptOriginal first: a cancel that reads the output between the two
        // steps must see that the output is the user's file.
        job.setKeptOriginal(true);
        job.setOutputFileURL(QUrl::fromLocalFile(input));
        return;
    }

    // The planned name without its last extension, with the input's extension as written.
    const QString base = splitExtension(QFileInfo(job.targetOutputURL().toLocalFile()).fileName()).first;
    const QString extension = splitExtension(QFileInfo(input).fileName()).second;
    auto candidateName = [&](int n) {
        const QString number = n == 0 ? QString() : ' ' + QString::number(n);
        return fittedFileName(base, extension.isEmpty() ? number : number + '.' + extension);
    };
    if (!QDir().mkpath(folder)) {
        if (!job.error())
            job.setFailure(Failure {
                FailureKind::notSaved,
                QCoreApplication::translate("JobFileOperations", "The folder “%1” could not be created").arg(folder)});
        return;
    }
    QString reason;
    const std::optional<QString> copy = OutputRegistry::shared().copyIn(input, folder, candidateName, &reason);
    if (!copy) {
        if (!job.error())
            job.setFailure(Failure {FailureKind::notSaved, reason});
        return;
    }
    job.setKeptOriginal(true);
    job.setOutputFileURL(QUrl::fromLocalFile(*copy));
}

QString JobFileOperations::keptOriginalReason(const Job &job)
{
    if (const std::optional<QString> reason = job.keepOriginalReason(); reason && !job.error())
        return *reason;
    const QString input = job.tmpInputFileURL().value_or(job.inputFileURL()).toLocalFile();
    const QString name = QFileInfo(input).fileName();
    // In a mirrored tree a failed job's place is taken by a copy of its original.
    if (job.error())
        return QCoreApplication::translate("JobFileOperations",
                                           "“%1” could not be compressed, so a copy of the original took its place")
            .arg(name);
    return QCoreApplication::translate("JobFileOperations", "“%1” did not get smaller, so the original was kept")
        .arg(name);
}

void JobFileOperations::applyDefaultFinderTags(Job &job, const RunContext &context)
{
    if (job.keptOriginal() && sameStandardPath(job.outputFileURL().toLocalFile(), job.inputFileURL().toLocalFile()))
        return;
    if (context.defaultFinderTags.isEmpty())
        return;
    QStringList merged;
    for (const QString &tag : FileAttributes::tags(job.outputFileURL().toLocalFile()) + context.defaultFinderTags) {
        if (!merged.contains(tag))
            merged.append(tag);
    }
    FileAttributes::setTags(job.outputFileURL().toLocalFile(), merged);
}

void JobFileOperations::applyRetainedDates(Job &job, const RunContext &context)
{
    if (job.keptOriginal() && sameStandardPath(job.outputFileURL().toLocalFile(), job.inputFileURL().toLocalFile()))
        return;
    FileDates::setFileDates(context.retainCreationDate ? job.inputFileCreationDate() : std::nullopt,
                            context.retainModificationDate ? job.inputFileModificationDate() : std::nullopt,
                            job.outputFileURL().toLocalFile());
}

void JobFileOperations::startAIRenamingIfEnabled(const std::shared_ptr<Job> &job, const RunContext &context)
{
    OutputRenamer *renamer = context.renamer;
    if (!renamer || !renamer->renamesOutputs())
        return;
    if (job->error() || job->mirrorOutputDirectory() || job->keptOriginal())
        return;
    // An output reached through a link of ours: a rename would move the link.
    if (ForeignName::isLinked(job->outputFileURL().toLocalFile()))
        return;
    // Renaming runs on the main thread; nobody waits for it.
    QMetaObject::invokeMethod(
        renamer,
        [renamer, job, queuedOutputs = context.queuedOutputs] {
            renamer->startRenaming(job, [queuedOutputs] { return queuedOutputs ? queuedOutputs() : QList<QUrl>(); });
        },
        Qt::QueuedConnection);
}
