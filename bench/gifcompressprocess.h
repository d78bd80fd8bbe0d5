#pragma once

// The GIF route's tools for one GIF, as the job processor sets them up: a job
// that recompresses `gif` into `outDir`, and the process that runs it; and
// the tools it needs.
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/runcontext.h"
#include "jobs/toolprocess.h"

#include <QStandardPaths>

#include <cstdio>
#include <memory>
#include <optional>

namespace BenchGif {

// ffmpeg and gifski as found on PATH; nothing (and a word why) without either.
inline std::optional<RunContext> toolsOnPath()
{
    RunContext context;
    context.ffmpegPath = QStandardPaths::findExecutable("ffmpeg");
    context.gifskiPath = QStandardPaths::findExecutable("gifski");
    if (context.ffmpegPath.isEmpty() || context.gifskiPath.isEmpty()) {
        std::fprintf(stderr, "ffmpeg and gifski must be on PATH\n");
        return std::nullopt;
    }
    return context;
}

struct Route
{
    JobPtr job;
    std::unique_ptr<ToolProcess> process;
};

inline Route compressProcess(const QString &gif, const QString &outDir, VideoQuality quality, const RunContext &context)
{
    OutputType::GifCompress options;
    options.gifQuality = quality;
    Route route;
    route.job = Job::create(QUrl::fromLocalFile(gif), OutputType(options), OutputFolder::custom, outDir, QString(),
                            QString(), false);
    route.job->prepareForRun();
    route.process = CommandlineHelper::makeProcess(*route.job, context);
    return route;
}

} // namespace BenchGif
