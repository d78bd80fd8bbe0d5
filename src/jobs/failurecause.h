#pragma once

#include "core/failure.h"
#include "platform/readerstop.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// Settles the kind of a job's failure from its cause, found by what can be
// checked afterwards and never by the words a program printed: whether the
// input is still there, whether its content is what its name says, whether it
// reads whole in process and, for ffmpeg, whether the program can read it; only
// then whether its output could be written at all. Runs on the queue's thread, only once a job has failed.
class FailureCause
{
public:
    // One run of a program that failed.
    struct ToolRun
    {
        QString program;
        QStringList arguments;
        std::optional<int> exitCode; // none: it ended well yet wrote nothing
        QByteArray messages; // the end of what it printed
    };

    // Why the program failed on the input, the file the user gave rather than a
    // copy converted from it; `output` is the file it was told to write, as the
    // program left it.
    static Failure
    ofTool(const ToolRun &run, const QString &input, const QString &output, const std::atomic_bool *cancel = nullptr);

    // An input that is no regular file: gone, or a folder, FIFO, socket or device
    // in its place. None for a regular file.
    static std::optional<Failure> ofMissingInput(const QString &input);

    // An input whose path Linux cannot open (PATH_MAX bytes or more, a file deep
    // in folders): no program could read it by any name the job holds.
    static std::optional<Failure> ofPathPastLimit(const QString &input);

    // An input this process may not open: no program could read it either.
    static std::optional<Failure> ofUnopenableInput(const QString &input);
    // The failure for an input whose opening failed with `error` (an errno
    // value); none for errors that tell nothing of the file's permissions.
    static std::optional<Failure> ofOpenError(const QString &input, int error);

    // An input that is a playlist or a manifest naming other files (HLS, a concat
    // list, DASH): ffmpeg would read what it names, or itself for ever.
    static std::optional<Failure> ofPlaylistInput(const QString &input);

    // An input without a single byte: no program is run for it.
    static std::optional<Failure> ofEmptyInput(const QString &input);

    // An input whose content is plainly another format than its name says (a JPEG
    // named ".png"), for a job that failed on it.
    static std::optional<Failure> ofMisnamedInput(const QString &input);

    // Why nothing can be written at the path: its folder is read-only or closed
    // to this user, the file there cannot be replaced, or its disk has no room
    // left for a program's next write.
    static std::optional<Failure> ofUnwritableOutput(const QString &output);

    // A reader process that ended without reading the file: it fell over in a
    // library, used up its time or memory, or the job was cancelled.
    static Failure ofReaderStop(const ReaderStop &stop);

    // The last lines a program printed, as a detail to show.
    static QString lastLines(const QByteArray &messages);

private:
    // Whether ffmpeg decodes the first picture of the input with the input
    // options of the failed run.
    static bool ffmpegReadsInput(const ToolRun &run, const std::atomic_bool *cancel);
    // The first of the input's sound tracks the failed run took that ffmpeg
    // decodes not one frame of; none where it decodes each.
    static std::optional<int> undecodedSoundTrack(const ToolRun &run, const std::atomic_bool *cancel);
};
