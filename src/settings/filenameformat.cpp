/*
 * Fills a name template with sample values to make the page's two example names, and refuses
 * templates that would not stay a plain name part, testing both the written and the filled-in
 * text.
 */
#include "settings/filenameformat.h"

#include <QCoreApplication>

QString FileNameFormat::expandedExample(const QString &format, const QDateTime &now)
{
    QString text = format;
    // The braces are part of the match, so "{date}" does not touch "{datetime}".
    // "_{quality}_{resolution}" becomes "_Good_FullHD".
    text.replace(QLatin1String("{timestamp}"), QString::number(now.toSecsSinceEpoch()));
    text.replace(QLatin1String("{datetime}"), now.toString(QStringLiteral("yyyy-MM-dd'T'HHmmss")));
    text.replace(QLatin1String("{date}"), now.toString(QStringLiteral("yyyy-MM-dd")));
    text.replace(QLatin1String("{time}"), now.toString(QStringLiteral("HHmmss")));
    text.replace(QLatin1String("{quality}"), QStringLiteral("Good"));
    text.replace(QLatin1String("{resolution}"), QStringLiteral("FullHD"));
    return text;
}

QString FileNameFormat::firstExample(const QString &format, const QDateTime &now)
{
    return QStringLiteral("input1") + expandedExample(format, now) + QStringLiteral(".mp4");
}

QString FileNameFormat::secondExample(const QString &format, const QDateTime &now)
{
    const QString expanded = expandedExample(format, now);
    // This example keeps the .mov extension, so an empty template would give "input2.mov", the
    // input's own name; "_compressed" keeps them apart.
    if (expanded.isEmpty())
        return QStringLiteral("input2_compressed.mov");
    return QStringLiteral("input2") + expanded + QStringLiteral(".mov");
}

QString FileNameFormat::refusal(const QString &format)
{
    // Dots are refused only as the whole text: ".." fails, "a..b" passes.
    const auto unsafe = [](const QString &text) {
        return text.contains(QLatin1Char('/')) || text.contains(QChar(0)) || text == QLatin1String(".")
            || text == QLatin1String("..");
    };
    if (unsafe(format) || unsafe(expandedExample(format)))
        return QCoreApplication::translate("FileNameFormat",
                                           "The format cannot contain \"/\" or be \".\" or \"..\": outputs must "
                                           "stay in their folder.");
    return {};
}
