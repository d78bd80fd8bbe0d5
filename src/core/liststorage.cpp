/*
 * Turns JSON arrays into text and back, and finds the bounds of an array text's elements without
 * decoding them. splitArray steps from value to value with skipValue, which passes over quoted
 * texts with skipString, so brackets and commas inside a text never count. Spans rest on matching
 * brackets and quotes only; a bad word or number shows up when decodeArray parses the piece.
 * keepAside is the one function here that writes to the settings.
 */
#include "core/liststorage.h"

#include <QVarLengthArray>

#include <cmath>

namespace {

// Looks into nested arrays and objects too, because QJsonDocument would write an infinite or
// undefined number as null without reporting it.
bool allNumbersFinite(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return std::isfinite(value.toDouble());
    case QJsonValue::Array:
        for (const QJsonValue &v : value.toArray())
            if (!allNumbersFinite(v))
                return false;
        return true;
    case QJsonValue::Object:
        for (const QJsonValue &v : value.toObject())
            if (!allNumbersFinite(v))
                return false;
        return true;
    default:
        return true;
    }
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

qsizetype skipSpace(QStringView text, qsizetype at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// One past the closing quote of the text opening at `at`; -1 when it never closes.
qsizetype skipString(QStringView text, qsizetype at)
{
    for (++at; at < text.size(); ++at) {
        // The character after a backslash is stepped over, so an escaped quote does not close the
        // text.
        if (text[at] == u'\\')
            ++at;
        else if (text[at] == u'"')
            return at + 1;
    }
    return -1;
}

// One past the value opening at `at`; -1 when its brackets or texts do not close.
qsizetype skipValue(QStringView text, qsizetype at)
{
    // The closing brackets still awaited, innermost last: after "[{" it holds "]" and "}". A
    // closer of the wrong kind fails at once.
    QVarLengthArray<char16_t, 16> closers;
    while (at < text.size()) {
        const char16_t c = text[at].unicode();
        if (c == u'"') {
            at = skipString(text, at);
            if (at < 0)
                return -1;
        } else if (c == u'{' || c == u'[') {
            closers.append(c == u'{' ? u'}' : u']');
            ++at;
        } else if (c == u'}' || c == u']') {
            if (closers.isEmpty())
                return at; // the array's own end
            if (closers.last() != c)
                return -1;
            closers.removeLast();
            // Commas and spaces end a value only outside its brackets: in "[1, 2],3" the first
            // comma is stepped over and the second one is reached after the value has ended.
            ++at;
        } else if (closers.isEmpty() && (c == u',' || isSpace(c))) {
            return at;
        } else {
            ++at;
        }
        // A text or bracketed value ends right at its closer. In "[1]x" the span stops before the
        // x, which splitArray then refuses because it is no comma.
        if (closers.isEmpty() && (c == u'"' || c == u'}' || c == u']'))
            return at;
    }
    return closers.isEmpty() ? at : -1;
}

} // namespace

namespace ListStorage {

std::optional<QList<ElementSpan>> splitArray(QStringView text)
{
    qsizetype at = skipSpace(text, 0);
    if (at >= text.size() || text[at] != u'[')
        return std::nullopt;
    QList<ElementSpan> spans;
    at = skipSpace(text, at + 1);
    // An empty array needs its own case, since the loop below refuses a missing value.
    if (at < text.size() && text[at] == u']')
        return skipSpace(text, at + 1) == text.size() ? std::optional(spans) : std::nullopt;
    while (at < text.size()) {
        const qsizetype end = skipValue(text, at);
        // Covers -1 and an empty span alike: in "[,1]" and "[1,]" skipValue returns where it
        // started.
        if (end <= at)
            return std::nullopt;
        spans.append({at, end});
        at = skipSpace(text, end);
        if (at >= text.size())
            return std::nullopt;
        if (text[at] == u']')
            return skipSpace(text, at + 1) == text.size() ? std::optional(spans) : std::nullopt;
        if (text[at] != u',')
            return std::nullopt;
        at = skipSpace(text, at + 1);
    }
    return std::nullopt;
}

std::optional<QString> encodeArray(const QJsonArray &array)
{
    if (!allNumbersFinite(array))
        return std::nullopt;
    QString text = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    // In compact JSON a "/" can only stand inside a text, so this touches texts alone.
    text.replace(QLatin1Char('/'), QLatin1String("\\/"));
    return text;
}

std::optional<QJsonArray> decodeArray(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

} // namespace ListStorage

QString ListStorage::keepAside(Defaults &defaults, const QString &key, const QString &text)
{
    const QString base = key + QStringLiteral("Backup");
    QString backup = base;
    // With "listBackup" and "listBackup 2" taken, the text goes to "listBackup 3"; earlier backups
    // are never overwritten.
    for (int n = 2; defaults.contains(backup); ++n)
        backup = base + QLatin1Char(' ') + QString::number(n);
    defaults.setValue(backup, text);
    return backup;
}
