// Starts a video still on the previews' own threads and quits while its ffmpeg
// still runs, as the program does when it is quit with previews pending:
// stillmaker <ffmpeg> <video> <file the ffmpeg writes its pid into>.
#include "ui/formats/thumbnailmaker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString started = QString::fromLocal8Bit(argv[3]);
    ThumbnailMaker::start(QString::fromLocal8Bit(argv[2]), FileType::Kind::video, {64, 64},
                          ThumbnailMaker::Shape::Square, QString::fromLocal8Bit(argv[1]));
    QDeadlineTimer deadline(60000);
    while (QFileInfo(started).size() == 0 && !deadline.hasExpired())
        QThread::msleep(20);
    return QFileInfo(started).size() > 0 ? 0 : 1;
}
