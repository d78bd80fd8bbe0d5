#pragma once

#include <QString>

#include <memory>

class Job;
struct RunContext;

// What the queues do with a job's files once it has run, in the order the run
// loop calls them: the input's tags onto the output, temporary files away, the
// original kept when the output did not shrink, the input into the Trash when
// asked, default tags, the input's dates, and AI renaming of an image output.
// All run on the queue's thread; file failures are skipped, except the copy of
// a kept original, which becomes the job's error.
class JobFileOperations
{
public:
    static void copyFinderTags(Job &job);
    static void finalizeJobFiles(Job &job);
    static void keepOriginalIfNotSmaller(Job &job);
    // Why a job whose original was kept kept it: the reason its steps gave, or
    // the keep-original rule's own.
    static QString keptOriginalReason(const Job &job);
    static void applyDefaultFinderTags(Job &job, const RunContext &context);
    static void applyRetainedDates(Job &job, const RunContext &context);
    static void startAIRenamingIfEnabled(const std::shared_ptr<Job> &job, const RunContext &context);

    // Same place once links are resolved and "." and ".." removed.
    static bool isSameResolvedPath(const QString &a, const QString &b);
};
