#include "jobs/videocontainer.h"
#include "platform/readerclient.h"
#include "reader/mediaanswers.h"
#include "reader/readerservice.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The reader process: started by ReaderClient with the socket it serves and
// the memory it may use. Not meant to be started by hand.
int main(int argc, char *argv[])
{
    int fd = -1;
    qint64 memory = 0;
    for (int index = 1; index + 1 < argc; index += 2) {
        if (std::strcmp(argv[index], "--serve") == 0)
            fd = std::atoi(argv[index + 1]);
        else if (std::strcmp(argv[index], "--memory") == 0)
            memory = std::atoll(argv[index + 1]);
    }
    if (fd < 0) {
        std::fprintf(stderr, "%s reads images for Tidalbyte and is started by it.\n", argv[0]);
        return 2;
    }
    ReaderClient::becomeReader();
    ReaderService::limit(memory);
    MediaAnswers::setSoundCopyCheck(&VideoContainer::takesSoundOf);
    QCoreApplication application(argc, argv);
    return ReaderService::serve(fd);
}
