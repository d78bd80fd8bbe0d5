/*
 * Plays 32-bit float PCM through a QAudioSink in push mode. open() starts the sink on the default
 * output and keeps the device it returns; the caller then asks room() and passes PCM to write().
 * Before open() has made a sink, the other calls do nothing or answer 0. make() hands out what the
 * set factory builds, or this class when none is set.
 */
#include "ui/formats/soundoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {
SoundOutput::Factory &factory()
{
    static SoundOutput::Factory made;
    return made;
}
} // namespace

SoundOutput::SoundOutput(QObject *parent)
    : QObject(parent)
{
}

bool SoundOutput::open(int sampleRate, int channels)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format))
        return false;
    m_sink = new QAudioSink(device, format, this);
    m_device = m_sink->start();
    return m_device != nullptr;
}

qint64 SoundOutput::room() const
{
    return m_sink ? m_sink->bytesFree() : 0;
}

qint64 SoundOutput::write(const char *pcm, qint64 bytes)
{
    // QIODevice::write answers -1 on an error; that counts as 0 bytes taken.
    return m_device ? std::max<qint64>(0, m_device->write(pcm, bytes)) : 0;
}

void SoundOutput::pause()
{
    if (m_sink)
        m_sink->suspend();
}

void SoundOutput::resume()
{
    if (m_sink)
        m_sink->resume();
}

void SoundOutput::clear()
{
    if (!m_sink)
        return;
    // A push sink that was reset takes nothing more until it is started again.
    m_sink->reset();
    m_device = m_sink->start();
}

void SoundOutput::setFactory(Factory made)
{
    factory() = std::move(made);
}

SoundOutput *SoundOutput::make(QObject *parent)
{
    return factory() ? factory()(parent) : new SoundOutput(parent);
}
