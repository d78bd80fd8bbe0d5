#include "jobs/outputrenamer.h"

#include <atomic>

namespace {
// Written once at start on the main thread; run contexts read it when a run starts.
std::atomic<OutputRenamer *> installedRenamer = nullptr;
} // namespace

OutputRenamer *OutputRenamer::installed()
{
    return installedRenamer.load();
}

void OutputRenamer::install(OutputRenamer *renamer)
{
    installedRenamer.store(renamer);
}
