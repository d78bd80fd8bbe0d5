#include "jobs/readerrorwatch.h"

#include <algorithm>

namespace {

// What ffmpeg 5.1 writes when the input's data ends early or is broken, lower case.
constexpr const char *kReadErrors[] {
    "partial file", // MP4/MOV: a sample lies past the end of the file
    "file ended prematurely", // Matroska/WebM
    "moov atom not found", // MP4/MOV without their index
    "error reading header", // the demuxer cannot read the file's start
    "invalid data found when processing input", // a demuxer or decoder met bytes it cannot read
    "packet corrupt", // the demuxer flags a packet as cut or damaged
    "corrupt input packet", // ffmpeg's own note of such a packet
};

qsizetype longestText()
{
    qsizetype longest = 0;
    for (const char *text : kReadErrors)
        longest = std::max(longest, qsizetype(qstrlen(text)));
    return longest;
}

} // namespace

bool ReadErrorWatch::saysReadError(QByteArrayView text)
{
    const QByteArray lower = text.toByteArray().toLower();
    return std::any_of(std::begin(kReadErrors), std::end(kReadErrors),
                       [&lower](const char *error) { return lower.contains(error); });
}

void ReadErrorWatch::take(QByteArrayView chunk)
{
    if (m_found || chunk.isEmpty())
        return;
    QByteArray text = m_carry + chunk.toByteArray();
    m_found = saysReadError(text);
    static const qsizetype keep = longestText() - 1;
    m_carry = text.right(keep);
}

void ReadErrorWatch::reset()
{
    m_carry.clear();
    m_found = false;
}
