#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>

#include <atomic>
#include <functional>

// One end of the socket between the program and its reader process. Messages
// are a length and a block of QDataStream fields; an image travels as a small
// block that states its layout followed by its raw pixel rows, which are
// written from and read into the picture itself, never copied into a message.
// The program's end waits with the caller's cancel and a deadline; the reader's
// end waits for ever and ends with the program.
class ReaderChannel
{
public:
    enum class Status {
        ok,
        closed, // the other end is gone, or sent what no end of ours writes
        cancelled,
        timedOut,
    };

    // Past this a message is not taken: no request or answer of ours comes near it.
    static constexpr qint64 maxMessageBytes = qint64(64) * 1024 * 1024;

    explicit ReaderChannel(int fd);

    // Waits from now on check `cancel` (and `cancelled`, where set) about every
    // 50 ms and give up at `deadline`.
    void setWaits(const std::atomic_bool *cancel, QDeadlineTimer deadline, const std::function<bool()> &cancelled = {});

    Status send(const QByteArray &message);
    Status receive(QByteArray *message);

    // A null image travels as such. A received image is taken only with a layout
    // this process would give it and a size within ImageDecoder::maxDecodedBytes.
    Status sendImage(const QImage &image);
    Status receiveImage(QImage *image);

private:
    Status writeAll(const char *data, qint64 size);
    Status readAll(char *data, qint64 size);
    Status waitReadable();

    int m_fd;
    const std::atomic_bool *m_cancel = nullptr;
    std::function<bool()> m_cancelled;
    QDeadlineTimer m_deadline = QDeadlineTimer::Forever;
};
