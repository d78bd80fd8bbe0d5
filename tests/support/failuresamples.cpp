/*
 * Builds a fixed list of failures by looking up message texts and filling in sample names and
 * numbers. The lookup runs on each call, so the list follows the language installed at that
 * moment.
 */
#include "support/failuresamples.h"

#include <QCoreApplication>

namespace FailureSamples {

QList<Failure> longReasons()
{
    // Context and text together are the lookup key: if either differs from the catalogue, the text
    // comes back untranslated.
    const auto translate
        = [](const char *context, const char *text) { return QCoreApplication::translate(context, text); };
    // The first entry reads in English: “Holiday clip.mp4” cannot be read as a whole video: its
    // data ends at 4.5 s of 8.1 s.
    return {
        {FailureKind::damaged,
         translate("CutVideoCheck", "“%1” cannot be read as a whole video: its data ends at %2 s of %3 s")
             .arg("Holiday clip.mp4", "4.5", "8.1")},
        {FailureKind::notSaved,
         translate("JobProcessor", "“%1” could not be saved: %2")
             .arg("Beach at sunset.jpg", "No space left on device")},
        {FailureKind::damaged,
         translate("JobProcessor", "“%1” cannot be read as a whole image: its data ends before the picture does")
             .arg("Family portrait.heic")},
        {FailureKind::damaged,
         translate("FailureCause", "%1 could not make the output file (exit code %2): %3")
             .arg("ffmpeg", "1", "Invalid data found when processing input")},
        {FailureKind::notSaved,
         translate("JobFileOperations", "The folder “%1” could not be created").arg("/media/usb/Compressed holiday")},
        {FailureKind::damaged,
         translate("FailureCause", "“%1” cannot be read: its data is damaged or is not what its name says")
             .arg("Scanned contract.pdf")},
    };
}

} // namespace FailureSamples
