#include "platform/nameshortening.h"

#include <QFile>
#include <QTextBoundaryFinder>

namespace {

bool fits(const QString &text, qsizetype end, qsizetype bytes)
{
    return QFile::encodeName(text.left(end)).size() <= bytes;
}

// Where the code point that starts at `at` ends: a surrogate pair stays whole.
qsizetype codePointEnd(const QString &text, qsizetype at)
{
    const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
    return at + (pair ? 2 : 1);
}

} // namespace

QString NameShortening::leadWithin(const QString &text, qsizetype bytes)
{
    if (text.isEmpty() || fits(text, text.size(), bytes))
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype cut = 0;
    while (finder.toNextBoundary() > 0 && fits(text, finder.position(), bytes))
        cut = finder.position();
    if (cut > 0)
        return text.left(cut);
    cut = codePointEnd(text, 0); // the first code point, whatever its size
    while (cut < text.size()) {
        const qsizetype next = codePointEnd(text, cut);
        if (!fits(text, next, bytes))
            break;
        cut = next;
    }
    return text.left(cut);
}
