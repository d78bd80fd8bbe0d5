#include "jobs/runcontext.h"

#include "core/liststorage.h"
#include "jobs/jobsettings.h"
#include "platform/defaults.h"

RunContext RunContext::snapshot(Defaults &defaults)
{
    RunContext context;
    context.ffmpegPath = JobSettings::ffmpegPath.value(defaults);
    context.pngquantPath = JobSettings::pngquantPath.value(defaults);
    context.gifskiPath = JobSettings::gifskiPath.value(defaults);
    context.ghostscriptPath = JobSettings::ghostscriptPath.value(defaults);
    context.hardwareAccelerationEnabled = JobSettings::hardwareAccelerationEnabled.value(defaults);
    context.encodingCodec = JobSettings::encodingCodec.value(defaults);
    context.targetVideoFPS = JobSettings::targetVideoFPS.value(defaults);
    context.coreCount = JobSettings::coreCount.value(defaults);
    context.retainImageMetadata = JobSettings::retainImageMetadata.value(defaults);
    context.preserveColorProfile = JobSettings::preserveColorProfile.value(defaults);
    context.retainCreationDate = JobSettings::retainCreationDate.value(defaults);
    context.retainModificationDate = JobSettings::retainModificationDate.value(defaults);
    if (JobSettings::applyFinderTagsAfterCompress.value(defaults) && JobSettings::defaultFinderTags.isStored(defaults))
        context.defaultFinderTags = ListStorage::fromRawValue<QString>(JobSettings::defaultFinderTags.value(defaults))
                                        .value_or(QList<QString>());
    context.statistics = &defaults;
    return context;
}
