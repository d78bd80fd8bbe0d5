/*
 * Sends a request's answer piece by piece over the channel and sets the processor time the process
 * may use. Multi-message answers stop at the first send that fails and return its status, so the
 * callers can simply pass it on.
 */
#include "reader/readerreply.h"

#include "platform/readerrequest.h"

#include <algorithm>

#include <sys/resource.h>

ReaderReply::ReaderReply(ReaderChannel &channel, int requestSeconds)
    : m_channel(channel)
    , m_requestSeconds(requestSeconds)
{
}

void ReaderReply::allowProcessorSeconds(int seconds)
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // RLIMIT_CPU counts from the start of the process, so the time already used is added. With 2.3
    // s user and 0.4 s system time this gives 2 + 0 + 1 = 3, and a request of 10 seconds sets the
    // limit to 13.
    const rlim_t used = rlim_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1);
    rlimit limit {};
    ::getrlimit(RLIMIT_CPU, &limit);
    limit.rlim_cur = used + rlim_t(std::max(seconds, 1));
    // setrlimit refuses a soft limit above the hard one. The hard limit is left alone, so later
    // requests can raise the soft one again.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max)
        limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_CPU, &limit);
}

void ReaderReply::renewSeconds() const
{
    allowProcessorSeconds(m_requestSeconds);
}

ReaderReply::Status ReaderReply::sendPicture(const QImage &image)
{
    return m_channel.sendImage(image);
}

ReaderReply::Status ReaderReply::sendImage(const QImage &image, const QString &error)
{
    if (const Status status = send(error); status != Status::ok)
        return status;
    return sendPicture(image);
}

ReaderReply::Status ReaderReply::sendFrame(int loops, const QImage &frame, int durationMs, QByteArray *answer)
{
    Status status = send(quint8(ReaderFrameMark::frame), qint32(loops));
    if (status == Status::ok)
        status = send(qint32(durationMs));
    if (status == Status::ok)
        status = sendPicture(frame);
    // Waits here for the program's answer, so frames never run ahead of it.
    if (status == Status::ok)
        status = m_channel.receive(answer);
    return status;
}

ReaderReply::Status ReaderReply::endFrames(Status status, int loops, bool ok, const QString &error)
{
    // Frames that broke off get no end mark; their status goes straight back.
    if (status != Status::ok)
        return status;
    if (const Status marked = send(quint8(ReaderFrameMark::end), qint32(loops)); marked != Status::ok)
        return marked;
    return send(ok, error);
}

ReaderReply::Status ReaderReply::receive(QByteArray *message)
{
    return m_channel.receive(message);
}
