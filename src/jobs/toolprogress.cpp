/*
 * Tells how far ffmpeg, Ghostscript or gifski has got from the text it prints, so that a stuck run
 * can be told from a slow one. The program's file name picks the tool, whose patterns then search
 * each chunk on its own. Reading only raises the marks, so a repeated or cut-off number cannot
 * pull them back.
 */
#include "jobs/toolprogress.h"

#include "core/filehelpers.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

ToolProgress::Tool ToolProgress::toolOf(const QString &program)
{
    const QString name = QFileInfo(program).fileName();
    if (name.startsWith(QLatin1String("ffmpeg")))
        return Tool::ffmpeg;
    if (name == QLatin1String("gs") || name.startsWith(QLatin1String("gswin")))
        return Tool::ghostscript;
    if (name.startsWith(QLatin1String("gifski")))
        return Tool::gifski;
    return Tool::none;
}

namespace {

// The highest number the pattern's first group takes in the text.
qint64 highest(const QRegularExpression &pattern, const QString &text)
{
    // Stays 0 without a match, as toLongLong gives 0 for a number too long for it, and so leaves
    // the caller's maximum alone.
    qint64 found = 0;
    for (auto match = pattern.globalMatch(text); match.hasNext();)
        found = std::max(found, match.next().captured(1).toLongLong());
    return found;
}

} // namespace

void ToolProgress::read(const QByteArray &chunk)
{
    const QString text = QString::fromLatin1(chunk);
    switch (m_tool) {
    case Tool::ffmpeg: {
        static const QRegularExpression frame(QStringLiteral("frame=\\s*(\\d+)"));
        static const QRegularExpression time(QStringLiteral("time=(\\S+)"));
        m_first = std::max(m_first, highest(frame, text));
        for (auto match = time.globalMatch(text); match.hasNext();) {
            // Kept in milliseconds, 12.5 s as 12500; the clamp comes before the cast, which is
            // undefined for a double outside qint64's range.
            if (const std::optional<double> seconds = ffmpegProgressSeconds(match.next().captured(0)))
                m_second = std::max(m_second, qint64(std::clamp(*seconds * 1000, 0.0, 1e15)));
        }
        return;
    }
    case Tool::ghostscript: {
        static const QRegularExpression page(QStringLiteral("Page (\\d+)"));
        m_first = std::max(m_first, highest(page, text));
        return;
    }
    case Tool::gifski: {
        static const QRegularExpression frame(QStringLiteral("Frame (\\d+) /"));
        m_first = std::max(m_first, highest(frame, text));
        return;
    }
    case Tool::none:
        return;
    }
}
