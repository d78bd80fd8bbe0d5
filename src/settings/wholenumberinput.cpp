/*
 * Turns typed text into a 64-bit number and applies the limits: check() and readsAs() both build
 * on parse(), so they agree on what counts as a number.
 */
#include "settings/wholenumberinput.h"

#include <QCoreApplication>

std::optional<qint64> WholeNumberInput::parse(const QString &text)
{
    qsizetype start = 0;
    if (!text.isEmpty() && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')))
        start = 1;
    if (start == text.size())
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    }
    // QString::toLongLong would take blanks; the digits are checked above.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    // Digits alone can still overflow: 9223372036854775808 is one too many and gives no value.
    if (!ok)
        return std::nullopt;
    return value;
}

WholeNumberInput::Check WholeNumberInput::check(const QString &text, qint64 maximum, const QString &positiveReason)
{
    const std::optional<qint64> value = parse(text);
    if (!value || *value < 1)
        return {std::nullopt, positiveReason};
    // With a maximum of 65535, "65535" passes, "65536" is too large and "0" has already received
    // positiveReason.
    if (maximum > 0 && *value > maximum)
        return {std::nullopt, QCoreApplication::translate("WholeNumberInput", "Value is too large")};
    return {value, {}};
}

bool WholeNumberInput::readsAs(const QString &text, qint64 stored)
{
    const std::optional<qint64> value = parse(text);
    return value && *value == stored;
}
