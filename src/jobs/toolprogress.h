#pragma once

#include <QByteArray>
#include <QString>

// How far a tool has come by what it prints as it works: ffmpeg's "frame=" and
// "time=" on standard error, Ghostscript's "Page N" and gifski's "Frame N / M"
// on standard output. A mark that only grows; the stall limit watches it.
class ToolProgress
{
public:
    enum class Tool { ffmpeg, ghostscript, gifski, none };

    // The tool a program path names; none for one whose progress is not read here.
    static Tool toolOf(const QString &program);

    explicit ToolProgress(Tool tool)
        : m_tool(tool)
    {
    }

    Tool tool() const { return m_tool; }
    bool readsStandardError() const { return m_tool == Tool::ffmpeg; }
    // Takes the next chunk of the stream the tool prints its progress on.
    void read(const QByteArray &chunk);
    // Grows whenever the tool got further.
    qint64 mark() const { return m_first + m_second; }

private:
    Tool m_tool;
    // The highest counts seen: frames and milliseconds written for ffmpeg, the page
    // or frame number for the others. A count split between two chunks is read
    // short once, and the next line puts it right.
    qint64 m_first = 0;
    qint64 m_second = 0;
};
