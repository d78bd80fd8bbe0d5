/*
 * Puts names into a pattern and shortens them until the line fits a width. fitted measures the
 * composed line again after each cut, always starting from the stored names, which stay unchanged.
 */
#include "dropzone/views/elidabletext.h"

#include <QFontMetrics>

ElidableText::ElidableText(QString pattern, QStringList names)
    : m_pattern(std::move(pattern))
    , m_names(std::move(names))
{
}

QString ElidableText::full() const
{
    return composed(m_names);
}

// One pass over the pattern, so a name that holds "%2" stays as it is.
QString ElidableText::composed(const QStringList &names) const
{
    QString text;
    text.reserve(m_pattern.size() + 64);
    for (qsizetype i = 0; i < m_pattern.size(); ++i) {
        const QChar c = m_pattern.at(i);
        // Only one digit is read, so "%12" is the first name followed by a "2". A "%0" or a number
        // beyond the list stays in the text as written.
        if (c == QLatin1Char('%') && i + 1 < m_pattern.size() && m_pattern.at(i + 1).isDigit()) {
            const int index = m_pattern.at(i + 1).digitValue() - 1;
            if (index >= 0 && index < names.size()) {
                text += names.at(index);
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

QString ElidableText::fitted(const QFontMetrics &metrics, int width) const
{
    QString text = full();
    // A width of zero or less counts as no limit.
    if (width <= 0 || metrics.horizontalAdvance(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    QStringList names = m_names;
    // Each turn shortens the widest name by what the line is over, so a few turns settle it.
    for (int turn = 0; turn < 2 * names.size() + 2; ++turn) {
        const int over = metrics.horizontalAdvance(composed(names)) - width;
        if (over <= 0)
            break;
        qsizetype widest = -1;
        int widestWidth = 0;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const int nameWidth = metrics.horizontalAdvance(names.at(i));
            if (names.at(i) != ellipsis && nameWidth > widestWidth) {
                widest = i;
                widestWidth = nameWidth;
            }
        }
        if (widest < 0)
            break;
        // If the line is 60 over and the widest name takes 150, that name gets 90. Cutting the
        // original name again leaves one ellipsis in it, not several.
        const QString shorter = metrics.elidedText(m_names.at(widest), Qt::ElideMiddle, widestWidth - over);
        // A name that did not get shorter becomes a bare ellipsis, which the search above skips,
        // so the loop cannot stall on it.
        names[widest] = shorter.isEmpty() || shorter == names.at(widest) ? ellipsis : shorter;
    }
    text = composed(names);
    if (metrics.horizontalAdvance(text) > width)
        text = metrics.elidedText(text, Qt::ElideRight, width);
    return text;
}
