#include "core/bytecountformatter.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <limits>

const ByteCountFormatter &ByteCountFormatter::shared()
{
    static const ByteCountFormatter formatter;
    return formatter;
}

QString ByteCountFormatter::string(qint64 bytes) const
{
    if (bytes == 0)
        return QCoreApplication::translate("ByteCountFormatter", "Zero KB");
    const QLocale locale;
    // The magnitude as a double: the most negative 64-bit value has no positive twin.
    const double magnitude = std::fabs(double(bytes));
    const QString sign = bytes < 0 ? QStringLiteral("-") : QString();
    if (magnitude < 1000) {
        const char *text = magnitude == 1 ? QT_TRANSLATE_N_NOOP("ByteCountFormatter", "%Ln byte")
                                          : QT_TRANSLATE_N_NOOP("ByteCountFormatter", "%Ln bytes");
        return sign + QCoreApplication::translate("ByteCountFormatter", text, nullptr, int(std::llabs(bytes)));
    }

    // Units are decimal: 1 KB is 1000 bytes.
    static const char *const units[]
        = {QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 KB"), QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 MB"),
           QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 GB"), QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 TB"),
           QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 PB"), QT_TRANSLATE_NOOP("ByteCountFormatter", "%1 EB")};
    static const int decimals[] = {0, 1, 2, 2, 2, 2};
    int unit = 0;
    double value = magnitude / 1000;
    for (;;) {
        const double scale = std::pow(10.0, decimals[unit]);
        const double rounded = std::round(value * scale) / scale;
        // 999,999 bytes round to 1,000 KB: show it as 1 MB instead.
        if (rounded >= 1000 && unit + 1 < int(std::size(units))) {
            value /= 1000;
            ++unit;
            continue;
        }
        QString number = locale.toString(rounded, 'f', decimals[unit]);
        if (decimals[unit] > 0) {
            const QString point = locale.decimalPoint();
            while (number.endsWith(QLatin1Char('0')))
                number.chop(1);
            if (number.endsWith(point))
                number.chop(point.size());
        }
        return sign + QCoreApplication::translate("ByteCountFormatter", units[unit]).arg(number);
    }
}

std::optional<qint64> ByteCountFormatter::read(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("Zero KB") || trimmed == QCoreApplication::translate("ByteCountFormatter", "Zero KB"))
        return 0;
    // A sign, a number below 1000 (no group separators) with at most two
    // decimals after "." or ",", and a unit: "KB" … "EB" (French "Ko" … "Eo"),
    // or a word for bytes ("bytes", "Byte", "octets", "字节", …) after a whole number.
    static const QRegularExpression pattern(
        QStringLiteral("^(-?)(\\d{1,3})(?:[.,](\\d{1,2}))?\\s*(?:([KMGTPE])[Bo]|(\\p{L}+))$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (!match.hasMatch() || (match.hasCaptured(5) && match.hasCaptured(3)))
        return std::nullopt;
    double value = match.captured(2).toDouble();
    if (match.hasCaptured(3))
        value += match.captured(3).toDouble() / std::pow(10.0, match.captured(3).size());
    if (match.hasCaptured(4))
        value *= std::pow(1000.0, QStringLiteral("KMGTPE").indexOf(match.captured(4)) + 1);
    // The largest count shows as "9.22 EB", which reads back a little above it.
    const double largest = double(std::numeric_limits<qint64>::max());
    const qint64 magnitude = value >= largest ? std::numeric_limits<qint64>::max() : qint64(std::llround(value));
    return match.captured(1).isEmpty() ? magnitude : -magnitude;
}

QString ByteCountFormatter::translated(const QString &text) const
{
    const std::optional<qint64> bytes = read(text);
    return bytes ? string(*bytes) : text;
}
