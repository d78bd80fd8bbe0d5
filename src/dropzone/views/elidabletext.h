#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;

// A line whose names (files, folders) may be shortened to fit a width while the
// words around them and the counts in them stay whole: "Saved to /home/…/Videos;
// 3 originals kept" rather than "Saved to /ho…nals kept".
class ElidableText
{
public:
    ElidableText() = default;
    // `pattern` holds %1, %2, … where the names go; counts are already in it.
    explicit ElidableText(QString pattern, QStringList names = {});

    QString full() const;
    bool isEmpty() const { return full().isEmpty(); }
    // The line at most `width` pixels wide: names lose their middles first,
    // longest first; only a line whose words alone are too wide loses its end.
    QString fitted(const QFontMetrics &metrics, int width) const;

private:
    QString composed(const QStringList &names) const;

    QString m_pattern;
    QStringList m_names;
};
