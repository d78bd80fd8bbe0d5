#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>

class QAudioSink;
class QIODevice;

// Where a playing video's sound goes: the desktop's default sound device, fed
// 32-bit float PCM as it comes due. It reads nothing but what it is handed.
class SoundOutput : public QObject
{
    Q_OBJECT
public:
    explicit SoundOutput(QObject *parent = nullptr);

    // False when there is no device or it takes no such sound.
    virtual bool open(int sampleRate, int channels);
    // Bytes it takes now without waiting.
    virtual qint64 room() const;
    // The bytes taken of `pcm`.
    virtual qint64 write(const char *pcm, qint64 bytes);
    virtual void pause();
    virtual void resume();
    // Drops what waits to be heard (a seek).
    virtual void clear();

    // Made for each video with sound that opens; the default makes this class.
    // Set once at start (tests put one of their own in its place).
    using Factory = std::function<SoundOutput *(QObject *parent)>;
    static void setFactory(Factory factory);
    static SoundOutput *make(QObject *parent);

private:
    QAudioSink *m_sink = nullptr;
    QIODevice *m_device = nullptr;
};
