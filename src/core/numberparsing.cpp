/*
 * Reads text as a 64-bit integer or a double, giving nothing when any character is out of place.
 * Both readers work in two passes over the UTF-8 bytes: a check of each character by hand, then
 * std::from_chars for the value and its range. The check must come first, since it also rules out
 * the empty text on which front() would be undefined.
 */
#include "core/numberparsing.h"

#include <QByteArray>

#include <charconv>
#include <cmath>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<qint64> strictInteger(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    qsizetype start = 0;
    if (!bytes.isEmpty() && (bytes.front() == '+' || bytes.front() == '-'))
        start = 1;
    if (start == bytes.size())
        return std::nullopt;
    // A second sign fails here, so "+-5" cannot turn into "-5" once the plus is removed.
    for (qsizetype i = start; i < bytes.size(); ++i) {
        if (!isDigit(bytes.at(i)))
            return std::nullopt;
    }
    // from_chars takes "-" but not "+"; parsing with the sign keeps the most negative value.
    if (bytes.front() == '+')
        bytes.remove(0, 1);
    qint64 value = 0;
    const char *end = bytes.constData() + bytes.size();
    const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value);
    // Digits alone can still be too large: "9223372036854775808" is one past the maximum and ends
    // with an error code.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<double> plainDecimal(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    qsizetype i = 0;
    if (!bytes.isEmpty() && (bytes.front() == '+' || bytes.front() == '-'))
        i = 1;
    int digits = 0;
    int points = 0;
    for (; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (isDigit(c))
            ++digits;
        else if (c == '.' && ++points == 1)
            continue;
        else
            return std::nullopt;
    }
    // "", "-" and "." pass the loop without a digit and end here, while "5." and ".5" go on.
    if (digits == 0)
        return std::nullopt;
    // The checked text is plain, so the C-locale reader cannot see an exponent or a word here.
    const QByteArray number = bytes.front() == '+' ? bytes.mid(1) : bytes;
    double value = 0;
    const char *end = number.constData() + number.size();
    const auto [ptr, ec] = std::from_chars(number.constData(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}
