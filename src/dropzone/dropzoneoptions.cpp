/*
 * Settles a file's output type on a copy of the route, so one video's audio flag never reaches
 * another.
 */
#include "dropzone/dropzoneoptions.h"

std::optional<OutputType> DropZoneOptions::outputType(const FileType &type, bool hasAudio) const
{
    if (type.kind() == FileType::Kind::pdf && !canCompressPdf)
        return std::nullopt;
    RouteOptions options = route;
    options.hasAudio = hasAudio;
    return OutputType::forRoute(options, type);
}
