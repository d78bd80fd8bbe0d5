#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Reads ffmpeg's standard error as it arrives and notes whether ffmpeg said that
// its input's data breaks off or cannot be read. ffmpeg reports such a read at
// its default log level, carries on with what it could read (a recoverable
// error), and still exits with 0; these lines are the only word of it.
// Keeps a few bytes between chunks, whatever the length of the output.
class ReadErrorWatch
{
public:
    void take(QByteArrayView chunk);
    bool found() const { return m_found; }
    void reset();

    // Whether a piece of ffmpeg's log says that the input's data could not be read.
    static bool saysReadError(QByteArrayView text);

private:
    QByteArray m_carry; // the end of the previous chunk, for a text split between two
    bool m_found = false;
};
