/*
 * Fills a RunContext in one pass from the settings store: the tool paths, the options of the
 * steps, the tags for outputs, and where counters and renaming go.
 */
#include "jobs/runcontext.h"

#include "core/liststorage.h"
#include "core/toolpaths.h"
#include "jobs/jobsettings.h"
#include "jobs/outputrenamer.h"
#include "platform/defaults.h"

// Leaves `cancel`, `publishProgress` and `queuedOutputs` unset for the queue to fill in: an empty
// std::function throws when called.
RunContext RunContext::snapshot(Defaults &defaults)
{
    RunContext context;
    context.ffmpegPath = ToolPaths::ffmpeg(defaults);
    context.pngquantPath = ToolPaths::pngquant(defaults);
    context.gifskiPath = ToolPaths::gifski(defaults);
    context.ghostscriptPath = ToolPaths::ghostscript(defaults);
    context.hardwareAccelerationEnabled = JobSettings::hardwareAccelerationEnabled.value(defaults);
    context.encodingCodec = JobSettings::encodingCodec.value(defaults);
    context.targetVideoFPS = JobSettings::targetVideoFPS.value(defaults);
    context.coreCount = JobSettings::coreCount.value(defaults);
    context.retainImageMetadata = JobSettings::retainImageMetadata.value(defaults);
    context.preserveColorProfile = JobSettings::preserveColorProfile.value(defaults);
    context.retainCreationDate = JobSettings::retainCreationDate.value(defaults);
    context.retainModificationDate = JobSettings::retainModificationDate.value(defaults);
    // The tags stay empty unless the switch is on and a list has been stored. A stored value that
    // cannot be read as a list gives no tags either.
    if (JobSettings::applyFinderTagsAfterCompress.value(defaults) && JobSettings::defaultFinderTags.isStored(defaults))
        context.defaultFinderTags = ListStorage::fromRawValue<QString>(JobSettings::defaultFinderTags.value(defaults))
                                        .value_or(QList<QString>());
    // Kept as a QPointer, so it turns null when the store is destroyed.
    context.statistics = &defaults;
    context.renamer = OutputRenamer::installed();
    return context;
}
