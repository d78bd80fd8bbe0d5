#include "ui/main/failurereason.h"

#include <QCoreApplication>

namespace {

struct Rule
{
    const char *const *fragments; // any of them, matched without regard to case
    const char *plain;
};

// Fragments of the failure texts the queue and the tools' wrappers produce.
constexpr const char *missingInput[] = {"does not exist", "no such file", nullptr};
constexpr const char *unsupported[] = {"not supported", nullptr};
constexpr const char *missingTool[] = {"not installed", "setting is incorrect", "setting is not correct", nullptr};
constexpr const char *damaged[] = {"cannot be read as", "not a valid epub", "failed to unpack", "invalid data",
                                   "could not make the output file", "did not write the output file", nullptr};
constexpr const char *crashed[] = {"stopped unexpectedly", "process failed", nullptr};
constexpr const char *stalled[] = {"did not finish within", nullptr};
constexpr const char *lostPages[] = {" pages of ", nullptr};
constexpr const char *notSaved[] = {"could not be saved", "could not be created", "permission denied",
                                    "no space left", "failed to repack", nullptr};
constexpr const char *protectedBook[] = {"copy-protected", nullptr};
constexpr const char *noAudio[] = {"no audio track", nullptr};
constexpr const char *transparency[] = {"transparency", nullptr};

const Rule rules[] = {
    {missingInput, QT_TRANSLATE_NOOP("FailureReason", "The file is no longer where it was.")},
    {unsupported, QT_TRANSLATE_NOOP("FailureReason", "Tidalbyte cannot compress this kind of file.")},
    {missingTool,
     QT_TRANSLATE_NOOP("FailureReason", "A program Tidalbyte needs for this kind of file is missing or not set up.")},
    {protectedBook, QT_TRANSLATE_NOOP("FailureReason", "The book is copy-protected.")},
    {noAudio, QT_TRANSLATE_NOOP("FailureReason", "The video has no sound to extract.")},
    {transparency, QT_TRANSLATE_NOOP("FailureReason", "The output format cannot keep the video's transparency.")},
    {stalled, QT_TRANSLATE_NOOP("FailureReason", "Compressing took far too long and was stopped.")},
    {crashed, QT_TRANSLATE_NOOP("FailureReason", "The program doing the work stopped unexpectedly.")},
    {notSaved, QT_TRANSLATE_NOOP("FailureReason", "The result could not be saved: check the output folder's "
                                                   "permissions and free space.")},
    {damaged, QT_TRANSLATE_NOOP("FailureReason", "The file seems damaged, or its content is not what its name says.")},
    {lostPages, QT_TRANSLATE_NOOP("FailureReason", "Pages went missing while compressing, so nothing was kept.")},
};

bool mentions(const QString &text, const char *const *fragments)
{
    for (const char *const *fragment = fragments; *fragment; ++fragment) {
        if (text.contains(QLatin1String(*fragment), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString FailureReason::plainWords(const QString &failureText)
{
    if (isCancellation(failureText))
        return QCoreApplication::translate("FailureReason", "Stopped before it was done.");
    for (const Rule &rule : rules) {
        if (mentions(failureText, rule.fragments))
            return QCoreApplication::translate("FailureReason", rule.plain);
    }
    return QCoreApplication::translate("FailureReason", "The file could not be compressed.");
}

bool FailureReason::isCancellation(const QString &failureText)
{
    return failureText == QCoreApplication::translate("JobManager", "Cancelled")
        || failureText == QCoreApplication::translate("ProcessRunner", "Stopped by the user")
        || failureText == QCoreApplication::translate("EPUBCompressor", "Cancelled")
        || failureText == QCoreApplication::translate("JobProcessor", "Cancelled")
        || failureText == QLatin1String("Cancelled");
}
