#include "core/bytecountformatter.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

const ByteCountFormatter &ByteCountFormatter::shared()
{
    static const ByteCountFormatter formatter;
    return formatter;
}

QString ByteCountFormatter::string(qint64 bytes) const
{
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    const QLocale locale;
    // The magnitude as a double: the most negative 64-bit value has no positive twin.
    const double magnitude = std::fabs(double(bytes));
    const QString sign = bytes < 0 ? QStringLiteral("-") : QString();
    if (magnitude < 1000)
        return sign + locale.toString(std::llabs(bytes))
            + (magnitude == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));

    static const char *const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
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
        return sign + number + QLatin1Char(' ') + QLatin1String(units[unit]);
    }
}
