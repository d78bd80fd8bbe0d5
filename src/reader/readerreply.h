#pragma once

#include "platform/readerchannel.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QString>

#include <optional>

// The reader's answer to the request it serves: its fields in the order
// ReaderClient reads them, over the program's socket. It also renews the
// request's processor seconds where one request is answered in many pieces.
class ReaderReply
{
public:
    using Status = ReaderChannel::Status;
    static constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;

    ReaderReply(ReaderChannel &channel, int requestSeconds);

    // The request's own processor seconds, counted from what the process used so far.
    static void allowProcessorSeconds(int seconds);
    // As many seconds again for the next piece of a long answer.
    void renewSeconds() const;

    template<typename... Values> Status send(const Values &...values)
    {
        QByteArray message;
        QDataStream stream(&message, QIODevice::WriteOnly);
        stream.setVersion(streamVersion);
        (stream << ... << values);
        return m_channel.send(message);
    }
    // The picture alone, and the error before it.
    Status sendPicture(const QImage &image);
    Status sendImage(const QImage &image, const QString &error);
    // Whether there is a value, the value and an error.
    template<typename Value> Status sendProbe(const std::optional<Value> &value, const QString &error)
    {
        return send(value.has_value(), value.value_or(Value {}), error);
    }
    // One frame of readFrames and its kin, then the program's answer to it.
    Status sendFrame(int loops, const QImage &frame, int durationMs, QByteArray *answer);
    // The end of the frames, once they all went over.
    Status endFrames(Status status, int loops, bool ok, const QString &error);
    Status receive(QByteArray *message);

private:
    ReaderChannel &m_channel;
    int m_requestSeconds;
};
