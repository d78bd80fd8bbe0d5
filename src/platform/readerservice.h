#pragma once

#include <QString>

// The reader process's side of ReaderClient: answers the program's requests
// one after another with the libraries in this process, under the limits the
// program set, until the program closes its end.
class ReaderService
{
public:
    // Sets the memory limit and makes running out of memory end the process
    // with ReaderProcess::outOfMemoryExit, however the library met it.
    static void limit(qint64 memoryLimitBytes);
    // Serves the socket `fd`; the process's exit status once the program is gone.
    static int serve(int fd);

    // Whether the muxer for an output takes an input's sound as it stands. The
    // jobs know that (VideoContainer): the reader program installs their check
    // before it serves; without one every input's sound is taken as not copied.
    using SoundCopyCheck = bool (*)(const QString &inputPath, const QString &outputPath);
    static void setSoundCopyCheck(SoundCopyCheck check);
};
