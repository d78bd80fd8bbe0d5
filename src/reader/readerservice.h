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
};
